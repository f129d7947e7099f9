#pragma once
// MainListener_KW: the finished-picture count, the rating-prompt rule after a replay, the one
// action that returns the player to the window a picture was started from, the start of the
// seasonal event data load, and the event reward popup of an app-link message. Lives for the
// whole process.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "runtime/Singleton.h"

namespace SDK {
struct SDKFbReturnMsg;
}  // namespace SDK

namespace Tintwork {

struct ClickDetailBtnArgs;
struct ClickFinshBtnArgs;
struct EventConfig;

class MainListener_KW : public Game::Singleton<MainListener_KW>, public engine::Lifetime {
public:
    static constexpr const char* kFinishPicCountKey = "FinishPicCount";
    static constexpr const char* kCommentStarCountKey = "CommentStarCount";

    MainListener_KW() = default;

    // Stores the action unless it is empty.
    void BackToWindowHandler(std::function<void()> handler);
    bool HasBackToWindowHandler() const;
    // Runs the stored action once and forgets it.
    void BackToWindow();

    void OnFinishAllPaint();
    // The rating-prompt rule; gives whether the prompt is to be shown.
    bool OnPaintPlaybackHelperPlayFinish();
    void LoadCommentConfig();
    // Whether the player has never given stars (then the prompt opens).
    bool ShowCommentWindow();
    static void SaveComment(int starCount);
    void OnClickDetailBtn(const ClickDetailBtnArgs& args);
    void OnClickFinishBtn(const ClickFinshBtnArgs& args);
    void BackToMyPaintedPicture();
    void OnDataInitFinish();
    // The event feed entry whose reward popup opens; none when the message names none.
    const EventConfig* OnRecieveMsgFromFb(const SDK::SDKFbReturnMsg* msg);
    const EventConfig* ShowActivityRewardWindow(const std::string& activityId);

    int finishCount() const { return _finishCount; }
    bool commentSwitch() const { return _commentSwitch; }
    int firstCommentCount() const { return _firstCommentCount; }
    int loopCommentCount() const { return _loopCommentCount; }

protected:
    void OnInit() override;

private:
    int _finishCount = 0;
    bool _commentSwitch = false;
    int _firstCommentCount = 1;
    int _loopCommentCount = 1;
};

}  // namespace Tintwork
