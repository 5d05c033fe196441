/*
 * Decodes RIFF/WAVE bytes into 16-bit clips and registers that decoder for .wav resources. Both
 * loadWav and the registered loader read the file's bytes and pass them to decodeWav, which walks
 * the chunks with a ByteReader, has readFormat check the format, and sends the sample bytes
 * through widen to AudioClip::create. The format chunk must come before the data chunk, because
 * widen needs the sample size. A failure along the way logs its reason and comes back as null.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <filesystem>
#include <optional>

#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/FileBytes.h"

namespace platform {

// Checks nothing itself: frames() and length() divide by the channel count and the rate, so
// neither may be 0. create guards that.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::create(std::string name, int sampleRate, int channels,
                                             std::vector<std::int16_t> samples) {
    if (sampleRate <= 0 || (channels != 1 && channels != 2)) {
        log::error("Audio clip \"" + name + "\": " + std::to_string(channels) + " channels at " +
                   std::to_string(sampleRate) + " Hz is not supported");
        return nullptr;
    }
    // Runs after the channel check, so the divisor is never 0. Five stereo samples become 5 - 5 %
    // 2 = 4, which is two whole frames.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::silence(std::string name, float seconds, int sampleRate) {
    // The clip is mono, so a frame is one sample: 0.5 s at 22050 Hz gives 11025 zeros. A negative
    // length gives an empty clip.
    const auto frames =
        static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * static_cast<float>(sampleRate)));
    return create(std::move(name), sampleRate, 1, std::vector<std::int16_t>(frames, 0));
}

namespace {

// Little-endian reads over the file's bytes; every read is bounds-checked.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t remaining() const { return bytes_.size() - pos_; }
    bool skip(std::size_t n) {
        // Compared with remaining() because pos_ + n could wrap for a huge n.
        if (n > remaining()) return false;
        pos_ += n;
        return true;
    }
    std::optional<std::uint32_t> u32() {
        if (remaining() < 4) return std::nullopt;
        const std::uint8_t* p = bytes_.data() + pos_;
        pos_ += 4;
        // Each byte is widened before its shift, as an int could not hold a top byte of 128 or
        // more shifted by 24. Bytes 44 AC 00 00 give 0xAC44, or 44100.
        return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
               std::uint32_t{p[3]} << 24;
    }
    std::optional<std::uint16_t> u16() {
        if (remaining() < 2) return std::nullopt;
        const std::uint8_t* p = bytes_.data() + pos_;
        pos_ += 2;
        return static_cast<std::uint16_t>(p[0] | p[1] << 8);
    }
    // A four-character chunk id, empty at the end of the data.
    std::string id() {
        // One to three stray bytes also count as the end, so decodeWav does not trip over them.
        if (remaining() < 4) return {};
        auto part = take(4);
        return std::string(part.begin(), part.end());
    }
    // Gives a view, not a copy, so it is valid only while the underlying bytes live. It is shorter
    // than n when fewer bytes remain.
    std::span<const std::uint8_t> take(std::size_t n) {
        auto part = bytes_.subspan(pos_, std::min(n, remaining()));
        pos_ += part.size();
        return part;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

struct WavFormat {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
};

std::vector<std::int16_t> widen(std::span<const std::uint8_t> data, int bitsPerSample) {
    std::vector<std::int16_t> samples;
    if (bitsPerSample == 8) {
        // 8-bit PCM is unsigned around 128.
        samples.reserve(data.size());
        // 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        for (std::uint8_t b : data) samples.push_back(static_cast<std::int16_t>((b - 128) * 256));
    } else {
        samples.reserve(data.size() / 2);
        for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
            samples.push_back(static_cast<std::int16_t>(data[i] | data[i + 1] << 8));
        }
    }
    return samples;
}

void failure(const std::string& name, const std::string& why) {
    log::error("Cannot read WAV \"" + name + "\": " + why);
}

// The "fmt " chunk's body; nothing (with an error) when it is short or describes what we cannot play.
std::optional<WavFormat> readFormat(std::span<const std::uint8_t> body, const std::string& name) {
    ByteReader f(body);
    const auto tagId = f.u16();
    const auto channels = f.u16();
    const auto rate = f.u32();
    const bool skipped = f.skip(6);  // byte rate and block alignment follow from the rest
    const auto bits = f.u16();
    // A failed read does not move the reader, so a later, smaller one can still succeed; every
    // result has to be checked.
    if (!tagId || !channels || !rate || !skipped || !bits) {
        failure(name, "short format chunk");
        return std::nullopt;
    }
    if (*tagId != 1) {
        failure(name, "not PCM (format " + std::to_string(*tagId) + ")");
        return std::nullopt;
    }
    if ((*bits != 8 && *bits != 16) || (*channels != 1 && *channels != 2) || *rate == 0) {
        failure(name, std::to_string(*bits) + "-bit, " + std::to_string(*channels) + " channels at " +
                          std::to_string(*rate) + " Hz is not supported");
        return std::nullopt;
    }
    // A rate beyond int's range turns negative here, and create then refuses it.
    return WavFormat{*channels, static_cast<int>(*rate), *bits};
}

}  // namespace

std::shared_ptr<AudioClip> decodeWav(std::span<const std::uint8_t> bytes, std::string name) {
    ByteReader r(bytes);
    // The overall size only has to be present; its value is not used, and the chunk checks go by
    // the bytes really there.
    if (r.id() != "RIFF" || !r.u32() || r.id() != "WAVE") {
        failure(name, "not a RIFF/WAVE file");
        return nullptr;
    }
    std::optional<WavFormat> format;
    for (std::string chunk = r.id(); !chunk.empty(); chunk = r.id()) {
        const auto size = r.u32();
        // A chunk that claims more than is left is refused, not cut short, so take returns exactly
        // the claimed size.
        if (!size || *size > r.remaining()) {
            failure(name, "truncated \"" + chunk + "\" chunk");
            return nullptr;
        }
        auto body = r.take(*size);
        // The result is ignored because the padding byte may be absent at the end of the data.
        if (*size % 2 == 1) r.skip(1);  // chunks are padded to even sizes
        // The reader is already past the body, so chunks of other kinds need no branch.
        if (chunk == "fmt ") {
            format = readFormat(body, name);
            if (!format) return nullptr;
        } else if (chunk == "data") {
            if (!format) {
                failure(name, "data before the format chunk");
                return nullptr;
            }
            return AudioClip::create(std::move(name), format->sampleRate, format->channels,
                                     widen(body, format->bitsPerSample));
        }
    }
    failure(name, format ? "no data chunk" : "no format chunk");
    return nullptr;
}

std::shared_ptr<AudioClip> loadWav(const std::string& filePath) {
    const auto bytes = readFileBytes(filePath);
    if (!bytes) {
        log::error("Cannot open WAV \"" + filePath + "\"");
        return nullptr;
    }
    return decodeWav(*bytes, std::filesystem::path(filePath).stem().string());
}

namespace {

const bool kRegistered = [] {
    Resources::registerKind<AudioClip>("audio clip", ".wav",
                                       [](const ResourceFile& file) -> std::shared_ptr<AudioClip> {
                                           const auto bytes = readFileBytes(file.file.string());
                                           if (!bytes) {
                                               log::error(file.displayName + ": $: the file cannot be read");
                                               return nullptr;
                                           }
                                           auto clip = decodeWav(*bytes, file.displayName);
                                           // Decoding uses the display name so that errors point
                                           // at the resource; the clip then takes the last part of
                                           // the path. Without a slash, rfind gives npos, npos + 1
                                           // is 0, and the whole path is kept.
                                           if (clip)
                                               clip->setName(file.path.substr(file.path.rfind('/') + 1));
                                           return clip;
                                       });
    return true;
}();

}  // namespace

}  // namespace platform
