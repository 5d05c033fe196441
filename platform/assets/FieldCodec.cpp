/*
 * Turns content JSON into field values. Each codec checks the JSON's shape and hands the parts to
 * the shared readers in detail; a mismatch is reported through the ContentReader and comes back as
 * false up the chain of callers. The result of reader.at is held in a local for as long as the
 * part it names is being read. Single values reach the output only on success, while the object
 * and component readers clear theirs first, so null can succeed with nothing found.
 */
#include "platform/assets/FieldCodec.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace detail {
namespace {

std::string got(const Json& value) {
    return ", got " + std::string(jsonTypeName(value));
}

// The length counts the '#', so 7 is RGB and 9 is RGBA, and checking it first means text[0]
// exists. The cast matters because isxdigit is undefined for negative char values.
bool isHexColour(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    return std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// How error lines name what a reference reached: "the file's root", "object \"Model\"", "template \"X\"".
std::string describeTarget(const Json& reference) {
    // Expects a reference readObjectReference has already accepted, and not null: exactly one of
    // the two keys is present and holds a string, so neither access here can throw.
    if (!reference.contains("object"))
        return "template " + inQuotes(reference["template"].get<std::string>());
    const std::string& path = reference["object"].get_ref<const std::string&>();
    return path.empty() ? "the file's root" : "object " + inQuotes(path);
}

// The component of a registered type named in content, on `object`.
bool findNamedComponent(Object& object, const std::string& where, const std::string& typeName,
                        ContentReader& reader, Component*& out) {
    const TypeInfo* type = TypeRegistry::find(typeName);
    if (!type || type->family() != TypeFamily::Component) {
        // Only the unknown type is reported at the "component" key; a missing component is
        // reported at the reference as a whole.
        auto step = reader.at("component");
        return reader.fail("unknown component type " + inQuotes(typeName));
    }
    // With several matches the first in component order wins.
    for (int i = 0; i < object.componentCount(); ++i) {
        Component* c = object.componentAt(i);
        if (type->isInstance(*c)) {
            out = c;
            return true;
        }
    }
    return reader.fail(where + " has no " + typeName);
}

}  // namespace

bool readInteger(const Json& value, long long min, long long max, long long& out, ContentReader& reader) {
    if (value.is_number_integer()) {
        // Unsigned JSON numbers above the signed range read as negative here; the range check catches them.
        if (value.is_number_unsigned() &&
            value.get<unsigned long long>() > static_cast<unsigned long long>(max)) {
            return reader.fail(value.dump() + " is out of range");
        }
        const long long v = value.get<long long>();
        if (v < min || v > max) return reader.fail(std::to_string(v) + " is out of range");
        out = v;
        return true;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 3.0 is an integer written by a tool that only knows doubles; 2.5 is a mistake.
        if (std::floor(d) == d && d >= static_cast<double>(min) && d <= static_cast<double>(max)) {
            out = static_cast<long long>(d);
            return true;
        }
        return reader.fail("expected an integer, got " + value.dump());
    }
    return reader.fail("expected an integer" + got(value));
}

// JSON integers pass as well, so 1 and 1.0 read the same.
bool readDouble(const Json& value, double& out, ContentReader& reader) {
    if (!value.is_number()) return reader.fail("expected a number" + got(value));
    out = value.get<double>();
    return true;
}

bool readFloat(const Json& value, float& out, ContentReader& reader) {
    double d = 0;
    if (!readDouble(value, d, reader)) return false;
    // The test is on the converted value: 1e39 is a finite double but becomes infinite as a float.
    if (!std::isfinite(static_cast<float>(d))) return reader.fail(value.dump() + " does not fit a float");
    out = static_cast<float>(d);
    return true;
}

// The span's size sets the required count. Numbers are stored as they are read, so [1, "x", 3]
// fails with 1 already in the first slot; the codecs below therefore read into a local array and
// build the result only after success.
bool readFloats(const Json& value, std::span<float> out, ContentReader& reader) {
    if (!value.is_array() || value.size() != out.size()) {
        return reader.fail("expected a list of " + std::to_string(out.size()) + " numbers" + got(value) +
                           (value.is_array() ? " of " + std::to_string(value.size()) : ""));
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto step = reader.at(i);
        if (!readFloat(value[i], out[i], reader)) return false;
    }
    return true;
}

// names and values are parallel: the index of the matching name picks the value, so both need the
// same length and order. Names match exactly, case included. A number must equal a listed value,
// so a combination of flags without an entry of its own is refused.
bool readEnum(const Json& value, std::span<const std::string_view> names, std::span<const long long> values,
              long long& out, ContentReader& reader) {
    // Called only for failure lines; for the names Gun and Boom it gives " (one of Gun, Boom)".
    auto list = [&] {
        std::string all;
        for (std::string_view n : names) all += (all.empty() ? "" : ", ") + std::string(n);
        return " (one of " + all + ")";
    };
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        auto it = std::find(names.begin(), names.end(), text);
        if (it == names.end()) return reader.fail("unknown value " + inQuotes(text) + list());
        out = values[static_cast<std::size_t>(it - names.begin())];
        return true;
    }
    if (value.is_number_integer()) {
        const long long v = value.get<long long>();
        if (std::find(values.begin(), values.end(), v) == values.end()) {
            return reader.fail(std::to_string(v) + " is not a value of this enumeration" + list());
        }
        out = v;
        return true;
    }
    return reader.fail("expected a name or a number" + got(value));
}

