/*
 * Runs the daily task page: it lists the current tasks with their rewards and draws the activity
 * bar with its reward boxes. Init subscribes to the answers of the data and builds the page
 * through OnRefresh; later refreshes keep the header as it is and rework the rows alone. A tap on
 * a finished row raises onTaskComplete, and the answer comes back through OnCollectMissionReward,
 * which starts fly-ins or opens the reminder and then refreshes the rows. The shown activity and
 * pencil totals are the page's own numbers, and a fly-in adds its amount to them when it finishes.
 * Each move of the bar goes through NotifyBar, which wakes the boxes whose target has been
 * reached.
 */
#include "ui/home/Panel_DailyTask.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/common/DataHelper.h"
#include "game/common/GameResponse.h"
#include "game/common/GlobalData.h"
#include "game/common/PlayerMissionData.h"
#include "game/common/UIResponse_KW.h"
#include "platform/StatisticsHelper.h"
#include "runtime/Format.h"
#include "runtime/MethodExtensions.h"
#include "ui/framework/UILook.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITweenHelper.h"
#include "ui/home/DailyTaskAttentionBox.h"
#include "ui/home/DailyTaskRules.h"
#include "ui/home/Panel_DailyTaskADTip.h"

namespace Tintwork::UI {

namespace Rules = DailyTaskRules;
using engine::GameObject;
using engine::PrefabLoader;

namespace {

// A missing root, child or component gives null, and SetText and SetShown accept null, so a
// template without some label or image loses that part of the display and nothing else.
engine::UIText* TextAt(GameObject* root, const char* path) {
    GameObject* go = root ? PrefabLoader::FindChild(root, path) : nullptr;
    return go ? go->GetComponent<engine::UIText>() : nullptr;
}
engine::UIImage* ImageAt(GameObject* root, const char* path) {
    GameObject* go = root ? PrefabLoader::FindChild(root, path) : nullptr;
    return go ? go->GetComponent<engine::UIImage>() : nullptr;
}
void SetText(engine::UIText* t, const std::string& s) {
    if (t) {
        t->SetText(s);
    }
}
void SetShown(GameObject* go, bool on) {
    if (go) {
        go->SetActive(on);
    }
}
// Corners 0 and 2 are taken as opposite corners, so their midpoint is the middle of the rectangle
// wherever its pivot lies. The transform position, used for objects without a RectTransform, gives
// no such promise. A null object gives a default vector.
engine::Vector3 WorldCentre(GameObject* go) {
    if (go == nullptr) {
        return {};
    }
    if (auto* rt = go->GetComponent<engine::RectTransform>()) {
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, c[0].z};
    }
    return go->transform()->position();
}

// Sprite and tint of a reward box in each of its states.
constexpr std::array<const char*, 2> kBoxReadyFrames = {"icon_gift", "gift"};
// A box in its ready loop shows frame 1 for kFrameInterval and then rests on frame 0 for
// kLoopPause, so the icon flicks briefly about every one and a half seconds.
constexpr float kFrameInterval = 0.02f;
constexpr float kLoopPause = 1.5f;

}  // namespace

// The type is the index into the table, so the order of the names must match the values of
// DailyMissionType. A type outside 0 to 4 gets the empty name. Both results are statics, which
// keeps the returned reference valid after the call.
const std::string& DailyTaskTypeIcon(int type) {
    // login, piece, color, picture, classPicture.
    static const std::array<std::string, 5> icons = {"icon_daily", "icon_paint_pot", "icon_hint",
                                                     "icon_check", "icon_tab_gallery"};
    static const std::string none;
    return type >= 0 && type < static_cast<int>(icons.size()) ? icons[static_cast<size_t>(type)]
                                                              : none;
}

void SetBarValue(GameObject* bar, float value) {
    GameObject* fill = bar ? PrefabLoader::FindChild(bar, "Fill") : nullptr;
    if (fill == nullptr) {
        return;
    }
    // The fill is drawn at a larger size and scaled down (round ends on a thin bar): its
    // width is the bar's share divided by that scale.
    auto* rt = fill->GetComponent<engine::RectTransform>();
    // The clamp keeps the fill inside the bar when the total passes the full mark. With a bar 300
    // wide, a value of 0.5 and a fill scale of 0.5, the width set is 0.5 * 300 / 0.5 = 300, which
    // is drawn as 150.
    const float v = std::clamp(value, 0.0f, 1.0f);
    const float width = bar->GetComponent<engine::RectTransform>()->rect().width;
    const float scale = rt->localScale().x > 0 ? rt->localScale().x : 1.0f;
    rt->SetSizeDelta({v * width / scale, rt->sizeDelta().y});
    // At zero the fill is hidden altogether, and BarValue reads a hidden fill as 0.
    fill->SetActive(v > 0);
}

