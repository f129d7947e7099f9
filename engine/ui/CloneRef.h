#pragma once
// CloneRef: a control's reference to a component (its target graphic, scroll content, check
// mark...) that survives Instantiate. When the owner is copied and the referenced component
// lay on the owner's object or below it, the copy refers to its own counterpart (found by
// the same child indices once the copy's children exist); a reference outside the copied
// tree is shared as it is.

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
class CloneRef {
public:
    void Set(T* t) {
        m_ref = WeakRef<T>(t);
        m_path.reset();
    }
    T* Get(const Component* owner) const {
        if (m_path && owner && owner->gameObject()) {
            Transform* at = owner->transform();
            for (int index : *m_path) {
                const auto& kids = at->children();
                at = index < static_cast<int>(kids.size()) ? kids[static_cast<size_t>(index)]
                                                           : nullptr;
                if (!at) {
                    break;
                }
            }
            if (at) {
                m_ref = WeakRef<T>(at->gameObject()->template GetComponent<T>());
                m_path.reset();
            } else if (owner->transform()->children().size() > 0) {
                m_path.reset();  // the copy's tree differs: no counterpart
            }
        }
        return m_ref.Get();
    }
    // For CloneInto: `other` as seen from `from`, carried over to the copy.
    void CopyFrom(const CloneRef& other, const Component* from) {
        T* t = other.Get(from);
        m_ref.Reset();
        m_path.reset();
        if (!t) {
            return;
        }
        std::vector<int> path;
        const Transform* root = from->transform();
        for (const Transform* at = t->transform(); at; at = at->parent()) {
            if (at == root) {
                m_path = std::vector<int>(path.rbegin(), path.rend());
                return;
            }
            if (!at->parent()) {
                break;
            }
            path.push_back(at->GetSiblingIndex());
        }
        m_ref = WeakRef<T>(t);  // outside the copied tree
    }

private:
    mutable WeakRef<T> m_ref;
    mutable std::optional<std::vector<int>> m_path;
};

}  // namespace engine
