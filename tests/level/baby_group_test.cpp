// The squad on a level: the leader's succession, the mini imposter in reserve, the finish and the revive's
// fresh squad.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "combat/GiantRune.h"
#include "combat/InvisibleRune.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/Level.h"
#include "level/PlayState.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/ui/Text.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::Baby;
using Kivo::BabyGroup;
using State = Baby::BabyState;

class Squad : public level_test::LevelTest {
protected:
    // Every test starts with a level already running and its babies collected.
    Squad() { Restart(); }

    // A fresh load of the level, its randomness seeded.
    void Restart(std::uint32_t seed = 1) {
        // On the first call there is no driver yet. Later ones destroy the old driver, which takes
        // its squad with it, and step the world before a new one is built. Pointers from before a
        // restart are stale, so `babies` is collected again.
        if (gameplay) {
            platform::destroy(&gameplay->object());
            world.step();
        }
        StartLevel(1);
        babies = LevelTest::Squad();
        // Seeded after the load, so random draws made while loading cannot shift the ones a test
        // depends on.
        platform::Random::seed(seed);
    }

    // The spare of the mini-imposter skill, shrunk below the imposter's mark, waiting hidden.
    Baby* Spare() {
        platform::Object* object = platform::Object::create("MiniImposter", &gameplay->object());
        object->transform().setLocalScale(platform::Vec3::one() * 0.1f);
        Baby* spare = object->addComponent<Baby>();
        object->setActive(false);
        squad->miniImposterBaby = platform::Ref<Baby>(spare);
        return spare;
    }

    std::vector<Baby*> babies;
};

TEST_F(Squad, TheFirstBabyLeadsAndANonLeadersDeathLeavesTheLeaderAlone) {
    EXPECT_EQ(squad->LeaderBaby(), babies[0]);
    babies[2]->OnDead();
    EXPECT_EQ(squad->LeaderBaby(), babies[0]);
    EXPECT_EQ(squad->Babies().size(), 2u);
}

// Twelve fixed seeds are tried with and without the spare, each on a fresh level. Every single
// result must be one of the two remaining babies, and over the twelve both must turn up, which a
// rule that always picks the same one would fail.
TEST_F(Squad, ALeadersDeathHandsTheLeadToARandomOtherBabyButNeverToTheMiniImposterInReserve) {
    for (bool spare : {false, true}) {
        std::set<int> leaders;
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            Restart(seed);
            if (spare) {
                Spare();
                squad->ActiveMiniImposter();
            }
            babies[0]->OnDead();
            Baby* leader = squad->LeaderBaby();
            EXPECT_TRUE(leader == babies[1] || leader == babies[2]) << spare << " seed " << seed;
            leaders.insert(leader == babies[1] ? 1 : 2);
        }
        EXPECT_EQ(leaders.size(), 2u) << "either of the two may lead: " << spare;
    }
}

TEST_F(Squad, TheLeadersDoorCardGoesToTheNextLeader) {
    platform::Object* card = platform::Object::create("Card");
    squad->TakeOpenDoorCard(card);
    ASSERT_TRUE(babies[0]->HasCardOpenDoor());
    platform::Object* second = platform::Object::create("Card2");
    squad->TakeOpenDoorCard(second);
    // The second card is refused and the first kept, so the card that passes on at the leader's
    // death below is still `card`.
    EXPECT_EQ(babies[0]->OpenDoorCard.get(), card) << "one card at a time";
    babies[0]->OnDead();
    Baby* leader = squad->LeaderBaby();
    EXPECT_EQ(leader->OpenDoorCard.get(), card);
    EXPECT_EQ(&card->transform().parent()->object(), &leader->object());
}

TEST_F(Squad, ACardWithoutALeaderIsRefusedWithAnError) {
    // A group without babies has no leader to carry the card.
    BabyGroup* empty = platform::Object::create("Empty")->addComponent<BabyGroup>();
    empty->TakeOpenDoorCard(platform::Object::create("Card"));
    EXPECT_TRUE(log.contains("Cant Take Card without Leader baby!"));
}

// Only a freed captive's death takes one off the rescue count; a squad baby's never does.
TEST_F(Squad, FreedCaptivesCountAsRescuedUntilTheyDie) {
    auto* text = platform::Object::create("RescueText")->addComponent<platform::ui::Text>();
    gameplay->whitemanRescueText = platform::Ref<platform::ui::Text>(text);
    std::vector<Baby*> captives;
    for (const auto& baby : Level().Babies())
        if (baby->isWhite) captives.push_back(baby.get());
    ASSERT_EQ(captives.size(), 2u);
    for (Baby* captive : captives) {
        // A captive turns blue first and joins the squad second; the count on the text is checked
        // once both have done so.
        captive->BecomeBlueBaby(0);
        squad->AddBaby(captive);
    }
    EXPECT_EQ(text->text(), "2/2");
    EXPECT_EQ(gameplay->RecuseBabyNumber(), 2);
    EXPECT_FALSE(captives[0]->isWhite);
    babies[1]->OnDead();
    EXPECT_EQ(text->text(), "2/2") << "a squad baby was never a rescue";
    captives[0]->OnDead();
    EXPECT_EQ(text->text(), "1/2");
}

