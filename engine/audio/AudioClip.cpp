/*
 * Converts between WAV images and the float clips that the mixer plays. LoadFile reads a file and
 * passes its bytes to Decode, which lets SDL parse them, runs the result through an SDL audio
 * stream to reach the mixer's rate and channel count, and wraps the samples in an AudioClip.
 * EncodePcm16 goes the other way and writes a header and 16-bit samples through LeWriter. Small
 * holder types release the SDL objects on each early return.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {

// A channel count other than 2 is treated as mono, so the division by m_channels here and in
// samples() never meets zero.
AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : m_channels(channels == 2 ? 2 : 1), m_samples(std::move(samples)) {
    SetName(std::move(name));
    // A trailing partial frame cannot be played; drop it so every frame is whole.
    m_samples.resize(m_samples.size() - m_samples.size() % static_cast<size_t>(m_channels));
}

namespace {

void SetError(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

// Frees what SDL_LoadWAV_RW handed out on every path.
struct WavBuffer {
    Uint8* data = nullptr;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

struct StreamHolder {
    SDL_AudioStream* stream = nullptr;
    ~StreamHolder() {
        if (stream) {
            SDL_FreeAudioStream(stream);
        }
    }
};

// Writes little-endian fields one after another into a buffer sized in advance. (Growing the
// vector tag by tag made GCC's -O2 overflow analysis warn about the 4-byte inserts.)
class LeWriter {
public:
    explicit LeWriter(std::vector<uint8_t>& out) : m_out(out) {}
    void Tag(const char (&tag)[5]) {
        for (int i = 0; i < 4; ++i) {
            Byte(static_cast<uint8_t>(tag[i]));
        }
    }
    void U16(uint16_t v) {
        Byte(static_cast<uint8_t>(v & 0xff));
        Byte(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            Byte(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
        }
    }

private:
    // The checked access throws if more is written than the buffer was sized for, instead of
    // writing past its end.
    void Byte(uint8_t b) { m_out.at(m_pos++) = b; }
    std::vector<uint8_t>& m_out;
    size_t m_pos = 0;
};

}  // namespace

// Returns a clip of at least one whole frame, or null with the reason in error.
AudioClipPtr WavCodec::Decode(std::span<const uint8_t> bytes, const std::string& clipName,
                              std::string* error) {
    const std::string what = "WAV '" + clipName + "': ";
    if (bytes.empty()) {
        SetError(error, what + "empty data");
        return nullptr;
    }
    // SDL reads straight from the caller's memory without copying it, so bytes must stay valid
    // until the load returns.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        SetError(error, what + SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec spec{};
    WavBuffer wav;
    Uint32 length = 0;
    // The 1 hands rw over to SDL, which closes it on success and on failure alike; closing it here
    // too would free it twice.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &wav.data, &length)) {
        SetError(error, what + SDL_GetError());
        return nullptr;
    }
    if (spec.channels == 0 || spec.freq <= 0) {
        SetError(error, what + "no channels or no sample rate");
        return nullptr;
    }
    // Mono stays mono; anything wider becomes stereo.
    const int outChannels = spec.channels >= 2 ? 2 : 1;
    StreamHolder conv;
    conv.stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                                     static_cast<Uint8>(outChannels), AudioClip::kSampleRate);
    if (!conv.stream) {
        SetError(error, what + "cannot convert: " + SDL_GetError());
        return nullptr;
    }
    // The resampler holds back a filter's length of output; silence after the end pushes it
    // all out, and the result is cut to the length the source really has.
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    const int64_t sourceFrames = frameBytes > 0 ? length / static_cast<Uint32>(frameBytes) : 0;
    // Adding half the source rate rounds to the nearest frame. 22050 frames at 44100 Hz give
    // exactly 24000 frames at 48000 Hz.
    const auto expectFrames =
        static_cast<size_t>((sourceFrames * AudioClip::kSampleRate + spec.freq / 2) / spec.freq);
    // A tenth of a second plus 64 frames, or 4474 frames at 44100 Hz. Unsigned 8-bit audio has its
    // zero level at 0x80, so filling with 0 would add a loud step instead of silence.
    std::vector<Uint8> tail(
        static_cast<size_t>(frameBytes) * static_cast<size_t>(spec.freq / 10 + 64),
        spec.format == AUDIO_U8 ? 0x80 : 0x00);
    // The flush must follow both puts, as it tells the stream that no more input is coming. With
    // no sample data this is skipped and the call ends at the "no samples" check.
    if (length > 0 &&
        (SDL_AudioStreamPut(conv.stream, wav.data, static_cast<int>(length)) != 0 ||
         SDL_AudioStreamPut(conv.stream, tail.data(), static_cast<int>(tail.size())) != 0 ||
         SDL_AudioStreamFlush(conv.stream) != 0)) {
        SetError(error, what + "cannot convert: " + SDL_GetError());
        return nullptr;
    }
    const int available = SDL_AudioStreamAvailable(conv.stream);
    std::vector<float> samples(static_cast<size_t>(available) / sizeof(float));
    if (available > 0) {
        const int got = SDL_AudioStreamGet(conv.stream, samples.data(), available);
        if (got < 0) {
            SetError(error, what + "cannot convert: " + SDL_GetError());
            return nullptr;
        }
        // Cuts off the converted silence. The minimum matters when the stream returned less than
        // expected: resizing upward would invent samples.
        samples.resize(std::min(static_cast<size_t>(got) / sizeof(float),
                                expectFrames * static_cast<size_t>(outChannels)));
    }
    if (samples.size() < static_cast<size_t>(outChannels)) {
        SetError(error, what + "no samples");
        return nullptr;
    }
    return std::make_shared<AudioClip>(clipName, outChannels, std::move(samples));
}

AudioClipPtr WavCodec::LoadFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SetError(error, "WAV '" + file.string() + "': cannot open the file");
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    std::string reason;
    // Decode knows only the clip name, so its reason is collected locally and the full path is
    // added to it.
    AudioClipPtr clip = Decode(bytes, file.stem().string(), &reason);
    if (!clip) {
        SetError(error, reason + " (" + file.string() + ")");
    }
    return clip;
}

// Builds the whole image in memory: 44 header bytes and then the samples. Seven stereo values make
// 3 whole frames, so 12 data bytes and 56 in all; the odd seventh value is dropped. A bad channel
// count or rate throws.
std::vector<uint8_t> WavCodec::EncodePcm16(std::span<const float> interleaved, int channels,
                                           int sampleRate) {
    if (channels < 1 || channels > 8 || sampleRate <= 0) {
        throw std::invalid_argument("WavCodec::EncodePcm16: bad channel count or rate");
    }
    const uint32_t frames =
        static_cast<uint32_t>(interleaved.size() / static_cast<size_t>(channels));
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2u;
    std::vector<uint8_t> out(44 + static_cast<size_t>(dataBytes));
    LeWriter w(out);
    w.Tag("RIFF");
    // The RIFF size leaves out the tag and the size field themselves: 44 header bytes less 8 is
    // 36.
    w.U32(36 + dataBytes);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(1);  // PCM
    w.U16(static_cast<uint16_t>(channels));
    w.U32(static_cast<uint32_t>(sampleRate));
    // Bytes per second, followed by bytes per frame; both use 2 bytes per sample.
    w.U32(static_cast<uint32_t>(sampleRate) * static_cast<uint32_t>(channels) * 2u);
    w.U16(static_cast<uint16_t>(channels * 2));
    w.U16(16);
    w.Tag("data");
    w.U32(dataBytes);
    for (size_t i = 0; i < static_cast<size_t>(frames) * static_cast<size_t>(channels); ++i) {
        // Clamping comes before scaling, because a value beyond full scale would not fit 16 bits.
        // The scale is symmetric: 1 gives 32767, -1 gives -32767, and 0.5 rounds to 16384.
        const float v = std::clamp(interleaved[i], -1.0f, 1.0f);
        const auto s = static_cast<int16_t>(std::lround(v * 32767.0f));
        w.U16(static_cast<uint16_t>(s));
    }
    return out;
}

}  // namespace engine
