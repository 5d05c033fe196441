/*
 * Reads a property-list file from the streamed assets and returns its top dictionary as key-value
 * pairs. The Get methods build the path and load the text, then ParsePlist walks it with a cursor
 * that only moves forward. AddEntry has to consume a value completely, closing tag included, so
 * that the cursor stands before the next key. The XML is not validated: when the expected sequence
 * breaks off, the pairs gathered so far are the result.
 */
#include "publisher/ZRVLoadPlistConfig.h"

#include <optional>
#include <string_view>

#include "platform/engine/Application.h"
#include "platform/storage/Files.h"
#include "platform/text/Text.h"
#include "publisher/ZRVDebugger.h"

namespace Zorva {

namespace {

// 1 << 20 is 1,048,576, the limit given to the file reader by both loading methods.
constexpr std::size_t kPlistSizeLimit = 1 << 20;

// A cursor over property-list XML: just enough to read the flat key-value dictionary of the
// configuration.
class PlistCursor {
public:
    // The cursor does not copy the text, so the string must outlive it.
    explicit PlistCursor(std::string_view text) : text_(text) {}

    // The next element's tag name, "/" + name for a closing tag and name + "/" for an empty element
    // ("key", "/dict", "true/"); the prolog, comments and the document type are skipped. Nothing at the
    // end.
    std::optional<std::string> NextTag() {
        while (true) {
            const auto open = text_.find('<', pos_);
            if (open == std::string_view::npos) return std::nullopt;
            // Comments are tested before the search for '>', because a comment may contain tags:
            // "<!-- <key> -->" would otherwise end at the first '>'.
            if (text_.compare(open, 4, "<!--") == 0) {
                pos_ = Past(text_.find("-->", open), 3);
                continue;
            }
            const auto close = text_.find('>', open);
            if (close == std::string_view::npos) return std::nullopt;
            pos_ = close + 1;
            const std::string_view inside = text_.substr(open + 1, close - open - 1);
            if (inside.empty() || inside.front() == '?' || inside.front() == '!') continue;
            const bool empty = inside.back() == '/';
            // The search starts at index 1 so that the slash of a closing tag stays in the name:
            // "/dict" remains "/dict". Attributes are cut off, and "true/" becomes "true", to
            // which the next line adds the slash again.
            const std::string_view name = inside.substr(0, inside.find_first_of(" \t\r\n/", 1));
            return std::string(name) + (empty ? "/" : "");
        }
    }

    // The text up to the closing tag of `name`, entities decoded.
    std::string TextUntilClose(std::string_view name) {
        std::string closing = "</";
        closing.append(name).append(">");
        // Without a closing tag the text is empty and the cursor goes to the end, so the next
        // NextTag gives nothing.
        const auto end = text_.find(closing, pos_);
        const std::string_view raw = text_.substr(pos_, end == std::string_view::npos ? 0 : end - pos_);
        pos_ = Past(end, closing.size());
        return Decode(raw);
    }

    // Skips a container element whose opening tag was just read.
    void SkipContainer(std::string_view name) {
        std::string closing = "/";
        closing.append(name);
        // Depth starts at 1 for the tag already read. For an array within an array it runs 1, 2,
        // 1, 0. Other elements do not count, nor does an empty "array/", which has no closing tag
        // to balance.
        int depth = 1;
        while (depth > 0) {
            const std::optional<std::string> tag = NextTag();
            if (!tag) return;
            if (*tag == name) ++depth;
            if (*tag == closing) --depth;
        }
    }

private:
    // Adding to npos would wrap round (npos + 3 is 2) and send the cursor back to the start, so a
    // failed search maps to the end of the text.
    std::size_t Past(std::size_t found, std::size_t length) const {
        return found == std::string_view::npos ? text_.size() : found + length;
    }

