#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

void WarnNotCopied(const GameObject& source, const Component& component) {
    Log::Warning("Instantiate: " + SimpleTypeName(typeid(component)) + " on '" + source.GetName() +
                 "' cannot be copied; the copy goes without it");
}

// Builds the copy of `source` under `parent`, left inactive; the caller activates it.
GameObject* CloneTree(const GameObject& source, Transform* parent, std::string name) {
    GameObject* copy = GameObject::Create(std::move(name));
    copy->SetActive(false);
    copy->SetLayer(source.layer());
    copy->SetTag(source.tag());
    Transform* from = source.transform();
    Transform* to = copy->transform();
    if (parent) {
        to->SetParent(parent, false);
    }
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(from->localScale());
    if (typeid(*from) != typeid(Transform)) {
        // A Transform subclass replaces the plain one and takes over its local values.
        if (!from->CloneInto(copy)) {
            WarnNotCopied(source, *from);
        }
    }
    for (Component* component : source.GetComponents<Component>()) {
        if (dynamic_cast<Transform*>(component) || component->IsPendingDestroy()) {
            continue;
        }
        Component* cloned = component->CloneInto(copy);
        if (!cloned) {
            WarnNotCopied(source, *component);
            continue;
        }
        cloned->SetEnabled(component->enabled());
    }
    for (Transform* child : std::vector<Transform*>(from->children())) {
        GameObject* childObject = child->gameObject();
        if (childObject->IsPendingDestroy()) {
            continue;
        }
        GameObject* childCopy = CloneTree(*childObject, copy->transform(), childObject->GetName());
        childCopy->SetActive(childObject->activeSelf());
    }
    return copy;
}

}  // namespace

GameObject* Instantiate(GameObject* original) {
    if (!original || !original->IsAlive() || original->IsPendingDestroy()) {
        return nullptr;
    }
    GameObject* copy = CloneTree(*original, nullptr, original->GetName() + "(Clone)");
    copy->SetActive(original->activeSelf());
    return copy;
}

}  // namespace engine
