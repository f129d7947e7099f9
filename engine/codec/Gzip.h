#pragma once
// gzip streams (RFC 1952) over byte buffers. Inflating stops at a size cap, so a small hostile
// file cannot expand into gigabytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

inline constexpr size_t kDefaultInflateCap = 32u * 1024u * 1024u;  // bytes

class Gzip {
public:
    // level: 0..9 (-1 for zlib's default). None, with an error line, for a bad level.
    static std::optional<std::vector<uint8_t>> Compress(std::span<const uint8_t> bytes,
                                                        int level = -1);

    // The inflated bytes of every member of the stream; none, with an error line, for data
    // that is not gzip, is truncated or corrupt, or inflates past maxSize bytes.
    static std::optional<std::vector<uint8_t>> Decompress(std::span<const uint8_t> bytes,
                                                          size_t maxSize = kDefaultInflateCap);
};

}  // namespace engine
