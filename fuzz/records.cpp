// The stored records, read as the game reads them: the checksum record (Base64 of JSON), the
// painting progress record (JSON bytes), the player save (JSON, byte-order mark allowed) and the
// stored configuration text (Base64). The first byte chooses the record.
//
// An accepted record is nested no deeper than the JSON reader's limit, and what the writer makes
// of it reads back to a record the writer turns into the same text.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "engine/codec/Base64.h"
#include "fuzz/FuzzSupport.h"
#include "game/common/ConfigMD5Info.h"
#include "game/common/PlayerSaveData.h"
#include "paint/file/PictureSaveData.h"
#include "runtime/EncodingUtil.h"
#include "runtime/JsonHelper.h"

using JsonUtil::JsonHelper;

namespace {

// The writer's text of a record, read back and written again, is the same text.
template <class T>
void RoundTrips(const T& record, void (*after)(T&) = nullptr) {
    const auto text = JsonHelper::ToJson(record);
    FUZZ_CHECK(text.has_value() && !text->empty());
    auto back = JsonHelper::TryToObject<T>(*text);
    FUZZ_CHECK(back.has_value());
    if (after != nullptr) {
        after(*back);
    }
    const auto again = JsonHelper::ToJson(*back);
    FUZZ_CHECK(again.has_value() && *again == *text);
}

std::optional<std::string> FromBase64(std::string_view text) {
    const auto decoded = engine::Base64::Decode(text);
    if (!decoded) {
        return std::nullopt;
    }
    return std::string(decoded->begin(), decoded->end());
}

void ChecksumRecord(std::string_view stored) {
    const auto json = FromBase64(stored);
    if (!json) {
        return;
    }
    auto info = JsonHelper::TryToObject<Game::ConfigMD5Info>(*json);
    if (!info) {
        return;
    }
    FUZZ_CHECK(JsonHelper::NestingDepth(*json) <= JsonHelper::kMaxDepth);
    info->Preprocess();
    for (const auto& pic : info->picMD5s) {
        FUZZ_CHECK(info->GetPicMD5(pic.picNameID) != nullptr);
    }
    RoundTrips<Game::ConfigMD5Info>(*info, [](Game::ConfigMD5Info& r) { r.Preprocess(); });
}

void ProgressRecord(std::string_view stored) {
    const auto record = JsonHelper::TryToObject<Tintwork::FD::PictureSaveData>(stored);
    if (!record) {
        return;
    }
    FUZZ_CHECK(JsonHelper::NestingDepth(stored) <= JsonHelper::kMaxDepth);
    (void)record->Steps().size();
    RoundTrips(*record);
}

void PlayerSave(std::string_view stored) {
    const std::string text(Game::EncodingUtil::StripByteOrderMark(stored));
    std::optional<Tintwork::PlayerSaveData> save;
    try {
        save = JsonHelper::ToObject<Tintwork::PlayerSaveData>(text);
    } catch (const std::exception&) {
        return;
    }
    if (!save) {
        return;
    }
    FUZZ_CHECK(JsonHelper::NestingDepth(text) <= JsonHelper::kMaxDepth);
    // What the game does with a save it loaded.
    save->Preprocess();
    save->SortPictures();
    save->CheckDailyTask();
    (void)save->IsValid();
    RoundTrips(*save);
}

void StoredConfigText(std::string_view stored) {
    const auto text = FromBase64(stored);
    if (text) {
        // The reader lets unused low bits of the last group through, so the stored text may
        // differ from what the writer makes of its bytes; the bytes may not.
        const std::string written = engine::Base64::Encode(*text);
        FUZZ_CHECK(written.size() == stored.size());
        FUZZ_CHECK(FromBase64(written) == text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view rest = fuzzing::Text(fuzzing::Bytes(data + 1, size - 1));
    switch (data[0] % 4) {
        case 0:
            ChecksumRecord(rest);
            break;
        case 1:
            ProgressRecord(rest);
            break;
        case 2:
            PlayerSave(rest);
            break;
        default:
            StoredConfigText(rest);
            break;
    }
    return 0;
}
