#pragma once
// Engine-internal: the timeline every tween shares (delay, loops, ease, callbacks, life) and the runner
// that advances them in the tween phase. A kind only says how to read its start (begin) and how to write
// one point of its change (apply); TweenHandle and the tween:: creators are the public face.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/object/Ref.h"
#include "platform/time/Clock.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace platform::detail {

// One point of a tween's change, as its kind writes it.
struct TweenStep {
    float eased;     // eased progress within the loop; already mirrored on a backward yoyo leg
    int loopIndex;   // the loop this point lies in
    int increments;  // whole changes an Incremental loop carries on from (0 for the other types)
    bool backward;   // a yoyo leg played backwards
};

class Tween : public RefTarget {
public:
    static constexpr double kTimeLeeway = Clock::kTimeLeeway;

    Tween() = default;
    virtual ~Tween() = default;

    // ---- settings (the handle's setters write them) ----
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool relative = false;
    bool realTime = false;
    Ref<RefTarget> target;  // what killAll matches; the tween dies with it
    Ref<RefTarget> owner;   // link(): the tween dies with it too
    // The target's other name for killAll: an interface object's transform and rect transform are one.
    Ref<RefTarget> alias;
    Ref<RefTarget> holder;  // the renderer whose own material is the target: the tween dies with it too
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // ---- life ----
    // Neither killed nor finished, and its target, owner and sequence (if any) still live: the destroy
    // flush that frees a target ends its tweens this way, without a word.
    bool alive() const { return !dead_ && !targetGone() && (!parent_ || parent_->alive()); }
    bool targetGone() const { return gone(target) || gone(owner) || gone(holder); }
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    // Has been advanced at least once (a sequence takes only fresh tweens).
    bool locked() const { return locked_; }
    bool begun() const { return begun_; }
    // The sequence that holds it, or null for a top-level tween.
    Tween* parent() const { return parent_; }
    void setParent(Tween* parent) { parent_ = parent; }
    bool dead() const { return dead_; }
    // Ends it; with `notify` its onKill runs.
    virtual void kill(bool notify);
    // Back to the start value and the start of the delay, playing.
    void restart();
    // Back to the start value, loops and callbacks as before the first loop.
    void rewind();

    // Time after the delay that covers every loop; infinite for endless loops.
    double totalTime() const;

    // A top-level tween's frame: the delay, then the loops.
    void advance(double delta);
    // Shows the point `time` after the delay. With `callbacks`, runs those whose moment was reached since
    // the last call. A nested tween is never finished by it: it lives as long as its sequence.
    void goTo(double time, bool callbacks);

    // ---- the kind ----
    // Reads the start value as the tween actually starts.
    virtual void begin() {}
    virtual void apply(const TweenStep& step) = 0;
    // Sets the value given at creation at once and turns the tween round to run back to the current value.
    // False for kinds that have no such form.
    virtual bool makeFrom(bool relativeToCurrent);
    // Shows the start value again (a sequence rewinds what it holds instead).
    virtual void rewindValue();

private:
    struct Position {
        int completedLoops;
        int loopIndex;
        float progress;
        bool complete;
    };
    Position positionAt(double time) const;
    TweenStep stepAt(const Position& position) const;
    // Runs one callback; false when it ended the tween.
    bool fire(const Callback& callback);
    void finish();

    bool dead_ = false;
    bool paused_ = false;
    bool locked_ = false;
    bool begun_ = false;
    bool delayDone_ = false;
    double delayElapsed_ = 0.0;
    double elapsed_ = 0.0;
    int completedLoops_ = 0;
    Tween* parent_ = nullptr;

    static bool gone(const Ref<RefTarget>& ref) { return ref.isSet() && !ref; }
};

// Owns every tween of the running engine and advances the top-level ones in the tween phase, in creation
// order, game-time ones by the frame time and real-time ones by the unscaled delta.
class TweenRunner {
public:
    explicit TweenRunner(Engine& engine);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // The running engine's runner, made on first use; null (with an error saying that `what` does nothing)
    // without an engine.
    static TweenRunner* current(const char* what);

    // Tweens made while a pass runs wait for the next one, so nothing runs inline where it was made.
    Tween& add(std::unique_ptr<Tween> tween);
    void update(double gameDelta, double realDelta);
    // Kills the top-level tweens on this target (or with it as their alias); returns how many.
    int killAll(const Ref<RefTarget>& target);

private:
    void sweep();

    Engine& engine_;
    Engine::SystemId system_;
    std::vector<std::unique_ptr<Tween>> tweens_;  // creation order; the dead are swept after each pass
};

// Hands a new tween to the runner with its duration and target. Without an engine, or with a target that
// is set but already destroyed, nothing is made (a log line names `what`) and the answer is null.
Tween* launch(std::unique_ptr<Tween> tween, float duration, const Ref<RefTarget>& target, const char* what);

// Seconds given by game code or data: negative counts as 0, and NaN or infinity as 0 with a warning.
float sanitizeSeconds(float seconds, const char* what);

inline TweenHandle handleOf(Tween* tween) {
    return TweenHandle(Ref<Tween>(tween));
}

}  // namespace platform::detail
