/*
 * Places declared collider shapes in the world and computes bounds, ray hits, sphere contact and
 * point distances for them, and filters the triangles of collision meshes. placeShape combines a
 * ShapeDesc with a Transform into a WorldShape, and the bounds, ray and sphere functions read only
 * that, so a shape whose object has moved must be placed again before its results are current. Box
 * tests move the query into the box's own axes, while sphere and capsule tests stay in world
 * space. The primitive tests report a miss for a mesh; its triangles are tested one at a time by
 * raycastTriangle and sqrDistancePointTriangle.
 */
#include "platform/physics/detail/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log/Log.h"
#include "platform/object/Transform.h"

namespace platform::detail {

namespace {

Vec3 absolute(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// A NaN component passes through, because std::max returns its first argument when the comparison
// is false; isFinite can then still detect it.
Vec3 atLeast(Vec3 v, float floor) {
    return {std::max(v.x, floor), std::max(v.y, floor), std::max(v.z, floor)};
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vec3 unitAxis(int axis) {
    Vec3 v{};
    v[axis] = 1.0f;
    return v;
}

// Entry distance of a ray starting outside the sphere; false when it passes by or the sphere is behind.
bool raySphere(Vec3 origin, Vec3 direction, Vec3 center, float radius, float& distance) {
    // With a unit direction the hit solves t*t + 2bt + c = 0. From 5 units away, aimed at the
    // centre of a sphere of radius 1: b = -5, c = 24, disc = 1 and t = 4.
    Vec3 oc = origin - center;
    float b = Vec3::dot(oc, direction);
    float c = Vec3::dot(oc, oc) - radius * radius;
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0.0f) return false;
    distance = t;
    return true;
}

bool raySegmentCylinder(Vec3 origin, Vec3 direction, Vec3 pa, Vec3 pb, float radius, float& distance,
                        Vec3& normal) {
    // Only the side wall between pa and pb is tested here. All terms are scaled by baba, which
    // avoids normalizing the axis. Example: pa (0,0,0), pb (0,2,0), radius 1, origin (5,1,0),
    // direction (-1,0,0) gives a = 4, b = -20, c = 96, h = 16 and t = 4.
    Vec3 ba = pb - pa;
    Vec3 oa = origin - pa;
    float baba = Vec3::dot(ba, ba);
    float bard = Vec3::dot(ba, direction);
    float baoa = Vec3::dot(ba, oa);
    float a = baba - bard * bard;
    if (baba <= 0.0f || a <= 1e-9f * baba)
        return false;  // no body, or a ray along the axis meets only the caps
    float b = baba * Vec3::dot(direction, oa) - baoa * bard;
    float c = baba * Vec3::dot(oa, oa) - baoa * baoa - radius * radius * baba;
    float h = b * b - a * c;
    if (h < 0.0f) return false;
    float t = (-b - std::sqrt(h)) / a;
    // Position of the hit along the axis, scaled so that 0 is pa and baba is pb; outside that
    // range the ray meets the infinite cylinder beyond the segment.
    float y = baoa + t * bard;
    if (t < 0.0f || y < 0.0f || y > baba) return false;
    distance = t;
    normal = ((origin + direction * t) - (pa + ba * (y / baba))).normalized();
    return true;
}

}  // namespace

bool WorldShape::isFinite() const {
    // Every size is checked whatever the kind, which works because placeShape leaves the fields a
    // kind doesn't use at their finite defaults.
    return finite(center) && std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
           std::isfinite(rotation.z) && std::isfinite(rotation.w) && finite(halfExtents) &&
           std::isfinite(radius) && std::isfinite(halfSegment) && finite(scale);
}

WorldShape placeShape(const ShapeDesc& desc, const Transform& transform) {
    WorldShape w;
    w.kind = desc.kind;
    w.rotation = transform.rotation();
    // toLocal and the box and capsule tests read these axes instead of the rotation, so the two
    // must always be set together.
    for (int i = 0; i < 3; ++i) w.axes[i] = w.rotation * unitAxis(i);
    Vec3 scale = absolute(transform.lossyScale());
    switch (desc.kind) {
        case ShapeKind::Box:
            w.center = transform.transformPoint(desc.center);
            w.halfExtents = atLeast(absolute(Vec3::scale(desc.size, scale)) * 0.5f, kMinExtent);
            break;
        case ShapeKind::Sphere:
            w.center = transform.transformPoint(desc.center);
            // A sphere stays a sphere under uneven scale by taking the largest factor: radius 0.5
            // with scale (1, 2, 3) becomes 1.5.
            w.radius = std::max(std::fabs(desc.radius) * std::max({scale.x, scale.y, scale.z}), kMinExtent);
            break;
        case ShapeKind::Capsule: {
            w.center = transform.transformPoint(desc.center);
            // The axis indexes both axes and scale, so an out-of-range value is clamped before
            // either is read.
            w.axis = std::clamp(desc.axis, 0, 2);
            float along = scale[w.axis];
            float across = std::max(scale[(w.axis + 1) % 3], scale[(w.axis + 2) % 3]);
            w.radius = std::max(std::fabs(desc.radius) * across, kMinExtent);
            // The height includes the caps, so the final radius is taken off: height 2 and radius
            // 0.5 leave 0.5, while height 0.6 would give -0.2 and becomes 0, a plain sphere.
            w.halfSegment = std::max(std::fabs(desc.height) * along * 0.5f - w.radius, 0.0f);
            break;
        }
        case ShapeKind::Mesh:
            w.center = transform.position();
            w.scale = atLeast(scale, kMinExtent);
            break;
    }
    return w;
}

Bounds primitiveBounds(const WorldShape& s) {
    switch (s.kind) {
        case ShapeKind::Box: {
            // Each world axis spans the box's half extents projected onto it.
            Vec3 h = s.halfExtents;
            // Absolute values make the contributions add up instead of cancelling. A box with half
            // extents of 1 turned 45 degrees about Z reaches 0.707 + 0.707 = 1.414 along X.
            Vec3 e = absolute(s.axes[0]) * h.x + absolute(s.axes[1]) * h.y + absolute(s.axes[2]) * h.z;
            return {s.center, e};
        }
        case ShapeKind::Sphere:
            return {s.center, Vec3::one() * s.radius};
        case ShapeKind::Capsule:
            return {s.center, absolute(s.segmentDirection()) * s.halfSegment + Vec3::one() * s.radius};
        case ShapeKind::Mesh:
            break;
    }
    return {s.center, Vec3::zero()};
}

Bounds meshBounds(const WorldShape& s, const Bounds& local) {
    Bounds out(s.center, Vec3::zero());
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner's signs: i = 5 takes +x, -y, +z. Boxing the turned corners
        // encloses the mesh, though not always tightly.
        Vec3 corner = local.center + Vec3((i & 1) ? local.extents.x : -local.extents.x,
                                          (i & 2) ? local.extents.y : -local.extents.y,
                                          (i & 4) ? local.extents.z : -local.extents.z);
        Vec3 world = s.center + s.rotation * Vec3::scale(corner, s.scale);
        // The box starts from a real corner, since the mesh's origin may lie outside its vertices
        // and would stretch the result.
        if (first) {
            out = Bounds(world, Vec3::zero());
            first = false;
        } else {
            out.encapsulate(world);
        }
    }
    return out;
}

bool raycastPrimitive(const WorldShape& s, Vec3 origin, Vec3 direction, float maxDistance, float& distance,
                      Vec3& normal) {
    // distance and normal are written only when the result is true.
    switch (s.kind) {
        case ShapeKind::Sphere: {
            float t = 0.0f;
            if ((origin - s.center).sqrMagnitude() < s.radius * s.radius) return false;
            if (!raySphere(origin, direction, s.center, s.radius, t) || t > maxDistance) return false;
            distance = t;
            normal = (origin + direction * t - s.center).normalized();
            return true;
        }
        case ShapeKind::Box: {
            const Vec3 lo = s.toLocal(origin - s.center);
            const Vec3 ld = s.toLocal(direction);
            const float o[3] = {lo.x, lo.y, lo.z}, d[3] = {ld.x, ld.y, ld.z};
            const float h[3] = {s.halfExtents.x, s.halfExtents.y, s.halfExtents.z};
            if (std::fabs(o[0]) < h[0] && std::fabs(o[1]) < h[1] && std::fabs(o[2]) < h[2]) return false;
            float tmin = -std::numeric_limits<float>::infinity(),
                  tmax = std::numeric_limits<float>::infinity();
            int entryAxis = -1;
            float entrySign = 0.0f;
            for (int i = 0; i < 3; ++i) {
                // A ray parallel to this pair of faces never crosses them: it misses if it starts
                // outside them, otherwise they set no limit.
                if (std::fabs(d[i]) < 1e-12f) {
                    if (std::fabs(o[i]) > h[i]) return false;
                    continue;
                }
                float t1 = (-h[i] - o[i]) / d[i];
                float t2 = (h[i] - o[i]) / d[i];
                if (t1 > t2) std::swap(t1, t2);
                // The ray is in the box only once it has entered all three slabs, so the latest
                // entry wins and its face gives the normal. From (-5,0,0) along +X with half
                // extents of 1, X gives 4 and 6, so the hit is at 4 with normal -X.
                if (t1 > tmin) {
                    tmin = t1;
                    entryAxis = i;
                    entrySign = d[i] > 0.0f ? -1.0f : 1.0f;
                }
                tmax = std::min(tmax, t2);
                if (tmin > tmax) return false;
            }
            if (entryAxis < 0 || tmax < 0.0f) return false;
            const float t = std::max(tmin, 0.0f);
            if (t > maxDistance) return false;
            distance = t;
            normal = s.axes[entryAxis] * entrySign;
            return true;
        }
        case ShapeKind::Capsule: {
            const Vec3 d = s.segmentDirection() * s.halfSegment;
            const Vec3 pa = s.center - d, pb = s.center + d;
            // The inside test covers the whole capsule first; otherwise a ray starting in the body
            // could report a cap sphere's buried surface as a hit.
            if (sqrDistancePointSegment(origin, pa, pb) < s.radius * s.radius) return false;
            float best = maxDistance;
            bool found = false;
            float t = 0.0f;
            Vec3 n{};
            if (raySegmentCylinder(origin, direction, pa, pb, s.radius, t, n) && t <= best) {
                best = t;
                normal = n;
                found = true;
            }
            // From outside, the nearest hit among wall and caps lies on the outer surface, so best
            // shrinks with each hit and buried ones lose.
            for (Vec3 cap : {pa, pb}) {
                if (raySphere(origin, direction, cap, s.radius, t) && t <= best) {
                    best = t;
                    normal = (origin + direction * t - cap).normalized();
                    found = true;
                }
            }
            if (found) distance = best;
            return found;
        }
        case ShapeKind::Mesh:
            break;
    }
    return false;
}

bool sphereTouchesPrimitive(const WorldShape& s, Vec3 center, float radius) {
    switch (s.kind) {
        case ShapeKind::Sphere: {
            float r = s.radius + radius;
            return (center - s.center).sqrMagnitude() <= r * r;
        }
        case ShapeKind::Box: {
            Vec3 p = s.toLocal(center - s.center);
            Vec3 h = s.halfExtents;
            // q is the box's nearest point to the centre. A centre inside the box gives q = p and
            // distance 0, so it touches at any radius.
            Vec3 q(std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z));
            return (p - q).sqrMagnitude() <= radius * radius;
        }
        case ShapeKind::Capsule: {
            Vec3 d = s.segmentDirection() * s.halfSegment;
            float r = s.radius + radius;
            return sqrDistancePointSegment(center, s.center - d, s.center + d) <= r * r;
        }
        case ShapeKind::Mesh:
            break;
    }
    return false;
}

