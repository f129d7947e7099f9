/*
 * Counts finished pictures, applies the rating rule to that count, and chooses where the player
 * lands when a detail or finish screen closes. OnInit subscribes the handlers and loads the count;
 * OnFinishAllPaint raises and stores it, and the end of a replay compares it with freshly loaded
 * thresholds, so a finish must be counted before its replay ends. The way back depends on state
 * held elsewhere: the action in HomeRoad and the clickPaintedArgs in UIResponse, which this code
 * both reads and replaces.
 */
#include "game/root/MainListener_KW.h"

#include <memory>

#include "data/config/ConfigRecords.h"
#include "engine/core/Log.h"
#include "game/common/DataHelper.h"
#include "game/common/ExtraConfigManager.h"
#include "game/common/GamePrefs.h"
#include "game/common/GameResponse.h"
#include "game/common/UIResponse.h"
#include "game/common/UIResponse_KW.h"
#include "platform/SDKDefine.h"
#include "platform/SDKManager.h"
#include "ui/framework/UIManager.h"
#include "ui/home/HomeRoad.h"
#include "ui/home/Panel_Gallery.h"
#include "ui/home/Panel_MainView.h"
#include "ui/home/Panel_MyPainted.h"
#include "ui/home/PictureItem.h"

namespace Tintwork {

void MainListener_KW::OnInit() {
    GameResponse::Common::onDataInitFinish.AddWeak(
        this, [this](DataInitFinishArgs&) { OnDataInitFinish(); });
    GameResponse::Paint::onFinishAllPaint.AddWeak(
        this, [this](FinishAllPaintArgs&) { OnFinishAllPaint(); });
    UIResponse::onPaintPlaybackHelperPlayFinish.AddWeak(
        this, [this](PaintPlaybackHelperPlayFinishArgs&) { OnPaintPlaybackHelperPlayFinish(); });
    UIResponse::onClickDetailBtn.AddWeak(
        this, [this](ClickDetailBtnArgs& args) { OnClickDetailBtn(args); });
    UIResponse::onClickFinshBtn.AddWeak(
        this, [this](ClickFinshBtnArgs& args) { OnClickFinishBtn(args); });
    if (SDK::SDKManager* bridge = SDK::SDKManager::Instance()) {
        bridge->onRecieveMsgFromFb.AddWeak(
            this, [this](const SDK::SDKFbReturnMsg& msg) { OnRecieveMsgFromFb(&msg); });
    }
    // Continues from the stored total; with nothing stored the count starts at 0.
    _finishCount = Game::GamePrefs::GetInt(kFinishPicCountKey, 0);
}

// The one stored action is the home road's, which the home screen's cells fill.
void MainListener_KW::BackToWindowHandler(std::function<void()> handler) {
    if (handler) {
        HomeRoad::SetBackToWindowHandler(std::move(handler));
    }
}

bool MainListener_KW::HasBackToWindowHandler() const {
    return static_cast<bool>(HomeRoad::BackToWindowHandler());
}

void MainListener_KW::BackToWindow() {
    // Cleared before it runs: the action may store the next one.
    HomeRoad::RunBackToWindowHandler();
}

void MainListener_KW::OnFinishAllPaint() {
    _finishCount += 1;
    engine::Log::Info("_finishCount = " + std::to_string(_finishCount));
    // Written on each finish, so the total does not depend on an orderly exit of the game.
    Game::GamePrefs::SetInt(kFinishPicCountKey, _finishCount);
}

// The prompt is due at the first threshold and then at each full loop after it. With a first count
// of 3 and a loop of 5 it is due at 3, 8 and 13 pictures: at 8, d is 5 and 5 % 5 is 0; at 9 the
// remainder is 1 and the answer is false.
bool MainListener_KW::OnPaintPlaybackHelperPlayFinish() {
    LoadCommentConfig();
    if (!_commentSwitch) {
        return false;
    }
    const int d = _finishCount - _firstCommentCount;
    if (d == 0) {
        return ShowCommentWindow();
    }
    // A loop of 0 means the first threshold only, and testing it here keeps the modulo below from
    // dividing by zero. The negative test matters too: with a first count of 6, a loop of 5 and 1
    // picture, d is -5, which would also leave remainder 0.
    if (d < 0 || _loopCommentCount == 0) {
        return false;
    }
    return d % _loopCommentCount == 0 && ShowCommentWindow();
}

void MainListener_KW::LoadCommentConfig() {
    const ExtraConfigManager& config = ExtraConfigManager::Instance();
    // Seeded with the present switch, because GetInt writes its result into the argument it is
    // given; the two counts are likewise passed in with their present values.
    int rateSwitch = _commentSwitch ? 1 : 0;
    config.GetInt("Rate", "RateSwitch", rateSwitch);
    _commentSwitch = rateSwitch != 0;
    config.GetInt("Rate", "FirstRate", _firstCommentCount);
    config.GetInt("Rate", "LoopRate", _loopCommentCount);
    engine::Log::Info("评论开关 = " + std::to_string(_commentSwitch) +
                      ", 首次 = " + std::to_string(_firstCommentCount) +
                      ", 循环 = " + std::to_string(_loopCommentCount));
}

// Opens nothing itself, only answers. A stored count of 0 or less is treated as not yet rated, so
// saving 0 through SaveComment keeps the prompt possible, while 1 or more ends it.
bool MainListener_KW::ShowCommentWindow() {
    return Game::GamePrefs::GetInt(kCommentStarCountKey, 0) <= 0;
}

void MainListener_KW::SaveComment(int starCount) {
    Game::GamePrefs::SetInt(kCommentStarCountKey, starCount);
}

void MainListener_KW::OnClickDetailBtn(const ClickDetailBtnArgs& args) {
    if (args.clickDetailBtnName == ClickDetailBtnName::clickClose) {
        BackToWindow();
    }
}

void MainListener_KW::OnClickFinishBtn(const ClickFinshBtnArgs& args) {
    if (args.clickFinshBtnName != ClickFinshBtnName::clickClose) {
        return;
    }
    const auto& clicked = UIResponse::clickPaintedArgs;
    // A picture started from "feature" or "mine" leads to the player's own pictures, as does the
    // hide_colored setting whatever the source. Otherwise the stored back action runs. The clicked
    // arguments may be null, and then the setting alone decides.
    if (DataHelper::GetPlayerSetting(FD::PlayerSettingType::hide_colored) ||
        (clicked != nullptr &&
         (clicked->fromViewName == "feature" || clicked->fromViewName == "mine"))) {
        BackToMyPaintedPicture();
    } else {
        BackToWindow();
    }
}

void MainListener_KW::BackToMyPaintedPicture() {
    const IPictureCell* firstCell = nullptr;
    // Uses the accessor that does not create a manager, so closing a screen cannot bring up a new
    // interface root. Without one, firstCell stays null.
    if (Game::UI::UIManager* manager = Game::UI::UIManager::InstanceNotAutoCreate()) {
        manager->ShowWindow<Panel_MainView>(false);
        if (auto* home = manager->GetWindow<Panel_MainView>(false, false)) {
            home->ShowMyPaintedWindow();
            if (Panel_Gallery* gallery = home->panel_Gallery()) {
                gallery->ReLoadData();
            }
            if (Panel_MyPainted* mine = home->panel_MyPainted()) {
                mine->ReLoadData();
                // Fetched after the reload, so that the cell comes from the refreshed list and not
                // from the one it replaced.
                firstCell = mine->GetFirstPicture();
            }
        }
    }
    // Replaced in every case, even with a null cell. The source "mine" also makes the next
    // finish-screen close come back here, unless another click replaces the arguments first.
    UIResponse::clickPaintedArgs = std::make_shared<ClickPaintedArgs>(firstCell, "mine");
}

void MainListener_KW::OnDataInitFinish() {
    // The callback captures nothing, so it does not depend on this object still existing.
    // MainListener subscribes to the event it raises and relays it.
    DynamicDataHelper::LoadChristmasData([] {
        Hub::Raise(UIResponse_KW::onFinishLoadChristmasActivityConfig,
                   FinishLoadChristmasActivityConfigArgs{.isFinish = true});
    });
}

// Gives an entry only when the message exists, its EventID is known and the entry has a reward
// picture. The first two failures are logged as errors; a missing picture is a normal case and
// logged as information.
const EventConfig* MainListener_KW::OnRecieveMsgFromFb(const SDK::SDKFbReturnMsg* msg) {
    if (msg == nullptr) {
        engine::Log::Error("活动奖励获取失败, msg is null");
        return nullptr;
    }
    const EventConfig* config = DynamicDataHelper::GetEventConfig(msg->EventID);
    if (config == nullptr) {
        engine::Log::Error("活动奖励获取失败, msg EventID = " + msg->EventID +
                           ", msg EventType = " + msg->EventType);
        return nullptr;
    }
    if (!config->c_event_pic) {
        engine::Log::Info("该活动没有奖励图片，EventID = " + msg->EventID);
        return nullptr;
    }
    return config;
}

const EventConfig* MainListener_KW::ShowActivityRewardWindow(const std::string& activityId) {
    SDK::SDKFbReturnMsg msg;
    // The lookup needs only EventID; EventType is used solely in the error text.
    msg.EventID = activityId;
    return OnRecieveMsgFromFb(&msg);
}

}  // namespace Tintwork
