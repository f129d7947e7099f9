#pragma once
// What engine::Instantiate asks of the component registry while it copies a tree.

#include <unordered_map>

namespace engine {

class Component;
class GameObject;
class Object;

namespace instantiate_hooks {

// Copies a component that does not copy itself (no CloneInto) through the copy function
// registered for its type; none when there is none.
Component* CopyRegistered(const Component& source, GameObject* target);

// `copies` maps every object and component of the original tree to its copy. Each copied
// component's registered reference fields that point into the original tree are pointed at
// the matching copy; references to anything outside the tree stay as they are.
void RemapReferences(const std::unordered_map<const Object*, Object*>& copies);

}  // namespace instantiate_hooks
}  // namespace engine
