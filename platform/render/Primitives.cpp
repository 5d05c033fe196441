/*
 * Generates the built-in meshes in code. Each public function fills a local Builder with vertices
 * and triangle indices and ends with build(), which moves the arrays into a new Mesh, so a Builder
 * serves once. Flat shapes come from face() or a grid of quads, round ones from revolve(), which
 * sweeps a profile about the y axis, with cap() closing the cylinder's ends. Winding decides which
 * side is the front, so corners must be passed clockwise as seen from that side.
 */
#include "platform/render/Primitives.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace platform::primitives {
namespace {

constexpr int kSegments = 24;  // around the vertical axis
constexpr int kRings = 16;     // from pole to pole

// Collects vertices and triangles; quads are given clockwise as seen from the side they face.
struct Builder {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<std::uint32_t> triangles;

    std::uint32_t vertex(Vec3 p, Vec3 n, Vec2 t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    // Splits along the a-c diagonal; both halves keep the order of the corners, so both face the
    // same way.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangles.insert(triangles.end(), {a, b, c, a, c, d});
    }
    std::shared_ptr<Mesh> build(const char* name) {
        auto mesh = Mesh::create(name);
        mesh->setVertices(std::move(vertices));
        mesh->setNormals(std::move(normals));
        mesh->setUv(std::move(uv));
        mesh->setTriangles(std::move(triangles));
        return mesh;
    }
};

// A flat face centred at `centre`, facing `normal`, spanning `right` and `up` (as seen from the front).
void face(Builder& b, Vec3 centre, Vec3 normal, Vec3 right, Vec3 up) {
    // `right` and `up` are half extents: corners lie at the centre plus or minus each, so lengths
    // of 0.5 give a 1 x 1 face. The four vertices are not shared with other faces, which lets the
    // cube have one normal per side and hard edges.
    const std::uint32_t bl = b.vertex(centre - right - up, normal, {0, 0});
    const std::uint32_t tl = b.vertex(centre - right + up, normal, {0, 1});
    const std::uint32_t tr = b.vertex(centre + right + up, normal, {1, 1});
    const std::uint32_t br = b.vertex(centre + right - up, normal, {1, 0});
    b.quad(bl, tl, tr, br);
}

// Angle 0 points along +z and a quarter turn along +x.
Vec3 around(float angle, float radius, float y) {
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

// A surface of revolution: `profile(i)` gives (radius, height, normal) of ring i from top to bottom.
template <class Profile>
void revolve(Builder& b, int rings, Profile profile) {
    const auto first = static_cast<std::uint32_t>(b.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const auto [radius, y, ny, nr] = profile(r);
        // Runs one past the last segment: the seam has two vertices at the same place, one with u
        // 0 and one with u 1, so the texture does not run backwards across the final strip.
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
            const Vec3 n = (around(a, nr, 0.0f) + Vec3(0, ny, 0)).normalized();
            b.vertex(around(a, radius, y), n,
                     {static_cast<float>(s) / kSegments,
                      1.0f - static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    // Each ring holds 25 vertices, so adding 25 to an index gives the vertex below it in the next
    // ring.
    const std::uint32_t row = kSegments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const std::uint32_t top =
                first + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            const std::uint32_t bottom = top + row;
            // Seen from outside, going round the axis (+z towards +x) runs to the viewer's left.
            b.quad(bottom, bottom + 1, top + 1, top);
        }
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void cap(Builder& b, float y, float facing, float radius) {
    // The rim has vertices of its own, at the same places as the wall's but with a vertical
    // normal, which gives the cylinder a sharp edge. Its uv trace a circle inside the unit square.
    const Vec3 n(0, facing, 0);
    const std::uint32_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(b.vertices.size());
    for (int s = 0; s <= kSegments; ++s) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
        b.vertex(around(a, radius, y), n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (std::uint32_t s = 0; s < kSegments; ++s) {
        // The rim runs clockwise seen from above, so a downward face swaps the last two corners to
        // be clockwise from below.
        if (facing > 0) {
            b.triangles.insert(b.triangles.end(), {centre, first + s, first + s + 1});
        } else {
            b.triangles.insert(b.triangles.end(), {centre, first + s + 1, first + s});
        }
    }
}

struct Ring {
    float radius;
    float y;
    float normalY;
    float normalRadius;
};

}  // namespace

std::shared_ptr<Mesh> cube() {
    Builder b;
    const float h = 0.5f;
    face(b, {0, 0, -h}, {0, 0, -1}, {h, 0, 0}, {0, h, 0});
    // Seen from +z the viewer's right is -x, hence the negated `right`.
    face(b, {0, 0, h}, {0, 0, 1}, {-h, 0, 0}, {0, h, 0});
    face(b, {h, 0, 0}, {1, 0, 0}, {0, 0, h}, {0, h, 0});
    face(b, {-h, 0, 0}, {-1, 0, 0}, {0, 0, -h}, {0, h, 0});
    face(b, {0, h, 0}, {0, 1, 0}, {h, 0, 0}, {0, 0, h});
    face(b, {0, -h, 0}, {0, -1, 0}, {h, 0, 0}, {0, 0, -h});
    return b.build("Cube");
}

std::shared_ptr<Mesh> quad() {
    Builder b;
    face(b, {0, 0, 0}, {0, 1, 0}, {0.5f, 0, 0}, {0, 0, 0.5f});
    return b.build("Quad");
}

std::shared_ptr<Mesh> plane() {
    Builder b;
    constexpr int kCells = 10;
    for (int z = 0; z <= kCells; ++z) {
        for (int x = 0; x <= kCells; ++x) {
            b.vertex({static_cast<float>(x) - 5.0f, 0, static_cast<float>(z) - 5.0f}, {0, 1, 0},
                     {static_cast<float>(x) / kCells, static_cast<float>(z) / kCells});
        }
    }
    for (std::uint32_t z = 0; z < kCells; ++z) {
        for (std::uint32_t x = 0; x < kCells; ++x) {
            // With 11 vertices to a row, i + 11 is the neighbour at z + 1: the first cell uses 0,
            // 11, 12, 1.
            const std::uint32_t i = z * (kCells + 1) + x;
            b.quad(i, i + kCells + 1, i + kCells + 2, i + 1);
        }
    }
    return b.build("Plane");
}

std::shared_ptr<Mesh> sphere() {
    Builder b;
    revolve(b, kRings, [](int r) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / kRings;
        return Ring{0.5f * std::sin(polar), 0.5f * std::cos(polar), std::cos(polar), std::sin(polar)};
    });
    return b.build("Sphere");
}

std::shared_ptr<Mesh> cylinder() {
    Builder b;
    revolve(b, 1, [](int r) { return Ring{0.5f, r == 0 ? 1.0f : -1.0f, 0.0f, 1.0f}; });
    cap(b, 1.0f, 1.0f, 0.5f);
    cap(b, -1.0f, -1.0f, 0.5f);
    return b.build("Cylinder");
}

std::shared_ptr<Mesh> capsule() {
    Builder b;
    // Two half-spheres of radius 0.5 joined by a straight side 1 high.
    constexpr int kHalf = kRings / 2;
    // The equator appears twice, as rings 8 and 9: both have a polar angle of pi/2, but y is 0.5
    // for the first and -0.5 for the second, so the strip between them is the straight side. Using
    // r - 1 below it makes the lower half repeat that angle and still end at the pole with ring
    // 17.
    revolve(b, 2 * kHalf + 1, [](int r) {
        const bool lower = r > kHalf;
        const float polar = std::numbers::pi_v<float> * static_cast<float>(lower ? r - 1 : r) / (2 * kHalf);
        const float y = 0.5f * std::cos(polar) + (lower ? -0.5f : 0.5f);
        return Ring{0.5f * std::sin(polar), y, std::cos(polar), std::sin(polar)};
    });
    return b.build("Capsule");
}

}  // namespace platform::primitives
