#pragma once
// Reads the content servers' checksum list ("check.json.bytes": gzip of UTF-8 JSON
// {"version": N, "files": [{"file": "...", "md5": "..."}]}) into the device's record form.
//
// Each entry is classified by its file name (the part after the last "/" or "\"), first rule
// that fits: "ConfigData.json.bytes" -> totalConfigMD5, "Event.zip" -> eventConfigMD5,
// "christmas.zip" -> christmasConfigMD5, "<id>.png" -> the picture's thumbnail digest,
// "<id>.npic" -> the picture's data digest, "<name>.zipa" -> an interface-theme bundle (a
// repeated name is dropped with a warning); anything else is ignored. A later entry of the
// first five kinds overwrites the earlier values. Picture ids become file names later, so an
// entry whose id is not a valid id is skipped with an error line.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/ConfigMD5Info.h"

namespace Tintwork::FD::Net {

struct FileCheckInfo {
    std::string file;
    std::string md5;
};

struct NetCheckData {
    std::vector<FileCheckInfo> files;
    int64_t version = 0;
};

class NetCheckDataParser {
public:
    // gzip -> UTF-8 -> Parse. None (with "ConfigMD5Info 解压失败") when the bytes do not
    // decompress, or whatever Parse answers.
    static std::optional<Game::ConfigMD5Info> ParseCompressdBytes(
        std::span<const uint8_t> srcBytes);
    // None with "NetCheckDataParser: Parse<ConfigMD5Info>(): failed!" for text that is not such
    // a list (types are strict: "version" an integer, "file" and "md5" texts); none silently for
    // an empty text or the JSON null. The record's maps are rebuilt.
    static std::optional<Game::ConfigMD5Info> Parse(std::string_view json);
    // The classification alone.
    static Game::ConfigMD5Info Classify(const NetCheckData& data);
};

}  // namespace Tintwork::FD::Net
