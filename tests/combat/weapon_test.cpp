// The weapon slot: mounting by name, the two errors that leave the held weapon in hand, a saved name the
// build lacks, the drop at death and the HUD's ammo badge.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "combat/Weapon.h"
#include "combat/WeaponController.h"
#include "combat/WeaponUIController.h"
#include "core/Profile.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Resources.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "tests/core/CoreTest.h"

namespace {

using Kivo::Weapon;
using Kivo::WeaponController;

// Builds on the core fixture, so the engine already runs when the content root changes, and the
// root is restored before the engine shuts down.
class WeaponSlot : public core_test::CoreTest {
protected:
    WeaponSlot() {
        platform::Resources::setContentRoot(std::filesystem::path(MEADOWRAID_TEST_DATA) / "weapons" / "Resources");
    }
    ~WeaponSlot() override { platform::Resources::setContentRoot(shippedRoot_); }

    // A hand with an animator, holding the profile's weapon.
    WeaponController* Hand(const std::string& saved = "Default") {
        // The saved name has to be in the profile before the object is activated, because
        // activation is what mounts the weapon.
        Kivo::Profile::Instance()->SetCurrentWeapon(saved);
        platform::Object* object = platform::Object::create("Baby");
        object->setActive(false);
        platform::Object* holder = platform::Object::create("WeaponHolder", object);
        // A position other than zero, so that going back to it can be told apart from a plain
        // reset to the origin.
        holder->transform().setLocalPosition({0.1f, 0.2f, 0.3f});
        auto* slot = object->addComponent<WeaponController>();
        slot->weaponHolder = platform::Ref<platform::Transform>(&holder->transform());
        slot->animator = platform::Ref<platform::Animator>(object->addComponent<platform::Animator>());
        object->setActive(true);
        return slot;
    }

