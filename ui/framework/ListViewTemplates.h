#pragma once
// The list containers as templates name them (registered by UIFrameworkTemplates::Register):
//
//   "ScrollView", "GridView", "CircleView"
//       content, viewport ({"ref": id} of an object with a RectTransform), horizontal,
//       vertical, inertia (bool), movementType ("Elastic", "Clamped", "Unrestricted"),
//       padding ([left, right, top, bottom]), space ([x, y]);
//       GridView also cellSize ([w, h]), isAutoCalculateGridCount, isAutoRefreshGridItem.
//   "PageView"  content, viewport, horizontal, vertical
//   "ScrollViewItem", "GridViewItem", "CircleViewItem", "PageViewItem"  (no properties)
//   "ScrollViewController", "GridViewController", "CircleViewController"
//       padding, space, dragX, dragY, TransmitScrollEvent, TransmitTouchEvent;
//       the grid's also isAutoCalculateGridCount, isAutoRefreshGridItem.

namespace Game::UI {

class ListViewTemplates {
public:
    // Safe to call more than once.
    static void Register();
};

}  // namespace Game::UI