// The inverse of SetBarValue, read back from the drawn fill: a width of 300 at scale 0.5 in a bar
// 300 wide gives 300 * 0.5 / 300 = 0.5. During a tween it therefore gives the value on screen, not
// the target. A bar with no width gives 0 instead of dividing by zero.
float BarValue(GameObject* bar) {
    GameObject* fill = bar ? PrefabLoader::FindChild(bar, "Fill") : nullptr;
    if (fill == nullptr || !fill->activeSelf()) {
        return 0;
    }
    const auto* rt = fill->GetComponent<engine::RectTransform>();
    const float width = bar->GetComponent<engine::RectTransform>()->rect().width;
    return width > 0 ? rt->sizeDelta().x * rt->localScale().x / width : 0;
}

// ---- fly-ins --------------------------------------------------------------------------------

void DailyAnimation::Play(engine::Transform* parent, engine::Vector3 start, engine::Vector3 end,
                          const std::string& sprite, const char* tint, int count,
                          std::function<void()> onFinish) {
    // A flight still running is ended first and its finish action dropped, so one object carries
    // one flight and one action at a time. Callers that need the old action to run must pick an
    // idle object, as SpawnDailyAni does.
    Kill(false);
    if (count < 0) {
        return;
    }
    m_state = DailyAnimationState::Start;
    m_act = std::move(onFinish);
    // With nothing to fly or no layer to fly in, the action runs at once, so the amount still
    // reaches the shown total, just without icons.
    if (count == 0 || parent == nullptr) {
        Finish();
        return;
    }
    // The child count from before the call marks where the new icons begin. Only children past it
    // are tinted, so icons of another flight in the same layer keep their own colour.
    const int before = parent->childCount();
    m_seq = Game::UI::UITweenHelper::PlayTokenAniWithVector3(parent, start, end, sprite, count,
                                                             [this] { Finish(); });
    // The icons are white line art: tinted like the rewards they stand for.
    for (int i = before; i < parent->childCount(); ++i) {
        if (auto* image = parent->GetChild(i)->gameObject()->GetComponent<engine::UIImage>()) {
            image->SetColor(Game::UI::UILook::GetColor(tint));
        }
    }
}

// Reached both from the sequence's callback and from Kill. The action is moved out and the member
// cleared before it is called, so a second Finish finds nothing to run, and an action that starts
// this object again does not have its new action wiped.
void DailyAnimation::Finish() {
    m_state = DailyAnimationState::Finish;
    m_seq.reset();
    if (auto act = std::move(m_act)) {
        m_act = nullptr;
        act();
    }
}

// With true the flight ends early and its finish action still runs; with false the action is
// dropped before the sequence is completed, since completing it calls Finish.
void DailyAnimation::Kill(bool runFinishCallback) {
    if (!runFinishCallback) {
        m_act = nullptr;
    }
    // The member is emptied before the kill, so a Finish called from inside it does not release
    // the sequence that is still being killed.
    if (engine::SequencePtr seq = std::move(m_seq)) {
        // Completing returns the icons; the finish action runs only when it was kept.
        seq->Kill(true);
    }
    // Covers a flight whose sequence did not report its end: the state must leave Start, or
    // FlyInsRunning would stay true and SpawnDailyAni would never reuse the object.
    if (m_state == DailyAnimationState::Start) {
        Finish();
    }
}

// ---- the page -------------------------------------------------------------------------------

Panel_DailyTask* Panel_DailyTask::Create(engine::Transform* parent) {
    GameObject* go = PrefabLoader::Instantiate(kTemplatePath, parent);
    if (go == nullptr) {
        engine::Log::Error("Panel_DailyTask: the page template is missing");
        return nullptr;
    }
    auto* page = go->GetComponent<Panel_DailyTask>();
    if (page == nullptr) {
        page = go->AddComponent<Panel_DailyTask>();
    }
    return page;
}

// The reader callback is empty because the page takes no settings from its template; its parts are
// looked up by path when they are needed.
void Panel_DailyTask::RegisterTemplate() {
    engine::ComponentRegistry::Register<Panel_DailyTask>(
        "Panel_DailyTask",
        [](Panel_DailyTask&, const nlohmann::json&, const engine::TemplateContext&) {});
}

// The copy gets a fresh component and none of this page's rows, hooks or totals. It builds its own
// when its Init runs.
engine::Component* Panel_DailyTask::CloneInto(GameObject* target) const {
    return target->AddComponent<Panel_DailyTask>();
}

GameObject* Panel_DailyTask::Part(const char* path) const {
    return gameObject() ? PrefabLoader::FindChild(gameObject(), path) : nullptr;
}

void Panel_DailyTask::Init() {
    PageViewItem::Init();
    OnInit();
}

void Panel_DailyTask::Refresh() {
    PageViewItem::Refresh();
    OnRefresh();
}

void Panel_DailyTask::ReLoadData() {
    PageViewItem::ReLoadData();
    OnRefresh();
}

