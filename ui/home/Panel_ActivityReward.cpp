/*
 * Shows an event's reward pictures as a stack of cards to flip through, plus a developer window
 * that opens it by event id. ShowFor puts the event into the show data, ShowData chooses between
 * the reward face and the repeat face, and InitPictures lays the cards out in even steps of
 * position and scale. A vertical swipe leads to NextCard or PreviousCard, which share
 * _curItemIndex and the _isFlipping lock with AllItemScroll. Flipping moves, scales and fades
 * cards but never removes one, so it can be undone.
 */
#include "ui/home/Panel_ActivityReward.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/common/DataHelper.h"
#include "game/common/UIResponse_KW.h"
#include "ui/framework/Panel_Test.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITweenHelper.h"
#include "ui/framework/UIWindowRegistry.h"
#include "ui/home/PictureItem.h"

namespace Tintwork::UI {

using engine::GameObject;
using engine::PrefabLoader;
using engine::RectTransform;

namespace {

constexpr const char* kEventConfigKey = "eventConfig";

GameObject* Find(const GameObject* root, const char* path) {
    return root ? PrefabLoader::FindChild(root, path) : nullptr;
}

// The card area's pointer-down and pointer-up, handed to the popup's swipe.
class RewardSwipeArea : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    std::function<void(engine::Vector2)> onDown;
    std::function<void(engine::Vector2)> onUp;
    void OnPointerDown(engine::PointerEventData& e) override {
        if (onDown) {
            onDown(e.position);
        }
    }
    void OnPointerUp(engine::PointerEventData& e) override {
        if (onUp) {
            onUp(e.position);
        }
    }
};

}  // namespace

// Null, with a warning, for an unknown event, an event without a picture list, or when there is no
// UI manager.
Panel_ActivityReward* Panel_ActivityReward::ShowFor(const std::string& eventId) {
    const EventConfig* event = DynamicDataHelper::GetEventConfig(eventId);
    auto* ui = Game::UI::UIManager::Instance();
    if (event == nullptr || !event->c_event_pic || ui == nullptr) {
        engine::Log::Warning("Panel_ActivityReward: no event with reward pictures: " + eventId);
        return nullptr;
    }
    auto data = std::make_shared<Game::UI::UIWindowContextData>("ActivityReward");
    // Stored as const EventConfig*, exactly the type ShowData reads back. The config itself is not
    // copied, so it has to stay alive while the popup keeps it in _reward.
    data->Set(kEventConfigKey, event);
    return ui->ShowWindow<Panel_ActivityReward>(true, data);
}

void Panel_ActivityReward::OnInitProperty(Game::UI::UIWindowProperty& p) {
    p.windowType = Game::UI::UIWindowType::Popup2;
    p.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
}

void Panel_ActivityReward::OnInit() {
    GameObject* root = gameObject();
    bg = Find(root, "bg");
    rewardWindow = Find(root, "bg/rewardWindow");
    repeatWindow = Find(root, "bg/repeatWindow");
    if (GameObject* group = Find(root, "bg/rewardWindow/picGroup")) {
        picGroup = group->GetComponent<RectTransform>();
        auto* area = group->GetOrAddComponent<RewardSwipeArea>();
        // The callbacks live in a separate component and hold a weak reference instead of this, so
        // a pointer event that comes after the popup is gone does nothing.
        const engine::WeakRef<Panel_ActivityReward> self(this);
        // The press only notes place and time; the release measures distance and duration against
        // them.
        area->onDown = [self](engine::Vector2 p) {
            if (Panel_ActivityReward* w = self.Get()) {
                w->_touchBegin = p;
                w->_touchBeginTime = engine::Time::time();
            }
        };
        area->onUp = [self](engine::Vector2 p) {
            if (Panel_ActivityReward* w = self.Get()) {
                w->Swipe(w->_touchBegin, p,
                         static_cast<float>(engine::Time::time() - w->_touchBeginTime));
            }
        };
    }
    _curItemIndex = 0;
    ShowFace(true);
    _isFlipping = false;
}

