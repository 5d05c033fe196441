/*
 * Stores input as a queue of frames, each a list of steps that answer whether they are done. The
 * scripting methods wrap their input in such steps and append them to the last frame; poll() takes
 * the first frame and runs its steps in order, feeding Input. A step that answers false puts
 * itself and the rest of its frame back at the head of the queue.
 */
#include "platform/input/ScriptedInput.h"

namespace platform {

ScriptedInput& ScriptedInput::add(Step step) {
    // The first step opens the first frame. The same happens when a running step extends a script
    // whose last frame was already taken out: the addition waits for the next poll.
    if (frames_.empty()) frames_.emplace_back();
    frames_.back().push_back(std::move(step));
    return *this;
}

ScriptedInput& ScriptedInput::call(std::function<void()> step) {
    return add([step = std::move(step)] {
        step();
        return true;
    });
}

ScriptedInput& ScriptedInput::waitUntil(std::function<bool()> ready) {
    return add(std::move(ready));
}

ScriptedInput& ScriptedInput::moveTo(Vec2 position) {
    return call([position] { Input::feedPointerPosition(position); });
}

ScriptedInput& ScriptedInput::press(Vec2 position, int button) {
    // The move is queued first, so the button goes down at the new position.
    moveTo(position);
    return call([button] { Input::feedPointerButton(button, true); });
}

ScriptedInput& ScriptedInput::release(int button) {
    return call([button] { Input::feedPointerButton(button, false); });
}

ScriptedInput& ScriptedInput::touchBegin(int fingerId, Vec2 position) {
    return call([=] { Input::feedTouch(fingerId, TouchPhase::Began, position); });
}

ScriptedInput& ScriptedInput::touchMove(int fingerId, Vec2 position) {
    return call([=] { Input::feedTouch(fingerId, TouchPhase::Moved, position); });
}

ScriptedInput& ScriptedInput::touchEnd(int fingerId, Vec2 position) {
    return call([=] { Input::feedTouch(fingerId, TouchPhase::Ended, position); });
}

ScriptedInput& ScriptedInput::touchCancel(int fingerId, Vec2 position) {
    return call([=] { Input::feedTouch(fingerId, TouchPhase::Canceled, position); });
}

ScriptedInput& ScriptedInput::keyPress(KeyCode key) {
    return call([key] { Input::feedKey(key, true); });
}

ScriptedInput& ScriptedInput::keyRelease(KeyCode key) {
    return call([key] { Input::feedKey(key, false); });
}

ScriptedInput& ScriptedInput::keyTap(KeyCode key) {
    keyPress(key);
    return keyRelease(key);
}

ScriptedInput& ScriptedInput::back() {
    return call([] { Input::feedBack(); });
}

ScriptedInput& ScriptedInput::nextFrame(int frames) {
    if (frames_.empty()) frames_.emplace_back();
    // nextFrame(3) appends three empty frames: two stay quiet and the third takes the steps that
    // follow.
    for (int i = 0; i < frames; ++i) frames_.emplace_back();
    return *this;
}

int ScriptedInput::pendingFrames() const {
    auto count = static_cast<int>(frames_.size());
    // A trailing empty frame is only the start of the next one.
    if (count > 0 && frames_.back().empty()) --count;
    return count;
}

void ScriptedInput::poll() {
    if (frames_.empty()) return;
    // Taken out first, so that a step may clear or extend the script.
    std::vector<Step> frame = std::move(frames_.front());
    frames_.pop_front();
    for (auto step = frame.begin(); step != frame.end(); ++step) {
        if (!(*step)()) {
            // The held step has not been moved from, so it is asked again on the next poll. The
            // remainder goes back as a frame of its own, which moves the later frames back by one
            // poll.
            frames_.emplace_front(std::make_move_iterator(step), std::make_move_iterator(frame.end()));
            return;
        }
    }
}

}  // namespace platform
