/*
 * Maps a picture's painting progress to JSON and back for both nlohmann flavours. The templates
 * hold the one real implementation, nested from data to record to step, and the overloads at the
 * end just pick the JSON type. With ordered_json the keys come out in the order they are assigned
 * here, while plain json sorts them by name.
 */
#include "PictureSaveData.h"

#include "runtime/JsonHelper.h"

namespace Tintwork::FD {

namespace {

template <class Json>
void StepTo(Json& j, const StepInfo& s) {
    j = Json::object();
    j["roomID"] = s.roomID;
    j["x"] = s.x;
    j["y"] = s.y;
}

template <class Json>
void StepFrom(const Json& j, StepInfo& s) {
    JsonUtil::RequireObject(j);
    JsonUtil::ReadField(j, "roomID", s.roomID);
    JsonUtil::ReadField(j, "x", s.x);
    JsonUtil::ReadField(j, "y", s.y);
}

// A null list is written as null and not as an empty array; RecordFrom turns both into an empty
// list, so the difference does not survive a round trip.
template <class Json>
void RecordTo(Json& j, const RecordInfo& r) {
    j = Json::object();
    if (r.steps) {
        Json steps = Json::array();
        for (const StepInfo& s : *r.steps) {
            Json step;
            StepTo(step, s);
            steps.push_back(std::move(step));
        }
        j["steps"] = std::move(steps);
    } else {
        j["steps"] = nullptr;
    }
}

// Fills a fresh list and assigns it at the end, so a step that throws leaves r.steps as it was,
// and others who share the old list do not see it change.
template <class Json>
void RecordFrom(const Json& j, RecordInfo& r) {
    JsonUtil::RequireObject(j);
    auto steps = std::make_shared<std::vector<StepInfo>>();
    const auto it = j.find("steps");
    if (it != j.end() && !it->is_null()) {
        if (!it->is_array()) {
            throw Json::type_error::create(302, "steps must be an array", &*it);
        }
        for (const auto& item : *it) {
            StepInfo s;
            StepFrom(item, s);
            steps->push_back(s);
        }
    }
    r.steps = std::move(steps);
}

template <class Json>
void DataTo(Json& j, const PictureSaveData& d) {
    j = Json::object();
    j["appVersion"] = d.appVersion;
    j["dataVersion"] = d.dataVersion;
    j["picNameID"] = d.picNameID;
    j["timestamp"] = d.timestamp;
    if (d.record) {
        Json record;
        RecordTo(record, *d.record);
        j["record"] = std::move(record);
    } else {
        j["record"] = nullptr;
    }
}

template <class Json>
void DataFrom(const Json& j, PictureSaveData& d) {
    JsonUtil::RequireObject(j);
    JsonUtil::ReadField(j, "appVersion", d.appVersion);
    JsonUtil::ReadField(j, "dataVersion", d.dataVersion);
    JsonUtil::ReadField(j, "picNameID", d.picNameID);
    JsonUtil::ReadField(j, "timestamp", d.timestamp);
    // A record without steps, or without a record at all, is a record with no steps.
    auto record = std::make_shared<RecordInfo>();
    const auto it = j.find("record");
    if (it != j.end() && !it->is_null()) {
        RecordFrom(*it, *record);
    } else {
        record->steps = std::make_shared<std::vector<StepInfo>>();
    }
    // Reached once the nested read has succeeded; if that throws, d keeps its old record but may
    // already have new scalar fields.
    d.record = std::move(record);
}

}  // namespace

// Returns a reference without copying, usable while the record keeps that list alive. The static
// empty list outlives the call, so the fallback does not dangle.
const std::vector<StepInfo>& PictureSaveData::Steps() const {
    static const std::vector<StepInfo> kNone;
    return record && record->steps ? *record->steps : kNone;
}

// The library finds these overloads by argument-dependent lookup, so they must stay in the
// namespace of the types.
void to_json(nlohmann::ordered_json& j, const StepInfo& s) {
    StepTo(j, s);
}
void from_json(const nlohmann::ordered_json& j, StepInfo& s) {
    StepFrom(j, s);
}
void to_json(nlohmann::ordered_json& j, const RecordInfo& r) {
    RecordTo(j, r);
}
void from_json(const nlohmann::ordered_json& j, RecordInfo& r) {
    RecordFrom(j, r);
}
void to_json(nlohmann::ordered_json& j, const PictureSaveData& d) {
    DataTo(j, d);
}
void from_json(const nlohmann::ordered_json& j, PictureSaveData& d) {
    DataFrom(j, d);
}
void to_json(nlohmann::json& j, const StepInfo& s) {
    StepTo(j, s);
}
void from_json(const nlohmann::json& j, StepInfo& s) {
    StepFrom(j, s);
}
void to_json(nlohmann::json& j, const RecordInfo& r) {
    RecordTo(j, r);
}
void from_json(const nlohmann::json& j, RecordInfo& r) {
    RecordFrom(j, r);
}
void to_json(nlohmann::json& j, const PictureSaveData& d) {
    DataTo(j, d);
}
void from_json(const nlohmann::json& j, PictureSaveData& d) {
    DataFrom(j, d);
}

}  // namespace Tintwork::FD