void Panel_ActivityReward::ShowFace(bool reward) {
    if (GameObject* r = repeatWindow.Get()) {
        r->SetActive(!reward);
    }
    if (GameObject* r = rewardWindow.Get()) {
        r->SetActive(reward);
    }
}

bool Panel_ActivityReward::repeatFaceShown() const {
    const GameObject* r = repeatWindow.Get();
    return r != nullptr && r->activeSelf();
}

bool Panel_ActivityReward::rewardFaceShown() const {
    const GameObject* r = rewardWindow.Get();
    return r != nullptr && r->activeSelf();
}

void Panel_ActivityReward::OnAfterShow(const Game::UI::UIWindowContextDataPtr& showData) {
    ShowData(showData);
}

void Panel_ActivityReward::OnResetWindow(const Game::UI::UIWindowContextDataPtr& data) {
    ShowData(data);
}

// First show and reset both come through here. No data hides the popup, data without an event or
// with an already collected one shows the repeat face, and only an uncollected event gets its
// cards built.
void Panel_ActivityReward::ShowData(const Game::UI::UIWindowContextDataPtr& data) {
    if (!data) {
        engine::Log::Error("Panel_ActivityReward: shown without data");
        Hide(false);
        return;
    }
    // Value gives a pointer to the stored pointer, so both levels are checked: the entry may be
    // absent, or present and null.
    const EventConfig* const* event = data->Value<const EventConfig*>(kEventConfigKey);
    if (event == nullptr || *event == nullptr) {
        _reward = nullptr;
        ShowFace(false);
        return;
    }
    _reward = *event;
    if (DataHelper::IsEventIdHasCollected(_reward->c_Eventid)) {
        ShowFace(false);
        return;
    }
    ShowFace(true);
    InitPictures(_reward->c_event_pic);
}

void Panel_ActivityReward::InitPictures(const std::optional<std::vector<std::string>>& pictures) {
    RectTransform* group = picGroup.Get();
    // The template is loaded here just to see that it exists, before the present cards are
    // disposed of.
    if (group == nullptr || PrefabLoader::Load(kCardPrefab) == nullptr) {
        return;
    }
    if (!pictures) {
        engine::Log::Error("Panel_ActivityReward: the event has no picture list");
        Hide(false);
        return;
    }
    // A reset can come with cards still in the group, so the old ones are disposed of first; a
    // card already destroyed reads as null and is skipped.
    for (auto& card : _picItems) {
        if (PictureItem* item = card.Get()) {
            item->Dispose();
        }
    }
    _picItems.clear();
    _curItemIndex = 0;
    _isFlipping = false;
    const size_t n = pictures->size();
    // One picture would make the divisor n - 1 zero, and for an empty list the unsigned n - 1
    // would wrap to a huge number, so both take a step of zero.
    if (n <= 1) {
        _space = 0;
        _gapScale = 0;
    } else {
        // n cards have n - 1 gaps: with five pictures the divisor is 4, and card 4 lands at
        // firstItemPosY + 4 * _space, which is lastItemPosY. Scale follows the same ramp.
        _space = (lastItemPosY - firstItemPosY) / static_cast<float>(n - 1);
        _gapScale = (lastItemScale - firstItemScale) / static_cast<float>(n - 1);
    }
    // Card 0 is made last so that it lies on top.
    for (size_t k = n; k-- > 0;) {
        // The loop tests k before decrementing it, so three pictures give k = 2, 1, 0 and an empty
        // list never enters the body.
        const std::string& id = (*pictures)[k];
        GameObject* go = PrefabLoader::Instantiate(kCardPrefab, group);
        auto* item = go ? go->GetComponent<PictureItem>() : nullptr;
        if (item == nullptr) {
            engine::Log::Error("Panel_ActivityReward: the card template has no thumbnail");
            return;
        }
        go->SetName(id);
        // itemIndex keeps the place in the picture list, while _picItems fills in creation order:
        // with three pictures _picItems[0] is card 2. Code that looks for the current card must
        // compare itemIndex, not use _curItemIndex as a position in _picItems.
        item->itemIndex = static_cast<int>(k);
        item->picName = id;
        RectTransform* rt = item->rectTransform();
        // Centred anchors and pivot make the anchored position an offset from the middle of the
        // group, whatever the card template had set.
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition({0, firstItemPosY + _space * static_cast<float>(k)});
        const float scale = firstItemScale + _gapScale * static_cast<float>(k);
        rt->SetLocalScale({scale, scale, 1});
        if (GameObject* mark = Find(go, "newImg")) {
            mark->SetActive(false);
        }
        // The front card is the first one seen, so its picture is requested ahead of the others.
        item->LoadPicture(id, k == 0 ? FD::LoadPriority::Top : FD::LoadPriority::Normal);
        _picItems.emplace_back(item);
    }
}

