#pragma once
// The JSON facade every data format goes through. Library 0 (the default, used by every caller)
// keeps keys in the order they are written (nlohmann::ordered_json) and writes compact text;
// any other selector uses the plain nlohmann::json and writes indented text.
//
// Mapping rules, the same for both: a type maps through to_json/from_json functions found by
// argument-dependent lookup; JSONUTIL_FIELDS(Type, a, b, ...) defines them member by member:
// members whose names begin with "_" are not written, keys missing from the text leave the
// member at its default, enumerations are written as integers. Text nested deeper than
// kMaxDepth is refused, as a hostile file could otherwise exhaust the stack while it is copied.
//
// ToObject throws on malformed text or mismatched types (any std::exception); TryToObject
// catches that, writes an error line and gives none.
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace JsonUtil {

class JsonHelper {
public:
    enum class JsonLib : int32_t { Default = 0, Alternative = 1 };

    static constexpr int kMaxDepth = 64;

    // Thrown for text nested deeper than kMaxDepth.
    class DepthError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // object -> text; none for a null object
    template <typename T>
    static std::optional<std::string> ToJson(const T& obj, JsonLib libType = JsonLib::Default);
    template <typename T>
    static std::optional<std::string> ToJson(const T* obj, JsonLib libType = JsonLib::Default) {
        return obj == nullptr ? std::nullopt : ToJson(*obj, libType);
    }
    template <typename T>
    static std::optional<std::string> ToJson(T* obj, JsonLib libType = JsonLib::Default) {
        return ToJson(static_cast<const T*>(obj), libType);
    }
    template <typename T>
    static std::optional<std::string> ToJson(const std::shared_ptr<T>& obj,
                                             JsonLib libType = JsonLib::Default) {
        return ToJson(static_cast<const T*>(obj.get()), libType);
    }

    // text -> object; none for null or empty text, throws for malformed text
    template <typename T>
    static std::optional<T> ToObject(std::string_view jsonString,
                                     JsonLib libType = JsonLib::Default);
    template <typename T>
    static std::optional<T> ToObject(const char* jsonString, JsonLib libType = JsonLib::Default) {
        return jsonString == nullptr ? std::nullopt
                                     : ToObject<T>(std::string_view(jsonString), libType);
    }

    // As ToObject, but a failure is an error line and none.
    template <typename T>
    static std::optional<T> TryToObject(std::string_view jsonString,
                                        JsonLib libType = JsonLib::Default);

    // The deepest nesting of arrays and objects in the text (strings are skipped).
    static int NestingDepth(std::string_view text);

    // Dumps a document by the selector's rule: compact for 0, indented otherwise. Invalid
    // UTF-8 in strings is replaced, so a save never fails on one bad character.
    static std::string Dump(const nlohmann::ordered_json& doc, JsonLib libType);
    static std::string Dump(const nlohmann::json& doc, JsonLib libType);
};

// The double whose shortest text is the float's shortest text, so 0.1f is written "0.1" and
// not "0.10000000149011612"; it reads back as the same float. Inside a FloatDigitsScope the
// float is first rounded to that many significant digits (a format that fixes them).
double FloatForText(float value);

// While it lives, floats written on this thread carry at most `digits` significant digits.
class FloatDigitsScope {
public:
    explicit FloatDigitsScope(int digits);
    ~FloatDigitsScope();
    FloatDigitsScope(const FloatDigitsScope&) = delete;
    FloatDigitsScope& operator=(const FloatDigitsScope&) = delete;

private:
    int m_previous;
};

// Helpers used by JSONUTIL_FIELDS, usable in hand-written to_json/from_json too.
template <typename Json, typename V>
void WriteField(Json& j, const char* name, const V& value) {
    if (name[0] == '_') {
        return;
    }
    if constexpr (std::is_same_v<V, float>) {
        j[name] = FloatForText(value);
    } else {
        j[name] = value;
    }
}

// A record maps only from an object; anything else is a type error like any other mismatch.
template <typename Json>
void RequireObject(const Json& j) {
    if (!j.is_object()) {
        throw Json::type_error::create(
            302, std::string("type must be object, but is ") + j.type_name(), &j);
    }
}

// A number that does not fit the field (1e300 or 2.5e9 for an int or an enum, 1e300 for a
// float) is an error like a value of the wrong type: converting it would be undefined or
// silently wrong.
template <typename Json, typename V>
void RequireNumberFits(const Json& v, const char* name) {
    if constexpr (std::is_enum_v<V>) {
        RequireNumberFits<Json, std::underlying_type_t<V>>(v, name);
    } else if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
        if (!v.is_number()) {
            return;  // the library's own type error follows
        }
        bool fits = true;
        if constexpr (std::is_integral_v<V>) {
            using Limits = std::numeric_limits<V>;
            if (v.is_number_float()) {
                const double d = v.template get<double>();
                fits = d >= static_cast<double>(Limits::min()) &&
                       d < static_cast<double>(Limits::max()) + 1.0;
            } else if (v.is_number_unsigned()) {
                fits = v.template get<uint64_t>() <= static_cast<uint64_t>(Limits::max());
            } else {
                const int64_t n = v.template get<int64_t>();
                fits = n >= 0 ? static_cast<uint64_t>(n) <= static_cast<uint64_t>(Limits::max())
                              : std::is_signed_v<V> && n >= static_cast<int64_t>(Limits::min());
            }
        } else if constexpr (sizeof(V) < sizeof(double)) {
            const double d = v.template get<double>();
            fits = d >= -static_cast<double>(std::numeric_limits<V>::max()) &&
                   d <= static_cast<double>(std::numeric_limits<V>::max());
        }
        if (!fits) {
            throw Json::out_of_range::create(
                406, std::string(name) + ": number " + v.dump() + " does not fit the field", &v);
        }
    }
}

