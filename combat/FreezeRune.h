#pragma once
// The freeze rune: half a second (real time) after pickup every guard and gunman of the level freezes in
// snow or in sparks; 1.2 s before the end their ice blinks, and at the end those still frozen return to
// what they were doing when they froze.

#include "combat/Rune.h"
#include "platform/assets/EnumNames.h"

namespace Kivo {

class FreezeRune : public Rune {
public:
    enum class Type { Snow = 0, Electric = 1 };

    static constexpr float FreezeDelay = 0.5f;
    static constexpr float WarningBeforeEnd = 1.2f;

    // The look of the freeze that runs or ran last.
    static inline Type CurrentType = Type::Snow;

    void Active(Kivo::Baby* baby) override;
    void Deactive(Kivo::Baby* baby) override;
    // The ice of every frozen guard and gunman blinks.
    void DisAppearFx() override;

    // Editor-set.
    Type type = Type::Snow;
};

MEADOWRAID_ENUM(FreezeRune::Type, {"Snow", FreezeRune::Type::Snow}, {"Electric", FreezeRune::Type::Electric})

}  // namespace Kivo
