/*
 * Feeds short texts to the CSV reader and compares the lines and fields it hands back. A helper
 * gathers the reader's callbacks into a list, and one parameterised test runs the whole table
 * through it. Many rows stop the text at an awkward point, such as inside quotes or after a comma,
 * where the outcome depends on what the last character was.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/CSVReader.h"

namespace {

using Line = std::vector<std::string>;
using Lines = std::vector<Line>;

Lines read(std::string_view text) {
    Lines lines;
    Kivo::CSVReader::LoadFromString(text, [&](int index, const Line& line) {
        // Checked before the line is added, so the indices must run 0, 1, 2 without gaps, empty
        // lines included.
        EXPECT_EQ(index, static_cast<int>(lines.size()));
        lines.push_back(line);
    });
    return lines;
}

struct Case {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::string_view text;
    Lines lines;
    // GoogleTest finds this by argument lookup and prints the name for a failing parameter.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class CsvReaderCase : public testing::TestWithParam<Case> {};

TEST_P(CsvReaderCase, ReadsTheLines) {
    EXPECT_EQ(read(GetParam().text), GetParam().lines);
}

// A line feed ends a line but doesn't open another: "a\n\nb\n" gives three lines, the middle one
// holding a single empty field, and nothing after "b".
INSTANTIATE_TEST_SUITE_P(
    CsvReader, CsvReaderCase,
    testing::Values(Case{"PlainLines", "Level,Kind\na,b\n", {{"Level", "Kind"}, {"a", "b"}}},
                    Case{"LastLineWithoutLineFeed", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
                    Case{"CrLfReadsLikeLf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
                    Case{"QuotedComma", "\"a,b\",c\n", {{"a,b", "c"}}},
                    Case{"DoubledQuoteInsideQuotes", "\"say \"\"hi\"\"\",x\n", {{"say \"hi\"", "x"}}},
                    Case{"LineFeedInsideQuotes", "\"two\nlines\",x\n", {{"two\nlines", "x"}}},
                    Case{"EmptyLineIsOneEmptyField", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
                    Case{"FieldsAreNotTrimmed", " Levels/L01 ,x\n", {{" Levels/L01 ", "x"}}},
                    Case{"TrailingCommaGivesAnEmptyField", "a,\n", {{"a", ""}}},
                    // A comma that is the last character ends the line at once, with no empty field after it.
                    Case{"TrailingCommaAtTheVeryEndEndsTheLine", "a,", {{"a"}}},
                    Case{"ClosingQuoteAtTheVeryEnd", "a,\"b\"", {{"a", "b"}}}, Case{"NothingAtAll", "", {}},
                    // The text ends in the middle of a line: that line still counts.
                    Case{"EndsInABareCarriageReturn", "a,b\r", {{"a", "b"}}},
                    Case{"EndsWithAnOpeningQuote", "a,\"", {{"a", ""}}},
                    Case{"EndsWithACommaInsideQuotes", "a,\"b,", {{"a", "b,"}}},
                    Case{"EndsWithALineFeedInsideQuotes", "a,\"b\n", {{"a", "b\n"}}},
                    Case{"EndsWithADoubledQuoteInsideQuotes", "a,\"b\"\"", {{"a", "b\""}}},
                    Case{"ALoneCarriageReturnAfterTheLastLineAddsNothing", "a\n\r", {{"a"}}},
                    // A carriage return is not there for the reader, also after a final comma.
                    Case{"TrailingCommaThenACarriageReturnAtTheVeryEnd", "a,\r", {{"a"}}},
                    Case{"TrailingCommaThenCrLfGivesAnEmptyField", "a,\r\nb", {{"a", ""}, {"b"}}},
                    Case{"CarriageReturnInsideQuotesIsDropped", "\"a\rb\",c\r", {{"ab", "c"}}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