void Panel_DailyTask::OnBeforeShow() {
    PageViewItem::OnBeforeShow();
    // The shown balance is read from the wallet again on each show, because OnRefresh does this
    // only on its first run.
    m_tokenCount = DataHelper::GetToken(TokenType::pencil);
    SetBalanceText();
    OnRefresh();
}

// The page listens to one view at a time: the old hook is removed before the new view is stored,
// and passing null just detaches.
void Panel_DailyTask::ListenToPageView(Game::UI::PageView* view) {
    if (Game::UI::PageView* old = m_pageView.Get()) {
        old->OnBeforeScrollToPage.Remove(m_pageHook);
    }
    m_pageView = engine::WeakRef<Game::UI::PageView>(view);
    if (view == nullptr) {
        return;
    }
    const engine::WeakRef<Panel_DailyTask> self(this);
    m_pageHook = view->OnBeforeScrollToPage.Add([self](const Game::UI::ScrollToPageArgs&) {
        if (Panel_DailyTask* page = self.Get()) {
            for (auto& anim : page->m_anims) {
                // Flights are completed rather than dropped when the view is about to scroll, so
                // their amounts enter the shown totals. The actions end in AddActivity or
                // AddToken, which leave m_anims alone, so looping over it here holds.
                anim->Kill(true);
            }
        }
    });
}

void Panel_DailyTask::OnInit() {
    // Init may run again, but a second subscription would handle each answer twice and count its
    // rewards twice in the shown totals.
    if (!m_subscribed) {
        m_subscribed = true;
        const engine::WeakRef<Panel_DailyTask> self(this);
        // The order of the two pushes matters: OnDestroy removes m_hooks[0] from the mission event
        // and m_hooks[1] from the box event. The handlers hold a weak reference, so an answer that
        // comes after the page is gone does nothing.
        m_hooks.push_back(
            GameResponse::Mission::onCollectMissionReward.Add([self](CollectMissionRewardArgs& a) {
                if (Panel_DailyTask* page = self.Get()) {
                    page->OnCollectMissionReward(a);
                }
            }));
        m_hooks.push_back(GameResponse::Mission::onCollectActivityRewardBox.Add(
            [self](CollectActivityRewardBoxArgs& a) {
                if (Panel_DailyTask* page = self.Get()) {
                    page->OnCollectActivityRewardBox(a);
                }
            }));
        if (GameObject* scroll = Part("Tasks")) {
            if (scroll->GetComponent<engine::RectMask2D>() == nullptr) {
                scroll->AddComponent<engine::RectMask2D>();
            }
            auto* rect = scroll->GetComponent<engine::ScrollRect>();
            if (rect == nullptr) {
                rect = scroll->AddComponent<engine::ScrollRect>();
            }
            rect->SetHorizontal(false);
            rect->SetVertical(true);
            // The scroll object is its own viewport, which is why the mask sits on it too: rows
            // outside its rectangle are clipped.
            rect->SetViewport(scroll->GetComponent<engine::RectTransform>());
            if (GameObject* content = Part("Tasks/Content")) {
                rect->SetContent(content->GetComponent<engine::RectTransform>());
            }
        }
    }
    m_inited = true;
    OnRefresh();
}

void Panel_DailyTask::SetBalanceText() {
    // m_tokenCount is the amount on display and not a fresh reading of the wallet; AddToken raises
    // it as pencils land.
    SetText(TextAt(gameObject(), "Header/Balance/Count"),
            DataHelper::ConverIntToKMBStr(m_tokenCount));
}

void Panel_DailyTask::SetActivityText() {
    SetText(TextAt(gameObject(), "Header/Activity/Card/Value"),
            Game::Format("{0}/100", m_totalProgressValue));
}