    const std::filesystem::path shippedRoot_ = platform::Resources::contentRoot();
};

TEST_F(WeaponSlot, MountsTheSavedWeaponHeldInTheHandWithItsAnimations) {
    std::vector<Weapon*> mounted;
    // Subscribed before the hand exists, since the first mount raises the event while Hand is
    // still running. The vector is declared earlier than the subscription and so outlives it.
    platform::Subscription heard =
        WeaponController::OnWeaponChanged.subscribe(platform::Handler<Weapon*>([&](Weapon* w) { mounted.push_back(w); }));
    WeaponController* slot = Hand("Stick");
    Weapon* weapon = slot->Weapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(mounted, std::vector<Weapon*>{weapon});
    EXPECT_EQ(weapon->transform().parent(), slot->weaponHolder.get());
    // The position is relative to the holder: zero puts the weapon exactly at the hand, wherever
    // the holder itself is placed.
    EXPECT_EQ(weapon->transform().localPosition(), platform::Vec3::zero());
    EXPECT_FLOAT_EQ(weapon->AttackRate(), 1.5f);
    ASSERT_NE(slot->animator->controller(), nullptr);
    EXPECT_EQ(slot->animator->controller()->name(), "Stick") << "the record's override";
    platform::Object& model = *weapon->model;
    // While held, the model is already on the loose layer, but its kinematic body and disabled
    // collider keep physics from moving it or colliding with it.
    EXPECT_EQ(model.layer(), Weapon::LooseLayer);
    EXPECT_TRUE(model.getComponent<platform::RigidBody>()->isKinematic());
    EXPECT_FALSE(model.getComponent<platform::Collider>()->enabled());
}

TEST_F(WeaponSlot, ASavedWeaponThisBuildLacksGivesTheDefaultOne) {
    WeaponController* slot = Hand("Gone");
    EXPECT_EQ(log.count(platform::LogSeverity::Error, "weapon data not exist NAME:Gone"), 1);
    ASSERT_NE(slot->Weapon(), nullptr);
    EXPECT_NE(slot->Weapon()->object().name().find("Default"), std::string::npos);
}

TEST_F(WeaponSlot, AMissingRecordOrTemplateOrAForeignNameLeavesTheHeldWeapon) {
    WeaponController* slot = Hand("Stick");
    Weapon* held = slot->Weapon();
    struct Case {
        const char* name;
        const char* error;
    };
    // Gone has no record, and NoModel has a record but no model, each with its own error. The
    // other three names contain path separators and are answered like a missing record.
    for (Case c : {Case{"Gone", "weapon data not exist NAME:Gone"},
                   Case{"NoModel", "weapon model not exist NAME:NoModel"},
                   Case{"../Resources/Data/Default", "weapon data not exist NAME:../Resources/Data/Default"},
                   Case{"/Default", "weapon data not exist NAME:/Default"},
                   Case{"Data\\Default", "weapon data not exist NAME:Data\\Default"}}) {
        EXPECT_FALSE(slot->SetWeapon(c.name, nullptr)) << c.name;
        // Each case has its own message, so one match per case holds although the log is kept
        // across the loop. The name follows NAME: directly, so /Default does not also match the
        // longer path that ends in it.
        EXPECT_EQ(log.count(platform::LogSeverity::Error, c.error), 1) << c.name;
        EXPECT_EQ(slot->Weapon(), held) << c.name;
        // A frame passes so that a removal put off until later would show up in the check below.
        world.step();
        EXPECT_TRUE(held->object().activeInHierarchy()) << "still in hand: " << c.name;
    }
}

TEST_F(WeaponSlot, TheHandGoesBackToWhereItHeldTheWeaponAtCreation) {
    WeaponController* slot = Hand();
    slot->weaponHolder->setLocalPosition({1, 1, 1});
    slot->ResetWeaponPosition();
    EXPECT_EQ(slot->weaponHolder->localPosition(), (platform::Vec3{0.1f, 0.2f, 0.3f}));
}

TEST_F(WeaponSlot, AFallingWeaponLiesLooseAndOneWithoutABodyFallsToo) {
    WeaponController* slot = Hand();
    platform::Object& model = *slot->Weapon()->model;
    slot->Weapon()->Fall();
    EXPECT_FALSE(model.getComponent<platform::RigidBody>()->isKinematic());
    EXPECT_TRUE(model.getComponent<platform::Collider>()->enabled());
    // The bound sits just under the lowest throw of 4, which leaves a margin of 0.1.
    EXPECT_GE(model.getComponent<platform::RigidBody>()->velocity().y, 3.9f) << "thrown up by 4 to 5";
    ASSERT_TRUE(slot->SetWeapon("Bare", nullptr));
    // Bare has no rigid body to release, so falling must get by without one and leave the model
    // active.
    slot->Weapon()->Fall();
    EXPECT_TRUE(slot->Weapon()->model->activeSelf());
}

TEST_F(WeaponSlot, TheBadgeShowsOnlyForACountedWeaponWithItsIcon) {
    platform::Object* hud = platform::Object::create("Hud");
    hud->setActive(false);
    platform::Object* group = platform::Object::create("Group", hud);
    platform::Object* icons = platform::Object::create("Icons", hud);
    platform::Object* sling = platform::Object::create("Sling", icons);
    platform::Object* pistol = platform::Object::create("Pistol", icons);
    auto* badge = hud->addComponent<Kivo::WeaponUIController>();
    badge->group = platform::Ref<platform::Transform>(&group->transform());
    badge->weaponIcons = platform::Ref<platform::Transform>(&icons->transform());
    hud->setActive(true);
    EXPECT_FALSE(group->activeSelf());
    // The badge is active before the hand is made, so it is already there to hear the hand's first
    // mount.
    WeaponController* slot = Hand();
    EXPECT_FALSE(group->activeSelf()) << "Default counts no ammunition";
    // The icon is picked by name: the child called Sling matches the weapon, while Pistol stays
    // hidden.
    ASSERT_TRUE(slot->SetWeapon("Sling", nullptr));
    EXPECT_TRUE(group->activeSelf());
    EXPECT_TRUE(sling->activeSelf());
    EXPECT_FALSE(pistol->activeSelf());
    Weapon::OnAmountChanged.raise(slot->Weapon());
    EXPECT_TRUE(group->activeSelf()) << "ammunition changes only the number";
    ASSERT_TRUE(slot->SetWeapon("Stick", nullptr));
    EXPECT_FALSE(group->activeSelf());
}

}  // namespace
