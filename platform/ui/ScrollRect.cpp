/*
 * Drags, glides and springs a content rectangle inside a viewport. bounds() measures both in the
 * viewport's local space, and offsetFor() gives the move that brings the content back to the
 * edges. The drag handlers position the content directly; onLateFrame() springs or glides it while
 * no drag is on and measures its speed while one is. velocity_ hands a released drag over to the
 * glide, and the previous position and bounds decide whether onValueChanged is raised.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/time/Time.h"
#include "platform/ui/ScreenSpace.h"

namespace platform::ui {
namespace {

// A critically damped spring towards target; `speed` carries over between calls.
float smoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps an elasticity of 0 from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x): a smooth time of 0.1 and a step of 0.02 give x = 0.4 and a decay of
    // about 0.67.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        // The result equals the target here, so the speed becomes 0. The division needs dt above
        // zero, which onLateFrame() checks.
        speed = (result - target) / dt;
    }
    return result;
}

// How far an elastic drag moves the content when pulled `overStretch` past the edge: less and less.
float rubberDelta(float overStretch, float viewSize) {
    float sign = overStretch < 0.0f ? -1.0f : 1.0f;
    // In a view of 100, a pull of 100 moves the content about 35 and a pull of 1000 about 85; it
    // approaches the view's size without reaching it.
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

// Goes through world corners so that scale and rotation between the two count; a rotated rectangle
// yields its enclosing upright box.
Rect boundsIn(const Transform& space, const RectTransform& rect) {
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    const Mat4& toSpace = space.worldToLocalMatrix();
    for (Vec3 corner : rect.worldCorners()) {
        Vec3 p = toSpace.multiplyPoint3x4(corner);
        lo = Vec2::min(lo, {p.x, p.y});
        hi = Vec2::max(hi, {p.x, p.y});
    }
    return Rect::minMaxRect(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* view = viewport_.get()) return view;
    return getComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::bounds() const {
    RectTransform* view = viewport();
    RectTransform* content = content_.get();
    if (!view || !content) return {};
    Bounds b{view->rect(), boundsIn(view->transform(), *content)};
    Vec2 lo = b.content.position();
    Vec2 hi = lo + b.content.size();
    Vec2 excess = b.view.size() - b.content.size();
    Vec2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a) {
        if (excess[a] <= 0.0f) continue;
        // The padding is split by the pivot. Content 60 high in a view of 100 with pivot 1 gets
        // all 40 below it, so it rests against the top edge.
        lo[a] -= excess[a] * pivot[a];
        hi[a] += excess[a] * (1.0f - pivot[a]);
    }
    b.content = Rect::minMaxRect(lo.x, lo.y, hi.x, hi.y);
    return b;
}

Vec2 ScrollRect::offsetFor(const Bounds& b, Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const bool moves[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!moves[a]) continue;
        float lo = (a == 0 ? b.content.xMin() : b.content.yMin()) + delta[a];
        float hi = (a == 0 ? b.content.xMax() : b.content.yMax()) + delta[a];
        float viewLo = a == 0 ? b.view.xMin() : b.view.yMin();
        float viewHi = a == 0 ? b.view.xMax() : b.view.yMax();
        // For a view of 0 to 100 and content of -50 to 150, a delta of 60 puts the low edge at 10,
        // so the offset is -10. One edge is corrected per axis, the low one first.
        if (lo > viewLo) {
            offset[a] = viewLo - lo;
        } else if (hi < viewHi) {
            offset[a] = viewHi - hi;
        }
    }
    return offset;
}

std::optional<Vec2> ScrollRect::cursorInView(Vec2 screenPoint) const {
    RectTransform* view = viewport();
    return view ? detail::screenToLocal(view->transform(), screenPoint) : std::nullopt;
}

void ScrollRect::setContentPosition(Vec2 position) {
    RectTransform* content = content_.get();
    if (!content) return;
    Vec2 current = content->anchoredPosition();
    // An axis that does not scroll keeps its present position, whatever the caller computed.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) content->setAnchoredPosition(position);
}

Vec2 ScrollRect::normalizedPosition() const {
    Bounds b = bounds();
    Vec2 result;
    for (int a = 0; a < 2; ++a) {
        float viewLo = a == 0 ? b.view.xMin() : b.view.yMin();
        float contentLo = a == 0 ? b.content.xMin() : b.content.yMin();
        float hidden = b.content.size()[a] - b.view.size()[a];
        // Nothing is hidden, so there is no range to divide by and the answer is one end or the
        // other.
        if (hidden <= 0.0f) {
            result[a] = viewLo > contentLo ? 1.0f : 0.0f;
        } else {
            // A view of 0 to 100 over content of -50 to 150 hides 100 and reads 0.5. Content
            // pulled past an edge reads below 0 or above 1.
            result[a] = (viewLo - contentLo) / hidden;
        }
    }
    return result;
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
    setNormalizedAxis(position.x, 0);
    setNormalizedAxis(position.y, 1);
}

void ScrollRect::setNormalizedAxis(float position, int axis) {
    RectTransform* content = content_.get();
    if (!content || !std::isfinite(position)) return;
    Bounds b = bounds();
    float hidden = b.content.size()[axis] - b.view.size()[axis];
    float viewLo = axis == 0 ? b.view.xMin() : b.view.yMin();
    float contentLo = axis == 0 ? b.content.xMin() : b.content.yMin();
    // The inverse of normalizedPosition(): with 100 hidden and the view starting at 0, position
    // 0.25 wants the content's low edge at -25.
    float wantedLo = viewLo - position * hidden;
    Vec2 anchored = content->anchoredPosition();
    float moved = anchored[axis] + wantedLo - contentLo;
    if (std::fabs(moved - anchored[axis]) > 0.01f) {
        anchored[axis] = moved;
        content->setAnchoredPosition(anchored);
    }
    // Otherwise a running glide would carry the content away from the position just set.
    velocity_[axis] = 0.0f;
}

void ScrollRect::onInitializePotentialDrag(PointerEventData& /*event*/) {
    velocity_ = Vec2::zero();
}

