#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding). Decoding is strict: whitespace, characters
// outside the alphabet, a length that is not a multiple of four and misplaced padding are
// rejected with an error line.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    static std::string Encode(std::string_view text) {
        return Encode(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
