/*
 * Creates textures in memory, decodes them from image bytes and encodes them as PNG. Pixels are
 * held bottom row first while image data runs top row first, so decoding and encoding both reverse
 * the rows. The creation paths here end in fromPixels, which checks the pixel count against the
 * size. Start-up registration lets Resources load ".png" files and adds a built-in white texture.
 */
#include "platform/render/Texture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>

#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/FileBytes.h"
#include "platform/storage/Files.h"

namespace platform {
namespace {

int atLeastOne(int size, const char* what) {
    if (size >= 1) return size;
    log::warning(std::string("Texture ") + what + " " + std::to_string(size) + " raised to 1");
    return 1;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<Color32> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

// Out of line, so the type's identity lives here and any program that names Texture links this file (and
// the resource kinds registered below).
Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::create(int width, int height, Color32 fill) {
    width = atLeastOne(width, "width");
    height = atLeastOne(height, "height");
    // The cast comes before the multiplication so that the product is worked out as size_t; 50000
    // by 50000 would overflow an int.
    return fromPixels(width, height, std::vector<Color32>(static_cast<std::size_t>(width) * height, fill));
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<Color32> pixels) {
    // The sides are tested first because a negative one would become a huge unsigned number in the
    // product. Passing this check also means at least one pixel, so the texture is readable.
    if (width < 1 || height < 1 || pixels.size() != static_cast<std::size_t>(width) * height) {
        log::error("Texture of " + std::to_string(width) + "x" + std::to_string(height) + " given " +
                   std::to_string(pixels.size()) + " pixels");
        return nullptr;
    }
    // The constructor is protected, which rules out make_shared.
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(pixels)));
}

Color32 Texture::getPixel32(int x, int y) const {
    // Clamping alone is not enough: with no pixels stored, even index 0 would be out of range.
    if (!isReadable()) {
        log::warning("Texture \"" + name_ + "\" has no readable pixels");
        return Color32(0, 0, 0, 0);
    }
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Rows follow one another from the bottom, so in a texture 4 wide the pixel (1, 2) is at 2 * 4
    // + 1 = 9.
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

Color Texture::getPixel(int x, int y) const {
    return Color(getPixel32(x, y));
}

void Texture::setPixel(int x, int y, Color32 color) {
    // Unlike reads, writes are not clamped, so a stray coordinate cannot overwrite an edge pixel.
    if (!isReadable() || x < 0 || y < 0 || x >= width_ || y >= height_) {
        log::warning("Texture \"" + name_ + "\": setPixel(" + std::to_string(x) + ", " + std::to_string(y) +
                     ") outside the pixels");
        return;
    }
    pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
    // Without this a back-end watching version() would go on showing the old pixels.
    ++version_;
}

std::shared_ptr<Texture> decodeTexturePng(std::span<const std::uint8_t> bytes, const std::string& what) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // The final 4 asks stb for four bytes per pixel whatever the file holds, which the copy loop
    // below depends on. Empty input skips stb, so its failure reason is not consulted either: it
    // could describe an earlier image.
    stbi_uc* data = bytes.empty() ? nullptr
                                  : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w,
                                                          &h, &channels, 4);
    if (!data) {
        const char* why = bytes.empty() ? "no data" : stbi_failure_reason();
        log::error("Cannot decode image \"" + what + "\": " + (why ? why : "unknown error"));
        return nullptr;
    }
    // The file stores the top row first; our row 0 is the bottom one.
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
    for (int row = 0; row < h; ++row) {
        // With h = 3, row 0 reads source row 2 and row 2 reads source row 0.
        const stbi_uc* src = data + static_cast<std::size_t>(h - 1 - row) * w * 4;
        for (int x = 0; x < w; ++x, src += 4) {
            pixels[static_cast<std::size_t>(row) * w + x] = Color32(src[0], src[1], src[2], src[3]);
        }
    }
    // The buffer belongs to stb and goes back through its own free function once the pixels are
    // copied.
    stbi_image_free(data);
    auto texture = Texture::fromPixels(w, h, std::move(pixels));
    texture->setName(what);
    return texture;
}

