#pragma once
// How each C++ field type is written in content JSON and re-pointed in a copy. A registered field's kind
// follows from its type:
//   numbers (ints, floats), bool, std::string     JSON numbers, true/false, strings
//   enumerations (MEADOWRAID_ENUM, EnumNames.h)   a name ("Walk") or its number; Ease, LoopType and
//                                                 PathType too (TweenFieldNames.h)
//   Color                                         [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA"
//   Vec2, Vec3, Vec4, Rect                        [x, y(, z(, w))], Rect as [x, y, width, height]
//   Quat                                          Euler degrees [x, y, z] or [x, y, z, w]
//   LayerMask                                     the bit mask as an integer, or a list of layer numbers
//   std::vector<E>, std::array<E, N>              a list (exactly N long)
//   a registered plain record                     an object of its fields
//   Ref<Object>                                   {"object": "Model/Hand"} inside the same file, or
//                                                 {"template": "Characters/Guard"}
//   Ref<Transform>, Ref<C> for a component C      {"object": "Model", "component": "Animator"} ("component"
//                                                 may be left out: C itself), or {"template": ..., ...}
//   Ref<A> or std::shared_ptr<A> for an asset     {"asset": "UISkins/frog"}; its kind is the field's type
//                                                 (a Shader is a built-in: {"asset": "Builtin/lit"})
//   WiredEvent<...>                               a list of bindings (see WiredEvent.h)
// null leaves a reference empty. Object paths start at the file's root (in a scene, at a root's name).
//
// A type of its own gets a codec by specialising FieldCodec<T> with `kind`, `read` and, when its values
// can hold references into a copied hierarchy, `remap`.

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/assets/ContentReader.h"
#include "platform/assets/EnumNames.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TweenFieldNames.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Color.h"
#include "platform/math/LayerMask.h"
#include "platform/math/Quat.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/math/Vec4.h"
#include "platform/object/Clone.h"
#include "platform/object/Object.h"