void Panel_DailyTask::OnRefresh() {
    // The header and the reward boxes are built once. Running this part again would add a second
    // set of boxes, and the totals would jump ahead of fly-ins that still have to add their
    // amounts.
    if (!m_refreshedOnce) {
        m_tokenCount = DataHelper::GetToken(TokenType::pencil);
        SetBalanceText();
        m_totalProgressValue = DataHelper::GetCurActivity();
        SetActivityText();
        SliderInit(static_cast<float>(m_totalProgressValue) / Rules::kFullActivity);
        GameObject* parent = Part("Header/Activity/Card/Bar/Milestones");
        GameObject* tpl = Part("Header/Activity/Card/MilestoneTemplate");
        auto* boxes = DataHelper::GetActivityRewardList();
        if (parent && tpl && boxes && boxes->has_value()) {
            for (const ActivityRewardBox& box : **boxes) {
                Milestone m;
                m.view.go = PrefabLoader::Instantiate(tpl, parent->transform());
                m.view.go->SetActive(true);
                m.view.go->SetName("Milestone" + std::to_string(box.id));
                // The handler keeps the id and not the Milestone, because m is moved into
                // m_milestoneItems below and that vector can move its elements again as it grows.
                const int id = box.id;
                if (auto* button = m.view.go->GetComponent<engine::Button>()) {
                    const engine::WeakRef<Panel_DailyTask> self(this);
                    button->onClick().Add([self, id] {
                        if (Panel_DailyTask* page = self.Get()) {
                            page->ClickMilestone(id);
                        }
                    });
                }
                InitMilestone(m, box);
                m_milestoneItems.push_back(std::move(m));
            }
        }
        // SliderInit above called NotifyBar while the box list was still empty. This second call
        // wakes the boxes already reached and fills m_milestones.
        NotifyBar(m_targetSliderValue);
    }

    GameObject* content = Part("Tasks/Content");
    GameObject* rowTpl = Part("RowTemplate");
    const auto shown = DataHelper::GetCurMission();
    if (content && rowTpl && shown) {
        // Rows of tasks no longer shown go; shown tasks keep or get their row.
        std::erase_if(m_rows, [&](Row& row) {
            const bool keep = std::any_of(shown->begin(), shown->end(), [&](const GameMission* t) {
                return t && t->id == row.taskId;
            });
            if (!keep) {
                if (GameObject* go = row.go.Get()) {
                    // Detaching takes the row out of Content at once, so the sibling indexes set
                    // by SortRows count only rows that stay.
                    go->transform()->SetParent(nullptr, false);
                    engine::Destroy(go);
                }
            }
            return !keep;
        });
        for (const GameMission* task : *shown) {
            if (task == nullptr) {
                continue;
            }
            auto it = std::find_if(m_rows.begin(), m_rows.end(),
                                   [&](const Row& r) { return r.taskId == task->id; });
            if (it == m_rows.end()) {
                Row row;
                GameObject* go = PrefabLoader::Instantiate(rowTpl, content->transform());
                go->SetActive(true);
                row.go = engine::WeakRef<GameObject>(go);
                row.taskId = task->id;
                if (GameObject* b = PrefabLoader::FindChild(go, "Button")) {
                    if (auto* button = b->GetComponent<engine::Button>()) {
                        const engine::WeakRef<Panel_DailyTask> self(this);
                        const int id = task->id;
                        button->onClick().Add([self, id] {
                            if (Panel_DailyTask* page = self.Get()) {
                                page->ClickRow(id);
                            }
                        });
                    }
                }
                m_rows.push_back(std::move(row));
                // The push may have moved the vector's storage and made the old iterator invalid,
                // so it is taken anew before RefreshRow uses it.
                it = m_rows.end() - 1;
            }
            RefreshRow(*it, *task);
        }
        SetShown(Part("Tasks/Empty"), m_rows.empty());
        SortRows();
    }
    m_refreshedOnce = true;
}

// The order of m_rows decides both the position and the sibling index of each row. The sort is
// stable, so rows that RowBefore ranks equal keep their order between refreshes and do not swap
// places.
void Panel_DailyTask::SortRows() {
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) {
        return Rules::RowBefore({a.taskId, a.progress}, {b.taskId, b.progress});
    });
    m_rowViews.clear();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        GameObject* go = m_rows[i].go.Get();
        if (go == nullptr) {
            continue;
        }
        auto* rt = go->GetComponent<engine::RectTransform>();
        rt->SetAnchoredPosition({0, Rules::RowY(static_cast<int>(i))});
        go->transform()->SetSiblingIndex(static_cast<int>(i));
        m_rowViews.push_back({m_rows[i].taskId, go});
    }
    if (GameObject* content = Part("Tasks/Content")) {
        auto* rt = content->GetComponent<engine::RectTransform>();
        // The content is as tall as its rows, which gives the scroll view its range: three rows
        // make 3 * kRowStep, and none make 0.
        rt->SetSizeDelta({rt->sizeDelta().x, Rules::kRowStep * static_cast<float>(m_rows.size())});
    }
}

