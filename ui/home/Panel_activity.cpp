/*
 * Loads an event feed, shows it as a recycled scrolling list and tracks which events were opened.
 * Start asks for the feed, sizes the content and builds the first rows; when the load completes,
 * GetActivityData copies the events and refills the rows already built. Scrolling turns the
 * content offset into an index, hands rows that fell out of range to a pool and takes new rows
 * from it. Opened ids live in the preferences and in UIResponse, and StoreClickedIds keeps the two
 * in step. Row taps and menu taps both end in a badge report raised through UIResponse.
 */
#include "ui/home/Panel_activity.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "data/cache/PicTextureType.h"
#include "data/dynamic/DynamicDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/GameHelper.h"
#include "game/common/CacheExtension.h"
#include "game/common/DataHelper.h"
#include "game/common/GamePrefs.h"
#include "game/common/UIResponse.h"
#include "ui/framework/Panel_Test.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIWindowRegistry.h"
#include "ui/home/HomeText.h"

namespace Tintwork::UI {

using engine::GameObject;
using engine::PrefabLoader;
using engine::RectTransform;

namespace {

// One loader shared by all pages. It is read when LoadActivity runs, so it has to be set before a
// page's Start to serve that page's first load.
Panel_activity::FeedLoader& StoredLoader() {
    static Panel_activity::FeedLoader loader;
    return loader;
}

// Null for a null root, an absent child or an absent component alike, so callers need a single
// check.
template <class T>
T* FindComp(const GameObject* root, const char* path) {
    GameObject* go = root ? PrefabLoader::FindChild(root, path) : nullptr;
    return go ? go->GetComponent<T>() : nullptr;
}

// The ids counted as opened, as stored; an empty list when missing or unreadable.
std::vector<std::string> ReadClickedIds() {
    const std::string text = Game::GamePrefs::GetString(Panel_activity::kClickedIdsKey, "");
    if (text.empty()) {
        return {};
    }
    try {
        const nlohmann::json doc = nlohmann::json::parse(text);
        std::vector<std::string> ids;
        if (doc.is_array()) {
            for (const auto& v : doc) {
                // Entries that are not strings are dropped without rejecting the rest: ["a", 5,
                // "b"] yields a and b.
                if (v.is_string()) {
                    ids.push_back(v.get<std::string>());
                }
            }
        }
        return ids;
    } catch (const std::exception&) {
        engine::Log::Warning("Panel_activity: unreadable ClickedFBEventIds, counted as empty");
        return {};
    }
}

// Writes the in-memory list and the preference together. Fill decides the "new" mark from the
// memory copy while ReadClickedIds parses the preference, so updating just one would make marks
// and badge disagree.
void StoreClickedIds(const std::vector<std::string>& ids) {
    UIResponse::clickedFbEventIds = ids;
    Game::GamePrefs::SetString(Panel_activity::kClickedIdsKey, nlohmann::json(ids).dump());
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// ---- ActivityItem ----------------------------------------------------------------------

void ActivityItem::Bind() {
    const GameObject* root = gameObject();
    pic = FindComp<engine::UIRawImage>(root, "card/pic");
    title = FindComp<engine::UIText>(root, "card/title");
    content = FindComp<engine::UIText>(root, "card/content");
    if (GameObject* go = PrefabLoader::FindChild(root, "card/pic/loadingImg")) {
        loadingImg = go;
    }
    if (GameObject* go = PrefabLoader::FindChild(root, "card/newImg")) {
        newImg = go;
    }
    if (auto* button = FindComp<engine::Button>(root, "card/enterBtn")) {
        button->onClick().AddWeak(this, [this] { OnEnterClick(); });
    }
}

void ActivityItem::ClearPicture() {
    if (engine::UIRawImage* image = pic.Get()) {
        image->SetTexture(nullptr);
    }
}

void ActivityItem::Fill(const EventConfig& event, bool keepLoadingUntilTexture) {
    // A pooled row still holds the picture of the event it showed before, so it is cleared before
    // the new load is requested.
    ClearPicture();
    if (GameObject* loading = loadingImg.Get()) {
        loading->SetActive(true);
    }
    if (engine::UIText* t = title.Get()) {
        t->SetText(HomeText(event.c_title));
    }
    if (engine::UIText* t = content.Get()) {
        t->SetText(HomeText(event.c_content));
    }
    link = event.c_link;
    envetId = event.c_Eventid;
    if (GameObject* mark = newImg.Get()) {
        // Reads the in-memory ids, so GetClickedActivityEventId has to have run for the current
        // feed before rows are filled.
        mark->SetActive(!Contains(UIResponse::clickedFbEventIds, envetId));
    }
    // The picture may arrive after the row is destroyed. The callback holds a weak reference and
    // gives up when the row is gone.
    const engine::WeakRef<ActivityItem> self(this);
    CacheExtension::LoadPicture(pic.Get(), event.c_title_pic, PicTextureType::NetImageIcon,
                                [self, keepLoadingUntilTexture](engine::Texture2D* texture) {
                                    ActivityItem* item = self.Get();
                                    if (item == nullptr) {
                                        return;
                                    }
                                    if (texture != nullptr) {
                                        CacheExtension::SetTexture(item->pic.Get(), texture);
                                    }
                                    if (GameObject* loading = item->loadingImg.Get()) {
                                        // A texture hides the loading image in both modes. Without
                                        // one the image stays up: with the flag set it is left
                                        // untouched, otherwise it is activated again.
                                        if (texture != nullptr || !keepLoadingUntilTexture) {
                                            loading->SetActive(texture == nullptr);
                                        }
                                    }
                                });
}

void ActivityItem::OnEnterClick() {
    const double now = engine::Time::time();
    // Drops repeated taps within two seconds of the last accepted one: after a tap at 10.0, one at
    // 11.5 is ignored and one at 12.0 goes through. The initial clickBtnTime of -1000 lets the
    // first tap pass.
    if (now - clickBtnTime < kTapGapSeconds) {
        return;
    }
    clickBtnTime = now;
    GameHelper::OpenFaceBook(link);
    std::vector<std::string> ids = ReadClickedIds();
    if (!Contains(ids, envetId)) {
        ids.push_back(envetId);
        if (GameObject* mark = newImg.Get()) {
            mark->SetActive(false);
        }
    }
    // Has to precede the event below: the page answers that event by reading the stored ids again,
    // and would otherwise count this one as unopened.
    StoreClickedIds(ids);
    ClickFbActivityItemArgs args;
    args.eventId = envetId;
    UIResponse::OnClickFbActivityItem.Raise(args);
}

bool ActivityItem::newShown() const {
    const GameObject* mark = newImg.Get();
    return mark != nullptr && mark->activeSelf();
}

std::string ActivityItem::titleText() const {
    const engine::UIText* t = title.Get();
    return t != nullptr ? t->text() : std::string();
}

RectTransform* ActivityItem::rect() const {
    return gameObject()->GetComponent<RectTransform>();
}

// ---- Panel_activity --------------------------------------------------------------------

void Panel_activity::SetFeedLoader(FeedLoader loader) {
    StoredLoader() = std::move(loader);
}

void Panel_activity::Start() {
    const GameObject* root = gameObject();
    viewRect = FindComp<RectTransform>(root, "scrollRect");
    contentRt = FindComp<RectTransform>(root, "scrollRect/content");
    if (RectTransform* view = viewRect.Get()) {
        auto* scroll = view->gameObject()->GetOrAddComponent<engine::ScrollRect>();
        scroll->SetContent(contentRt.Get());
        scroll->SetViewport(view);
        scroll->SetHorizontal(false);
        scroll->SetVertical(true);
        scrollRect = scroll;
    }
    // The row pitch comes from the template itself, with 50 units of spacing added to its height.
    // It must be known before InitScrollView, which sizes the content and places rows with it.
    if (GameObject* row = PrefabLoader::Load(kRowPrefab)) {
        itemSize = row->GetComponent<RectTransform>()->sizeDelta() + engine::Vector2(0, 50);
    }
    eventConfigList.clear();
    LoadActivity();
    // Sets the row count before the rows are built. While the load is still pending this gives
    // zero rows; the load callback calls the same method again later.
    GetActivityData();
    InitScrollView();
    m_menuHook = UIResponse::onClickBottomMenue.AddWeak(
        this, [this](ClickBottomMenueArgs& args) { OnClickBottomMenue(args); });
    m_openedHook = UIResponse::OnClickFbActivityItem.AddWeak(
        this, [this](ClickFbActivityItemArgs& args) { OnClickFbActivityItem(args); });
    if (auto* bg = FindComp<engine::UIImage>(root, "bgImg"); bg && UIResponse::activityClass) {
        if (UIResponse::activityClass->activityName == ActivityName::christmas) {
            bg->SetColor(engine::Color(221 / 255.0f, 228 / 255.0f, 241 / 255.0f, 1));
        } else if (UIResponse::activityClass->activityName == ActivityName::christmas1) {
            bg->SetColor(engine::Color(236 / 255.0f, 224 / 255.0f, 232 / 255.0f, 1));
        }
    }
    // Until this is set OnEnable skips its refresh, so enabling the page before Start has run does
    // not touch references that are not yet cached.
    isInit = true;
}

void Panel_activity::OnEnable() {
    if (isInit) {
        RefreshItemData();
    }
}

void Panel_activity::OnDestroy() {
    UIResponse::onClickBottomMenue.Remove(m_menuHook);
    UIResponse::OnClickFbActivityItem.Remove(m_openedHook);
}

void Panel_activity::LoadActivity() {
    // Cleared before the request, so GetActivityData rejects the feed and OnClickBottomMenue
    // starts no second load while this one is pending.
    UIResponse::isActivityLoadFinish = false;
    const engine::WeakRef<Panel_activity> self(this);
    // The finished flag is shared state and is set even if the page has been destroyed meanwhile;
    // just the page's own update depends on the weak reference.
    auto onLoaded = [self] {
        UIResponse::isActivityLoadFinish = true;
        if (Panel_activity* page = self.Get()) {
            page->GetActivityData();
        }
    };
    // An empty std::function tests false, which selects the facade's load.
    if (const FeedLoader& loader = StoredLoader()) {
        loader(onLoaded);
    } else {
        DynamicDataHelper::LoadEventData(onLoaded);
    }
}

void Panel_activity::GetActivityData() {
    const std::optional<EventConfigData>* feed = DynamicDataHelper::GetAllEventConfig();
    // The data can be absent in two ways, a null pointer or an empty optional, and both lead to
    // the "no data" branch.
    if (UIResponse::isActivityLoadFinish && feed != nullptr && *feed) {
        UIResponse::isGetActivityData = true;
        eventConfigList = (*feed)->configs;
        itemAllRowCount = static_cast<int>(eventConfigList.size());
        // Rows built before the feed arrived are filled here, since BuildRow registers them even
        // when they have no event yet.
        RefreshItemData();
        GetClickedActivityEventId();
        HaveDiffenreceActivity();
        return;
    }
    // Together with a finished load, this false value is what allows a later menu tap to request
    // the feed again.
    UIResponse::isGetActivityData = false;
    itemAllRowCount = 0;
}

void Panel_activity::InitScrollView() {
    showRowCount = 5;
    if (RectTransform* c = contentRt.Get()) {
        c->SetHeight(topOffset + itemSize.y * 0.5f + itemSize.y * itemAllRowCount);
    }
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        scroll->onValueChanged().AddWeak(this,
                                         [this](engine::Vector2) { OnScrollRectValueChange(); });
    }
    // Builds rows 1 to 6, one more than showRowCount. With three events, rows 4 to 6 exist but are
    // inactive until a larger feed gives them content.
    for (int r = 1; r <= showRowCount + 1; ++r) {
        BuildRow(r);
    }
    lastIndex = 0;
}

void Panel_activity::PlaceItem(ActivityItem* item, int column, int r) {
    RectTransform* rt = item->rect();
    // Rows count from 1 and run downwards. With a pitch of 300, row 1 lies at -300 + 230 - 80 =
    // -150 and row 2 at -450. The horizontal term centres the columns around zero; the single
    // column gets x = 0.
    rt->SetAnchoredPosition({itemSize.x * (static_cast<float>(column) - (columnMax - 1) * 0.5f),
                             -itemSize.y * static_cast<float>(r) + heightOffset - topOffset});
}

void Panel_activity::FillItem(ActivityItem* item, bool keepLoadingUntilTexture) {
    // Checks both the count and the list, because a failed read sets the count to zero but keeps
    // the old list. There is no check for negative indexes: callers must pass rows numbered from
    // 1.
    if (item->index >= itemAllRowCount || item->index >= static_cast<int>(eventConfigList.size())) {
        item->gameObject()->SetActive(false);
        return;
    }
    item->gameObject()->SetActive(true);
    item->Fill(eventConfigList[static_cast<size_t>(item->index)], keepLoadingUntilTexture);
}

void Panel_activity::BuildRow(int r) {
    RectTransform* c = contentRt.Get();
    // An existing row is left alone, which lets OnItemListChange ask for a whole range and pay
    // just for the missing rows.
    if (c == nullptr || dictToShowingItem.count(r) != 0) {
        return;
    }
    std::vector<engine::WeakRef<ActivityItem>> row;
    for (int i = 0; i < columnMax; ++i) {
        ActivityItem* item = nullptr;
        // Pool entries are weak references, so destroyed items are discarded until a live one
        // turns up or the pool is empty.
        while (item == nullptr && !tempItemList.empty()) {
            item = tempItemList.front().Get();
            tempItemList.erase(tempItemList.begin());
        }
        if (item == nullptr) {
            GameObject* go = PrefabLoader::Instantiate(kRowPrefab, c);
            if (go == nullptr) {
                engine::Log::Error("Panel_activity => ActivityItem is null");
                return;
            }
            item = go->AddComponent<ActivityItem>();
            item->Bind();
        }
        // Converts the row number to a position in the event list: row 3 with one column gives
        // index 2.
        item->index = i + (r - 1) * columnMax;
        FillItem(item, false);
        PlaceItem(item, i, r);
        row.emplace_back(item);
    }
    dictToShowingItem[r] = std::move(row);
}

// Moves the row's items to the pool and forgets the row number, so BuildRow can build that row
// again. Numbers that are not built are ignored, so callers may pass ranges reaching below 1 or
// past the end.
void Panel_activity::GiveBackRow(int r) {
    auto it = dictToShowingItem.find(r);
    if (it == dictToShowingItem.end()) {
        return;
    }
    // The items stay where they are until a row takes them again.
    for (auto& item : it->second) {
        tempItemList.push_back(item);
    }
    dictToShowingItem.erase(it);
}

void Panel_activity::OnScrollRectValueChange() {
    RectTransform* c = contentRt.Get();
    RectTransform* view = viewRect.Get();
    if (c == nullptr || view == nullptr || itemSize.y <= 0) {
        return;
    }
    const float y = c->anchoredPosition().y;
    // Offsets beyond either end, as in an elastic overscroll, do not change the rows. Content
    // shorter than the view makes the upper limit negative, so nothing is recycled then.
    if (y < 0 || y > c->sizeDelta().y - view->rect().height) {
        return;
    }
    // Rounds up: with a pitch of 300, offset 0 gives index 0, offsets above 0 up to 300 give 1,
    // and 301 gives 2.
    OnItemListChange(static_cast<int>(std::ceil(y / itemSize.y)));
}

void Panel_activity::OnItemListChange(int index) {
    if (index == lastIndex) {
        return;
    }
    const int first = index - hideRowCount;
    const int last = index + hideRowCount + showRowCount - 1;
    // Towards the end of the list. Index 4 gives first = 2 and last = 10, so rows -7 to 1 are
    // given back and rows 2 to 9 requested. Giving back comes first so that the freed items serve
    // the new rows instead of fresh instances.
    if (lastIndex < index) {
        for (int k = first - (showRowCount + 2 * hideRowCount); k <= first - 1; ++k) {
            GiveBackRow(k);
        }
        for (int r = first; r <= last - 1; ++r) {
            // Near the top, first is still below 1 (index 2 gives 0) and the rows from
            // InitScrollView suffice. Leaving here keeps lastIndex at the last change that ran to
            // its end.
            if (first < 1 || r > itemAllRowCount) {
                return;
            }
            BuildRow(r);
        }
    } else {
        // Towards the start, mirrored. Going from index 6 to 5 in a list of 20 gives back rows 15
        // to 12, then requests rows 11 down to 4.
        for (int k = last + 2 * hideRowCount; k >= last + 1; --k) {
            GiveBackRow(k);
        }
        for (int r = last; r >= first + 1; --r) {
            if (r <= 0 || r > itemAllRowCount) {
                return;
            }
            BuildRow(r);
        }
    }
    lastIndex = index;
}

void Panel_activity::RefreshItemData() {
    // Runs before the rows are filled, because it refreshes the id list from which Fill decides
    // the "new" mark.
    GetClickedActivityEventId();
    if (RectTransform* c = contentRt.Get()) {
        // The scroll range follows the event count: a pitch of 300 and 10 events give 150 + 3000 =
        // 3150.
        c->SetHeight(itemSize.y * 0.5f + itemSize.y * itemAllRowCount);
    }
    for (auto& [r, row] : dictToShowingItem) {
        for (auto& ref : row) {
            if (ActivityItem* item = ref.Get()) {
                // FillItem returns early for a row past the end of the feed, without reaching
                // Fill, so the old picture is cleared here.
                item->ClearPicture();
                FillItem(item, true);
            }
        }
    }
}

void Panel_activity::GetClickedActivityEventId() {
    std::vector<std::string> ids = ReadClickedIds();
    // Only the first two events of the feed can carry the "new" mark.
    for (size_t i = 2; i < eventConfigList.size(); ++i) {
        if (!Contains(ids, eventConfigList[i].c_Eventid)) {
            ids.push_back(eventConfigList[i].c_Eventid);
        }
    }
    StoreClickedIds(ids);
}

void Panel_activity::HaveDiffenreceActivity() {
    const int clicked = static_cast<int>(ReadClickedIds().size());
    const int count = static_cast<int>(eventConfigList.size());
    // More events than at the last visit to the page reset the stored "clicked new" flag.
    if (Game::GamePrefs::GetInt(kOldCountKey, 0) < count) {
        Game::GamePrefs::SetBool(kHadClickNewKey, false);
    }
    HaveDiffenerceActivityArgs args;
    // Compares counts. For a feed of five with nothing opened, the last three ids are stored
    // automatically, so 3 != 5 reports true; opening the first two makes it 5 == 5 and the report
    // turns false.
    args.isHave = clicked != count;
    if (UIResponse::isHaveDiffenerceActivity.Count() > 0) {
        UIResponse::isHaveDiffenerceActivity.Raise(args);
        // The first report that reaches a listener also hides the page; later reports leave its
        // visibility alone. Without a listener neither the report nor the hiding takes place.
        if (!isInitRedPoint) {
            gameObject()->SetActive(false);
        }
        isInitRedPoint = true;
    }
}

void Panel_activity::OnClickBottomMenue(ClickBottomMenueArgs& args) {
    // The event is shared by all menu entries. The indexes 0 to 2 raised by Panel_menue are
    // ignored here.
    if (args.munueIndex != 3) {
        return;
    }
    // Retries after a load that finished without usable data. A load still in progress has the
    // finished flag cleared and is not doubled.
    if (UIResponse::isActivityLoadFinish && !UIResponse::isGetActivityData) {
        LoadActivity();
        RefreshItemData();
    }
    // Stored before the report, so that the count check inside it sees no growth and keeps the
    // "clicked new" flag.
    Game::GamePrefs::SetInt(kOldCountKey, static_cast<int>(eventConfigList.size()));
    HaveDiffenreceActivity();
}

void Panel_activity::OnClickFbActivityItem(ClickFbActivityItemArgs&) {
    HaveDiffenreceActivity();
}

// ---- Panel_EventFeed -------------------------------------------------------------------

void Panel_EventFeed::OnInitProperty(Game::UI::UIWindowProperty& p) {
    p.windowType = Game::UI::UIWindowType::Normal2;
    p.bgMaskMode = Game::UI::UIWindowBgMaskMode::Normal;
}

void Panel_EventFeed::OnInit() {
    // The page component is attached in code when the template's object does not already carry it.
    if (GameObject* page = PrefabLoader::FindChild(gameObject(), "panel/page")) {
        page->GetOrAddComponent<Panel_activity>();
    }
}

Panel_activity* Panel_EventFeed::page() const {
    return FindComp<Panel_activity>(gameObject(), "panel/page");
}

void Panel_EventFeed::OnClickButton(GameObject* go) {
    if (go->GetName() == "backBtn") {
        Hide();
    }
}

static const ::Game::UI::UIWindowRegistrar<Panel_EventFeed> s_eventFeedWindow{
    "UI/Prefabs/NewVersion/Panel_EventFeed"};

HUEBERRY_TEST_ENTRY("Event feed", [] {
    // The facade's feed load completes nowhere; the developer entry reads the stored feed.
    Panel_activity::SetFeedLoader([](std::function<void()> onLoaded) {
        // Without a manager instance onLoaded is not run, and the page stays without events.
        if (auto* dynamic = FD::DynamicDataManager::Instance()) {
            dynamic->eventDataProxy().LoadWithFinishCallback(std::move(onLoaded));
        }
    });
    if (auto* ui = Game::UI::UIManager::Instance()) {
        ui->ShowWindow<Panel_EventFeed>();
    }
});

}  // namespace Tintwork::UI