namespace platform {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { meadowraidEnumNames(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

namespace detail {

bool readInteger(const Json& value, long long min, long long max, long long& out, ContentReader& reader);
bool readDouble(const Json& value, double& out, ContentReader& reader);
bool readFloat(const Json& value, float& out, ContentReader& reader);
// Exactly n numbers.
bool readFloats(const Json& value, std::span<float> out, ContentReader& reader);
bool readEnum(const Json& value, std::span<const std::string_view> names, std::span<const long long> values,
              long long& out, ContentReader& reader);
bool expectList(const Json& value, ContentReader& reader);

// {"object": path} or {"template": path}; null for JSON null. `allowComponent` admits a "component" key
// (then returned in `componentType`).
bool readObjectReference(const Json& value, ContentReader& reader, bool allowComponent, Object*& out,
                         std::string* componentType = nullptr);

struct ComponentQuery {
    std::string fieldType;                        // for messages
    Component* (*pick)(Object& object);           // the field type's component, when no type is named
    bool (*accepts)(const Component& component);  // of the field's type
};
bool readComponentReference(const Json& value, ContentReader& reader, const ComponentQuery& query,
                            Component*& out);
// {"asset": path} with a valid path; an empty path for JSON null.
bool readAssetPath(const Json& value, ContentReader& reader, std::string& path);
// The failure line for an asset path that gave nothing of the wanted type.
bool failAsset(ContentReader& reader, std::type_index root, std::string_view path, std::string_view wanted);

template <class T>
std::string registeredName(std::string_view fallback) {
    const TypeInfo* info = TypeRegistry::find<T>();
    return info ? info->name() : std::string(fallback);
}

template <class T>
bool readAsset(const Json& value, ContentReader& reader, T*& out) {
    std::string path;
    if (!readAssetPath(value, reader, path)) return false;
    out = nullptr;
    if (path.empty()) return true;
    using Root = AssetRootOf<T>;
    out = resourceAs<T>(findResource(typeid(Root), path));
    return out ? true : failAsset(reader, typeid(Root), path, registeredName<T>(Resources::kindName<T>()));
}

}  // namespace detail

template <class V>
struct FieldCodec;

template <class T>
concept NumberField = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

// Anything a resource kind produces (data assets, texts, textures, sprites, ...); templates are objects.
template <class A>
concept AssetType = !std::derived_from<A, Component> && !std::same_as<A, Object>;

template <NumberField T>
struct FieldCodec<T> {
    static constexpr FieldKind kind = FieldKind::Number;
    static bool read(const Json& value, T& out, ContentReader& reader) {
        if constexpr (std::is_integral_v<T>) {
            static_assert(sizeof(T) < sizeof(long long) || std::is_signed_v<T>,
                          "64-bit unsigned fields are not read");
            long long v = 0;
            if (!detail::readInteger(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v,
                                     reader))
                return false;
            out = static_cast<T>(v);
        } else if constexpr (std::is_same_v<T, float>) {
            return detail::readFloat(value, out, reader);
        } else {
            double v = 0;
            if (!detail::readDouble(value, v, reader)) return false;
            out = static_cast<T>(v);
        }
        return true;
    }
};

template <>
struct FieldCodec<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static bool read(const Json& value, bool& out, ContentReader& reader);
};

template <>
struct FieldCodec<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static bool read(const Json& value, std::string& out, ContentReader& reader);
};

template <NamedEnum E>
struct FieldCodec<E> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static bool read(const Json& value, E& out, ContentReader& reader) {
        const auto table = meadowraidEnumNames(E{});
        std::vector<std::string_view> names;
        std::vector<long long> values;
        for (const auto& entry : table) {
            names.emplace_back(entry.name);
            values.push_back(static_cast<long long>(entry.value));
        }
        long long v = 0;
        if (!detail::readEnum(value, names, values, v, reader)) return false;
        out = static_cast<E>(v);
        return true;
    }
};

template <>
struct FieldCodec<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static bool read(const Json& value, Color& out, ContentReader& reader);
};

template <>
struct FieldCodec<Vec2> {
    static constexpr FieldKind kind = FieldKind::Vector;
    static bool read(const Json& value, Vec2& out, ContentReader& reader);
};
template <>
struct FieldCodec<Vec3> {
    static constexpr FieldKind kind = FieldKind::Vector;
    static bool read(const Json& value, Vec3& out, ContentReader& reader);
};
template <>
struct FieldCodec<Vec4> {
    static constexpr FieldKind kind = FieldKind::Vector;
    static bool read(const Json& value, Vec4& out, ContentReader& reader);
};
template <>
struct FieldCodec<Rect> {
    static constexpr FieldKind kind = FieldKind::Vector;
    static bool read(const Json& value, Rect& out, ContentReader& reader);
};
template <>
struct FieldCodec<Quat> {
    static constexpr FieldKind kind = FieldKind::Vector;
    static bool read(const Json& value, Quat& out, ContentReader& reader);
};

template <>
struct FieldCodec<LayerMask> {
    static constexpr FieldKind kind = FieldKind::LayerMask;
    static bool read(const Json& value, LayerMask& out, ContentReader& reader);
};

namespace detail {
// Element by element, stopping at the first bad one: a list reads whole or not at all.
template <class E, class Out>
bool readElements(const Json& value, Out& out, ContentReader& reader) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto step = reader.at(i);
        if (!FieldCodec<E>::read(value[i], out[i], reader)) return false;
    }
    return true;
}
}  // namespace detail

template <class E>
struct FieldCodec<std::vector<E>> {
    static constexpr FieldKind kind = FieldKind::List;
    static bool read(const Json& value, std::vector<E>& out, ContentReader& reader) {
        if (!detail::expectList(value, reader)) return false;
        std::vector<E> staged(value.size());
        if (!detail::readElements<E>(value, staged, reader)) return false;
        out = std::move(staged);
        return true;
    }
    static void remap(std::vector<E>& values, const CloneMap& map) requires detail::Remappable<E> {
        for (E& v : values) FieldCodec<E>::remap(v, map);
    }
};

