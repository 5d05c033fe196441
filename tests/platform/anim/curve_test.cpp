/*
 * Checks the arithmetic of animation curves and gradients on small inputs whose results can be
 * worked out by hand. Curve tests cover evaluation inside and outside the key range, wrapping, and
 * edits that must keep keys sorted with no two at the same time. The gradient test covers colour
 * and alpha, which have separate key lists.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Gradient.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

TEST(AnimationCurve, EvaluatesBetweenAndBeyondItsKeys) {
    const AnimationCurve line = AnimationCurve::linear(0, 0, 2, 4);
    const AnimationCurve ease = AnimationCurve::easeInOut(0, 0, 1, 1);
    // An infinite out tangent holds the value 1 right up to the next key, where it becomes 5.
    AnimationCurve step({Keyframe{0, 1, 0, std::numeric_limits<float>::infinity()}, Keyframe{1, 5}});
    struct Case {
        const AnimationCurve* curve;
        float time;
        float expected;
    };
    const Case cases[] = {
        {&line, 0.5f, 1.0f},  {&line, 2.0f, 4.0f}, {&line, -1.0f, 0.0f},
        {&line, 9.0f, 4.0f},  {&ease, 0.5f, 0.5f}, {&ease, 0.25f, 0.15625f},  // smoothstep 3s^2 - 2s^3
        {&step, 0.99f, 1.0f}, {&step, 1.0f, 5.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->evaluate(c.time), c.expected, 1e-5f) << c.time;
    // A curve without keys gives 0, and one with a single key gives that value at any time.
    EXPECT_EQ(AnimationCurve().evaluate(3), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe{1, 7}}).evaluate(-3), 7.0f);
}

TEST(AnimationCurve, WrapModesPerSide) {
    AnimationCurve c = AnimationCurve::linear(0, 0, 1, 1);
    c.setPostWrap(CurveWrap::Loop);
    EXPECT_NEAR(c.evaluate(2.25f), 0.25f, 1e-5f);
    c.setPostWrap(CurveWrap::PingPong);
    // The second pass runs backwards, so 1.25 reads at 2 - 1.25 = 0.75; the third runs forwards
    // again, so 2.25 reads at 0.25.
    EXPECT_NEAR(c.evaluate(1.25f), 0.75f, 1e-5f);
    EXPECT_NEAR(c.evaluate(2.25f), 0.25f, 1e-5f);
    c.setPreWrap(CurveWrap::Loop);
    // Looping before the start adds whole lengths: -0.25 + 1 = 0.75. Exactly -1 lands on the
    // start, value 0, not on the end.
    EXPECT_NEAR(c.evaluate(-0.25f), 0.75f, 1e-5f);
    EXPECT_NEAR(c.evaluate(-1.0f), 0.0f, 1e-5f);
}

TEST(AnimationCurve, AddKeyRefusesATakenTime) {
    AnimationCurve c = AnimationCurve::linear(0, 0, 1, 1);
    // A taken time gives -1 and leaves the old key as it was. A successful add returns the new
    // key's index.
    EXPECT_EQ(c.addKey(Keyframe{1, 9}), -1);
    EXPECT_EQ(c[1].value, 1.0f);
    EXPECT_EQ(c.addKey(0.5f, 3.0f), 1);
    EXPECT_EQ(c.length(), 3);
    EXPECT_FLOAT_EQ(c[1].outTangent, 1.0f);  // the neighbours' slope
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), 3.0f);
}

TEST(AnimationCurve, MoveKeyResortsAndKeepsTheOldTimeOnAClash) {
    AnimationCurve c({Keyframe{0, 0}, Keyframe{1, 1}, Keyframe{2, 2}});
    // The key moves from the front to the back, so its index changes from 0 to 2 and the curve now
    // starts at time 1.
    EXPECT_EQ(c.moveKey(0, Keyframe{3, 30}), 2);
    EXPECT_EQ(c[2].time, 3.0f);
    EXPECT_EQ(c.moveKey(2, Keyframe{1, 10}), 2);  // 1 is taken: it stays at 3 with the new value
    EXPECT_EQ(c[2], (Keyframe{3, 10}));
    log::Capture capture;
    // Both this and the removal of key -1 are out of range: each logs an error and changes
    // nothing.
    EXPECT_EQ(c.moveKey(5, Keyframe{}), -1);
    c.removeKey(-1);
    EXPECT_EQ(capture.count(LogSeverity::Error), 2);
    EXPECT_EQ(c.firstTime(), 1.0f);
    EXPECT_EQ(c.lastTime(), 3.0f);
}

TEST(Gradient, BlendsColourAndAlphaSeparately) {
    // Alpha reaches 0 at 0.5 while the colour is only halfway to blue, so the two must be looked
    // up separately.
    Gradient g({{Color::red(), 0.0f}, {Color::blue(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    EXPECT_EQ(g.evaluate(0.5f), Color(0.5f, 0, 0.5f, 0));
    EXPECT_EQ(g.evaluate(0.25f).a, 0.5f);
    EXPECT_EQ(g.evaluate(-1), Color(1, 0, 0, 1));
    g.setMode(GradientMode::Fixed);
    // Fixed mode takes the next key's value without blending: at 0.25 that is blue and alpha 0.
    EXPECT_EQ(g.evaluate(0.25f), Color(0, 0, 1, 0));
    EXPECT_EQ(Gradient().evaluate(0.3f), Color::white());
    EXPECT_EQ(Gradient::between(Color::black(), Color::clear()).evaluate(1), Color::clear());
}

}  // namespace
}  // namespace platform
