/*
 * Turns parsed JSON into animation controllers, overrides and clips. The two entry points check
 * "kind", then walk down the document with a reader that logs each problem under the file's name
 * and the JSON path. Most problems cost just the smallest part around them, such as one event,
 * track or transition, and the rest still loads. Clips are read into a table by name before the
 * states or overrides that refer to them. Whether transitions and conditions name real states and
 * parameters is left to AnimController::create.
 */
#include "platform/anim/AnimFile.h"

#include <algorithm>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/log/Log.h"

namespace platform {
namespace {

using nlohmann::json;

// Reports problems as "<file>: <json path>: <reason>" while walking one file.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    void fail(const std::string& path, const std::string& reason) const {
        log::error(file_ + ": " + path + ": " + reason);
    }
    const std::string& file() const { return file_; }

    // A member of the expected kind, or nothing (an error when it is present but of another kind, or
    // required and missing).
    const json* member(const json& object, const std::string& path, const char* key, json::value_t kind,
                       bool required) const {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) fail(path, std::string("missing \"") + key + "\"");
            return nullptr;
        }
        // JSON keeps 2 and 2.0 as different types. Callers that want a number ask for
        // number_float, and this lets the integer forms through, so "speed": 2 is accepted. Every
        // other kind must match exactly.
        const bool numberOk = kind == json::value_t::number_float && it->is_number();
        if (it->type() != kind && !numberOk) {
            // A value of the wanted kind is built just to get its type name for the message.
            fail(path + "." + key, std::string("expected ") + json(kind).type_name());
            return nullptr;
        }
        return &*it;
    }
    // An empty result stands for missing, of the wrong kind or really empty; callers that need the
    // text treat the three alike. The first two are already logged when the member is required.
    std::string text(const json& o, const std::string& path, const char* key, bool required = true) const {
        const json* v = member(o, path, key, json::value_t::string, required);
        return v ? v->get<std::string>() : std::string();
    }
    // A value of the wrong kind is logged and then treated like a missing one: the fallback is
    // used.
    float number(const json& o, const std::string& path, const char* key, float fallback) const {
        const json* v = member(o, path, key, json::value_t::number_float, false);
        return v ? v->get<float>() : fallback;
    }
    bool flag(const json& o, const std::string& path, const char* key, bool fallback) const {
        const json* v = member(o, path, key, json::value_t::boolean, false);
        return v ? v->get<bool>() : fallback;
    }
    // Calls f(element, elementPath) for each object in the array under key.
    template <class F>
    void each(const json& o, const std::string& path, const char* key, F&& f) const {
        const json* list = member(o, path, key, json::value_t::array, false);
        if (!list) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            // Paths grow on the way down: "$" gives "$.states[2]", and inside it
            // "$.states[2].transitions[0]".
            const std::string at = path + "." + key + "[" + std::to_string(i) + "]";
            if (!(*list)[i].is_object()) {
                fail(at, "expected object");
                // One bad element does not stop the walk; those after it are still read.
                continue;
            }
            f((*list)[i], at);
        }
    }

private:
    std::string file_;
};

// Two kinds of nothing: nullopt means the argument is malformed and the event must be dropped,
// while a default AnimEventArg means the event has none. When several keys are present, "string"
// wins over "int" and "int" over "float".
std::optional<AnimEventArg> eventArg(const Reader& r, const json& e, const std::string& path) {
    if (e.contains("string")) {
        if (const json* v = r.member(e, path, "string", json::value_t::string, true))
            return v->get<std::string>();
        return std::nullopt;
    }
    if (e.contains("int")) {
        const auto it = e.find("int");
        // Member's number rule would let fractions in, so the type is tested directly: 3 and -3
        // pass, 3.0 and 1.5 are refused.
        if (it->is_number_integer()) return it->get<int>();
        r.fail(path + ".int", "expected integer");
        return std::nullopt;
    }
    if (e.contains("float")) {
        if (const json* v = r.member(e, path, "float", json::value_t::number_float, true))
            return v->get<float>();
        return std::nullopt;
    }
    return AnimEventArg{};
}

