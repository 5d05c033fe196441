/*
 * Keeps a table from property name to a value count and a list of writer functions, and applies
 * animated values to an object through it. A write looks up the name, checks the count, then tries
 * the writers in order until one reports success. The table starts with the built-in properties
 * and can be extended at run time; it has no lock of its own.
 */
#include "platform/anim/AnimBindings.h"

#include <map>
#include <vector>

#include "platform/object/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace platform {
namespace {

struct Binding {
    int valueCount = 0;
    std::vector<AnimBindings::Writer> writers;
};

// Reads three elements unchecked; the count test in write() guarantees they are there.
Vec3 vec3(std::span<const float> v) {
    return {v[0], v[1], v[2]};
}

std::map<std::string, Binding, std::less<>> builtins() {
    std::map<std::string, Binding, std::less<>> t;
    t["localPosition"] = {3, {[](Object& o, std::span<const float> v) {
                              o.transform().setLocalPosition(vec3(v));
                              return true;
                          }}};
    t["localScale"] = {3, {[](Object& o, std::span<const float> v) {
                           o.transform().setLocalScale(vec3(v));
                           return true;
                       }}};
    t["localEulerAngles"] = {3, {[](Object& o, std::span<const float> v) {
                                 o.transform().setLocalEulerAngles(vec3(v));
                                 return true;
                             }}};
    t["active"] = {1, {[](Object& o, std::span<const float> v) {
                       const bool on = v[0] > 0.5f;
                       // Calls setActive only on a change, so a track that repeats its value does
                       // not trigger it again. Exactly 0.5 counts as off.
                       if (o.activeSelf() != on) o.setActive(on);
                       return true;
                   }}};
    // Sprites and world labels; the interface's graphics add their own writers under the same name.
    t["color"] = {4,
                  {[](Object& o, std::span<const float> v) {
                       auto* sprite = o.getComponent<SpriteRenderer>();
                       if (sprite) sprite->color = Color(v[0], v[1], v[2], v[3]);
                       return sprite != nullptr;
                   },
                   [](Object& o, std::span<const float> v) {
                       auto* label = o.getComponent<TextMesh>();
                       if (label) label->color = Color(v[0], v[1], v[2], v[3]);
                       return label != nullptr;
                   }}};
    return t;
}

std::map<std::string, Binding, std::less<>>& table() {
    // Filled on first use, so an add() from another file's static initialiser still lands behind
    // the built-in writers.
    static std::map<std::string, Binding, std::less<>> t = builtins();
    return t;
}

}  // namespace

void AnimBindings::add(std::string property, int valueCount, Writer writer) {
    Binding& b = table()[std::move(property)];
    // The count is shared by all writers of a name and the latest call sets it, so every writer
    // added under one name must take the same number of values.
    b.valueCount = valueCount;
    b.writers.push_back(std::move(writer));
}

int AnimBindings::valueCount(std::string_view property) {
    auto it = table().find(property);
    return it == table().end() ? 0 : it->second.valueCount;
}

bool AnimBindings::write(std::string_view property, Object& target, std::span<const float> values) {
    auto it = table().find(property);
    if (it == table().end() || static_cast<int>(values.size()) != it->second.valueCount) return false;
    for (const auto& writer : it->second.writers) {
        if (writer(target, values)) return true;
    }
    return false;
}

}  // namespace platform
