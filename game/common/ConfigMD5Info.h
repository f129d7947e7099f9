#pragma once
// The content checksum records the device keeps: what it holds ("cfgmd5_local.cfg") and the
// last list the server gave ("cfgmd5_net_backup.cfg"). Digests are Base64 MD5 texts of the
// exact bytes served. Only the public fields are stored; the look-up maps are rebuilt by
// Preprocess after reading. The version is stored as text (a number in an older record reads
// as its decimal text).
#include "runtime/JsonHelper.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace Game {

enum class PicMD5Type : int32_t { ImageData = 0, ImageIcon = 1 };

class ConfigMD5 {
public:
    std::string md5;
    std::string file;

    // True when no digest is recorded, else whether the bytes' Base64 MD5 equals it exactly.
    bool CompareMD5(std::span<const uint8_t> bytes) const;
    void CopyFrom(const ConfigMD5* other);

    bool operator==(const ConfigMD5&) const = default;
};
JSONUTIL_FIELDS(ConfigMD5, md5, file)

class PicMD5 {
public:
    std::string picNameID;
    std::string md5;
    std::string file;
    std::string md5_icon;
    std::string file_icon;

    bool operator==(const PicMD5&) const = default;
};
JSONUTIL_FIELDS(PicMD5, picNameID, md5, file, md5_icon, file_icon)

class ConfigMD5Info {
public:
    std::string version;
    ConfigMD5 totalConfigMD5;
    std::vector<PicMD5> picMD5s;
    ConfigMD5 eventConfigMD5;
    ConfigMD5 christmasConfigMD5;
    std::vector<ConfigMD5> ABConfgMD5;

    // Rebuilds both maps from the lists; the first entry of an id or file name wins.
    void Preprocess();

    // Entries in the lists, or null when absent. A pointer stays valid until the list grows.
    PicMD5* GetPicMD5(const std::string& picNameID);
    const PicMD5* GetPicMD5(const std::string& picNameID) const;
    ConfigMD5* GetABMD5(const std::string& fileName);
    const ConfigMD5* GetABMD5(const std::string& fileName) const;

    // Replaces the digest and file of the given kind on the known entry of the id, or adds a
    // new entry with the id and only those two fields.
    void AddOrModifyPic(const PicMD5* entry, PicMD5Type md5Type);
    // Replaces the known bundle's digest and file, or adds a copy.
    void AddOrModifyAB(const ConfigMD5* entry);

private:
    std::map<std::string, size_t> _picDic;  // picture id -> index in picMD5s
    std::map<std::string, size_t> _abDic;   // bundle file name -> index in ABConfgMD5
};

template <
    typename BasicJsonType,
    nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>
void to_json(BasicJsonType& j, const ConfigMD5Info& info) {
    j = BasicJsonType::object();
    j["version"] = info.version;
    j["totalConfigMD5"] = info.totalConfigMD5;
    j["picMD5s"] = info.picMD5s;
    j["eventConfigMD5"] = info.eventConfigMD5;
    j["christmasConfigMD5"] = info.christmasConfigMD5;
    j["ABConfgMD5"] = info.ABConfgMD5;
}

template <
    typename BasicJsonType,
    nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>
void from_json(const BasicJsonType& j, ConfigMD5Info& info) {
    ::JsonUtil::RequireObject(j);
    if (const auto it = j.find("version"); it != j.end() && it->is_number_integer()) {
        info.version = std::to_string(it->template get<int64_t>());
    } else {
        ::JsonUtil::ReadField(j, "version", info.version);
    }
    ::JsonUtil::ReadField(j, "totalConfigMD5", info.totalConfigMD5);
    ::JsonUtil::ReadField(j, "picMD5s", info.picMD5s);
    ::JsonUtil::ReadField(j, "eventConfigMD5", info.eventConfigMD5);
    ::JsonUtil::ReadField(j, "christmasConfigMD5", info.christmasConfigMD5);
    ::JsonUtil::ReadField(j, "ABConfgMD5", info.ABConfgMD5);
}

}  // namespace Game