// Reads one track whose rows hold a time and then one value per curve. A single bad row drops the
// whole track, because the curves must all have the same keys. The path may be left out and is
// then empty.
std::optional<AnimTrack> track(const Reader& r, const json& t, const std::string& path) {
    AnimTrack out;
    out.path = r.text(t, path, "path", false);
    out.property = r.text(t, path, "property");
    const json* keys = r.member(t, path, "keys", json::value_t::array, true);
    if (out.property.empty() || !keys) return std::nullopt;
    const bool step = r.flag(t, path, "step", false);
    // Zero until the first row sets it. A first row [0.5, 1, 2, 3] fixes the width at 4 and makes
    // three curves, each with a key at 0.5; a later row of any other length fails.
    std::size_t width = 0;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const json& row = (*keys)[i];
        const std::string at = path + ".keys[" + std::to_string(i) + "]";
        const bool numeric = row.is_array() &&
                             std::all_of(row.begin(), row.end(), [](const json& v) { return v.is_number(); });
        if (!numeric || row.size() < 2 || (width != 0 && row.size() != width)) {
            r.fail(at, "expected [time, values...] of the same width as the first key");
            return std::nullopt;
        }
        width = row.size();
        out.curves.resize(width - 1);
        for (std::size_t c = 1; c < width; ++c) {
            out.curves[c - 1].addKey(Keyframe{row[0].get<float>(), row[c].get<float>()});
        }
    }
    // Straight lines between the keys (or held values), matching what a designer sees in the file.
    for (AnimationCurve& curve : out.curves) {
        // Works on a copy of the keys and builds a new curve from it once the tangents are set.
        std::vector<Keyframe> ks(curve.keys().begin(), curve.keys().end());
        // Written as i + 1 < size so that no keys or a single key skip the loop; size - 1 would
        // wrap around on an empty list.
        for (std::size_t i = 0; i + 1 < ks.size(); ++i) {
            // Keys (0, 1) and (0.5, 3) give (3 - 1) / (0.5 - 0) = 4, set as the first key's out
            // tangent and the second's in tangent, which makes the segment straight. With step the
            // out tangent is infinite, the mark for holding the value until the next key.
            const float slope = step ? std::numeric_limits<float>::infinity()
                                     : (ks[i + 1].value - ks[i].value) / (ks[i + 1].time - ks[i].time);
            ks[i].outTangent = slope;
            ks[i + 1].inTangent = step ? 0.0f : slope;
        }
        curve = AnimationCurve(std::move(ks));
    }
    return out;
}

// A name passed in wins; with an empty one the clip must carry its own "name", and without either
// there is no clip.
std::shared_ptr<AnimationClip> clip(const Reader& r, const json& c, const std::string& path,
                                    std::string name) {
    if (name.empty()) name = r.text(c, path, "name");
    if (name.empty()) return nullptr;
    auto out = AnimationClip::create(name, r.number(c, path, "length", 0.0f), r.flag(c, path, "loop", false));
    r.each(c, path, "events", [&](const json& e, const std::string& at) {
        const std::string function = r.text(e, at, "function");
        const auto arg = eventArg(r, e, at);
        // An event without a function or with a malformed argument is left out and the clip keeps
        // the others. A missing time means 0.
        if (!function.empty() && arg) out->addEvent({r.number(e, at, "time", 0.0f), function, *arg});
    });
    r.each(c, path, "tracks", [&](const json& t, const std::string& at) {
        if (auto tr = track(r, t, at)) out->addTrack(std::move(*tr));
    });
    return out;
}

using ClipTable = std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>>;

ClipTable clips(const Reader& r, const json& j) {
    ClipTable table;
    r.each(j, "$", "clips", [&](const json& c, const std::string& at) {
        // The empty name makes each clip use its own. A later clip of the same name replaces the
        // earlier one. std::move is just a cast, so made still holds the clip when name() is read
        // for the key; the assignment empties it afterwards.
        if (auto made = clip(r, c, at, {})) table[made->name()] = std::move(made);
    });
    return table;
}

