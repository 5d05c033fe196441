/*
 * Builds sprites, each a rectangle of a shared texture, and works out their local bounds. Both
 * loading routes, by file path and through Resources, meet in spriteWithSettings, which reads the
 * optional JSON side file and hands its values to Sprite::create. That function clips the
 * rectangle and replaces an unusable scale, so a side file need not be complete or correct for a
 * sprite to come out. The resource kind is registered while the program's statics are initialised.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/assets/Resources.h"
#include "platform/json/JsonDepth.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"

namespace platform {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit, Vec4 border)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit),
      border_(border) {}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit, Vec4 border) {
    if (!texture) {
        log::error("Sprite made without a texture");
        return nullptr;
    }
    const auto w = static_cast<float>(texture->width());
    const auto h = static_cast<float>(texture->height());
    // The far edges are clamped from x0 and y0 instead of 0, so a rectangle wholly outside the
    // texture shrinks to zero size and does not turn inside out. On a texture 64 wide, x from 50
    // to 80 becomes 50 to 64, and 70 to 80 becomes 64 to 64.
    const float x0 = std::clamp(rect.xMin(), 0.0f, w);
    const float y0 = std::clamp(rect.yMin(), 0.0f, h);
    const Rect clipped =
        Rect::minMaxRect(x0, y0, std::clamp(rect.xMax(), x0, w), std::clamp(rect.yMax(), y0, h));
    // Written as a negation so that NaN, which fails any comparison, falls back to the default
    // too.
    if (!(pixelsPerUnit > 0.0f)) pixelsPerUnit = kDefaultPixelsPerUnit;
    // The texture is copied here, not moved, because its name is still read on the next line. The
    // constructor is private, so make_shared could not call it.
    auto sprite = std::shared_ptr<Sprite>(new Sprite(texture, clipped, pivot, pixelsPerUnit, border));
    sprite->setName(texture->name());
    return sprite;
}

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture> texture) {
    // Passing null on to create keeps the error message in one place.
    if (!texture) return create(nullptr, {});
    const Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return create(std::move(texture), whole);
}

Bounds Sprite::bounds() const {
    const Vec2 s = size();
    // The pivot lies at the local origin, so the centre is offset by the pivot's distance from the
    // middle. A 2 by 1 sprite with pivot (0, 0) has its centre at (1, 0.5), and its extents are
    // half sizes, also (1, 0.5).
    const Vec2 center = Vec2(0.5f - pivot_.x, 0.5f - pivot_.y);
    return Bounds(Vec3(center.x * s.x, center.y * s.y, 0.0f), Vec3(s.x * 0.5f, s.y * 0.5f, 0.0f));
}

namespace {

struct SpriteSettings {
    Vec2 pivot{0.5f, 0.5f};
    Vec4 border{};
    float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
};

// The optional side file; whatever it lacks or gets wrong keeps the default.
SpriteSettings readSettings(const std::string& sideFile) {
    SpriteSettings s;
    const std::optional<std::string> text = Files::readAllText(sideFile);
    if (!text) return s;
    // Text nested too deeply is not parsed but given the value a failed parse yields, so both
    // cases end at the is_object check below. The false turns off parse exceptions.
    const auto json = jsonTooDeepAt(*text) ? nlohmann::json(nlohmann::json::value_t::discarded)
                                           : nlohmann::json::parse(*text, nullptr, false);
    // An empty result means absent or malformed, which is unambiguous because n is 2 or 4. Absence
    // is silent; a wrong shape is logged.
    auto floats = [&](const char* key, std::size_t n) -> std::vector<float> {
        const auto it = json.find(key);
        if (it == json.end()) return {};
        if (!it->is_array() || it->size() != n ||
            !std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_number(); })) {
            log::warning("Sprite settings \"" + sideFile + "\": \"" + key + "\" is not " + std::to_string(n) +
                         " numbers");
            return {};
        }
        return it->template get<std::vector<float>>();
    };
    if (!json.is_object()) {
        log::warning("Sprite settings \"" + sideFile + "\" are not a JSON object; defaults kept");
        return s;
    }
    if (auto p = floats("pivot", 2); !p.empty()) s.pivot = Vec2(p[0], p[1]);
    if (auto b = floats("border", 4); !b.empty()) s.border = Vec4(b[0], b[1], b[2], b[3]);
    if (auto it = json.find("pixelsPerUnit"); it != json.end()) {
        // The test uses the converted float, so a number too small for one, such as 1e-60, counts
        // as zero and is refused.
        if (it->is_number() && it->get<float>() > 0.0f) {
            s.pixelsPerUnit = it->get<float>();
        } else {
            log::warning("Sprite settings \"" + sideFile + "\": \"pixelsPerUnit\" is not a positive number");
        }
    }
    return s;
}

}  // namespace

std::shared_ptr<Sprite> loadSpritePng(const std::string& filePath) {
    return spriteWithSettings(loadTexturePng(filePath), filePath + ".json");
}

std::shared_ptr<Sprite> spriteWithSettings(std::shared_ptr<Texture> texture, const std::string& sideFile) {
    // Leaves before the side file is read, so an image that failed to load adds no warnings about
    // its settings.
    if (!texture) return nullptr;
    const SpriteSettings s = readSettings(sideFile);
    const Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Sprite::create(std::move(texture), whole, s.pivot, s.pixelsPerUnit, s.border);
}

namespace {

// A sprite is the whole image of the same path, sharing the texture; the optional side file
// ("UISkins/frog.png.json") gives its pivot, border and pixels per unit.
const bool kRegistered = [] {
    Resources::registerKind<Sprite>("sprite", ".png", [](const ResourceFile& file) -> std::shared_ptr<Sprite> {
        // The texture is looked up by resource path, while the side file is found next to the file
        // on disk.
        return spriteWithSettings(Resources::loadShared<Texture>(file.path), file.file.string() + ".json");
    });
    return true;
}();

}  // namespace

}  // namespace platform
