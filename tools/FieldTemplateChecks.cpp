/*
 * Checks the geometry of the walkable template and of the carve lines and lakes in the level
 * templates, reporting errors to the log and returning how many there were. The content root is
 * switched to the given assets while templates load by relative path, then put back. The walkable
 * is checked first if its file is there, then the levels one by one, with a single Checker
 * counting across them. Lines and outlines are judged only after the references they are read
 * through.
 */
#include "tools/FieldTemplateChecks.h"

#include <cmath>
#include <string>
#include <vector>

#include "level/Carve.h"
#include "level/CarvePoly.h"
#include "level/GamePath.h"
#include "level/Lake.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/math/Vec3.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace tools {
namespace {

constexpr int kWalkableLayer = 8;
// The slack for lengths, positions and the upward part of a normal, so rounding in stored floats
// does not count as a fault.
constexpr float kTolerance = 1e-4f;

struct Checker {
    int errors = 0;
    void error(const std::string& where, const std::string& what) {
        platform::log::error(where + ": " + what);
        ++errors;
    }
};

// The segments a-b and c-d cross (touching ends of neighbouring edges do not count).
bool Cross(platform::Vec3 a, platform::Vec3 b, platform::Vec3 c, platform::Vec3 d) {
    // The sign tells on which side of the line p-q the point r lies, seen on the ground plane;
    // height is ignored. With p (0, 0), q (1, 0) in x and z, r (0, 1) gives 1 and r (0, -1) gives
    // -1.
    auto side = [](platform::Vec3 p, platform::Vec3 q, platform::Vec3 r) {
        return (q.x - p.x) * (r.z - p.z) - (q.z - p.z) * (r.x - p.x);
    };
    const float d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    // Each segment's ends must lie strictly on opposite sides of the other. For a (0, 0), b (2,
    // 2), c (0, 2), d (2, 0) the values are -4, 4, 4, -4, a crossing. A zero, from a touching end
    // or segments on one line, is no crossing.
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Tests each pair of edges that share no corner, with the last point joined back to the first.
// Four points leave the pairs 0-2 and 1-3; three points leave none, so a triangle passes.
bool Simple(const std::vector<platform::Vec3>& points) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (Cross(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n])) return false;
        }
    }
    return true;
}

// D7: a poly-line joins at least two points, none standing where the one before it does.
void CheckCarvePoly(Checker& c, const std::string& where, const Kivo::CarvePoly& poly) {
    const std::vector<Kivo::Carve*> points = poly.getComponentsInChildren<Kivo::Carve>(true);
    const std::string at = where + ": CarvePoly \"" + poly.object().name() + "\"";
    if (points.size() < 2) c.error(at, "needs at least 2 Carve points");
    // With no point or one point this loop does not run. Only neighbours are compared, so a line
    // may return to an earlier place, and the distance includes height.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const platform::Vec3 p0 = points[i - 1]->transform().position();
        const platform::Vec3 p1 = points[i]->transform().position();
        if (platform::Vec3::distance(p0, p1) <= kTolerance) {
            c.error(at, "points " + std::to_string(i - 1) + " and " + std::to_string(i) +
                            " stand at the same place");
        }
    }
}

// D8: a lake's outline is a simple polygon of at least 3 points, and its water and outline are set.
void CheckLake(Checker& c, const std::string& where, const Kivo::Lake& lake) {
    const std::string at = where + ": Lake \"" + lake.object().name() + "\"";
    if (!lake.meshFilter || !lake.blockFilter || !lake.lineRender)
        c.error(at, "meshFilter, blockFilter and lineRender must all be set");
    // Unset filters do not stop the check, but without a path there is no outline to read, so it
    // ends here.
    if (!lake.path) {
        c.error(at, "has no path");
        return;
    }
    // The points are taken in the path's own space, so where the lake stands in the level has no
    // bearing on the result.
    const std::vector<platform::Vec3>& points = lake.path->LocalPoints();
    if (points.size() < 3) {
        c.error(at, "its path has " + std::to_string(points.size()) + " points; a lake needs at least 3");
    } else if (!Simple(points)) {
        c.error(at, "its path crosses itself");
    }
}

void CheckLevel(Checker& c, const std::string& path) {
    const platform::Ref<platform::Object> root = platform::Resources::load<platform::Object>(path);
    if (!root) return;
    const std::string where = path + ".tpl.json";
    for (const Kivo::CarvePoly* poly : root->getComponentsInChildren<Kivo::CarvePoly>(true))
        CheckCarvePoly(c, where, *poly);
    for (const Kivo::Lake* lake : root->getComponentsInChildren<Kivo::Lake>(true)) CheckLake(c, where, *lake);
}

// D5: the walkable is the 1 x 1 centred quad facing up, on the walkable layer, unmoved and not drawn.
void CheckWalkable(Checker& c) {
    const std::string where = "Level/Walkable.tpl.json";
    const platform::Ref<platform::Object> root =
        platform::Resources::load<platform::Object>("Level/Walkable");
    if (!root) return;
    if (root->layer() != kWalkableLayer) c.error(where, "the walkable belongs on layer 8");
    if (root->getComponent<platform::Renderer>()) c.error(where, "the walkable has no renderer");
    const platform::Transform& t = root->transform();
    // The root is compared exactly, without the tolerance the mesh gets below.
    if (t.localPosition() != platform::Vec3{} || t.localScale() != platform::Vec3::one() ||
        t.localRotation() != platform::Quat{})
        c.error(where, "the walkable's root stands at the origin unturned at scale 1");
    const platform::MeshFilter* filter = root->getComponent<platform::MeshFilter>();
    // A missing filter and a filter without a mesh end in the same null, and so in one error.
    const std::shared_ptr<platform::Mesh> mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh) {
        c.error(where, "the walkable needs a mesh filter with a mesh");
        return;
    }
    const platform::Bounds b = mesh->bounds();
    const bool unitQuad = std::abs(b.size().x - 1) < kTolerance && std::abs(b.size().z - 1) < kTolerance &&
                          b.size().y < kTolerance && platform::Vec3::distance(b.center, {}) < kTolerance;
    // A mesh without normals would slip through the loop untouched, so it starts as not facing up.
    // After that a single normal leaning away is enough to fail it.
    bool facesUp = !mesh->normals().empty();
    for (const platform::Vec3& n : mesh->normals()) facesUp = facesUp && n.y > 1 - kTolerance;
    if (!unitQuad || !facesUp) c.error(where, "the walkable's mesh is the 1 x 1 centred quad facing up");
}

}  // namespace

int checkFieldTemplates(const std::filesystem::path& assets) {
    const std::filesystem::path resources = assets / "Resources";
    const std::filesystem::path previous = platform::Resources::contentRoot();
    platform::Resources::setContentRoot(resources);
    Checker c;
    // A content set without a walkable or without levels is not an error; that part is left out.
    if (std::filesystem::is_regular_file(resources / "Level" / "Walkable.tpl.json")) CheckWalkable(c);
    if (std::filesystem::is_directory(resources / "Levels")) {
        for (const auto& file : std::filesystem::directory_iterator(resources / "Levels")) {
            const std::string name = file.path().filename().string();
            // Cuts the 9 characters of ".tpl.json", since CheckLevel loads by the bare path and
            // adds the ending again for its messages.
            if (name.ends_with(".tpl.json")) CheckLevel(c, "Levels/" + name.substr(0, name.size() - 9));
        }
    }
    platform::Resources::setContentRoot(previous);
    return c.errors;
}

}  // namespace tools
