/*
 * Keeps the membership rules of the wallet record: packs and themes are bits of a 32-bit integer,
 * pictures and reward keys are searched in lists that may be absent. SetBit and AddPicByNameId
 * refuse duplicates; AddGrant leaves that check to its caller.
 */
#include "SpeGlSaveData.h"

#include "engine/core/Log.h"

#include <algorithm>

bool SpeGlSaveData::HasBit(int32_t set, int id) {
    if (!IsRecordableId(id)) {
        return false;
    }
    // The shift binds tighter than &: a set of 8 and id 3 give 8 >> 3 = 1, so recorded.
    return (static_cast<uint32_t>(set) >> id & 1u) != 0;
}

bool SpeGlSaveData::SetBit(int32_t& set, int id) {
    if (!IsRecordableId(id)) {
        engine::Log::Error("SpeGlSaveData: id " + std::to_string(id) +
                           " is outside 0..31 and cannot be recorded");
        return false;
    }
    if (HasBit(set, id)) {
        return false;
    }
    set = static_cast<int32_t>(static_cast<uint32_t>(set) | (1u << id));
    return true;
}

bool SpeGlSaveData::IsGetPicByNameId(const std::string& nameId) const {
    return GlPic && std::find(GlPic->begin(), GlPic->end(), nameId) != GlPic->end();
}

bool SpeGlSaveData::AddPicByNameId(const std::string& nameId) {
    if (nameId.empty() || IsGetPicByNameId(nameId)) {
        return false;
    }
    if (!GlPic) {
        GlPic.emplace();
    }
    GlPic->push_back(nameId);
    return true;
}

bool SpeGlSaveData::HasGrant(const std::string& key) const {
    return GlGrants && std::find(GlGrants->begin(), GlGrants->end(), key) != GlGrants->end();
}

void SpeGlSaveData::AddGrant(const std::string& key) {
    if (!GlGrants) {
        GlGrants.emplace();
    }
    GlGrants->push_back(key);
    if (GlGrants->size() > kMaxGrants) {
        // Erases from the front, where the oldest keys are: 65 keys lose 65 - 64 = 1.
        GlGrants->erase(GlGrants->begin(), GlGrants->begin() + static_cast<std::ptrdiff_t>(
                                                                   GlGrants->size() - kMaxGrants));
    }
}
