/*
 * Computes where an image's picture lies and which part of it a fill leaves visible.
 * shownPolygon() takes the rectangle from drawnRect() and, for filled images, passes it to
 * fillPolygon(), which builds the shape on the unit square and stretches it onto that rectangle.
 * Linear fills are a cut-down rectangle; radial ones join a centre to the points where the sweep
 * meets the square's border. The setters keep method, origin and amount consistent, so set the
 * method before an origin that only the new method has.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Scalar.h"
#include "platform/render/Sprite.h"

namespace platform::ui {
namespace {

std::vector<Vec2> corners(const Rect& r) {
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
}

// Where a ray from `from` (inside or on the unit square) leaves the square.
Vec2 exitPoint(Vec2 from, Vec2 direction) {
    // The smallest distance to a side the ray heads for wins. Components within 1e-6 of zero are
    // ignored because the cosine of 90 degrees comes out as a tiny residue, not zero; from a
    // corner that residue would otherwise give a distance of 0 and end the ray where it began.
    float t = 1e9f;
    if (direction.x > 1e-6f) t = std::min(t, (1.0f - from.x) / direction.x);
    if (direction.x < -1e-6f) t = std::min(t, -from.x / direction.x);
    if (direction.y > 1e-6f) t = std::min(t, (1.0f - from.y) / direction.y);
    if (direction.y < -1e-6f) t = std::min(t, -from.y / direction.y);
    return from + direction * t;
}

Vec2 direction(float degrees) {
    return {std::cos(degrees * mathf::kDeg2Rad), std::sin(degrees * mathf::kDeg2Rad)};
}

// Centre and starting angle (degrees, counter-clockwise from +x) of a radial fill on the unit square.
struct Sweep {
    Vec2 centre;
    float start;
    float span;
};

Sweep sweepOf(FillMethod method, int origin, bool clockwise) {
    // Each origin side, as the angle pointing at it from the square's middle: bottom, right, top, left.
    constexpr std::array<float, 4> kSide360 = {270.0f, 0.0f, 90.0f, 180.0f};
    constexpr std::array<float, 4> kSide180 = {270.0f, 180.0f, 90.0f, 0.0f};  // bottom, left, top, right
    // The tables are indexed unchecked, so origin must already be 0 to 3; fillPolygon() clamps it.
    auto o = static_cast<std::size_t>(origin);
    float turn = clockwise ? -90.0f : 90.0f;
    switch (method) {
        case FillMethod::Radial90: {
            constexpr std::array<Vec2, 4> kCorner = {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};
            // Clockwise from the edge running up from bottom left, right from top left, and so on round.
            constexpr std::array<float, 4> kClockwiseStart = {90.0f, 0.0f, 270.0f, 180.0f};
            float start = clockwise ? kClockwiseStart[o] : kClockwiseStart[o] - 90.0f;
            return {kCorner[o], start, 90.0f};
        }
        case FillMethod::Radial180: {
            float side = kSide180[o];
            // Moves half a unit from the middle towards the chosen side, landing on that edge's
            // midpoint. The sweep then starts along the edge: for the bottom, clockwise, at 270 -
            // 90 = 180 degrees, pointing left.
            Vec2 centre = Vec2{0.5f, 0.5f} + direction(side) * 0.5f;
            return {centre, side + turn, 180.0f};
        }
        default:
            return {{0.5f, 0.5f}, kSide360[o], 360.0f};
    }
}

// Collects the border points the sweep passes, in sweep order. For Radial360 from the bottom,
// clockwise, at 0.25, the sweep covers 90 degrees from 270: it starts at (0.5, 0), passes corner
// (0, 0) at progress 45 and ends at (0, 0.5).
std::vector<Vec2> radialPolygon(FillMethod method, int origin, float amount, bool clockwise) {
    Sweep sweep = sweepOf(method, origin, clockwise);
    float sign = clockwise ? -1.0f : 1.0f;
    float swept = sweep.span * amount;
    std::vector<std::pair<float, Vec2>> boundary;  // (progress along the sweep, point)
    boundary.emplace_back(0.0f, exitPoint(sweep.centre, direction(sweep.start)));
    for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        Vec2 toCorner = corner - sweep.centre;
        // A Radial90 centre is itself a corner and has no angle from itself.
        if (toCorner.sqrMagnitude() < 1e-12f) continue;
        float angle = std::atan2(toCorner.y, toCorner.x) / mathf::kDeg2Rad;
        // fmod keeps the sign of its operand, so 720 is added to make it positive before wrapping
        // into 0 to 360.
        float progress = std::fmod(sign * (angle - sweep.start) + 720.0f, 360.0f);
        // Corners lying on the first or last ray are left out, since the exit points already
        // supply them.
        if (progress > 1e-4f && progress < swept - 1e-4f) boundary.emplace_back(progress, corner);
    }
    boundary.emplace_back(swept, exitPoint(sweep.centre, direction(sweep.start + sign * swept)));
    std::sort(boundary.begin(), boundary.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vec2> polygon{sweep.centre};
    for (const auto& [progress, point] : boundary) polygon.push_back(point);
    // A clockwise sweep gathers its points clockwise; reversing all but the centre restores
    // counter-clockwise order.
    if (clockwise) std::reverse(polygon.begin() + 1, polygon.end());
    return polygon;
}

std::vector<Vec2> linearPolygon(FillMethod method, int origin, float amount) {
    // Origin 1 anchors the part at the far end: an amount of 0.25 covers 0.75 to 1.
    Rect part = method == FillMethod::Horizontal
                    ? Rect(origin == 0 ? 0.0f : 1.0f - amount, 0.0f, amount, 1.0f)
                    : Rect(0.0f, origin == 0 ? 0.0f : 1.0f - amount, 1.0f, amount);
    return corners(part);
}

}  // namespace

int fillOriginCount(FillMethod method) {
    return method == FillMethod::Horizontal || method == FillMethod::Vertical ? 2 : 4;
}

std::vector<Vec2> fillPolygon(const Rect& rect, FillMethod method, int origin, float amount, bool clockwise) {
    // Written as a negation so that NaN also gives an empty polygon.
    if (!(amount > 0.0f)) return {};
    // A full fill skips the sweep, whose first and last rays would coincide for Radial360.
    if (amount >= 1.0f) return corners(rect);
    origin = std::clamp(origin, 0, fillOriginCount(method) - 1);
    bool linear = method == FillMethod::Horizontal || method == FillMethod::Vertical;
    // Worked out on the unit square, then stretched onto the rectangle, as the sprite's texture is.
    std::vector<Vec2> unit =
        linear ? linearPolygon(method, origin, amount) : radialPolygon(method, origin, amount, clockwise);
    for (Vec2& p : unit) p = {rect.x + p.x * rect.width, rect.y + p.y * rect.height};
    return unit;
}

void Image::setFillMethod(FillMethod method) {
    fillMethod_ = method;
    if (fillOrigin_ >= fillOriginCount(method)) fillOrigin_ = 0;
}

void Image::setFillOrigin(int origin) {
    if (origin < 0 || origin >= fillOriginCount(fillMethod_)) {
        log::warning("Image::setFillOrigin: origin " + std::to_string(origin) +
                     " does not exist for this fill on '" + object().name() + "'; it stays " +
                     std::to_string(fillOrigin_));
        return;
    }
    fillOrigin_ = origin;
}

void Image::setFillAmount(float amount) {
    if (!std::isfinite(amount)) {
        log::warning("Image::setFillAmount: the amount on '" + object().name() +
                     "' is not finite; it stays " + std::to_string(fillAmount_));
        return;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::drawnRect() const {
    Rect r = rectTransform().rect();
    // An empty rectangle or picture returns early, which keeps the divisions below away from zero.
    if (!preserveAspect_ || !sprite_ || r.width <= 0.0f || r.height <= 0.0f) return r;
    Vec2 picture = sprite_->rect().size();
    if (picture.x <= 0.0f || picture.y <= 0.0f) return r;
    Vec2 pivot = rectTransform().pivot();
    float aspect = picture.x / picture.y;
    // The rectangle is wider than the picture, so the height is kept. A square sprite in 200 by
    // 100 becomes 100 wide, and a pivot of 0.5 shifts it right by 50.
    if (r.width / r.height > aspect) {
        float width = r.height * aspect;
        return {r.x + (r.width - width) * pivot.x, r.y, width, r.height};
    }
    float height = r.width / aspect;
    return {r.x, r.y + (r.height - height) * pivot.y, r.width, height};
}

std::vector<Vec2> Image::shownPolygon() const {
    Rect r = drawnRect();
    // Fill settings have no effect on the other types, which return the whole drawn rectangle.
    if (type_ != ImageType::Filled) return corners(r);
    return fillPolygon(r, fillMethod_, fillOrigin_, fillAmount_, fillClockwise_);
}

}  // namespace platform::ui