bool expectList(const Json& value, ContentReader& reader) {
    return value.is_array() ? true : reader.fail("expected a list" + got(value));
}

// A null reference returns true with out null, so callers must tell "empty" from "failed" by the
// return value. componentType must be given when allowComponent is true, as it is written through
// without a test.
bool readObjectReference(const Json& value, ContentReader& reader, bool allowComponent, Object*& out,
                         std::string* componentType) {
    out = nullptr;
    if (value.is_null()) return true;
    const bool isObject = value.is_object();
    const bool inFile = isObject && value.contains("object");
    const bool toTemplate = isObject && value.contains("template");
    // Equal flags mean neither key or both are present, or the value is no object at all; exactly
    // one key is required.
    if (inFile == toTemplate) {
        return reader.fail(std::string("expected {\"object\": path} or {\"template\": path}") +
                           (allowComponent ? " with an optional \"component\"" : "") + got(value));
    }
    const char* key = inFile ? "object" : "template";
    // The write through componentType below relies on a "component" key being turned away here
    // when none is allowed, since the pointer is then null by default.
    if (allowComponent) {
        if (!checkKeys(value, {key, "component"}, reader)) return false;
    } else if (!checkKeys(value, {key}, reader)) {
        return false;
    }
    if (value.contains("component")) {
        auto step = reader.at("component");
        if (!value["component"].is_string())
            return reader.fail("expected a type name" + got(value["component"]));
        *componentType = value["component"].get<std::string>();
    }
    auto step = reader.at(key);
    const Json& target = value[key];
    if (!target.is_string()) return reader.fail("expected a path" + got(target));
    const std::string& path = target.get_ref<const std::string&>();
    if (inFile) {
        // A reader without an object table can resolve only template references.
        if (!reader.objects()) return reader.fail("this file has no objects to refer to");
        out = reader.objects()->find(path);
        return out ? true : reader.fail("no object " + inQuotes(path) + " in this file");
    }
    // Checked ahead of loading, so a refused path gets its own line and not the "no template" one.
    if (!Resources::isValidPath(path))
        return reader.fail("refused resource path " + inQuotes(path) + ": not inside the content root");
    out = Resources::load<Object>(path).get();
    return out ? true : reader.fail("no template " + inQuotes(path));
}