void Panel_ActivityReward::Swipe(engine::Vector2 begin, engine::Vector2 end, float seconds) {
    const float d = end.y - begin.y;
    // A drag counts only if it is long enough in either direction and finished within slideTime.
    if (std::fabs(d) < slidingDistance || seconds > slideTime) {
        return;
    }
    // NextCard shifts the cards by -_space, so a drag whose sign is opposite to _space goes the
    // way the stack would move and means next. With _space = -40, d = 120 gives the next card and
    // d = -120 the previous one.
    if ((d >= 0 && _space < 0) || (d < 0 && _space >= 0)) {
        NextCard();
    } else {
        PreviousCard();
    }
}

void Panel_ActivityReward::NextCard() {
    const int n = static_cast<int>(_picItems.size());
    if (_isFlipping || _curItemIndex >= n - 1) {
        return;
    }
    // Scrolls before the index moves on, so the card that fades from 1 to 0 is the one being left.
    // At index 0, card 0 fades out while card 1 takes its place and scale.
    AllItemScroll(-_space, -_gapScale, 1, 0);
    _curItemIndex += 1;
}

void Panel_ActivityReward::PreviousCard() {
    if (_isFlipping || _curItemIndex <= 0) {
        return;
    }
    // Steps back before scrolling, the reverse of NextCard, so the card that fades in from 0 to 1
    // is the one returning. From index 1, card 0 reappears and the cards behind it shift and scale
    // back.
    _curItemIndex -= 1;
    AllItemScroll(_space, _gapScale, 0, 1);
}

void Panel_ActivityReward::AllItemScroll(float step, float scaleStep, float alphaFrom,
                                         float alphaTo) {
    // Each tween's target is worked out from the card's present position and scale, so a second
    // flip started midway would build on in-between values and leave the stack off its steps. The
    // flag blocks that until the fade completes.
    _isFlipping = true;
    const engine::WeakRef<Panel_ActivityReward> self(this);
    bool topFound = false;
    for (auto& card : _picItems) {
        PictureItem* item = card.Get();
        if (item == nullptr) {
            continue;
        }
        engine::Transform* t = item->transform();
        engine::Vector3 to = t->localPosition();
        to.y += step;
        engine::Tweens::LocalMove(t, to, flipTime);
        if (item->itemIndex == _curItemIndex) {
            topFound = true;
            engine::CanvasGroup* group = item->canvasGroup();
            group->SetAlpha(alphaFrom);
            const engine::WeakRef<engine::CanvasGroup> target(group);
            auto fade = engine::Tweens::Float(alphaFrom, alphaTo, flipTime, [target](float a) {
                if (engine::CanvasGroup* g = target.Get()) {
                    g->SetAlpha(a);
                }
            });
            // Only the current card's fade releases the lock; it runs for the same flipTime as the
            // moves and scalings.
            fade->OnComplete([self] {
                if (Panel_ActivityReward* w = self.Get()) {
                    w->_isFlipping = false;
                }
            });
        } else if (item->itemIndex > _curItemIndex) {
            // Only cards behind the current one change scale; those already flipped away just move
            // along. Reading x is enough because InitPictures gives x and y the same scale.
            engine::Tweens::LocalScale(t, t->localScale().x + scaleStep, flipTime);
        }
    }
    // If the current card no longer exists there is no fade to release the lock, and further flips
    // would be refused until the cards are built again.
    if (!topFound) {
        _isFlipping = false;
    }
}