std::optional<AnimParamType> paramType(std::string_view s) {
    if (s == "trigger") return AnimParamType::Trigger;
    if (s == "bool") return AnimParamType::Bool;
    if (s == "int") return AnimParamType::Int;
    if (s == "float") return AnimParamType::Float;
    return std::nullopt;
}

std::optional<AnimConditionMode> conditionMode(std::string_view s) {
    static const std::pair<std::string_view, AnimConditionMode> kModes[] = {
        {"if", AnimConditionMode::If},           {"ifNot", AnimConditionMode::IfNot},
        {"greater", AnimConditionMode::Greater}, {"less", AnimConditionMode::Less},
        {"equals", AnimConditionMode::Equals},   {"notEqual", AnimConditionMode::NotEqual},
    };
    for (const auto& [name, mode] : kModes) {
        if (name == s) return mode;
    }
    return std::nullopt;
}

std::vector<AnimTransition> transitions(const Reader& r, const json& o, const std::string& path,
                                        const char* key) {
    std::vector<AnimTransition> out;
    r.each(o, path, key, [&](const json& t, const std::string& at) {
        AnimTransition tr;
        tr.to = r.text(t, at, "to");
        // Without a target the transition is skipped before its conditions are looked at.
        if (tr.to.empty()) return;
        // Left unset when absent, because no exit time and an exit time of 0 are different things
        // to a transition.
        if (const json* e = r.member(t, at, "exitTime", json::value_t::number_float, false))
            tr.exitTime = e->get<float>();
        r.each(t, at, "conditions", [&](const json& c, const std::string& cat) {
            const std::string modeText = r.text(c, cat, "mode", false);
            // A condition without a mode means "if", so a trigger needs just its parameter name.
            const auto mode = conditionMode(modeText.empty() ? "if" : modeText);
            if (!mode) {
                r.fail(cat + ".mode", "unknown condition mode");
                return;
            }
            AnimCondition cond{r.text(c, cat, "parameter"), *mode, r.number(c, cat, "threshold", 0.0f)};
            // A missing parameter has been logged by text() already, so the condition is dropped
            // without another message.
            if (!cond.parameter.empty()) tr.conditions.push_back(std::move(cond));
        });
        out.push_back(std::move(tr));
    });
    return out;
}

// Collects the parts of a controller as the file gives them. Names of target states, parameters
// and the default state are copied as text, so a transition may point to a state further down the
// list.
AnimGraph graph(const Reader& r, const json& j) {
    AnimGraph g;
    r.each(j, "$", "parameters", [&](const json& p, const std::string& at) {
        const std::string name = r.text(p, at, "name");
        const std::string typeText = r.text(p, at, "type", false);
        const auto type = paramType(typeText.empty() ? "trigger" : typeText);
        if (!type) {
            r.fail(at + ".type", "unknown parameter type");
            return;
        }
        // Bools may give their default as true or false.
        const auto flagDefault = p.find("default");
        // Stores every default as a float: true becomes 1, false 0, a number stays itself, and a
        // missing one is 0.
        const float value = flagDefault != p.end() && flagDefault->is_boolean()
                                ? (flagDefault->get<bool>() ? 1.0f : 0.0f)
                                : r.number(p, at, "default", 0.0f);
        if (!name.empty()) g.parameters.push_back({name, *type, value});
    });
    // Must come before the states, which look their clips up in this table.
    const ClipTable table = clips(r, j);
    r.each(j, "$", "states", [&](const json& s, const std::string& at) {
        AnimState state;
        state.name = r.text(s, at, "name");
        if (state.name.empty()) return;
        if (const std::string c = r.text(s, at, "clip", false); !c.empty()) {
            auto it = table.find(c);
            if (it == table.end()) {
                // The state is kept without a clip, so transitions that lead to it stay valid.
                r.fail(at + ".clip", "no clip named \"" + c + "\" in this file");
            } else {
                state.clip = it->second;
            }
        }
        state.speed = r.number(s, at, "speed", 1.0f);
        state.transitions = transitions(r, s, at, "transitions");
        r.each(s, at, "hooks", [&](const json& h, const std::string& hat) {
            const std::string type = r.text(h, hat, "type");
            if (type.empty()) return;
            const json* fields = r.member(h, hat, "fields", json::value_t::object, false);
            // Without "fields" the factory gets an empty object, so it can look up members in
            // either case.
            if (auto f = AnimStateHooks::factory(type, fields ? *fields : json::object())) {
                state.hooks.push_back(std::move(f));
            } else {
                r.fail(hat + ".type", "unknown state hook type \"" + type + "\"");
            }
        });
        g.states.push_back(std::move(state));
    });
    g.anyState = transitions(r, j, "$", "anyState");
    g.defaultState = r.text(j, "$", "defaultState", false);
    return g;
}

