/*
 * Wraps the engine's Base64 codec so that a missing text stays missing and an empty one stays
 * empty without reaching the codec.
 */
#include "SerializeUtil.h"

#include "engine/codec/Base64.h"

namespace Tintwork::FD {

std::optional<std::string> SerializeUtil::EncodeToBase64String(
    const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    if (text->empty()) {
        return std::string();
    }
    return engine::Base64::Encode(std::string_view(*text));
}

std::optional<std::string> SerializeUtil::DecodeFromBase64String(
    const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    if (text->empty()) {
        return std::string();
    }
    // The codec reports bad input through an empty result; it becomes an exception here, distinct
    // from a missing text.
    const auto bytes = engine::Base64::Decode(*text);
    if (!bytes) {
        throw std::invalid_argument("SerializeUtil: the text is not Base64");
    }
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace Tintwork::FD
