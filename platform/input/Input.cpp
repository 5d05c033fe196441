/*
 * Raw events wait in one queue, and once a frame the engine's input phase turns them into the
 * state that the static readings return. The feeding calls check values before queueing, because
 * the state uses button and key codes directly as bit positions. Each snapshot clears the previous
 * frame's edges, polls the registered sources so that their events join the queue, then applies
 * events from the front until one has to wait. Mouse and touch share button 0 and the touch list,
 * so both paths check the same edge records before changing anything. Every static call looks up
 * the running engine's state afresh.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace platform {
namespace detail {

using InputSourceList = std::vector<InputSource*>;

// The running engine's input: the pending raw events and this frame's snapshot.
class InputState {
public:
    // The list lives behind a shared pointer so that sources can hold a weak reference and notice
    // when this state is gone.
    explicit InputState(Engine& engine) : sources_(std::make_shared<InputSourceList>()) {
        engine.addSystem(FramePhase::Input, "input", [this] { snapshot(); });
    }

    struct RawEvent {
        enum class Kind { PointerMove, PointerButton, Touch, Key } kind;
        int code = 0;  // button, finger id or key
        bool down = false;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position;
    };

    void push(const RawEvent& e) { pending_.push_back(e); }
    const std::shared_ptr<InputSourceList>& sources() const { return sources_; }

    std::span<const Touch> touches() const { return touches_; }
    bool buttonDown(int b) const { return down_[static_cast<std::size_t>(b)]; }
    bool buttonUp(int b) const { return up_[static_cast<std::size_t>(b)]; }
    bool buttonHeld(int b) const { return held_[static_cast<std::size_t>(b)]; }
    Vec2 pointer() const { return pointer_; }
    bool keyDown(KeyCode k) const { return keyDown_[index(k)]; }
    bool keyUp(KeyCode k) const { return keyUp_[index(k)]; }
    bool keyHeld(KeyCode k) const { return keyHeld_[index(k)]; }

private:
    static std::size_t index(KeyCode k) { return static_cast<std::size_t>(k); }

    // The order matters: ageing first gives each edge exactly one frame, and polling before the
    // queue is drained lets a source's events count in this same frame. An event that apply
    // refuses stays at the front and is tried again next frame.
    void snapshot() {
        age();
        InputSourceList polled = *sources_;  // a source may come or go while another polls
        for (InputSource* source : polled) {
            // The loop runs over a copy, so this lookup skips a source destroyed by an earlier
            // poll. A source added meanwhile is first polled next frame.
            if (std::find(sources_->begin(), sources_->end(), source) != sources_->end()) source->poll();
        }
        while (!pending_.empty() && apply(pending_.front())) pending_.pop_front();
    }

    // Last frame's edges end; ended touches leave; the rest hold still until moved.
    void age() {
        down_.reset();
        up_.reset();
        buttonEdge_.reset();
        keyDown_.reset();
        keyUp_.reset();
        keyEdge_.reset();
        fingerEdges_.clear();
        // Runs backwards so that an erase does not shift entries still to be visited. Both vectors
        // lose the same index, which keeps them parallel.
        for (std::size_t i = touches_.size(); i-- > 0;) {
            if (touches_[i].phase == TouchPhase::Ended || touches_[i].phase == TouchPhase::Canceled) {
                touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
                frameStart_.erase(frameStart_.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        for (std::size_t i = 0; i < touches_.size(); ++i) {
            touches_[i].phase = TouchPhase::Stationary;
            touches_[i].deltaPosition = Vec2::zero();
            frameStart_[i] = touches_[i].position;
        }
    }

    // False when the event would be a second edge this frame: it and all later events wait.
    bool apply(const RawEvent& e) {
        switch (e.kind) {
            case RawEvent::Kind::PointerMove:
                pointer_ = e.position;
                // While the mouse holds touch 0, pointer and touch move together; a finger's touch
                // is left alone.
                if (mouseTouch_) moveTouch(0, e.position);
                return true;
            case RawEvent::Kind::PointerButton:
                return applyButton(e.code, e.down);
            case RawEvent::Kind::Touch:
                return applyTouch(e.code, e.phase, e.position);
            case RawEvent::Kind::Key:
                return applyKey(e.code, e.down);
        }
        return true;
    }

    // Returns true when the event is used up, even if it was dropped, and false to keep it queued.
    // All refusals come before the first change, so a retried event starts from unchanged state.
    bool applyButton(int b, bool down) {
        auto i = static_cast<std::size_t>(b);
        if (held_[i] == down) return true;  // a repeat, or a release of a button a touch already let go
        // A press and release fed together take two frames: the press sets the edge bit, the
        // release stops here, and the next ageing clears the bit.
        if (buttonEdge_[i]) return false;
        if (b == 0) {
            // A finger 0 that lifted this frame is still listed, and a mouse press now would add a
            // second touch with the same id.
            if (hasFingerEdge(0)) return false;
            // Reached when finger 0 is down without driving the pointer, for example when finger 1
            // came first and has lifted since. The button stays up, so the matching mouse release
            // is later consumed as a repeat.
            if (down && findTouch(0) >= 0) {
                log::warning("Input: mouse press while finger 0 touches the screen; dropped");
                return true;
            }
        }
        setButton(i, down);
        if (b == 0) {
            if (down) {
                addTouch(0, pointer_);
                mouseTouch_ = true;
            } else if (mouseTouch_) {
                endTouch(0, TouchPhase::Ended, pointer_);
                mouseTouch_ = false;
            }
        }
        return true;
    }

    // Same return convention as applyButton. The touch list records every finger, while pointer 0
    // follows just the one in pointerFinger_.
    bool applyTouch(int finger, TouchPhase phase, Vec2 position) {
        int at = findTouch(finger);
        bool drivesPointer = finger == pointerFinger_;
        switch (phase) {
            case TouchPhase::Began:
                if (isDown(at)) {
                    log::warning("Input: finger " + std::to_string(finger) +
                                 " began while already down; dropped");
                    return true;
                }
                if (at >= 0) return false;  // it lifted this frame: it may touch again next frame
                // This finger would press button 0, which already changed this frame. If finger 3
                // drove the pointer and has just lifted, finger 4 waits here until the next frame.
                if (pointerFinger_ < 0 && !held_[0] && buttonEdge_[0]) return false;
                addTouch(finger, position);
                // The pointer is taken only at the moment a finger begins. A second finger already
                // down does not inherit it when the first lifts.
                if (pointerFinger_ < 0 && !held_[0]) {
                    pointerFinger_ = finger;
                    pointer_ = position;
                    setButton(0, true);
                }
                return true;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (!isDown(at)) return dropUnknown(finger, "moved");
                moveTouch(finger, position);
                if (drivesPointer) pointer_ = position;
                return true;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (!isDown(at)) return dropUnknown(finger, "lifted");
                // Both edges are checked before endTouch, so the touch cannot end in one frame and
                // its button come up in another.
                if (hasFingerEdge(finger) || (drivesPointer && buttonEdge_[0])) return false;
                endTouch(finger, phase, position);
                if (drivesPointer) {
                    pointerFinger_ = -1;
                    pointer_ = position;
                    setButton(0, false);
                }
                return true;
        }
        return true;
    }

    // Press, release, press fed in one frame spread over three: each snapshot applies one and
    // stops at the next.
    bool applyKey(int code, bool down) {
        auto i = static_cast<std::size_t>(code);
        if (keyHeld_[i] == down) return true;
        if (keyEdge_[i]) return false;
        keyHeld_[i] = down;
        (down ? keyDown_ : keyUp_)[i] = true;
        keyEdge_[i] = true;
        return true;
    }

    // Records level and edge together. Callers test buttonEdge_ first, so down_ and up_ are not
    // both set for a button in one frame.
    void setButton(std::size_t i, bool down) {
        held_[i] = down;
        (down ? down_ : up_)[i] = true;
        buttonEdge_[i] = true;
    }

    // Gives an index into touches_, or -1. A touch that ended this frame is still found, so use
    // isDown to ask whether the finger is on the screen.
    int findTouch(int finger) const {
        for (std::size_t i = 0; i < touches_.size(); ++i) {
            if (touches_[i].fingerId == finger) return static_cast<int>(i);
        }
        return -1;
    }
    bool isDown(int at) const {
        if (at < 0) return false;
        TouchPhase p = touches_[static_cast<std::size_t>(at)].phase;
        return p != TouchPhase::Ended && p != TouchPhase::Canceled;
    }
    bool hasFingerEdge(int finger) const {
        return std::find(fingerEdges_.begin(), fingerEdges_.end(), finger) != fingerEdges_.end();
    }
    // Returns true so that a stray event leaves the queue instead of blocking everything behind
    // it.
    static bool dropUnknown(int finger, const char* what) {
        log::warning("Input: finger " + std::to_string(finger) + " " + what + " but is not down; dropped");
        return true;
    }

    void addTouch(int finger, Vec2 position) {
        touches_.push_back(Touch{finger, TouchPhase::Began, position, Vec2::zero()});
        frameStart_.push_back(position);
        fingerEdges_.push_back(finger);
    }
    // The delta is measured from the frame's start, so several moves add up: from x 10 to 14 and
    // then 20 gives 10, not 6. A touch that began this frame keeps Began however far it moves.
    void moveTouch(int finger, Vec2 position) {
        int at = findTouch(finger);
        if (at < 0) return;
        auto i = static_cast<std::size_t>(at);
        Touch& t = touches_[i];
        t.position = position;
        t.deltaPosition = position - frameStart_[i];
        if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vec2::zero()) t.phase = TouchPhase::Moved;
    }
    // Moves first so that the last delta is included, then overwrites whatever phase the move set.
    void endTouch(int finger, TouchPhase phase, Vec2 position) {
        moveTouch(finger, position);
        touches_[static_cast<std::size_t>(findTouch(finger))].phase = phase;
        fingerEdges_.push_back(finger);
    }

    std::shared_ptr<InputSourceList> sources_;
    // Not always empty after a snapshot: a waiting event and all those behind it carry over.
    std::deque<RawEvent> pending_;

    // In step with frameStart_: entry i of both belongs to the same finger, so add and erase in
    // pairs.
    std::vector<Touch> touches_;
    std::vector<Vec2> frameStart_;  // each touch's position when this frame began
    std::vector<int> fingerEdges_;  // fingers that began or lifted this frame
    int pointerFinger_ = -1;        // the finger driving pointer 0
    bool mouseTouch_ = false;       // touch 0 is the mouse's

    // held_ lasts until the opposite edge; the other three are cleared every frame. buttonEdge_
    // marks a change in either direction.
    std::bitset<Input::kPointerButtons> held_, down_, up_, buttonEdge_;
    Vec2 pointer_;
    std::bitset<kKeyCodeCount> keyHeld_, keyDown_, keyUp_, keyEdge_;
};

}  // namespace detail

namespace {

// Null without a running engine, and callers must check for it. Readings then fall back to empty
// or false, and feeding warns.
detail::InputState* state() {
    Engine* engine = Engine::current();
    return engine && engine->isRunning() ? &engine->facility<detail::InputState>() : nullptr;
}

bool validButton(int button, const char* what) {
    if (button >= 0 && button < Input::kPointerButtons) return true;
    log::warning(std::string("Input::") + what + ": pointer button " + std::to_string(button) +
                 " does not exist (0..2)");
    return false;
}

bool finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

void feed(const detail::InputState::RawEvent& e, const char* what) {
    detail::InputState* s = state();
    if (!s) {
        log::warning(std::string("Input::") + what + ": no engine is running; the event is dropped");
        return;
    }
    s->push(e);
}

using Kind = detail::InputState::RawEvent::Kind;

}  // namespace

// ---- sources ----

InputSource::InputSource() {
    // The list holds a plain pointer, which the destructor has to take out again.
    if (detail::InputState* s = state()) {
        s->sources()->push_back(this);
        registry_ = s->sources();
    } else {
        log::warning("InputSource: no engine is running; this source is never polled");
    }
}

InputSource::~InputSource() {
    // The lock fails if the source was never registered or the engine's state has gone, and then
    // there is nothing to remove. The cast restores the list type that the header keeps as void.
    if (auto list = std::static_pointer_cast<detail::InputSourceList>(registry_.lock())) {
        std::erase(*list, this);
    }
}

// ---- readings ----

int Input::touchCount() {
    detail::InputState* s = state();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::touch(int index) {
    std::span<const Touch> all = touches();
    if (index < 0 || index >= static_cast<int>(all.size())) {
        log::warning("Input::touch: index " + std::to_string(index) + " is out of range (" +
                     std::to_string(all.size()) + " touches)");
        return Touch{};
    }
    return all[static_cast<std::size_t>(index)];
}

// The span looks straight into the live list, which the next snapshot changes. Copy the touches to
// keep them longer.
std::span<const Touch> Input::touches() {
    detail::InputState* s = state();
    return s ? s->touches() : std::span<const Touch>{};
}

bool Input::pointerDown(int button) {
    detail::InputState* s = state();
    // The button is checked first, so a bad one is reported even without an engine.
    return validButton(button, "pointerDown") && s && s->buttonDown(button);
}

bool Input::pointerUp(int button) {
    detail::InputState* s = state();
    return validButton(button, "pointerUp") && s && s->buttonUp(button);
}

bool Input::pointerHeld(int button) {
    detail::InputState* s = state();
    return validButton(button, "pointerHeld") && s && s->buttonHeld(button);
}

Vec2 Input::pointerPosition() {
    detail::InputState* s = state();
    return s ? s->pointer() : Vec2::zero();
}

bool Input::backPressed() {
    return keyDown(KeyCode::Escape);
}

bool Input::keyDown(KeyCode key) {
    detail::InputState* s = state();
    return s && key != KeyCode::None && s->keyDown(key);
}

bool Input::keyUp(KeyCode key) {
    detail::InputState* s = state();
    return s && key != KeyCode::None && s->keyUp(key);
}

bool Input::keyHeld(KeyCode key) {
    detail::InputState* s = state();
    return s && key != KeyCode::None && s->keyHeld(key);
}

// ---- feeding ----

void Input::feedPointerPosition(Vec2 position) {
    if (!finite(position)) {
        log::warning("Input::feedPointerPosition: the position is not finite; dropped");
        return;
    }
    // The button, down and phase values are fillers; apply reads only the position for this kind.
    feed({Kind::PointerMove, 0, false, TouchPhase::Began, position}, "feedPointerPosition");
}

void Input::feedPointerButton(int button, bool down) {
    if (!validButton(button, "feedPointerButton")) return;
    feed({Kind::PointerButton, button, down, TouchPhase::Began, {}}, "feedPointerButton");
}

void Input::feedTouch(int fingerId, TouchPhase phase, Vec2 position) {
    // Negative ids must stay out because -1 in pointerFinger_ means that no finger drives the
    // pointer.
    if (fingerId < 0) {
        log::warning("Input::feedTouch: finger id " + std::to_string(fingerId) + " is negative; dropped");
        return;
    }
    if (!finite(position)) {
        log::warning("Input::feedTouch: the position is not finite; dropped");
        return;
    }
    feed({Kind::Touch, fingerId, false, phase, position}, "feedTouch");
}

void Input::feedKey(KeyCode key, bool down) {
    int code = static_cast<int>(key);
    // The code becomes a bit position in the key sets, so it has to be below kKeyCodeCount.
    if (key == KeyCode::None || code < 0 || code >= kKeyCodeCount) {
        log::warning("Input::feedKey: key " + std::to_string(code) + " is not a key; dropped");
        return;
    }
    feed({Kind::Key, code, down, TouchPhase::Began, {}}, "feedKey");
}

// Both events are queued at once; applyKey holds the release, and whatever is fed after it, until
// the next snapshot.
void Input::feedBack() {
    feedKey(KeyCode::Escape, true);
    feedKey(KeyCode::Escape, false);
}

}  // namespace platform
