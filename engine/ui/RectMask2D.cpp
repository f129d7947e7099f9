/*
 * Cloning adds a fresh RectMask2D to the target and copies no settings.
 */
#include "engine/ui/RectMask2D.h"

namespace engine {

Component* RectMask2D::CloneInto(GameObject* target) const {
    return target->AddComponent<RectMask2D>();
}

}  // namespace engine
