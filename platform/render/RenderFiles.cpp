/*
 * Turns mesh and material JSON into Mesh and Material objects while tolerating bad parts.
 * readContentFile() yields a parsed object; parseMeshJson() and parseMaterialJson() then look up
 * the keys they know, using a Reader that checks a value's shape before converting it and logs a
 * failure with the file and JSON path. A failed value comes back as an empty optional, so the
 * caller can skip that property and go on. A root that is not an object makes either parser return
 * null.
 */
#include "platform/render/RenderFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/json/JsonDepth.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

using nlohmann::json;

// Checked here so a bad colour is one line naming the file, not a second from the colour parser.
bool isHexColour(std::string_view s) {
    // Takes `#` plus 6 or 8 hex digits. The cast is needed because isxdigit() is undefined for
    // negative char values, which bytes of non-ASCII text can be.
    return (s.size() == 7 || s.size() == 9) && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

class Reader {
public:
    // Keeps a reference to the file name, not a copy, so the string must outlive the Reader; both
    // parsers pass their own parameter.
    explicit Reader(const std::string& file) : file_(file) {}
    void fail(const std::string& path, const std::string& reason) const {
        log::error(file_ + ": " + path + ": " + reason);
    }

    // n numbers, or nothing after an error line.
    std::optional<std::vector<float>> numbers(const json& v, const std::string& path, std::size_t n) const {
        if (!v.is_array() || v.size() != n ||
            !std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number(); })) {
            fail(path, "expected " + std::to_string(n) + " numbers");
            return std::nullopt;
        }
        return v.get<std::vector<float>>();
    }
    std::optional<Color> color(const json& v, const std::string& path) const {
        if (v.is_string()) {
            if (const std::string text = v.get<std::string>(); isHexColour(text)) return Color::fromHex(text);
            fail(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return std::nullopt;
        }
        // Any other length falls through to the general message below, while a bad element is
        // reported by numbers() itself, so one failure logs one line. Three numbers mean alpha 1.
        if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
            auto n = numbers(v, path, v.size());
            if (!n) return std::nullopt;
            return Color((*n)[0], (*n)[1], (*n)[2], n->size() == 4 ? (*n)[3] : 1.0f);
        }
        fail(path, "expected a colour");
        return std::nullopt;
    }
    // An array of rows read by `row`; nothing when any row is bad (a half-read array is worse than none).
    template <class T, class Row>
    std::optional<std::vector<T>> rows(const json& object, const char* key, Row row) const {
        auto it = object.find(key);
        // A missing key is no error: it yields an empty vector, as distinct from nullopt, which
        // means the key was there but bad and has been logged.
        if (it == object.end()) return std::vector<T>{};
        const std::string path = std::string("$.") + key;
        if (!it->is_array()) {
            fail(path, "expected array");
            return std::nullopt;
        }
        std::vector<T> out;
        for (std::size_t i = 0; i < it->size(); ++i) {
            auto r = row((*it)[i], path + "[" + std::to_string(i) + "]");
            // In a per-vertex array, leaving out only the bad row would shift the later ones out
            // of step with the triangle indices and the other arrays.
            if (!r) return std::nullopt;
            out.push_back(*r);
        }
        return out;
    }

private:
    const std::string& file_;
};

std::optional<std::vector<std::uint32_t>> indices(const Reader& r, const json& v, const std::string& path) {
    // The parser stores integers without a minus sign as unsigned, so 3 passes while -1 and 3.0
    // are refused.
    if (!v.is_array() ||
        !std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number_unsigned(); })) {
        r.fail(path, "expected an array of vertex indices");
        return std::nullopt;
    }
    return v.get<std::vector<std::uint32_t>>();
}

std::string assetName(const std::string& filePath) {
    std::string name = std::filesystem::path(filePath).filename().string();
    // Cuts at the first dot so that a double extension goes whole: "Props/Rock.mesh.json" gives
    // "Rock". Without a dot, find() returns npos and the full name stays.
    return name.substr(0, name.find('.'));
}

