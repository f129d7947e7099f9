#include "game/StatisticsHelper.h"

#include "game/GlobalData.h"

namespace Tintwork {

namespace {
StatisticsHelper::Sink& SinkSlot() {
    static StatisticsHelper::Sink sink;
    return sink;
}
}  // namespace

void StatisticsHelper::SetSink(Sink sink) {
    SinkSlot() = std::move(sink);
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
    if (roomId != -1) {
        params["room_id"] = static_cast<long long>(roomId);
    }
    params["play_days"] = static_cast<long long>(Game::GlobalData::activeDayCount());
    sink("item_use", params);
}

}  // namespace Tintwork
