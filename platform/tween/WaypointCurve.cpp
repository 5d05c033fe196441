/*
 * Turns waypoints into a curve that can be read by distance travelled. The constructor measures it
 * once, adding up the chords between samples in cumulative_; pointAtDistance() looks a distance up
 * there, converts it to a segment and parameter, and evaluates the curve at that place.
 */
#include "platform/tween/WaypointCurve.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace platform {

WaypointCurve::WaypointCurve(std::vector<Vec3> points, PathType type, bool closed, int resolution)
    : points_(std::move(points)), type_(type), closed_(closed), resolution_(std::max(resolution, 1)) {
    if (points_.empty()) {
        log::error("A path needs at least one waypoint; it stays at the origin");
        points_.push_back(Vec3::zero());
    }
    const int samples = segmentCount() * resolution_;
    cumulative_.reserve(samples + 1);
    cumulative_.push_back(0.0f);
    Vec3 previous = points_.front();
    for (int k = 1; k <= samples; ++k) {
        // k - 1 keeps a segment's last sample in that segment: with resolution 10, sample 10 is
        // segment 0 at t = 1, and the final sample asks for no segment past the end.
        const int segment = (k - 1) / resolution_;
        const float t = static_cast<float>(k - segment * resolution_) / static_cast<float>(resolution_);
        const Vec3 p = evaluate(segment, t);
        cumulative_.push_back(cumulative_.back() + Vec3::distance(previous, p));
        previous = p;
    }
}

int WaypointCurve::segmentCount() const {
    const int n = static_cast<int>(points_.size());
    // Two closed points give two segments, there and back; a lone point gives none.
    return closed_ && n > 1 ? n : n - 1;
}

Vec3 WaypointCurve::control(int i) const {
    const int n = static_cast<int>(points_.size());
    // In C++ the remainder keeps the dividend's sign, so n is added: with four points, -1 becomes
    // 3.
    if (closed_) return points_[static_cast<std::size_t>(((i % n) + n) % n)];
    if (i < 0) return points_[0] * 2.0f - points_[std::min(1, n - 1)];
    if (i >= n) return points_[n - 1] * 2.0f - points_[std::max(n - 2, 0)];
    return points_[static_cast<std::size_t>(i)];
}

Vec3 WaypointCurve::evaluate(int segment, float t) const {
    const Vec3 p1 = control(segment);
    const Vec3 p2 = control(segment + 1);
    if (type_ == PathType::Linear) return Vec3::lerpUnclamped(p1, p2, t);
    const Vec3 p0 = control(segment - 1);
    const Vec3 p3 = control(segment + 2);
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

Vec3 WaypointCurve::pointAtDistance(float distance) const {
    // The table has a single entry here, too few for the k - 1 below.
    if (segmentCount() == 0) return points_.front();
    const float d = std::clamp(distance, 0.0f, length());
    // The first sample at or beyond d, so the arc [k - 1, k] holds it.
    auto it = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), d);
    if (it == cumulative_.end()) --it;
    const int k = static_cast<int>(it - cumulative_.begin());
    const float arc = cumulative_[k] - cumulative_[k - 1];
    const float within = arc > 0.0f ? (d - cumulative_[k - 1]) / arc : 0.0f;
    const float sample = static_cast<float>(k - 1) + within;
    // With straight points at x = 0, 10, 20 and resolution 10, distance 12.5 gives sample 12.5,
    // segment 1 and t = 0.25. At full length the division gives one segment too many, and the
    // clamp makes it the last segment at t = 1.
    const int segment = std::min(static_cast<int>(sample) / resolution_, segmentCount() - 1);
    const float t = (sample - static_cast<float>(segment * resolution_)) / static_cast<float>(resolution_);
    return evaluate(segment, t);
}

}  // namespace platform
