#include "DataHelper.h"

#include "data/proxies/DailyDataProxy.h"
#include "data/DataManager.h"
#include "data/dynamic/DynamicDataManager.h"
#include "data/proxies/PicDataProxy.h"
#include "data/player/PlayerDataProxy.h"

namespace Tintwork {

namespace {

FD::PlayerDataProxy* PlayerProxy() {
    FD::DataManager* manager = FD::DataManager::InstanceNotAutoCreate();
    return manager != nullptr ? manager->playerDataProxy() : nullptr;
}

template <typename ProxyT>
ProxyT* ProxyIn(FD::DataManager::Slot slot) {
    FD::DataManager* manager = FD::DataManager::InstanceNotAutoCreate();
    return manager != nullptr ? dynamic_cast<ProxyT*>(manager->GetProxy(slot)) : nullptr;
}

}  // namespace

int DataHelper::GetAwardHintCount() {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    return proxy != nullptr ? proxy->HintCount() : -1;
}

int DataHelper::GetPopVideoCount() {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    return proxy != nullptr ? proxy->PopVideoCount() : -1;
}

bool DataHelper::IsPictureHasPainted(const std::string& picNameID) {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    return proxy != nullptr && proxy->IsPictureHasPainted(picNameID);
}

bool DataHelper::IsPictureHasFinished(const std::string& picNameID) {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    return proxy != nullptr && proxy->IsPictureHasFinished(picNameID);
}

bool DataHelper::player_IsChristmasCollectionsHasGet(const std::string& collectionName) {
    FD::PlayerDataProxy* proxy = PlayerProxy();
    return proxy != nullptr && !collectionName.empty() &&
           proxy->IsChristmasCollectionsHasGet(collectionName);
}

std::shared_ptr<PictureData> DataHelper::GetPicData(const std::string& picNameID) {
    auto* proxy = ProxyIn<FD::PicDataProxy>(FD::DataManager::Slot::PicData);
    return proxy != nullptr ? proxy->GetPicData(picNameID) : nullptr;
}

std::shared_ptr<DailyConfig> DataHelper::GetDailyData(const std::string& picNameID) {
    auto* proxy = ProxyIn<FD::DailyDataProxy>(FD::DataManager::Slot::DailyData);
    return proxy != nullptr ? proxy->GetDailyData(picNameID) : nullptr;
}

std::shared_ptr<IPicData> DataHelper::GetGenericPicData(const std::string& picNameID) {
    if (auto pic = GetPicData(picNameID)) {
        return pic;
    }
    if (auto daily = GetDailyData(picNameID)) {
        return daily;
    }
    return DynamicDataHelper::GetChristmasPic(picNameID);
}

const ChristmasConfig* DynamicDataHelper::GetChristmasConfig_FromPic(const std::string& picNameID) {
    FD::DynamicDataManager* manager = FD::DynamicDataManager::InstanceNotAutoCreate();
    return manager != nullptr ? manager->christmasDataProxy().GetChristmasConfig_FromPic(picNameID)
                              : nullptr;
}

std::shared_ptr<ChristmasPicConfig> DynamicDataHelper::GetChristmasPic(
    const std::string& picNameID) {
    FD::DynamicDataManager* manager = FD::DynamicDataManager::InstanceNotAutoCreate();
    return manager != nullptr ? manager->christmasDataProxy().GetChristmasPic(picNameID) : nullptr;
}

}  // namespace Tintwork
