/*
 * Turns templates into live objects, and a content file into a template. The instantiate overloads
 * that take a handle check it for null, then pass the object itself to the overloads that
 * cloneObject also uses. loadTemplateFile parses the JSON, builds the tree and only then fills in
 * its fields.
 */
#include "platform/assets/Templates.h"

#include "platform/assets/Loaders.h"
#include "platform/assets/ObjectTree.h"
#include "platform/log/Log.h"
#include "platform/object/Transform.h"

namespace platform {
namespace {

bool present(const Ref<Object>& source) {
    if (source) return true;
    log::error("instantiate: the template is null (missing, or destroyed)");
    return false;
}

}  // namespace

Object* instantiate(const Ref<Object>& source, Object* parent, bool worldSpace) {
    return present(source) ? instantiate(*source, parent, worldSpace) : nullptr;
}

Object* instantiate(const Ref<Object>& source, Vec3 position, Quat rotation, Object* parent) {
    return present(source) ? instantiate(*source, position, rotation, parent) : nullptr;
}

Object* cloneObject(const Object& live, Object* parent) {
    return instantiate(live, parent, false);
}

Vec3 templateScale(const Ref<Object>& source) {
    return source ? source->transform().localScale() : Vec3::one();
}

namespace detail {

LoadedResource loadTemplateFile(const ResourceFile& file) {
    ContentReader reader(file.displayName);
    std::optional<Json> json = readContentJson(file.file, reader);
    if (!json) return {};
    TemplateNesting nesting(file.path);
    ObjectTreeBuilder builder(reader, ObjectTreeBuilder::Paths::BelowRoot);
    // The root is named after the last path segment: "Characters/Guard" gives "Guard", and a path
    // without a slash is used whole.
    const std::size_t slash = file.path.rfind('/');
    const std::string stem = slash == std::string::npos ? file.path : file.path.substr(slash + 1);
    auto toResource = [](Object& root) { return LoadedResource{{}, &root, Ref<RefTarget>(&root)}; };
    // readFields runs after addRoot has returned, so whoever receives the root through
    // publishEarly must not count on its fields being read yet.
    Object* root = builder.addRoot(*json, &stem, [&](Object& r) {
        if (file.publishEarly) file.publishEarly(toResource(r));
    });
    if (!root) return {};
    builder.readFields();
    return toResource(*root);
}

}  // namespace detail
}  // namespace platform
