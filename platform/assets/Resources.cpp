/*
 * Maps a logical path and a root type to a loaded object and caches the outcome. Kinds and
 * built-ins sit in one process-wide table, while the cache is a facility of the running engine, so
 * loading needs a current engine and registration does not. findResource checks the path, tries
 * built-ins first and then each file kind of the type through loadFile, which fills the cache
 * entry. findAllResources only collects paths from disk and sends them through findResource, so
 * both give the same objects.
 */
#include "platform/assets/Resources.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "platform/assets/Loaders.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct Kind {
    std::string name;
    std::string extension;
    std::type_index root;
    detail::ResourceLoader load;
};

struct Builtin {
    std::type_index root;
    std::string path;
    std::function<detail::LoadedResource()> make;
};

// The order of kinds is significant: findResource tries them front to back, and forgetTemplate
// relies on templates being the first.
struct KindTable {
    std::vector<Kind> kinds;
    std::vector<Builtin> builtins;
    std::vector<std::pair<std::type_index, std::string>> builtinKinds;  // kinds without files, by name

    // The kinds of this facility come first, whatever order the other facilities register theirs in.
    KindTable() {
        kinds.push_back({"template", ".tpl.json", typeid(Object), &detail::loadTemplateFile});
        kinds.push_back({"data asset", ".asset.json", typeid(DataAsset), &detail::loadDataAssetFile});
        kinds.push_back({"text", ".csv", typeid(TextAsset), &detail::loadTextFile});
        kinds.push_back({"text", ".txt", typeid(TextAsset), &detail::loadTextFile});
    }
};

// A function-local static is built on first use, so other facilities can register kinds without
// depending on initialisation order between source files.
KindTable& kindTable() {
    static KindTable table;
    return table;
}

fs::path& contentRootSetting() {
    static fs::path root = fs::path(MEADOWRAID_CONTENT_ROOT) / "Resources";
    return root;
}

// An entry with no object records a failed or missing load. isTemplate marks objects that the
// engine owns and that must be destroyed explicitly.
struct Entry {
    bool isTemplate = false;
    detail::LoadedResource value;
};

// What the running engine has loaded: the same path keeps giving the same object until the engine stops.
// Failures are remembered too, so a broken file is reported once.
struct ResourceCache {
    std::map<std::pair<std::string, std::string>, Entry> entries;  // (kind name + extension or "builtin", path)

    // Template roots have an empty owner, so dropping the entry would not end them; they are
    // destroyed first, unless already gone. Other assets are released with their owner and live on
    // if shared elsewhere.
    void clear() {
        for (auto& [key, entry] : entries) {
            if (entry.isTemplate && entry.value.alive) destroy(static_cast<Object*>(entry.value.object));
        }
        entries.clear();
    }
};

ResourceCache* runningCache(std::string_view path) {
    Engine* engine = Engine::current();
    if (!engine) {
        log::error("Resources: no engine is running; \"" + std::string(path) + "\" was not loaded");
        return nullptr;
    }
    return &engine->facility<ResourceCache>();
}

// Strictly longer, so that something is left for the logical path: "a.csv" ends with ".csv", but a
// file named just ".csv" does not count.
bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() > suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Checks alive as well, because a cached object may have been destroyed since it was loaded; the
// entry then reads as missing.
const detail::LoadedResource* result(const Entry& entry) {
    return entry.value.object && entry.value.alive ? &entry.value : nullptr;
}

const detail::LoadedResource* loadBuiltin(ResourceCache& cache, const Builtin& builtin) {
    Entry& entry = cache.entries[{"builtin", builtin.path}];
    // Unlike a file, a built-in whose maker gave nothing is made again on the next request.
    if (!entry.value.object) entry.value = builtin.make();
    return result(entry);
}

