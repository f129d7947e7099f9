#pragma once
// The seven-day seasonal event: a strip of every event item the player has collected while
// painting, and below it one row per event day open now or opening within 24 h, each row
// holding the day's picture cells with the items that unlock them. A picture unlocks when all
// its key items are collected: the collected items fly from the strip onto the picture, the
// unlock is recorded (the save keeps it) and the picture opens for painting. A picture the
// player has already started opens to continue.
//
// Nothing in the game opens the window on a tap; the developer test window's "Seasonal event"
// entry does. Rows and cells are copies of the templates under
// "UI/Prefabs/ChristmasActivity/": "ChristmasActivityItem" (a day row), "ChristmasPictureItem"
// (a picture cell, a PictureItem thumbnail with its key strip), "ChristmasRewardItem" (a
// collected item) and "ChristmasUnLockItem" (one key under a picture).

#include <functional>
#include <string>
#include <vector>

#include "data/config/ConfigRecords.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/IWindowAnimation.h"

namespace engine {
class RectTransform;
class UIImage;
class UIText;
}  // namespace engine

namespace Tintwork {
class PictureItem;
struct DoUnLockActivityPictureAnimationArgs;
struct EnterGameLoadPicFaildArgs;
}  // namespace Tintwork

namespace Tintwork::UI {

// One collected item: in the window's strip and as the flying copies of an unlock.
class ChristmasRewardItem : public engine::Component {
public:
    static constexpr const char* kPrefab = "UI/Prefabs/ChristmasActivity/ChristmasRewardItem";

    std::string rewardId;
    engine::Vector3 targetPos;

    void Init();
    // The atlas sprite of that name at its native size; the template's look without one.
    void SetImage(const std::string& name);
    // A local move to targetPos; ignored while a move runs.
    void DoMoveAnimation(float time, std::function<void()> onFinish);
    bool inMotion() const { return _inMotion; }
    void Dispose();

private:
    engine::WeakRef<engine::UIImage> img_reward;
    engine::WeakRef<engine::UIText> lb_name;
    bool _inMotion = false;
    engine::TweenPtr _move;
};

// One key item under a picture: its own sprite once collected, the "_s" form before.
class ChristmasUnLockItem : public engine::Component {
public:
    static constexpr const char* kPrefab = "UI/Prefabs/ChristmasActivity/ChristmasUnLockItem";

    std::string rewardId;

    void Init();
    void SetImage(const std::string& name);
    void Dispose();
    // The sprite shown now ("-" without one).
    std::string spriteName() const;

private:
    engine::WeakRef<engine::UIImage> img_reward;
};

// The picture cell of a day: the thumbnail, its lock state and keys, and the countdown of a
// day that opens soon. Taps come through the thumbnail's own button.
class ChristmasPictureItem : public engine::Component {
public:
    static constexpr const char* kPrefab = "UI/Prefabs/ChristmasActivity/ChristmasPictureItem";

    ChristmasActivityPicData data;
    int itemIndex = 0;

    void Init();
    void WaitOpen();
    void Open();
    void SetPicStatus(ChristmasActivityPictureStatus status);
    void SetTimeLabel(double seconds);
    void SetTimeLabelOfSpan(int64_t seconds);
    void SetTimeLabelText(const std::string& text);
    void OnFinishLoadPicture(bool success);
    void Dispose();

    bool IsOpen() const { return _isOpen; }
    PictureItem* picItem() const { return _picItem.Get(); }
    std::string timeLabel() const;
    bool keysShown() const;
    const std::vector<engine::WeakRef<ChristmasUnLockItem>>& keyItems() const { return _imgItems; }
    engine::Vector3 GetImageWorldPosition() const;

    // The tap of the cell (public for the tests).
    void OnBtnClick();

private:
    void Unlock();
    void FinishUnlock();
    void EnterPicture();
    void ClearKeys();

