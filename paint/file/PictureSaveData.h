#pragma once
// The progress record of one picture: the ordered list of painted areas with the grid cell at
// which each was hit. Stored as compact JSON in "/PicSave/<picNameID>.pg" with the keys
// "appVersion", "dataVersion", "picNameID", "timestamp" and "record" {"steps": [{"roomID",
// "x", "y"}...]} in that order; readers accept any key order.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Tintwork::FD {

struct StepInfo {
    int roomID = 0;
    int x = 0;
    int y = 0;
    friend bool operator==(const StepInfo&, const StepInfo&) = default;
};

// The painted steps, oldest first. The list is shared: the step recorder hands out a record
// that refers to its own live list.
struct RecordInfo {
    std::shared_ptr<std::vector<StepInfo>> steps;
};

struct PictureSaveData {
    std::string appVersion;
    int dataVersion = 0;
    std::string picNameID;
    std::string timestamp;  // Unix seconds as decimal text
    std::shared_ptr<RecordInfo> record;

    // The steps, or an empty list when the record has none.
    const std::vector<StepInfo>& Steps() const;
};

void to_json(nlohmann::ordered_json& j, const StepInfo& s);
void from_json(const nlohmann::ordered_json& j, StepInfo& s);
void to_json(nlohmann::ordered_json& j, const RecordInfo& r);
void from_json(const nlohmann::ordered_json& j, RecordInfo& r);
void to_json(nlohmann::ordered_json& j, const PictureSaveData& d);
void from_json(const nlohmann::ordered_json& j, PictureSaveData& d);
void to_json(nlohmann::json& j, const StepInfo& s);
void from_json(const nlohmann::json& j, StepInfo& s);
void to_json(nlohmann::json& j, const RecordInfo& r);
void from_json(const nlohmann::json& j, RecordInfo& r);
void to_json(nlohmann::json& j, const PictureSaveData& d);
void from_json(const nlohmann::json& j, PictureSaveData& d);

}  // namespace Tintwork::FD