// Writes the whole state of a task into its row. New and kept rows both pass through here, so
// anything one state changes must be set back for the others, as the button colours and the unused
// reward slots are.
void Panel_DailyTask::RefreshRow(Row& row, const GameMission& task) {
    GameObject* go = row.go.Get();
    row.taskId = task.id;
    Game::MethodExtensions::SetSprite(ImageAt(go, "IconBg/Icon"),
                                      DailyTaskTypeIcon(static_cast<int>(task.type)));
    if (!task.desc.empty()) {
        std::string title;
        switch (task.type) {
            case DailyMissionType::login:
            case DailyMissionType::piece:
            case DailyMissionType::color:
            case DailyMissionType::picture:
                title = DataHelper::GetLocalizationText(task.desc);
                break;
            case DailyMissionType::classPicture:
                // The localized text of this type is itself a format string, and the localized
                // class name is put into it.
                title = Game::Format(DataHelper::GetLocalizationText(task.desc),
                                     DataHelper::GetLocalizationText(task.picClassName));
                break;
            default:
                title = DataHelper::GetLocalizationText("Unknow");
                break;
        }
        SetText(TextAt(go, "Title"), title);
    }
    // Kept on the row because SortRows orders by it after all rows have been refreshed.
    row.progress = Rules::RowProgress(task.curCount, task.targetCount);
    SetBarValue(PrefabLoader::FindChild(go, "Bar"),
                Rules::RowFill(task.curCount, task.targetCount));
    SetText(TextAt(go, "Progress"), Game::Format("{0}/{1}", task.curCount, task.targetCount));
    SetText(TextAt(go, "Level"),
            Game::Format("{0}/{1}", DataHelper::GetMissionIndexOfTaskType(task.id) + 1,
                         DataHelper::GetMissionCount(task.type)));
    SetText(TextAt(go, "Button/Label"), DataHelper::GetLocalizationText("Receive"));
    const bool ready = task.status == MissionStatus::FinishedWithUnGet;
    if (auto* image = ImageAt(go, "Button")) {
        image->SetColor(Game::UI::UILook::GetColor(ready ? "primary" : "line"));
    }
    if (auto* label = TextAt(go, "Button/Label")) {
        label->SetColor(Game::UI::UILook::GetColor(ready ? "surface" : "text-muted"));
    }

    // Reward slots: activity first, then each token reward, then the sale notice of the
    // login task; never more than the template holds.
    int used = 0;
    auto slot = [&](int i) -> GameObject* {
        return PrefabLoader::FindChild(go, ("Rewards/Slot" + std::to_string(i)).c_str());
    };
    // Takes the next free slot and hides what another kind of content may have left on in it. When
    // no slot is left the reward is simply not drawn. A task with 10 activity and 5 pencils shows
    // "x10" in Slot0 and "x5" in Slot1, and the remaining slots are hidden below.
    auto fill = [&](const std::string& sprite, int count, bool hasIcon) {
        GameObject* s = used < kMaxRewardSlots ? slot(used) : nullptr;
        if (s == nullptr) {
            return;
        }
        ++used;
        s->SetActive(true);
        SetShown(PrefabLoader::FindChild(s, "Long"), false);
        GameObject* icon = PrefabLoader::FindChild(s, "Icon");
        SetShown(icon, hasIcon);
        if (hasIcon) {
            Game::MethodExtensions::SetSprite(ImageAt(s, "Icon"), sprite);
        }
        SetShown(PrefabLoader::FindChild(s, "Count"), true);
        SetText(TextAt(s, "Count"), Game::Format("x{0}", count));
    };
    if (task.activity > 0) {
        fill(kActivitySprite, task.activity, true);
    }
    for (const DailyTaskReward& reward : task.reward) {
        // A reward that is not pencils shows its count without an icon, as the pencil sprite is
        // the one token picture used here.
        const bool pencil = reward.rewardTokenType == TokenType::pencil;
        fill(kPencilSprite, reward.count, pencil);
    }
    if (task.type == DailyMissionType::login && used < kMaxRewardSlots) {
        if (GameObject* s = slot(used)) {
            ++used;
            s->SetActive(true);
            SetShown(PrefabLoader::FindChild(s, "Long"), true);
            SetShown(PrefabLoader::FindChild(s, "Icon"), false);
            SetShown(PrefabLoader::FindChild(s, "Count"), false);
        }
    }
    for (int i = used; i < kMaxRewardSlots; ++i) {
        SetShown(slot(i), false);
    }
    // Status and canClick are renewed together, so a button used up by ClickRow comes back with
    // the current status.
    row.canClick = true;
    row.status = static_cast<int>(task.status);
}

void Panel_DailyTask::ClickRow(int taskId) {
    auto it = std::find_if(m_rows.begin(), m_rows.end(),
                           [&](const Row& r) { return r.taskId == taskId; });
    if (it == m_rows.end() || !it->canClick) {
        return;
    }
    GameObject* b = it->go.Get() ? PrefabLoader::FindChild(it->go.Get(), "Button") : nullptr;
    auto* button = b ? b->GetComponent<engine::Button>() : nullptr;
    if (button && !button->interactable()) {
        return;
    }
    // Disabled until the next refresh, whatever the answer.
    it->canClick = false;
    if (it->status == static_cast<int>(MissionStatus::FinishedWithUnGet)) {
        OnButtonClick(taskId);
    }
}

void Panel_DailyTask::OnButtonClick(int taskId) {
    const bool known =
        std::any_of(m_rows.begin(), m_rows.end(), [&](const Row& r) { return r.taskId == taskId; });
    if (known) {
        TaskCompleteArgs args;
        args.taskId = taskId;
        UIResponse_KW::onTaskComplete.Raise(args);
    }
}

// ---- the bar and its boxes ---------------------------------------------------------------------

