// What each reward skill does to the squad of the running level, and the level driver applying the
// profile's chosen skills once the draw has closed.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/Weapon.h"
#include "combat/WeaponController.h"
#include "core/Config.h"
#include "core/GameEventController.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/GameplayData.h"
#include "level/Level.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "screens/GachaController.h"
#include "screens/RewardSkill.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::Baby;
using Kind = Kivo::SkillItemType;

// Runs level 1 with a squad and adds by hand the objects the skills reach for: the data object
// with the baby template, the mini imposter and the leader's key card.
class RewardSkillEffects : public level_test::LevelTest {
protected:
    RewardSkillEffects() {
        StartLevel(1);
        babies = Squad();
        // The level's baby template and the mini imposter in reserve, as the gameplay scene holds them.
        platform::Object* data = platform::Object::create("Data", &gameplay->object());
        platform::Object* model = platform::Object::create("BabyTemplate", &gameplay->object());
        model->addComponent<Baby>();
        // The template is switched off, so it does not act as a baby of its own in the scene.
        model->setActive(false);
        data->addComponent<Kivo::GameplayData>()->babyTemplate = model->ref();
        platform::Object* spare = platform::Object::create("MiniImposter", &gameplay->object());
        spare->transform().setLocalScale(platform::Vec3::one() * 0.1f);
        squad->miniImposterBaby = platform::Ref<Baby>(spare->addComponent<Baby>());
        // Starts switched off, because the mini imposter case checks that the skill is what
        // activates it. The leader's card below is off for the same reason.
        spare->setActive(false);
        platform::Object* card = platform::Object::create("KeyMaster", &Leader().object());
        card->setActive(false);
        Leader().keyMaster = card->ref();
    }

    // Asks the squad anew at each call, since the ranged weapon case puts another baby in the
    // lead.
    Baby& Leader() const { return *squad->LeaderBaby(); }

    // The squad as it stood when the level started. Babies added by a skill are not in this copy,
    // which makes it the baseline for later counts.
    std::vector<Baby*> babies;
};

