#include "core/CSVReader.h"

#include <algorithm>
#include <iterator>

namespace Kivo {
namespace {

class LineBuilder {
public:
    explicit LineBuilder(const CSVReader::ReadLineDelegate& reader) : reader_(reader) {}

    void Append(char c) {
        field_ += c;
        pending_ = true;
    }
    void EndField() {
        line_.push_back(std::move(field_));
        field_.clear();
        pending_ = true;
    }
    void EndLine() {
        if (reader_) reader_(index_, line_);
        ++index_;
        line_.clear();
        pending_ = false;
    }
    // Something was read since the last line ended.
    bool Pending() const { return pending_; }
    void Touch() { pending_ = true; }

private:
    const CSVReader::ReadLineDelegate& reader_;
    std::string field_;
    std::vector<std::string> line_;
    int index_ = 0;
    bool pending_ = false;
};

}  // namespace

void CSVReader::LoadFromString(std::string_view file_contents, const ReadLineDelegate& line_reader) {
    // Carriage returns are not there at all as far as the reader is concerned, so "a,\r" ends like "a,".
    std::string text;
    text.reserve(file_contents.size());
    std::remove_copy(file_contents.begin(), file_contents.end(), std::back_inserter(text), '\r');

    LineBuilder line(line_reader);
    bool quoted = false;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        const bool last = i + 1 == size;
        if (c == '"') {
            line.Touch();
            if (!quoted) {
                quoted = true;
            } else if (last) {
                quoted = false;
                line.EndField();
                line.EndLine();
            } else if (text[i + 1] == '"') {
                line.Append('"');
                ++i;
            } else {
                quoted = false;
            }
        } else if ((c == ',' || c == '\n') && !quoted) {
            line.EndField();
            if (c == '\n' || last) line.EndLine();
        } else {
            line.Append(c);
            if (last) {
                line.EndField();
                line.EndLine();
            }
        }
    }
    // A text that stops inside quotes still ends its last line.
    if (line.Pending()) {
        line.EndField();
        line.EndLine();
    }
}

}  // namespace Kivo
