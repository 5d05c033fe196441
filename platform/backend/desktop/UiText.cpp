/*
 * Lays out styled text in three steps that must run in order: place() turns the runs into one list
 * of measured characters, wrap() cuts that list into lines, and emit() positions the lines and
 * writes a quad per visible glyph. Layout is computed in rectangle units, while glyphs are
 * requested in screen pixels; pixels() and unit() convert between the two. Lines refer to
 * characters by index, so the list must not change once wrapping starts.
 */
#include "platform/backend/desktop/UiText.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/desktop/GlyphAtlas.h"
#include "platform/render/Font.h"
#include "platform/ui/DrawList.h"

namespace platform::desktop {
namespace {

// Sideways shift per unit of height above the baseline: a point 10 units up moves 2 to the right,
// and parts below the baseline move left.
constexpr float kItalicLean = 0.2f;

// One entry per character, newlines included. `run` leads back to the style it is drawn in.
struct Placed {
    char32_t c;
    std::size_t run;
    float advance;  // in rectangle units
};

// Covers glyphs_[begin] up to but not including glyphs_[end]. The newline that ends a line is left
// out of it.
struct Line {
    std::size_t begin;
    std::size_t end;
    float width = 0.0f;
    float height = 0.0f;
    float ascent = 0.0f;
};

bool isCjk(char32_t c) {
    return c >= 0x2E80 && c <= 0x9FFF;
}
bool breaksAfter(char32_t c) {
    return c == U' ' || c == U'\t' || isCjk(c);
}

// Meant for a single append(): the collected glyphs and lines are not cleared, and the item and
// style are held by reference, so both must outlive it.
class Layout {
public:
    Layout(GlyphAtlas& atlas, const ui::UiDrawItem& item, const UiTextStyle& style)
        : atlas_(atlas), item_(item), style_(style) {
        const auto font = item.font;
        preferred_ = font && font != Font::builtin() ? font.get() : nullptr;
    }

    void append(Stream& stream) {
        place();
        wrap();
        emit(stream);
    }

private:
    // Size 14 at 1.5 pixels per unit is rasterised at 21 pixels, and unit() brings it back to 14
    // units. Beyond the limits the clamped size also sets the advances, so spacing still fits the
    // glyphs drawn.
    int pixels(std::size_t run) const {
        return std::clamp(
            static_cast<int>(std::lround(static_cast<float>(item_.runs[run].size) * style_.pixelsPerUnit)), 4,
            256);
    }
    const Font* fontOf(std::size_t run) const {
        return item_.runs[run].bold && !preferred_ && style_.bold ? style_.bold : preferred_;
    }
    float unit() const { return 1.0f / style_.pixelsPerUnit; }

    void place() {
        for (std::size_t r = 0; r < item_.runs.size(); ++r) {
            for (char32_t c : decodeUtf8(item_.runs[r].text)) {
                const float advance =
                    c == U'\n' ? 0.0f : atlas_.glyph(fontOf(r), c, pixels(r)).advance * unit();
                // A newline is kept with zero advance, so that wrap() can find it without it
                // adding width.
                glyphs_.push_back({c, r, advance});
            }
        }
    }

    void close(std::size_t begin, std::size_t end) {
        Line line{begin, end};
        for (std::size_t i = begin; i < end; ++i) line.width += glyphs_[i].advance;
        // Trailing spaces take no room at the line's end.
        for (std::size_t i = end; i > begin && glyphs_[i - 1].c == U' '; --i)
            line.width -= glyphs_[i - 1].advance;
        auto measure = [&](std::size_t run) {
            line.height = std::max(line.height, atlas_.lineHeight(fontOf(run), pixels(run)) * unit());
            line.ascent = std::max(line.ascent, atlas_.ascent(fontOf(run), pixels(run)) * unit());
        };
        if (begin == end) {
            // An empty line is as tall as the style it breaks in.
            measure(glyphs_.empty() ? 0 : glyphs_[std::min(begin, glyphs_.size() - 1)].run);
        } else {
            for (std::size_t i = begin; i < end; ++i) measure(glyphs_[i].run);
        }
        // Spacing is applied to the height but not the ascent, so in top-aligned text it leaves
        // the first baseline in place.
        line.height *= item_.lineSpacing;
        lines_.push_back(line);
    }

