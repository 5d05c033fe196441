/*
 * Binds the four C functions of the geometry library and guards the calls to them. The constructor
 * resolves the pointers as a set, and getMesh_ alone then answers available(), which the other
 * methods test first. The mesh stays inside the library between calls: makeMesh sets it, the
 * counts describe it and getMesh copies it out, so callers keep that order.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/geom/NativePlugin.h"
#include "platform/log/Log.h"
#include "plugins/geometry/Geometry.h"

namespace platform {

// The typed pointers must stay in step with the plug-in's own declarations.
static_assert(std::is_same_v<decltype(&::makeMesh), void (*)(const int32_t*, int32_t)>);
static_assert(std::is_same_v<decltype(&::getVertexCount), int32_t (*)()>);
static_assert(std::is_same_v<decltype(&::getIndexCount), int32_t (*)()>);
static_assert(std::is_same_v<decltype(&::getMesh), void (*)(float*, int32_t*, float)>);

GeometryPlugin::GeometryPlugin() : GeometryPlugin(NativePlugin(kName)) {}

GeometryPlugin::GeometryPlugin(NativePlugin library) : library_(std::move(library)) {
    if (!library_.loaded()) return;
    makeMesh_ = library_.function<MakeMeshFn>("makeMesh");
    getVertexCount_ = library_.function<CountFn>("getVertexCount");
    getIndexCount_ = library_.function<CountFn>("getIndexCount");
    getMesh_ = library_.function<GetMeshFn>("getMesh");
    // Half a plug-in is no plug-in: the calls only make sense as a set.
    if (!makeMesh_ || !getVertexCount_ || !getIndexCount_ || !getMesh_) {
        makeMesh_ = nullptr;
        getVertexCount_ = getIndexCount_ = nullptr;
        // Clearing this pointer is what turns available() false; a library lacking only
        // getIndexCount would otherwise pass that test and lead to a call through null.
        getMesh_ = nullptr;
    }
}

void GeometryPlugin::makeMesh(std::span<const int32_t> units) {
    if (!available()) return;
    if (units.size() % 2 != 0) {
        log::error("geometry: " + std::to_string(units.size()) +
                   " cell indices do not make (column, row) pairs");
        // Zero pairs replace the mesh of an earlier call, so the counts do not go on describing
        // old cells.
        makeMesh_(nullptr, 0);
        return;
    }
    // Clamped rather than narrowed, so a huge span cannot wrap around into a count the plug-in accepts.
    const auto pairs = std::min<std::size_t>(units.size() / 2, std::numeric_limits<int32_t>::max());
    // The count is in pairs, not integers: a span of 6 values passes 3.
    makeMesh_(units.data(), static_cast<int32_t>(pairs));
}

int32_t GeometryPlugin::getVertexCount() const {
    return available() ? getVertexCount_() : 0;
}

int32_t GeometryPlugin::getIndexCount() const {
    return available() ? getIndexCount_() : 0;
}

void GeometryPlugin::getMesh(std::span<float> vertices, std::span<int32_t> indices, float s) const {
    if (!available()) return;
    // Infinity would pass the s > 0 test alone, hence isfinite.
    if (!(std::isfinite(s) && s > 0.0f)) {
        log::error("geometry: cell size " + std::to_string(s) + " is not a positive length");
        return;
    }
    // Widened before multiplying, so the product is not computed in 32 bits. 8 vertices need 24
    // floats.
    const auto floatsNeeded = static_cast<std::size_t>(getVertexCount()) * 3;
    const auto indicesNeeded = static_cast<std::size_t>(getIndexCount());
    if (vertices.size() < floatsNeeded || indices.size() < indicesNeeded) {
        log::error("geometry: mesh arrays of " + std::to_string(vertices.size()) + " floats and " +
                   std::to_string(indices.size()) + " indices are too small for " +
                   std::to_string(floatsNeeded) + " and " + std::to_string(indicesNeeded));
        return;
    }
    getMesh_(vertices.data(), indices.data(), s);
}

}  // namespace platform
