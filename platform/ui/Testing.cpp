/*
 * Drives the interface by feeding pointer positions and button states into Input and stepping
 * TestClock after each one. The path-based calls first resolve an object, turn the centre of its
 * rectangle into a screen point and raycast there to learn what a press would hit; the point-based
 * calls press without looking. A press and its release take separate steps, since both are states
 * of one button and a step must run between them for each to be noticed.
 */
#include "platform/ui/Testing.h"

#include <algorithm>
#include <string>

#include "platform/engine/TestClock.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSpace.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui::testing {
namespace {

void pressAt(Vec2 point) {
    Input::feedPointerPosition(point);
    Input::feedPointerButton(0, true);
    TestClock::step();
}

void releaseAt(Vec2 point) {
    Input::feedPointerPosition(point);
    Input::feedPointerButton(0, false);
    TestClock::step();
}

// The last point fed is the full delta: 100 pixels over 5 steps visits 20, 40, 60, 80 and 100. A
// step count below one is raised to one, which avoids dividing by zero and still makes the move.
void moveAlong(Vec2 from, Vec2 delta, int steps) {
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        Input::feedPointerPosition(from + delta * (static_cast<float>(i) / static_cast<float>(steps)));
        TestClock::step();
    }
}

// The widget and the point to press it at; nothing (with a warning) when it cannot be pressed.
std::optional<std::pair<Object*, Vec2>> target(std::string_view path, const char* what) {
    Object* object = find(path);
    if (!object) {
        log::warning(std::string("ui::testing::") + what + ": nothing at '" + std::string(path) + "'");
        return std::nullopt;
    }
    std::optional<Vec2> centre = screenCenter(*object);
    if (!centre) {
        log::warning(std::string("ui::testing::") + what + ": '" + std::string(path) +
                     "' is not in a canvas");
        return std::nullopt;
    }
    return std::make_pair(object, *centre);
}

bool landsInside(const Object& widget, Object* top) {
    return top && top->transform().isChildOf(widget.transform());
}

// Whether the topmost thing under the point is the widget or inside it.
bool lands(Object& widget, Vec2 point, std::string_view path, const char* what) {
    Object* top = EventSystem::raycast(point);
    if (landsInside(widget, top)) return true;
    log::warning(std::string("ui::testing::") + what + ": the press on '" + std::string(path) +
                 "' lands on " + (top ? "'" + top->name() + "'" : std::string("nothing")));
    return false;
}

}  // namespace

// When several roots share the first name, one that lacks the rest of the path does not end the
// search; the next root of that name is tried. A path without a slash returns the first root that
// matches.
Object* find(std::string_view path) {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    platform::detail::World* world = platform::detail::World::current();
    if (!world || rootName.empty()) return nullptr;
    for (platform::detail::SceneData* scene : world->searchOrder()) {
        for (Transform* root : scene->roots) {
            if (root->object().name() != rootName) continue;
            if (slash == std::string_view::npos) return &root->object();
            if (Transform* found = root->findChild(path.substr(slash + 1))) return &found->object();
        }
    }
    return nullptr;
}

std::optional<Vec2> screenCenter(const Object& object) {
    auto* rect = object.getComponent<RectTransform>();
    if (!rect || !object.getComponentInParent<Canvas>(true)) return std::nullopt;
    // The camera comes from the root canvas, as it does in the raycast, so the point computed here
    // leads back to the same spot there.
    auto* canvas = object.getComponentInParent<Canvas>(true);
    Vec2 centre = rect->rect().center();
    rect->place();
    Vec3 world = object.transform().transformPoint({centre.x, centre.y, 0.0f});
    return worldToScreenPoint(canvas->rootCanvas()->eventCamera(), world);
}

std::optional<Vec2> clickablePoint(std::string_view path) {
    Object* object = find(path);
    if (!object) return std::nullopt;
    std::optional<Vec2> centre = screenCenter(*object);
    if (!centre || !landsInside(*object, EventSystem::raycast(*centre))) return std::nullopt;
    // An object without a Selectable needs only the raycast to succeed.
    auto* control = object->getComponent<Selectable>();
    if (control && !control->isInteractable()) return std::nullopt;
    return centre;
}

bool click(std::string_view path) {
    auto found = target(path, "click");
    if (!found) return false;
    auto [widget, point] = *found;
    // Checked before the press, because handlers run by the press may hide, move or destroy the
    // widget; it is not touched afterwards.
    bool landed = lands(*widget, point, path, "click");
    pressAt(point);
    releaseAt(point);
    return landed;
}

bool drag(std::string_view path, Vec2 delta, int steps) {
    auto found = target(path, "drag");
    if (!found) return false;
    auto [widget, point] = *found;
    bool landed = lands(*widget, point, path, "drag");
    dragFrom(point, delta, steps);
    return landed;
}

void clickAt(Vec2 screenPoint) {
    pressAt(screenPoint);
    releaseAt(screenPoint);
}

void dragFrom(Vec2 screenPoint, Vec2 delta, int steps) {
    pressAt(screenPoint);
    moveAlong(screenPoint, delta, steps);
    // Releases at the point of the last move, so the release adds no movement of its own.
    releaseAt(screenPoint + delta);
}

}  // namespace platform::ui::testing
