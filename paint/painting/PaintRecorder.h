#pragma once
// The ordered list of areas painted in the picture being painted, as the progress record
// stores it. The paint controller owns one for its whole life. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "paint/file/PictureSaveData.h"

namespace Tintwork {

class Room;

class PaintRecorder {
public:
    PaintRecorder() : m_StepList(std::make_shared<std::vector<FD::StepInfo>>()) {}

    void AddStep(const Room& room, int gx, int gy);
    // A record that refers to the recorder's own list: later steps show in it too.
    FD::RecordInfo GetResult() const { return FD::RecordInfo{m_StepList}; }
    void Reset() { m_StepList->clear(); }
    // Appends the record's steps (when it has any).
    void SetFrom(const FD::PictureSaveData* data);

    // A new progress record of the picture with the current time and these steps.
    FD::PictureSaveData MakeSaveData(const std::string& picNameID) const;
    // Writes the progress file (atomically: the old file stays until the new one is complete).
    // The path on success; on failure none, an error line naming the file, and isDirty left
    // set so that the picture is saved again later. On success isDirty is cleared.
    std::optional<std::string> SaveProgress(const std::string& picNameID, bool& isDirty) const;

private:
    std::shared_ptr<std::vector<FD::StepInfo>> m_StepList;
};

}  // namespace Tintwork
