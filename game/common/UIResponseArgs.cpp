/*
 * Fills the tapped-picture record from its cell; without a cell, only the view name is set and the
 * other fields keep their defaults.
 */
#include "UIResponseArgs.h"

#include <utility>

#include "engine/core/GameObject.h"

namespace Tintwork {

ClickPaintedArgs::ClickPaintedArgs(const IPictureCell* cell, std::string viewName)
    : fromViewName(std::move(viewName)) {
    if (cell == nullptr) {
        return;
    }
    pos = cell->GetImageWorldPosition();
    nameId = cell->GetPicNameID();
    go = engine::WeakRef<engine::GameObject>(cell->GetCellGameObject());
}

}  // namespace Tintwork
