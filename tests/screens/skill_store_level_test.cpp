// The skill shop over a running level: the entrance stops the squad and opens the shop, and closing the
// shop starts a bought timed skill on the leader, ends it on that same baby its time later, and resumes
// the level.

#include <gtest/gtest.h>

#include "combat/Rune.h"
#include "combat/Skill.h"
#include "core/SceneManager.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/Level.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"
#include "screens/EntranceShopSkills.h"
#include "screens/UIShopSkills.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::Baby;

// A power that only counts.
class CountingRune : public Kivo::Rune {
public:
    void Active(Kivo::Baby* baby) override {
        ++started;
        startedOn = baby;
    }
    void Deactive(Kivo::Baby* baby) override {
        ++ended;
        endedOn = baby;
    }
    int started = 0, ended = 0;
    Kivo::Baby* startedOn = nullptr;
    Kivo::Baby* endedOn = nullptr;
};

class SkillStore : public level_test::LevelTest {
protected:
    SkillStore() {
        StartLevel(1);
        gameplay->LevelStart();
        rune = platform::Object::create("Rune")->addComponent<CountingRune>();
        timed.rune = platform::Ref<Kivo::Rune>(rune);
        // The timed test checks just before and just after these eight seconds, at 7.9 and 8.1.
        timed.timeExist = 8;
        // A bare shop component, not the shipped popup: the tests only use its close handler, so
        // no reels or buttons are set up.
        shop = platform::Object::create("ShopSkillsPopup")->addComponent<Kivo::UIShopSkills>();
    }

    // A visit in which the first reel's timed skill was bought.
    void BuyAndClose() {
        // Writes the state a purchase leaves behind, so closing can be tested without a spin. The
        // shop receives a plain pointer to timed, which stays valid because the fixture owns the
        // skill for the whole test.
        shop->IsGetAnySKill = shop->IsBuyFirstSkill = true;
        shop->firstCurrentSkill = &timed;
        shop->OnClickClose();
    }

    CountingRune* rune = nullptr;
    Kivo::Skill timed;
    Kivo::UIShopSkills* shop = nullptr;
};

TEST_F(SkillStore, TheEntranceStopsTheSquadAndOpensTheShopOnce) {
    platform::Object* entrance = platform::Object::create("SkillStoreEntrance", &Level().object());
    entrance->addComponent<platform::BoxCollider>()->setTrigger(true);
    platform::Object* fx = platform::Object::create("Fx", entrance);
    auto* store = entrance->addComponent<Kivo::EntranceShopSkills>();
    store->fx = fx->ref();
    platform::Object* stranger = platform::Object::create("Guard");
    // A layer other than BabyLayer, so this collider must be ignored and the level must keep
    // running.
    stranger->setLayer(13);
    auto* guard = stranger->addComponent<platform::BoxCollider>();
    store->onTriggerEnter(*guard);
    EXPECT_TRUE(gameplay->Started()) << "only the squad's babies open it";

    // The collider and its layer sit on a child of the leader, so the entrance has to accept a
    // baby's body part and not only the baby's own object.
    platform::Object* body = platform::Object::create("Body", &squad->LeaderBaby()->object());
    body->setLayer(Kivo::EntranceShopSkills::BabyLayer);
    auto* baby = body->addComponent<platform::BoxCollider>();
    // Starting the level may already have queued actions, so the count is taken first and the
    // opening shows as exactly one more.
    const int queued = Kivo::SceneManager::Instance()->QueuedActions();
    store->onTriggerEnter(*baby);
    EXPECT_FALSE(gameplay->Started()) << "the squad's steering waits";
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_FALSE(entrance->getComponent<platform::BoxCollider>()->enabled()) << "spent";
    // The whole squad has to stop, not only the leader whose collider entered.
    for (const auto& each : squad->Babies()) EXPECT_EQ(each->State(), Baby::BabyState::Idle);
    EXPECT_EQ(Kivo::SceneManager::Instance()->QueuedActions(), queued + 1);
}

TEST_F(SkillStore, ATimedSkillStartsOnCloseAndEndsOnTheSameBabyItsTimeLater) {
    // Held from before the close, so the start and the end are both compared with this one baby.
    Baby* leader = squad->LeaderBaby();
    // Puts the level into the stopped state the entrance leaves, so that Started() being true
    // below proves the close resumed it.
    gameplay->SetStarted(false);
    BuyAndClose();
    shop->OnClickClose();
    EXPECT_EQ(rune->started, 1) << "a second close starts nothing";
    EXPECT_EQ(rune->startedOn, leader);
    EXPECT_TRUE(gameplay->Started());
    world.run(7.9);
    EXPECT_EQ(rune->ended, 0);
    world.run(0.2);
    EXPECT_EQ(rune->ended, 1);
    EXPECT_EQ(rune->endedOn, leader);
}

TEST_F(SkillStore, ATimedSkillWhoseBabyIsGoneIsNotEnded) {
    BuyAndClose();
    // The leader goes while the skill is still running. The 9 s that follow pass its 8 s end, and
    // Deactive must not be called for a baby that no longer exists.
    platform::destroy(&squad->LeaderBaby()->object());
    world.run(9.0);
    EXPECT_EQ(rune->started, 1);
    EXPECT_EQ(rune->ended, 0);
}

}  // namespace
