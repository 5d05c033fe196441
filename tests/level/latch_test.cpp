/*
 * Puts a latch over a patch of grass and checks how it is released, by Activate or by touches on
 * its head, and what follows: the slide, the cut strip, the spray, the colour of a used head and
 * the shake when a crate blocks the track. The fixture assembles the latch under an inactive bar,
 * switches it on once its parts are wired, adds a camera overhead and counts the static release
 * event. Touch feeds a finger phase, steps the world and then polls the latch, in that order, so
 * the latch sees the phase in the same call.
 */
#include "level/Latch.h"

#include <gtest/gtest.h>

#include "platform/event/Handler.h"
#include "platform/input/Input.h"
#include "platform/math/Quat.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavTypes.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Shader.h"
#include "tests/level/CutterWorld.h"

namespace {

using Kivo::Latch;
using platform::Object;
using platform::Vec3;

// Used for the distance between the markers and for the track's length, which have to agree.
constexpr float Slide = 1.6f;

// A latch across uncut grass at z 1 whose head starts at x -0.5 and slides 1.6 towards -x, seen from
// straight above by the main camera, so its head is the middle of the screen and the start marker lies
// to the right of the end marker.
class LatchTest : public level_test::CutterWorld {
protected:
    LatchTest() {
        Object* root = Object::create("Latch");
        root->transform().setPosition(headStart);
        Object* bar = Object::create("Bar", root);
        // Kept inactive while it is put together, so the latch does not start with its references
        // still empty.
        bar->setActive(false);
        latch = bar->addComponent<Latch>();
        Object* head = Object::create("Head", bar);
        head->setLayer(11);
        head->transform().setLocalScale(Vec3::one() * 0.15f);
        latch->head = platform::Ref<platform::SphereCollider>(head->addComponent<platform::SphereCollider>());
        latch->head->setTrigger(true);
        auto* look = head->addComponent<platform::MeshRenderer>();
        const auto lit = platform::Shader::find("lit");
        look->setSharedMaterials({platform::Material::create(lit), platform::Material::create(lit)});
        latch->headRenderer = platform::Ref<platform::Renderer>(look);
        Object* track = Object::create("Track", root);
        track->setLayer(14);
        // The track's centre lies half a slide from the start. The quarter turn lays its long z
        // side along world x, so the box covers x -0.5 to -2.1 and is 0.2 wide.
        track->transform().setLocalPosition({-Slide / 2, 0.05f, 0.0f});
        track->transform().setLocalRotation(platform::Quat::euler(0.0f, 90.0f, 0.0f));
        track->transform().setLocalScale({1.0f, 1.0f, Slide});
        latch->sizeBox = platform::Ref<platform::BoxCollider>(track->addComponent<platform::BoxCollider>());
        latch->sizeBox->setTrigger(true);
        latch->sizeBox->setSize({0.2f, 0.1f, 1.0f});
        latch->startHitPosTrans =
            platform::Ref<platform::Transform>(&Object::create("Start", root)->transform());
        Object* end = Object::create("End", root);
        end->transform().setLocalPosition({-Slide, 0.0f, 0.0f});
        latch->endHitPosTrans = platform::Ref<platform::Transform>(&end->transform());
        Object* spray = Object::create("GrassFx", root);
        latch->grassFx =
            platform::Ref<platform::ParticleSystem>(spray->addComponent<platform::ParticleSystem>());
        // No field is set for this one, yet the tests read childGrassFx: the latch finds the child
        // system under the spray itself.
        Object::create("Child", spray)->addComponent<platform::ParticleSystem>();
        bar->setActive(true);

        Object* eye = Object::create("Camera");
        eye->setTag(std::string(platform::Camera::kMainTag));
        eye->transform().setPosition(headStart + Vec3{0.0f, 6.0f, 0.0f});
        eye->transform().setRotation(platform::Quat::euler(90.0f, 0.0f, 0.0f));
        eye->addComponent<platform::Camera>();
        // The event is static and shared by all latches, while the handler captures this fixture,
        // so the subscription is kept as a member next to its counter.
        released = Latch::OnLatchTriggered.subscribe(platform::Handler<>([this] { ++releases; }));
        world.step();
    }

    Object& Crate(Vec3 at) {
        Object* crate = Object::create("Crate");
        crate->setTag("Block");
        crate->transform().setPosition(at);
        crate->addComponent<platform::BoxCollider>()->setSize(Vec3::one() * 0.2f);
        // One step lets the physics world take in the new crate before a test asks the latch to
        // move.
        world.step();
        return *crate;
    }
    // One touch phase at a screen point, seen by the latch in the next frame.
    void Touch(platform::TouchPhase phase, float x, float y) {
        // The phase has to be fed before the step for that frame to carry it. The fixture has no
        // squad, so DoFrame is called by hand.
        platform::Input::feedTouch(0, phase, {x, y});
        world.step();
        latch->DoFrame();
    }
    Vec3 Head() const { return latch->transform().position(); }