std::string nameOr(const json& j, const std::string& file) {
    auto it = j.find("name");
    return it != j.end() && it->is_string() ? it->get<std::string>() : assetName(file);
}

bool isShaderName(std::string_view name) {
    const auto names = Shader::builtinNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::shared_ptr<Mesh> parseMeshJson(const json& j, const std::string& file) {
    if (!j.is_object()) {
        log::error(file + ": $: not a JSON object");
        return nullptr;
    }
    const Reader r(file);
    auto mesh = Mesh::create(nameOr(j, file));
    auto vec3 = [&](const json& v, const std::string& p) -> std::optional<Vec3> {
        auto n = r.numbers(v, p, 3);
        return n ? std::optional(Vec3((*n)[0], (*n)[1], (*n)[2])) : std::nullopt;
    };
    auto vec2 = [&](const json& v, const std::string& p) -> std::optional<Vec2> {
        auto n = r.numbers(v, p, 2);
        return n ? std::optional(Vec2((*n)[0], (*n)[1])) : std::nullopt;
    };
    auto colour = [&](const json& v, const std::string& p) { return r.color(v, p); };
    if (auto v = r.rows<Vec3>(j, "vertices", vec3)) mesh->setVertices(std::move(*v));
    if (auto uv = r.rows<Vec2>(j, "uv", vec2)) mesh->setUv(std::move(*uv));
    if (auto uv2 = r.rows<Vec2>(j, "uv2", vec2)) mesh->setUv2(std::move(*uv2));
    if (auto c = r.rows<Color>(j, "colors", colour)) mesh->setColors(std::move(*c));
    std::vector<std::vector<std::uint32_t>> subMeshes;
    // "triangles" wins when both keys are present, and a bad one leaves the mesh without
    // sub-meshes; it does not fall back to "subMeshes".
    if (j.contains("triangles")) {
        if (auto t = indices(r, j["triangles"], "$.triangles")) subMeshes.push_back(std::move(*t));
    } else if (auto s = r.rows<std::vector<std::uint32_t>>(
                   j, "subMeshes", [&](const json& v, const std::string& p) { return indices(r, v, p); })) {
        subMeshes = std::move(*s);
    }
    // The count comes first so that each index exists when the loop fills it.
    mesh->setSubMeshCount(static_cast<int>(subMeshes.size()));
    for (std::size_t i = 0; i < subMeshes.size(); ++i)
        mesh->setTriangles(std::move(subMeshes[i]), static_cast<int>(i));
    // Handled after the vertices and triangles, since computed normals have to come from them.
    // Absent, empty and rejected normals all end in the computed branch.
    auto normals = r.rows<Vec3>(j, "normals", vec3);
    if (normals && !normals->empty()) {
        mesh->setNormals(std::move(*normals));
    } else {
        mesh->recalculateNormals();
    }
    return mesh;
}

std::shared_ptr<Material> parseMaterialJson(const json& j, const std::string& file,
                                            const TextureResolver& resolveTexture) {
    if (!j.is_object()) {
        log::error(file + ": $: not a JSON object");
        return nullptr;
    }
    const Reader r(file);
    std::shared_ptr<Shader> shader;
    if (auto it = j.find("shader"); it != j.end() && it->is_string()) {
        if (isShaderName(it->get<std::string>())) {
            shader = Shader::find(it->get<std::string>());
        } else {
            r.fail("$.shader", "no shader named \"" + it->get<std::string>() + "\"");
        }
    } else {
        r.fail("$.shader", "expected the name of a shader");
    }
    // A missing, mistyped or unknown shader still yields a material: "unlit" takes its place and
    // the remaining keys are applied as usual.
    if (!shader) shader = Shader::find("unlit");
    auto m = Material::create(shader);
    m->setName(nameOr(j, file));
    // Has two kinds of failure. A value that is not a string gives null, and the callers leave the
    // slot untouched; a path that resolves to nothing gives missingTexture(), which they do set.
    // An empty resolver counts as finding nothing, as calling it would throw.
    auto texture = [&](const json& v, const std::string& path) -> std::shared_ptr<Texture> {
        if (!v.is_string()) {
            r.fail(path, "expected a texture path");
            return nullptr;
        }
        auto t = resolveTexture ? resolveTexture(v.get<std::string>()) : nullptr;
        if (t) return t;
        r.fail(path, "no texture at \"" + v.get<std::string>() + "\"");
        return missingTexture();
    };
    auto vec2At = [&](const char* key, auto apply) {
        if (auto it = j.find(key); it != j.end()) {
            if (auto n = r.numbers(*it, std::string("$.") + key, 2)) apply(Vec2((*n)[0], (*n)[1]));
        }
    };
    if (auto it = j.find("color"); it != j.end()) {
        if (auto c = r.color(*it, "$.color")) m->setColor(*c);
    }
    if (auto it = j.find("mainTexture"); it != j.end()) {
        if (auto t = texture(*it, "$.mainTexture")) m->setMainTexture(std::move(t));
    }
    vec2At("mainTextureScale", [&](Vec2 v) { m->setMainTextureScale(v); });
    vec2At("mainTextureOffset", [&](Vec2 v) { m->setMainTextureOffset(v); });
    // Walks one object of named properties. A bad entry is logged under a path such as
    // "$.floats._show" and the loop goes on with the next, unlike rows(), where one bad element
    // drops the whole array.
    auto each = [&](const char* key, auto apply) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_object()) {
            r.fail(std::string("$.") + key, "expected object");
            return;
        }
        for (const auto& [name, value] : it->items())
            apply(name, value, std::string("$.") + key + "." + name);
    };
    each("floats", [&](const std::string& name, const json& v, const std::string& path) {
        if (v.is_number()) {
            m->setFloat(name, v.get<float>());
        } else {
            r.fail(path, "expected number");
        }
    });
    each("colors", [&](const std::string& name, const json& v, const std::string& path) {
        if (auto c = r.color(v, path)) m->setColor(name, *c);
    });
    each("textures", [&](const std::string& name, const json& v, const std::string& path) {
        if (auto t = texture(v, path)) m->setTexture(name, std::move(t));
    });
    if (auto it = j.find("renderQueue"); it != j.end()) {
        // True for signed and unsigned integers but not for 3000.0, which the parser stores as a
        // float.
        if (it->is_number_integer()) {
            m->setRenderQueue(it->get<int>());
        } else {
            r.fail("$.renderQueue", "expected integer");
        }
    }
    if (auto it = j.find("instancing"); it != j.end()) {
        if (it->is_boolean()) {
            m->setInstancingEnabled(it->get<bool>());
        } else {
            r.fail("$.instancing", "expected true or false");
        }
    }
    return m;
}

std::optional<nlohmann::json> readContentFile(const std::filesystem::path& file,
                                              const std::string& displayName) {
    std::error_code error;
    const std::optional<std::string> text =
        Files::readAllText(file, std::numeric_limits<std::size_t>::max(), error);
    if (!text) {
        log::error(displayName + ": $: the file cannot be read: " + error.message());
        return std::nullopt;
    }
    // Depth is measured on the raw text, before parse() builds a tree from it.
    if (jsonTooDeepAt(*text)) {
        log::error(displayName + ": $: nested deeper than " + std::to_string(kJsonMaxDepth) + " levels");
        return std::nullopt;
    }
    // The false turns exceptions off: malformed text gives a discarded value, tested below
    // together with valid JSON whose root is an array or a scalar.
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log::error(displayName + ": $: not a JSON object");
        return std::nullopt;
    }
    return j;
}

}  // namespace platform
