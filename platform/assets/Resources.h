#pragma once
// Resources by logical path: "Skins/frog", "Finishes/Ship", "LevelsElementsList". A path has no extension
// and uses '/' separators; the kind asked for picks the file (one logical path may exist once per kind):
//   template    ".tpl.json"    load<Object>, or load<SomeComponent> for that component of the template's root
//   data asset  ".asset.json"  load<DataAsset> or any registered subclass
//   text        ".csv", ".txt" load<TextAsset>, UTF-8 with a leading byte-order mark removed
// Other facilities add their kinds (textures, sprites, meshes, materials, clips) with registerKind, and
// engine-made resources ("Builtin/Cube", the shaders as "Builtin/lit") with registerBuiltin.
//
// The same path gives the same object for as long as the engine runs, so identity comparisons hold. Paths
// often come from saved text (skin ids, weapon names), so only paths inside the content root are looked
// up: "..", ".", '\\', NUL, absolute paths and empty segments are refused with a warning and read as
// missing. A missing path, or one of another type, gives null.

#include <concepts>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"

namespace platform {

// The file a kind's loader is given.
struct ResourceFile;

// A text resource (".csv", ".txt").
class TextAsset final : public RefTarget {
public:
    TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}
    const std::string& name() const { return name_; }
    const std::string& text() const { return text_; }

private:
    std::string name_;
    std::string text_;
};

// The type a kind is registered under: components live on template roots, data assets share one kind.
// Specialise for another family of assets with subclasses.
template <class T>
struct AssetRoot {
    using type = T;
};
template <std::derived_from<Component> T>
struct AssetRoot<T> {
    using type = Object;
};
template <std::derived_from<DataAsset> T>
struct AssetRoot<T> {
    using type = DataAsset;
};
template <class T>
using AssetRootOf = typename AssetRoot<T>::type;

namespace detail {

struct LoadedResource {
    std::shared_ptr<void> owner;  // empty for objects the engine owns (template roots)
    void* object = nullptr;       // as the kind's root type
    Ref<RefTarget> alive;
};

template <class A>
LoadedResource loadedFrom(const std::shared_ptr<A>& asset) {
    if (!asset) return {};
    return {asset, static_cast<void*>(asset.get()), Ref<RefTarget>(asset.get())};
}

using ResourceLoader = std::function<LoadedResource(const ResourceFile&)>;

void addResourceKind(std::string name, std::string extension, std::type_index root, ResourceLoader loader);
void addBuiltinResource(std::type_index root, std::string path, std::function<LoadedResource()> make);
void addBuiltinKind(std::string name, std::type_index root);
// Null when refused (a warning), missing or failed.
const LoadedResource* findResource(std::type_index root, std::string_view path);
// Every resource of the root type under the folder, in ordinal order of the path.
std::vector<const LoadedResource*> findAllResources(std::type_index root, std::string_view folder);
std::string resourceKindName(std::type_index root);
// Loads one file (its path inside the content root) as the kind its name ends in, for the content
// validator. False for a file of no known kind.
bool loadResourceFile(std::string_view relativeFile);

template <class T>
T* resourceAs(const LoadedResource* found) {
    using Root = AssetRootOf<T>;
    if (!found || !found->alive) return nullptr;
    Root* root = static_cast<Root*>(found->object);
    if constexpr (std::is_same_v<T, Root>) {
        return root;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        return root->template getComponent<T>();
    } else {
        return dynamic_cast<T*>(root);
    }
}

}  // namespace detail

struct ResourceFile {
    std::string path;            // logical: "Skins/frog"
    std::filesystem::path file;  // on disk
    std::string displayName;     // for error lines: the file's path inside the content root

    // Hands the asset out before its loader has finished, so references back to it (cycles) resolve.
    template <class A>
    void publish(const std::shared_ptr<A>& asset) const {
        if (publishEarly) publishEarly(detail::loadedFrom(asset));
    }
    std::function<void(detail::LoadedResource)> publishEarly;
};

class Resources {
public:
    // Default: MEADOWRAID_CONTENT_ROOT + "/Resources". Changing it forgets what the running engine loaded.
    static std::filesystem::path contentRoot();
    static void setContentRoot(std::filesystem::path root);

    // Relative, '/'-separated, inside the content root (see the top of this file). Logs nothing.
    static bool isValidPath(std::string_view path);
    // Forgets a loaded template: its root is destroyed, Refs to it read as null, and the next load reads the
    // file again. For a template that has been instantiated and is not compared by identity (a level), so
    // that a long session does not hold every one it ever played. Nothing happens for one not loaded.
    static void forgetTemplate(std::string_view path);

    template <class T>
    static Ref<T> load(std::string_view path) {
        return Ref<T>(detail::resourceAs<T>(detail::findResource(typeid(AssetRootOf<T>), path)));
    }
    // The same object, shared: for assets other objects keep (a material's texture). Not for templates.
    template <class T>
    static std::shared_ptr<T> loadShared(std::string_view path) {
        static_assert(!std::is_same_v<AssetRootOf<T>, Object>, "templates belong to the engine; use load");
        const detail::LoadedResource* found = detail::findResource(typeid(AssetRootOf<T>), path);
        T* asset = detail::resourceAs<T>(found);
        return asset ? std::shared_ptr<T>(found->owner, asset) : nullptr;
    }
    // Every T in the folder and its subfolders (subclasses included), in ordinal order of the path.
    // An empty folder is the whole content root.
    template <class T>
    static std::vector<Ref<T>> loadAll(std::string_view folder) {
        std::vector<Ref<T>> found;
        for (const detail::LoadedResource* r : detail::findAllResources(typeid(AssetRootOf<T>), folder)) {
            if (T* asset = detail::resourceAs<T>(r)) found.emplace_back(asset);
        }
        return found;
    }

    // A kind of file: `extension` includes the dot (".png"). The loader logs its own errors (naming
    // file.displayName) and gives null for a file it cannot use. Kinds of one root type are tried in
    // registration order.
    template <class A>
    static void registerKind(std::string name, std::string extension,
                             std::function<std::shared_ptr<A>(const ResourceFile&)> loader) {
        detail::addResourceKind(std::move(name), std::move(extension), typeid(A),
                                [loader = std::move(loader)](const ResourceFile& file) {
                                    return detail::loadedFrom(loader(file));
                                });
    }
    // An engine-made resource under a path of its own ("Builtin/Cube"), made on first use.
    template <class A>
    static void registerBuiltin(std::string path, std::function<std::shared_ptr<A>()> make) {
        detail::addBuiltinResource(typeid(A), std::move(path),
                                   [make = std::move(make)] { return detail::loadedFrom(make()); });
    }

    // Names a kind that is only built-ins (shaders): no file is of it, yet fields refer to its resources
    // and messages name it.
    template <class A>
    static void registerBuiltinKind(std::string name) {
        detail::addBuiltinKind(std::move(name), typeid(A));
    }

    // "template", "sprite", ... for messages; "resource" for a type no kind produces.
    template <class T>
    static std::string kindName() {
        return detail::resourceKindName(typeid(AssetRootOf<T>));
    }
};

}  // namespace platform
