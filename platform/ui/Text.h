#pragma once
// A text label: UTF-8 (CJK included, given a font with those glyphs), laid out in the rectangle by the
// alignment. With rich text on, <b>, <i>, <size=N> and <color=#RRGGBB[AA] or a colour name> mark up
// spans; a tag that is unknown or never closed shows as written. Without a font it draws with the
// engine's UI font.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Alignment.h"
#include "platform/ui/Graphic.h"

namespace platform {
class Font;
}

namespace platform::ui {

// A span of text drawn in one style.
struct TextRun {
    std::string text;
    Color color;
    int size = 14;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The spans of marked-up text in a base colour and size.
std::vector<TextRun> parseRichText(std::string_view text, Color color, int size);

namespace detail {
struct UiTypes;
}

class Text final : public Graphic {
public:
    static constexpr int kDefaultFontSize = 14;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    const std::shared_ptr<Font>& font() const { return font_; }
    void setFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
    int fontSize() const { return fontSize_; }
    // Sizes below 1 are refused with a warning.
    void setFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool supportRichText() const { return richText_; }
    void setSupportRichText(bool on) { richText_ = on; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing) { lineSpacing_ = spacing; }

    // What it draws: the spans in the draw colour (one span when rich text is off).
    std::vector<TextRun> runs() const;
    // The text as shown, without markup.
    std::string displayedText() const;

private:
    friend struct detail::UiTypes;

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = kDefaultFontSize;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    float lineSpacing_ = 1.0f;
};

}  // namespace platform::ui
