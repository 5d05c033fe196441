// The shipped drone over a squad made in code: what it sees, how long it stays alerted at the frame rates
// phones run at, whom it alerts, and its flight in path mode.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/GunRedMan.h"
#include "combat/RedMan.h"
#include "combat/SimpleDrone.h"
#include "level/TriggerDetect.h"
#include "platform/math/Quat.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/combat/HazardWorld.h"

namespace {

using Kivo::Baby;
using Kivo::SimpleDrone;
using platform::Vec3;
using DroneState = SimpleDrone::State;

class DroneTest : public combat_test::HazardWorld {
protected:
    // Returns the drone still parented to its holder. The holder is the root of the whole object
    // tree, so a test that wants the drone gone has to destroy the root and not just the drone.
    SimpleDrone* Drone(bool movePath = false) {
        // Made under an inactive holder, so that its mode is chosen before its creation.
        platform::Object* holder = platform::Object::create("Holder");
        holder->setActive(false);
        platform::Object* made =
            platform::instantiate(platform::Resources::load<platform::Object>("Hazards/Drone"), holder);
        SimpleDrone* drone = made->getComponent<SimpleDrone>();
        drone->movePath = movePath;
        holder->setActive(true);
        return drone;
    }
    static platform::Transform& Zone(const SimpleDrone& drone) { return drone.DetectCollider()->transform(); }
    // Finds the sprite by the child name "Circle", so renaming that child in the shipped drone
    // breaks the colour checks. The drone tints this sprite to show its state.
    static platform::SpriteRenderer& Circle(const SimpleDrone& drone) {
        return *Zone(drone).findChild("Circle")->object().getComponent<platform::SpriteRenderer>();
    }
};

struct Sighting {
    const char* baby;
    std::function<void(Baby&)> make;
    bool seen;
};

TEST_F(DroneTest, ItSeesOnlyABabyOutInTheOpen) {
    const Sighting cases[] = {
        {"out in the open", [](Baby&) {}, true},
        {"invulnerable", [](Baby& b) { b.invulnerable = true; }, false},
        {"invisible", [](Baby& b) { b.invisible = true; }, false},
        {"captive", [](Baby& b) { b.isWhite = true; }, false},
        {"hiding", [](Baby& b) { b.ChangeState(Baby::BabyState::Dummy); }, false},
        {"dead", [](Baby& b) { b.TakeDamage(Kivo::DamageInfo(Kivo::DamageType::Normal, {}, 5)); }, false},
        {"untagged", [](Baby& b) { b.object().setTag("Untagged"); }, false},
    };
    SimpleDrone* drone = Drone();
    // The zone's own callback is taken and called by hand, so each case tests only the drone's
    // decision on what entered and not the physics overlap. It is checked first because calling an
    // empty std::function throws.
    const std::function<void(platform::Object*)> enter =
        Zone(*drone).object().getComponent<Kivo::TriggerDetect>()->EnterCallback;
    ASSERT_TRUE(enter);
    for (const Sighting& c : cases) {
        // Made 30 away from the drone, and the world is not stepped in this loop, so the call to
        // enter is the only thing that can show the baby to the drone.
        Baby* baby = MakeBaby({30.0f, 0.0f, 0.0f});
        c.make(*baby);
        // A case that was seen leaves the drone Noticed; without the reset the next case would
        // look seen as well.
        drone->ChangeState(DroneState::Normal);
        enter(&baby->object());
        EXPECT_EQ(drone->CurrentState() == DroneState::Noticed, c.seen) << c.baby;
    }
}

TEST_F(DroneTest, ABabyStandingInItsZoneKeepsItAlertedAndLeavingSendsItBackAtAnyFrameRate) {
    // The whole course is repeated at 60 and 30 frames a second, because a timed alert that is
    // renewed by sightings could lapse between two of them at one rate and not at the other.
    for (const double frame : {1.0 / 60.0, 1.0 / 30.0}) {
        SimpleDrone* drone = Drone();
        // Read before the baby exists, while the circle still has its resting colour, to compare
        // with after the alert.
        const platform::Color normal = Circle(*drone).color;
        Baby* baby = MakeBaby(Zone(*drone).position());
        world.run(1.0, frame);
        ASSERT_EQ(drone->CurrentState(), DroneState::Noticed) << frame;
        EXPECT_EQ(Circle(*drone).color, drone->noticeColor);
        const platform::Quat held = drone->rotateStart->rotation();
        // Much longer than the 0.15 s in which the alert ends once the baby has left, so staying
        // Noticed here shows that it is being renewed.
        world.run(1.5, frame);
        EXPECT_EQ(drone->CurrentState(), DroneState::Noticed) << "re-armed again and again, seen each time";
        EXPECT_LT(platform::Quat::angle(drone->rotateStart->rotation(), held), 0.01f) << "the sweep holds";

        baby->transform().setPosition({30.0f, 0.0f, 0.0f});
        world.run(0.15, frame);
        EXPECT_EQ(drone->CurrentState(), DroneState::Normal) << frame;
        EXPECT_EQ(Circle(*drone).color, normal);
        // Leaving the alert restores the colour and the sweep but not the light, which is a
        // lasting sign that the drone has seen someone.
        EXPECT_TRUE(drone->stayNoticeLight->activeSelf()) << "the alarm light stays on";
        world.run(1.0, frame);
        EXPECT_GT(platform::Quat::angle(drone->rotateStart->rotation(), held), 1.0f) << "the sweep goes on";
        // Both the holder and the baby go before the next frame rate, or the new drone would start
        // beside the old one with a baby already in its zone.
        platform::destroy(&drone->transform().root()->object());
        platform::destroy(&baby->object());
        world.step();
    }
}

TEST_F(DroneTest, ItAlertsItsListedGuardsAndGunmenEachTimeItTurnsToNoticedNotEveryFrame) {
    // Places a character from its resource path, turned by 90 degrees.
    const auto guard = [this](const char* path, Vec3 at) {
        platform::Object* made = platform::instantiate(platform::Resources::load<platform::Object>(path), at,
                                                       platform::Quat::euler(0, 90, 0));
        return made;
    };
    platform::Object* listed = guard("Characters/Guard", {10, 0, 0});
    platform::Object* gunman = guard("Characters/Gunman", {10, 0, 4});
    // Made from the same resource as the listed guard and only 4 away from it, so the drone's
    // lists alone decide who is alerted.
    platform::Object* unlisted = guard("Characters/Guard", {10, 0, -4});
    for (platform::Object* g : {listed, unlisted}) g->getComponent<Kivo::RedMan>()->stayMan = true;
    gunman->getComponent<Kivo::GunRedMan>()->stayMan = true;
    SimpleDrone* drone = Drone();
    drone->noticeRedmans = {platform::Ref<Kivo::RedMan>(listed->getComponent<Kivo::RedMan>())};
    drone->noticeGunRedmans = {platform::Ref<Kivo::GunRedMan>(gunman->getComponent<Kivo::GunRedMan>())};
    // Lets the characters start up first, so that Idle is a settled state and a later BrainStorm
    // can only come from the alert.
    world.step();
    Kivo::RedMan& guardOne = *listed->getComponent<Kivo::RedMan>();
    Kivo::GunRedMan& gunOne = *gunman->getComponent<Kivo::GunRedMan>();
    ASSERT_EQ(guardOne.State(), Kivo::RedMan::MState::Idle);

    Baby* baby = MakeBaby(Zone(*drone).position());
    world.run(0.2);
    EXPECT_EQ(guardOne.State(), Kivo::RedMan::MState::BrainStorm);
    EXPECT_EQ(gunOne.State(), Kivo::GunRedMan::MState::BrainStorm);
    EXPECT_EQ(unlisted->getComponent<Kivo::RedMan>()->State(), Kivo::RedMan::MState::Idle);

    // Put back to Idle by hand while the baby stays in the zone. The drone renews its alert during
    // the next half second, but a renewal is not a turn to Noticed, so the guard is left alone.
    guardOne.ChangeState(Kivo::RedMan::MState::Idle);
    world.run(0.5);
    EXPECT_EQ(guardOne.State(), Kivo::RedMan::MState::Idle) << "still the same sighting";

    // The drone has to fall back to Normal before the baby returns; 0.2 s is enough, as the alert
    // ends within 0.15 s of the baby leaving. The return then counts as a new turn to Noticed.
    baby->transform().setPosition({30.0f, 0.0f, 0.0f});
    world.run(0.2);
    baby->transform().setPosition(Zone(*drone).position());
    world.run(0.2);
    EXPECT_EQ(guardOne.State(), Kivo::RedMan::MState::BrainStorm) << "a new sighting alerts again";
}

TEST_F(DroneTest, OnItsPathItFliesBackAndForthAndStopsWhileItSeesABaby) {
    SimpleDrone* drone = Drone(true);
    const Vec3 start = drone->transform().position();
    EXPECT_FALSE(drone->rotateStart->object().activeSelf());
    EXPECT_TRUE(drone->moveModel->object().activeSelf());
    // Its path is 3 ahead, flown at 10 a second.
    world.run(0.3);
    // Each leg of 3 at speed 10 takes 0.3 s, so the drone is at the far end now and home again at
    // 0.6 s. The tolerance of 0.2 stands for 0.02 s of flight.
    EXPECT_NEAR(drone->transform().position().z, start.z + 3.0f, 0.2f);
    world.run(0.3);
    EXPECT_NEAR(drone->transform().position().z, start.z, 0.2f) << "and back";

    // Half a leg, so the drone is caught in mid-flight and not at an end, where a turn could pass
    // for a stop.
    world.run(0.15);
    MakeBaby(Zone(*drone).position());
    world.run(0.1);
    ASSERT_EQ(drone->CurrentState(), DroneState::Noticed);
    const Vec3 held = drone->transform().position();
    // A round trip takes 0.6 s, so a drone that flew on would not be back at the same spot after
    // this second.
    world.run(1.0);
    EXPECT_LT(Vec3::distance(drone->transform().position(), held), 1e-3f);
}

}  // namespace
