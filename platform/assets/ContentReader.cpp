#include "platform/assets/ContentReader.h"

#include <algorithm>

#include "platform/json/JsonDepth.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// nlohmann reports a byte offset; people look for lines and columns.
std::string lineAndColumn(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    const std::string_view before = text.substr(0, end);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lastBreak = before.rfind('\n');
    const std::size_t column = end - (lastBreak == std::string_view::npos ? 0 : lastBreak + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Drops nlohmann's "[json.exception.parse_error.101] parse error at line 1, column 2: " lead-in: the line
// and column are given in our own words already.
std::string parserReason(std::string what) {
    const std::size_t colon = what.find(": ");
    if (what.starts_with("[json.exception.parse_error") && colon != std::string::npos)
        return what.substr(colon + 2);
    // Other kinds ("[json.exception.out_of_range.406] number overflow parsing '1e309'") have no position.
    const std::size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

// Finds where and why a text the parser refused went wrong. Only parse errors carry their offset; a
// number past a double's range (out_of_range) does not, so the text is read again to the spot.
class ErrorLocator final : public nlohmann::json_sax<Json> {
public:
    std::size_t byte = 0;
    std::string reason;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::json::exception& e) override {
        // A parse error stands on the character that broke it; a number out of range is pointed at
        // from its first digit.
        const bool atToken =
            !dynamic_cast<const nlohmann::json::parse_error*>(&e) && token.size() <= position;
        byte = atToken ? position - token.size() + 1 : position;
        reason = parserReason(e.what());
        return false;
    }
};

}  // namespace

ContentReader::ContentReader(std::string file, const ObjectScope* objects)
    : file_(std::move(file)), objects_(objects) {}

ContentReader::Step ContentReader::at(std::string_view key) {
    path_.emplace_back(std::string(key));
    return Step(*this);
}

ContentReader::Step ContentReader::at(std::size_t index) {
    path_.emplace_back(index);
    return Step(*this);
}

std::string ContentReader::path() const {
    std::string out = "$";
    for (const auto& segment : path_) {
        if (const auto* key = std::get_if<std::string>(&segment)) {
            out += '.';
            out += *key;
        } else {
            out += '[' + std::to_string(std::get<std::size_t>(segment)) + ']';
        }
    }
    return out;
}

bool ContentReader::fail(std::string_view reason) {
    log::error(file_ + ": " + path() + ": " + std::string(reason));
    return false;
}

std::optional<Json> ContentReader::parse(std::string_view text) {
    // The object-tree builder, copies of values and nested records all recurse, and deep enough content
    // would run them off the end of the stack.
    if (const std::size_t deep = jsonTooDeepAt(text, kMaxDepth)) {
        fail("nested deeper than " + std::to_string(kMaxDepth) + " levels at " + lineAndColumn(text, deep));
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        ErrorLocator locator;
        locator.reason = parserReason(e.what());
        Json::sax_parse(text.begin(), text.end(), &locator);
        fail("not valid JSON at " + lineAndColumn(text, locator.byte) + ": " + locator.reason);
        return std::nullopt;
    }
}

std::string_view jsonTypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

bool checkKeys(const Json& object, std::span<const std::string_view> known, ContentReader& reader) {
    bool ok = true;
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        auto step = reader.at(key);
        ok = reader.fail("unknown key " + inQuotes(key));
    }
    return ok;
}

std::string inQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

}  // namespace platform
