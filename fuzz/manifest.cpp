// The server's list of files and digests as it is downloaded: the gzip of the JSON document,
// decompressed, read and sorted into the checksum record. The first byte chooses between the
// downloaded bytes and the JSON text alone.
//
// An accepted list names only valid picture ids, each found again by its id, and bundle names
// once each; the record as stored (its JSON) reads back to a record stored as the same text.
#include <cstdint>
#include <set>
#include <string>

#include "data/net/NetCheckDataParser.h"
#include "fuzz/FuzzSupport.h"
#include "game/common/ConfigMD5Info.h"
#include "game/common/PathDefine.h"
#include "runtime/JsonHelper.h"

using JsonUtil::JsonHelper;
using Tintwork::FD::Net::NetCheckDataParser;

namespace {

void Check(Game::ConfigMD5Info& info) {
    for (const Game::PicMD5& pic : info.picMD5s) {
        FUZZ_CHECK(Game::PathDefine::IsValidId(pic.picNameID));
        const Game::PicMD5* found = info.GetPicMD5(pic.picNameID);
        FUZZ_CHECK(found != nullptr && found->picNameID == pic.picNameID);
    }
    std::set<std::string> bundles;
    for (const Game::ConfigMD5& bundle : info.ABConfgMD5) {
        FUZZ_CHECK(bundles.insert(bundle.file).second);
        FUZZ_CHECK(info.GetABMD5(bundle.file) != nullptr);
    }
    const auto text = JsonHelper::ToJson(info);
    FUZZ_CHECK(text.has_value() && !text->empty());
    auto back = JsonHelper::TryToObject<Game::ConfigMD5Info>(*text);
    FUZZ_CHECK(back.has_value());
    back->Preprocess();
    const auto again = JsonHelper::ToJson(*back);
    FUZZ_CHECK(again.has_value() && *again == *text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto rest = fuzzing::Bytes(data + 1, size - 1);
    auto info = data[0] % 2 == 0 ? NetCheckDataParser::ParseCompressdBytes(rest)
                                 : NetCheckDataParser::Parse(fuzzing::Text(rest));
    if (info) {
        Check(*info);
    }
    return 0;
}