std::shared_ptr<Texture> loadTexturePng(const std::string& filePath) {
    const auto bytes = readFileBytes(filePath);
    if (!bytes) {
        log::error("Cannot open image \"" + filePath + "\"");
        return nullptr;
    }
    auto texture = decodeTexturePng(*bytes, filePath);
    // Replaces the full path that decoding set as the name: "ui/frog.png" becomes "frog".
    if (texture) texture->setName(std::filesystem::path(filePath).stem().string());
    return texture;
}

namespace {

// The file stores the top row first, so rows go out in reverse.
std::vector<std::uint8_t> topRowFirst(const Texture& texture) {
    const int w = texture.width();
    const int h = texture.height();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(w) * h * 4);
    for (int row = h - 1; row >= 0; --row) {
        for (int x = 0; x < w; ++x) {
            const Color32 c = texture.pixels()[static_cast<std::size_t>(row) * w + x];
            bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return bytes;
}

// The callback stb hands encoded bytes to; context is the png vector given to it below. Appending
// keeps the output whole however many pieces arrive.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* p = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

}  // namespace

std::vector<std::uint8_t> encodeTexturePng(const Texture& texture) {
    if (!texture.isReadable()) {
        log::warning("Texture \"" + texture.name() + "\" has no pixels to encode");
        return {};
    }
    const auto rgba = topRowFirst(texture);
    std::vector<std::uint8_t> png;
    // The last argument is the row stride in bytes. topRowFirst leaves no padding, so a row of 100
    // pixels is 400 bytes.
    if (!stbi_write_png_to_func(appendBytes, &png, texture.width(), texture.height(), 4, rgba.data(),
                                texture.width() * 4)) {
        log::warning("Texture \"" + texture.name() + "\" could not be encoded as PNG");
        return {};
    }
    return png;
}

bool writeTexturePng(const Texture& texture, const std::string& filePath) {
    const std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
    std::error_code ec;
    // A bare file name has no parent and passes, meaning the current directory. The error_code
    // form makes a failed lookup count as no folder instead of throwing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        log::warning("Cannot write \"" + filePath + "\": the folder does not exist");
        return false;
    }
    const auto png = encodeTexturePng(texture);
    // encodeTexturePng has already logged the reason.
    if (png.empty()) return false;
    // Bytes go through the atomic writer too, so a reader never sees half an image.
    return Files::writeAllTextAtomic(filePath,
                                     std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

namespace {

std::string lastSegment(const std::string& path) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned.
    // "UISkins/frog" gives "frog".
    return path.substr(path.rfind('/') + 1);
}

// ".png" files load as textures and, for sprite fields, as whole-image sprites with their side file.
const bool kRegistered = [] {
    Resources::registerKind<Texture>("texture", ".png",
                                     [](const ResourceFile& file) -> std::shared_ptr<Texture> {
                                         // Does not go through loadTexturePng, so that errors
                                         // carry the resource's display name and the texture is
                                         // named from its resource path.
                                         const auto bytes = readFileBytes(file.file.string());
                                         if (!bytes) {
                                             log::error(file.displayName + ": $: the file cannot be read");
                                             return nullptr;
                                         }
                                         auto texture = decodeTexturePng(*bytes, file.displayName);
                                         if (texture) texture->setName(lastSegment(file.path));
                                         return texture;
                                     });
    Resources::registerBuiltin<Texture>("Builtin/White", [] {
        // A 1 by 1 request passes the checks in create, so the result can be used without a null
        // test.
        auto white = Texture::create(1, 1, Color32(255, 255, 255, 255));
        white->setName("White");
        return white;
    });
    return true;
}();

}  // namespace

}  // namespace platform
