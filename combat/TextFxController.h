#pragma once
// The level's floating captions: a rune's text rises where it was picked up and vanishes 4 s of game
// time later, whatever the level does meanwhile.

#include <string>

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
}

namespace Kivo {

class TextFxController : public platform::Behaviour {
public:
    static inline platform::Ref<TextFxController> Instance;
    static constexpr float TextSeconds = 4.0f;

    void onCreate() override;
    // A copy of the text template under the controller, at `position`, showing `text`.
    void ShowText(const std::string& text, platform::Vec3 position);

    // Editor-set.
    platform::Ref<platform::Object> textTemplate;  // holds a 3D text label among its children
};

}  // namespace Kivo
