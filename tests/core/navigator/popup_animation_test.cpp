// The popup animations: the base reports at once, the flying one slides between two local positions on
// the smoothed frame time, the popping one scales with an overshoot; the navigator's request stays open
// until the animation reports.

#include <algorithm>

#include "core/PopupAnimation.h"
#include "core/PopupFlyingAnimation.h"
#include "core/PopupPoppingAnimation.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/scene/SceneLoader.h"
#include "tests/core/navigator/NavigatorTest.h"

namespace navigator_test {
namespace {

using platform::Object;
using platform::Vec2;
using platform::Vec3;

// The two ends are 900 units apart in y and share x, so the tests can follow a slide by y alone.
constexpr Vec2 kFrom{0.0f, -800.0f};
constexpr Vec2 kTo{0.0f, 100.0f};

class PopupAnimationTest : public NavigatorTest {
protected:
    // A popup on an object of the first scene, animated by A.
    template <class A>
    A* Animated() {
        Object* holder = Object::create("Animated");
        auto* popup = holder->addComponent<Kivo::Popup>();
        auto* animation = holder->addComponent<A>();
        // Popup and animation point at each other: the popup starts the animation, and the
        // animation reports back to the popup. Both links are needed.
        animation->popup = popup;
        popup->animation = animation;
        return animation;
    }

    Kivo::PopupFlyingAnimation* Flying(float duration) {
        auto* flying = Animated<Kivo::PopupFlyingAnimation>();
        // The animation moves its own object, so Local() on it reads the sliding position.
        flying->target = &flying->transform();
        flying->from = kFrom;
        flying->to = kTo;
        flying->duration = duration;
        return flying;
    }

    // A popup scene for the navigator whose animation is A, set up by `configure`.
    template <class A, class F>
    void AddAnimatedPopup(SceneID id, F configure) {
        // The builder runs when the navigator loads the scene, after this call has returned, so
        // `configure` is captured by value.
        platform::SceneLoader::registerScene(Kivo::SceneNames::GetSceneName(id),
                                             [configure](platform::SceneRef) {
                                                 Object* root = Object::create("Root");
                                                 auto* popup = root->addComponent<Kivo::Popup>();
                                                 auto* animation = root->addComponent<A>();
                                                 animation->popup = popup;
                                                 popup->animation = animation;
                                                 // Set up last, once the links are in place and
                                                 // before the navigator can start the animation.
                                                 configure(*animation);
                                             });
    }

