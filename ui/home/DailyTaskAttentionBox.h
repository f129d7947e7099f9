#pragma once
// The reminder of what the player has just received on the daily-tasks page: the pencils of a
// reward box, the activity points of the login task and the day's sale pictures with their
// discount. Closing it by the background flies the received amounts into the page's bar and
// balance. A payload that was refused shows nothing: the box hides itself at once.
//
// Context "TaskAttentionContent": "contentData" (CollectActivityRewardBoxArgs or
// CollectMissionRewardArgs), "dailyTaskPanel" (WeakRef<Panel_DailyTask>, taken while none is
// known), "saleCount" (int).
#include <vector>

#include "engine/core/GameObject.h"
#include "game/common/HubEnums.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/IWindowAnimation.h"

namespace Tintwork::UI {

class Panel_DailyTask;

struct TokenPair {
    TokenType m_tokeType = TokenType::pencil;
    int m_count = 0;
};

struct TaskElement {
    int m_activity = 0;
    std::vector<TokenPair> m_tokens;
    void SetActivity(int v) { m_activity = v; }
    void AddToken(TokenType t, int count) { m_tokens.push_back({t, count}); }
    void ClearToken() { m_tokens.clear(); }
};

// One reward icon of the box: [0] pencil, [1] sale, [2] activity.
class DailyTaskAttentionItem {
public:
    explicit DailyTaskAttentionItem(engine::GameObject* go) : m_go(go) {}
    void ShowToken(TokenType type, int count);
    void ShowActivity(int activityCount);
    void ShowSale(int count);
    engine::GameObject* gameObject() const { return m_go.Get(); }

private:
    void Show(const char* sprite, const char* tint, int count);
    engine::WeakRef<engine::GameObject> m_go;
};

class DailyTaskAttentionBox : public Game::UI::BaseWindow, public Game::UI::IWindowAnimation {
public:
    const TaskElement& received() const { return m_element; }
    const std::vector<DailyTaskAttentionItem>& items() const { return m_items; }
    bool descriptionShown() const;

    void EnterAnimation(const Game::UI::UIWindowContextDataPtr& showData,
                        std::function<void()> onComplete) override;
    void ExitAnimation(const Game::UI::UIWindowContextDataPtr& hideData,
                       std::function<void()> onComplete) override;
    // Adds to the page's activity / balance when the page is known.
    void DelayAddActivity(int activityCount);
    void DelayAddToken(int tokenCount);
    void OnClickBgMask() override;

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& p) override;
    void OnBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnAfterShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const Game::UI::UIWindowContextDataPtr& hideData) override;

private:
    DailyTaskAttentionItem& TakeItem();
    void Layout();

    engine::WeakRef<Panel_DailyTask> m_pd;
    TaskElement m_element;
    std::vector<DailyTaskAttentionItem> m_items;
    std::vector<engine::WeakRef<engine::GameObject>> m_spare;
    bool m_empty = false;
};

}  // namespace Tintwork::UI