    engine::WeakRef<PictureItem> _picItem;
    engine::WeakRef<engine::GameObject> img_commingSoon;
    engine::WeakRef<engine::GameObject> img_timer;
    engine::WeakRef<engine::UIText> lb_timer;
    engine::WeakRef<engine::RectTransform> itemGroup;
    std::vector<engine::WeakRef<ChristmasUnLockItem>> _imgItems;
    bool _isOpen = false;
};

// One day row: the title bar and the grid of the day's pictures, with the countdown of a
// day that opens soon.
class ChristmasActivityItem : public engine::Component {
public:
    static constexpr const char* kPrefab = "UI/Prefabs/ChristmasActivity/ChristmasActivityItem";
    static constexpr float kRowScale = 1.6875f;
    static constexpr float kGridPadding = 10;
    static constexpr float kGridSpacingX = 8;
    static constexpr float kGridSpacingY = 8;

    std::function<void()> endTimeHandler;
    float itemScale = 1;

    void Init();
    void InitData(const ChristmasActivityData& data);
    void StartTimer();
    void SetTitleImg(const std::string& spriteName);
    void SetTitleColor(const engine::Color& color);
    void Dispose();

    const ChristmasActivityData& data() const { return _data; }
    const std::vector<engine::WeakRef<ChristmasPictureItem>>& picItems() const { return _picItems; }
    std::string titleText() const;
    bool timerRunning() const { return _isTimer; }

protected:
    void Update() override;

private:
    void InitPicItems();
    void LayoutCells();

    engine::WeakRef<engine::RectTransform> _title;
    engine::WeakRef<engine::UIImage> _titleImg;
    engine::WeakRef<engine::UIText> lb_title;
    engine::WeakRef<engine::RectTransform> picGroup;
    std::vector<engine::WeakRef<ChristmasPictureItem>> _picItems;
    ChristmasActivityData _data;
    engine::Vector2 _cellSize;
    bool _isTimer = false;
};

class Panel_Activity_Christmas : public Game::UI::BaseWindow, public Game::UI::IWindowAnimation {
public:
    static constexpr float kAnimationTime = 0.5f;
    static constexpr float kRowGap = 16;

    const std::vector<engine::WeakRef<ChristmasRewardItem>>& rewardItems() const {
        return _rewardItems;
    }
    const std::vector<engine::WeakRef<ChristmasActivityItem>>& activityItems() const {
        return _activityItems;
    }
    // Copies flying during an unlock.
    int flyingCount() const;

    void RefreshData();
    void EnterAnimation(const Game::UI::UIWindowContextDataPtr& showData,
                        std::function<void()> onComplete) override;
    void ExitAnimation(const Game::UI::UIWindowContextDataPtr& hideData,
                       std::function<void()> onComplete) override;
    void OnClickButton(engine::GameObject* go) override;
    void OnAndroidBackDown() override;

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& p) override;
    void OnInit() override;
    void OnBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnAfterShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const Game::UI::UIWindowContextDataPtr& hideData) override;
    void OnResetWindow(const Game::UI::UIWindowContextDataPtr& data) override;
    void OnDestroyWindow() override;
    void OnUpdate() override;

private:
    void __RefreshData();
    void __InitRewardItem(const std::vector<std::string>& names);
    void __InitActivityItem(const std::vector<ChristmasActivityData>& rows);
    void ClearRewardItems();
    void ClearActivityItems();
    void __OnDoLockPictureAnimation(DoUnLockActivityPictureAnimationArgs& args);
    void OnEnterGameLoadPicFaild(EnterGameLoadPicFaildArgs& args);

    engine::WeakRef<engine::RectTransform> panel;
    engine::WeakRef<engine::RectTransform> content;
    engine::WeakRef<engine::RectTransform> viewport;
    engine::WeakRef<engine::RectTransform> topBannerContent;
    engine::WeakRef<engine::RectTransform> animationGroup;
    engine::WeakRef<engine::GameObject> emptyTip;
    std::vector<engine::WeakRef<ChristmasRewardItem>> _rewardItems;
    std::vector<engine::WeakRef<ChristmasActivityItem>> _activityItems;
    std::vector<engine::WeakRef<ChristmasRewardItem>> _flying;
    engine::HandlerId m_unlockHook = 0;
    engine::HandlerId m_loadFailHook = 0;
    bool _rebuildPending = false;
};

}  // namespace Tintwork::UI