TEST_F(Squad, ANewcomerTakesTheSquadsRunesAndSpeedBonus) {
    std::vector<Baby*> captives;
    for (const auto& baby : Level().Babies())
        if (baby->isWhite) captives.push_back(baby.get());
    ASSERT_EQ(captives.size(), 2u);
    squad->RewardSpeedUp = true;
    squad->BonusSpeedRate = 0.15f;
    // The rune flags are static, so each is on only while one captive joins. Switching it off
    // again keeps the first rune from reaching the second captive and later tests, and shows that
    // the effect stays with the baby after the flag is gone.
    Kivo::InvisibleRune::IsActive = true;
    captives[0]->BecomeBlueBaby(0);
    squad->AddBaby(captives[0]);
    Kivo::InvisibleRune::IsActive = false;
    EXPECT_TRUE(captives[0]->Invisible());
    // The bonus rate of 0.15 enters as a factor of 1.15, with a further 1.3 on top.
    EXPECT_FLOAT_EQ(captives[0]->RunSpeed(), captives[0]->startRunSpeed * 1.15f * 1.3f);
    Kivo::GiantRune::IsActive = true;
    captives[1]->BecomeBlueBaby(0);
    squad->AddBaby(captives[1]);
    Kivo::GiantRune::IsActive = false;
    EXPECT_FALSE(captives[1]->object().activeSelf()) << "only the giant walks while the rune lasts";
    // The squad's three and both newcomers: the one hidden by the giant rune still counts as a
    // member.
    EXPECT_EQ(squad->Babies().size(), 5u);
}

TEST_F(Squad, TheLastNormalBabysDeathWakesTheMiniImposterWhichLeadsAndTheLevelGoesOn) {
    Baby* spare = Spare();
    squad->ActiveMiniImposter();
    // The spare is not in `babies`, so this kills the three normal ones, and only the last death
    // leaves the squad without anyone to lead. That is when the reserve is used up and its flag
    // drops.
    for (Baby* baby : babies) baby->OnDead();
    EXPECT_EQ(squad->LeaderBaby(), spare);
    EXPECT_FALSE(squad->miniImposterActived);
    EXPECT_TRUE(spare->Invulnerable()) << "two seconds of protection";
    EXPECT_TRUE(In<Kivo::PlayState>()) << "not lost";
    // Just past the two seconds of protection. The spare started at a scale of 0.1, so anything
    // above 0.15 shows it has grown.
    world.run(2.1);
    EXPECT_FALSE(spare->Invulnerable());
    EXPECT_GT(spare->transform().localScale().x, 0.15f) << "it grew";
}

TEST_F(Squad, TheFinishSendsEveryAbleBabyToTheShipOnce) {
    int triggered = 0;
    platform::Subscription heard =
        BabyGroup::OnTriggerWin.subscribe(platform::Handler<>([&] { ++triggered; }));
    // One baby dies first to show that the finish passes over the dead: it stays in Dead while the
    // other two change state. The second TriggerWin must neither raise the event again nor undo
    // anything.
    babies[2]->OnDead();
    squad->TriggerWin();
    squad->TriggerWin();
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(babies[0]->State(), State::Finish);
    EXPECT_EQ(babies[1]->State(), State::Finish);
    EXPECT_EQ(babies[2]->State(), State::Dead);
    EXPECT_TRUE(squad->Finished());
}

TEST_F(Squad, TheFinishAfterTheEndDoesNothing) {
    // The end is declared before the finish is reached, so the late trigger must leave every
    // baby's state alone.
    squad->GameEnd();
    squad->TriggerWin();
    for (Baby* baby : babies) EXPECT_NE(baby->State(), State::Finish);
}

TEST_F(Squad, AReviveBringsBackAsManyBabiesAsAskedAtTheStartHiddenForASecond) {
    // Read before the deaths, as the revived squad is made of new babies that are measured against
    // this spot.
    const platform::Vec3 start = babies[0]->transform().position();
    for (Baby* baby : babies) baby->OnDead();
    gameplay->Revive(3);
    ASSERT_EQ(squad->Babies().size(), 3u) << "3 of the template's 5";
    EXPECT_FALSE(squad->Finished());
    EXPECT_EQ(squad->LeaderBaby(), squad->Babies().front().get());
    for (const auto& baby : squad->Babies()) {
        EXPECT_TRUE(baby->object().activeSelf());
        EXPECT_LT((baby->transform().position() - start).magnitude(), 0.35f);
        // Hidden here means a model scaled to zero while the object itself is active, so both are
        // checked. At 0.9 s the scale is still zero; at 1.2 s it is back to full size.
        EXPECT_EQ(baby->Model()->localScale(), platform::Vec3::zero());
    }
    world.run(0.9);
    EXPECT_EQ(squad->Babies()[0]->Model()->localScale(), platform::Vec3::zero());
    world.run(0.3);
    for (const auto& baby : squad->Babies())
        EXPECT_EQ(baby->Model()->localScale(), platform::Vec3(0.8f, 0.75f, 0.8f));
}

}  // namespace
