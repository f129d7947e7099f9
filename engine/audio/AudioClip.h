#pragma once
// AudioClip: a sound decoded to the mixer's format (32-bit float samples, interleaved,
// at AudioClip::kSampleRate), mono or stereo. Clips are shared (std::shared_ptr): a voice
// that plays a clip keeps its samples alive even if the clip is destroyed meanwhile.

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioClip : public Object {
public:
    // The one rate every clip and the mixer run at.
    static constexpr int kSampleRate = 48000;

    // `samples` holds frames x channels interleaved values; channels is 1 or 2.
    AudioClip(std::string name, int channels, std::vector<float> samples);

    int channels() const { return m_channels; }
    int frequency() const { return kSampleRate; }
    // Number of sample frames (one value per channel each).
    int samples() const {
        return static_cast<int>(m_samples.size() / static_cast<size_t>(m_channels));
    }
    // Length in seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(kSampleRate); }
    const std::vector<float>& data() const { return m_samples; }

private:
    int m_channels;
    std::vector<float> m_samples;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// WAV files in, clips out. Any PCM, float or ADPCM layout the platform's WAV reader knows
// is converted to the mixer's rate; more than two channels are mixed down to stereo.
class WavCodec {
public:
    // None on failure, with a one-line reason in *error (when given).
    static AudioClipPtr Decode(std::span<const uint8_t> bytes, const std::string& clipName,
                               std::string* error = nullptr);
    // Reads and decodes a file; the clip is named after the file's stem.
    static AudioClipPtr LoadFile(const std::filesystem::path& file, std::string* error = nullptr);

    // A 16-bit PCM WAV image of interleaved float samples in -1..1 (values beyond are
    // clipped). Used by tools and tests that synthesise sounds.
    static std::vector<uint8_t> EncodePcm16(std::span<const float> interleaved, int channels,
                                            int sampleRate);
};

}  // namespace engine
