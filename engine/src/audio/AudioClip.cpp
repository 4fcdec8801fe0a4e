/*
 * Turns 16-bit PCM WAV bytes into a clip of interleaved samples and back. LoadWav reads a file and
 * passes its bytes to ParseWav, which walks the chunks in order: the "fmt " chunk fills a Format,
 * and the first "data" chunk after it ends the walk with a finished clip. Failures come back as
 * null, with the name and a reason in error. ToWav writes a plain PCM file with a 44-byte header.
 */
#include "engine/audio/AudioClip.h"
#include "engine/data/FileReader.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Built byte by byte, lowest first, so the result does not depend on the machine's byte order: 44
// AC 00 00 reads as 44100. The caller makes sure that four bytes are there.
std::uint32_t Read32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
// Lowest byte first, the mirror of Read32: 44100 goes out as 44 AC 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

struct Format {
    bool found = false;
    int channels = 0;
    int frequency = 0;
};

// Checks the "fmt " chunk: plain PCM (or the extensible form of it), 16 bits, one or two channels.
std::string CheckFormat(const std::uint8_t* chunk, std::uint32_t size, Format& format) {
    // The fields read below end at byte 15, so a shorter chunk would be read past its end.
    if (size < 16) return "the \"fmt \" chunk is " + std::to_string(size) + " bytes, expected at least 16";
    const std::uint16_t tag = Read16(chunk);
    if (tag != 1 && tag != 0xFFFE)
        return "sample format " + std::to_string(tag) + " is not PCM (only 16-bit PCM is read)";
    format.channels = Read16(chunk + 2);
    format.frequency = static_cast<int>(Read32(chunk + 4));
    const int bits = Read16(chunk + 14);
    if (bits != 16) return std::to_string(bits) + "-bit samples (only 16-bit PCM is read)";
    if (format.channels != 1 && format.channels != 2)
        return std::to_string(format.channels) + " channels (only mono or stereo is read)";
    // A rate with its top bit set turns negative in the cast to int and is refused here as well.
    if (format.frequency <= 0) return "a sample rate of 0";
    format.found = true;
    return "";
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)) {}

// Counts frames, not samples: six stereo samples are three. No channels gives 0 instead of a
// division by zero.
int AudioClip::samplesPerChannel() const {
    return channels_ > 0 ? static_cast<int>(samples_.size()) / channels_ : 0;
}

float AudioClip::length() const {
    return frequency_ > 0 ? static_cast<float>(samplesPerChannel()) / static_cast<float>(frequency_) : 0.0f;
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, std::string& error) {
    std::string why;
    const auto bytes = FileReader::ReadBytes(file, why);
    if (!bytes) {
        error = file.string() + ": " + why;
        return nullptr;
    }
    return ParseWav(*bytes, file.string(), error);
}

std::unique_ptr<AudioClip> AudioClip::ParseWav(const std::vector<std::uint8_t>& bytes,
                                               const std::string& name, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = name + ": " + why;
        return nullptr;
    };
    // The length is tested first, so the two compares stay inside the buffer.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a WAV file (no RIFF/WAVE header)");
    Format format;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t size = Read32(chunk + 4);
        const std::size_t body = at + 8;
        // The loop's test keeps body within the buffer, so this subtraction cannot wrap; body +
        // size could, where size_t has 32 bits.
        if (size > bytes.size() - body)
            return fail("the \"" + std::string(chunk, chunk + 4) + "\" chunk is cut off");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (std::string why = CheckFormat(bytes.data() + body, size, format); !why.empty())
                return fail(why);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format.found) return fail("the \"data\" chunk comes before the \"fmt \" chunk");
            // A frame is 2 bytes in mono and 4 in stereo, so 10 bytes of stereo are refused.
            // CheckFormat has already limited channels to 1 or 2, which keeps the divisor off
            // zero.
            if (size % (2u * static_cast<unsigned>(format.channels)) != 0)
                return fail("the \"data\" chunk does not hold whole sample frames");
            std::vector<std::int16_t> samples(size / 2);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(Read16(bytes.data() + body + 2 * i));
            // Chunks after the samples are not looked at. The clip is named after the bare file
            // name: "sfx/hit.wav" gives "hit".
            return std::make_unique<AudioClip>(std::filesystem::path(name).stem().string(), format.channels,
                                               format.frequency, std::move(samples));
        }
        // A size of 5 with the body at 20 moves on to 26. If the last pad byte is absent, at lands
        // past the end and the loop stops.
        at = body + size + (size & 1u);  // chunks are padded to an even length
    }
    return fail(format.found ? "no \"data\" chunk" : "no \"fmt \" chunk");
}

std::vector<std::uint8_t> AudioClip::ToWav() const {
    const auto dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the tag and itself: 4 bytes of "WAVE", 24 of the "fmt " chunk and 8 of
    // the "data" header make the 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(channels_));
    Put32(out, static_cast<std::uint32_t>(frequency_));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put32(out, static_cast<std::uint32_t>(frequency_ * channels_ * 2));
    Put16(out, static_cast<std::uint16_t>(channels_ * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : samples_)
        Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace engine
