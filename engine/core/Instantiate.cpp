/*
 * Deep-copies a scene object with its components and children. CloneTree walks the tree depth
 * first, builds each copy inactive and notes it against its original in one shared CopyMap.
 * Instantiate then has references remapped through that map, and activates the root only once the
 * whole tree is built.
 */
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/InstantiateHooks.h"

namespace engine {
namespace {

void WarnNotCopied(const GameObject& source, const Component& component) {
    // typeid on the reference gives the dynamic type, so the line names the derived class and not
    // Component.
    Log::Warning("Instantiate: " + SimpleTypeName(typeid(component)) + " on '" + source.GetName() +
                 "' cannot be copied; the copy goes without it");
}

using CopyMap = std::unordered_map<const Object*, Object*>;

// Builds the copy of `source` under `parent`, left inactive; the caller activates it.
// Every object and component copied is recorded in `copies` (original -> copy).
GameObject* CloneTree(const GameObject& source, Transform* parent, std::string name,
                      CopyMap& copies) {
    GameObject* copy = GameObject::Create(std::move(name));
    copies[&source] = copy;
    copy->SetActive(false);
    copy->SetLayer(source.layer());
    copy->SetTag(source.tag());
    Transform* from = source.transform();
    Transform* to = copy->transform();
    if (parent) {
        to->SetParent(parent, false);
    }
    // Set after parenting, so these values win over whatever SetParent leaves in the local ones.
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(from->localScale());
    if (typeid(*from) != typeid(Transform)) {
        // A Transform subclass replaces the plain one and takes over its local values.
        if (!from->CloneInto(copy)) {
            WarnNotCopied(source, *from);
        }
    }
    // Read again from the copy, because CloneInto above may have replaced the Transform that `to`
    // points at.
    copies[from] = copy->transform();
    for (Component* component : source.GetComponents<Component>()) {
        if (dynamic_cast<Transform*>(component) || component->IsPendingDestroy()) {
            continue;
        }
        Component* cloned = component->CloneInto(copy);
        if (!cloned) {
            cloned = instantiate_hooks::CopyRegistered(*component, copy);
        }
        if (!cloned) {
            WarnNotCopied(source, *component);
            continue;
        }
        cloned->SetEnabled(component->enabled());
        copies[component] = cloned;
    }
    for (Transform* child : std::vector<Transform*>(from->children())) {
        GameObject* childObject = child->gameObject();
        if (childObject->IsPendingDestroy()) {
            continue;
        }
        // Only the root's name gets the suffix: copying "Lamp" with a child "Bulb" gives
        // "Lamp(Clone)" with a child "Bulb".
        GameObject* childCopy =
            CloneTree(*childObject, copy->transform(), childObject->GetName(), copies);
        childCopy->SetActive(childObject->activeSelf());
    }
    return copy;
}

}  // namespace

GameObject* Instantiate(GameObject* original) {
    if (!original || !original->IsAlive() || original->IsPendingDestroy()) {
        return nullptr;
    }
    CopyMap copies;
    // The null parent makes the copy a root, even when the original sits under another object.
    GameObject* copy = CloneTree(*original, nullptr, original->GetName() + "(Clone)", copies);
    // Before activation, so Awake and OnEnable already see references into the copy.
    instantiate_hooks::RemapReferences(copies);
    copy->SetActive(original->activeSelf());
    return copy;
}

}  // namespace engine