// Without a "component" name the query picks the field type's own component; with one, the object
// is searched for that type and the result is then checked against the field's type. out is null
// after each failure, and also after a null reference, which returns true.
bool readComponentReference(const Json& value, ContentReader& reader, const ComponentQuery& query,
                            Component*& out) {
    out = nullptr;
    Object* object = nullptr;
    std::string typeName;
    if (!readObjectReference(value, reader, true, object, &typeName)) return false;
    if (!object) return true;
    const std::string where = describeTarget(value);
    // An empty "component" string counts as no name.
    if (typeName.empty()) {
        out = query.pick(*object);
        return out ? true : reader.fail(where + " has no " + query.fieldType);
    }
    if (!findNamedComponent(*object, where, typeName, reader, out)) return false;
    // A registered type can be present on the object and still not suit the field. out already
    // points at that component here, so it is cleared before failing.
    if (query.accepts(*out)) return true;
    out = nullptr;
    return reader.fail(typeName + " is not a " + query.fieldType);
}

// An empty path together with true stands for a null reference, which callers test before looking
// anything up. It is cleared first, so a failure never leaves an older path behind.
bool readAssetPath(const Json& value, ContentReader& reader, std::string& path) {
    path.clear();
    if (value.is_null()) return true;
    if (!value.is_object() || !value.contains("asset"))
        return reader.fail("expected {\"asset\": path}" + got(value));
    if (!checkKeys(value, {"asset"}, reader)) return false;
    auto step = reader.at("asset");
    const Json& target = value["asset"];
    if (!target.is_string()) return reader.fail("expected a path" + got(target));
    const std::string& text = target.get_ref<const std::string&>();
    if (!Resources::isValidPath(text))
        return reader.fail("refused resource path " + inQuotes(text) + ": not inside the content root");
    path = text;
    return true;
}

// Looks the path up again only to choose the wording: either something is there but is not of the
// wanted type, or nothing is there. It is called after a lookup has failed and returns the result
// of fail in both cases.
bool failAsset(ContentReader& reader, std::type_index root, std::string_view path, std::string_view wanted) {
    auto step = reader.at("asset");
    if (findResource(root, path)) return reader.fail(inQuotes(path) + " is not a " + std::string(wanted));
    return reader.fail("no " + resourceKindName(root) + " " + inQuotes(path));
}

// record is untyped, so type must be the typeid of the object it points to; nothing here can check
// that.
bool readRecord(std::type_index type, void* record, const Json& value, ContentReader& reader) {
    const TypeInfo* info = TypeRegistry::find(type);
    if (!info || info->family() != TypeFamily::Record) {
        return reader.fail("this field's record type was never registered (MEADOWRAID_TYPE)");
    }
    return info->readRecord(record, value, reader);
}

// Records that hold no references are skipped, as copying them leaves nothing to re-point. An
// unregistered type is passed over silently here; readRecord is where it gets an error line.
void remapRecord(std::type_index type, void* record, const CloneMap& map) {
    const TypeInfo* info = TypeRegistry::find(type);
    if (info && info->holdsReferences()) info->remapFields(record, map);
}

}  // namespace detail

// The numbers 0 and 1 are refused, not taken as false and true.
bool FieldCodec<bool>::read(const Json& value, bool& out, ContentReader& reader) {
    if (!value.is_boolean()) return reader.fail("expected true or false" + detail::got(value));
    out = value.get<bool>();
    return true;
}

// Null is refused too, not read as an empty string.
bool FieldCodec<std::string>::read(const Json& value, std::string& out, ContentReader& reader) {
    if (!value.is_string()) return reader.fail("expected a string" + detail::got(value));
    out = value.get<std::string>();
    return true;
}

// Three forms are read: a hex string, three numbers with alpha set to 1, or four numbers.
// Components are not range-checked here, so 1.5 is passed on as it is.
bool FieldCodec<Color>::read(const Json& value, Color& out, ContentReader& reader) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (!detail::isHexColour(text))
            return reader.fail("expected \"#RRGGBB\" or \"#RRGGBBAA\", got " + inQuotes(text));
        // The result is dereferenced without a test on the strength of isHexColour, so that check
        // must not accept a form fromHex rejects.
        out = *Color::fromHex(text);
        return true;
    }
    if (value.is_array() && value.size() == 3) {
        float c[3];
        if (!detail::readFloats(value, c, reader)) return false;
        out = Color(c[0], c[1], c[2], 1.0f);
        return true;
    }
    float c[4];
    if (!value.is_array())
        return reader.fail("expected [r, g, b(, a)] or \"#RRGGBB(AA)\"" + detail::got(value));
    // Lists of other lengths arrive here too, so a list of two is reported as needing four
    // numbers.
    if (!detail::readFloats(value, c, reader)) return false;
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