bool raycastTriangle(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, Vec3 c, float maxDistance,
                     float& distance) {
    // Moller-Trumbore. det = -dot(direction, cross(b - a, c - a)), so det > 0 exactly when the ray meets the
    // clockwise front face.
    Vec3 e1 = b - a, e2 = c - a;
    Vec3 p = Vec3::cross(direction, e2);
    float det = Vec3::dot(e1, p);
    // Rejects back faces and edge-on rays, and keeps the division below away from zero.
    if (det <= 1e-12f) return false;
    float inv = 1.0f / det;
    Vec3 sv = origin - a;
    float u = Vec3::dot(sv, p) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    Vec3 q = Vec3::cross(sv, e1);
    float v = Vec3::dot(direction, q) * inv;
    // The hit is a + u * e1 + v * e2, so u + v above 1 lies beyond the edge from b to c.
    if (v < 0.0f || u + v > 1.0f) return false;
    float t = Vec3::dot(e2, q) * inv;
    if (t < 0.0f || t > maxDistance) return false;
    distance = t;
    return true;
}

float sqrDistancePointSegment(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // A zero-length segment, such as that of a capsule reduced to a sphere, is treated as the
    // point a.
    float t = len2 > 0.0f ? std::clamp(Vec3::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).sqrMagnitude();
}

float sqrDistancePointTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // Closest point by Voronoi region (Ericson, Real-Time Collision Detection 5.1.5).
    Vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vec3::dot(ab, ap), d2 = Vec3::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return ap.sqrMagnitude();
    Vec3 bp = p - b;
    float d3 = Vec3::dot(ab, bp), d4 = Vec3::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return bp.sqrMagnitude();
    float vc = d1 * d4 - d3 * d2;
    // Nearest to edge ab. The divisor d1 - d3 equals the squared length of ab, so it is zero only
    // if a and b coincide.
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return (p - (a + ab * (d1 / (d1 - d3)))).sqrMagnitude();
    Vec3 cp = p - c;
    float d5 = Vec3::dot(ab, cp), d6 = Vec3::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return cp.sqrMagnitude();
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return (p - (a + ac * (d2 / (d2 - d6)))).sqrMagnitude();
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        return (p - (b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6))))).sqrMagnitude();
    }
    // The projection falls inside the face. The sum is zero for a triangle without area, which
    // cleanMesh drops. For a (0,0,0), b (4,0,0), c (0,4,0) and p (1,1,3), va = 128 and vb = vc =
    // 64, giving the point (1,1,0) and a result of 9.
    float denom = 1.0f / (va + vb + vc);
    return (p - (a + ab * (vb * denom) + ac * (vc * denom))).sqrMagnitude();
}

