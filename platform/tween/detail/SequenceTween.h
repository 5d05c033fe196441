#pragma once
// Engine-internal: a timeline of nested tweens, intervals and callbacks played as one tween. Its loops,
// ease (linear by default) and clock drive everything it holds; the nested tweens keep their own delays,
// eases and loops inside their slots and live exactly as long as the sequence.

#include <vector>

#include "platform/tween/detail/TweenCore.h"

namespace platform::detail {

class SequenceTween final : public Tween {
public:
    SequenceTween();

    // Each refuses with a warning once the sequence has started or sits inside another one; a tween
    // must be alive, top-level and not yet started.
    void append(Tween& tween);
    void insert(float at, Tween& tween);
    void appendInterval(float seconds);
    void appendCallback(Callback callback);

    void kill(bool notify) override;
    void begin() override;
    void apply(const TweenStep& step) override;
    void rewindValue() override;

private:
    struct Item {
        double at;
        Tween* tween;  // null for a callback
        Callback callback;
        double reached = -1.0;  // the nested tween's time last shown in this pass; -1 before it is reached
    };

    bool editable(const char* what) const;
    bool canTake(const Tween& tween) const;
    void place(double at, Tween& tween);
    void addItem(Item item);
    // Moves the play head to `to` within the current pass, through every item on the way.
    void sweepTo(double to);
    void visit(Item& item, double to, bool forward);

    std::vector<Item> items_;  // by start time, insertion order among equals
    double head_ = -1.0;       // -1 before a pass starts, so callbacks at 0 still run
    int lastLoop_ = -1;
    bool lastBackward_ = false;
};

}  // namespace platform::detail
