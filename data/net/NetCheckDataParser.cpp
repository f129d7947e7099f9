/*
 * Unpacks a gzip checksum list, checks its JSON and sorts the entries into a Game::ConfigMD5Info.
 * ParseCompressdBytes hands the unpacked text to Parse, ReadCheckData turns the JSON into plain
 * structs, and Classify files those structs by name. A wrong type in a field that is read rejects
 * the whole list, while a bad picture id or a repeated bundle name costs just that entry. No state
 * is kept between calls.
 */
#include "data/net/NetCheckDataParser.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

#include "engine/core/Log.h"
#include "game/common/PathDefine.h"
#include "runtime/Format.h"
#include "runtime/ZipHelper.h"

namespace Tintwork::FD::Net {

namespace {

constexpr const char* kParseFailed = "NetCheckDataParser: Parse<ConfigMD5Info>(): failed!";

// The result is a view into path, so the caller's string must outlive it. "a/b.png" gives "b.png";
// a path that ends in a slash gives an empty name, which fits no rule in Classify.
std::string_view FileName(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// "<id><ext>" -> id, or none when the name has another extension.
std::optional<std::string> Stem(std::string_view name, std::string_view ext) {
    // The length test comes first because the unsigned subtraction would wrap for a name shorter
    // than ext. The comparison is case-sensitive, and a name that equals ext yields an empty id
    // rather than none.
    if (name.size() < ext.size() || name.substr(name.size() - ext.size()) != ext) {
        return std::nullopt;
    }
    return std::string(name.substr(0, name.size() - ext.size()));
}

// False means a wrong type, not absence: a missing or null key returns true and leaves out as it
// was, which is empty for the fresh FileCheckInfo passed in by ReadCheckData.
bool ReadText(const nlohmann::json& object, const char* key, std::string& out) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return true;
    }
    if (!it->is_string()) {
        return false;
    }
    out = it->get<std::string>();
    return true;
}

std::optional<NetCheckData> ReadCheckData(const nlohmann::json& doc) {
    if (!doc.is_object()) {
        return std::nullopt;
    }
    NetCheckData data;
    if (const auto it = doc.find("version"); it != doc.end() && !it->is_null()) {
        // A number written as 3.0 is parsed as floating point and so fails this test. A missing or
        // null version keeps the default 0.
        if (!it->is_number_integer()) {
            return std::nullopt;
        }
        data.version = it->get<int64_t>();
    }
    if (const auto it = doc.find("files"); it != doc.end() && !it->is_null()) {
        if (!it->is_array()) {
            return std::nullopt;
        }
        for (const auto& entry : *it) {
            if (!entry.is_object()) {
                return std::nullopt;
            }
            FileCheckInfo info;
            if (!ReadText(entry, "file", info.file) || !ReadText(entry, "md5", info.md5)) {
                return std::nullopt;
            }
            data.files.push_back(std::move(info));
        }
    }
    return data;
}

}  // namespace

Game::ConfigMD5Info NetCheckDataParser::Classify(const NetCheckData& data) {
    Game::ConfigMD5Info info;
    info.version = std::to_string(data.version);
    // Where each picture's record is in picMD5s: its icon and data entries meet there, and a
    // list of thousands of pictures must not cost a search per entry.
    std::unordered_map<std::string, size_t> picIndex;
    for (const FileCheckInfo& entry : data.files) {
        const std::string_view name = FileName(entry.file);
        if (name == "ConfigData.json.bytes") {
            info.totalConfigMD5 = Game::ConfigMD5{entry.md5, entry.file};
            continue;
        }
        if (name == "Event.zip") {
            info.eventConfigMD5 = Game::ConfigMD5{entry.md5, entry.file};
            continue;
        }
        if (name == "christmas.zip") {
            info.christmasConfigMD5 = Game::ConfigMD5{entry.md5, entry.file};
            continue;
        }
        const auto icon = Stem(name, ".png");
        const auto data_ = icon ? std::nullopt : Stem(name, ".npic");
        if (icon || data_) {
            const std::string& id = icon ? *icon : *data_;
            if (!Game::PathDefine::IsValidId(id)) {
                engine::Log::Error(Game::Format(
                    "NetCheckDataParser: a picture entry with a bad id is skipped: {0}",
                    entry.file));
                continue;
            }
            // The size before the append is the new record's index, so map and vector must grow
            // together. If "7.png" comes first, id 7 gets slot 0 and a record is appended; a later
            // "7.npic" finds slot 0 with added false and fills the same record. Indexes are stored
            // instead of pointers because push_back can move the records.
            const auto [slot, added] = picIndex.try_emplace(id, info.picMD5s.size());
            if (added) {
                info.picMD5s.push_back(Game::PicMD5{id, "", "", "", ""});
            }
            Game::PicMD5* pic = &info.picMD5s[slot->second];
            if (icon) {
                pic->md5_icon = entry.md5;
                pic->file_icon = entry.file;
            } else {
                pic->md5 = entry.md5;
                pic->file = entry.file;
            }
            continue;
        }
        // Bundles are keyed by bare name, so "a/x.zipa" and "b/x.zipa" count as the same one. Here
        // the first entry stays, unlike the kinds above, where the last wins.
        if (Stem(name, ".zipa")) {
            const std::string file(name);
            bool known = false;
            for (const auto& bundle : info.ABConfgMD5) {
                known = known || bundle.file == file;
            }
            if (known) {
                engine::Log::Warning(Game::Format(
                    "NetCheckDataParser: Parse<ConfigMD5Info>(): the same key in abResourceMD5! "
                    "resName = {0}",
                    entry.file));
                continue;
            }
            info.ABConfgMD5.push_back(Game::ConfigMD5{entry.md5, file});
        }
        // anything else is not ours to track
    }
    // Comes after the loop so that the record's maps are rebuilt from complete lists.
    info.Preprocess();
    return info;
}

std::optional<Game::ConfigMD5Info> NetCheckDataParser::Parse(std::string_view json) {
    if (json.empty()) {
        return std::nullopt;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, tested next,
    // instead of a throw.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        engine::Log::Error(kParseFailed);
        return std::nullopt;
    }
    if (doc.is_null()) {
        return std::nullopt;
    }
    const auto data = ReadCheckData(doc);
    if (!data) {
        engine::Log::Error(kParseFailed);
        return std::nullopt;
    }
    return Classify(*data);
}

std::optional<Game::ConfigMD5Info> NetCheckDataParser::ParseCompressdBytes(
    std::span<const uint8_t> srcBytes) {
    const auto text = ZipUtil::ZipHelper::GZipDecompress(srcBytes);
    if (!text) {
        engine::Log::Error("ConfigMD5Info 解压失败");
        return std::nullopt;
    }
    // The view borrows the unpacked buffer, which lives until Parse has returned; Parse copies
    // what it keeps into strings.
    return Parse(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
}

}  // namespace Tintwork::FD::Net
