#pragma once
// The pencil wallet's record: the pencil balance and what was unlocked with pencils (packs and
// themes as bit sets, pictures by id) and the rewards already paid. Saved as compact JSON with
// the keys "GlV", "GlPacks", "GlTheme", "GlPic", "GlToken1" and "GlGrants", in that order.
//
// Pack and theme ids own bits 0..31 of their set; an id outside that range cannot be recorded
// and is never reported as unlocked.
#include "runtime/JsonHelper.h"
#include "runtime/JsonNullable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SpeGlSaveData {
public:
    std::string GlV = "1.0";
    int32_t GlPacks = 0;
    int32_t GlTheme = 0;
    std::optional<std::vector<std::string>> GlPic = std::vector<std::string>{};
    int32_t GlToken1 = 0;
    // Keys of the most recent one-time rewards paid (oldest first, at most kMaxGrants): a
    // reward whose key is here is not paid again, even when the record that asked for it was
    // not saved. Records written before the field existed read as having paid nothing.
    std::optional<std::vector<std::string>> GlGrants;
    static constexpr size_t kMaxGrants = 64;

    bool IsValid() const { return true; }

    bool IsGetPackById(int id) const { return HasBit(GlPacks, id); }
    bool IsGetThemeById(int id) const { return HasBit(GlTheme, id); }
    // false when already unlocked or the id is outside 0..31
    bool AddPackById(int id) { return SetBit(GlPacks, id); }
    bool AddThemeById(int id) { return SetBit(GlTheme, id); }

    bool IsGetPicByNameId(const std::string& nameId) const;
    // false for an empty id or one already recorded
    bool AddPicByNameId(const std::string& nameId);

    bool HasGrant(const std::string& key) const;
    // Records the key, dropping the oldest beyond kMaxGrants.
    void AddGrant(const std::string& key);

    static constexpr bool IsRecordableId(int id) { return id >= 0 && id < 32; }

private:
    static bool HasBit(int32_t set, int id);
    static bool SetBit(int32_t& set, int id);
};
// "GlGrants" is written only once a reward was paid, so a wallet that never had one keeps the
// five-key text older versions wrote.
template <
    typename BasicJsonType,
    nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>
inline void to_json(BasicJsonType& j, const SpeGlSaveData& obj) {
    j = BasicJsonType::object();
    ::JsonUtil::WriteField(j, "GlV", obj.GlV);
    ::JsonUtil::WriteField(j, "GlPacks", obj.GlPacks);
    ::JsonUtil::WriteField(j, "GlTheme", obj.GlTheme);
    ::JsonUtil::WriteField(j, "GlPic", obj.GlPic);
    ::JsonUtil::WriteField(j, "GlToken1", obj.GlToken1);
    if (obj.GlGrants && !obj.GlGrants->empty()) {
        ::JsonUtil::WriteField(j, "GlGrants", obj.GlGrants);
    }
}
template <
    typename BasicJsonType,
    nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>
inline void from_json(const BasicJsonType& j, SpeGlSaveData& obj) {
    ::JsonUtil::RequireObject(j);
    ::JsonUtil::ReadField(j, "GlV", obj.GlV);
    ::JsonUtil::ReadField(j, "GlPacks", obj.GlPacks);
    ::JsonUtil::ReadField(j, "GlTheme", obj.GlTheme);
    ::JsonUtil::ReadField(j, "GlPic", obj.GlPic);
    ::JsonUtil::ReadField(j, "GlToken1", obj.GlToken1);
    ::JsonUtil::ReadField(j, "GlGrants", obj.GlGrants);
}
