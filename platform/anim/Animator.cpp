/*
 * Runs a controller's state machine on an object. Enabled animators join a per-engine list that is
 * stepped once in each animation phase. A step enters the default state if that is still due,
 * advances the time, fires the clip's events, takes at most one transition and then writes the
 * tracks. Parameters are set between steps, stored as floats and read by the transition
 * conditions. Hooks are kept per state, parallel to the controller's states, and a reset rebuilds
 * them when the controller has changed. Events and hooks run outside code that may change the
 * animator, so the order of steps and the checks after them matter.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimBindings.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/NamedMessage.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

// The animators of one engine, stepped in the order they were enabled.
class AnimWorld {
public:
    explicit AnimWorld(Engine& engine) : engine_(engine) {
        system_ = engine.addSystem(FramePhase::Animation, "animation", [this] { stepAll(); });
    }
    // The registered callback captures this, so it must go before the object does.
    ~AnimWorld() { engine_.removeSystem(system_); }
    AnimWorld(const AnimWorld&) = delete;
    AnimWorld& operator=(const AnimWorld&) = delete;

    // Null when no engine is current; onEnable and onDisable then leave the list alone.
    static AnimWorld* current() {
        Engine* engine = Engine::current();
        return engine ? &engine->facility<AnimWorld>() : nullptr;
    }

    void add(Animator& a) {
        // Enabling twice must not add a second entry, or the animator would advance twice per
        // frame.
        if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
    }
    void remove(Animator& a) { std::erase(animators_, &a); }

private:
    void stepAll() {
        // A hook may disable or destroy animators (its own included); step a snapshot of the live ones. The
        // snapshot's list is kept: every frame steps every character.
        std::vector<Ref<Component>>& live = live_;
        live.clear();
        for (Animator* a : animators_) live.emplace_back(a);
        for (const Ref<Component>& ref : live) {
            auto* a = static_cast<Animator*>(ref.get());
            // Two separate cases: a null reference is a destroyed animator, and one missing from
            // the list was disabled earlier in this pass. Animators enabled during the pass are
            // not in the snapshot and wait for the next frame.
            if (!a || std::find(animators_.begin(), animators_.end(), a) == animators_.end()) continue;
            a->step(a->updateMode == AnimUpdateMode::Normal ? Time::frameTime() : Time::unscaledFrameTime());
        }
    }

    Engine& engine_;
    std::uint64_t system_ = 0;
    std::vector<Animator*> animators_;
    std::vector<Ref<Component>> live_;
};

OperationArg operationArg(const AnimEventArg& arg) {
    // Each alternative of the variant, the empty one included, converts to the matching
    // OperationArg.
    return std::visit([](const auto& v) -> OperationArg { return v; }, arg);
}

const char* typeName(AnimParamType t) {
    switch (t) {
        case AnimParamType::Float:
            return "float";
        case AnimParamType::Int:
            return "int";
        case AnimParamType::Bool:
            return "bool";
        case AnimParamType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

// ---- parameters ----

const AnimParam* Animator::findParameter(std::string_view name, AnimParamType type,
                                         const char* action) const {
    // Doors set their parameter every frame, so the message is only built when something is wrong.
    auto refuse = [&](const std::string& why) -> const AnimParam* {
        log::warning("Animator on \"" + object().name() + "\": " + action + " \"" + std::string(name) +
                     "\": " + why);
        return nullptr;
    };
    if (!controller_) return refuse("no controller");
    const AnimParam* p = controller_->parameter(name);
    if (!p) return refuse("no such parameter");
    // Types must match exactly: setBool on a trigger is refused, and the stored value stays as it
    // was.
    if (p->type != type) return refuse(std::string("the parameter is a ") + typeName(p->type));
    return p;
}

void Animator::set(std::string_view name, AnimParamType type, float value, AnimRecord::Kind kind) {
    // Indexed by kind, so this order must match the leading values of AnimRecord::Kind.
    static constexpr const char* kActions[] = {"setTrigger", "resetTrigger", "setBool", "setInt", "setFloat"};
    const AnimParam* p = findParameter(name, type, kActions[static_cast<int>(kind)]);
    if (!p) return;
    // Refused calls have returned by now, so the history holds only changes that took effect.
    valueOf(*p) = value;
    record(kind, name, value);
}

void Animator::setTrigger(std::string_view name) {
    set(name, AnimParamType::Trigger, 1.0f, AnimRecord::Kind::Trigger);
}
void Animator::resetTrigger(std::string_view name) {
    set(name, AnimParamType::Trigger, 0.0f, AnimRecord::Kind::ResetTrigger);
}
void Animator::setBool(std::string_view name, bool value) {
    set(name, AnimParamType::Bool, value ? 1.0f : 0.0f, AnimRecord::Kind::Bool);
}
// The int is carried as a float, which is exact for sizes up to 16777216.
void Animator::setInt(std::string_view name, int value) {
    set(name, AnimParamType::Int, static_cast<float>(value), AnimRecord::Kind::Int);
}
void Animator::setFloat(std::string_view name, float value) {
    set(name, AnimParamType::Float, value, AnimRecord::Kind::Float);
}

// A missing or wrongly typed parameter logs a warning and reads as false; getInt and getFloat give
// 0 in the same way.
bool Animator::getBool(std::string_view name) const {
    const AnimParam* p = findParameter(name, AnimParamType::Bool, "getBool");
    return p && valueOf(*p) != 0.0f;
}
int Animator::getInt(std::string_view name) const {
    const AnimParam* p = findParameter(name, AnimParamType::Int, "getInt");
    return p ? static_cast<int>(valueOf(*p)) : 0;
}
float Animator::getFloat(std::string_view name) const {
    const AnimParam* p = findParameter(name, AnimParamType::Float, "getFloat");
    return p ? valueOf(*p) : 0.0f;
}

// Unlike the getters this asks quietly: no controller, an unknown name or another type is simply
// false.
bool Animator::isTriggerSet(std::string_view name) const {
    const AnimParam* p = controller_ ? controller_->parameter(name) : nullptr;
    return p && p->type == AnimParamType::Trigger && valueOf(*p) != 0.0f;
}

bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->parameter(name);
}

// ---- controller and reset ----

void Animator::setController(std::shared_ptr<AnimController> controller) {
    // Assigning the same controller again keeps its hook objects but still restarts the state
    // machine and the parameters.
    controller_ = std::move(controller);
    reset();
}

void Animator::bindHooks() {
    hooks_.clear();
    // A new controller may warn afresh about tracks it cannot drive.
    badTracks_.clear();
    // Kept only to compare identity in reset.
    hooksFor_ = controller_.get();
    if (!controller_) return;
    for (const AnimState& s : controller_->graph().states) {
        // A state without hooks gets an empty list too, so that a state index can be used directly
        // on hooks_.
        auto& made = hooks_.emplace_back();
        for (const AnimStateHookFactory& factory : s.hooks) {
            // A factory may yield no hook; that entry is skipped.
            if (auto hook = factory()) made.push_back(std::move(hook));
        }
    }
}

void Animator::reset() {
    // Content sets the controller as a plain field, so the hooks are made for whatever is there now.
    if (hooksFor_ != controller_.get()) bindHooks();
    values_.clear();
    state_ = -1;
    time_ = 0.0f;
    // The default state is chosen here but counts as not entered: its enter hooks and history
    // record wait for the first step.
    entered_ = false;
    if (!controller_) return;
    for (const AnimParam& p : controller_->graph().parameters) {
        // Values follow the order of the controller's parameters. A trigger starts unset whatever
        // default its content gives.
        values_.push_back(p.type == AnimParamType::Trigger ? 0.0f : p.defaultValue);
    }
    state_ = controller_->defaultStateIndex();
    // Shows the default state's pose at time 0 right away, without waiting for the next animation
    // phase.
    if (isActiveAndEnabled()) applyTracks();
}

// Enabling restarts from the default state with default parameters; nothing from before a disable
// carries over except the history.
void Animator::onEnable() {
    if (AnimWorld* world = AnimWorld::current()) world->add(*this);
    reset();
}

// No exit hooks run here: the state is abandoned, and the next enable resets it.
void Animator::onDisable() {
    if (AnimWorld* world = AnimWorld::current()) world->remove(*this);
}

void Animator::record(AnimRecord::Kind kind, std::string_view name, float value) {
    // Doors and vents set a parameter every frame; a long bot play keeps only the recent past.
    if (history_.size() >= kHistoryLimit)
        history_.erase(history_.begin(), history_.begin() + kHistoryLimit / 2);
    history_.push_back({kind, std::string(name), value, Time::frameCount()});
}

// Counts over the kept history, so triggers old enough to have been dropped are no longer
// included. Refused triggers were not recorded, and clearing a trigger does not lower the count.
int Animator::triggerCount(std::string_view name) const {
    return static_cast<int>(std::count_if(history_.begin(), history_.end(), [&](const AnimRecord& r) {
        return r.kind == AnimRecord::Kind::Trigger && r.name == name;
    }));
}

// ---- states ----

float Animator::lengthOf(int state) const {
    auto clip = controller_ ? controller_->clipOf(state) : nullptr;
    return clip ? clip->length() : 0.0f;
}

AnimStateInfo Animator::infoOf(int state, float time) const {
    AnimStateInfo info;
    if (!controller_ || state < 0) return info;
    const AnimState& s = controller_->graph().states[static_cast<std::size_t>(state)];
    auto clip = controller_->clipOf(state);
    info.name = s.name;
    info.length = lengthOf(state);
    // Not wrapped: 0.9 seconds into a clip of 0.6 is 1.5. A state with no clip or a clip of length
    // 0 counts as finished at 1, so transitions waiting for the end can leave it at once.
    info.normalizedTime = info.length > 0.0f ? time / info.length : 1.0f;
    info.speed = s.speed;
    info.loop = clip && clip->isLooping();
    return info;
}

AnimStateInfo Animator::currentStateInfo(int layer) const {
    // Layer 0 is the only one; hooks are told 0 as well.
    if (layer != 0) {
        log::warning("Animator on \"" + object().name() + "\": no layer " + std::to_string(layer));
        return {};
    }
    return infoOf(state_, time_);
}

std::vector<AnimClipInfo> Animator::currentClips(int layer) const {
    if (layer != 0) {
        log::warning("Animator on \"" + object().name() + "\": no layer " + std::to_string(layer));
        return {};
    }
    auto clip = controller_ && state_ >= 0 ? controller_->clipOf(state_) : nullptr;
    if (!clip) return {};
    return {{clip->name(), clip->length()}};
}

void Animator::enterState(int state, float time) {
    // State, time and the entered flag are set before the hooks run, so a hook that asks for the
    // current state sees the new one.
    state_ = state;
    time_ = time;
    entered_ = true;
    const AnimStateInfo info = infoOf(state_, time_);
    record(AnimRecord::Kind::Enter, info.name);
    for (auto& hook : hooks_[static_cast<std::size_t>(state_)]) hook->onStateEnter(*this, info, 0);
}

void Animator::exitState() {
    // A state whose enter hooks have not run gets no exit hooks either, which keeps the two
    // paired.
    if (state_ < 0 || !entered_) return;
    const AnimStateInfo info = infoOf(state_, time_);
    record(AnimRecord::Kind::Exit, info.name);
    for (auto& hook : hooks_[static_cast<std::size_t>(state_)]) hook->onStateExit(*this, info, 0);
}

// Jumps without looking at conditions. Playing the current state restarts it, with its exit and
// enter hooks.
void Animator::play(std::string_view state, float normalizedTime) {
    const int index = controller_ ? controller_->stateIndex(state) : -1;
    if (index < 0) {
        log::warning("Animator on \"" + object().name() + "\": no state \"" + std::string(state) + "\"");
        return;
    }
    exitState();
    // The start is a fraction of the clip: 0.5 of a clip of 0.6 seconds begins at 0.3. Events
    // before that point are not fired, since fireEvents only covers time passed in a step.
    enterState(index, normalizedTime * lengthOf(index));
    applyTracks();
}

// ---- transitions ----

bool Animator::holds(const AnimCondition& c) const {
    // The condition's parameter must exist in the controller. Its value is compared as a float
    // whatever its type, so If also holds for a nonzero int.
    const AnimParam* p = controller_->parameter(c.parameter);
    const float v = valueOf(*p);
    switch (c.mode) {
        case AnimConditionMode::If:
            return v != 0.0f;
        case AnimConditionMode::IfNot:
            return v == 0.0f;
        case AnimConditionMode::Greater:
            return v > c.threshold;
        case AnimConditionMode::Less:
            return v < c.threshold;
        case AnimConditionMode::Equals:
            return v == c.threshold;
        case AnimConditionMode::NotEqual:
            return v != c.threshold;
    }
    return false;
}

const AnimTransition* Animator::pickTransition() const {
    const AnimGraph& g = controller_->graph();
    // Measured from entry and not wrapped per loop: an exit time of 0.75 is still met at 1.2 in a
    // looping clip, so later conditions can fire at any moment from then on.
    const float normalized = infoOf(state_, time_).normalizedTime;
    auto ready = [&](const AnimTransition& t) {
        // Without conditions a transition waits for the end of the clip at least.
        const std::optional<float> exit =
            t.exitTime ? t.exitTime : (t.conditions.empty() ? std::optional(1.0f) : std::nullopt);
        // A transition with conditions but no exit time skips this wait and may leave at any time.
        if (exit && normalized < *exit) return false;
        return std::all_of(t.conditions.begin(), t.conditions.end(),
                           [&](const AnimCondition& c) { return holds(c); });
    };
    // Any-state transitions come before the state's own, and within each list the first ready one
    // wins, so the order in content is the priority. A transition into the current state is not
    // excluded; it restarts the state.
    for (const AnimTransition& t : g.anyState) {
        if (ready(t)) return &t;
    }
    for (const AnimTransition& t : g.states[static_cast<std::size_t>(state_)].transitions) {
        if (ready(t)) return &t;
    }
    return nullptr;
}

void Animator::take(const AnimTransition& t) {
    // Only the triggers this transition names are used up; others stay set for a later step. They
    // are cleared before the hooks run, so a trigger set again by a hook is kept.
    for (const AnimCondition& c : t.conditions) {
        const AnimParam* p = controller_->parameter(c.parameter);
        if (p->type == AnimParamType::Trigger) valueOf(*p) = 0.0f;
    }
    exitState();
    // The new state starts at 0; time by which the old one overran its exit point is not carried
    // over.
    enterState(controller_->stateIndex(t.to), 0.0f);
}

// ---- time, events and tracks ----

void Animator::fireEvents(float from, float to) {
    auto clip = controller_->clipOf(state_);
    // Time that stands still or runs backwards fires nothing.
    if (!clip || clip->events().empty() || to <= from) return;
    const float length = clip->length();
    auto fireWindow = [&](float a, float b) {
        for (const AnimEvent& e : clip->events()) {
            // The window includes its start but not its end. With steps ending at 0.2 and 0.3, an
            // event at 0.2 fires in the second one, and only there.
            if (e.time >= a && e.time < b) sendNamedMessage(object(), e.function, operationArg(e.arg));
        }
    };
    // Time in a clip that does not loop keeps growing past its length, so the window needs no
    // wrapping.
    if (!clip->isLooping() || length <= 0.0f) {
        fireWindow(from, to);
        return;
    }
    // A long frame may wrap a short loop several times; each pass fires that loop's events once.
    float start = std::fmod(from, length);
    float left = to - from;
    // With length 1 and a step from 0.8 to 2.3, the windows are 0.8 to 1, 0 to 1 and 0 to 0.3. At
    // most 64 windows are handled per step, which bounds the work when a frame spans a huge number
    // of loops; events beyond that are dropped.
    for (int wraps = 0; left > 0.0f && wraps < 64; ++wraps) {
        const float span = std::min(left, length - start);
        fireWindow(start, start + span);
        left -= span;
        start = 0.0f;
    }
}

void Animator::applyTracks() {
    auto clip = controller_ && state_ >= 0 ? controller_->clipOf(state_) : nullptr;
    if (!clip) return;
    const float length = clip->length();
    // At 2.5 seconds, a looping clip of length 1 is sampled at 0.5; one that does not loop holds
    // its end at 1.
    const float t = clip->isLooping() && length > 0.0f ? std::fmod(time_, length) : std::min(time_, length);
    // Main thread only; kept between tracks and frames.
    thread_local std::vector<float> values;
    for (const AnimTrack& track : clip->tracks()) {
        // Looked up on each call, so a descendant that is added or replaced later is picked up.
        Transform* target = track.path.empty() ? &transform() : transform().findChild(track.path);
        values.clear();
        for (const AnimationCurve& c : track.curves) values.push_back(c.evaluate(t));
        if (target && AnimBindings::write(track.property, target->object(), values)) continue;
        const std::string key = track.path + "." + track.property;
        // A failing track is tried again every time but reported once until the hooks are next
        // bound, or it would fill the log each frame.
        if (std::find(badTracks_.begin(), badTracks_.end(), key) != badTracks_.end()) continue;
        badTracks_.push_back(key);
        log::warning("Animator on \"" + object().name() + "\": clip \"" + clip->name() +
                     "\" cannot drive \"" + track.property + "\" of \"" + track.path + "\"");
    }
}

void Animator::step(float seconds) {
    if (!controller_ || state_ < 0) return;
    // Tells after the callbacks below whether this animator still exists; members may be read only
    // once that is known.
    const Ref<Component> self(this);
    if (!entered_) enterState(state_, time_);
    const AnimState& s = controller_->graph().states[static_cast<std::size_t>(state_)];
    const float before = time_;
    // A negative frame time counts as 0. The two speeds multiply: 0.1 seconds at speed 2 in a
    // state of speed 0.5 advances by 0.1.
    time_ += std::max(seconds, 0.0f) * speed * s.speed;
    fireEvents(before, time_);
    // An event or a hook may have switched this animator off, changed its controller or destroyed it.
    if (!self || !isActiveAndEnabled() || !controller_ || state_ < 0) return;
    // One transition per step at most, so a chain of ready states takes a frame for each.
    if (const AnimTransition* t = pickTransition()) take(*t);
    // Hooks run by the transition may have ended or disabled the animator, hence the second check.
    // Writing after the transition shows the new state's first pose in this same frame.
    if (self && isActiveAndEnabled()) applyTracks();
}

MEADOWRAID_ENUM(AnimUpdateMode, {"Normal", AnimUpdateMode::Normal},
                {"UnscaledTime", AnimUpdateMode::UnscaledTime})

void Animator::describe(TypeBuilder<Animator>& type) {
    type.field("controller", &Animator::controller_);
    type.field("speed", &Animator::speed);
    type.field("updateMode", &Animator::updateMode);
    // Lets setTrigger be called by name with a string argument.
    type.operation<std::string>("setTrigger",
                                [](Animator& a, const std::string& name) { a.setTrigger(name); });
}

MEADOWRAID_TYPE(Animator, "Animator") {
    Animator::describe(type);
}

}  // namespace platform
