/*
 * Passes analytics events and user properties to two sinks that the host installs, one for events
 * and one for properties. The senders pick a fixed name, turn their arguments into owned strings
 * or integers and call the sink before returning. A sink has to be set before the first send,
 * since nothing is queued for one installed later.
 */
#include "game/StatisticsHelper.h"

#include "game/GlobalData.h"

namespace Tintwork {

namespace {
// The function-local static is built on first use, so a sink can be set even while other globals
// are still being constructed.
StatisticsHelper::Sink& SinkSlot() {
    static StatisticsHelper::Sink sink;
    return sink;
}
StatisticsHelper::PropertySink& PropertySinkSlot() {
    static StatisticsHelper::PropertySink sink;
    return sink;
}

void SendProperty(const std::string& key, std::string_view value,
                  StatisticsHelper::PropertyType type) {
    const StatisticsHelper::PropertySink& sink = PropertySinkSlot();
    if (sink) {
        sink(key, std::string(value), type);
    }
}
}  // namespace

void StatisticsHelper::SetSink(Sink sink) {
    SinkSlot() = std::move(sink);
}

void StatisticsHelper::SetPropertySink(PropertySink sink) {
    PropertySinkSlot() = std::move(sink);
}

void StatisticsHelper::Send_NewUserLogin(std::string_view version) {
    SendProperty("start_version", version, PropertyType::SetUserProperty);
}

void StatisticsHelper::Send_Game_Account_Id(std::string_view accountId) {
    SendProperty("game_account_id", accountId, PropertyType::SetOnceProperty);
}

const char* StatisticsHelper::ItemUseTypeName(ItemUseType type) {
    switch (type) {
        case ItemUseType::position:
            return "position";
        case ItemUseType::bucket:
            return "bucket";
        case ItemUseType::bucket_cancel:
            return "bucket_cancel";
    }
    // Reached only by a value outside the enumerators, such as a cast 7, which then reports as
    // "position".
    return "position";
}

void StatisticsHelper::Send_ItemUse(ItemUseType type, std::string_view picNameID, int roomId) {
    const Sink& sink = SinkSlot();
    if (!sink) {
        return;
    }
    Params params;
    params["type"] = std::string(ItemUseTypeName(type));
    params["pic_id"] = std::string(picNameID);
    // Only -1 leaves the key out; area 0 is still sent.
    if (roomId != -1) {
        params["room_id"] = static_cast<long long>(roomId);
    }
    params["play_days"] = static_cast<long long>(Game::GlobalData::activeDayCount());
    sink("item_use", params);
}

}  // namespace Tintwork
