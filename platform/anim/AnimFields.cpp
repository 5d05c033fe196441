/*
 * Reads curves and gradients from JSON content into their run-time types. Small helpers read one
 * key, a list of keys or a list of [time, value] rows, and the two codecs combine them. Every
 * failure is returned as false at once, and the results are gathered in locals, so the caller's
 * curve or gradient is replaced only after the whole value has been read.
 */
#include "platform/anim/AnimFields.h"

namespace platform {

MEADOWRAID_ENUM(CurveWrap, {"Clamp", CurveWrap::Clamp}, {"Loop", CurveWrap::Loop},
                {"PingPong", CurveWrap::PingPong})
MEADOWRAID_ENUM(GradientMode, {"Blend", GradientMode::Blend}, {"Fixed", GradientMode::Fixed})

namespace {

bool readKey(const Json& value, Keyframe& key, ContentReader& reader) {
    if (!value.is_array() || (value.size() != 2 && value.size() != 4)) {
        return reader.fail("expected [time, value] or [time, value, inTangent, outTangent]");
    }
    // The two-number form leaves both tangents at zero: [0.5, 2] becomes time 0.5, value 2,
    // tangents 0 and 0.
    float v[4] = {0, 0, 0, 0};
    if (!detail::readFloats(value, std::span<float>(v, value.size()), reader)) return false;
    key = Keyframe{v[0], v[1], v[2], v[3]};
    return true;
}

bool readKeys(const Json& list, std::vector<Keyframe>& keys, ContentReader& reader) {
    if (!detail::expectList(list, reader)) return false;
    // On a failure the list is left partly filled; the curve codec passes in a local one and
    // discards it.
    keys.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto step = reader.at(i);
        if (!readKey(list[i], keys[i], reader)) return false;
    }
    return true;
}

// [[time, x], ...] rows, each read by `row`; all or nothing.
template <class Row>
bool readRows(const Json& list, ContentReader& reader, Row row) {
    if (!detail::expectList(list, reader)) return false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto step = reader.at(i);
        if (!list[i].is_array() || list[i].size() != 2) return reader.fail("expected [time, value]");
        float time = 0.0f;
        {
            auto first = reader.at(std::size_t{0});
            if (!FieldCodec<float>::read(list[i][0], time, reader)) return false;
        }
        auto second = reader.at(std::size_t{1});
        if (!row(time, list[i][1])) return false;
    }
    return true;
}

// A missing key is a success and leaves out untouched, so the caller sets the default before the
// call.
template <class E>
bool readOptional(const Json& object, const char* key, E& out, ContentReader& reader) {
    if (!object.contains(key)) return true;
    auto step = reader.at(key);
    return FieldCodec<E>::read(object[key], out, reader);
}

}  // namespace

bool FieldCodec<AnimationCurve>::read(const Json& value, AnimationCurve& out, ContentReader& reader) {
    std::vector<Keyframe> keys;
    CurveWrap pre = CurveWrap::Clamp;
    CurveWrap post = CurveWrap::Clamp;
    if (value.is_object()) {
        // Checks every key before reading any value, so a misspelt "prewrap" is an error and does
        // not quietly leave the wrap at Clamp.
        for (const auto& [k, v] : value.items()) {
            auto step = reader.at(k);
            if (k != "keys" && k != "preWrap" && k != "postWrap") return reader.fail("unknown key");
        }
        if (!readOptional(value, "preWrap", pre, reader) || !readOptional(value, "postWrap", post, reader))
            return false;
        if (!value.contains("keys")) return reader.fail("missing \"keys\"");
        auto step = reader.at("keys");
        // The bare list takes the branch below instead, with both wraps left at Clamp.
        if (!readKeys(value["keys"], keys, reader)) return false;
    } else if (!readKeys(value, keys, reader)) {
        return false;
    }
    // The wraps are set after this assignment because it replaces the whole curve.
    out = AnimationCurve(std::move(keys));
    out.setPreWrap(pre);
    out.setPostWrap(post);
    return true;
}

bool FieldCodec<Gradient>::read(const Json& value, Gradient& out, ContentReader& reader) {
    if (!value.is_object()) return reader.fail("expected an object with \"colors\" and \"alphas\"");
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    GradientMode mode = GradientMode::Blend;
    // Reads the members in whatever order they come. None is required: a missing "colors" or
    // "alphas" hands an empty list to the gradient, and a missing "mode" means Blend.
    for (const auto& [k, v] : value.items()) {
        auto step = reader.at(k);
        bool ok = true;
        if (k == "colors") {
            ok = readRows(v, reader, [&](float t, const Json& c) {
                Color colour;
                if (!FieldCodec<Color>::read(c, colour, reader)) return false;
                // The file puts the time first, the key type puts it second.
                colors.push_back({colour, t});
                return true;
            });
        } else if (k == "alphas") {
            ok = readRows(v, reader, [&](float t, const Json& a) {
                float alpha = 1.0f;
                if (!FieldCodec<float>::read(a, alpha, reader)) return false;
                alphas.push_back({alpha, t});
                return true;
            });
        } else if (k == "mode") {
            ok = FieldCodec<GradientMode>::read(v, mode, reader);
        } else {
            return reader.fail("unknown key");
        }
        if (!ok) return false;
    }
    out = Gradient(std::move(colors), std::move(alphas));
    out.setMode(mode);
    return true;
}

}  // namespace platform
