#pragma once
// Behaviour attached to a state of a controller: told when the state is entered and left, in the frame's
// animation step. Each animator gets its own hook objects when its controller is assigned. Through the
// animator a hook reaches the animated object (to send it a named message, set a parameter, ...).
//
// Content names hook types; AnimStateHooks maps those names to factories that read the hook's fields.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace platform {

class Animator;

struct AnimStateInfo {
    std::string name;
    float length = 0.0f;          // of the state's clip, in seconds
    float normalizedTime = 0.0f;  // whole loops plus the fraction of the current one
    float speed = 1.0f;
    bool loop = false;

    bool isName(std::string_view n) const { return name == n; }
};

class AnimStateHook {
public:
    virtual ~AnimStateHook() = default;
    virtual void onStateEnter(Animator& /*animator*/, const AnimStateInfo& /*state*/, int /*layer*/) {}
    virtual void onStateExit(Animator& /*animator*/, const AnimStateInfo& /*state*/, int /*layer*/) {}
};

using AnimStateHookFactory = std::function<std::unique_ptr<AnimStateHook>()>;

// Hook types by the name content uses. A factory reads the hook's own fields (a JSON object, maybe empty).
class AnimStateHooks {
public:
    using Maker = std::function<std::unique_ptr<AnimStateHook>(const nlohmann::json& fields)>;

    // A second registration of a name replaces the first.
    static void registerType(std::string name, Maker maker);
    // A factory for one hook with these fields; empty for an unknown type (the caller reports it).
    static AnimStateHookFactory factory(std::string_view name, const nlohmann::json& fields);
};

}  // namespace platform