// The cases run one after another on the same squad and their effects stay, so each check compares
// with a value taken beforehand or looks at something no earlier case has touched.
TEST_F(RewardSkillEffects, EachSkillChangesTheSquadOfTheLevel) {
    struct Case {
        const char* skill;
        std::function<std::unique_ptr<Kivo::RewardSkill>()> make;
        std::function<void(std::size_t squadBefore)> check;
    };
    // Taken before the first skill runs. The bonus is a share of this speed: with a rate of 0.15 a
    // baby running at 4 would run at 4.6.
    const float speed = babies[1]->RunSpeed();
    const Case cases[] = {
        {"armour",
         [] {
             auto s = std::make_unique<Kivo::ArmorRewardSkill>();
             s->armor = 2;
             return s;
         },
         [this](std::size_t) { EXPECT_EQ(Leader().armor, 2); }},
        {"bonus babies",
         [] {
             auto s = std::make_unique<Kivo::BonusBabyRewardSkill>();
             s->bonusNumber = 2;
             return s;
         },
         [this](std::size_t before) { EXPECT_EQ(squad->Babies().size(), before + 2); }},
        {"speed", [] { return std::make_unique<Kivo::BonusSpeedRewardSkill>(); },
         [this, speed](std::size_t) {
             EXPECT_NEAR(babies[1]->RunSpeed(), speed * 1.15f, 1e-4f);
             EXPECT_TRUE(squad->RewardSpeedUp) << "a captive freed later gets it too";
             EXPECT_FLOAT_EQ(squad->BonusSpeedRate, 0.15f);
         }},
        {"master card", [] { return std::make_unique<Kivo::KeyMasterRewardSkill>(); },
         [this](std::size_t) {
             EXPECT_TRUE(Leader().HasCardOpenDoor());
             EXPECT_TRUE(Leader().keyMaster->activeSelf());
         }},
        {"mini imposter", [] { return std::make_unique<Kivo::MiniImposterRewardSkill>(); },
         [this](std::size_t before) {
             EXPECT_TRUE(squad->miniImposterActived);
             EXPECT_TRUE(squad->miniImposterBaby->object().activeSelf());
             EXPECT_EQ(squad->Babies().size(), before + 1);
         }},
        {"ranged weapon",
         [this] {
             // A leader with a weapon slot, as the shipped babies have.
             platform::Object* armed = platform::Object::create("Armed", &gameplay->object());
             auto* slot = armed->addComponent<Kivo::WeaponController>();
             slot->weaponHolder =
                 platform::Ref<platform::Transform>(&platform::Object::create("Hand", armed)->transform());
             Baby* baby = armed->addComponent<Baby>();
             // The armed baby becomes leader inside make, before Excute, so the skill finds a
             // weapon slot on the leader. It stays leader for the coin case, which looks only at
             // the squad's size.
             squad->SetLeadear(baby);
             auto s = std::make_unique<Kivo::RangedWeaponRewardSkill>();
             s->weaponName = "DragonKick";
             return s;
         },
         [this](std::size_t) {
             ASSERT_NE(Leader().HeldWeapon(), nullptr);
             EXPECT_NE(Leader().HeldWeapon()->object().name().find("DragonKick"), std::string::npos);
         }},
        {"coins (paid by the draw, nothing in the level)",
         [] {
             auto s = std::make_unique<Kivo::BonusGemRewardSkill>();
             s->bonusGems = {100, 200, 300};
             return s;
         },
         [this](std::size_t before) { EXPECT_EQ(squad->Babies().size(), before); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        // Measured anew for each case, because the bonus babies and the mini imposter of earlier
        // cases have already made the squad larger.
        const std::size_t squadBefore = squad->Babies().size();
        c.make()->Excute();
        c.check(squadBefore);
    }
}

// Checks the placing first as plain arithmetic and then through a skill that really adds three
// babies.
TEST_F(RewardSkillEffects, BonusBabiesLandBehindTheLeaderSideBySideOrInATriangle) {
    // Off the origin in both x and z, so a place that forgot to add the leader's position would
    // show. Behind means a smaller z: 4 - 0.2 = 3.8.
    const platform::Vec3 leader{1, 0, 4};
    const platform::Vec3 behind{1, 0, 3.8f};
    struct Case {
        int count;
        std::vector<platform::Vec3> places;
    };
    // Two babies stand 0.2 to either side of the point behind the leader, at x 0.8 and 1.2. A
    // third closes the triangle another 0.2 back, at z 3.6 and x 1. Four have no pattern of their
    // own, so each gets the plain point behind.
    const Case cases[] = {
        {1, {behind}},
        {2, {{0.8f, 0, 3.8f}, {1.2f, 0, 3.8f}}},
        {3, {{0.8f, 0, 3.8f}, {1.2f, 0, 3.8f}, {1, 0, 3.6f}}},
        {4, {behind, behind, behind, behind}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < c.count; ++i) {
            const platform::Vec3 at = Kivo::BonusBabyRewardSkill::Place(leader, i, c.count);
            const platform::Vec3 expected = c.places[static_cast<std::size_t>(i)];
            EXPECT_NEAR(at.x, expected.x, 1e-5f) << c.count << " babies, baby " << i;
            EXPECT_NEAR(at.z, expected.z, 1e-5f) << c.count << " babies, baby " << i;
        }

    Kivo::BonusBabyRewardSkill three;
    three.bonusNumber = 3;
    // The leader's position is read before the skill runs, as the new babies are placed relative
    // to it.
    const platform::Vec3 from = Leader().transform().position();
    three.Excute();
    const auto& squadBabies = squad->Babies();
    ASSERT_EQ(squadBabies.size(), babies.size() + 3);
    // The last entry is the third baby added, the tip of the triangle, so it should stand 0.2 +
    // 0.2 = 0.4 behind the leader with no sideways shift.
    const platform::Vec3 third = squadBabies.back()->transform().position();
    EXPECT_NEAR(third.z, from.z - 0.4f, 1e-3f);
    EXPECT_NEAR(third.x, from.x, 1e-3f);
}

TEST_F(RewardSkillEffects, TheChosenSkillsApplyInOrderAFractionOfASecondAfterTheDrawCloses) {
    Kivo::Profile& profile = *Kivo::Profile::Instance();
    // The kind without data is put last, and the two before it must still take effect.
    profile.UsingSkills() = {Kind::Armor1, Kind::BonusSpeed, Kind::MiniImposter};
    const float speed = babies[1]->RunSpeed();
    gameplay->UsingSkills();
    // Brackets the delay: nothing has happened after 0.5 s, and everything has after 0.7 s.
    world.run(0.5);
    EXPECT_EQ(Leader().armor, 0) << "not yet";
    world.run(0.2);
    EXPECT_EQ(Leader().armor, 1);
    EXPECT_NEAR(babies[1]->RunSpeed(), speed * 1.15f, 1e-4f);
    EXPECT_FALSE(squad->miniImposterActived) << "a kind without skill data is skipped";
    // Skipping is not silent: exactly one error names the kind.
    EXPECT_EQ(log.count(platform::LogSeverity::Error, "MiniImposter"), 1);
}

TEST_F(RewardSkillEffects, UnderShowSkillOneTimeAReplayTakesTheFirstTrysPickAgainWithoutTheDraw) {
    Kivo::Config::Instance()->switches.ShowSkillOneTime = true;
    // Level 3 is one of those before which the draw opens, so the first try further down has a
    // draw to queue.
    Kivo::Profile::Instance()->SetLevel(3);
    Kivo::ArmorRewardSkill picked;
    picked.armor = 2;
    Kivo::GachaController& draw = *Kivo::GachaController::Instance();
    // Handed over by address, so picked has to live until the replay request below has applied it.
    draw.SetSkillCollected(&picked);
    Kivo::SceneManager& navigator = *Kivo::SceneManager::Instance();

    Kivo::GameEventController::Replay = true;
    draw.RequestShowGacha();
    // Checked with no time run in between, so the replay applies the pick within the request
    // itself.
    EXPECT_EQ(Leader().armor, 2);
    // Taken after the replay's request, so the last comparison counts only what the first try
    // queues.
    const int replayQueued = navigator.QueuedActions();

    // Armour is cleared so that a pick applied again on the first try would be noticed.
    Leader().armor = 0;
    Kivo::GameEventController::Replay = false;
    draw.RequestShowGacha();
    EXPECT_EQ(Leader().armor, 0) << "a first try draws anew";
    EXPECT_EQ(navigator.QueuedActions(), replayQueued + 1) << "the draw opens";
}

}  // namespace
