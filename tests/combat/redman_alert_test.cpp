// The shipped first level's post guard on the real navigation mesh: it hears an ally fall only within
// earshot along the mesh and only while on watch, and it notices a corpse in its cone; each time it
// puzzles, then quick-patrols.
#include <gtest/gtest.h>

#include <memory>

#include "combat/RedMan.h"
#include "core/SceneManager.h"
#include "level/DeadBody.h"
#include "level/Gameplay.h"
#include "level/Level.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestClock.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLoader.h"
#include "tests/core/CoreTest.h"
#include "tests/publisher/PublisherSlots.h"

namespace {

using State = Kivo::RedMan::MState;
using platform::TestClock;
using platform::Vec3;

// Loads the shipped first scene into a fresh engine, waits for the first guard to appear, and
// drives that one guard through its alert states. The first test raises the static OnAllyDead
// event with bodies placed around the post, and the second lays a corpse in front of the guard and
// lets its own sight find it. Both force states with ChangeState to set up a case, then step the
// test clock and read State(). Publisher state is shared between tests, so it is reset before the
// engine is made and again after it is gone.
class GuardAlerts : public ::testing::Test {
protected:
    GuardAlerts() {
        platform::Random::seed(20240601);
        publisher_test::ResetPublisherState();
        engine = std::make_unique<platform::Engine>();
        platform::registerSceneFiles();
        platform::SceneLoader::loadFirst("GameManager");
        // Loading takes an unknown number of frames, so this steps until the guard exists, for 300
        // steps at most. The tests dereference Guard() without a null check and rely on this wait.
        for (int i = 0; i < 300 && !Guard(); ++i) TestClock::step();
        TestClock::run(1.0);  // the mesh is built and the guard at its post
    }
    ~GuardAlerts() override {
        // The engine goes first, while the log, analytics and preference captures it runs under
        // are still alive; only then is the publisher state cleared.
        engine.reset();
        publisher_test::ResetPublisherState();
    }

    // Null while any link from gameplay to level to first guard is still missing, which lets the
    // constructor poll it.
    static Kivo::RedMan* Guard() {
        const Kivo::Gameplay* gameplay = Kivo::Gameplay::Instance.get();
        const Kivo::Level* level = gameplay ? gameplay->Level() : nullptr;
        return level && !level->Redmans().empty() ? level->Redmans().front().get() : nullptr;
    }
    static platform::Transform* Fallen(Vec3 at) {
        platform::Object* ally = platform::Object::create("Ally");
        ally->transform().setPosition(at);
        return &ally->transform();
    }

    TempDirectory dataDirectory;
    core_test::PrefsIn prefs{dataDirectory};
    platform::log::Capture log;
    platform::AnalyticsSink::Capture analytics;
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(GuardAlerts, AnAllyFallingWithinEarshotOnTheMeshAlertsAGuardOnWatch) {
    Kivo::RedMan& guard = *Guard();
    ASSERT_EQ(guard.State(), State::Idle);
    const Vec3 post = guard.transform().position();
    // Nothing steps between the event and the check, so the guard decides within the call itself.
    // Four units away it stays idle, while half a unit away, below, is heard.
    Kivo::RedMan::OnAllyDead(Fallen(post + Vec3(0, 0, 4)));
    EXPECT_EQ(guard.State(), State::Idle) << "no way to it over the uncut grass";
    guard.ChangeState(State::Chasing);
    Kivo::RedMan::OnAllyDead(Fallen(post + Vec3(0.5f, 0, 0)));
    EXPECT_EQ(guard.State(), State::Chasing) << "a chasing guard hears nothing";
    guard.ChangeState(State::Idle);
    Kivo::RedMan::OnAllyDead(Fallen(post + Vec3(0.5f, 0, 0)));
    EXPECT_EQ(guard.State(), State::BrainStorm);
    TestClock::run(1.2);
    EXPECT_EQ(guard.State(), State::BrainStorm) << "it puzzles, then turns toward the sound";
    // In all 6.2 s after the sound, enough for both the puzzling and the turn.
    TestClock::run(5.0);
    EXPECT_EQ(guard.State(), State::QuickPatrol);
}

TEST_F(GuardAlerts, ACorpseInTheConeFlashesAndSendsTheGuardOnItsQuickPath) {
    Kivo::RedMan& guard = *Guard();
    ASSERT_EQ(guard.State(), State::Idle);
    guard.ChangeState(State::Lose);  // stands still, facing the ship, while the corpse is laid
    platform::Object* corpse = platform::Object::create("Corpse");
    // Kept inactive while it is put together, so that the corpse goes live only once its part and
    // its white flash are in place.
    corpse->setActive(false);
    auto* body = corpse->addComponent<Kivo::DeadBody>();
    platform::Object* part = platform::Object::create("Part", corpse);
    part->setLayer(23);
    part->transform().setPosition(guard.transform().position() + guard.transform().forward() * 0.5f);
    part->addComponent<platform::BoxCollider>()->setSize(Vec3(0.6f, 0.3f, 0.3f));
    platform::Object* white = platform::Object::create("White", corpse);
    white->setActive(false);
    body->white = white->ref();
    corpse->setActive(true);
    guard.ChangeState(State::Idle);
    TestClock::step();
    EXPECT_EQ(guard.State(), State::BrainStorm);
    EXPECT_TRUE(white->activeSelf()) << "the corpse flashes white";
    // The same 1.2 s that left the listening guard still puzzling is enough here, with the corpse
    // lying half a unit straight ahead.
    TestClock::run(1.2);
    EXPECT_EQ(guard.State(), State::QuickPatrol);
    EXPECT_FALSE(white->activeSelf());
}

}  // namespace
