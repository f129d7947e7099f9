#pragma once
// The daily-tasks page of the home window: the pencil balance, the day's activity points on a
// bar with the three reward boxes on it, and one row per shown task with its progress and a
// collect button. Collecting raises the task-complete event; the data's answers fly stars into
// the bar and pencils into the balance and open the reminder box (DailyTaskAttentionBox) or,
// for a ready reward box, the reward wheel (Panel_DailyTaskADTip).
//
// The page is a PageViewItem of the home window's page view, made from the template
// "UI/Prefabs/NewVersion/Panel_DailyTask" (Create) and started with Init. It finds its parts
// by name in its template. After the first refresh the bar and its text move only through
// fly-ins; the balance is read again each time the page is shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "ui/framework/PageView.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
class UIImage;
class UIText;
class Button;
}  // namespace engine

namespace Tintwork {
struct ActivityRewardBox;
struct CollectActivityRewardBoxArgs;
struct CollectMissionRewardArgs;
struct GameMission;
}  // namespace Tintwork

namespace Tintwork::UI {

// A fill bar drawn as a child "Fill" stretched from the left to the value.
void SetBarValue(engine::GameObject* bar, float value);
float BarValue(engine::GameObject* bar);

enum class DailyAnimationState { Init = 0, Start = 1, Finish = 2 };

// One fly-in of up to ten icons (of a sprite, in a colour token) from a start point to a
// target.
class DailyAnimation {
public:
    DailyAnimationState state() const { return m_state; }
    // Kills a previous run without its finish action, then flies min(count, 10) icons of the
    // sprite from start to end (world points) in parent; onFinish at the end. A count of 0
    // finishes at once; a negative count plays nothing.
    void Play(engine::Transform* parent, engine::Vector3 start, engine::Vector3 end,
              const std::string& sprite, const char* tint, int count,
              std::function<void()> onFinish);
    void Kill(bool runFinishCallback);

private:
    void Finish();

    engine::SequencePtr m_seq;
    DailyAnimationState m_state = DailyAnimationState::Init;
    std::function<void()> m_act;
};

class Panel_DailyTask : public Game::UI::PageViewItem {
public:
    static constexpr const char* kTemplatePath = "UI/Prefabs/NewVersion/Panel_DailyTask";
    static constexpr int kMaxRewardSlots = 3;

    // Loads the page's template into parent (stretched over it); none when it is missing.
    static Panel_DailyTask* Create(engine::Transform* parent);
    // Makes "Panel_DailyTask" known to templates.
    static void RegisterTemplate();

    // Page hooks.
    void Init() override;
    void Refresh() override;
    void ReLoadData() override;
    void OnBeforeShow() override;
    // Before the home page view leaves this page: fly-ins end at once with their values.
    void ListenToPageView(Game::UI::PageView* view);

    // Fly-ins: 0 activity stars to the bar, 1 pencils to the balance.
    void SpawnDailyAni(int aniItemEnum, int count, engine::Vector3 worldStartPos);
    void AddActivity(int v);
    void AddToken(int v);
    engine::Vector3 PanelCentre() const;

    // What is shown, for the popups and for checks.
    int shownTokenCount() const { return m_tokenCount; }
    int shownActivity() const { return m_totalProgressValue; }
    float barValue() const;
    float targetBarValue() const { return m_targetSliderValue; }
    struct RowView {
        int taskId = 0;
        engine::GameObject* go = nullptr;
    };
    const std::vector<RowView>& rows() const { return m_rowViews; }
    struct MilestoneView {
        int id = 0;
        int target = 0;
        bool collected = false;
        bool clickable = false;
        bool playing = false;
        engine::GameObject* go = nullptr;
    };
    const std::vector<MilestoneView>& milestones() const { return m_milestones; }
    // The row's collect click (as its button does).
    void ClickRow(int taskId);
    void ClickMilestone(int id);
    bool FlyInsRunning() const;

    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Row {
        int taskId = 0;
        float progress = 0;
        int status = 0;
        bool canClick = false;
        engine::WeakRef<engine::GameObject> go;
    };
    struct Milestone {
        MilestoneView view;
        float timer = 0;
        int frame = 0;
    };

    void OnInit();
    void OnRefresh();
    void SliderInit(float v);
    void SliderAniToValue(float v);
    void NotifyBar(float v);
    void InitMilestone(Milestone& m, const ActivityRewardBox& box);
    void SetMilestoneCollected(Milestone& m);
    void StartMilestone(Milestone& m);
    void RefreshRow(Row& row, const GameMission& task);
    void SortRows();
    void OnButtonClick(int taskId);
    void OnMilestoneClick(int id);
    void OnCollectMissionReward(const CollectMissionRewardArgs& args);
    void OnCollectActivityRewardBox(const CollectActivityRewardBoxArgs& args);
    // The "daily_task" analytics of a paid task (finish) and a paid box (active, or
    // activie_rv when it was multiplied).
    void OnRecordDailyTask(const CollectMissionRewardArgs& args);
    void OnRecordActivityReward(const CollectActivityRewardBoxArgs& args);
    void SetBalanceText();
    void SetActivityText();
    engine::GameObject* Part(const char* path) const;

    bool m_inited = false;
    bool m_subscribed = false;
    bool m_refreshedOnce = false;
    int m_tokenCount = 0;
    int m_totalProgressValue = 0;
    float m_targetSliderValue = 0;
    std::vector<Row> m_rows;
    std::vector<RowView> m_rowViews;
    std::vector<Milestone> m_milestoneItems;
    std::vector<MilestoneView> m_milestones;
    std::vector<std::unique_ptr<DailyAnimation>> m_anims;
    engine::TweenPtr m_barTween;
    std::vector<engine::HandlerId> m_hooks;
    engine::HandlerId m_pageHook = 0;
    engine::WeakRef<Game::UI::PageView> m_pageView;
};

// Sprites of the page (the "ui_main" atlas), by task type and reward kind.
const std::string& DailyTaskTypeIcon(int type);
inline constexpr const char* kActivitySprite = "star";
inline constexpr const char* kPencilSprite = "icon_pencil";

}  // namespace Tintwork::UI
