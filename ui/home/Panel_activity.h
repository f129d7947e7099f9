#pragma once
// The event feed page: one row per event of the downloaded event feed, each with the event's
// title picture, title and text, a "new" mark while the player has not opened it, and a
// button that opens the event's page. Rows are copies of one row template, recycled while the
// list scrolls (the rows two beyond each edge of the visible window stay built). The page
// also tells a home menu whether there are events the player has not seen (its badge).
//
// A scene component of a template. Panel_EventFeed is the window that carries it; the
// developer test window's "Event feed" entry opens it. The feed is read once its load has
// completed: the load the page asks for is the data facade's, unless a host gives its own
// (SetFeedLoader), as the developer entry and the tests do.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/config/ConfigRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "ui/framework/BaseWindow.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class UIImage;
class UIRawImage;
class UIText;
}  // namespace engine

namespace Tintwork {
struct ClickBottomMenueArgs;
struct ClickFbActivityItemArgs;
}  // namespace Tintwork

namespace Tintwork::UI {

class ActivityItem : public engine::Component {
public:
    static constexpr float kTapGapSeconds = 2;

    int index = 0;
    std::string link;
    std::string envetId;

    void Bind();
    // Fills the row with the event; `keepLoadingUntilTexture` leaves the loading image up
    // exactly until a texture comes.
    void Fill(const EventConfig& event, bool keepLoadingUntilTexture);
    void ClearPicture();
    void OnEnterClick();

    bool newShown() const;
    std::string titleText() const;
    engine::RectTransform* rect() const;

private:
    engine::WeakRef<engine::UIRawImage> pic;
    engine::WeakRef<engine::UIText> title;
    engine::WeakRef<engine::UIText> content;
    engine::WeakRef<engine::GameObject> loadingImg;
    engine::WeakRef<engine::GameObject> newImg;
    double clickBtnTime = -1000;
};

class Panel_activity : public engine::Component {
public:
    static constexpr const char* kRowPrefab = "UI/Prefabs/NewVersion/ActivityItem";
    static constexpr const char* kClickedIdsKey = "ClickedFBEventIds";
    static constexpr const char* kOldCountKey = "OldActivityCount";
    static constexpr const char* kHadClickNewKey = "IsHadClickNewActivity";
    static constexpr int hideRowCount = 2;
    static constexpr int columnMax = 1;
    static constexpr float topOffset = 80;
    static constexpr float heightOffset = 230;

    // The feed load: runs its argument once the feed can be read. Empty: the data facade's.
    using FeedLoader = std::function<void(std::function<void()> onLoaded)>;
    static void SetFeedLoader(FeedLoader loader);

    int itemAllRowCount = 20;
    int showRowCount = 5;

    const std::vector<EventConfig>& events() const { return eventConfigList; }
    // The rows built now, by row number (from 1).
    const std::map<int, std::vector<engine::WeakRef<ActivityItem>>>& rows() const {
        return dictToShowingItem;
    }
    float rowPitch() const { return itemSize.y; }

    void RefreshItemData();
    void OnScrollRectValueChange();
    // The badge report: isHave raised to the menu's listener.
    void HaveDiffenreceActivity();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void LoadActivity();
    void GetActivityData();
    void InitScrollView();
    void OnItemListChange(int index);
    void BuildRow(int r);
    void GiveBackRow(int r);
    void FillItem(ActivityItem* item, bool keepLoadingUntilTexture);
    void PlaceItem(ActivityItem* item, int column, int r);
    void GetClickedActivityEventId();
    void OnClickBottomMenue(ClickBottomMenueArgs& args);
    void OnClickFbActivityItem(ClickFbActivityItemArgs& args);

    engine::WeakRef<engine::RectTransform> viewRect;
    engine::WeakRef<engine::RectTransform> contentRt;
    engine::WeakRef<engine::ScrollRect> scrollRect;
    engine::Vector2 itemSize;
    std::map<int, std::vector<engine::WeakRef<ActivityItem>>> dictToShowingItem;
    std::vector<engine::WeakRef<ActivityItem>> tempItemList;
    int lastIndex = 0;
    std::vector<EventConfig> eventConfigList;
    bool isInit = false;
    bool isInitRedPoint = false;
    engine::HandlerId m_menuHook = 0;
    engine::HandlerId m_openedHook = 0;
    engine::HandlerId m_scrollHook = 0;
};

// The window that carries the event feed page.
class Panel_EventFeed : public Game::UI::BaseWindow {
public:
    Panel_activity* page() const;
    void OnClickButton(engine::GameObject* go) override;
    void OnAndroidBackDown() override { Hide(); }

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& p) override;
    void OnInit() override;
};

}  // namespace Tintwork::UI
