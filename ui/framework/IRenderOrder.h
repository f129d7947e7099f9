#pragma once
// IRenderOrder: a renderer that is not a canvas (a particle effect inside a window) but takes
// part in the window depth numbering. UITools counts and renumbers it together with the
// canvases of a window, so it keeps its place among them when the window moves up.

namespace Game::UI {

class IRenderOrder {
public:
    virtual ~IRenderOrder() = default;
    virtual int sortingOrder() const = 0;
    virtual void SetSortingOrder(int order) = 0;
};

}  // namespace Game::UI
