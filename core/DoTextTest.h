#pragma once
// A developer check of the typed-text effect: on its first frame a fixed line is typed into the label
// over 10 s, rich text honoured.

#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/ui/Text.h"

namespace Kivo {

class DoTextTest : public platform::Behaviour {
public:
    static constexpr const char* kLine = "ji j adfl; a;dkf;adkf ;l akdf!";
    static constexpr float kSeconds = 10.0f;

    // Editor-set.
    platform::Ref<platform::ui::Text> text;

    void onStart() override;
};

}  // namespace Kivo
