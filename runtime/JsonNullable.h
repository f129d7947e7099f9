#pragma once
// Nullable members of saved records: an empty std::optional is written as JSON null, and null
// (or a missing key) reads back as empty, so a list that was never made stays "not made"
// through a save and a load instead of turning into an empty one.
#include <nlohmann/json.hpp>

#include <optional>

namespace nlohmann {

template <typename T>
struct adl_serializer<std::optional<T>> {
    template <typename Json>
    static void to_json(Json& j, const std::optional<T>& value) {
        if (value) {
            j = *value;
        } else {
            j = nullptr;
        }
    }
    template <typename Json>
    static void from_json(const Json& j, std::optional<T>& value) {
        if (j.is_null()) {
            value.reset();
        } else {
            value = j.template get<T>();
        }
    }
};

}  // namespace nlohmann
