#pragma once
// A handle to a scene of the running engine. It stays valid (and reads as not loaded) after the scene has
// been unloaded; a default SceneRef names no scene.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Object;

class SceneRef {
public:
    SceneRef() = default;
    explicit SceneRef(std::uint32_t id) : id_(id) {}

    // Names a scene of the running engine (loaded or not).
    bool isValid() const;
    // Empty for an invalid handle.
    const std::string& name() const;
    bool isLoaded() const;
    // The scene of markPersistent objects: never unloaded, searched first, not listed by SceneLoader.
    bool isPersistent() const;
    int rootCount() const;
    // In sibling order, inactive roots included.
    std::vector<Object*> rootObjects() const;

    std::uint32_t id() const { return id_; }
    bool operator==(const SceneRef&) const = default;

private:
    std::uint32_t id_ = 0;
};

}  // namespace platform

template <>
struct std::hash<platform::SceneRef> {
    std::size_t operator()(const platform::SceneRef& s) const { return s.id(); }
};
