/*
 * Builds triangles on the CPU by appending vertices and indices to the end of a Stream. Each
 * appender notes the vertex count first and adds it to its own indices, so pieces from different
 * calls can sit in one stream. Sprites, segments, glyphs and particles become four corners handed
 * to appendQuad, while lines and meshes write their vertices directly because neighbouring
 * triangles share them. Positions leave here already transformed, so callers supply the matrix,
 * the viewer or the camera axes up front.
 */
#include "platform/backend/desktop/StreamGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/desktop/GlyphAtlas.h"
#include "platform/render/Font.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace platform::desktop {
namespace {

// The normal is fixed at -z and the second uv starts at zero, which equals StreamShade::Picture.
// Vertices therefore count as picture vertices until shadeVertices says otherwise.
GpuVertex vertexOf(const QuadCorner& c) {
    return GpuVertex{{c.position.x, c.position.y, c.position.z},
                     {0.0f, 0.0f, -1.0f},
                     {c.uv.x, c.uv.y},
                     {0.0f, 0.0f},
                     {c.color.r, c.color.g, c.color.b, c.color.a}};
}

// Text is rasterised at least this large and scaled down, so labels stay sharp when the camera comes close.
constexpr int kMinRasterSize = 32;
// Larger text is rasterised at this size and scaled up, which bounds the room one glyph can take
// in the atlas.
constexpr int kMaxRasterSize = 128;

}  // namespace

// The two triangles share the diagonal from corner 0 to corner 2. Corners given out of order
// around the quad would make them overlap and leave a gap.
void appendQuad(Stream& stream, const QuadCorner (&corners)[4]) {
    const auto base = static_cast<std::uint32_t>(stream.vertices.size());
    for (const QuadCorner& c : corners) stream.vertices.push_back(vertexOf(c));
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) stream.indices.push_back(base + i);
}

// Marks everything from firstVertex to the end of the stream. Take the vertex count before
// appending a piece and call this right after it, before another piece with a different shade is
// added.
void shadeVertices(Stream& stream, std::size_t firstVertex, StreamShade shade) {
    const auto value = static_cast<float>(shade);
    for (std::size_t i = firstVertex; i < stream.vertices.size(); ++i) stream.vertices[i].uv2[0] = value;
}

// Copies all of the mesh's vertices, even those the sub-mesh does not use, because the triangle
// indices count from the start of the mesh. Calling it for two sub-meshes copies the vertices
// twice.
void appendMesh(Stream& stream, const Mesh& mesh, int subMesh, const Mat4& localToWorld, Vec4 uvScaleOffset) {
    const auto base = static_cast<std::uint32_t>(stream.vertices.size());
    const auto& positions = mesh.vertices();
    const auto& uvs = mesh.uv();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // A mesh with fewer uvs than vertices gets zero for the rest, which the next step turns
        // into the plain offset (z, w).
        const Vec2 uv = i < uvs.size() ? uvs[i] : Vec2::zero();
        const QuadCorner corner{
            localToWorld.multiplyPoint3x4(positions[i]),
            {uv.x * uvScaleOffset.x + uvScaleOffset.z, uv.y * uvScaleOffset.y + uvScaleOffset.w},
            Color32(255, 255, 255, 255)};
        stream.vertices.push_back(vertexOf(corner));
    }
    for (std::uint32_t i : mesh.triangles(subMesh)) stream.indices.push_back(base + i);
}

void appendSprite(Stream& stream, const SpriteRenderer& renderer) {
    const auto& sprite = renderer.sprite();
    if (!sprite || !sprite->texture()) return;
    const Bounds local = sprite->bounds();
    const Rect r = sprite->rect();
    const auto tw = static_cast<float>(sprite->texture()->width());
    const auto th = static_cast<float>(sprite->texture()->height());
    // The sprite's rectangle is in texture pixels: xMin 64 and xMax 128 on a texture 256 wide give
    // u from 0.25 to 0.5. Flipping swaps only these coordinates, so the picture is mirrored inside
    // bounds that stay where they are.
    float u0 = r.xMin() / tw, u1 = r.xMax() / tw, v0 = r.yMin() / th, v1 = r.yMax() / th;
    if (renderer.flipX) std::swap(u0, u1);
    if (renderer.flipY) std::swap(v0, v1);
    const Mat4& toWorld = renderer.transform().localToWorldMatrix();
    const Vec3 lo = local.min();
    const Vec3 hi = local.max();
    const Color32 c(renderer.color);
    const QuadCorner corners[4] = {
        {toWorld.multiplyPoint3x4(Vec3(lo.x, lo.y, 0.0f)), {u0, v0}, c},
        {toWorld.multiplyPoint3x4(Vec3(hi.x, lo.y, 0.0f)), {u1, v0}, c},
        {toWorld.multiplyPoint3x4(Vec3(hi.x, hi.y, 0.0f)), {u1, v1}, c},
        {toWorld.multiplyPoint3x4(Vec3(lo.x, hi.y, 0.0f)), {u0, v1}, c},
    };
    appendQuad(stream, corners);
}

