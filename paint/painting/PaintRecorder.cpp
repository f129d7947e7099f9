/*
 * Collects paint steps in one shared list and turns them into progress records. SetFrom brings
 * back earlier steps, AddStep appends new ones, and SaveProgress wraps the list with a picture id
 * and the current time before handing it to the file helper.
 */
#include "PaintRecorder.h"

#include "game/common/FileHelper.h"
#include "game/common/GameUtil.h"
#include "paint/analysis/Room.h"

namespace Tintwork {

void PaintRecorder::AddStep(const Room& room, int gx, int gy) {
    m_StepList->push_back(FD::StepInfo{room.roomID, gx, gy});
}

void PaintRecorder::SetFrom(const FD::PictureSaveData* data) {
    if (data == nullptr || !data->record || !data->record->steps) {
        return;
    }
    // Inserting a vector's own range into itself is undefined, since growth would invalidate the
    // source iterators; the copy rules that out.
    const std::vector<FD::StepInfo> steps = *data->record->steps;  // the source may be ours
    m_StepList->insert(m_StepList->end(), steps.begin(), steps.end());
}

FD::PictureSaveData PaintRecorder::MakeSaveData(const std::string& picNameID) const {
    FD::PictureSaveData data;
    data.picNameID = picNameID;
    data.timestamp = std::to_string(Tintwork::GameUtil::GetCurrentTimestamp());
    data.record = std::make_shared<FD::RecordInfo>(GetResult());
    return data;
}

std::optional<std::string> PaintRecorder::SaveProgress(const std::string& picNameID,
                                                       bool& isDirty) const {
    FD::PictureSaveData data = MakeSaveData(picNameID);
    std::optional<std::string> path = Game::FileHelper::SavePicData(&data);
    if (path) {
        isDirty = false;
    }
    return path;
}

}  // namespace Tintwork