void Panel_ActivityReward::OnGet() {
    // The reward goes out to listeners before the popup hides. With no listener or no event held,
    // it closes without raising anything.
    if (UIResponse_KW::onActivityRewardGetBtnClick.Count() > 0 && _reward != nullptr) {
        ActivityRewardGetBtnClickArgs args;
        args.activityReward = _reward;
        UIResponse_KW::onActivityRewardGetBtnClick.Raise(args);
        Hide();
        return;
    }
    Hide(false);
}

void Panel_ActivityReward::OnClickButton(GameObject* go) {
    if (go->GetName() == "getBtn") {
        OnGet();
    } else if (go->GetName() == "okBtn") {
        Hide();
    }
}

void Panel_ActivityReward::EnterAnimation(const Game::UI::UIWindowContextDataPtr&,
                                          std::function<void()> onComplete) {
    Game::UI::UITweenHelper::PopupOpen2(bg.Get(), bgMaskImage(), std::move(onComplete));
}

void Panel_ActivityReward::ExitAnimation(const Game::UI::UIWindowContextDataPtr&,
                                         std::function<void()> onComplete) {
    Game::UI::UITweenHelper::PopupClose2(bg.Get(), bgMaskImage(), std::move(onComplete));
}

// ---- Panel_ActivityTest ----------------------------------------------------------------

void Panel_ActivityTest::OnInitProperty(Game::UI::UIWindowProperty& p) {
    p.windowType = Game::UI::UIWindowType::Popup2;
    p.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
}

void Panel_ActivityTest::OnInit() {
    if (GameObject* field = Find(gameObject(), "bg/inputField/lb_text")) {
        inputField = field->GetComponent<engine::UIText>();
    }
}

void Panel_ActivityTest::OnBeforeShow(const Game::UI::UIWindowContextDataPtr&) {
    _ids.clear();
    _next = 0;
    // Ids are read anew on each show. The feed can be a null pointer or an empty optional, and
    // either leaves the list empty.
    if (const std::optional<EventConfigData>* feed = DynamicDataHelper::GetAllEventConfig();
        feed != nullptr && *feed) {
        for (const EventConfig& e : (*feed)->configs) {
            _ids.push_back(e.c_Eventid);
        }
    }
    // Blanks the field first, because NextId does nothing on an empty list and an id from an
    // earlier show would otherwise remain.
    SetText("");
    NextId();
}

void Panel_ActivityTest::SetText(const std::string& text) {
    if (engine::UIText* field = inputField.Get()) {
        field->SetText(text);
    }
}

std::string Panel_ActivityTest::text() const {
    const engine::UIText* field = inputField.Get();
    return field != nullptr ? field->text() : std::string();
}

void Panel_ActivityTest::NextId() {
    if (_ids.empty()) {
        return;
    }
    // The modulo makes the button cycle: with ids A, B and C, opening shows A and further presses
    // give B, C and A again.
    SetText(_ids[_next % _ids.size()]);
    _next += 1;
}

void Panel_ActivityTest::OnOk() {
    const std::string id = text();
    if (id.empty()) {
        return;
    }
    // The result is not looked at: an id without a matching event leaves only a warning, and this
    // window hides either way.
    Panel_ActivityReward::ShowFor(id);
    Hide();
}

void Panel_ActivityTest::OnClickButton(GameObject* go) {
    if (go->GetName() == "okBtn") {
        OnOk();
    } else if (go->GetName() == "cancelBtn") {
        Hide();
    } else if (go->GetName() == "nextBtn") {
        NextId();
    }
}

HUEBERRY_UI_WINDOW(Panel_ActivityReward);
HUEBERRY_UI_WINDOW(Panel_ActivityTest);

HUEBERRY_TEST_ENTRY("Event reward", [] {
    if (auto* ui = Game::UI::UIManager::Instance()) {
        ui->ShowWindow<Panel_ActivityTest>();
    }
});

}  // namespace Tintwork::UI
