#pragma once
// Driving the UI headless, for tests and bot play. Each helper feeds the mouse (touch 0 and pointer 0)
// through the real input path and runs the frames it needs on the test clock, so widgets see exactly
// what a player's press would give them: the press in one frame, the release in the next.
//
// Paths name an object from a scene root: "Canvas/Panel/OkButton". The first segment is matched against
// the roots of the persistent scene, then of the loaded scenes in load order.

#include <optional>
#include <string_view>

#include "platform/math/Vec2.h"
#include "platform/object/Object.h"

namespace platform::ui::testing {

// Null, with no log line, when nothing is there.
Object* find(std::string_view path);
// The screen point at the centre of the object's rectangle; nothing outside a canvas.
std::optional<Vec2> screenCenter(const Object& object);
// The centre of the object at `path` when a press there would reach it now: it is there, in a canvas,
// on top at its centre (itself or one of its children), and interactable if it is a control. Nothing,
// with no log line, while any of that is missing, so a caller can ask every frame until it holds.
std::optional<Vec2> clickablePoint(std::string_view path);

// Presses and releases at the widget's centre (two frames). True when the press landed on the widget or
// one of its children; false, with a warning, when the path names nothing or something else lay on top
// (the frames run all the same once the widget was found).
bool click(std::string_view path);
// Presses at the widget's centre, moves by `delta` pixels over `steps` frames, releases (steps + 2
// frames). True when the press landed on the widget or inside it.
bool drag(std::string_view path, Vec2 delta, int steps = 5);

// The same at a screen point.
void clickAt(Vec2 screenPoint);
void dragFrom(Vec2 screenPoint, Vec2 delta, int steps = 5);

}  // namespace platform::ui::testing
