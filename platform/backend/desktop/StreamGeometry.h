#pragma once
// Geometry made afresh every frame on the CPU: sprites, line ribbons, text and particle billboards, and the
// interface's rectangles. Each appender adds triangles at the end of a stream; the renderer uploads the
// stream once per pass. Positions are in world space (screen pixels for the interface), so a stream draw
// needs no model matrix.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/backend/desktop/GpuTypes.h"
#include "platform/backend/desktop/ParticleVisuals.h"
#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/math/Vec4.h"

namespace platform {
class Font;
class LineRenderer;
class Mesh;
class SpriteRenderer;
class TextMesh;
}  // namespace platform

namespace platform::desktop {

class GlyphAtlas;

struct Stream {
    std::vector<GpuVertex> vertices;
    std::vector<std::uint32_t> indices;

    void clear() {
        vertices.clear();
        indices.clear();
    }
    std::size_t indexCount() const { return indices.size(); }
};

struct QuadCorner {
    Vec3 position;
    Vec2 uv;
    Color32 color;
};

// What a vertex of the shared transparent draw shows (kept in its second uv's x, which no streamed
// shader reads otherwise): its sprite's picture, the glyph atlas, no texture (lines), or no texture
// fading in along u (view cones).
enum class StreamShade { Picture = 0, Glyphs = 1, Plain = 2, FadeAlongU = 3 };
void shadeVertices(Stream& stream, std::size_t firstVertex, StreamShade shade);

// Corners in order around the quad (either way round: stream geometry is drawn from both sides).
void appendQuad(Stream& stream, const QuadCorner (&corners)[4]);

// The sprite in its object's x-y plane; nothing without a sprite.
void appendSprite(Stream& stream, const SpriteRenderer& sprite);
// A flat ribbon through the points that turns its face to the viewer; nothing below two points.
void appendLine(Stream& stream, const LineRenderer& line, Vec3 viewer);
// A developer's gizmo line: a ribbon `width` wide from `from` to `to`, its face turned to the viewer; nothing
// when it is seen end-on.
void appendSegment(Stream& stream, Vec3 from, Vec3 to, float width, Color color, Vec3 viewer);

// Text laid out in its object's x-y plane around the anchor, `preferred` (null: the default fonts) first.
struct TextLayout {
    std::string_view text;
    int fontSize = 10;
    // Local units per font pixel.
    float unitsPerPixel = 0.1f;
    int anchor =
        4;  // TextAnchor: column = anchor % 3 (left, centre, right), row = anchor / 3 (top, middle, bottom)
    Color32 color{255, 255, 255, 255};
    const Font* preferred = nullptr;
};
void appendText(Stream& stream, GlyphAtlas& atlas, const TextLayout& layout, const Mat4& localToWorld);
void appendTextMesh(Stream& stream, GlyphAtlas& atlas, const TextMesh& text);

// A sub-mesh moved into world space in white, its uvs scaled (xy) and offset (zw) as the vertex shaders
// do with "_MainTex_ST"; mesh colours and normals are left out (the streamed shaders read neither).
void appendMesh(Stream& stream, const Mesh& mesh, int subMesh, const Mat4& localToWorld, Vec4 uvScaleOffset);

// One camera-facing square per particle; right and up are the camera's world axes.
void appendParticles(Stream& stream, const ParticleSystem& system,
                     const std::vector<ParticleVisual>& particles, Vec3 right, Vec3 up);

}  // namespace platform::desktop
