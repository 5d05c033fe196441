/*
 * Plays a timeline by moving a play head over items sorted by time. Building calls add items and
 * grow duration until the sequence starts or is nested. Each step then goes from apply() through
 * sweepTo() to visit(), which runs the callbacks passed and sets nested tweens to their local time
 * with goTo(). apply() and sweepTo() check alive() on the way, since a callback may kill the
 * sequence.
 */
#include "platform/tween/detail/SequenceTween.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"

namespace platform::detail {

SequenceTween::SequenceTween() {
    ease = Ease::Linear;
}

bool SequenceTween::editable(const char* what) const {
    if (!locked() && !parent() && alive()) return true;
    log::warning(std::string("A sequence cannot ") + what +
                 " once it has started or sits in another sequence");
    return false;
}

bool SequenceTween::canTake(const Tween& tween) const {
    if (&tween == this || !tween.alive() || tween.parent() || tween.locked()) {
        log::warning("A sequence takes only a live tween that has not started and is in no other sequence");
        return false;
    }
    return true;
}

void SequenceTween::append(Tween& tween) {
    if (editable("append") && canTake(tween)) place(duration, tween);
}

void SequenceTween::insert(float at, Tween& tween) {
    if (editable("insert") && canTake(tween)) place(std::max(at, 0.0f), tween);
}

void SequenceTween::appendInterval(float seconds) {
    if (editable("append an interval")) duration += std::max(seconds, 0.0f);
}

void SequenceTween::appendCallback(Callback callback) {
    if (editable("append a callback")) addItem({duration, nullptr, std::move(callback)});
}

void SequenceTween::place(double at, Tween& tween) {
    // An endless tween has an infinite totalTime(), which would make the sequence's duration
    // infinite as well.
    if (tween.loops < 0) {
        log::warning("A tween in a sequence cannot loop for ever; it plays once");
        tween.loops = 1;
    }
    tween.setParent(this);
    addItem({at, &tween, {}});
    // With duration 2, appending a tween of delay 0.5, duration 1 and two loops ends at 2 + 0.5 +
    // 2 = 4.5; max keeps an early insert from shortening the sequence.
    duration = std::max(duration, static_cast<float>(at + tween.delay + tween.totalTime()));
}

void SequenceTween::addItem(Item item) {
    const auto after = std::upper_bound(items_.begin(), items_.end(), item.at,
                                        [](double at, const Item& other) { return at < other.at; });
    items_.insert(after, std::move(item));
}

void SequenceTween::kill(bool notify) {
    if (dead()) return;
    for (Item& item : items_) {
        if (item.tween) item.tween->kill(false);
    }
    Tween::kill(notify);
}

void SequenceTween::begin() {
    if (loopType == LoopType::Incremental) {
        log::warning("A sequence cannot loop incrementally; it restarts each loop");
        loopType = LoopType::Restart;
    }
}

void SequenceTween::apply(const TweenStep& step) {
    const double length = duration;
    const double to = std::clamp(static_cast<double>(step.eased) * length, 0.0, length);
    if (step.loopIndex != lastLoop_) {
        if (lastLoop_ >= 0) {
            // Finish the pass that just ended, so its callbacks and last values are not skipped.
            sweepTo(lastBackward_ ? 0.0 : length);
            if (!alive()) return;
            if (!step.backward && loopType != LoopType::Yoyo) rewindValue();
        }
        // Set after rewindValue(), which resets lastLoop_ to -1.
        lastLoop_ = step.loopIndex;
        lastBackward_ = step.backward;
    }
    sweepTo(to);
}

void SequenceTween::rewindValue() {
    // Goes backwards, so where two tweens drive one value the earlier one writes last and its
    // start value stands.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        it->reached = -1.0;
        if (it->tween && it->tween->begun() && !it->tween->targetGone()) it->tween->rewind();
    }
    head_ = -1.0;
    lastLoop_ = -1;
}

void SequenceTween::sweepTo(double to) {
    const bool forward = to >= head_;
    const std::size_t n = items_.size();
    for (std::size_t k = 0; k < n; ++k) {
        visit(items_[forward ? k : n - 1 - k], to, forward);
        if (!alive()) return;
    }
    // Moved only now, because visit() compares callbacks with the old head.
    head_ = to;
}

void SequenceTween::visit(Item& item, double to, bool forward) {
    if (!item.tween) {
        // The end arrived at counts and the end left does not: a callback at 2 runs when the head
        // goes from 1.5 to 2, and not again when it turns back from 2 to 1.5.
        const bool crossed =
            forward ? (head_ < item.at && item.at <= to) : (to <= item.at && item.at < head_);
        if (crossed && item.callback) item.callback();
        return;
    }
    Tween& tween = *item.tween;
    if (tween.targetGone()) return;
    const double start = item.at + tween.delay;
    if (forward ? to + kTimeLeeway < start : !tween.begun()) return;
    const double local = std::clamp(to - start, 0.0, tween.totalTime());
    // A tween resting at its end is not applied again, so it neither repeats onUpdate nor
    // overwrites a later tween on the same value.
    if (local == item.reached) return;
    item.reached = local;
    tween.goTo(local, forward);
}

}  // namespace platform::detail
