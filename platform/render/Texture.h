#pragma once
// A texture the game can read on the CPU. Pixels are RGBA bytes, row 0 at the bottom (screen convention),
// so (width-1, height-1) is the top-right pixel and the last entry of pixels(). A back-end uploads a copy
// and re-uploads when version() moves.
//
// Assets are shared: materials, sprites and the resource cache hold them by shared_ptr, and anything that
// must notice a freed asset across frames (tweens) holds a Ref.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/object/Ref.h"

namespace platform {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture : public RefTarget, public std::enable_shared_from_this<Texture> {
public:
    // A readable texture filled with one colour. Sizes below 1 are raised to 1 with a warning.
    static std::shared_ptr<Texture> create(int width, int height, Color32 fill = Color32(0, 0, 0, 0));
    // A readable texture from width*height pixels, bottom row first. A size mismatch logs an error and
    // gives null.
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<Color32> pixels);

    virtual ~Texture();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }

    TextureFilter filter() const { return filter_; }
    void setFilter(TextureFilter mode) { filter_ = mode; }
    TextureWrap wrap() const { return wrap_; }
    void setWrap(TextureWrap mode) { wrap_ = mode; }

    // CPU pixels exist (render targets have none).
    bool isReadable() const { return !pixels_.empty(); }
    // Coordinates are clamped to the texture; an unreadable texture logs a warning and gives clear.
    Color getPixel(int x, int y) const;
    Color32 getPixel32(int x, int y) const;
    // Out-of-range coordinates and unreadable textures log a warning and change nothing.
    void setPixel(int x, int y, Color32 color);
    std::span<const Color32> pixels() const { return pixels_; }
    // Bumps whenever the pixels change.
    std::uint64_t version() const { return version_; }

protected:
    Texture(int width, int height, std::vector<Color32> pixels);

private:
    std::string name_;
    int width_;
    int height_;
    TextureFilter filter_ = TextureFilter::Bilinear;
    TextureWrap wrap_ = TextureWrap::Repeat;
    std::vector<Color32> pixels_;
    std::uint64_t version_ = 1;
};

// Decodes PNG bytes (any channel count; widened to RGBA). Bad data logs an error naming `what` and gives
// null.
std::shared_ptr<Texture> decodeTexturePng(std::span<const std::uint8_t> bytes, const std::string& what);
// Reads and decodes a PNG file; the texture is named after the file's stem. A missing or bad file logs an
// error and gives null.
std::shared_ptr<Texture> loadTexturePng(const std::string& filePath);

// PNG bytes of a readable texture (empty, with a warning, for an unreadable one).
std::vector<std::uint8_t> encodeTexturePng(const Texture& texture);
// Writes the PNG of a readable texture. The folder must exist: it is never created. Any failure logs a
// warning and gives false.
bool writeTexturePng(const Texture& texture, const std::string& filePath);

}  // namespace platform
