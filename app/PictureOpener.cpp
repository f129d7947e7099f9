#include "app/PictureOpener.h"

#include <cmath>
#include <memory>
#include <string>

#include "data/DataManager.h"
#include "data/config/ContentId.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "game/common/GameResponse.h"
#include "game/common/UIResponse.h"
#include "paint/analysis/PaintSetting.h"
#include "paint/file/ImageDataParser.h"
#include "paint/painting/PaintController.h"
#include "paint/painting/RuntimeRoom.h"
#include "ui/framework/UIManager.h"
#include "ui/paint/PanelGame.h"

namespace Hueberry {

namespace {

// The colour the palette offers first: the first remaining one.
void LogFirstRemainingGroup(Tintwork::IPaintRuntimeData* runtimeData) {
    if (runtimeData == nullptr) {
        return;
    }
    const auto groups = runtimeData->GetRemainGroups(false);
    if (groups->empty()) {
        return;
    }
    const Tintwork::RuntimeRoomGroup& group = *groups->front();
    auto channel = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 255))); };
    engine::Log::Info("hueberry: colour " + std::to_string(group.groupID) + " to paint, rgb(" +
                      channel(group.color.r) + ", " + channel(group.color.g) + ", " +
                      channel(group.color.b) + ")");
}

// The painting screen opens over the picture once it is ready.
void OpenPaintingScreenWhenReady() {
    static bool subscribed = false;
    if (subscribed) {
        return;
    }
    subscribed = true;
    Tintwork::GameResponse::Paint::onPaintInitFinish.Add([](Tintwork::PaintInitFinishArgs& args) {
        LogFirstRemainingGroup(args.runtimeData);
        Tintwork::UIResponse::_gamePic = args.picNameID;
        auto data = std::make_shared<Game::UI::UIWindowContextData>("painting");
        data->Set(Game::UI::PanelGame::kRuntimeDataKey, args.runtimeData);
        Game::UI::UIManager::Instance()->ShowWindow<Game::UI::PanelGame>(data);
    });
}

}  // namespace

bool OpenPackagedPicture(const std::string& picNameID) {
    if (!Tintwork::FD::ContentId::IsValidId(picNameID)) {
        engine::Log::Error("hueberry: \"" + picNameID + "\" is not a picture id");
        return false;
    }
    const auto path = engine::Paths::PackagePath() / "ImageDatas" / (picNameID + ".pdata");
    const auto bytes = engine::Files::ReadAll(path);
    if (!bytes) {
        engine::Log::Error("hueberry: no packaged picture named " + picNameID);
        return false;
    }
    std::unique_ptr<Tintwork::ImageData> parsed = Tintwork::ImageDataParser::ToImageData(*bytes);
    if (!parsed) {
        engine::Log::Error("hueberry: the packaged picture " + picNameID + " is unreadable");
        return false;
    }
    auto* controller = engine::Scene::FindObjectOfType<Tintwork::PaintController>(true);
    if (controller == nullptr) {
        engine::Log::Error("hueberry: the painting view is missing");
        return false;
    }
    // The progress record and the painted images go to the storage folders.
    Tintwork::FD::DataManager::CheckAndCreateFolder();
    OpenPaintingScreenWhenReady();
    // The colours are numbered largest total area first, so the first colour offered is the
    // one that covers most of the picture.
    Tintwork::PaintSetting::roomGroupSortType = Tintwork::RoomGroupSortType::LargestAreaFirst;
    Tintwork::PaintSetting::roomGroupHighlightBlinkType =
        Tintwork::RoomGroupHighlightBlinkType::EveryTime;
    controller->Show();
    controller->SetConfig(std::shared_ptr<const Tintwork::ImageData>(std::move(parsed)), picNameID);
    controller->StartPaint(
        [picNameID] { engine::Log::Info("hueberry: " + picNameID + " is ready to paint"); });
    return true;
}

}  // namespace Hueberry
