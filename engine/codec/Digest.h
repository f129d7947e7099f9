#pragma once
// MD5 digests of byte buffers, as raw bytes, as Base64 text (24 characters, the form stored in
// manifests) and as lower-case hex.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Digest {
public:
    using Md5Bytes = std::array<uint8_t, 16>;

    static Md5Bytes Md5(std::span<const uint8_t> bytes);
    static Md5Bytes Md5(std::string_view text) {
        return Md5(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }
    static std::string Md5Base64(std::span<const uint8_t> bytes);
    static std::string Md5Hex(std::span<const uint8_t> bytes);
};

}  // namespace engine