float Panel_DailyTask::barValue() const {
    return BarValue(Part("Header/Activity/Card/Bar"));
}

void Panel_DailyTask::SliderInit(float v) {
    if (m_barTween) {
        m_barTween->Kill(false);
        m_barTween.reset();
    }
    // The true ratio is kept apart from the drawn one: BarFill adjusts only what is shown, and the
    // boxes are judged by the true value.
    m_targetSliderValue = v;
    SetBarValue(Part("Header/Activity/Card/Bar"), Rules::BarFill(v));
    NotifyBar(m_targetSliderValue);
}

// Moves the bar from what is drawn now to v. A tween still running is stopped where it is and the
// new one starts from there, so rewards landing in quick succession do not make the bar jump.
void Panel_DailyTask::SliderAniToValue(float v) {
    if (m_barTween) {
        m_barTween->Kill(false);
        m_barTween.reset();
    }
    m_targetSliderValue = Rules::ParseFloatToFloat(v, 2, true);
    const float target = m_targetSliderValue;
    // Below the smallest drawn ratio there is no tween; the bar is set directly through BarFill,
    // as SliderInit does.
    if (target < Rules::kBarMinRatio) {
        SetBarValue(Part("Header/Activity/Card/Bar"), Rules::BarFill(target));
        NotifyBar(target);
        return;
    }
    const float from = barValue();
    // The time grows with the distance, so the average speed stays the same: from 0.2 to 0.5 takes
    // 0.3 * kBarAnimSeconds. A target behind the drawn value gives 0 seconds, not a negative time.
    const float seconds = std::max(0.0f, (target - from) * Rules::kBarAnimSeconds);
    const engine::WeakRef<Panel_DailyTask> self(this);
    m_barTween = engine::Tweens::Float(
        from, target, seconds,
        [self](float x) {
            if (Panel_DailyTask* page = self.Get()) {
                SetBarValue(page->Part("Header/Activity/Card/Bar"), x);
                // Boxes wake as the bar passes them: on the way from 0.35 to 0.6 a box with target
                // 40 starts when x reaches 0.4.
                page->NotifyBar(x);
            }
        },
        this);
    m_barTween->SetEase(engine::Ease::OutCubic).OnComplete([self, target] {
        if (Panel_DailyTask* page = self.Get()) {
            page->NotifyBar(target);
        }
    });
}

void Panel_DailyTask::NotifyBar(float v) {
    for (Milestone& m : m_milestoneItems) {
        // The 0.001 absorbs float rounding, so a ratio of 0.6 that multiplies out just under 60
        // still reaches target 60, while 0.59 gives 59.001 and does not. Boxes already playing are
        // skipped, or each tween step would restart their loop.
        if (!m.view.collected && !m.view.playing && v * 100.0f + 0.001f >= m.view.target) {
            m.view.clickable = true;
            StartMilestone(m);
        }
    }
    // m_milestones is a copy of the views for readers of the page, so it is rebuilt here after any
    // change. Code that changes a box has to call NotifyBar afterwards to bring the copy up to
    // date.
    m_milestones.clear();
    for (const Milestone& m : m_milestoneItems) {
        m_milestones.push_back(m.view);
    }
}

void Panel_DailyTask::InitMilestone(Milestone& m, const ActivityRewardBox& box) {
    m.view.id = box.id;
    m.view.target = box.targetActivity;
    SetText(TextAt(m.view.go, "Target"), std::to_string(box.targetActivity));
    if (auto* rt = m.view.go->GetComponent<engine::RectTransform>()) {
        rt->SetAnchoredPosition({Rules::MilestoneX(box.targetActivity), 0});
    }
    switch (box.status) {
        case RewardBoxStatus::Get:
            SetMilestoneCollected(m);
            break;
        case RewardBoxStatus::UnGet:
            // The stored status alone makes the box clickable here, without waiting for the bar to
            // reach its target.
            m.view.clickable = true;
            StartMilestone(m);
            break;
        case RewardBoxStatus::UnFinished:
            m.view.clickable = false;
            m.view.playing = false;
            if (auto* img = ImageAt(m.view.go, "Box")) {
                img->SetColor(Game::UI::UILook::GetColor("line"));
            }
            Game::MethodExtensions::SetSprite(ImageAt(m.view.go, "Box/Icon"), "gift_s");
            break;
    }
}

void Panel_DailyTask::StartMilestone(Milestone& m) {
    m.view.playing = true;
    // A zero timer lets the next Update step the animation at once, and that step also sets the
    // first sprite of the loop.
    m.timer = 0;
    m.frame = 0;
    if (auto* img = ImageAt(m.view.go, "Box")) {
        img->SetColor(Game::UI::UILook::GetColor("reward"));
    }
}

