/*
 * Cuts a text to its first visible units while keeping rich-text tags balanced. The constructor
 * splits the text once into tokens, each a byte range of text_ holding one code point or one whole
 * tag, and adds up visibleLength_. prefix() replays those tokens for each cut and changes no
 * state.
 */
#include "platform/tween/TypedText.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace platform {

namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Bytes of the UTF-8 sequence at `at`; a malformed byte stands alone, as text fields count it.
std::size_t codePointLength(std::string_view s, std::size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 1;
    if (at + length > s.size()) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(s[at + i]))) return 1;
    }
    return length;
}

bool isNameChar(char c) {
    // isalpha is undefined for negative values, which a signed char holds for bytes above 0x7F.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

TypedText::TypedText(std::string text, bool richText) : text_(std::move(text)) {
    tokenize(richText);
}

std::size_t TypedText::tagLength(std::size_t at) const {
    std::size_t i = at + 1;
    if (i < text_.size() && text_[i] == '/') ++i;
    // A letter must follow, so "a < b" and "<3" stay visible text.
    if (i >= text_.size() || !isNameChar(text_[i])) return 0;
    const std::size_t close = text_.find_first_of("<>", i);
    // Another '<' before any '>' means this one opened nothing: in "<b <i>" only "<i>" is a tag.
    if (close == std::string::npos || text_[close] == '<') return 0;
    return close + 1 - at;
}

void TypedText::tokenize(bool richText) {
    std::size_t at = 0;
    while (at < text_.size()) {
        const std::size_t tag = richText && text_[at] == '<' ? tagLength(at) : 0;
        if (tag > 0) {
            const bool closing = text_[at + 1] == '/';
            const std::size_t nameBegin = at + (closing ? 2 : 1);
            std::size_t nameEnd = nameBegin;
            while (nameEnd < at + tag && isNameChar(text_[nameEnd])) ++nameEnd;
            // "<br/>" becomes Other, so prefix() copies it but never adds a closing tag for it.
            const bool selfClosing = text_[at + tag - 2] == '/';
            const Kind kind = closing ? Kind::Close : selfClosing ? Kind::Other : Kind::Open;
            tokens_.push_back({kind, at, at + tag, 0, text_.substr(nameBegin, nameEnd - nameBegin)});
            at += tag;
            continue;
        }
        const std::size_t length = codePointLength(text_, at);
        // Four-byte sequences encode code points beyond U+FFFF, which take a surrogate pair in
        // UTF-16.
        const int units = length == 4 ? 2 : 1;
        tokens_.push_back({Kind::Visible, at, at + length, units, {}});
        visibleLength_ += units;
        at += length;
    }
}

std::string TypedText::prefix(int units) const {
    if (units >= visibleLength_) return text_;
    std::string out;
    std::vector<std::string_view> open;
    // Tags since the last visible unit join the output only when another visible unit follows, so the cut
    // never leaves an empty "<b></b>" behind.
    std::vector<const Token*> pending;
    int shown = 0;
    for (const Token& token : tokens_) {
        if (token.kind != Kind::Visible) {
            pending.push_back(&token);
            continue;
        }
        // Stops rather than skips: with one unit left, a two-unit code point holds back everything
        // after it.
        if (shown + token.units > units) break;
        shown += token.units;
        for (const Token* tag : pending) {
            out.append(text_, tag->begin, tag->end - tag->begin);
            if (tag->kind == Kind::Open) open.push_back(tag->name);
            if (tag->kind == Kind::Close) {
                // The search runs from the innermost open tag outwards. A reverse iterator's
                // base() lies one past its element, hence the std::next.
                const auto match = std::find(open.rbegin(), open.rend(), tag->name);
                if (match != open.rend()) open.erase(std::next(match).base());
            }
        }
        pending.clear();
        out.append(text_, token.begin, token.end - token.begin);
    }
    // For "<b>ab</b>c" cut at 2, the "</b>" is still pending when 'c' ends the loop, so it is
    // written here and gives "<b>ab</b>".
    for (auto it = open.rbegin(); it != open.rend(); ++it) out.append("</").append(*it).append(">");
    return out;
}

}  // namespace platform
