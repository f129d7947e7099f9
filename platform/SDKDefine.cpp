/*
 * Keeps the product's link settings in one shared struct and turns event parameters into JSON
 * text. Each setting's getter and setter goes through Read or Write, which hold the same mutex, so
 * callers get copies and never a reference into the shared strings. StoreReviewLink builds on
 * those getters and gives an empty text when a setting is missing.
 */
#include "platform/SDKDefine.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "runtime/Format.h"

namespace SDK {
namespace {

struct Settings {
    std::mutex mutex;
    std::string facebookPageId;
    std::string appStoreId;
    std::string reviewLinkPattern;
};

// Built on first use, so a setter called during another file's static initialisation still finds
// it constructed.
Settings& S() {
    static Settings settings;
    return settings;
}

// The caller's copy is made before the lock is released; passing the reference in reads nothing
// yet.
std::string Read(const std::string& field) {
    std::lock_guard lock(S().mutex);
    return field;
}

void Write(std::string& field, std::string value) {
    std::lock_guard lock(S().mutex);
    field = std::move(value);
}

}  // namespace

std::string EventParamsToJson(const EventParams& params) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& param : params) {
        // A repeated name keeps its first position and takes the last value: a=1, b=2, a=3 gives
        // {"a":3,"b":2}.
        nlohmann::ordered_json& member = object[param.first];
        std::visit([&member](const auto& v) { member = v; }, param.second);
    }
    // Texts from downloads may hold broken UTF-8; they are replaced rather than thrown on.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

const std::vector<std::string>& SDKDefine::MessageList() {
    static const std::vector<std::string> messages = {
        "Newly arrived images are ready for you!",
        "Be relax, and let's start coloring!",
        "Images of today, FREE for you to download.",
    };
    return messages;
}

std::string SDKDefine::FacebookPageId() {
    return Read(S().facebookPageId);
}

void SDKDefine::SetFacebookPageId(std::string id) {
    Write(S().facebookPageId, std::move(id));
}

std::string SDKDefine::IOS_AppStoreID() {
    return Read(S().appStoreId);
}

void SDKDefine::SetIOS_AppStoreID(std::string id) {
    Write(S().appStoreId, std::move(id));
}

std::string SDKDefine::StoreReviewLinkPattern() {
    return Read(S().reviewLinkPattern);
}

void SDKDefine::SetStoreReviewLinkPattern(std::string pattern) {
    Write(S().reviewLinkPattern, std::move(pattern));
}

std::string SDKDefine::StoreReviewLink() {
    const std::string id = IOS_AppStoreID();
    const std::string pattern = StoreReviewLinkPattern();
    if (id.empty() || pattern.empty()) {
        return {};
    }
    return Game::Format(pattern, id);
}

}  // namespace SDK
