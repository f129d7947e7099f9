/*
 * Lets a picture be entered at start by waiting on three game events. The data-ready event raises
 * the request to enter the picture, a failed image load writes an error line, and a finished paint
 * setup logs the picture and its first remaining colour. Nothing happens at the call itself beyond
 * checking the id and subscribing, so it has to come before the data are ready.
 */
#include "app/PictureOpener.h"

#include <cmath>
#include <string>

#include "data/config/ContentId.h"
#include "engine/core/Log.h"
#include "game/common/GameResponse.h"
#include "game/common/UIResponse.h"
#include "paint/painting/RuntimeRoom.h"

namespace Hueberry {

namespace {

// The colour the palette offers first: the first remaining one.
void LogFirstRemainingGroup(Tintwork::IPaintRuntimeData* runtimeData) {
    if (runtimeData == nullptr) {
        return;
    }
    // The list may be empty, when no group remains, so it is checked before front() is read.
    const auto groups = runtimeData->GetRemainGroups(false);
    if (groups->empty()) {
        return;
    }
    const Tintwork::RuntimeRoomGroup& group = *groups->front();
    // Turns a channel from the 0 to 1 range into 0 to 255, rounding to the nearest: 0.2 gives 51
    // and 0.5 gives 127.5, so 128.
    auto channel = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 255))); };
    engine::Log::Info("hueberry: colour " + std::to_string(group.groupID) + " to paint, rgb(" +
                      channel(group.color.r) + ", " + channel(group.color.g) + ", " +
                      channel(group.color.b) + ")");
}

}  // namespace

bool EnterPictureWhenDataReady(const std::string& picNameID) {
    if (!Tintwork::FD::ContentId::IsValidId(picNameID)) {
        engine::Log::Error("hueberry: \"" + picNameID + "\" is not a picture id");
        return false;
    }
    // The flag is set only after the id has passed, so a wrong id does not use up the one
    // subscription. A later call with a valid id returns true and keeps the first picture.
    static bool subscribed = false;
    if (subscribed) {
        return true;
    }
    subscribed = true;
    // The id is captured by value because the event comes after this function has returned, when
    // the caller's string may be gone.
    Tintwork::GameResponse::Common::onDataInitFinish.Add(
        [picNameID](Tintwork::DataInitFinishArgs&) {
            Tintwork::EnterTintworkArgs args;
            args.nameId = picNameID;
            args.canShowInterstitialAD = false;
            Tintwork::UIResponse::onEnterTintwork.Raise(args);
        });
    Tintwork::GameResponse::Paint::onPaintInitProcess.Add(
        [picNameID](Tintwork::PaintInitProcessArgs& args) {
            if (args.phase == Tintwork::PaintInitProcessArgs::ProcessPhase::LoadImageDataFailed) {
                engine::Log::Error("hueberry: the picture " + picNameID + " cannot be loaded");
            }
        });
    Tintwork::GameResponse::Paint::onPaintInitFinish.Add([](Tintwork::PaintInitFinishArgs& args) {
        engine::Log::Info("hueberry: " + args.picNameID + " is ready to paint");
        LogFirstRemainingGroup(args.runtimeData);
    });
    return true;
}

}  // namespace Hueberry
