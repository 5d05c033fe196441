/*
 * Turns one data asset file into a live object: the JSON names a registered type, that type makes
 * an instance, and its registered fields are then filled in from the file. A failure before the
 * instance exists gives an empty result. Once it exists it is returned, whatever reading its
 * fields reports.
 */
#include "platform/assets/DataAsset.h"

#include "platform/assets/Loaders.h"
#include "platform/assets/TypeRegistry.h"

namespace platform::detail {

LoadedResource loadDataAssetFile(const ResourceFile& file) {
    ContentReader reader(file.displayName);
    std::optional<Json> json = readContentJson(file.file, reader);
    if (!json) return {};
    if (!json->is_object()) {
        reader.fail("expected an object with \"type\" and \"fields\", got " +
                    std::string(jsonTypeName(*json)));
        return {};
    }
    checkKeys(*json, {"type", "fields"}, reader);

    const TypeInfo* type = nullptr;
    {
        auto step = reader.at("type");
        const Json* name = json->contains("type") ? &(*json)["type"] : nullptr;
        if (!name || !name->is_string()) {
            reader.fail("expected the data asset's type name");
            return {};
        }
        type = TypeRegistry::find(name->get<std::string>());
        if (!type || type->family() != TypeFamily::DataAsset) {
            reader.fail("unknown data asset type \"" + name->get<std::string>() + "\"");
            return {};
        }
    }
    std::shared_ptr<DataAsset> asset = type->makeAsset();
    if (!asset) {
        reader.fail(type->name() + " is abstract");
        return {};
    }
    // "Skins/frog" gives the name "frog"; a path without a slash is used whole.
    const std::size_t slash = file.path.rfind('/');
    asset->setName(slash == std::string::npos ? file.path : file.path.substr(slash + 1));
    // Published after naming but before its fields are read, so whoever receives it here must not
    // expect the field values yet.
    file.publish(asset);
    if (json->contains("fields")) {
        auto step = reader.at("fields");
        type->readFields(fieldOwner(*asset), (*json)["fields"], reader);
    }
    return loadedFrom(asset);
}

}  // namespace platform::detail
