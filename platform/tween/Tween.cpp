/*
 * Carries out calls on tween handles and sequences, and builds value, text, delayed-call and
 * sequence tweens. A creator makes a tween body and passes ownership to detail::launch with a
 * duration and an optional target; the handle that comes back refers to the body without keeping
 * it running. Handle calls first look the body up again through live(), so a call on an ended
 * tween falls through and still returns the handle for chaining. Setters write straight into the
 * body's fields, while kill, pause, play and restart also refuse a tween that has a parent
 * sequence. Options therefore belong right after creation, before the tween starts.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/tween/TypedText.h"
#include "platform/tween/detail/SequenceTween.h"
#include "platform/tween/detail/TweenCore.h"
#include "platform/tween/detail/ValueTween.h"

namespace platform {

namespace {

// Shows ever longer prefixes of a text; the setter runs only when the prefix grows or shrinks.
class TextTween final : public detail::Tween {
public:
    TextTween(std::function<void(const std::string&)> set, std::string text, bool richText)
        : set_(std::move(set)), text_(std::move(text), richText) {}

    void apply(const detail::TweenStep& step) override {
        const int length = text_.visibleLength();
        // Rounds down, so a unit shows only once its full share of the eased progress is reached:
        // with 5 units, 0.5 gives floor(2.5) = 2. The clamp is for eases that leave 0..1: 1.1
        // gives 5 and -0.1 gives floor(-0.5) = -1, raised to 0.
        const int units =
            std::clamp(static_cast<int>(std::floor(step.eased * static_cast<float>(length))), 0, length);
        if (units == shown_) return;
        shown_ = units;
        set_(text_.prefix(units));
    }

private:
    std::function<void(const std::string&)> set_;
    TypedText text_;
    // No real count is -1, so the first apply always reaches the setter, even with 0 units, and
    // replaces whatever text was showing before.
    int shown_ = -1;
};

// A zero-length tween whose only work is its call, made once its delay is over.
class CallTween final : public detail::Tween {
public:
    explicit CallTween(Callback fn) : fn_(std::move(fn)) {}

    // Progress is ignored: being applied at all is the signal. The check lets an empty callback
    // pass, since calling an empty std::function throws.
    void apply(const detail::TweenStep&) override {
        if (fn_) fn_();
    }
    // Rewinding must never run the call again.
    void rewindValue() override {}

private:
    Callback fn_;
};

}  // namespace

// ---- TweenHandle ----

detail::Tween* TweenHandle::live() const {
    // Two checks, because a tween can have ended while its object still exists; callers see null
    // in both cases.
    detail::Tween* tween = tween_.get();
    return tween && tween->alive() ? tween : nullptr;
}

// Gate for the calls that change playback. A nested tween takes its time from its sequence, so it
// is refused with a warning, whereas an ended one gives null silently. `what` completes the
// sentence "cannot ... on its own".
detail::Tween* TweenHandle::controllable(const char* what) const {
    detail::Tween* tween = live();
    if (tween && tween->parent()) {
        log::warning(std::string("A tween inside a sequence cannot ") + what +
                     " on its own; use the sequence");
        return nullptr;
    }
    return tween;
}

bool TweenHandle::isActive() const {
    return live() != nullptr;
}

bool TweenHandle::isPlaying() const {
    const detail::Tween* tween = live();
    if (!tween) return false;
    while (tween->parent()) tween = tween->parent();
    // By now `tween` is the outermost sequence, or the tween itself when it has no parent. Pausing
    // the sequence therefore makes every tween nested in it report not playing, at whatever depth.
    return !tween->paused();
}

void TweenHandle::kill() {
    if (detail::Tween* tween = controllable("be killed")) tween->kill(true);
}

void TweenHandle::pause() {
    if (detail::Tween* tween = controllable("pause")) tween->setPaused(true);
}

void TweenHandle::play() {
    if (detail::Tween* tween = controllable("play")) tween->setPaused(false);
}

void TweenHandle::restart() {
    if (detail::Tween* tween = controllable("restart")) tween->restart();
}

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (detail::Tween* tween = live()) tween->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::setEase(std::string_view easeName) {
    if (const auto ease = easeFromName(easeName)) setEase(*ease);
    return *this;
}

TweenHandle& TweenHandle::setLoops(int loops, LoopType type) {
    if (detail::Tween* tween = live()) {
        // Negative counts collapse to the single endless value -1 and 0 is raised to 1: -5 becomes
        // -1, 0 becomes 1, 3 stays 3.
        tween->loops = loops < 0 ? -1 : std::max(loops, 1);
        tween->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::setLoops(int loops, std::string_view loopTypeName) {
    const detail::Tween* tween = live();
    if (!tween) return *this;
    // An unknown name still applies the new loop count; only the type falls back to the one the
    // tween already has. Reading that type is why the live check comes first.
    return setLoops(loops, loopTypeFromName(loopTypeName).value_or(tween->loopType));
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    if (detail::Tween* tween = live()) tween->delay = detail::sanitizeSeconds(seconds, "A tween delay");
    return *this;
}

TweenHandle& TweenHandle::setRelative(bool relative) {
    if (detail::Tween* tween = live()) tween->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::from(bool relative) {
    detail::Tween* tween = live();
    if (!tween) return *this;
    // The begun check must come first, as makeFrom changes the value and is meant for a tween that
    // has not read its start yet. A false result from makeFrom leaves the tween running forwards.
    if (tween->begun()) {
        log::warning("A tween that has started cannot be turned round with from()");
    } else if (!tween->makeFrom(relative)) {
        log::warning("This kind of tween has no from() form; it runs as made");
    }
    return *this;
}

TweenHandle& TweenHandle::setRealTime(bool realTime) {
    if (detail::Tween* tween = live()) tween->realTime = realTime;
    return *this;
}

TweenHandle& TweenHandle::onStart(Callback callback) {
    if (detail::Tween* tween = live()) tween->onStart = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::onUpdate(Callback callback) {
    if (detail::Tween* tween = live()) tween->onUpdate = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::onStepComplete(Callback callback) {
    if (detail::Tween* tween = live()) tween->onStepComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::onComplete(Callback callback) {
    if (detail::Tween* tween = live()) tween->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::onKill(Callback callback) {
    if (detail::Tween* tween = live()) tween->onKill = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::link(const Ref<RefTarget>& owner) {
    detail::Tween* tween = live();
    if (!tween) return *this;
    // An unset reference leaves the owner field as it was instead of clearing it.
    if (!owner.isSet()) {
        log::warning("A tween cannot be linked to no owner; it stays unlinked");
    } else {
        tween->owner = owner;
    }
    return *this;
}

namespace detail {
Tween* bodyOf(const TweenHandle& handle) {
    return handle.live();
}
}  // namespace detail

// ---- Sequence ----

Sequence::Sequence(const Ref<detail::SequenceTween>& sequence) : TweenHandle(Ref<detail::Tween>(sequence)) {}

detail::SequenceTween* Sequence::body() const {
    // The downcast holds because a Sequence is constructed either empty or from a SequenceTween
    // reference. A null from live() stays null through the cast.
    return static_cast<detail::SequenceTween*>(live());
}

Sequence& Sequence::append(const TweenHandle& tween) {
    // An ended sequence ignores the call silently, like other handle calls, but an ended tween
    // given to a live sequence warns, since the timeline would lack a piece the caller expected.
    if (detail::SequenceTween* sequence = body()) {
        if (detail::Tween* nested = tween.live()) {
            sequence->append(*nested);
        } else {
            log::warning("A sequence cannot take a tween that has ended");
        }
    }
    return *this;
}

Sequence& Sequence::insert(float seconds, const TweenHandle& tween) {
    if (detail::SequenceTween* sequence = body()) {
        if (detail::Tween* nested = tween.live()) {
            sequence->insert(detail::sanitizeSeconds(seconds, "A sequence insert"), *nested);
        } else {
            log::warning("A sequence cannot take a tween that has ended");
        }
    }
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (detail::SequenceTween* sequence = body()) {
        sequence->appendInterval(detail::sanitizeSeconds(seconds, "A sequence interval"));
    }
    return *this;
}

Sequence& Sequence::appendCallback(Callback callback) {
    if (detail::SequenceTween* sequence = body()) sequence->appendCallback(std::move(callback));
    return *this;
}

// ---- creators ----

namespace tween {

// The type_identity_t wrappers keep the getter and setter out of deduction, so T comes from `end`
// or is named explicitly, and plain lambdas convert to std::function.
template <Value T>
TweenHandle to(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set,
               T end, float duration, const Ref<RefTarget>& target) {
    if (!get || !set) {
        log::warning("A tween needs both a getter and a setter; none is made");
        return {};
    }
    std::unique_ptr<detail::Tween> body;
    // Quaternions get their own body because they turn along the shorter arc; the other value
    // types share one template.
    if constexpr (std::same_as<T, Quat>) {
        body = std::make_unique<detail::QuatTween>(std::move(get), std::move(set), end);
    } else {
        body = std::make_unique<detail::ValueTween<T>>(std::move(get), std::move(set), end);
    }
    return detail::handleOf(detail::launch(std::move(body), duration, target, "A tween"));
}

// The template body lives in this source file, so other files can link only against the types
// instantiated here. A type added to the Value concept needs its own line too.
template TweenHandle to<float>(std::function<float()>, std::function<void(float)>, float, float,
                               const Ref<RefTarget>&);
template TweenHandle to<Vec2>(std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float,
                              const Ref<RefTarget>&);
template TweenHandle to<Vec3>(std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float,
                              const Ref<RefTarget>&);
template TweenHandle to<Vec4>(std::function<Vec4()>, std::function<void(Vec4)>, Vec4, float,
                              const Ref<RefTarget>&);
template TweenHandle to<Color>(std::function<Color()>, std::function<void(Color)>, Color, float,
                               const Ref<RefTarget>&);
template TweenHandle to<Quat>(std::function<Quat()>, std::function<void(Quat)>, Quat, float,
                              const Ref<RefTarget>&);

TweenHandle virtualFloat(float from, float to, float duration, std::function<void(float)> onValue) {
    // A missing callback becomes an empty function, so the tween still runs its full time and its
    // other callbacks still fire.
    if (!onValue) onValue = [](float) {};
    // The getter returns the captured constant, so the start value is the same however late the
    // tween starts.
    auto body = std::make_unique<detail::ValueTween<float>>([from] { return from; }, std::move(onValue), to);
    return detail::handleOf(detail::launch(std::move(body), duration, {}, "A virtual tween"));
}

TweenHandle typeText(std::function<void(const std::string&)> set, std::string text, float duration,
                     const Ref<RefTarget>& target, bool richText) {
    // Refused at creation because TextTween calls its setter without checking it.
    if (!set) {
        log::warning("Typed text needs a setter; none is made");
        return {};
    }
    auto body = std::make_unique<TextTween>(std::move(set), std::move(text), richText);
    return detail::handleOf(detail::launch(std::move(body), duration, target, "Typed text"));
}

TweenHandle delayedCall(float seconds, Callback fn, bool realTime) {
    auto body = std::make_unique<CallTween>(std::move(fn));
    // Delay and clock are set before launch, which takes the body away. The duration is zero, so
    // the delay is the whole wait.
    body->delay = detail::sanitizeSeconds(seconds, "A delayed call");
    body->realTime = realTime;
    return detail::handleOf(detail::launch(std::move(body), 0.0f, {}, "A delayed call"));
}

Sequence sequence() {
    auto body = std::make_unique<detail::SequenceTween>();
    // Taken before the move because the Sequence handle needs the derived type. It is used only
    // after launch has succeeded; on failure an inactive Sequence is returned instead.
    detail::SequenceTween* raw = body.get();
    if (!detail::launch(std::move(body), 0.0f, {}, "A sequence")) return {};
    return Sequence(Ref<detail::SequenceTween>(raw));
}

int killAll(const Ref<RefTarget>& target) {
    // Without an engine there is nothing to kill, which is no error.
    if (!Engine::current()) return 0;
    return detail::TweenRunner::current("killAll")->killAll(target);
}

// Kept out of the header so that the liveTarget template there can warn without including the log
// header.
void warnMissingTarget(const char* kind) {
    log::warning(std::string(kind) + " on a missing or destroyed target is not made");
}

}  // namespace tween
}  // namespace platform