    static Vec3 Local(const platform::Component& c) { return c.transform().localPosition(); }
};

TEST_F(PopupAnimationTest, TheBaseAnimationReportsAtOnce) {
    AddAnimatedPopup<Kivo::PopupAnimation>(SceneID::Settings, [](Kivo::PopupAnimation&) {});
    Navigator().OpenPopup(SceneID::Settings);
    // Opening takes two frames, one to start the load and one to bring the popup in; closing below
    // needs just one because nothing is loaded.
    Frames(2);
    EXPECT_TRUE(Idle());
    Navigator().ClosePopup();
    Frames(1);
    EXPECT_TRUE(Idle());
}

TEST_F(PopupAnimationTest, AFlightWithoutTargetOrDurationReportsAtOnceAndMovesNothing) {
    // Zero and negative durations both mean no slide; progress is time divided by duration, which
    // has no use for either.
    for (float duration : {0.0f, -1.0f}) {
        Kivo::PopupFlyingAnimation* flying = Flying(duration);
        // This position is neither `from` nor `to`, so a jump to either end would be noticed.
        flying->transform().setLocalPosition({5.0f, 5.0f, 0.0f});
        flying->AnimateIn();
        flying->AnimateOut();
        EXPECT_FALSE(flying->enabled());
        EXPECT_EQ(Local(*flying), Vec3(5.0f, 5.0f, 0.0f)) << duration;
    }
    Kivo::PopupFlyingAnimation* untargeted = Flying(0.5f);
    untargeted->target = nullptr;
    untargeted->AnimateIn();
    EXPECT_FALSE(untargeted->enabled());
    EXPECT_EQ(Local(*untargeted), Vec3::zero());
}

TEST_F(PopupAnimationTest, FlyingInStartsAtFromAndDeceleratesIntoTo) {
    Kivo::PopupFlyingAnimation* flying = Flying(0.5f);
    // The enabled flag doubles as the sign that a slide is running, which is why the tests below
    // watch it.
    EXPECT_FALSE(flying->enabled()) << "idle until a slide starts";
    flying->AnimateIn();
    // The start position is applied by AnimateIn() itself; no frame has run yet, so the popup is
    // never drawn at its old place first.
    EXPECT_EQ(Local(*flying), Vec3(kFrom.x, kFrom.y, 0.0f));
    EXPECT_TRUE(flying->enabled());

    std::vector<float> ys;
    // Four frames of 0.125 s add up to exactly the 0.5 s duration. After the first, t/d is 0.25
    // and 0.75 squared is 0.5625, so y is 100 - 900 * 0.5625 = -406.25.
    for (int i = 0; i < 4; ++i) {
        world.step(0.125);
        ys.push_back(Local(*flying).y);
    }
    // (1 - t/d)^2 of the way back from `to`: 0.5625, 0.25, 0.0625, 0.
    EXPECT_FLOAT_EQ(ys[0], kTo.y + (kFrom.y - kTo.y) * 0.5625f);
    // Halfway through the time, y is already 100 - 900 * 0.25 = -125.
    EXPECT_FLOAT_EQ(ys[1], kTo.y + (kFrom.y - kTo.y) * 0.25f);
    EXPECT_FLOAT_EQ(ys[3], kTo.y);
    EXPECT_TRUE(flying->enabled()) << "time has reached the end but not passed it";
    // The slide stops when its time exceeds the duration, not when it equals it, so one more frame
    // is needed.
    world.step(0.125);
    EXPECT_FALSE(flying->enabled());
    EXPECT_EQ(Local(*flying), Vec3(kTo.x, kTo.y, 0.0f));
}

TEST_F(PopupAnimationTest, ALongFrameEndsTheSlideInThatFrameExactlyOnItsEnd) {
    // 0.3 s frames throughout, so the smoothed frame time is exactly 0.3.
    Kivo::PopupFlyingAnimation* flying = Flying(0.5f);
    flying->AnimateIn();
    world.step(0.3);
    EXPECT_TRUE(flying->enabled());
    // The time is now 0.6 s of 0.5 s. Without a clamp the curve would give (1 - 1.2) squared =
    // 0.04 and y = 64, short of the end.
    world.step(0.3);
    EXPECT_FALSE(flying->enabled());
    EXPECT_EQ(Local(*flying), Vec3(kTo.x, kTo.y, 0.0f));

    flying->AnimateOut();
    EXPECT_EQ(Local(*flying), Vec3(kTo.x, kTo.y, 0.0f));
    world.step(0.3);
    // Just the direction is checked here; the exact shape of the curve is covered by the test for
    // flying in.
    EXPECT_LT(Local(*flying).y, kTo.y);
    world.step(0.3);
    EXPECT_FALSE(flying->enabled());
    EXPECT_EQ(Local(*flying), Vec3(kFrom.x, kFrom.y, 0.0f));
}

TEST_F(PopupAnimationTest, TheNavigatorWaitsForTheSlideToEnd) {
    AddAnimatedPopup<Kivo::PopupFlyingAnimation>(SceneID::Settings, [](Kivo::PopupFlyingAnimation& flying) {
        flying.target = &flying.transform();
        flying.from = kFrom;
        flying.to = kTo;
        flying.duration = 1.0f;
    });
    Navigator().OpenPopup(SceneID::Settings);
    // Four frames, part of them spent on loading, cannot complete a slide of 1 s; the further 1 s
    // below leaves room for both.
    world.run(0.5, 0.125);
    EXPECT_FALSE(Idle());
    world.run(1.0, 0.125);
    EXPECT_TRUE(Idle());
    Navigator().ClosePopup();
    world.run(0.5, 0.125);
    EXPECT_FALSE(Idle());
    world.run(1.0, 0.125);
    EXPECT_TRUE(Idle());
    // The popup is switched off once the slide out has reported, and it can still be found because
    // it was kept alive.
    EXPECT_FALSE(Screen(SceneID::Settings)->object().activeSelf());
}

TEST_F(PopupAnimationTest, PoppingOvershootsOnTheWayInAndShrinksToNothingOnTheWayOut) {
    AddAnimatedPopup<Kivo::PopupPoppingAnimation>(SceneID::Settings, [](Kivo::PopupPoppingAnimation&) {});
    Navigator().OpenPopup(SceneID::Settings);
    Frames(2);
    Kivo::SceneBase* popup = Screen(SceneID::Settings);
    ASSERT_NE(popup, nullptr);
    // The popup has just arrived, so its scale must still be near zero; a full-size first frame
    // would be visible as a flash.
    EXPECT_LT(popup->transform().localScale().x, 0.5f) << "popping from nothing";
    float largest = 0.0f;
    for (int i = 0; i < 14; ++i) {  // a quarter of a second, short of the 0.3 s default
        world.step();
        // The overshoot lies somewhere in the middle of the animation, so the largest scale over
        // the frames is kept rather than the last one.
        largest = std::max(largest, popup->transform().localScale().x);
    }
    EXPECT_FALSE(Idle());
    EXPECT_GT(largest, 1.0f);
    world.run(0.1);
    EXPECT_TRUE(Idle());
    // The overshoot must settle on exactly one, or the popup would stay slightly too large.
    EXPECT_EQ(popup->transform().localScale(), Vec3::one());

    Navigator().ClosePopup();
    world.run(0.5);
    EXPECT_TRUE(Idle());
    // The popup waits in the pool at scale zero, so showing it again depends on the animation in
    // to bring the scale back.
    EXPECT_EQ(popup->transform().localScale(), Vec3::zero());
    EXPECT_EQ(NodeOf(*popup), "pool");
}

}  // namespace
}  // namespace navigator_test
