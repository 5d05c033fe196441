/*
 * Drives the effects catalogue through a real first level and checks what it emits, spawns, hides
 * and destroys as game time passes. Grass puffs and coin feedback reuse particle systems that sit
 * in the catalogue, so those tests count emitted particles. The other effects are copied from
 * templates and placed under the driver, where Spawned finds them by name. World time has to be
 * run on for the delays, and the checks sit just before and just after each limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Profile.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/FxController.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::FxController;
using platform::Object;
using platform::ParticleSystem;
using platform::Vec3;

constexpr Vec3 Spot{1.5f, 0.7f, 3.0f};

// The first level's driver and an effects catalogue holding the grass puffs, the coin feedback and one
// template per spawned effect (plain objects kept under an inactive holder).
class FxControllerTest : public level_test::LevelTest {
protected:
    FxControllerTest() {
        StartLevel(1);
        holder = Object::create("Templates");
        holder->setActive(false);
        Object* catalogue = Object::create("FxController");
        // The catalogue stays inactive while it is being filled and is switched on last, so it
        // starts with its fields in place.
        catalogue->setActive(false);
        fx = catalogue->addComponent<FxController>();
        fx->grassFx = Particles("GrassPuff", catalogue);
        fx->childGrassFx = Particles("GrassPuffChild", catalogue);
        fx->grassFxNew = Particles("GrassPuffNew", catalogue);
        fx->childGrassFxNew = Particles("GrassPuffNewChild", catalogue);
        fx->coinFeedbackFx = Particles("CoinFeedback", catalogue);
        fx->iceBreakFxTemplate = Template("IceBreak");
        fx->evilFxTemplate = Template("Evil");
        fx->bulletFxTemplate = Template("BulletHit");
        fx->gem3dBonusTemplate = Template("GemBonusText");
        fx->gem3dBonusTemplate->addComponent<platform::TextMesh>();
        // A scale other than 1 lets the bonus text test tell the template's scale from the
        // starting scale of 1.
        fx->gem3dBonusTemplate->transform().setLocalScale(Vec3::one() * 0.5f);
        fx->skinVfxTemplates = {Template("baby5"), Template("tiger")};
        fx->snowFx = platform::Ref<Object>(Object::create("SnowOverlay"));
        fx->snowFx->setActive(false);
        catalogue->setActive(true);
    }

    static platform::Ref<ParticleSystem> Particles(const std::string& name, Object* parent) {
        auto* system = Object::create(name, parent)->addComponent<ParticleSystem>();
        // Nothing may be emitted by merely starting up, since the tests compare total counts.
        system->playOnAwake = false;
        system->maxParticles = 1 << 20;  // room for every puff of a long run of requests
        return platform::Ref<ParticleSystem>(system);
    }
    platform::Ref<Object> Template(const std::string& name) const {
        return platform::Ref<Object>(Object::create(name, holder));
    }
    // The driver's children copied from that template.
    std::vector<Object*> Spawned(const platform::Ref<Object>& fxTemplate) const {
        std::vector<Object*> found;
        const platform::Transform& driver = gameplay->transform();
        for (int i = 0; i < driver.childCount(); ++i) {
            Object& child = driver.child(i)->object();
            // Copies are recognised by the template's name with this suffix, so the templates need
            // distinct names.
            if (child.name() == fxTemplate->name() + " (copy)") found.push_back(&child);
        }
        return found;
    }
    // Grass requests after the ready delay; the particles the new pair emitted.
    std::int64_t PuffParticles(int requests) {
        for (int i = 0; i < requests; ++i) fx->ShowGrassFx(Spot);
        // These are totals since the systems were created, not the particles of this call alone.
        return fx->grassFxNew->totalEmitted() + fx->childGrassFxNew->totalEmitted();
    }

    Object* holder = nullptr;
    FxController* fx = nullptr;
};

TEST_F(FxControllerTest, NoGrassPuffInTheFirstFifthOfASecondThenOneRequestInFiveEmitsTwoAndTwo) {
    fx->ShowGrassFx(Spot);
    // 0.15 seconds is still inside the delay of 0.2, so even 200 requests must give nothing.
    // Another 0.1 makes 0.25, and the catalogue is ready.
    world.run(0.15);
    EXPECT_EQ(PuffParticles(200), 0) << "not ready yet";
    world.run(0.1);
    ASSERT_TRUE(fx->ready);

    // The draw is random; a fixed seed makes the count repeatable.
    platform::Random::seed(7);
    const std::int64_t particles = PuffParticles(5000);
    EXPECT_EQ(particles % 4, 0) << "each puff is 2 + 2";
    // 5000 requests at one in five are about 1000 puffs, or 4000 particles. The tolerance of 0.02
    // accepts 900 to 1100 puffs.
    EXPECT_NEAR(static_cast<double>(particles) / 4 / 5000, 0.2, 0.02);
    EXPECT_EQ(fx->grassFxNew->transform().position(), Spot);
}

TEST_F(FxControllerTest, AGrassPuffNeedsBothPairsSetAndAMissingOneIsNoFault) {
    // The ready delay has to be over, or the zero counts below would prove nothing about the unset
    // systems.
    world.run(0.3);
    const platform::Ref<ParticleSystem> shown = fx->grassFxNew;
    const platform::Ref<ParticleSystem> shownChild = fx->childGrassFxNew;
    // Counts through the saved handles, because the loop empties the catalogue's own fields one at
    // a time.
    const auto emitted = [&] { return shown->totalEmitted() + shownChild->totalEmitted(); };
    // A list of pointers to members lets the same check unset each of the four systems in turn and
    // put it back before the next.
    for (platform::Ref<ParticleSystem> FxController::*system :
         {&FxController::grassFx, &FxController::childGrassFx, &FxController::grassFxNew,
          &FxController::childGrassFxNew}) {
        const platform::Ref<ParticleSystem> kept = fx->*system;
        fx->*system = {};
        const std::int64_t before = emitted();
        // At one in five, 200 requests without a single puff would be practically impossible by
        // chance, so an unchanged total means the puff was held back.
        for (int i = 0; i < 200; ++i) fx->ShowGrassFx(Spot);
        EXPECT_EQ(emitted(), before) << kept->object().name() << " unset";
        fx->*system = kept;
    }
    EXPECT_GT(PuffParticles(200), 0) << "with all four set the puffs show again";
}

TEST_F(FxControllerTest, TheSkinEffectShowsOnlyForASquadBabyWhoseSkinHasOneAndGoesAfterThreeSeconds) {
    Object* body = Object::create("Baby");
    body->transform().setPosition(Spot);
    auto* baby = body->addComponent<Kivo::Baby>();

    // The catalogue holds effects for baby5 and tiger, so frog is a skin without one, and both
    // lists must stay empty.
    Kivo::Profile::Instance()->SetCurrentSkin("frog");
    fx->ShowAppearSkinVFX(baby);
    EXPECT_TRUE(Spawned(fx->skinVfxTemplates[0]).empty() && Spawned(fx->skinVfxTemplates[1]).empty())
        << "no effect for a skin without one";

    Kivo::Profile::Instance()->SetCurrentSkin("tiger");
    // The skin now has an effect, which leaves isWhite as the one reason to show nothing.
    baby->isWhite = true;
    fx->ShowAppearSkinVFX(baby);
    EXPECT_TRUE(Spawned(fx->skinVfxTemplates[1]).empty()) << "none for a captive";

    baby->isWhite = false;
    fx->ShowAppearSkinVFX(baby);
    ASSERT_EQ(Spawned(fx->skinVfxTemplates[1]).size(), 1u);
    EXPECT_EQ(Spawned(fx->skinVfxTemplates[1])[0]->transform().position(), Spot);
    // 2.9 seconds lies just inside the lifetime of three, and the further 0.2 brings it to 3.1,
    // just past it.
    world.run(2.9);
    EXPECT_EQ(Spawned(fx->skinVfxTemplates[1]).size(), 1u);
    world.run(0.2);
    EXPECT_TRUE(Spawned(fx->skinVfxTemplates[1]).empty());
}

TEST_F(FxControllerTest, AThawEffectHidesAfterThreeSecondsAndTheSnowLookAfterFourOfGameTime) {
    fx->ShowFreezeFx(Spot);
    fx->ShowNowFx();
    ASSERT_EQ(Spawned(fx->iceBreakFxTemplate).size(), 1u);
    // The pointer is read again after the effect has ended, which works because the copy is hidden
    // and not destroyed.
    Object* ice = Spawned(fx->iceBreakFxTemplate)[0];
    EXPECT_TRUE(ice->activeSelf());
    EXPECT_TRUE(fx->snowFx->activeSelf());
    world.run(2.9);
    EXPECT_TRUE(ice->activeSelf());
    world.run(0.2);
    EXPECT_FALSE(ice->activeSelf()) << "hidden, not destroyed";
    EXPECT_TRUE(fx->snowFx->activeSelf());
    // The total is now 4.1 seconds, past the snow's limit of four; at 3.1 the ice had already gone
    // while the snow was still on.
    world.run(1.0);
    EXPECT_FALSE(fx->snowFx->activeSelf());
}

TEST_F(FxControllerTest, SpawnedEffectsStayUnderTheDriverAtTheirPlace) {
    Object* guard = Object::create("Guard");
    guard->transform().setPosition({2.0f, 1.3f, 7.0f});
    fx->ShowEvilFx(&guard->transform());
    fx->ShowBulletFx(Spot);
    fx->ShowHitEnemyFx(Spot);  // its template is unset: nothing, with a warning
    ASSERT_EQ(Spawned(fx->evilFxTemplate).size(), 1u);
    // The effect takes x and z from the guard but sits at a fixed height of 0.194, whatever the
    // guard's own 1.3.
    EXPECT_EQ(Spawned(fx->evilFxTemplate)[0]->transform().position(), Vec3(2.0f, 0.194f, 7.0f));
    ASSERT_EQ(Spawned(fx->bulletFxTemplate).size(), 1u);
    EXPECT_EQ(Spawned(fx->bulletFxTemplate)[0]->transform().position(), Spot);
    // Ten seconds is well past the three after which skin effects are destroyed, so a copy still
    // present has no such timer.
    world.run(10.0);
    EXPECT_EQ(Spawned(fx->evilFxTemplate).size(), 1u) << "never destroyed by the catalogue";
}

TEST_F(FxControllerTest, TheGemBonusTextPopsToItsTemplateScaleRisesOneUnitAndShrinksAway) {
    fx->ShowGemBonusText(Spot, 25);
    ASSERT_EQ(Spawned(fx->gem3dBonusTemplate).size(), 1u);
    Object* text = Spawned(fx->gem3dBonusTemplate)[0];
    EXPECT_EQ(text->getComponent<platform::TextMesh>()->text(), "+25");
    // After one frame the text is still shrinking from 1 towards the template's 0.5.
    world.step();
    EXPECT_GT(text->transform().localScale().x, 0.5f) << "it starts from 1";
    world.run(0.35);
    EXPECT_NEAR(text->transform().localScale().x, 0.5f, 1e-4f);
    // About 3.55 seconds in, the rise of one unit is complete and the scale has not changed. The
    // last 0.6 seconds take it down to zero.
    world.run(3.2);
    EXPECT_NEAR(text->transform().position().y, Spot.y + 1.0f, 1e-3f);
    EXPECT_NEAR(text->transform().localScale().x, 0.5f, 1e-4f) << "it waits before shrinking";
    world.run(0.6);
    // The object still exists here with a scale of zero, so it can be read through the same
    // pointer.
    EXPECT_NEAR(text->transform().localScale().x, 0.0f, 1e-4f);
}

TEST_F(FxControllerTest, TheCoinFeedbackFlashesJustAboveTheLeader) {
    const Kivo::Baby* leader = squad->LeaderBaby();
    ASSERT_NE(leader, nullptr);
    fx->FeedbackCollectCoin();
    EXPECT_EQ(fx->coinFeedbackFx->totalEmitted(), 1);
    // The flash is placed 0.1 above the leader. A distance is compared because the sum of floats
    // need not match exactly.
    EXPECT_LT(Vec3::distance(fx->coinFeedbackFx->transform().position(),
                             leader->transform().position() + Vec3(0.0f, 0.1f, 0.0f)),
              1e-5f);
}

}  // namespace
