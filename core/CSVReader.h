#pragma once
// A small reader of comma-separated text that calls back once per line. Double quotes enclose a field
// that holds commas, line feeds or (doubled) quotes; carriage returns are dropped everywhere, so CR LF and
// LF lines read alike. Fields are not trimmed, an empty line is one empty field, and a last line without
// a line feed is still reported, also when the text stops inside quotes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Kivo {

class CSVReader {
public:
    // The same field list is refilled for every line: copy what must outlive the call.
    using ReadLineDelegate = std::function<void(int line_index, const std::vector<std::string>& line)>;

    static void LoadFromString(std::string_view file_contents, const ReadLineDelegate& line_reader);
};

}  // namespace Kivo
