// What animation clips can drive on interface objects: the rect's anchored position and a graphic's colour
// (the advertisement button's pulse, the boss avatar's dots).
#include "platform/anim/AnimBindings.h"
#include "platform/object/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {
namespace {

const bool kRegistered = [] {
    AnimBindings::add("anchoredPosition", 2, [](Object& o, std::span<const float> v) {
        auto* rect = o.getComponent<RectTransform>();
        if (rect) rect->setAnchoredPosition(Vec2(v[0], v[1]));
        return rect != nullptr;
    });
    AnimBindings::add("color", 4, [](Object& o, std::span<const float> v) {
        auto* graphic = o.getComponent<Graphic>();
        if (graphic) graphic->setColor(Color(v[0], v[1], v[2], v[3]));
        return graphic != nullptr;
    });
    return true;
}();

}  // namespace
}  // namespace platform::ui
