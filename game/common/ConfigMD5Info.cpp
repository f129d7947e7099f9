/*
 * Looks up and updates checksum records by picture id or bundle file name. The vectors hold the
 * records, and two maps from key to vector index speed up the search. Preprocess has to run after
 * the vectors are filled from outside, while the AddOrModify methods keep vector and map in step
 * themselves.
 */
#include "ConfigMD5Info.h"

#include "engine/codec/Digest.h"

namespace Game {

bool ConfigMD5::CompareMD5(std::span<const uint8_t> bytes) const {
    if (md5.empty()) {
        return true;
    }
    return engine::Digest::Md5Base64(bytes) == md5;
}

void ConfigMD5::CopyFrom(const ConfigMD5* other) {
    if (other == nullptr) {
        return;
    }
    md5 = other->md5;
    file = other->file;
}

void ConfigMD5Info::Preprocess() {
    // Without the clear, emplace would keep the indexes of an earlier list.
    _picDic.clear();
    for (size_t i = 0; i < picMD5s.size(); ++i) {
        // Indexes are stored because growth of the vector moves its entries and would leave
        // pointers dangling. emplace doesn't overwrite, so for the ids a, b, a the map keeps a at
        // 0.
        _picDic.emplace(picMD5s[i].picNameID, i);
    }
    _abDic.clear();
    for (size_t i = 0; i < ABConfgMD5.size(); ++i) {
        _abDic.emplace(ABConfgMD5[i].file, i);
    }
}

namespace {

// The entry at the mapped index, or null; a map that no longer matches its list (the list was
// changed without Preprocess) answers null rather than a wrong or dangling entry.
template <typename List, typename Key>
auto Lookup(const std::map<std::string, size_t>& map, List& list, const std::string& key, Key keyOf)
    -> decltype(&list[0]) {
    const auto it = map.find(key);
    if (it == map.end() || it->second >= list.size() || keyOf(list[it->second]) != key) {
        return nullptr;
    }
    return &list[it->second];
}

}  // namespace

PicMD5* ConfigMD5Info::GetPicMD5(const std::string& picNameID) {
    return Lookup(_picDic, picMD5s, picNameID, [](const PicMD5& e) { return e.picNameID; });
}

const PicMD5* ConfigMD5Info::GetPicMD5(const std::string& picNameID) const {
    return Lookup(_picDic, picMD5s, picNameID, [](const PicMD5& e) { return e.picNameID; });
}

ConfigMD5* ConfigMD5Info::GetABMD5(const std::string& fileName) {
    return Lookup(_abDic, ABConfgMD5, fileName, [](const ConfigMD5& e) { return e.file; });
}

const ConfigMD5* ConfigMD5Info::GetABMD5(const std::string& fileName) const {
    return Lookup(_abDic, ABConfgMD5, fileName, [](const ConfigMD5& e) { return e.file; });
}

void ConfigMD5Info::AddOrModifyPic(const PicMD5* entry, PicMD5Type md5Type) {
    if (entry == nullptr) {
        return;
    }
    PicMD5* target = GetPicMD5(entry->picNameID);
    if (target == nullptr) {
        PicMD5 added;
        added.picNameID = entry->picNameID;
        picMD5s.push_back(std::move(added));
        // Assignment, unlike emplace, also replaces a stale index that Lookup has just rejected.
        _picDic[entry->picNameID] = picMD5s.size() - 1;
        // Taken after push_back, which may have moved the whole list.
        target = &picMD5s.back();
    }
    // Only one pair of fields changes, so updating the icon keeps the digest and file of the image
    // data, and the other way round.
    if (md5Type == PicMD5Type::ImageData) {
        target->md5 = entry->md5;
        target->file = entry->file;
    } else {
        target->md5_icon = entry->md5_icon;
        target->file_icon = entry->file_icon;
    }
}

void ConfigMD5Info::AddOrModifyAB(const ConfigMD5* entry) {
    if (entry == nullptr) {
        return;
    }
    // A null result covers both an unknown file and an outdated map entry; either way a copy is
    // appended and the map is pointed at it.
    if (ConfigMD5* known = GetABMD5(entry->file)) {
        known->file = entry->file;
        known->md5 = entry->md5;
        return;
    }
    ABConfgMD5.push_back(*entry);
    _abDic[entry->file] = ABConfgMD5.size() - 1;
}

}  // namespace Game
