#pragma once
// Animation controllers as data: parameters (trigger, float, int, bool), states that each play a clip,
// transitions on conditions over the parameters (and optionally the state's elapsed time), and hooks on
// states. Controllers are shared assets; every Animator keeps its own run-time state.
//
// An AnimatorOverride reuses another controller's states and parameters and swaps some of its clips (one
// override per weapon swaps the baby's attack clips and keeps all its triggers).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimStateHook.h"
#include "platform/anim/AnimationClip.h"
#include "platform/object/Ref.h"

namespace platform {

enum class AnimParamType { Float, Int, Bool, Trigger };

struct AnimParam {
    std::string name;
    AnimParamType type = AnimParamType::Trigger;
    float defaultValue = 0.0f;  // bools and triggers: 0 or 1
};

enum class AnimConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimCondition {
    std::string parameter;
    AnimConditionMode mode = AnimConditionMode::If;
    float threshold = 0.0f;
};

struct AnimTransition {
    std::string to;
    // All must hold. A trigger in a condition is consumed when the transition is taken.
    std::vector<AnimCondition> conditions;
    // Normalised time of the source state from which the transition may be taken; none: any time.
    // A transition with neither conditions nor an exit time leaves at the end of the clip.
    std::optional<float> exitTime;
};

struct AnimState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // none: a state of zero length
    float speed = 1.0f;
    std::vector<AnimTransition> transitions;
    std::vector<AnimStateHookFactory> hooks;
};

struct AnimGraph {
    std::vector<AnimParam> parameters;
    std::vector<AnimState> states;
    std::string defaultState;  // empty: the first state
    // Checked before the current state's own transitions, from every state.
    std::vector<AnimTransition> anyState;
};

class AnimController : public RefTarget, public std::enable_shared_from_this<AnimController> {
public:
    // Transitions to unknown states and conditions on unknown parameters are dropped with a warning, and an
    // unknown default state falls back to the first one, so a loaded graph is always consistent.
    static std::shared_ptr<AnimController> create(std::string name, AnimGraph graph);
    virtual ~AnimController() = default;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const AnimGraph& graph() const { return *graph_; }
    const AnimParam* parameter(std::string_view name) const;
    // -1 when there is no such state.
    int stateIndex(std::string_view name) const;
    int defaultStateIndex() const;

    // The clip state `index` plays through this controller (an override's replacement when it has one).
    virtual std::shared_ptr<AnimationClip> clipOf(int stateIndex) const;
    // Every distinct clip the states play, in state order, after overrides.
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;

protected:
    AnimController(std::string name, std::shared_ptr<const AnimGraph> graph);

private:
    std::string name_;
    std::shared_ptr<const AnimGraph> graph_;
};

class AnimatorOverride final : public AnimController {
public:
    using ClipPair = std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>;

    // A null base logs an error and gives null.
    static std::shared_ptr<AnimatorOverride> create(std::shared_ptr<AnimController> base);

    const std::shared_ptr<AnimController>& base() const { return base_; }
    // (original clip, replacement) pairs; a null replacement or one equal to the original removes the
    // override. Originals the base does not play are ignored.
    void setOverrides(const std::vector<ClipPair>& overrides);
    void setOverride(const std::shared_ptr<AnimationClip>& original,
                     std::shared_ptr<AnimationClip> replacement);
    // One pair per clip of the base, in the base's clip order; the replacement is null where none is set.
    std::vector<ClipPair> overrides() const;

    std::shared_ptr<AnimationClip> clipOf(int stateIndex) const override;

private:
    explicit AnimatorOverride(std::shared_ptr<AnimController> base);
    std::shared_ptr<AnimationClip> replacementOf(const std::shared_ptr<AnimationClip>& original) const;

    std::shared_ptr<AnimController> base_;
    std::vector<ClipPair> overrides_;
};

}  // namespace platform
