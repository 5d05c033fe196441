#pragma once
// Reading one content file (a template, a scene, a data asset): where in the JSON the reader stands, and
// one error line per problem, "file: json.path: reason". A problem spoils only the smallest unit it is in
// (a field, a component, an object), which the loaders then skip, so one typo never hides a whole level.

#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/json/JsonDepth.h"

namespace platform {

using Json = nlohmann::ordered_json;

class Object;

// The objects a file's references resolve against, by path from the file's root ("Model/HandR"; "" is
// the root itself). Data assets have none.
class ObjectScope {
public:
    virtual ~ObjectScope() = default;
    // Null when no object has that path.
    virtual Object* find(std::string_view path) const = 0;
};

class ContentReader {
public:
    // `file` names the file in error lines (its path inside the content root).
    explicit ContentReader(std::string file, const ObjectScope* objects = nullptr);

    const std::string& file() const { return file_; }
    // Null while the file has no objects to refer to.
    const ObjectScope* objects() const { return objects_; }
    void setObjects(const ObjectScope* objects) { objects_ = objects; }

    // Steps into a member or an element for as long as it lives, so error lines name the spot.
    class Step {
    public:
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        ~Step() { reader_.path_.pop_back(); }

    private:
        friend class ContentReader;
        explicit Step(ContentReader& reader) : reader_(reader) {}
        ContentReader& reader_;
    };
    [[nodiscard]] Step at(std::string_view key);
    [[nodiscard]] Step at(std::size_t index);

    // A spot saved for later: loaders read fields after the whole file's objects exist.
    using Location = std::vector<std::variant<std::string, std::size_t>>;
    Location location() const { return path_; }
    // Stands at `location` for as long as it lives.
    class Resume {
    public:
        Resume(const Resume&) = delete;
        Resume& operator=(const Resume&) = delete;
        ~Resume() { reader_.path_.swap(saved_); }

    private:
        friend class ContentReader;
        Resume(ContentReader& reader, Location location) : reader_(reader), saved_(std::move(location)) {
            reader_.path_.swap(saved_);
        }
        ContentReader& reader_;
        Location saved_;
    };
    [[nodiscard]] Resume resumeAt(Location location) { return Resume(*this, std::move(location)); }

    // "$.children[2].components[0].fields.speed"; "$" at the top.
    std::string path() const;

    // Logs "file: path: reason" as an error. Returns false, so a reader can `return reader.fail(...)`.
    bool fail(std::string_view reason);

    // Content never nests this deep; refusing deeper text keeps whatever walks the values off the end of
    // the stack (objects nested in "children" take two levels each).
    static constexpr int kMaxDepth = kJsonMaxDepth;

    // The file's text as one JSON value. Bad JSON (a number past a double's range included) or text
    // nested deeper than kMaxDepth is one error line, "file: $: reason", with the line and column.
    std::optional<Json> parse(std::string_view text);

private:
    std::string file_;
    const ObjectScope* objects_;
    Location path_;
};

// "a number", "a string", "null", ... for error lines.
std::string_view jsonTypeName(const Json& value);

// Checks that every key of `object` is one of `known`; each stranger is one error line. False if any.
bool checkKeys(const Json& object, std::span<const std::string_view> known, ContentReader& reader);
inline bool checkKeys(const Json& object, std::initializer_list<std::string_view> known,
                      ContentReader& reader) {
    return checkKeys(object, std::span<const std::string_view>(known.begin(), known.size()), reader);
}

// "\"text\"", for error lines.
std::string inQuotes(std::string_view text);

}  // namespace platform
