#pragma once
// The level's win and loss judge, on the template's root: it counts the babies that boarded the ship,
// declares the win when the last one is in, and the loss when the squad is gone. A death while others
// board never turns the boarding into a loss: when that death leaves nobody to board, the win comes at
// once, since the boarders already made it.

#include "platform/event/Subscription.h"
#include "platform/object/Component.h"

namespace Kivo {

class Baby;

class StarController : public platform::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;

    // The squad is done: the ship flies, the profile level goes up, and 1 s of real time later the
    // level's win.
    void Win();

    int SaveAmount = 0;  // babies that boarded the ship
    int Stars = 0;       // nothing sets it

private:
    void OnBabyFinish(Baby* baby);
    void OnBlueBabyDead(Baby* baby);
    // Some squad baby is running to the ship or has boarded it.
    bool Boarding() const;
    // No squad baby is left standing: boarded, dead or gone.
    static bool NoActiveBaby();

    platform::Subscription finishSubscription;
    platform::Subscription deadSubscription;
};

}  // namespace Kivo
