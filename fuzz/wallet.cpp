// The pencil wallet's file ("poar.tzl"), read as a start reads it: Base64 of the record's JSON,
// else the record's JSON as it stands.
//
// An accepted record answers no pack or theme outside the ids that can be recorded, and what the
// writer makes of it reads back to a record the writer turns into the same text.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "data/player/SpeGlDataProxy.h"
#include "engine/codec/Base64.h"
#include "fuzz/FuzzSupport.h"
#include "runtime/EncodingUtil.h"
#include "runtime/JsonHelper.h"

using JsonUtil::JsonHelper;
using Tintwork::FD::SpeGlDataProxy;

namespace {

std::optional<SpeGlSaveData> Read(std::string_view text) {
    try {
        return JsonHelper::ToObject<SpeGlSaveData>(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void Check(const SpeGlSaveData& record) {
    for (const int id : {-1, 32, 1 << 20}) {
        FUZZ_CHECK(!record.IsGetPackById(id) && !record.IsGetThemeById(id));
    }
    const std::string text = SpeGlDataProxy::ToJsonText(record);
    FUZZ_CHECK(!text.empty());
    const auto back = Read(text);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(SpeGlDataProxy::ToJsonText(*back) == text);
    // The file form: Base64 of that text reads to the same record.
    const auto fromFile = Read(Game::EncodingUtil::UTF8().GetString(
        *engine::Base64::Decode(engine::Base64::Encode(text))));
    FUZZ_CHECK(fromFile.has_value() && SpeGlDataProxy::ToJsonText(*fromFile) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzzing::Text(fuzzing::Bytes(data, size));
    std::optional<SpeGlSaveData> record;
    if (const auto bytes = engine::Base64::Decode(text)) {
        record = Read(Game::EncodingUtil::UTF8().GetString(*bytes));
    }
    if (!record) {
        record = Read(text);
    }
    if (record) {
        Check(*record);
    }
    return 0;
}
