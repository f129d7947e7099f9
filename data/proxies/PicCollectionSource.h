#pragma once
// What the picture catalogue reads of the theme and pack proxies: the valid collections with
// their picture names, whether a name is a configured collection, the ids and pictures of
// collections that are unlocked with pencils, and (packs only) the pencil pack that collects
// every pencil-priced picture.
#include "data/config/ConfigRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tintwork::FD {

// One valid theme or pack: its name and its picture names, in configured order.
struct PicCollectionInfo {
    std::string name;
    std::vector<std::string> pics;
};

class IThemePicSource {
public:
    virtual ~IThemePicSource() = default;
    // Every theme valid now, in configuration order.
    virtual std::vector<PicCollectionInfo> GetAllThemeInfo() const = 0;
    // A theme of that name is configured, valid or not.
    virtual bool IsThemeType(const std::string& name) const = 0;
    // The ids of every configured theme; with needPay only those that cost something.
    virtual std::vector<int32_t> GetAllThemesId(bool needPay) const = 0;
    // The pictures of the first theme with that id; empty when there is none.
    virtual std::vector<PicData> GetThemePicData(int32_t id) const = 0;
};

class IPackPicSource {
public:
    virtual ~IPackPicSource() = default;
    // Every pack valid now, in configuration order (the pencil pack with what was added to it).
    virtual std::vector<PicCollectionInfo> GetAllPacksInfo() const = 0;
    virtual bool IsPackType(const std::string& name) const = 0;
    // With needPay only the packs whose price type is above convertFree.
    virtual std::vector<int32_t> GetAllPacksId(bool needPay) const = 0;
    virtual std::vector<PicData> GetPackPicData(int32_t id) const = 0;
    // Appends a pencil-priced picture to the pencil pack; nothing without a pencil pack.
    virtual void AddPicToConvertPack(const std::string& pic) = 0;
};

}  // namespace Tintwork::FD