    static std::string Decode(std::string_view raw) {
        static constexpr std::pair<std::string_view, char> kEntities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        std::string out;
        // One pass, and decoded characters are not read again: "&amp;lt;" becomes "&lt;", not "<".
        // Anything outside the table, numeric references included, is copied unchanged.
        for (std::size_t i = 0; i < raw.size();) {
            bool replaced = false;
            for (const auto& [entity, character] : kEntities) {
                if (raw.compare(i, entity.size(), entity) == 0) {
                    out += character;
                    i += entity.size();
                    replaced = true;
                    break;
                }
            }
            if (!replaced) out += raw[i++];
        }
        return out;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Adds the entry of the value element whose tag was just read; kinds the configuration does not use are
// skipped.
void AddEntry(PlistCursor& cursor, std::string_view tag, std::string key, std::vector<PrefPair>& pairs) {
    if (tag == "true/" || tag == "false/") {
        pairs.push_back({std::move(key), tag == "true/"});
    } else if (tag == "string/") {
        // An empty element has no closing tag; TextUntilClose would run on to the end of a later
        // string and swallow the entries between.
        pairs.push_back({std::move(key), std::string()});
    } else if (tag == "string" || tag == "date") {
        pairs.push_back({std::move(key), cursor.TextUntilClose(tag)});
    } else if (tag == "integer") {
        pairs.push_back({std::move(key), platform::text::parseIntLenient(cursor.TextUntilClose(tag))});
    } else if (tag == "real") {
        // A real that cannot be parsed is stored as 0 and keeps its key.
        pairs.push_back(
            {std::move(key), platform::text::parseFloatInvariant(cursor.TextUntilClose(tag)).value_or(0.0f)});
    } else if (tag == "array" || tag == "dict" || tag == "data") {
        // The key is dropped with its value. The contents must still be passed over, or a nested
        // tag would be taken for the next key and end the parse.
        cursor.SkipContainer(tag);
    }
}

}  // namespace

std::string ZRVLoadPlistConfig::resourcePath() {
    return platform::Application::streamingAssetsPath() + "/Configs/";
}

std::vector<PrefPair> ZRVLoadPlistConfig::GetZorvaConfig(const std::string& configPath,
                                                         const std::string& configFile) {
    return GetAllFromPlist(resourcePath() + configPath + "/" + configFile + extraStr);
}

std::vector<PrefPair> ZRVLoadPlistConfig::GetAllFromPlist(const std::string& configPath) {
    std::error_code error;
    const std::optional<std::string> text = platform::Files::readAllText(configPath, kPlistSizeLimit, error);
    // Whatever kept the text from being read, the same line is logged and the result is empty.
    if (!text) {
        ZRVDebugger::LogError(configPath + " Not Exist!");
        return {};
    }
    return ParsePlist(*text);
}

std::vector<PrefPair> ZRVLoadPlistConfig::GetAllFromXML(const std::string& configPath) {
    std::error_code error;
    // Here configPath is relative to the Configs folder and has no extension, unlike the full path
    // GetAllFromPlist takes.
    const std::optional<std::string> text =
        platform::Files::readAllText(resourcePath() + configPath + ".xml", kPlistSizeLimit, error);
    if (!text) {
        ZRVDebugger::LogError(configPath + " Not Exist!");
        return {};
    }
    return ParsePlist(*text);
}

std::vector<PrefPair> ZRVLoadPlistConfig::ParsePlist(const std::string& text) {
    PlistCursor cursor(text);
    std::optional<std::string> tag;
    // Everything before the first dictionary is skipped, the outer plist tag included. Without a
    // dictionary the cursor is at its end and the loop below does not run.
    while ((tag = cursor.NextTag()) && *tag != "dict") {
    }
    std::vector<PrefPair> pairs;
    // The closing "/dict" normally ends the loop. For <key>A</key><integer>3</integer></dict> it
    // adds the pair A, 3, then stops.
    while ((tag = cursor.NextTag()) && *tag == "key") {
        std::string key = cursor.TextUntilClose("key");
        const std::optional<std::string> valueTag = cursor.NextTag();
        if (!valueTag) break;
        AddEntry(cursor, *valueTag, std::move(key), pairs);
    }
    return pairs;
}

}  // namespace Zorva
