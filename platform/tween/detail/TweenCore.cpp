/*
 * Runs tweens from one frame system. launch() hands a new tween to the runner, which owns it; each
 * frame update() advances the live top-level ones and sweep() then frees the dead, so killing only
 * marks a tween. Within a tween, advance() counts off the delay, and goTo() turns a time into a
 * loop position, then a TweenStep for apply(), and fires the callbacks. Sequences call goTo() on
 * their nested tweens directly and account for the delay themselves.
 */
#include "platform/tween/detail/TweenCore.h"

#include <cmath>
#include <exception>
#include <limits>

#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace platform::detail {

namespace {

// Endless loops of a tiny duration must not overflow the loop counter.
constexpr double kMaxLoopIndex = 1e9;

// Call it only inside a catch handler: a bare throw with no current exception ends the program.
std::string currentExceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

// ---- Tween ----

double Tween::totalTime() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * loops;
}

void Tween::kill(bool notify) {
    if (dead_) return;
    // Set before the callback, so an onKill that kills the tween again returns at once.
    dead_ = true;
    if (notify && onKill) onKill();
}

// begun_ stays set, so begin() does not run again and onStart does not fire a second time.
void Tween::restart() {
    rewind();
    elapsed_ = 0.0;
    delayElapsed_ = 0.0;
    delayDone_ = false;
    paused_ = false;
}

void Tween::rewind() {
    rewindValue();
    completedLoops_ = 0;
}

void Tween::rewindValue() {
    if (begun_) apply({easeValue(ease, 0.0f), 0, 0, false});
}

bool Tween::makeFrom(bool) {
    return false;
}

void Tween::advance(double delta) {
    locked_ = true;
    if (!delayDone_) {
        delayElapsed_ += delta;
        if (delayElapsed_ + kTimeLeeway < delay) return;
        // Time left over goes into the first step: with delay 0.5, 0.4 already waited and a delta
        // of 0.2, play starts at 0.1. max covers a delay that ended within the leeway.
        delta = std::max(0.0, delayElapsed_ - delay);
        delayDone_ = true;
    }
    elapsed_ += delta;
    goTo(elapsed_, true);
}

void Tween::goTo(double time, bool callbacks) {
    locked_ = true;
    if (!begun_) {
        begun_ = true;
        begin();
        if (callbacks && !fire(onStart)) return;
    }
    const int before = completedLoops_;
    const Position at = positionAt(time);
    completedLoops_ = at.completedLoops;
    apply(stepAt(at));
    if (!callbacks || !alive() || !fire(onUpdate)) return;
    // A long frame can finish several loops: an endless tween of duration 1 going from 0.9 to 3.2
    // applies once, then fires onStepComplete three times.
    for (int i = before; i < at.completedLoops; ++i) {
        if (!fire(onStepComplete)) return;
    }
    if (at.complete && before < at.completedLoops) finish();
}

Tween::Position Tween::positionAt(double time) const {
    if (duration <= 0.0f) {
        // Every update finishes a loop at once: all of them, or one more of an endless run.
        if (loops < 0) return {completedLoops_ + 1, completedLoops_, 1.0f, false};
        return {loops, loops - 1, 1.0f, true};
    }
    const double d = duration;
    // The end is reported as the last loop at progress 1, not as a new loop at 0, so the value
    // rests where that loop ends.
    if (loops > 0 && time + kTimeLeeway >= d * loops) return {loops, loops - 1, 1.0f, true};
    double loop = std::min(std::floor(time / d), kMaxLoopIndex);
    double within = time - loop * d;
    if (within + kTimeLeeway >= d) {
        loop += 1.0;
        within = 0.0;
    }
    const int index = static_cast<int>(loop);
    return {index, index, static_cast<float>(std::clamp(within / d, 0.0, 1.0)), false};
}

