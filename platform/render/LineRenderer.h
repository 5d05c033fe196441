#pragma once
// A polyline through points, in world space unless told otherwise, with a width and a colour that run
// from its start to its end.

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/render/Renderer.h"

namespace platform {

template <class T>
class TypeBuilder;

class LineRenderer final : public Renderer {
public:
    // The fields content sets (the component registry reads them).
    static void describe(TypeBuilder<LineRenderer>& type);

    RenderKind kind() const override { return RenderKind::Line; }

    int positionCount() const { return static_cast<int>(points_.size()); }
    // Growing adds points at the origin; a negative count is taken as 0.
    void setPositionCount(int count);
    // Out-of-range indices log an error and change nothing (or read the origin).
    void setPosition(int index, Vec3 position);
    Vec3 getPosition(int index) const;
    // Replaces every point (and the count).
    void setPositions(std::vector<Vec3> positions) { points_ = std::move(positions); }
    const std::vector<Vec3>& positions() const { return points_; }
    // The points in world space (through this object's transform when not in world space).
    std::vector<Vec3> worldPositions() const;

    bool useWorldSpace = true;
    // Joins the last point back to the first.
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    Bounds bounds() const override;

private:
    std::vector<Vec3> points_;
};

}  // namespace platform
