/*
 * Turns marked-up text into runs of uniform style in three passes: split the text into plain spans
 * and known tags, pair opening tags with closing ones, then walk the tokens with a stack of
 * styles. Tokens are views into the caller's string and are copied only when they reach a run, so
 * that string must stay alive during the parse. Text stores the raw markup and parses it again on
 * each call that asks for runs or shown text. Markup that cannot be read or paired is kept as
 * literal text.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

#include "platform/log/Log.h"

namespace platform::ui {
namespace {

enum class TagKind { Bold, Italic, Size, Color };

// The size and colour count only for opening tags of that kind. The source is kept for tags too,
// since an unmatched one is shown exactly as written.
struct Token {
    std::string_view source;  // the text, or the tag as written
    bool isTag = false;
    bool closing = false;
    TagKind kind = TagKind::Bold;
    int size = 0;
    Color color;
    bool matched = false;
};

// Names are compared exactly, so case matters: "red" is found, "Red" is not.
std::optional<Color> namedColor(std::string_view name) {
    static constexpr std::pair<std::string_view, std::uint32_t> kNames[] = {
        {"aqua", 0x00ffffff},   {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
        {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
        {"grey", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},    {"magenta", 0xff00ffff},
        {"maroon", 0x800000ff}, {"navy", 0x000080ff},      {"olive", 0x808000ff},   {"orange", 0xffa500ff},
        {"purple", 0x800080ff}, {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},  {"teal", 0x008080ff},
        {"white", 0xffffffff},  {"yellow", 0xffff00ff},
    };
    for (const auto& [n, packed] : kNames) {
        if (n == name) return Color::fromPacked(packed);
    }
    return std::nullopt;
}

std::optional<Color> parseColor(std::string_view value) {
    // One surrounding pair of quotes is dropped. The length test keeps a lone quote from counting
    // as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (value.empty() || value.front() != '#') return namedColor(value);
    // The lengths include the '#': six digits, or eight with alpha. The cast matters because
    // isxdigit is undefined for negative char values.
    bool hex = (value.size() == 7 || value.size() == 9) &&
               std::all_of(value.begin() + 1, value.end(),
                           [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    return hex ? Color::fromHex(value) : std::nullopt;
}

// A tag's inside ("b", "/color", "size=20") as a token; nothing when it is not a tag this text knows.
std::optional<Token> parseTag(std::string_view inside) {
    Token token;
    token.isTag = true;
    if (!inside.empty() && inside.front() == '/') {
        token.closing = true;
        inside.remove_prefix(1);
    }
    std::size_t eq = inside.find('=');
    // Without an '=' the position is npos and substr takes the whole tag as the name.
    std::string_view name = inside.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view{} : inside.substr(eq + 1);
    bool hasValue = eq != std::string_view::npos;
    if (token.closing && hasValue) return std::nullopt;
    if (name == "b" || name == "i") {
        if (hasValue) return std::nullopt;
        token.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        return token;
    }
    if (name == "size") {
        token.kind = TagKind::Size;
        if (token.closing) return token;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), token.size);
        // The number must use up the whole value, so "20px" is refused, as are an empty value, an
        // overflowing one and sizes below 1.
        if (error != std::errc() || end != value.data() + value.size() || token.size < 1) return std::nullopt;
        return token;
    }
    if (name == "color") {
        token.kind = TagKind::Color;
        if (token.closing) return token;
        std::optional<Color> color = parseColor(value);
        if (!color) return std::nullopt;
        token.color = *color;
        return token;
    }
    return std::nullopt;
}

std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    // The first character not yet put into a token. Text gathers from here until a known tag or
    // the end flushes it.
    std::size_t start = 0;
    auto flushText = [&](std::size_t end) {
        if (end <= start) return;
        Token plain;
        plain.source = text.substr(start, end - start);
        tokens.push_back(plain);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        std::size_t close = text.find('>', i + 1);
        // No '>' follows, so no later tag can be complete either; the rest is plain text.
        if (close == std::string_view::npos) break;
        std::optional<Token> tag = parseTag(text.substr(i + 1, close - i - 1));
        // Only this '<' is passed over, not everything up to the '>'. In "<<b>" the first try
        // reads "<b" and fails, the second finds the bold tag, and the first '<' is flushed as
        // text.
        if (!tag) continue;
        flushText(i);
        tag->source = text.substr(i, close - i + 1);
        tokens.push_back(*tag);
        start = close + 1;
        i = close;
    }
    flushText(text.size());
    return tokens;
}

// Pairs each closing tag with the open tag on top of the stack; anything left unpaired is plain text.
void matchTags(std::vector<Token>& tokens) {
    // Indices of opening tags still waiting for a partner. A closing tag of another kind leaves
    // the stack alone: in "<b><i>x</b></i>" only the italic pair matches, so both bold tags are
    // shown, the second one in italics.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.isTag) continue;
        if (!t.closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            t.matched = true;
            tokens[open.back()].matched = true;
            open.pop_back();
        }
    }
}

bool sameStyle(const TextRun& a, const TextRun& b) {
    return a.color == b.color && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view text, Color color, int size) {
    std::vector<Token> tokens = tokenize(text);
    matchTags(tokens);
    // The base style at the bottom is never popped, because matched tags are properly nested and
    // each pop follows its own push.
    std::vector<TextRun> styles{{{}, color, size, false, false}};
    std::vector<TextRun> runs;
    auto append = [&](std::string_view span) {
        const TextRun& style = styles.back();
        // Neighbouring spans of equal style share a run, so "a<b></b>c" gives the single run "ac".
        if (runs.empty() || !sameStyle(runs.back(), style))
            runs.push_back({{}, style.color, style.size, style.bold, style.italic});
        runs.back().text += span;
    };
    for (const Token& t : tokens) {
        if (!t.isTag || !t.matched) {
            append(t.source);
        } else if (t.closing) {
            styles.pop_back();
        } else {
            // Starts from the enclosing style, so a size tag inside bold text stays bold.
            TextRun style = styles.back();
            if (t.kind == TagKind::Bold) style.bold = true;
            if (t.kind == TagKind::Italic) style.italic = true;
            if (t.kind == TagKind::Size) style.size = t.size;
            if (t.kind == TagKind::Color) style.color = t.color;
            styles.push_back(style);
        }
    }
    return runs;
}

void Text::setFontSize(int size) {
    if (size < 1) {
        log::warning("Text::setFontSize: " + std::to_string(size) + " on '" + object().name() +
                     "' is not a size; it stays " + std::to_string(fontSize_));
        return;
    }
    fontSize_ = size;
}

std::vector<TextRun> Text::runs() const {
    Color color = drawColor();
    if (!richText_)
        return text_.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text_, color, fontSize_}};
    return parseRichText(text_, color, fontSize_);
}

std::string Text::displayedText() const {
    std::string shown;
    // Built from the runs, so unpaired tags appear here just as they are drawn.
    for (const TextRun& run : runs()) shown += run.text;
    return shown;
}

}  // namespace platform::ui
