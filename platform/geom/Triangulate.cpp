#include "platform/geom/Triangulate.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/log/Log.h"

namespace platform {
namespace {

// Turns and containment are decided in double: float coordinates convert exactly, and the extra precision
// keeps the sign of a turn stable on long, thin outlines.
struct Point {
    double x;
    double y;
};

// Twice the signed area of a, b, c: positive when they turn counter-clockwise with x right and y up.
double orient(Point a, Point b, Point c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

double length(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// A bend whose sine is below this counts as straight: float outlines drawn along a line are a few ulps off
// it.
constexpr double kStraightSine = 1e-6;
// Points closer than this fraction of the outline's size count as one.
constexpr double kSamePointFraction = 1e-6;

// The outline as a ring of indices into the input, walked clockwise once oriented.
class Ring {
public:
    Ring(std::vector<Point> points, double samePoint)
        : points_(std::move(points)), samePoint_(samePoint), size_(static_cast<int>(points_.size())) {
        for (int i = 0; i < size_; ++i) {
            next_.push_back((i + 1) % size_);
            prev_.push_back((i + size_ - 1) % size_);
        }
    }

    int size() const { return size_; }
    int head() const { return head_; }
    int next(int v) const { return next_[v]; }
    int prev(int v) const { return prev_[v]; }
    Point at(int v) const { return points_[v]; }

    void remove(int v) {
        next_[prev_[v]] = next_[v];
        prev_[next_[v]] = prev_[v];
        if (head_ == v) head_ = next_[v];
        --size_;
    }

    bool samePlace(int a, int b) const { return length(at(a), at(b)) <= samePoint_; }

    // Positive for a strict clockwise turn at v, zero for a straight one, negative for a reflex one.
    double clockwiseTurn(int v) const {
        const Point a = at(prev(v)), b = at(v), c = at(next(v));
        const double turn = -orient(a, b, c);
        return std::abs(turn) <= kStraightSine * length(a, b) * length(b, c) ? 0.0 : turn;
    }

    // Drops points that repeat their successor or sit on the line through their neighbours: they add no area,
    // and an ear at one of them would be a sliver.
    void dropDegenerate() {
        int v = head_;
        for (int unchanged = 0; size_ >= 3 && unchanged < size_;) {
            if (samePlace(v, next(v)) || clockwiseTurn(v) == 0.0) {
                const int before = prev(v);
                remove(v);
                v = before;  // its neighbourhood just changed, so look at it again
                unchanged = 0;
            } else {
                v = next(v);
                ++unchanged;
            }
        }
    }

    double signedArea() const {
        double twice = 0.0;
        int v = head_;
        for (int i = 0; i < size_; ++i, v = next(v)) {
            const Point a = at(v), b = at(next(v));
            twice += a.x * b.y - b.x * a.y;
        }
        return 0.5 * twice;
    }

    void reverse() { std::swap(next_, prev_); }

private:
    std::vector<Point> points_;
    double samePoint_;
    std::vector<int> next_;
    std::vector<int> prev_;
    int head_ = 0;
    int size_;
};

// Inside or on the border of the clockwise triangle a, b, c.
bool inClockwiseTriangle(Point p, Point a, Point b, Point c) {
    return orient(a, b, p) <= 0.0 && orient(b, c, p) <= 0.0 && orient(c, a, p) <= 0.0;
}

// An ear: a strictly convex corner whose triangle holds no other point of the ring. Only corners that are not
// strictly convex can lie in a convex corner's triangle without another such corner doing so, so only those
// are tested.
bool isEar(const Ring& ring, int v) {
    if (ring.clockwiseTurn(v) <= 0.0) return false;
    const int a = ring.prev(v), c = ring.next(v);
    for (int p = ring.next(c); p != a; p = ring.next(p)) {
        if (ring.clockwiseTurn(p) > 0.0) continue;
        // A point where the outline touches itself at a corner does not block that corner's ear.
        if (ring.samePlace(p, a) || ring.samePlace(p, v) || ring.samePlace(p, c)) continue;
        if (inClockwiseTriangle(ring.at(p), ring.at(a), ring.at(v), ring.at(c))) return false;
    }
    return true;
}

void emit(std::vector<int>& out, int a, int b, int c) {
    out.insert(out.end(), {a, b, c});
}

// A crossed or touching outline can run out of ears. Cleaning up degenerate points may bring one back;
// failing that, cut any strictly convex corner (it still faces up), and as a last resort drop a point, so
// every round shrinks the ring.
void unstick(Ring& ring, std::vector<int>& out) {
    const int before = ring.size();
    ring.dropDegenerate();
    if (ring.size() < before) return;
    int v = ring.head();
    for (int i = 0; i < ring.size(); ++i, v = ring.next(v)) {
        if (ring.clockwiseTurn(v) > 0.0) {
            emit(out, ring.prev(v), v, ring.next(v));
            ring.remove(v);
            return;
        }
    }
    ring.remove(ring.head());
}

std::vector<int> clipEars(Ring& ring) {
    std::vector<int> out;
    out.reserve(3 * static_cast<std::size_t>(std::max(ring.size() - 2, 0)));
    int v = ring.head();
    for (int misses = 0; ring.size() > 3;) {
        if (isEar(ring, v)) {
            emit(out, ring.prev(v), v, ring.next(v));
            const int after = ring.next(v);
            ring.remove(v);
            v = after;
            misses = 0;
        } else if (++misses < ring.size()) {
            v = ring.next(v);
        } else {
            unstick(ring, out);
            v = ring.head();
            misses = 0;
        }
    }
    const int last = ring.head();
    if (ring.size() == 3 && ring.clockwiseTurn(last) > 0.0) emit(out, ring.prev(last), last, ring.next(last));
    return out;
}

bool finite(const Vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The longer side of the bounding box: what "close" means scales with the outline.
double extent(std::span<const Vec2> points) {
    const auto [left, right] =
        std::minmax_element(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    const auto [low, high] =
        std::minmax_element(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
    return std::max(double{right->x} - left->x, double{high->y} - low->y);
}

}  // namespace

std::vector<int> triangulate(std::span<const Vec2> points) {
    if (points.size() < 3) return {};
    if (const auto bad = std::find_if_not(points.begin(), points.end(), finite); bad != points.end()) {
        log::error("triangulate: point " + std::to_string(bad - points.begin()) + " of " +
                   std::to_string(points.size()) + " is not a finite number; no triangles");
        return {};
    }
    std::vector<Point> converted;
    converted.reserve(points.size());
    for (const Vec2& p : points) converted.push_back({p.x, p.y});
    Ring ring(std::move(converted), kSamePointFraction * extent(points));
    ring.dropDegenerate();
    if (ring.size() < 3) return {};
    // Facing up means clockwise seen from above, where +z is up the page.
    if (ring.signedArea() > 0.0) ring.reverse();
    return clipEars(ring);
}

}  // namespace platform
