#pragma once
// The event reward popup: the reward pictures of an event of the event feed as a stack of
// cards flipped through by swiping up and down, and a get button. Get grants the pictures and
// records the event as collected (the player save keeps both, written at once); an event the
// save already lists opens on the second face, "already collected", with an OK button, so a
// reward is paid once, also across restarts.
//
// Opened with the event under the context key "eventConfig" (ShowFor). Panel_ActivityTest,
// reached from the developer test window, opens it for a typed event id.

#include <functional>
#include <string>
#include <vector>

#include "data/config/ConfigRecords.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/IWindowAnimation.h"

namespace engine {
class UIText;
class RectTransform;
}  // namespace engine

namespace Tintwork {
class PictureItem;
}

namespace Tintwork::UI {

class Panel_ActivityReward : public Game::UI::BaseWindow, public Game::UI::IWindowAnimation {
public:
    static constexpr const char* kCardPrefab = "UI/Prefabs/ActivityRewardItem";
    static constexpr float slidingDistance = 60;
    static constexpr float slideTime = 1;
    static constexpr float firstItemPosY = 25;
    static constexpr float lastItemPosY = -25;
    static constexpr float firstItemScale = 1;
    static constexpr float lastItemScale = 0.95f;
    static constexpr float flipTime = 0.5f;

    // Shows the popup for an event of the feed; none for an unknown event or one without
    // reward pictures.
    static Panel_ActivityReward* ShowFor(const std::string& eventId);

    bool repeatFaceShown() const;
    bool rewardFaceShown() const;
    const std::vector<engine::WeakRef<PictureItem>>& picItems() const { return _picItems; }
    int curItemIndex() const { return _curItemIndex; }
    bool isFlipping() const { return _isFlipping; }
    float space() const { return _space; }
    float gapScale() const { return _gapScale; }
    const EventConfig* reward() const { return _reward; }

    // A swipe from begin to end (screen points) that took `seconds`.
    void Swipe(engine::Vector2 begin, engine::Vector2 end, float seconds);
    void OnGet();

    void OnClickButton(engine::GameObject* go) override;
    void OnAndroidBackDown() override { Hide(); }
    void EnterAnimation(const Game::UI::UIWindowContextDataPtr& showData,
                        std::function<void()> onComplete) override;
    void ExitAnimation(const Game::UI::UIWindowContextDataPtr& hideData,
                       std::function<void()> onComplete) override;

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& p) override;
    void OnInit() override;
    void OnAfterShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnResetWindow(const Game::UI::UIWindowContextDataPtr& data) override;

private:
    void ShowData(const Game::UI::UIWindowContextDataPtr& data);
    void InitPictures(const std::optional<std::vector<std::string>>& pictures);
    void NextCard();
    void PreviousCard();
    void AllItemScroll(float step, float scaleStep, float alphaFrom, float alphaTo);
    void ShowFace(bool reward);

    engine::WeakRef<engine::GameObject> bg;
    engine::WeakRef<engine::GameObject> rewardWindow;
    engine::WeakRef<engine::GameObject> repeatWindow;
    engine::WeakRef<engine::RectTransform> picGroup;
    std::vector<engine::WeakRef<PictureItem>> _picItems;
    int _curItemIndex = 0;
    float _space = 0;
    float _gapScale = 0;
    bool _isFlipping = false;
    engine::Vector2 _touchBegin;
    double _touchBeginTime = 0;
    const EventConfig* _reward = nullptr;
};

// Developer popup: opens the reward popup for the typed event id.
class Panel_ActivityTest : public Game::UI::BaseWindow {
public:
    // There is no text entry on every platform: the field is filled by SetText or by the
    // "next" button, which steps through the ids of the event feed.
    void SetText(const std::string& text);
    void NextId();
    std::string text() const;
    void OnOk();
    void OnClickButton(engine::GameObject* go) override;

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& p) override;
    void OnInit() override;
    void OnBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) override;

private:
    engine::WeakRef<engine::UIText> inputField;
    std::vector<std::string> _ids;
    size_t _next = 0;
};

}  // namespace Tintwork::UI
