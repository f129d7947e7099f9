/*
 * Shows a row of reward icons and, when the player closes the box, sends the received amounts to
 * the daily-tasks page. OnBeforeShow turns the context data into icons (m_items) and into amounts
 * still to be delivered (m_element); OnAfterShow closes the box if there was nothing to show.
 * OnClickBgMask passes the amounts on to the page, and OnAfterHide clears both and keeps the icon
 * objects for the next show. That clearing matters, because OnBeforeShow adds to what the two
 * hold.
 */
#include "ui/home/DailyTaskAttentionBox.h"

#include <algorithm>

#include "engine/templates/PrefabLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/common/DataHelper.h"
#include "game/common/GameResponseArgs.h"
#include "game/common/PlayerMissionData.h"
#include "runtime/Format.h"
#include "runtime/MethodExtensions.h"
#include "ui/framework/UILook.h"
#include "ui/framework/UITweenHelper.h"
#include "ui/framework/UIWindowRegistry.h"
#include "ui/home/DailyTaskRules.h"
#include "ui/home/Panel_DailyTask.h"

namespace Tintwork::UI {

using engine::GameObject;
using engine::PrefabLoader;
namespace Rules = DailyTaskRules;

// Fills one icon from a sprite name, a colour key and a count; a count of 6 reads "x6". A child
// that the template lacks is skipped.
void DailyTaskAttentionItem::Show(const char* sprite, const char* tint, int count) {
    GameObject* go = m_go.Get();
    if (go == nullptr) {
        return;
    }
    if (GameObject* badge = PrefabLoader::FindChild(go, "Badge")) {
        badge->GetComponent<engine::UIImage>()->SetColor(Game::UI::UILook::GetColor(tint));
    }
    if (GameObject* icon = PrefabLoader::FindChild(go, "Badge/Icon")) {
        Game::MethodExtensions::SetSprite(icon->GetComponent<engine::UIImage>(), sprite);
    }
    if (GameObject* text = PrefabLoader::FindChild(go, "Count")) {
        text->GetComponent<engine::UIText>()->SetText(Game::Format("x{0}", count));
    }
}

void DailyTaskAttentionItem::ShowToken(TokenType type, int count) {
    // A token other than a pencil gets the gift icon.
    Show(type == TokenType::pencil ? kPencilSprite : "icon_gift", "reward", count);
}
void DailyTaskAttentionItem::ShowActivity(int activityCount) {
    Show(kActivitySprite, "secondary", activityCount);
}
void DailyTaskAttentionItem::ShowSale(int count) {
    Show("icon_new", "primary", count);
}

void DailyTaskAttentionBox::OnInitProperty(Game::UI::UIWindowProperty& p) {
    p.windowType = Game::UI::UIWindowType::Popup2;
    p.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
}

bool DailyTaskAttentionBox::descriptionShown() const {
    GameObject* d = PrefabLoader::FindChild(gameObject(), "Panel/Design/Card/Description");
    return d != nullptr && d->activeSelf();
}

// Reuses an icon object from an earlier show, dropping spare entries whose object has been
// destroyed, and instantiates the template only when none is left. The returned reference points
// into m_items and can become invalid with the next call, so use it at once and do not store it.
DailyTaskAttentionItem& DailyTaskAttentionBox::TakeItem() {
    GameObject* go = nullptr;
    while (!m_spare.empty() && go == nullptr) {
        go = m_spare.back().Get();
        m_spare.pop_back();
    }
    if (go == nullptr) {
        GameObject* parent = PrefabLoader::FindChild(gameObject(), "Panel/Design/Card/Items");
        GameObject* tpl = PrefabLoader::FindChild(gameObject(), "Panel/Design/ItemTemplate");
        go = PrefabLoader::Instantiate(tpl, parent ? parent->transform() : nullptr);
        go->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 0});
    }
    go->SetActive(true);
    m_items.emplace_back(go);
    return m_items.back();
}