template <typename Json, typename V>
void ReadField(const Json& j, const char* name, V& value) {
    const auto it = j.find(name);
    if (it != j.end() && !it->is_null()) {
        RequireNumberFits<Json, V>(*it, name);
        it->get_to(value);
    }
}

// ---------------------------------------------------------------------------------------------
// Template definitions

template <typename T>
std::optional<std::string> JsonHelper::ToJson(const T& obj, JsonLib libType) {
    if (libType == JsonLib::Default) {
        nlohmann::ordered_json doc = obj;
        return Dump(doc, libType);
    }
    nlohmann::json doc = obj;
    return Dump(doc, libType);
}

template <typename T>
std::optional<T> JsonHelper::ToObject(std::string_view jsonString, JsonLib libType) {
    if (jsonString.empty()) {
        return std::nullopt;
    }
    if (NestingDepth(jsonString) > kMaxDepth) {
        throw DepthError("JSON text is nested deeper than " + std::to_string(kMaxDepth) +
                         " levels");
    }
    T result{};
    if (libType == JsonLib::Default) {
        nlohmann::ordered_json::parse(jsonString.begin(), jsonString.end()).get_to(result);
    } else {
        nlohmann::json::parse(jsonString.begin(), jsonString.end()).get_to(result);
    }
    return result;
}

template <typename T>
std::optional<T> JsonHelper::TryToObject(std::string_view jsonString, JsonLib libType) {
    try {
        return ToObject<T>(jsonString, libType);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("JsonHelper: ToObject(): ") + e.what());
        return std::nullopt;
    }
}

}  // namespace JsonUtil

// Defines to_json/from_json for both JSON libraries from a member list.
#define JSONUTIL_FIELD_TO(field) ::JsonUtil::WriteField(j, #field, obj.field);
#define JSONUTIL_FIELD_FROM(field) ::JsonUtil::ReadField(j, #field, obj.field);
#define JSONUTIL_FIELDS(Type, ...)                                                                 \
    template <typename BasicJsonType,                                                              \
              nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, \
                                            int> = 0>                                              \
    inline void to_json(BasicJsonType& j, const Type& obj) {                                       \
        j = BasicJsonType::object();                                                               \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(JSONUTIL_FIELD_TO, __VA_ARGS__))                  \
    }                                                                                              \
    template <typename BasicJsonType,                                                              \
              nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, \
                                            int> = 0>                                              \
    inline void from_json(const BasicJsonType& j, Type& obj) {                                     \
        ::JsonUtil::RequireObject(j);                                                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(JSONUTIL_FIELD_FROM, __VA_ARGS__))                \
    }
