/*
 * Feeds JSON documents to the controller and clip parsers and inspects the graph, clips and log
 * entries that result. One well-formed controller text serves both the plain parse and the
 * override test, where a resolve callback supplies the base. Other tests pass faulty documents and
 * count the log entries, because a bad part is reported and parsing goes on where it can. The
 * fixture registers a hook type by name first, since the controller text refers to it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimFile.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using nlohmann::json;

// Remembers the field it was made with, so the test can see the factory read it.
class NamedHook : public AnimStateHook {
public:
    explicit NamedHook(std::string state) : state(std::move(state)) {}
    std::string state;
};

// States and clips are listed in the same order, so index 1 means Attack in both. The Attack clip
// gives its scale at 0 s and 0.6 s, which makes 0.3 s the midpoint.
const json kBaby = json::parse(R"({
  "kind": "controller",
  "parameters": [{"name": "Attack"}, {"name": "RunType", "type": "int", "default": 2},
                 {"name": "Open", "type": "bool", "default": true}],
  "clips": [{"name": "Idle", "length": 1, "loop": true},
            {"name": "Attack", "length": 0.6,
             "events": [{"time": 0.1, "function": "TextEffect"}, {"time": 0.3, "function": "Hit", "float": 2.5}],
             "tracks": [{"path": "Model", "property": "localScale", "keys": [[0, 1, 1, 1], [0.6, 2, 2, 2]]}]}],
  "states": [{"name": "Idle", "clip": "Idle",
              "hooks": [{"type": "AnimFileTestHook", "fields": {"State": "Idle"}}],
              "transitions": [{"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "if"}]}]},
             {"name": "Attack", "clip": "Attack", "speed": 2,
              "transitions": [{"to": "Idle", "exitTime": 1}]}],
  "defaultState": "Idle"
})");

class AnimFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before each test, so the same name may be registered more than once in a process.
        AnimStateHooks::registerType("AnimFileTestHook", [](const json& fields) {
            return std::make_unique<NamedHook>(fields.value("State", ""));
        });
    }
};

TEST_F(AnimFileTest, ReadsAControllerWithItsClipsHooksAndTransitions) {
    log::Capture capture;
    auto c = parseAnimController(kBaby, "Anim/Baby.anim.json", {});
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(capture.entries().empty());
    const AnimGraph& g = c->graph();
    ASSERT_EQ(g.parameters.size(), 3u);
    // "Attack" has no "type" in the text, and a parameter without one is a trigger.
    EXPECT_EQ(g.parameters[0].type, AnimParamType::Trigger);
    EXPECT_EQ(g.parameters[1].defaultValue, 2.0f);
    // Defaults are held as floats whatever the type, so a bool of true reads as 1.
    EXPECT_EQ(g.parameters[2].defaultValue, 1.0f);
    ASSERT_EQ(g.states.size(), 2u);
    EXPECT_EQ(g.states[1].speed, 2.0f);
    EXPECT_EQ(g.states[1].transitions[0].exitTime, 1.0f);
    const auto attack = c->clipOf(1);
    EXPECT_FLOAT_EQ(attack->length(), 0.6f);
    ASSERT_EQ(attack->events().size(), 2u);
    EXPECT_EQ(attack->events()[1].arg, AnimEventArg{2.5f});
    ASSERT_EQ(attack->tracks().size(), 1u);
    // A localScale track has one curve per axis. Curve 1 is y, which goes from 1 to 2 over 0.6 s
    // and so is 1.5 at 0.3 s.
    EXPECT_FLOAT_EQ(attack->tracks()[0].curves[1].evaluate(0.3f), 1.5f);
    ASSERT_EQ(g.states[0].hooks.size(), 1u);
    // The graph stores factories, not hooks; calling one makes the hook.
    auto hook = g.states[0].hooks[0]();
    // A cast to a reference throws on the wrong type, which fails the test without a null check.
    EXPECT_EQ(dynamic_cast<NamedHook&>(*hook).state, "Idle");
}

TEST_F(AnimFileTest, AnOverrideSwapsTheNamedClipsOfItsBase) {
    auto base = parseAnimController(kBaby, "Anim/Baby.anim.json", {});
    const json melee = json::parse(R"({"kind": "override", "base": "Anim/Baby",
        "clips": [{"name": "Stab", "length": 0.6}], "overrides": {"Attack": "Stab"}})");
    // The base is asked for by the exact text of "base", without the ".anim.json" ending.
    auto resolve = [&](const std::string& path) { return path == "Anim/Baby" ? base : nullptr; };
    auto c = parseAnimController(melee, "Anim/Baby_Melee.anim.json", resolve);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->clipOf(1)->name(), "Stab");
    // Compares pointers: a clip that is not overridden is shared with the base, not copied.
    EXPECT_EQ(c->clipOf(0), base->clipOf(0));
    // The graph is the base's own object too, so state indices mean the same in both controllers.
    EXPECT_EQ(&c->graph(), &base->graph());
}

TEST_F(AnimFileTest, BadPartsAreReportedWithTheirJsonPathAndSkipped) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Each text holds a single fault, so exactly one log entry is expected, and it must contain
    // the given JSON path or word.
    const Case cases[] = {
        {R"({"kind": "controller", "parameters": [{"name": "A", "type": "colour"}]})",
         "$.parameters[0].type"},
        {R"({"kind": "controller", "states": [{"name": "S", "clip": "Nope"}]})", "$.states[0].clip"},
        {R"({"kind": "controller", "clips": [{"name": "C", "length": "long"}]})", "$.clips[0].length"},
        {R"({"kind": "controller", "clips": [{"name": "C", "tracks": [{"property": "active", "keys": [[0]]}]}]})",
         "$.clips[0].tracks[0].keys[0]"},
        {R"({"kind": "controller", "states": [{"name": "S", "hooks": [{"type": "Unknown"}]}]})", "Unknown"},
        {R"({"kind": "override", "base": "Anim/None"})", "$.base"},
        {R"({"kind": "sprite"})", "$.kind"},
        {R"({"states": []})", "kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log::Capture capture;
        parseAnimController(json::parse(c.text), "Anim/Bad.anim.json", {});
        ASSERT_EQ(capture.entries().size(), 1u);
        EXPECT_TRUE(capture.contains(c.where)) << capture.entries()[0].text;
    }
}

TEST_F(AnimFileTest, TransitionsToUnknownStatesAreDropped) {
    log::Capture capture;
    auto c = parseAnimController(json::parse(R"({"kind": "controller", "parameters": [{"name": "Go"}],
        "states": [{"name": "A", "transitions": [{"to": "B"}, {"to": "A", "conditions": [{"parameter": "Run"}]}]}],
        "defaultState": "Z"})"),
                                 "Anim/Odd.anim.json", {});
    ASSERT_NE(c, nullptr);
    // One warning each for the unknown target "B", the unknown parameter "Run" and the unknown
    // default state "Z".
    EXPECT_EQ(capture.count(LogSeverity::Warning), 3);
    EXPECT_EQ(c->graph().states[0].transitions.size(), 1u);
    // The transition from A to itself survives without its bad condition, so it is now
    // unconditional.
    EXPECT_TRUE(c->graph().states[0].transitions[0].conditions.empty());
    // An unknown default state falls back to the first one.
    EXPECT_EQ(c->defaultStateIndex(), 0);
}

TEST_F(AnimFileTest, ALoneClipFile) {
    auto clip = parseAnimClip(json::parse(R"({"kind": "clip", "name": "BossAvatarSwap", "length": 2})"), "x");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "BossAvatarSwap");
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);
    // A clip document is not accepted as a controller and gives null.
    EXPECT_EQ(parseAnimController(json::parse(R"({"kind": "clip", "name": "C"})"), "x", {}), nullptr);
}

}  // namespace
}  // namespace platform
