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

    // "item_use": the item's name, the picture id, the area id (left out when -1) and the
    // play-day count.
    static void Send_ItemUse(ItemUseType type, std::string_view picNameID, int roomId);

    static const char* ItemUseTypeName(ItemUseType type);
};

}  // namespace Tintwork