// Writes two vertices per point, one on each side of the line, and joins neighbouring pairs. Width
// and colour follow the distance travelled rather than the point number, so unevenly spaced points
// still taper evenly.
void appendLine(Stream& stream, const LineRenderer& line, Vec3 viewer) {
    std::vector<Vec3> points = line.worldPositions();
    // The first point is repeated with vertices of its own, since the closing end needs t = 1
    // while the start needs t = 0. Two points cannot enclose anything, so they stay an open line.
    if (line.loop && points.size() > 2) points.push_back(points.front());
    if (points.size() < 2) return;
    std::vector<float> along(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + (points[i] - points[i - 1]).magnitude();
    // When all points coincide the length is zero; dividing by 1 instead leaves t at 0 for each of
    // them.
    const float total = along.back() > 0.0f ? along.back() : 1.0f;
    const auto base = static_cast<std::uint32_t>(stream.vertices.size());
    Vec3 side = Vec3::right();
    for (std::size_t i = 0; i < points.size(); ++i) {
        // An inner joint takes its direction from both neighbours, so the two segments meet on one
        // shared edge. The clamped indices make the first and last points use their single
        // segment.
        const Vec3 ahead = points[std::min(i + 1, points.size() - 1)];
        const Vec3 behind = points[i == 0 ? 0 : i - 1];
        // Perpendicular to both the line and the direction to the viewer, which is what turns the
        // ribbon's face to the viewer at this joint.
        const Vec3 across = Vec3::cross(ahead - behind, viewer - points[i]).normalized();
        // A joint seen edge-on keeps the previous joint's side rather than collapsing.
        if (across.sqrMagnitude() > 0.0f) side = across;
        const float t = along[i] / total;
        // With a start width of 0.2 and an end width of 0.1, the middle (t = 0.5) gets 0.5 * 0.15
        // = 0.075 to each side.
        const float halfWidth = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t);
        const Color32 c(Color::lerp(line.startColor, line.endColor, t));
        stream.vertices.push_back(vertexOf({points[i] - side * halfWidth, {t, 0.0f}, c}));
        stream.vertices.push_back(vertexOf({points[i] + side * halfWidth, {t, 1.0f}, c}));
    }
    for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
        // Point i owns vertices 2i and 2i + 1 after base, so a and a + 1 are this joint's two
        // sides and a + 2 and a + 3 the next one's.
        const std::uint32_t a = base + 2 * i;
        stream.indices.insert(stream.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

// The side is worked out once, at `from`, and used at both ends, so the segment is a flat
// rectangle of constant width. A zero length or zero width also gives a zero side and adds
// nothing.
void appendSegment(Stream& stream, Vec3 from, Vec3 to, float width, Color color, Vec3 viewer) {
    const Vec3 side = Vec3::cross(to - from, viewer - from).normalized() * (0.5f * width);
    if (side.sqrMagnitude() == 0.0f) return;
    const Color32 c(color);
    const QuadCorner corners[4] = {
        {from - side, {0.0f, 0.0f}, c}, {to - side, {1.0f, 0.0f}, c}, {to + side, {1.0f, 1.0f}, c},
        {from + side, {0.0f, 1.0f}, c}};
    appendQuad(stream, corners);
}

void appendText(Stream& stream, GlyphAtlas& atlas, const TextLayout& layout, const Mat4& localToWorld) {
    if (layout.text.empty()) return;
    const int raster = std::clamp(layout.fontSize, kMinRasterSize, kMaxRasterSize);
    // Makes up for rasterising at another size: font size 10 at 0.1 units per pixel is rasterised
    // at 32 and scaled by 0.1 * 10 / 32 = 0.03125, so 32 raster pixels span 1 unit again.
    const float scale =
        layout.unitsPerPixel * static_cast<float>(std::max(layout.fontSize, 1)) / static_cast<float>(raster);
    const std::u32string text = decodeUtf8(layout.text);
    // These are views into `text`, which has to stay alive and unchanged until the glyphs are
    // written.
    std::vector<std::u32string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(U'\n', start);
        lines.emplace_back(
            std::u32string_view(text).substr(start, end == std::u32string::npos ? end : end - start));
        // The last line is added before the loop ends, so "a\n" gives two lines, the second empty
        // but still counted in the block's height.
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    const float lineHeight = atlas.lineHeight(layout.preferred, raster);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    const int column = layout.anchor % 3;
    const int row = layout.anchor / 3;
    // Local y points up and the anchor is at 0. Three lines of 40 pixels start at 0, 60 or 120,
    // which puts the block below, around or above the anchor.
    const float top = row == 0 ? 0.0f : row == 1 ? blockHeight * 0.5f : blockHeight;
    float baseline = top - atlas.ascent(layout.preferred, raster);
    for (std::u32string_view line : lines) {
        float width = 0.0f;
        // The line is measured first because centred and right-aligned lines need their full width
        // before the pen can be placed.
        for (char32_t c : line) width += atlas.glyph(layout.preferred, c, raster).advance;
        float pen = column == 0 ? 0.0f : column == 1 ? -width * 0.5f : -width;
        for (char32_t c : line) {
            const AtlasGlyph g = atlas.glyph(layout.preferred, c, raster);
            // A glyph without a picture, such as a space, adds no quad but still moves the pen.
            if (g.width > 0.0f) {
                const float x0 = (pen + g.left) * scale, x1 = (pen + g.left + g.width) * scale;
                // g.top is measured upwards from the baseline. The upper edge y1 goes with v0 and
                // the lower edge y0 with v1, since the atlas picture runs the other way.
                const float y1 = (baseline + g.top) * scale, y0 = (baseline + g.top - g.height) * scale;
                const QuadCorner corners[4] = {
                    {localToWorld.multiplyPoint3x4(Vec3(x0, y0, 0.0f)), {g.u0, g.v1}, layout.color},
                    {localToWorld.multiplyPoint3x4(Vec3(x1, y0, 0.0f)), {g.u1, g.v1}, layout.color},
                    {localToWorld.multiplyPoint3x4(Vec3(x1, y1, 0.0f)), {g.u1, g.v0}, layout.color},
                    {localToWorld.multiplyPoint3x4(Vec3(x0, y1, 0.0f)), {g.u0, g.v0}, layout.color},
                };
                appendQuad(stream, corners);
            }
            pen += g.advance;
        }
        baseline -= lineHeight;
    }
}

void appendTextMesh(Stream& stream, GlyphAtlas& atlas, const TextMesh& text) {
    const auto font = text.font();
    TextLayout layout;
    layout.text = text.text();
    layout.fontSize = text.fontSize;
    layout.unitsPerPixel = text.characterSize / 10.0f;
    layout.anchor = static_cast<int>(text.anchor);
    layout.color = Color32(text.color);
    // The engine's own label font is the CJK fallback; Latin text reads better in DejaVu first.
    layout.preferred = font && font != Font::builtin() ? font.get() : nullptr;
    appendText(stream, atlas, layout, text.transform().localToWorldMatrix());
}

void appendParticles(Stream& stream, const ParticleSystem& system,
                     const std::vector<ParticleVisual>& particles, Vec3 right, Vec3 up) {
    const float life = system.startLifetime > 0.0f ? system.startLifetime : 1.0f;
    for (const ParticleVisual& p : particles) {
        const float t = std::clamp(p.age / life, 0.0f, 1.0f);
        // Full size and colour for two thirds of the life, then shrinking and fading out.
        const float fade = t < 2.0f / 3.0f ? 1.0f : 1.0f - (t - 2.0f / 3.0f) * 3.0f;
        const float half = 0.5f * system.startSize * (0.5f + 0.5f * fade);
        Color c = system.startColor;
        c.a *= fade;
        const Color32 color(c);
        const Vec3 r = right * half;
        const Vec3 u = up * half;
        const QuadCorner corners[4] = {
            {p.position - r - u, {0.0f, 0.0f}, color},
            {p.position + r - u, {1.0f, 0.0f}, color},
            {p.position + r + u, {1.0f, 1.0f}, color},
            {p.position - r + u, {0.0f, 1.0f}, color},
        };
        appendQuad(stream, corners);
    }
}

}  // namespace platform::desktop
