// The small pieces level templates wire to their events: the show-one-of switch, the rescue relay, the
// latch tutorial and the health bar.
#include <gtest/gtest.h>

#include "level/Baby.h"
#include "level/HealthBar.h"
#include "level/ItemController.h"
#include "level/Latch.h"
#include "level/RescureEventTrigger.h"
#include "level/TutorialTrigger.h"
#include "level/WhiteBabies.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace {

class HudTriggers : public platform::test::EngineTest {};

// Two items share the name Open and both must show, so the search may not stop at the first match.
// A name that fits none hides them all.
TEST_F(HudTriggers, ASwitchShowsExactlyTheItemOfThatName) {
    auto* sign = platform::Object::create("Sign")->addComponent<Kivo::ItemController>();
    for (const char* name : {"Closed", "Open", "Open"})
        sign->items.push_back(platform::Object::create(name, &sign->object())->ref());
    sign->SetItem("Open");
    EXPECT_FALSE(sign->items[0]->activeSelf());
    EXPECT_TRUE(sign->items[1]->activeSelf());
    EXPECT_TRUE(sign->items[2]->activeSelf());
    sign->SetItem("Gone");
    for (const auto& item : sign->items) EXPECT_FALSE(item->activeSelf());
}

// The rescue event is static and outlives the relay, so the relay must drop its subscription when
// destroyed.
TEST_F(HudTriggers, EveryRescueIsPassedOnUntilTheRelayIsDestroyed) {
    auto* relay = platform::Object::create("Relay")->addComponent<Kivo::RescureEventTrigger>();
    int rescues = 0;
    relay->OnTrigger.addListener([&rescues] { ++rescues; });
    Kivo::WhiteBabies::OnBabyRescure.raise();
    Kivo::WhiteBabies::OnBabyRescure.raise();
    EXPECT_EQ(rescues, 2);
    platform::destroy(&relay->object());
    // The relay goes in the step; raising the event before that could still reach it.
    world.step();
    Kivo::WhiteBabies::OnBabyRescure.raise();
    EXPECT_EQ(rescues, 2);
}

// The fields are set while the box is inactive, because activation is what hides the hand and
// switches the head latch off.
TEST_F(HudTriggers, ABabyInTheTutorialBoxShowsTheHandUntilALatchIsReleased) {
    platform::Object* box = platform::Object::create("Tutorial");
    auto* area = box->addComponent<platform::BoxCollider>();
    platform::Object* hand = platform::Object::create("Hand", box);
    auto* head = platform::Object::create("Head")->addComponent<platform::SphereCollider>();
    box->setActive(false);
    auto* tutorial = box->addComponent<Kivo::TutorialTrigger>();
    tutorial->colliderBox = area;
    tutorial->hand = hand->ref();
    tutorial->headLatchCollider = head;
    box->setActive(true);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(head->enabled());
    auto* stranger = platform::Object::create("Crate")->addComponent<platform::BoxCollider>();
    tutorial->onTriggerEnter(*stranger);
    EXPECT_FALSE(hand->activeSelf()) << "only a baby sets it off";
    platform::Object* babyObject = platform::Object::create("Baby");
    // A Baby component on the collider's object is what tells this visitor from the crate.
    babyObject->addComponent<Kivo::Baby>();
    tutorial->onTriggerEnter(*babyObject->addComponent<platform::BoxCollider>());
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_TRUE(head->enabled());
    // The trigger area goes off once it has fired, so a second baby does not bring the hand back.
    EXPECT_FALSE(area->enabled());
    // The latch event is static, so any latch released ends the tutorial, not only the one at the
    // head.
    Kivo::Latch::OnLatchTriggered.raise();
    EXPECT_FALSE(hand->activeSelf());
}

// The amount is a share from 0 to 1 and reaches the image unchanged: 0.25 fills a quarter.
TEST_F(HudTriggers, TheHealthBarFillsItsShare) {
    auto* bar = platform::Object::create("Bar")->addComponent<Kivo::HealthBar>();
    bar->fillImage = platform::Object::create("Fill")->addComponent<platform::ui::Image>();
    bar->SetAmount(0.25f);
    EXPECT_FLOAT_EQ(bar->fillImage->fillAmount(), 0.25f);
}

}  // namespace
