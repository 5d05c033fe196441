#pragma once
// Plays a controller on its object: parameters, the current state and its time, transitions, state hooks,
// clip events and property tracks, stepped once a frame in the animation step. Poses of skeletal clips are
// not modelled; what the game observes is which state plays, for how long, and what was asked of it, which
// the animator also records for tests (history()).
//
// Enabling the animator (or activating its object) resets it: parameters to their defaults, the default
// state from time 0, its tracks applied at time 0; the enter hooks of that state run at the next step. A
// trigger set while the animator is off is therefore lost. While disabled nothing is evaluated.
//
// Triggers stay set until a transition that tests them is taken. Setting a parameter the controller lacks,
// or with the wrong type, is a warning and does nothing.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimController.h"
#include "platform/anim/AnimStateHook.h"
#include "platform/object/Object.h"

namespace platform {

template <class T>
class TypeBuilder;

enum class AnimUpdateMode { Normal, UnscaledTime };

struct AnimRecord {
    enum class Kind { Trigger, ResetTrigger, Bool, Int, Float, Enter, Exit };
    Kind kind;
    std::string name;  // the parameter, or the state entered or left
    float value = 0.0f;
    int frame = 0;  // Time::frameCount() when it happened
};

struct AnimClipInfo {
    std::string name;
    float length = 0.0f;

    friend bool operator==(const AnimClipInfo&, const AnimClipInfo&) = default;
};

class Animator final : public Behaviour {
public:
    // The fields content sets (the component registry reads them).
    static void describe(TypeBuilder<Animator>& type);

    const std::shared_ptr<AnimController>& controller() const { return controller_; }
    // Makes this animator's own state hooks and resets it (see above). Null stops it.
    void setController(std::shared_ptr<AnimController> controller);

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    void setInt(std::string_view name, int value);
    void setFloat(std::string_view name, float value);
    // 0 / false (with a warning) for a missing parameter.
    bool getBool(std::string_view name) const;
    int getInt(std::string_view name) const;
    float getFloat(std::string_view name) const;
    // A trigger that is set and not yet consumed.
    bool isTriggerSet(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    float speed = 1.0f;
    AnimUpdateMode updateMode = AnimUpdateMode::Normal;

    // Empty (name "") without a controller. Only layer 0 exists; other layers warn and read empty.
    AnimStateInfo currentStateInfo(int layer = 0) const;
    // The current state's clip as (name, length); empty when it plays none.
    std::vector<AnimClipInfo> currentClips(int layer = 0) const;
    // Jumps to a state now (exit and enter hooks run); an unknown state warns and does nothing.
    void play(std::string_view state, float normalizedTime = 0.0f);

    // The latest records, oldest first (at most kHistoryLimit; the older half goes when it fills up).
    static constexpr std::size_t kHistoryLimit = 4096;
    const std::vector<AnimRecord>& history() const { return history_; }
    // How often a trigger was set (recorded calls, whether consumed or not).
    int triggerCount(std::string_view name) const;
    void clearHistory() { history_.clear(); }

    // One animation step of `seconds` (scaled or real per updateMode, chosen by the caller).
    void step(float seconds);

    void onEnable() override;
    void onDisable() override;

private:
    const AnimParam* findParameter(std::string_view name, AnimParamType type, const char* action) const;
    // The value slot of one of the controller's own parameters.
    float& valueOf(const AnimParam& p) {
        return values_[static_cast<std::size_t>(&p - controller_->graph().parameters.data())];
    }
    float valueOf(const AnimParam& p) const {
        return values_[static_cast<std::size_t>(&p - controller_->graph().parameters.data())];
    }
    void set(std::string_view name, AnimParamType type, float value, AnimRecord::Kind kind);
    void reset();
    void bindHooks();
    void record(AnimRecord::Kind kind, std::string_view name, float value = 0.0f);
    AnimStateInfo infoOf(int state, float time) const;
    float lengthOf(int state) const;
    bool holds(const AnimCondition& condition) const;
    const AnimTransition* pickTransition() const;
    void take(const AnimTransition& transition);
    void enterState(int state, float time);
    void exitState();
    void fireEvents(float from, float to);
    void applyTracks();

    std::shared_ptr<AnimController> controller_;
    std::vector<float> values_;                                       // per parameter of the controller
    std::vector<std::vector<std::unique_ptr<AnimStateHook>>> hooks_;  // per state
    const AnimController* hooksFor_ = nullptr;                        // the controller hooks_ was made for
    int state_ = -1;
    float time_ = 0.0f;                   // seconds into the current state
    bool entered_ = false;                // the current state's enter hooks have run
    std::vector<std::string> badTracks_;  // reported once each
    std::vector<AnimRecord> history_;
};

}  // namespace platform
