/*
 * Converts a picture file between its byte form and an ImageData. Reading checks the flags and the
 * optional key, then moves one cursor through the blocks in file order; a failure on the way is
 * logged and turned into a null result, so no half-filled object comes out. Writing builds the
 * plain form first, and the encoded form is made from that finished buffer.
 */
#include "ImageDataParser.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "GzipCodec.h"
#include "engine/core/Log.h"
#include "runtime/Format.h"

namespace Tintwork {

namespace {

// Reads the blocks of one file in a single pass, undoing the XOR as it goes.
class BlockReader {
public:
    BlockReader(std::span<const uint8_t> bytes, size_t pos, bool encoded, uint8_t key)
        : m_bytes(bytes), m_pos(pos), m_encoded(encoded), m_key(key) {}

    // The subtraction is unsigned, so m_pos must never pass the size; the length checks made
    // before each advance keep it so.
    size_t Remaining() const { return m_bytes.size() - m_pos; }

    // Builds the value byte by byte, independent of the machine's byte order: 2C 01 00 00 gives
    // 300. FF FF FF FF comes back as -1, so callers test the sign before casting to size_t.
    int32_t ReadLength(const char* what) {
        if (Remaining() < 4) {
            throw std::runtime_error(std::string("truncated length of the ") + what + " block");
        }
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value |= static_cast<uint32_t>(Plain(m_bytes[m_pos + i])) << (8 * i);
        }
        m_pos += 4;
        return static_cast<int32_t>(value);
    }

    std::vector<uint8_t> ReadBlock(const char* what) {
        const int32_t length = ReadLength(what);
        if (length < 0) {
            throw std::runtime_error(
                Game::Format("negative length {0} of the {1} block", length, what));
        }
        // Compared with the remainder rather than by adding to m_pos, so a huge length cannot
        // overflow. A length of 0 passes and gives an empty block.
        if (static_cast<size_t>(length) > Remaining()) {
            throw std::runtime_error(Game::Format(
                "the {0} block needs {1} bytes but only {2} remain", what, length, Remaining()));
        }
        return TakeBytes(static_cast<size_t>(length));
    }

    // Does no bounds check of its own: the caller must have compared length with Remaining(). The
    // XOR is applied to the copy, leaving the input span untouched.
    std::vector<uint8_t> TakeBytes(size_t length) {
        std::vector<uint8_t> out(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_pos),
                                 m_bytes.begin() + static_cast<std::ptrdiff_t>(m_pos + length));
        if (m_encoded) {
            ImageDataParser::Decode(out, m_key);
        }
        m_pos += length;
        return out;
    }

private:
    uint8_t Plain(uint8_t b) const { return m_encoded ? static_cast<uint8_t>(b ^ m_key) : b; }

    std::span<const uint8_t> m_bytes;
    size_t m_pos;
    bool m_encoded;
    uint8_t m_key;
};

void AppendLength(std::vector<uint8_t>& out, size_t length) {
    // The reader takes lengths as signed 32-bit values, so a larger size would come back negative
    // or cut short.
    if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw std::length_error("picture data block longer than 2 GiB");
    }
    const uint32_t value = static_cast<uint32_t>(length);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void AppendBlock(std::vector<uint8_t>& out, std::span<const uint8_t> block) {
    AppendLength(out, block.size());
    out.insert(out.end(), block.begin(), block.end());
}

}  // namespace

