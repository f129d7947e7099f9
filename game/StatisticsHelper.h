#pragma once
// Analytics events of the painting: each sender builds the event name and its parameter table
// and hands them to the native bridge's sink. Without a sink (desktop, tests) nothing is sent.
// Main thread only.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Tintwork {

enum class ItemUseType { position = 0, bucket = 1, bucket_cancel = 2 };

class StatisticsHelper {
public:
    using Value = std::variant<std::string, long long>;
    using Params = std::map<std::string, Value>;
    using Sink = std::function<void(const std::string& eventName, const Params& params)>;

    static void SetSink(Sink sink);

    // User properties: key, value and how the host applies them.
    enum class PropertyType { SetUserProperty = 0, SetAddedProperty = 1, SetOnceProperty = 2 };
    using PropertySink =
        std::function<void(const std::string& key, const std::string& value, PropertyType type)>;
    static void SetPropertySink(PropertySink sink);
    // "start_version": the version a new player first started.
    static void Send_NewUserLogin(std::string_view version);
    // "game_account_id", set once per installation.
    static void Send_Game_Account_Id(std::string_view accountId);

    // "item_use": the item's name, the picture id, the area id (left out when -1) and the
    // play-day count.
    static void Send_ItemUse(ItemUseType type, std::string_view picNameID, int roomId);

    static const char* ItemUseTypeName(ItemUseType type);
};

}  // namespace Tintwork
