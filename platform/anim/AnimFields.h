#pragma once
// Curves and gradients as editor-set fields. Include this where a type with such a field is registered.
//
//   curve:    [[time, value], [time, value, inTangent, outTangent], ...]
//             or {"keys": [...], "preWrap": "Clamp", "postWrap": "Loop"} ("Clamp", "Loop", "PingPong")
//   gradient: {"colors": [[time, colour], ...], "alphas": [[time, alpha], ...], "mode": "Blend"} ("Fixed");
//             a colour as the colour fields take it

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Gradient.h"
#include "platform/assets/FieldCodec.h"

namespace platform {

template <>
struct FieldCodec<AnimationCurve> {
    static constexpr FieldKind kind = FieldKind::Record;
    static bool read(const Json& value, AnimationCurve& out, ContentReader& reader);
};

template <>
struct FieldCodec<Gradient> {
    static constexpr FieldKind kind = FieldKind::Record;
    static bool read(const Json& value, Gradient& out, ContentReader& reader);
};

}  // namespace platform