// Null when the file is missing or its loader gave nothing.
const detail::LoadedResource* loadFile(ResourceCache& cache, const Kind& kind, std::string_view path) {
    // The extension is part of the key because two kinds can share a name: "text.csv" and
    // "text.txt" are separate entries for the same path.
    auto [it, added] = cache.entries.try_emplace({kind.name + kind.extension, std::string(path)});
    Entry& entry = it->second;
    // Also the way back into a file still loading (a reference cycle): it gives what the loader published.
    if (!added) return result(entry);

    ResourceFile file;
    file.path = std::string(path);
    // For the path "Skins/frog" and the template kind this is "Skins/frog.tpl.json".
    file.displayName = file.path + kind.extension;
    file.file = Resources::contentRoot() / file.displayName;
    std::error_code ec;
    // The empty entry stays in the cache, so a file created later is not noticed until that entry
    // is forgotten or the cache cleared.
    if (!fs::is_regular_file(file.file, ec)) return nullptr;

    entry.isTemplate = kind.root == std::type_index(typeid(Object));
    // Holding a reference is possible because std::map never moves its elements, even when the
    // loader loads other resources and adds entries. It is valid only while this entry exists.
    file.publishEarly = [&entry](detail::LoadedResource early) { entry.value = std::move(early); };
    try {
        entry.value = kind.load(file);
    } catch (const std::exception& e) {
        log::error(file.displayName + ": $: could not be loaded: " + e.what());
        // Also withdraws anything the loader published early, so later requests get null and not
        // an unfinished asset.
        entry.value = {};
    }
    return result(entry);
}

}  // namespace

fs::path Resources::contentRoot() {
    return contentRootSetting();
}

// Cached entries are keyed by logical path alone, so they would keep answering for the old root if
// they were not cleared.
void Resources::setContentRoot(fs::path root) {
    contentRootSetting() = std::move(root);
    if (Engine* engine = Engine::current()) engine->facility<ResourceCache>().clear();
}

// Erasing the entry, and not just destroying the root, is what lets the next load read the file; a
// remembered failure is forgotten in the same way.
void Resources::forgetTemplate(std::string_view path) {
    Engine* engine = Engine::current();
    if (!engine) return;
    ResourceCache& cache = engine->facility<ResourceCache>();
    const Kind& templates = kindTable().kinds.front();
    const auto found = cache.entries.find({templates.name + templates.extension, std::string(path)});
    if (found == cache.entries.end()) return;
    const Entry& entry = found->second;
    if (entry.isTemplate && entry.value.alive) destroy(static_cast<Object*>(entry.value.object));
    cache.entries.erase(found);
}

bool Resources::isValidPath(std::string_view path) {
    return Files::resolveInside(contentRoot(), path).has_value();
}

