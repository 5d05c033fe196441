/*
 * Tests the WAV decoder on files built in memory, plus the basic rules for making an AudioClip.
 * WavSpec describes a small valid file, and wav() turns it into bytes chunk by chunk. A test
 * changes single fields of the description and checks either the decoded samples or that decoding
 * gives null with one logged error.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Builds a WAV file in memory; each piece can be bent to make a broken file.
struct WavSpec {
    // The defaults make a valid file: format 1 is plain PCM, and eight zero bytes are four frames
    // of 16-bit mono.
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::vector<std::uint8_t> data = std::vector<std::uint8_t>(8, 0);
    bool withFmt = true;
    bool extraChunkFirst = false;
};

// RIFF numbers are little-endian, so the low byte goes first: 0x1234 is written as 34 12.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}
// Reads exactly four characters, which is why the format chunk's id needs its trailing space.
void putId(std::vector<std::uint8_t>& out, const char* id) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(id[i]));
}

std::vector<std::uint8_t> wav(const WavSpec& s) {
    std::vector<std::uint8_t> body;
    putId(body, "WAVE");
    if (s.extraChunkFirst) {
        putId(body, "LIST");
        // The size counts the three real bytes, not the pad byte that keeps chunks on even
        // offsets. A reader that forgets the pad would look for the next id one byte too early.
        put32(body, 3);
        for (std::uint8_t b : {1, 2, 3, 0}) body.push_back(b);  // odd size, padded
    }
    if (s.withFmt) {
        putId(body, "fmt ");
        put32(body, 16);
        put16(body, s.format);
        put16(body, s.channels);
        put32(body, s.rate);
        // Bytes per second, then bytes per frame: 22050 * 1 * 16 / 8 = 44100 and 2 for the
        // defaults.
        put32(body, s.rate * s.channels * s.bits / 8);
        put16(body, static_cast<std::uint16_t>(s.channels * s.bits / 8));
        put16(body, s.bits);
    }
    putId(body, "data");
    put32(body, static_cast<std::uint32_t>(s.data.size()));
    body.insert(body.end(), s.data.begin(), s.data.end());
    std::vector<std::uint8_t> file;
    putId(file, "RIFF");
    // The body is built first because this size covers everything after it, the WAVE id included:
    // 44 for the default spec, in a file of 52 bytes.
    put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

TEST(Wav, Reads16BitMonoAndItsLength) {
    WavSpec s;
    // Little-endian pairs at both ends of the range: 00 80 is -32768 and ff 7f is 32767.
    s.data = {0x00, 0x80, 0xff, 0x7f, 0x01, 0x00, 0x00, 0x00};
    auto clip = decodeWav(wav(s), "cue");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "cue");
    EXPECT_EQ(clip->frames(), 4);
    EXPECT_FLOAT_EQ(clip->length(), 4.0f / 22050.0f);
    EXPECT_EQ(clip->samples()[0], -32768);
    EXPECT_EQ(clip->samples()[1], 32767);
}

TEST(Wav, Widens8BitStereoAndSkipsOtherChunks) {
    WavSpec s;
    s.channels = 2;
    s.bits = 8;
    s.rate = 10;
    // 8-bit samples are unsigned with silence at 128, so 128 widens to 0 and 0 to -32768. Four
    // bytes over two channels are two frames, or 0.2 seconds at rate 10.
    s.data = {128, 0, 255, 128};
    s.extraChunkFirst = true;
    auto clip = decodeWav(wav(s), "stereo");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), 2);
    EXPECT_FLOAT_EQ(clip->length(), 0.2f);
    EXPECT_EQ(clip->samples()[0], 0);
    EXPECT_EQ(clip->samples()[1], -32768);
}

TEST(Wav, BadFilesLogAndGiveNull) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Starts from a fresh valid spec each time, so every case is wrong in one respect only.
    auto bent = [](auto change) {
        WavSpec s;
        change(s);
        return wav(s);
    };
    auto truncated = wav(WavSpec{});
    // The header still promises eight data bytes, but only four are left.
    truncated.resize(truncated.size() - 4);
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"compressed", bent([](WavSpec& s) { s.format = 2; })},
        {"24-bit", bent([](WavSpec& s) { s.bits = 24; })},
        {"six channels", bent([](WavSpec& s) { s.channels = 6; })},
        {"zero rate", bent([](WavSpec& s) { s.rate = 0; })},
        {"no format", bent([](WavSpec& s) { s.withFmt = false; })},
        {"truncated data", truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log::Capture capture;
        EXPECT_EQ(decodeWav(c.bytes, "bad"), nullptr);
        // The error must mention the name given to the decoder, and must be logged once only.
        EXPECT_EQ(capture.count(LogSeverity::Error, "bad"), 1);
    }
}

TEST(Wav, AMissingFileLogsAndGivesNull) {
    log::Capture capture;
    EXPECT_EQ(loadWav("/nonexistent/Sound/gem01.wav"), nullptr);
    EXPECT_EQ(capture.count(LogSeverity::Error), 1);
}

TEST(AudioClip, SilenceHasTheAskedLength) {
    EXPECT_FLOAT_EQ(AudioClip::silence("pause", 0.5f, 1000)->length(), 0.5f);
    log::Capture capture;
    // Three channels are refused at creation, with a null clip and one error.
    EXPECT_EQ(AudioClip::create("x", 44100, 3, {}), nullptr);
    EXPECT_EQ(capture.count(LogSeverity::Error), 1);
}

}  // namespace
}  // namespace platform