CleanMesh cleanMesh(const CollisionMesh& mesh, const std::string& owner) {
    CleanMesh out;
    // All vertices are copied, even unused ones, so the kept indices need no renumbering.
    out.vertices = mesh.vertices;
    const int vertexCount = static_cast<int>(mesh.vertices.size());
    const std::size_t triangles = mesh.indices.size() / 3;
    // One or two leftover indices count as one dropped triangle: 7 indices give two triangles and
    // one dropped.
    out.droppedTriangles = static_cast<int>(mesh.indices.size() % 3 != 0);
    bool first = true;
    for (std::size_t t = 0; t < triangles; ++t) {
        const int* idx = &mesh.indices[t * 3];
        bool inRange = std::all_of(idx, idx + 3, [&](int i) { return i >= 0 && i < vertexCount; });
        if (!inRange) {
            ++out.droppedTriangles;
            continue;
        }
        Vec3 a = mesh.vertices[idx[0]], b = mesh.vertices[idx[1]], c = mesh.vertices[idx[2]];
        Vec3 e1 = b - a, e2 = c - a;
        // Zero area, or so thin that its normal is noise: sin(angle) below 1e-6.
        float area2 = Vec3::cross(e1, e2).sqrMagnitude();
        // The negated comparison also drops triangles whose area is NaN.
        if (!finite(a) || !finite(b) || !finite(c) ||
            !(area2 > 1e-12f * e1.sqrMagnitude() * e2.sqrMagnitude())) {
            ++out.droppedTriangles;
            continue;
        }
        out.indices.insert(out.indices.end(), idx, idx + 3);
        // Only kept triangles widen the bounds, so a stray or non-finite unused vertex has no
        // effect.
        for (Vec3 v : {a, b, c}) {
            if (first) {
                out.localBounds = Bounds(v, Vec3::zero());
                first = false;
            } else {
                out.localBounds.encapsulate(v);
            }
        }
    }
    if (out.droppedTriangles > 0) {
        log::warning("MeshCollider on '" + owner + "': left out " + std::to_string(out.droppedTriangles) +
                     " malformed triangle(s) (zero area, index out of range or non-finite vertex)");
    }
    if (out.indices.empty())
        log::warning("MeshCollider on '" + owner + "': no usable triangles; it collides with nothing");
    return out;
}

}  // namespace platform::detail