namespace detail {

void addResourceKind(std::string name, std::string extension, std::type_index root, ResourceLoader loader) {
    KindTable& table = kindTable();
    // One file may serve several kinds (an image is a texture and a sprite), each asked for by its type.
    for (const Kind& k : table.kinds) {
        // Both must match for a clash: the same extension under another root type is a separate
        // kind. The first registration stays.
        if (k.extension == extension && k.root == root) {
            log::error("Resources: a second kind for \"" + extension + "\" files of one type is ignored");
            return;
        }
    }
    table.kinds.push_back({std::move(name), std::move(extension), root, std::move(loader)});
}

void addBuiltinResource(std::type_index root, std::string path, std::function<LoadedResource()> make) {
    kindTable().builtins.push_back({root, std::move(path), std::move(make)});
}

void addBuiltinKind(std::string name, std::type_index root) {
    kindTable().builtinKinds.emplace_back(root, std::move(name));
}

// The path is checked before the engine, so a bad one is refused with its warning even when no
// engine runs.
const LoadedResource* findResource(std::type_index root, std::string_view path) {
    if (!Resources::isValidPath(path)) {
        log::warning("Resources: refused path \"" + std::string(path) + "\": not inside the content root");
        return nullptr;
    }
    ResourceCache* cache = runningCache(path);
    if (!cache) return nullptr;
    const KindTable& table = kindTable();
    for (const Builtin& b : table.builtins) {
        // A matching built-in settles the request: if its maker gives nothing, files of the same
        // path are not tried.
        if (b.root == root && b.path == path) return loadBuiltin(*cache, b);
    }
    for (const Kind& kind : table.kinds) {
        if (kind.root != root) continue;
        // A kind that gives nothing passes the request on: text "Levels" tries "Levels.csv" and
        // then "Levels.txt".
        if (const LoadedResource* found = loadFile(*cache, kind, path)) return found;
    }
    return nullptr;
}

std::vector<const LoadedResource*> findAllResources(std::type_index root, std::string_view folder) {
    if (!folder.empty() && !Resources::isValidPath(folder)) {
        log::warning("Resources: refused folder \"" + std::string(folder) +
                     "\": not inside the content root");
        return {};
    }
    const fs::path base = Resources::contentRoot();
    std::error_code ec;
    std::set<std::string> paths;  // ordinal order: std::string compares bytes as unsigned
    // The error_code forms do not throw; a folder that is missing or fails midway ends the loop,
    // and the paths gathered so far are still loaded.
    for (fs::recursive_directory_iterator
             it(base / folder, fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string relative = it->path().lexically_relative(base).generic_string();
        for (const Kind& kind : kindTable().kinds) {
            if (kind.root == root && endsWith(relative, kind.extension)) {
                // The set merges files that share a path: "a.csv" and "a.txt" both give "a", which
                // is loaded once, from the kind registered first that succeeds.
                paths.insert(relative.substr(0, relative.size() - kind.extension.size()));
            }
        }
    }
    std::vector<const LoadedResource*> found;
    // Loading waits until the walk is over, and files that fail to load are left out of the
    // result.
    for (const std::string& path : paths) {
        if (const LoadedResource* r = findResource(root, path)) found.push_back(r);
    }
    return found;
}

bool loadResourceFile(std::string_view relativeFile) {
    const Kind* kind = nullptr;
    for (const Kind& k : kindTable().kinds) {
        // The longest matching extension wins, so a ".tpl.json" file stays a template even if a
        // plain ".json" kind is registered. On equal length the earlier kind is kept.
        if (endsWith(relativeFile, k.extension) && (!kind || k.extension.size() > kind->extension.size()))
            kind = &k;
    }
    if (!kind) return false;
    const std::string_view path = relativeFile.substr(0, relativeFile.size() - kind->extension.size());
    if (!Resources::isValidPath(path)) {
        log::error(std::string(relativeFile) + ": $: no resource path reaches this file");
        return true;
    }
    // Goes straight to loadFile, so a built-in of the same path does not hide the file. The result
    // is true even when loading fails, since it only says that the name has a kind.
    if (ResourceCache* cache = runningCache(path)) loadFile(*cache, *kind, path);
    return true;
}

// File kinds are searched before built-in kinds, and the first one of the type gives the name.
std::string resourceKindName(std::type_index root) {
    const KindTable& table = kindTable();
    for (const Kind& k : table.kinds) {
        if (k.root == root) return k.name;
    }
    for (const auto& [type, name] : table.builtinKinds) {
        if (type == root) return name;
    }
    return "resource";
}

LoadedResource loadTextFile(const ResourceFile& file) {
    std::optional<std::string> text = Files::readAllText(file.file);
    if (!text) {
        log::error(file.displayName + ": $: the file cannot be read");
        return {};
    }
    // The asset is named after the last path segment: "Skins/frog" becomes "frog", and a path
    // without a slash is used whole.
    const std::size_t slash = file.path.rfind('/');
    const std::string name = slash == std::string::npos ? file.path : file.path.substr(slash + 1);
    return loadedFrom(std::make_shared<TextAsset>(name, std::move(*text)));
}

// An unreadable file is reported here through the reader; for a readable one, errors in the text
// are left to parse.
std::optional<Json> readContentJson(const fs::path& file, ContentReader& reader) {
    std::optional<std::string> text = Files::readAllText(file);
    if (!text) {
        reader.fail("the file cannot be read");
        return std::nullopt;
    }
    return reader.parse(*text);
}

}  // namespace detail
}  // namespace platform