    // Greedy wrapping: fills a line until a glyph does not fit, then closes it at the best cut and
    // carries the remainder over.
    void wrap() {
        const float limit = item_.rect.width;
        std::size_t start = 0;
        std::size_t breakAt = 0;  // one past the last break opportunity in the current line; 0: none
        float width = 0.0f;
        for (std::size_t i = 0; i < glyphs_.size(); ++i) {
            const Placed& g = glyphs_[i];
            if (g.c == U'\n') {
                close(start, i);
                start = i + 1;
                breakAt = 0;
                width = 0.0f;
                continue;
            }
            // Spaces may hang over the edge rather than open a new line. Requiring i > start gives
            // each wrapped line at least one glyph, so a rectangle narrower than a character still
            // ends the loop.
            if (width + g.advance > limit && i > start && g.c != U' ') {
                // A CJK character may start the next line on its own; otherwise go back to the last break.
                const std::size_t cut = isCjk(g.c) ? i : (breakAt > start ? breakAt : i);
                close(start, cut);
                start = cut;
                width = 0.0f;
                // Glyphs between the cut and i now belong to the new line, so their width is
                // counted again. They contain no break opportunity, since the cut was at the
                // latest one.
                for (std::size_t k = cut; k < i; ++k) width += glyphs_[k].advance;
                breakAt = 0;
            }
            width += g.advance;
            if (breaksAfter(g.c)) breakAt = i + 1;
        }
        // Closes whatever is left, even when it is empty, so a final newline adds a blank line and
        // empty text still has one line.
        close(start, glyphs_.size());
    }

    void emit(Stream& stream) {
        const int anchor = static_cast<int>(item_.alignment);
        const int column = anchor % 3;
        const int row = anchor / 3;
        float total = 0.0f;
        for (const Line& l : lines_) total += l.height;
        const Rect& r = item_.rect;
        // y points up, so `top` is the block's upper edge and moves down line by line. Text taller
        // than the rectangle spills over according to its alignment.
        float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + total * 0.5f : r.yMin() + total;
        for (const Line& line : lines_) {
            // The ascent is the largest in the line, so runs of different sizes share one
            // baseline.
            const float baseline = top - line.ascent;
            float pen = column == 0   ? r.xMin()
                        : column == 1 ? r.center().x - line.width * 0.5f
                                      : r.xMax() - line.width;
            for (std::size_t i = line.begin; i < line.end; ++i) {
                quad(stream, glyphs_[i], pen, baseline);
                pen += glyphs_[i].advance;
            }
            top -= line.height;
        }
    }

    void quad(Stream& stream, const Placed& p, float pen, float baseline) {
        // Must use the same font and size as place(), or the picture would not fit the advance
        // already laid out.
        const AtlasGlyph g = atlas_.glyph(fontOf(p.run), p.c, pixels(p.run));
        if (g.width <= 0.0f) return;
        const ui::TextRun& run = item_.runs[p.run];
        const float u = unit();
        const float x0 = pen + g.left * u, x1 = x0 + g.width * u;
        const float y1 = baseline + g.top * u, y0 = y1 - g.height * u;
        const float lean = run.italic ? kItalicLean : 0.0f;
        const Color32 c(run.color);
        const Mat4& m = item_.localToWorld;
        const QuadCorner corners[4] = {
            {m.multiplyPoint3x4({x0 + (y0 - baseline) * lean, y0, 0.0f}), {g.u0, g.v1}, c},
            {m.multiplyPoint3x4({x1 + (y0 - baseline) * lean, y0, 0.0f}), {g.u1, g.v1}, c},
            {m.multiplyPoint3x4({x1 + (y1 - baseline) * lean, y1, 0.0f}), {g.u1, g.v0}, c},
            {m.multiplyPoint3x4({x0 + (y1 - baseline) * lean, y1, 0.0f}), {g.u0, g.v0}, c},
        };
        appendQuad(stream, corners);
    }

    GlyphAtlas& atlas_;
    const ui::UiDrawItem& item_;
    const UiTextStyle& style_;
    const Font* preferred_ = nullptr;
    std::vector<Placed> glyphs_;
    std::vector<Line> lines_;
};

}  // namespace

void appendUiText(Stream& stream, GlyphAtlas& atlas, const ui::UiDrawItem& text, const UiTextStyle& style) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values; unit() divides by this number.
    if (text.runs.empty() || !(style.pixelsPerUnit > 0.0f)) return;
    Layout(atlas, text, style).append(stream);
}

}  // namespace platform::desktop