void Panel_DailyTask::SetMilestoneCollected(Milestone& m) {
    m.view.collected = true;
    m.view.clickable = false;
    m.view.playing = false;
    if (auto* img = ImageAt(m.view.go, "Box")) {
        img->SetColor(Game::UI::UILook::GetColor("success"));
    }
    Game::MethodExtensions::SetSprite(ImageAt(m.view.go, "Box/Icon"), "icon_check");
    if (auto* rt = m.view.go ? m.view.go->GetComponent<engine::RectTransform>() : nullptr) {
        // Puts the box back to its natural size, whatever scale it had before it was collected.
        rt->SetLocalScale({1, 1, 1});
    }
}

void Panel_DailyTask::Update() {
    PageViewItem::Update();
    const float dt = engine::Time::deltaTime();
    for (Milestone& m : m_milestoneItems) {
        if (!m.view.playing) {
            continue;
        }
        // Each step shows one frame and sets how long it stays. From timer 0 and frame 0 the first
        // step shows frame 1 for 0.02 s; the next would be frame 2, so it wraps to frame 0 and
        // holds that for 1.5 s. The timer is set anew and not added to, so a long frame is not
        // caught up with extra steps.
        m.timer -= dt;
        if (m.timer > 0) {
            continue;
        }
        ++m.frame;
        if (m.frame >= static_cast<int>(kBoxReadyFrames.size())) {
            m.frame = 0;
            m.timer = kLoopPause;
        } else {
            m.timer = kFrameInterval;
        }
        Game::MethodExtensions::SetSprite(ImageAt(m.view.go, "Box/Icon"),
                                          kBoxReadyFrames[static_cast<size_t>(m.frame)]);
    }
}

void Panel_DailyTask::ClickMilestone(int id) {
    for (const Milestone& m : m_milestoneItems) {
        if (m.view.id == id && m.view.clickable && !m.view.collected) {
            OnMilestoneClick(id);
            return;
        }
    }
}

void Panel_DailyTask::OnMilestoneClick(int id) {
    auto* boxes = DataHelper::GetActivityRewardList();
    // Ids are used as positions counted from 1, so the list must hold its boxes in id order: id 3
    // opens the element at index 2. An id outside the list is ignored.
    if (boxes == nullptr || !boxes->has_value() || id < 1 ||
        static_cast<size_t>(id) > (*boxes)->size()) {
        return;
    }
    Panel_DailyTaskADTip::ShowDailyTaskAdTip(&(**boxes)[static_cast<size_t>(id - 1)]);
}

// ---- answers of the data ---------------------------------------------------------------------

void Panel_DailyTask::OnRecordDailyTask(const CollectMissionRewardArgs& args) {
    StatisticsHelper::Send_DailyTaskRecord(
        PlayerMissionData::TaskRecord(DailyTaskType::finish, args.type, args.id, args.level));
}

void Panel_DailyTask::OnRecordActivityReward(const CollectActivityRewardBoxArgs& args) {
    RecordDailyTaskArgs record;
    // Multiples above 1 are recorded as activie_rv and a plain collect as active, so 2 gives the
    // first and 1 the second.
    record.m_type = args.multiples > 1 ? DailyTaskType::activie_rv : DailyTaskType::active;
    record.m_activityDays = Game::GlobalData::activeDayCount();
    StatisticsHelper::Send_DailyTaskRecord(record);
}

void Panel_DailyTask::OnCollectMissionReward(const CollectMissionRewardArgs& args) {
    // Refused collects are not finishes: only what was paid is recorded.
    if (args.isSuccess) {
        OnRecordDailyTask(args);
    }
    // A refused collect has nothing to show: the rows are refreshed (the button works again)
    // and no reminder box opens empty.
    if (args.isSuccess) {
        if (args.type != DailyMissionType::login) {
            // The row is looked up before OnRefresh below, which may remove it and with it the
            // point the icons start from. The login task has no fly-in from its row and goes to
            // the reminder box instead.
            auto it = std::find_if(m_rows.begin(), m_rows.end(),
                                   [&](const Row& r) { return r.taskId == args.id; });
            if (it != m_rows.end()) {
                const engine::Vector3 from =
                    WorldCentre(PrefabLoader::FindChild(it->go.Get(), "Centre"));
                // Nothing is added to the totals here. A task paying 10 activity and 5 pencils
                // starts two flights side by side, and each adds its own amount when it ends.
                SpawnDailyAni(0, args.activity, from);
                for (const DailyTaskReward& reward : args.reward) {
                    if (reward.rewardTokenType == TokenType::pencil) {
                        SpawnDailyAni(1, reward.count, from);
                    }
                }
            }
        } else {
            // The reminder shows the login task's points; its pencils are not flown in, so
            // the shown balance takes them at once and stays equal to the wallet.
            for (const DailyTaskReward& reward : args.reward) {
                if (reward.rewardTokenType == TokenType::pencil) {
                    AddToken(reward.count);
                }
            }
            auto data = std::make_shared<Game::UI::UIWindowContextData>("TaskAttentionContent");
            data->Set("contentData", args);
            data->Set("dailyTaskPanel", engine::WeakRef<Panel_DailyTask>(this));
            auto* sales = DataHelper::GetSalePictureList();
            if (sales && sales->has_value()) {
                data->Set("saleCount", static_cast<int>((*sales)->size()));
            }
            if (auto* ui = Game::UI::UIManager::Instance()) {
                ui->ShowWindow<DailyTaskAttentionBox>(data);
            }
        }
    }
    OnRefresh();
}