// As in the vector and Rect codecs below, out is assigned only once all numbers are good, so a bad
// one leaves the old value whole.
bool FieldCodec<Vec2>::read(const Json& value, Vec2& out, ContentReader& reader) {
    float v[2];
    if (!detail::readFloats(value, v, reader)) return false;
    out = Vec2(v[0], v[1]);
    return true;
}

bool FieldCodec<Vec3>::read(const Json& value, Vec3& out, ContentReader& reader) {
    float v[3];
    if (!detail::readFloats(value, v, reader)) return false;
    out = Vec3(v[0], v[1], v[2]);
    return true;
}

bool FieldCodec<Vec4>::read(const Json& value, Vec4& out, ContentReader& reader) {
    float v[4];
    if (!detail::readFloats(value, v, reader)) return false;
    out = Vec4(v[0], v[1], v[2], v[3]);
    return true;
}

bool FieldCodec<Rect>::read(const Json& value, Rect& out, ContentReader& reader) {
    float v[4];
    if (!detail::readFloats(value, v, reader)) return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

// The list's length decides its meaning: three numbers are Euler degrees, four are quaternion
// components with w last.
bool FieldCodec<Quat>::read(const Json& value, Quat& out, ContentReader& reader) {
    if (value.is_array() && value.size() == 3) {
        float e[3];
        if (!detail::readFloats(value, e, reader)) return false;
        out = Quat::euler(e[0], e[1], e[2]);
        return true;
    }
    float q[4];
    if (!value.is_array() || value.size() != 4) {
        return reader.fail("expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]" +
                           detail::got(value));
    }
    if (!detail::readFloats(value, q, reader)) return false;
    // Components typed by hand need not have unit length, which a rotation requires: [0, 0, 0, 2]
    // becomes [0, 0, 0, 1].
    out = Quat::normalize(Quat(q[0], q[1], q[2], q[3]));
    return true;
}

// An integer is taken as the bits themselves, a list as layer numbers: 5 means layers 0 and 2, the
// same as [0, 2], whereas [5] sets bit 5 and gives 32. A negative integer such as -1 is refused;
// all 32 bits are written as 4294967295.
bool FieldCodec<LayerMask>::read(const Json& value, LayerMask& out, ContentReader& reader) {
    if (value.is_number_integer()) {
        long long bits = 0;
        if (!detail::readInteger(value, 0, 0xFFFFFFFFll, bits, reader)) return false;
        out = LayerMask{static_cast<std::uint32_t>(bits)};
        return true;
    }
    if (!value.is_array()) return reader.fail("expected a mask or a list of layers" + detail::got(value));
    // Collected in a local so a bad entry leaves out unchanged.
    LayerMask mask;
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto step = reader.at(i);
        long long layer = 0;
        // The range check has to come before the shift, which is undefined for a negative count or
        // one of 32 and above. A layer listed twice does no harm, since its bit is merely set
        // again.
        if (!detail::readInteger(value[i], 0, LayerMask::kLayerCount - 1, layer, reader)) return false;
        mask.value |= 1u << layer;
    }
    out = mask;
    return true;
}

// Components are not admitted here, so the reference names only an object or a template. JSON null
// succeeds with nothing found and so empties the field, while a failure leaves the earlier
// reference in place.
bool FieldCodec<Ref<Object>>::read(const Json& value, Ref<Object>& out, ContentReader& reader) {
    Object* found = nullptr;
    if (!detail::readObjectReference(value, reader, false, found)) return false;
    out = Ref<Object>(found);
    return true;
}

}  // namespace platform
