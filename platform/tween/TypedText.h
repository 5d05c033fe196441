#pragma once
// Text typed out a little at a time. Progress counts UTF-16 units (what text fields count) of the
// visible text only: rich-text tags ("<b>", "<color=#FF0000>", "</size>") take no time, are copied whole
// and are closed at the cut, so a half-typed label never shows a broken or unclosed tag. A code point
// that needs two units appears once both fit.

#include <string>
#include <vector>

namespace platform {

class TypedText {
public:
    // With richText off every character is visible, '<' included.
    explicit TypedText(std::string text, bool richText = true);

    // UTF-16 units outside tags.
    int visibleLength() const { return visibleLength_; }
    // The text as typed up to `units` visible units (clamped); the whole text as given from
    // visibleLength() on.
    std::string prefix(int units) const;

private:
    enum class Kind { Visible, Open, Close, Other };
    struct Token {
        Kind kind;
        std::size_t begin;  // byte range in text_
        std::size_t end;
        int units;         // UTF-16 units of a visible code point
        std::string name;  // tag name of Open and Close
    };

    void tokenize(bool richText);
    // The length of a tag starting at `at`, or 0 when the '<' there starts none.
    std::size_t tagLength(std::size_t at) const;

    std::string text_;
    std::vector<Token> tokens_;
    int visibleLength_ = 0;
};

}  // namespace platform
