#pragma once
// The publisher configuration's text form: one "key=value" line per entry, white space around both
// trimmed. A line without "=" is a key with an empty value; a line with more than one "=" is ignored,
// and there are no comments. A key that comes again replaces the earlier value and takes the later
// line's place, so the entries keep the file's order of last appearance.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zorva {

// Key and value text, in file order.
using ZRVPropertiesTable = std::vector<std::pair<std::string, std::string>>;

class ZRVProperties {
public:
    ZRVProperties() = delete;

    // The file inside the application's asset directory; an unreadable one gives an empty table.
    static ZRVPropertiesTable Load(const std::string& file);
    static ZRVPropertiesTable Parse(std::string_view text);
};

}  // namespace Zorva
