#pragma once
// Content files of the render model.
//
// Mesh (".mesh.json"): {"vertices": [[x, y, z], ...], "uv": [[u, v], ...], "uv2": [...], "normals": [...],
// "colors": [[r, g, b, a], ...] or ["#RRGGBBAA", ...], "subMeshes": [[i, j, k, ...], ...]} ("triangles":
// [...] for a single sub-mesh). Normals are computed when absent.
//
// Material (".mat.json"): {"shader": "lit", "color": "#RRGGBBAA" or [r, g, b, a], "mainTexture":
// "Textures/Checker", "mainTextureScale": [x, y], "mainTextureOffset": [x, y], "floats": {"_show": 0},
// "colors": {"_Tint": ...}, "textures": {"_Noise": "Textures/Noise"}, "renderQueue": 3000, "instancing":
// false}. Textures are named by resource path.
//
// Bad content is one line "<file>: <json path>: <reason>"; the bad part is skipped and the rest loads.
// Resources loads these files by path.

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

// Finds a texture by resource path (null when missing).
using TextureResolver = std::function<std::shared_ptr<Texture>(const std::string& path)>;

std::shared_ptr<Mesh> parseMeshJson(const nlohmann::json& json, const std::string& file);
std::shared_ptr<Material> parseMaterialJson(const nlohmann::json& json, const std::string& file,
                                            const TextureResolver& resolveTexture);

// A content file's JSON object, or nothing after one error line naming displayName.
std::optional<nlohmann::json> readContentFile(const std::filesystem::path& file,
                                              const std::string& displayName);

}  // namespace platform
