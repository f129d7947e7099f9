#pragma once
// Panel_Debug: an on-screen viewer of MyDebug's log texts, on the Debug layer. No code of the
// game opens it; a developer does (the developer test window lists it).
//
// Template children, found by name in OnInit:
//   "DebugBtn"  a DragButton that shows or hides the list
//   "ClearBtn"  a DragButton that empties MyDebug's list and the view
//   "ScrollView" the list: a vertical ScrollRect whose content is anchored and pivoted at the
//               top-left corner; its viewport clips the labels
//   "Pool"      parent of the idle labels, kept hidden; its child "Item" is the label
//               template, also used to measure a text's height
//
// Only the entries that overlap the viewport have a label. Labels are anchored y values in the
// content, 0 at the top and negative downward, named by their log index; idle ones wait under
// "Pool". A scroll step recycles labels at the edges; when a jump leaves no label on screen
// (or starts past the ends of the list), the screen is filled again from the content's
// position, so a fast scroll never shows an empty list. The screen is also filled again when
// the viewport's height changes (the canvas lays the window out after it is made, and the
// screen may be resized).

#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "ui/framework/BaseWindow.h"

namespace engine {
class RectTransform;
class ScrollRect;
class UIText;
}  // namespace engine

namespace Game::UI {

class DragButton;

class Panel_Debug : public BaseWindow {
public:
    // Labels in the content, top to bottom, and the log indexes of the first and last.
    const std::vector<engine::UIText*>& items() const { return itemList; }
    int firstIndex() const { return _firstIndex; }
    int lastIndex() const { return _lastIndex; }
    float contentHeight() const { return _curHeight; }
    int spaceYUnits() const { return spaceY; }
    engine::ScrollRect* scroll() const { return scrollRect; }
    bool IsListShown() const;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnInitEnd() override;
    void OnClickButton(engine::GameObject* go) override;
    void OnDestroyWindow() override;
    void OnLateUpdate() override;

private:
    void OnLogTextChanged(int index, const std::string& text);
    void OnScroll(engine::Vector2 position);

    float ViewportHeight() const;
    float ContentY() const;
    float PreferredHeight(const std::string& text);
    void SetContentHeight(float h);

    engine::UIText* TakeLabel();
    void ReturnLabel(engine::UIText* label);
    // Shows entry `index` at anchored y; at the front of the list when `atTop`.
    engine::UIText* PlaceLabel(int index, float y, bool atTop);

    void InitialFill();
    void FillFrom(float contentY);
    void RemoveAtTop();
    void RemoveAtBottom();
    void AddAtBottom();
    void AddAtTop();
    void ClearView();

    DragButton* debugBtn = nullptr;
    DragButton* clearBtn = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    engine::RectTransform* pool = nullptr;
    engine::UIText* item_prefab = nullptr;
    int spaceY = 8;
    float bottomOffsetY = 100;
    std::vector<engine::UIText*> poolList;
    std::vector<engine::UIText*> itemList;
    engine::Vector2 _lastPos;
    int _firstIndex = 0;
    int _lastIndex = 0;
    float _curHeight = 0;
    engine::HandlerId _logHandler = 0;
    float _filledViewHeight = -1;  // the viewport height the labels were laid out for
};

}  // namespace Game::UI
