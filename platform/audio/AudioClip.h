#pragma once
// Decoded PCM sound. Samples are 16-bit, interleaved by channel (8-bit files are widened); a clip
// knows its length so the null back-end can say for how long a sound plays.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/object/Ref.h"

namespace platform {

class AudioClip final : public RefTarget, public std::enable_shared_from_this<AudioClip> {
public:
    // channels 1 or 2 and a positive sample rate, else an error and null. A trailing partial frame is
    // dropped.
    static std::shared_ptr<AudioClip> create(std::string name, int sampleRate, int channels,
                                             std::vector<std::int16_t> samples);
    // Silence of this length, for tests and placeholders.
    static std::shared_ptr<AudioClip> silence(std::string name, float seconds, int sampleRate = 22050);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Sample frames (one sample per channel each).
    int frames() const { return static_cast<int>(samples_.size() / static_cast<std::size_t>(channels_)); }
    // In seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
    std::span<const std::int16_t> samples() const { return samples_; }

    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

// RIFF/WAVE with PCM data, 8 or 16 bits, mono or stereo. Anything else (truncated chunks, another format,
// no data) logs an error naming `name` and gives null.
std::shared_ptr<AudioClip> decodeWav(std::span<const std::uint8_t> bytes, std::string name);
// Reads and decodes a WAV file, named after the file's stem. A missing or bad file logs an error and
// gives null.
std::shared_ptr<AudioClip> loadWav(const std::string& filePath);

}  // namespace platform