void Panel_DailyTask::OnCollectActivityRewardBox(const CollectActivityRewardBoxArgs& args) {
    // A refused collect changes nothing on the page, so the box stays clickable and can be tapped
    // again.
    if (!args.isSuccess) {
        return;
    }
    OnRecordActivityReward(args);
    auto data = std::make_shared<Game::UI::UIWindowContextData>("TaskAttentionContent");
    data->Set("contentData", args);
    data->Set("dailyTaskPanel", engine::WeakRef<Panel_DailyTask>(this));
    data->Set("saleCount", 0);
    if (auto* ui = Game::UI::UIManager::Instance()) {
        ui->ShowWindow<DailyTaskAttentionBox>(data);
    }
    for (Milestone& m : m_milestoneItems) {
        if (m.view.id == args.id) {
            SetMilestoneCollected(m);
        }
    }
    // The target is unchanged, so the bar does not move; the call brings m_milestones up to date,
    // and the collected flag keeps the box from waking again.
    NotifyBar(m_targetSliderValue);
}

// ---- fly-ins ------------------------------------------------------------------------------------

void Panel_DailyTask::SpawnDailyAni(int aniItemEnum, int count, engine::Vector3 worldStartPos) {
    // 0 stands for activity, which flies to the bar, and 1 for pencils, which fly to the balance
    // icon.
    if (aniItemEnum != 0 && aniItemEnum != 1) {
        return;
    }
    GameObject* layer = Part("FlyLayer");
    const engine::Vector3 end =
        WorldCentre(Part(aniItemEnum == 0 ? "Header/Activity/Card/Bar" : "Header/Balance/Icon"));
    DailyAnimation* anim = nullptr;
    // An idle object is reused, so m_anims grows only to the largest number of flights that ran at
    // once. Running ones are passed over because Play would drop their finish action.
    for (auto& a : m_anims) {
        if (a->state() != DailyAnimationState::Start) {
            anim = a.get();
            break;
        }
    }
    if (anim == nullptr) {
        // Held by pointer so that a growing vector does not move the objects: the callback of a
        // running flight keeps the address of its DailyAnimation.
        m_anims.push_back(std::make_unique<DailyAnimation>());
        anim = m_anims.back().get();
    }
    const engine::WeakRef<Panel_DailyTask> self(this);
    anim->Play(layer ? layer->transform() : nullptr, worldStartPos, end,
               aniItemEnum == 0 ? kActivitySprite : kPencilSprite,
               aniItemEnum == 0 ? "secondary" : "reward", count, [self, aniItemEnum, count] {
                   if (Panel_DailyTask* page = self.Get()) {
                       if (aniItemEnum == 0) {
                           page->AddActivity(count);
                       } else {
                           page->AddToken(count);
                       }
                   }
               });
}

bool Panel_DailyTask::FlyInsRunning() const {
    return std::any_of(m_anims.begin(), m_anims.end(),
                       [](const auto& a) { return a->state() == DailyAnimationState::Start; });
}

// The text takes the new total at once while the bar follows: 40 plus 20 reads "60/100" as the bar
// starts to move towards that share.
void Panel_DailyTask::AddActivity(int v) {
    m_totalProgressValue += v;
    SetActivityText();
    SliderAniToValue(static_cast<float>(m_totalProgressValue) / Rules::kFullActivity);
}

void Panel_DailyTask::AddToken(int v) {
    m_tokenCount += v;
    SetBalanceText();
}

engine::Vector3 Panel_DailyTask::PanelCentre() const {
    return WorldCentre(gameObject());
}

void Panel_DailyTask::OnDestroy() {
    for (auto& anim : m_anims) {
        // Finish actions are dropped here, since they would write to labels and start a bar tween
        // on a page that is going away.
        anim->Kill(false);
    }
    if (m_barTween) {
        m_barTween->Kill(false);
    }
    // The list is empty when OnInit never ran, and then there is nothing to remove.
    if (m_hooks.size() == 2) {
        GameResponse::Mission::onCollectMissionReward.Remove(m_hooks[0]);
        GameResponse::Mission::onCollectActivityRewardBox.Remove(m_hooks[1]);
    }
    m_hooks.clear();
    if (Game::UI::PageView* view = m_pageView.Get()) {
        view->OnBeforeScrollToPage.Remove(m_pageHook);
    }
    PageViewItem::OnDestroy();
}

}  // namespace Tintwork::UI
