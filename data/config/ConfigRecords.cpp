/*
 * Looks up a picture's price entries and asks an installed, process-wide check whether the picture
 * was bought. That check is shared by all pictures and guarded by one mutex.
 */
#include "ConfigRecords.h"

#include <mutex>

namespace Tintwork {

namespace {
std::mutex g_boughtMutex;
std::function<bool(const std::string&)> g_isBought;
}  // namespace

void PictureData::SetIsBoughtCheck(std::function<bool(const std::string&)> check) {
    std::lock_guard lock(g_boughtMutex);
    g_isBought = std::move(check);
}

const PicPayClass* PictureData::GetPicPayInfo(PriceType type) const {
    for (const auto& entry : PayInfoList) {
        if (entry.type == type) {
            return &entry;
        }
    }
    return nullptr;
}

bool PictureData::NeedPay() const {
    if (PayInfoList.empty()) {
        return false;
    }
    // The check is copied under the lock and called after its release, so it may take its time or
    // call SetIsBoughtCheck without deadlocking.
    std::function<bool(const std::string&)> check;
    {
        std::lock_guard lock(g_boughtMutex);
        check = g_isBought;
    }
    return !(check && check(nameID));
}

bool PictureData::NeedPayWithToken() const {
    return NeedPay() && (GetPicPayInfo(PriceType::convertFree) != nullptr ||
                         GetPicPayInfo(PriceType::pencil) != nullptr);
}

}  // namespace Tintwork
