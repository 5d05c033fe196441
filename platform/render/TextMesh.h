#pragma once
// A text label in the world (floating damage numbers, level names): its text, colour, size and anchor,
// drawn with a font (the built-in one unless set). A missing font logs once and draws nothing.

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextAnchor.h"

namespace platform {

template <class T>
class TypeBuilder;

class TextMesh final : public Renderer {
public:
    // The fields content sets (the component registry reads them).
    static void describe(TypeBuilder<TextMesh>& type);

    RenderKind kind() const override { return RenderKind::Text; }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    Color color = Color::white();
    // World units per font pixel times ten, as content sets it: characterSize 1 at fontSize 10 is a line
    // one unit high.
    float characterSize = 1.0f;
    int fontSize = 10;
    TextAnchor anchor = TextAnchor::MiddleCenter;

    // The built-in font until one is set; null when neither is available.
    std::shared_ptr<Font> font() const;
    void setFont(std::shared_ptr<Font> font) { font_ = std::move(font); }

    // Size of the text in local units (width of the widest line, height of all lines).
    Vec2 localSize() const;
    Bounds bounds() const override;

private:
    std::string text_;
    std::shared_ptr<Font> font_;
};

}  // namespace platform
