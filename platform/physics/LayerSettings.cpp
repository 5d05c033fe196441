/*
 * Loads the layer names and the pairs of layers that make contact from a JSON file into Physics.
 * load() parses the text, readSettings() turns it into a Settings value, and apply() then writes
 * that to the global tables. Names are read before contacts because contacts refer to layers by
 * name. Nothing in Physics changes until reading has succeeded, so a refused file leaves the
 * current settings in place.
 */
#include "platform/physics/LayerSettings.h"

#include <array>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/assets/ContentReader.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/storage/Files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

using LayerNames = std::array<std::string, Physics::kLayerCount>;
using Contacts = std::vector<std::pair<int, int>>;

int layerNamed(const LayerNames& names, const std::string& name) {
    // Unnamed layers hold an empty string, so an empty name must not match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < Physics::kLayerCount; ++i) {
        if (names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

// A name that two layers share would make layerFromName answer one of them at random, so a repeat
// refuses the whole list.
std::optional<LayerNames> readNames(const Json& value, ContentReader& reader) {
    auto step = reader.at("layers");
    LayerNames names;
    if (!FieldCodec<LayerNames>::read(value, names, reader)) return std::nullopt;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The search returns the lowest index with this name, so any other index than i means a
        // repeat. With "Prop" at 2 and 5, i = 5 finds 2 and the list is refused. Empty names give
        // -1 and may repeat.
        const int first = layerNamed(names, names[i]);
        if (first < 0 || static_cast<std::size_t>(first) == i) continue;
        auto element = reader.at(i);
        reader.fail(inQuotes(names[i]) + " already names layer " + std::to_string(first));
        return std::nullopt;
    }
    return names;
}

// A layer named in contacts, or -1 after an error line.
int knownLayer(const Json& value, const LayerNames& names, ContentReader& reader) {
    std::string name;
    if (!FieldCodec<std::string>::read(value, name, reader)) return -1;
    const int layer = layerNamed(names, name);
    if (layer < 0) reader.fail("no layer is named " + inQuotes(name));
    return layer;
}

void readPartners(int layer, const Json& list, const LayerNames& names, ContentReader& reader,
                  Contacts& out) {
    if (!detail::expectList(list, reader)) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto element = reader.at(i);
        const int other = knownLayer(list[i], names, reader);
        // An unknown partner is reported and left out; the rest of the list still counts.
        if (other >= 0) out.emplace_back(layer, other);
    }
}

// {"Characters": ["Trigger", "Prop"], ...}: each layer with the layers it raises contacts with.
std::optional<Contacts> readContacts(const Json& value, const LayerNames& names, ContentReader& reader) {
    auto step = reader.at("contacts");
    if (!value.is_object()) {
        reader.fail("expected an object of layer names, got " + std::string(jsonTypeName(value)));
        return std::nullopt;
    }
    Contacts contacts;
    for (const auto& [key, partners] : value.items()) {
        auto entry = reader.at(key);
        // The key is wrapped as a JSON value so that it goes through the same reading and lookup
        // as a partner name. If it is unknown, its whole list is skipped, but the other keys are
        // still read.
        const int layer = knownLayer(Json(key), names, reader);
        if (layer >= 0) readPartners(layer, partners, names, reader, contacts);
    }
    return contacts;
}

void apply(const LayerNames& names, const Contacts& contacts) {
    for (int a = 0; a < Physics::kLayerCount; ++a) {
        Physics::setLayerName(a, names[static_cast<std::size_t>(a)]);
        // Starting b at a visits each pair once, a layer with itself included: for a = 1 the pairs
        // are (1, 1), (1, 2) and so on. This relies on setLayerCollision treating (a, b) and (b,
        // a) as one pair.
        for (int b = a; b < Physics::kLayerCount; ++b) Physics::setLayerCollision(a, b, false);
    }
    // Runs after everything is switched off, so a pair the file does not list ends up off whatever
    // it was before. A pair listed from both sides is just switched on twice.
    for (const auto& [a, b] : contacts) Physics::setLayerCollision(a, b, true);
}

bool required(const Json& json, const char* key, ContentReader& reader) {
    if (json.contains(key)) return true;
    return reader.fail(std::string("needs \"") + key + "\"");
}

struct Settings {
    LayerNames names;
    Contacts contacts;
};

std::optional<Settings> readSettings(const Json& json, ContentReader& reader) {
    if (!json.is_object()) {
        reader.fail("expected an object, got " + std::string(jsonTypeName(json)));
        return std::nullopt;
    }
    checkKeys(json, {"layers", "contacts"}, reader);
    bool complete = required(json, "layers", reader);
    // required() stands before the && so that it runs even when "layers" is missing, and one load
    // reports both missing keys.
    complete = required(json, "contacts", reader) && complete;
    if (!complete) return std::nullopt;
    // Both keys are known to exist from here on, so the lookups need not handle a missing one.
    std::optional<LayerNames> names = readNames(json["layers"], reader);
    if (!names) return std::nullopt;
    std::optional<Contacts> contacts = readContacts(json["contacts"], *names, reader);
    if (!contacts) return std::nullopt;
    return Settings{std::move(*names), std::move(*contacts)};
}

}  // namespace

fs::path LayerSettings::defaultFile() {
    fs::path resources = Resources::contentRoot();
    // For "data/Resources/" parent_path() only strips the slash, giving "data/Resources"; the next
    // parent_path() then gives "data", and the result is "data/Layers.json". Without this step the
    // file would be sought inside the resources folder.
    if (!resources.has_filename()) resources = resources.parent_path();  // a trailing '/'
    return resources.parent_path() / "Layers.json";
}

bool LayerSettings::load(const fs::path& file) {
    ContentReader reader(file.filename().string());
    std::error_code ec;
    // The error_code form does not throw on a file system error; a path that cannot be examined
    // counts as having no file.
    if (!fs::is_regular_file(file, ec)) {
        log::warning(reader.file() + ": no layer settings at " + file.string() +
                     "; the layers keep their current names and contacts");
        return false;
    }
    const std::optional<std::string> text = Files::readAllText(file);
    if (!text) return reader.fail("the file cannot be read");
    const std::optional<Json> json = reader.parse(*text);
    // A parse failure skips readSettings(), so both kinds of failure leave through the same check
    // below.
    const std::optional<Settings> settings = json ? readSettings(*json, reader) : std::nullopt;
    if (!settings) return false;
    apply(settings->names, settings->contacts);
    return true;
}

}  // namespace platform
