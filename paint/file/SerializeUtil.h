#pragma once
// Records to UTF-8 JSON bytes (the default JSON library, compact) and back, and texts to the
// Base64 of their UTF-8 bytes and back.

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/JsonHelper.h"

namespace Tintwork::FD {

class SerializeUtil {
public:
    // None for no object or an empty text.
    template <class T>
    static std::optional<std::vector<uint8_t>> ToBytes(const T* obj) {
        if (obj == nullptr) {
            return std::nullopt;
        }
        const std::optional<std::string> json = JsonUtil::JsonHelper::ToJson(*obj);
        if (!json || json->empty()) {
            return std::nullopt;
        }
        return std::vector<uint8_t>(json->begin(), json->end());
    }

    // None for no bytes and for any failure to read them; never throws.
    template <class T>
    static std::optional<T> ToObject(const std::vector<uint8_t>* bytes) {
        if (bytes == nullptr) {
            return std::nullopt;
        }
        try {
            return JsonUtil::JsonHelper::ToObject<T>(
                std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    // None for none, "" for "".
    static std::optional<std::string> EncodeToBase64String(const std::optional<std::string>& text);
    // None for none, "" for ""; text that is not Base64 throws std::invalid_argument.
    static std::optional<std::string> DecodeFromBase64String(
        const std::optional<std::string>& text);
};

}  // namespace Tintwork::FD
