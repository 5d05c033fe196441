/*
 * Reads configuration text into an ordered key and value table: Load fetches the text and hands it
 * to Parse, which splits and trims it and stores each pair through Put.
 */
#include "publisher/ZRVProperties.h"

#include <algorithm>

#include "platform/text/Text.h"
#include "publisher/ZRVFileTools.h"

namespace Zorva {

namespace {

// Spaces, tabs and carriage returns, so files written on any system read alike.
std::string_view TrimLine(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    // A blank text ends here, because substr from npos would throw.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

void Put(ZRVPropertiesTable& table, std::string key, std::string value) {
    // Erasing before appending keeps keys unique: a=1, b=2, a=3 ends as b=2, a=3.
    std::erase_if(table, [&](const auto& entry) { return entry.first == key; });
    table.emplace_back(std::move(key), std::move(value));
}

}  // namespace

ZRVPropertiesTable ZRVProperties::Load(const std::string& file) {
    return Parse(ZRVFileTools::WebRequestFile(file).value_or(std::string()));
}

ZRVPropertiesTable ZRVProperties::Parse(std::string_view text) {
    ZRVPropertiesTable table;
    table.reserve(16);
    for (const std::string& rawLine : platform::text::split(text, '\n')) {
        // A view into rawLine, valid only within this pass of the loop.
        const std::string_view line = TrimLine(rawLine);
        if (line.empty()) continue;
        const std::vector<std::string> parts = platform::text::split(line, '=');
        if (parts.size() > 2) continue;  // the value itself holds "=": not an entry
        const std::string value = parts.size() == 2 ? std::string(TrimLine(parts[1])) : std::string();
        Put(table, std::string(TrimLine(parts[0])), value);
    }
    return table;
}

}  // namespace Zorva