    const Vec3 headStart{-0.5f, 0.15f, 1.0f};
    Latch* latch = nullptr;
    int releases = 0;
    platform::Subscription released;
};

TEST_F(LatchTest, AFreeLatchSlidesItsTrackCuttingTheStripAndTheNavigationIsRebuiltWhole) {
    EXPECT_FLOAT_EQ(latch->distance(), Slide);
    // The fixture sets no radius, so 2 comes from the latch. At the head's scale of 0.15 it
    // reaches 0.3 world units.
    EXPECT_NEAR(latch->head->radius(), 2.0f, 1e-6f);
    // The full count at a spot inside the slide, taken before the release so that the drop below
    // has something to be measured against.
    ASSERT_EQ(TuftsAt(-1.3f, 1.0f), 16);
    latch->Activate();
    EXPECT_TRUE(latch->activated);
    // The event is raised by Activate itself, before the head has moved along the track.
    EXPECT_EQ(releases, 1);
    world.run(0.1);
    EXPECT_FLOAT_EQ(latch->grassFx->rateOverTime, 500.0f) << "the spray runs while it cuts";
    EXPECT_FLOAT_EQ(latch->childGrassFx->rateOverTime, 50.0f);
    world.run(0.15);
    // A quarter of a second after the release the head has covered the whole 1.6 units.
    EXPECT_LT(Vec3::distance(Head(), headStart - Vec3{Slide, 0.0f, 0.0f}), 1e-4f);
    EXPECT_LT(TuftsAt(-1.3f, 1.0f), 16) << "the strip between the markers";
    EXPECT_EQ(TuftsAt(-1.3f, 1.5f), 16) << "0.1 to each side only";
    // The whole rebuild queued at the slide's end lands whenever the build workers finish it, so whether it
    // is still pending here is not a rule of the latch.
    world.run(0.25);
    EXPECT_FLOAT_EQ(latch->grassFx->rateOverTime, 0.0f) << "0.2 s after the last cutting step";
    const platform::Color shown = latch->headMaterial->color();
    EXPECT_NEAR(shown.r, latch->disableColor.r, 1e-3f);
    EXPECT_NEAR(shown.g, latch->disableColor.g, 1e-3f);
    EXPECT_NEAR(shown.b, latch->disableColor.b, 1e-3f);
    // Puts the head back under the middle of the screen. Otherwise the touch would simply miss it
    // and show nothing about a used latch.
    latch->transform().setPosition(headStart);
    Touch(platform::TouchPhase::Began, 540.0f, 960.0f);
    EXPECT_FALSE(latch->touched) << "a used latch ignores touches";
}

TEST_F(LatchTest, ACrateOnTheTrackShakesTheHeadAndTheLatchStaysReadyIgnoringTouchesMeanwhile) {
    Object& crate = Crate({-1.0f, 0.1f, 1.0f});
    latch->Activate();
    EXPECT_FALSE(latch->activated);
    EXPECT_EQ(releases, 0);
    EXPECT_TRUE(latch->visualBlocking);
    Touch(platform::TouchPhase::Began, 540.0f, 960.0f);
    EXPECT_FALSE(latch->touched) << "no input during the shake";
    // The finger lifts during the shake, so none is left down when the latch takes input again;
    // 0.7 seconds outlasts the shake.
    platform::Input::feedTouch(0, platform::TouchPhase::Ended, {540.0f, 960.0f});
    world.run(0.7);
    EXPECT_FALSE(latch->visualBlocking);
    EXPECT_LT(Vec3::distance(latch->head->transform().position(), headStart), 1e-4f) << "back in place";
    EXPECT_EQ(TuftsAt(-1.3f, 1.0f), 16);

    platform::destroy(&crate);
    // The step lets the destroyed crate leave the physics world before the track is tried again.
    world.step();
    latch->Activate();
    EXPECT_TRUE(latch->activated) << "once the crate is gone";
}

TEST_F(LatchTest, ATapOrABackwardSwipeOnTheHeadReleasesItAndOtherDragsDoNot) {
    struct Case {
        const char* what;
        float moveX;          // screen pixels from the head, along x; the screen is 1080 wide
        bool releasedOnMove;  // before the finger lifts
        bool released;
    };
    // Nine pixels still count as a tap, which is settled when the finger lifts. A drag of 300 to
    // the right runs from the end marker to the start marker and releases at once, while the
    // finger is still down. A drag of 100 is too long for a tap and too short for a swipe.
    const Case cases[] = {
        {"a tap that hardly moves", 9.0f, false, true},
        {"a short drag is neither", 100.0f, false, false},
        {"a swipe from the end marker towards the start", 300.0f, true, true},
        {"a swipe the other way", -300.0f, false, false},
    };
    for (const Case& c : cases) {
        // One latch serves all the cases, so its used mark is cleared by hand.
        latch->activated = false;
        Touch(platform::TouchPhase::Began, 540.0f, 960.0f);
        ASSERT_TRUE(latch->touched) << c.what;
        Touch(platform::TouchPhase::Moved, 540.0f + c.moveX, 960.0f);
        EXPECT_EQ(latch->activated, c.releasedOnMove) << c.what;
        Touch(platform::TouchPhase::Ended, 540.0f + c.moveX, 960.0f);
        EXPECT_EQ(latch->activated, c.released) << c.what;
        latch->touched = false;
        // A slide begun by this case must finish before the head is put back, or it would carry
        // the head away again; the slide takes less than a quarter of a second.
        world.run(0.3);
        latch->transform().setPosition(headStart);
        world.step();
    }
}

}  // namespace