TweenStep Tween::stepAt(const Position& at) const {
    const bool backward = loopType == LoopType::Yoyo && at.loopIndex % 2 == 1;
    // Turned round before easing, so the way back retraces the same eased curve.
    const float progress = backward ? 1.0f - at.progress : at.progress;
    const int increments = loopType == LoopType::Incremental ? at.loopIndex : 0;
    return {easeValue(ease, progress), at.loopIndex, increments, backward};
}

bool Tween::fire(const Callback& callback) {
    if (callback) callback();
    return alive();
}

void Tween::finish() {
    // A nested tween stays alive after completing, since its sequence may rewind and replay it.
    if (!fire(onComplete) || parent_) return;
    // Finished tweens are killed, which is what their onKill is told.
    kill(true);
}

// ---- TweenRunner ----

TweenRunner::TweenRunner(Engine& engine) : engine_(engine) {
    system_ = engine_.addSystem(FramePhase::Tweens, "tweens", [this] {
        if (const Clock* clock = Clock::current()) update(clock->frameTime(), clock->unscaledFrameTime());
    });
}

TweenRunner::~TweenRunner() {
    // The system's lambda holds this, so it must not outlast the runner.
    engine_.removeSystem(system_);
}

TweenRunner* TweenRunner::current(const char* what) {
    // Teardown still counts: destroy hooks may kill or make tweens while the scenes go.
    Engine* engine = Engine::current();
    if (!engine) {
        log::error(std::string(what) + ": no engine runs, so it does nothing");
        return nullptr;
    }
    return &engine->facility<TweenRunner>();
}

Tween& TweenRunner::add(std::unique_ptr<Tween> tween) {
    // Tweens sit behind unique_ptr, so the pointers sequences hold survive growth of the vector.
    tweens_.push_back(std::move(tween));
    return *tweens_.back();
}

void TweenRunner::update(double gameDelta, double realDelta) {
    // The count is fixed first, so tweens made by callbacks wait for the next frame. Indexing is
    // needed because such additions may reallocate the vector.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        if (tween.parent() || tween.paused() || !tween.alive()) continue;
        try {
            tween.advance(tween.realTime ? realDelta : gameDelta);
        } catch (...) {
            log::exception("A tween callback threw: " + currentExceptionText());
            // An exception from a nested tween's callback also unwinds to here and ends the whole
            // sequence around it.
            tween.kill(false);
        }
    }
    sweep();
}

int TweenRunner::killAll(const Ref<RefTarget>& target) {
    if (!target.isSet()) return 0;  // untargeted tweens (delayed calls) are no one's to kill
    int killed = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& tween = *tweens_[i];
        if (tween.parent() || !tween.alive() || !(tween.target == target || tween.alias == target)) continue;
        // Marks without erasing, since a callback may call this while update() is walking the
        // vector.
        tween.kill(true);
        ++killed;
    }
    return killed;
}

void TweenRunner::sweep() {
    // A tween whose target went at a destroy flush ends without a word; ending it here also ends what a
    // sequence holds, so nothing is freed while its sequence still points at it.
    for (auto& tween : tweens_) {
        if (!tween->parent() && !tween->dead() && tween->targetGone()) tween->kill(false);
    }
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& tween) { return tween->dead(); });
}

// ---- making tweens ----

float sanitizeSeconds(float seconds, const char* what) {
    // Catches infinities as well as NaN; negative times become 0 without a warning.
    if (!std::isfinite(seconds)) {
        log::warning(std::string(what) + ": a time that is not a number counts as 0");
        return 0.0f;
    }
    return std::max(seconds, 0.0f);
}

Tween* launch(std::unique_ptr<Tween> tween, float duration, const Ref<RefTarget>& target, const char* what) {
    // Set but null means the target was destroyed; a target that was never set passes.
    if (target.isSet() && !target) {
        log::warning(std::string(what) + " on a destroyed target is not made");
        return nullptr;
    }
    TweenRunner* runner = TweenRunner::current(what);
    if (!runner) return nullptr;
    tween->duration = sanitizeSeconds(duration, what);
    tween->target = target;
    return &runner->add(std::move(tween));
}

}  // namespace platform::detail