void DailyTaskAttentionBox::OnBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) {
    GameObject* description =
        PrefabLoader::FindChild(gameObject(), "Panel/Design/Card/Description");
    if (description) {
        // Hidden at the start, since the window object is reused and the text of an earlier sale
        // could still be visible.
        description->SetActive(false);
    }
    if (showData == nullptr) {
        m_empty = true;
        return;
    }
    // A page already known is kept. Once that page is destroyed the weak reference yields null,
    // and the next show takes the page from its context.
    if (m_pd.Get() == nullptr) {
        if (const auto* page =
                showData->Value<engine::WeakRef<Panel_DailyTask>>("dailyTaskPanel")) {
            m_pd = *page;
        }
    }
    // "contentData" holds one of two types, and the type found decides the branch: a reward box
    // gives tokens, a task gives activity points.
    if (const auto* box = showData->Value<CollectActivityRewardBoxArgs>("contentData")) {
        if (box->isSuccess) {
            for (const DailyTaskReward& reward : box->reward) {
                // The multiplier applies to each reward: 3 pencils at a multiple of 2 show as x6,
                // and 6 is also the amount recorded for the page.
                const int count = box->multiples * reward.count;
                TakeItem().ShowToken(reward.rewardTokenType, count);
                // Only pencils are recorded in m_element. Another token gets its icon but is not
                // sent to the page on closing.
                if (reward.rewardTokenType == TokenType::pencil) {
                    m_element.SetActivity(0);
                    m_element.AddToken(TokenType::pencil, count);
                }
            }
        }
    } else if (const auto* task = showData->Value<CollectMissionRewardArgs>("contentData")) {
        if (task->isSuccess && task->activity > 0) {
            TakeItem().ShowActivity(task->activity);
            // Activity and tokens exclude each other in m_element: each branch clears the other
            // kind, so one closing delivers one kind.
            m_element.SetActivity(task->activity);
            m_element.ClearToken();
        }
    }
    float rowY = 0;
    const int* saleCount = showData->Value<int>("saleCount");
    auto* sales = DataHelper::GetSalePictureList();
    // The sale icon does not depend on the reward above, so it can appear alone and is then enough
    // to keep the box open. The list is tested for content because the discount text uses the sale
    // factor of its first picture.
    if (saleCount && *saleCount > 0 && sales && sales->has_value() && !(*sales)->empty()) {
        const std::string discount =
            Rules::SaleDiscountText((*sales)->front().sale, DataHelper::GetCurrentLanguage());
        if (description) {
            description->GetComponent<engine::UIText>()->SetText(
                Game::Format(DataHelper::GetLocalizationText("Today, get some pictures by sale."),
                             *saleCount, discount));
            description->SetActive(true);
        }
        TakeItem().ShowSale(*saleCount);
        // Shifts the icon row while a sale is announced. The position is also written when rowY is
        // 0, so the shift does not carry over to a later show without a sale.
        rowY = -40;
    }
    if (GameObject* row = PrefabLoader::FindChild(gameObject(), "Panel/Design/Card/Items")) {
        Game::MethodExtensions::SetAnchoredPositionY(row->GetComponent<engine::RectTransform>(),
                                                     rowY);
    }
    // Must follow the last TakeItem, because the place and scale of an icon depend on the total
    // number.
    Layout();
    // Nothing received (a refused collect): nothing to remind of.
    m_empty = m_items.empty();
}

void DailyTaskAttentionBox::OnAfterShow(const Game::UI::UIWindowContextDataPtr&) {
    // m_empty carries the finding of OnBeforeShow to this point, where the box can be hidden as a
    // window that has been shown.
    if (m_empty) {
        Hide(false);
    }
}

void DailyTaskAttentionBox::Layout() {
    const int n = static_cast<int>(m_items.size());
    for (int i = 0; i < n; ++i) {
        // A destroyed icon is skipped but still counts in n, so the others keep the places of a
        // full row.
        GameObject* go = m_items[static_cast<size_t>(i)].gameObject();
        if (go == nullptr) {
            continue;
        }
        const Rules::ItemPlace place = Rules::AttentionItemPlace(i, n);
        auto* rt = go->GetComponent<engine::RectTransform>();
        Game::MethodExtensions::SetAnchoredPositionX(rt, place.x);
        rt->SetLocalScale({place.scale, place.scale, 1});
    }
}

void DailyTaskAttentionBox::EnterAnimation(const Game::UI::UIWindowContextDataPtr&,
                                           std::function<void()> onComplete) {
    Game::UI::UITweenHelper::PopupOpen(PrefabLoader::FindChild(gameObject(), "Panel"),
                                       bgMaskImage(), Game::UI::UITweenHelper::kPopupMaskAlpha,
                                       std::move(onComplete));
}

void DailyTaskAttentionBox::ExitAnimation(const Game::UI::UIWindowContextDataPtr&,
                                          std::function<void()> onComplete) {
    Game::UI::UITweenHelper::PopupClose(PrefabLoader::FindChild(gameObject(), "Panel"),
                                        bgMaskImage(), std::move(onComplete));
}

void DailyTaskAttentionBox::OnClickBgMask() {
    BaseWindow::OnClickBgMask();
    // Copied before Hide, because hiding leads to OnAfterHide, which empties m_element. With the
    // copy it does not matter whether that happens at once or after the exit animation.
    const TaskElement received = m_element;
    Hide(true);
    Panel_DailyTask* page = m_pd.Get();
    if (page == nullptr) {
        return;
    }
    const engine::Vector3 from = page->PanelCentre();
    // Kind 0 carries activity points and kind 1 tokens, both starting from the page's centre. Zero
    // activity starts no flight, while each recorded token pair gets its own.
    if (received.m_activity > 0) {
        page->SpawnDailyAni(0, received.m_activity, from);
    }
    for (const TokenPair& pair : received.m_tokens) {
        page->SpawnDailyAni(1, pair.m_count, from);
    }
}

void DailyTaskAttentionBox::OnAfterHide(const Game::UI::UIWindowContextDataPtr&) {
    for (DailyTaskAttentionItem& item : m_items) {
        // Living icons are deactivated and stored for TakeItem; destroyed ones are dropped when
        // the list is cleared.
        if (GameObject* go = item.gameObject()) {
            go->SetActive(false);
            m_spare.emplace_back(go);
        }
    }
    m_element.SetActivity(0);
    m_element.ClearToken();
    m_items.clear();
}

void DailyTaskAttentionBox::DelayAddActivity(int activityCount) {
    // Does nothing when the page was never given or no longer exists.
    if (Panel_DailyTask* page = m_pd.Get()) {
        page->AddActivity(activityCount);
    }
}

void DailyTaskAttentionBox::DelayAddToken(int tokenCount) {
    if (Panel_DailyTask* page = m_pd.Get()) {
        page->AddToken(tokenCount);
    }
}

HUEBERRY_UI_WINDOW(DailyTaskAttentionBox);

}  // namespace Tintwork::UI
