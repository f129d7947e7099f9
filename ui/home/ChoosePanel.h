#pragma once
// The earlier home screen's class chooser: a horizontal strip with one tab per picture
// category and "Special" in second place. Tapping a tab selects it, brings it to the middle of
// the strip half a second later and tells the event hub the chosen category's name; the
// special tab's star shakes every three seconds.
//
// Scene components. ChoosePanel's object holds "bgImg", "scroll" (a ScrollRect) and
// "scroll/_content"; a tab is a copy of the template kItem, whose ChooseItem holds "rawImage"
// (the selected background), "_text" and "specialImg". Every tap reaches the panel through the
// hub (UIResponse::onClickMenue, with the tab's index as text); a tap is taken only once the
// strip has finished moving for the tap before.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
class UIImage;
class UIText;
}  // namespace engine

namespace Tintwork {
struct ClickMenueArgs;
}

namespace Tintwork::UI {

class ChooseItem : public engine::Component {
public:
    static constexpr float kMinTextWidth = 100;
    static constexpr float kSpecialGap = 5;

    // Finds the parts and sizes the tab for its text (done once; Start does it when needed).
    void Init();
    int index() const { return _index; }
    void SetIndex(int index) { _index = index; }
    std::string text() const;
    void SetText(const std::string& text);
    void ShowSpecial(bool on);
    bool specialShown() const;
    bool selected() const;
    void Select(bool on);
    float width() const;
    engine::UIImage* specialImage() const { return specialImg.Get(); }
    engine::Color textColor() const;

    // The tap: selects the tab and tells the panel through the hub.
    void OnClick();
    // The advance of the text's last character and the sum of all its advances, at the
    // label's font and size.
    static std::pair<float, float> CalculateLengthOfText(const std::string& text,
                                                         const engine::UIText* label);
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Start() override;

private:
    void Layout();

    engine::WeakRef<engine::UIText> _text;
    engine::WeakRef<engine::UIImage> rawImage;
    engine::WeakRef<engine::UIImage> specialImg;
    int _index = 0;
    bool _inited = false;
};

class ChoosePanel : public engine::Component {
public:
    static constexpr const char* kItem = "UI/Prefabs/NewVersion/Legacy/ChooseItem";
    static constexpr const char* kSpecialName = "Special";
    static constexpr const char* kSpecialSprite = "特别图片";
    static constexpr const char* kSpecialChosenSprite = "特别图片_星";
    static constexpr float kContentPaddingX = 50;
    static constexpr float kScrollDelay = 0.5f;
    static constexpr float kScrollTime = 0.2f;
    static constexpr float kShakeEvery = 3.0f;

    // The category names in tab order ("Special" second).
    const std::vector<std::string>& names() const { return chooseName; }
    const std::vector<engine::WeakRef<ChooseItem>>& items() const { return itemList; }
    int selectedIndex() const { return lastClickIndex; }
    int rowCount() const { return itemRowCount; }
    float contentX() const;
    // Where the strip stops to bring tab `index` to the middle.
    float CentredContentX(int index) const;

    void OnClickMenue(ClickMenueArgs& args);
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void ScrollTo(int index);

    std::vector<engine::WeakRef<ChooseItem>> itemList;
    std::vector<std::string> chooseName;
    int lastClickIndex = 0;
    int itemRowCount = 3;
    engine::WeakRef<engine::RectTransform> _content;
    engine::WeakRef<engine::RectTransform> _view;
    engine::TweenPtr moveTween;
    double shakeSpecialImgTime = 0;
    engine::HandlerId m_menuHook = 0;
};

}  // namespace Tintwork::UI
