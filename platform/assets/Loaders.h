#pragma once
// Engine-internal: the loaders of the kinds the asset facility itself provides, which the kind table
// registers first.

#include <filesystem>
#include <optional>

#include "platform/assets/ContentReader.h"
#include "platform/assets/Resources.h"

namespace platform::detail {

LoadedResource loadTemplateFile(const ResourceFile& file);
LoadedResource loadDataAssetFile(const ResourceFile& file);
LoadedResource loadTextFile(const ResourceFile& file);

// The file's JSON, or nothing after one error line (unreadable or bad JSON).
std::optional<Json> readContentJson(const std::filesystem::path& file, ContentReader& reader);

}  // namespace platform::detail