template <class E, std::size_t N>
struct FieldCodec<std::array<E, N>> {
    static constexpr FieldKind kind = FieldKind::List;
    static bool read(const Json& value, std::array<E, N>& out, ContentReader& reader) {
        if (!detail::expectList(value, reader)) return false;
        if (value.size() != N) {
            return reader.fail("expected a list of " + std::to_string(N) + ", got " +
                               std::to_string(value.size()));
        }
        return detail::readElements<E>(value, out, reader);
    }
    static void remap(std::array<E, N>& values, const CloneMap& map) requires detail::Remappable<E> {
        for (E& v : values) FieldCodec<E>::remap(v, map);
    }
};

// Plain records: registered with MEADOWRAID_TYPE like components, read as an object of their fields.
template <class R>
concept PlainRecord = std::is_class_v<R> && std::is_default_constructible_v<R> &&
    std::is_copy_assignable_v<R> &&(detail::familyOf<R>() == TypeFamily::Record);

namespace detail {
bool readRecord(std::type_index type, void* record, const Json& value, ContentReader& reader);
void remapRecord(std::type_index type, void* record, const CloneMap& map);
}  // namespace detail

template <PlainRecord R>
struct FieldCodec<R> {
    static constexpr FieldKind kind = FieldKind::Record;
    static bool read(const Json& value, R& out, ContentReader& reader) {
        return detail::readRecord(typeid(R), &out, value, reader);
    }
    static void remap(R& value, const CloneMap& map) { detail::remapRecord(typeid(R), &value, map); }
};

template <>
struct FieldCodec<Ref<Object>> {
    static constexpr FieldKind kind = FieldKind::ObjectRef;
    static bool read(const Json& value, Ref<Object>& out, ContentReader& reader);
    static void remap(Ref<Object>& ref, const CloneMap& map) { ref = Ref<Object>(map.copyOf(ref.get())); }
};

template <std::derived_from<Component> C>
struct FieldCodec<Ref<C>> {
    static constexpr FieldKind kind = FieldKind::ComponentRef;
    static bool read(const Json& value, Ref<C>& out, ContentReader& reader) {
        static const detail::ComponentQuery query{
            detail::registeredName<C>("component of this field's type"),
            [](Object& o) -> Component* { return o.getComponent<C>(); },
            [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; }};
        Component* found = nullptr;
        if (!detail::readComponentReference(value, reader, query, found)) return false;
        out = Ref<C>(static_cast<C*>(found));
        return true;
    }
    static void remap(Ref<C>& ref, const CloneMap& map) { ref = Ref<C>(map.copyOf(ref.get())); }
};

template <AssetType A>
struct FieldCodec<Ref<A>> {
    static constexpr FieldKind kind = FieldKind::AssetRef;
    static bool read(const Json& value, Ref<A>& out, ContentReader& reader) {
        A* found = nullptr;
        if (!detail::readAsset(value, reader, found)) return false;
        out = Ref<A>(found);
        return true;
    }
};

template <AssetType A>
struct FieldCodec<std::shared_ptr<A>> {
    static constexpr FieldKind kind = FieldKind::AssetRef;
    static bool read(const Json& value, std::shared_ptr<A>& out, ContentReader& reader) {
        std::string path;
        if (!detail::readAssetPath(value, reader, path)) return false;
        if (path.empty()) {
            out.reset();
            return true;
        }
        out = Resources::loadShared<A>(path);
        if (out) return true;
        return detail::failAsset(reader, typeid(AssetRootOf<A>), path,
                                 detail::registeredName<A>(Resources::kindName<A>()));
    }
};

}  // namespace platform