std::shared_ptr<AnimController> override(const Reader& r, const json& j, const std::string& name,
                                         const AnimControllerResolver& resolveBase) {
    const std::string basePath = r.text(j, "$", "base");
    if (basePath.empty()) return nullptr;
    // An empty resolver is handled like a base that was not found, and never called.
    auto base = resolveBase ? resolveBase(basePath) : nullptr;
    if (!base) {
        r.fail("$.base", "no controller at \"" + basePath + "\"");
        return nullptr;
    }
    auto out = AnimatorOverride::create(base);
    // Needed because the override was created under its base's name with " (Override)" added.
    out->setName(name);
    const ClipTable table = clips(r, j);
    const json* map = r.member(j, "$", "overrides", json::value_t::object, false);
    if (!map) return out;
    // These are the clips after the base's own overrides, so when the base is an override too, the
    // keys must name the clips it swapped in.
    const auto baseClips = base->animationClips();
    for (const auto& [from, to] : map->items()) {
        const std::string at = "$.overrides." + from;
        // Named, not captured: clang before 16 cannot capture a structured binding.
        const std::string& name = from;
        auto original = std::find_if(baseClips.begin(), baseClips.end(),
                                     [&](const auto& c) { return c->name() == name; });
        // Replacements come from this file's own "clips" list; the end iterator stands for both a
        // value that is not a string and a name not in the list.
        auto replacement = to.is_string() ? table.find(to.get<std::string>()) : table.end();
        if (original == baseClips.end()) {
            r.fail(at, "the base plays no clip of that name");
        } else if (replacement == table.end()) {
            r.fail(at, "expected the name of a clip in this file");
        } else {
            // Entries are independent: a bad one is logged above and the remaining ones still take
            // effect.
            out->setOverride(*original, replacement->second);
        }
    }
    return out;
}

// A name that is missing or not a string is no error here; the caller's fallback, the file's
// display name, is used.
std::string nameOr(const json& j, const std::string& fallback) {
    auto it = j.find("name");
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Empty means the kind was missing or unknown and has been logged, so callers can give up without
// a second message.
std::string kindOf(const Reader& r, const json& j) {
    std::string kind = r.text(j, "$", "kind");
    if (!kind.empty() && kind != "controller" && kind != "override" && kind != "clip") {
        r.fail("$.kind", "unknown kind \"" + kind + "\"");
        return {};
    }
    return kind;
}

}  // namespace

std::shared_ptr<AnimController> parseAnimController(const json& j, const std::string& file,
                                                    const AnimControllerResolver& resolveBase) {
    const Reader r(file);
    const std::string kind = kindOf(r, j);
    const std::string name = nameOr(j, file);
    if (kind == "override") return override(r, j, name, resolveBase);
    // The graph goes through create(), which drops links to unknown states and parameters before
    // anyone can use it.
    if (kind == "controller") return AnimController::create(name, graph(r, j));
    if (kind == "clip") r.fail("$.kind", "a clip, not a controller");
    return nullptr;
}

std::shared_ptr<AnimationClip> parseAnimClip(const json& j, const std::string& file) {
    const Reader r(file);
    const std::string kind = kindOf(r, j);
    if (kind == "clip") return clip(r, j, "$", nameOr(j, file));
    // The test for an empty kind keeps one mistake from being reported twice.
    if (!kind.empty()) r.fail("$.kind", "a " + kind + ", not a clip");
    return nullptr;
}

}  // namespace platform
