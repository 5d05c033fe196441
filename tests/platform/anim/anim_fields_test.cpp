/*
 * Parses small JSON texts through the field codecs for curves and gradients, checking the values
 * they give and that a refused text logs one error and leaves the target untouched.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimFields.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

template <class T>
bool readField(const char* text, T& out) {
    // The path given here is what the error lines name.
    ContentReader reader("Fx/Fade.tpl.json");
    return FieldCodec<T>::read(Json::parse(text), out, reader);
}

TEST(AnimFields, CurvesFromKeyListsOrObjects) {
    AnimationCurve c;
    ASSERT_TRUE(readField("[[0, 0, 0, 2], [1, 2, 2, 0]]", c));
    EXPECT_EQ(c.length(), 2);
    // Rows are time, value, in tangent, out tangent. Both inner slopes are 2, so the curve is a
    // straight line from 0 to 2 and gives 1 halfway.
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), 1.0f);
    ASSERT_TRUE(readField(R"({"keys": [[0, 0], [1, 1]], "postWrap": "PingPong"})", c));
    EXPECT_EQ(c.postWrap(), CurveWrap::PingPong);
    EXPECT_EQ(c.preWrap(), CurveWrap::Clamp);
}

TEST(AnimFields, GradientsFromColourAndAlphaRows) {
    Gradient g;
    ASSERT_TRUE(readField(
        R"({"colors": [[0, "#FF0000"], [1, [0, 0, 1]]], "alphas": [[0, 1], [1, 0]], "mode": "Blend"})", g));
    EXPECT_EQ(g.evaluate(0.5f), Color(0.5f, 0, 0.5f, 0.5f));
}

TEST(AnimFields, BadValuesFailWithOneLineAndKeepTheOldValue) {
    // In order: a row without a value, an unknown wrap name, an unknown member, no keys, and
    // neither list nor object.
    const char* cases[] = {
        "[[0]]",
        R"({"keys": [[0, 1]], "postWrap": "Forever"})",
        R"({"keys": [[0, 1]], "speed": 2})",
        R"({"postWrap": "Loop"})",
        "7",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // Starts from a curve that is not the default, so a reset to empty would be noticed.
        AnimationCurve c = AnimationCurve::linear(0, 0, 1, 1);
        log::Capture capture;
        EXPECT_FALSE(readField(text, c));
        EXPECT_EQ(capture.count(LogSeverity::Error, "Fx/Fade.tpl.json"), 1);
        EXPECT_EQ(c, AnimationCurve::linear(0, 0, 1, 1));
    }
    Gradient g;
    log::Capture capture;
    EXPECT_FALSE(readField(R"({"colors": [[0, "red"]]})", g));
    EXPECT_FALSE(readField(R"([1, 2])", g));
    EXPECT_EQ(capture.count(LogSeverity::Error), 2);
}

}  // namespace
}  // namespace platform