std::unique_ptr<ImageData> ImageDataParser::ToImageData(std::span<const uint8_t> bytes) {
    if (bytes.empty()) {
        return nullptr;  // no input: nothing to report, the caller sees the failed load
    }
    try {
        const uint8_t flags = bytes[0] & (kFlag_Compress | kFlag_Encode);
        const bool compressed = (flags & kFlag_Compress) != 0;
        const bool encoded = (flags & kFlag_Encode) != 0;
        size_t pos = 1;
        uint8_t key = 0;
        if (encoded) {
            if (bytes.size() < 2) {
                throw std::runtime_error("truncated key byte");
            }
            key = bytes[1];
            pos = 2;
        }
        BlockReader reader(bytes, pos, encoded, key);

        std::vector<uint8_t> meta = reader.ReadBlock("metadata");
        // ReadBlock has already undone the XOR, which has to happen before the gunzip because the
        // writer compresses first and encodes last.
        if (compressed) {
            std::vector<uint8_t> inflated;
            std::string error;
            if (!GetPictureGzipCodec().Decompress(meta, inflated, error, kMaxMetaDataBytes)) {
                throw std::runtime_error("metadata gunzip failed: " + error);
            }
            meta = std::move(inflated);
        }
        std::string text(meta.begin(), meta.end());

        auto data = std::make_unique<ImageData>();
        data->imageBytes = reader.ReadBlock("line-art");
        data->imageIconBytes = reader.ReadBlock("icon");
        // A file may end right after the icon. One to three stray bytes here still count as a
        // failure, because ReadLength needs four.
        if (reader.Remaining() > 0) {
            const int32_t colorLength = reader.ReadLength("colour-image");
            if (colorLength >= 1) {
                if (static_cast<size_t>(colorLength) > reader.Remaining()) {
                    throw std::runtime_error(
                        Game::Format("the colour-image block needs {0} bytes but only {1} remain",
                                     colorLength, reader.Remaining()));
                }
                data->imageOriginalColorBytes = reader.TakeBytes(static_cast<size_t>(colorLength));
            } else if (colorLength < 0) {
                throw std::runtime_error(
                    Game::Format("negative length {0} of the colour-image block", colorLength));
            }
        }
        data->metaData = ImageMetaData::FromJson(text);
        return data;
    } catch (const std::exception& e) {
        engine::Log::Error(Game::Format("ImageDataParser : ToImageData(): failed! msg = {0}",
                                        std::string(e.what())));
        return nullptr;
    }
}

std::vector<uint8_t> ImageDataParser::ToImageDataBytes(const ImageData& data) {
    const std::string json = data.metaData.ToJson();
    std::span<const uint8_t> text(reinterpret_cast<const uint8_t*>(json.data()), json.size());
    std::vector<uint8_t> out;
    std::vector<uint8_t> meta;
    if (kCompressJsonData) {
        meta = GetPictureGzipCodec().Compress(text, kCompressLevel);
        out.push_back(kFlag_Compress);
    } else {
        meta.assign(text.begin(), text.end());
        out.push_back(0);
    }
    // One flags byte plus four 4-byte lengths: metadata 100, line art 1000 and icon 200 without
    // colour make 1317 bytes.
    out.reserve(1 + 16 + meta.size() + data.imageBytes.size() + data.imageIconBytes.size() +
                (data.imageOriginalColorBytes ? data.imageOriginalColorBytes->size() : 0));
    AppendBlock(out, meta);
    AppendBlock(out, data.imageBytes);
    AppendBlock(out, data.imageIconBytes);
    // An empty colour image is written like a missing one, so it reads back as missing.
    if (data.imageOriginalColorBytes && !data.imageOriginalColorBytes->empty()) {
        AppendBlock(out, *data.imageOriginalColorBytes);
    } else {
        AppendLength(out, 0);
    }
    return out;
}

std::vector<uint8_t> ImageDataParser::ToImageDataBytesAndEncode(const ImageData& data,
                                                                uint8_t encodeKey) {
    std::vector<uint8_t> out = ToImageDataBytes(data);
    // The XOR must precede the insert: a key already at offset 1 would be XOR-ed with itself and
    // stored as 0. With compressed metadata and key 5A the file starts 03 5A, followed by the
    // encoded lengths and blocks.
    Decode(std::span<uint8_t>(out).subspan(1), encodeKey);
    out[0] = static_cast<uint8_t>(out[0] | kFlag_Encode);
    out.insert(out.begin() + 1, encodeKey);
    return out;
}

// XOR is its own inverse, so this both encodes and decodes: 41 with key 5A gives 1B, and 1B gives
// 41 again.
void ImageDataParser::Decode(std::span<uint8_t> bytes, uint8_t encodeKey) {
    for (uint8_t& b : bytes) {
        b = static_cast<uint8_t>(b ^ encodeKey);
    }
}

}  // namespace Tintwork
