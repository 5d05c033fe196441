#pragma once
// A curve through waypoints that a path tween walks at constant speed: straight segments or a uniform
// Catmull-Rom spline, open or closed. Speed is kept constant through a table of arc lengths sampled
// `resolution` times per segment; positions are always read off the true curve.

#include <vector>

#include "platform/math/Vec3.h"

namespace platform {

enum class PathType { CatmullRom, Linear };

class WaypointCurve {
public:
    static constexpr int kDefaultResolution = 10;

    // At least one point (an empty list logs an error and holds the origin). A resolution below 1 counts
    // as 1. A closed curve runs on from the last point back to the first.
    WaypointCurve(std::vector<Vec3> points, PathType type, bool closed, int resolution = kDefaultResolution);

    float length() const { return cumulative_.back(); }
    const std::vector<Vec3>& points() const { return points_; }

    // The point `distance` along the curve, clamped to [0, length()].
    Vec3 pointAtDistance(float distance) const;
    // The point at this fraction of the length, clamped to [0, 1].
    Vec3 pointAt(float fraction) const { return pointAtDistance(fraction * length()); }

private:
    int segmentCount() const;
    // Segment i at parameter t in [0, 1].
    Vec3 evaluate(int segment, float t) const;
    // Waypoint i, with the ends of an open curve mirrored outwards so the spline has its outer controls.
    Vec3 control(int i) const;

    std::vector<Vec3> points_;
    PathType type_;
    bool closed_;
    int resolution_;
    std::vector<float> cumulative_;  // arc length at each sample, segmentCount() * resolution_ + 1 entries
};

}  // namespace platform