void ScrollRect::onBeginDrag(PointerEventData& event) {
    RectTransform* content = content_.get();
    std::optional<Vec2> cursor = cursorInView(event.position);
    // dragging_ stays false when the cursor cannot be located, so the drag calls that follow do
    // nothing.
    if (!content || !cursor) return;
    pointerStart_ = *cursor;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& event) {
    RectTransform* content = content_.get();
    std::optional<Vec2> cursor = cursorInView(event.position);
    if (!dragging_ || !content || !cursor) return;
    // Measured from the start of the drag rather than step by step, so the content meets the
    // cursor again after being held at an edge.
    Vec2 position = contentStart_ + (*cursor - pointerStart_);
    Bounds b = bounds();
    Vec2 offset = offsetFor(b, position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int a = 0; a < 2; ++a) {
            // The offset has put the content back at the edge; this returns a damped part of the
            // pull beyond it.
            if (offset[a] != 0.0f) position[a] -= rubberDelta(offset[a], b.view.size()[a]);
        }
    }
    setContentPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData& /*event*/) {
    // velocity_ is left alone, since the glide starts from it.
    dragging_ = false;
}

void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = Vec2::zero();
    // The first frame after enabling again then only takes note and raises no event.
    havePrevious_ = false;
}

void ScrollRect::onLateFrame() {
    RectTransform* content = content_.get();
    if (!content) return;
    float dt = Time::unscaledFrameTime();
    Bounds b = bounds();
    Vec2 offset = offsetFor(b, Vec2::zero());
    if (dt > 0.0f) {
        Vec2 position = content->anchoredPosition();
        if (!dragging_ && (offset != Vec2::zero() || velocity_ != Vec2::zero())) {
            for (int a = 0; a < 2; ++a) {
                if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
                    float speed = velocity_[a];
                    // velocity_ enters and leaves the spring, so a glide that crosses an edge runs
                    // into it without a jump in speed.
                    position[a] = smoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                    velocity_[a] = std::fabs(speed) < 1.0f ? 0.0f : speed;
                } else if (inertia) {
                    // The power makes the slowing independent of frame rate: at 0.135, a speed of
                    // 1000 is 135 after one second.
                    velocity_[a] *= std::pow(decelerationRate, dt);
                    if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
                    position[a] += velocity_[a] * dt;
                } else {
                    velocity_[a] = 0.0f;
                }
            }
            if (movementType == MovementType::Clamped) {
                // Cuts the step back to the edge before it is applied, so clamped content is not
                // placed beyond it.
                position += offsetFor(b, position - content->anchoredPosition());
            }
            setContentPosition(position);
        }
        if (dragging_ && inertia && havePrevious_) {
            Vec2 fresh = (content->anchoredPosition() - previousPosition_) / dt;
            // Blends towards the fresh speed, a fifth of the way at a step of 0.02, so one uneven
            // frame does not decide the glide.
            velocity_ = Vec2::lerp(velocity_, fresh, dt * 10.0f);
        }
    }
    // Measured again because the content may have moved above.
    Bounds now = bounds();
    Vec2 at = content->anchoredPosition();
    bool changed =
        at != previousPosition_ || now.view != previousBounds_.view || now.content != previousBounds_.content;
    // The first look only takes note: nothing has changed yet.
    bool report = havePrevious_ && changed;
    havePrevious_ = true;
    // Stored before the event goes out, so a move made by a listener is noticed on the next frame.
    previousPosition_ = at;
    previousBounds_ = now;
    if (report) onValueChanged.raise(normalizedPosition());
}

}  // namespace platform::ui
