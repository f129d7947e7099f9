/*
 * Stores only local values and computes world values on demand by walking up the parents, so
 * nothing needs refreshing when an ancestor moves. Parent pointers and child lists mirror each
 * other and must change together; the order of parentless transforms lives in Scene::Roots(),
 * which is why the sibling code picks one of two lists. The local setters store, flag the subtree
 * as changed, then call the subclass hook, and the world setters convert and go through them.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return m_children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& list = m_parent ? m_parent->m_children : Scene::Roots();
    auto it = std::find(list.begin(), list.end(), this);
    // A transform missing from its list also reports 0, the same as a first sibling.
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>& list = m_parent ? m_parent->m_children : Scene::Roots();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) {
        return;
    }
    list.erase(it);
    // The range is taken after the erase, so the list is one shorter: with four siblings,
    // SetAsLastSibling's 1 << 30 becomes 3, which inserts at the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    if (m_parent) {
        for (auto& c : m_parent->gameObject()->components()) {
            c->OnTransformChildrenChanged();
        }
    }
}

// A transform counts as a child of itself, which is how SetParent also refuses to parent a
// transform to itself. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) {
        t = t->m_parent;
    }
    return t;
}

// Takes one name per pass: "a/b" looks for "a" here, then "b" below it. The first child with a
// matching name is followed without backtracking, so a later sibling of the same name is not
// searched. An empty path gives null, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children) {
            if (child->gameObject()->GetName() == name) {
                next = child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// Unlinks without any notification; the caller must link the transform again and report the
// change.
void Transform::DetachRaw() {
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_parent = nullptr;
    } else {
        Scene::RemoveRoot(this);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) {
        return;
    }
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Transform: SetParent(): cannot parent '" + GetName() +
                   "' under its own descendant '" + parent->GetName() + "'");
        return;
    }
    // World values are computed through m_parent, so they must be read before the detach.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Transform* oldParent = m_parent;
    bool wasRoot = !m_parent;
    DetachRaw();
    (void)wasRoot;
    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(this);
    } else if (!gameObject()->IsPendingDestroy()) {
        Scene::AddRoot(this);
    }
    if (worldPositionStays) {
        // m_parent is already the new parent here, so both setters convert into its space.
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::One();
        // Scale is divided per axis: a world scale of 6 under a parent scale of 3 becomes local 2.
        // A zero parent axis keeps the world value rather than dividing by zero.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        m_localScale = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                        div(worldScale.z, parentScale.z)};
    }
    // Needed even when the local values were kept, since the new parent changes the world values;
    // it also covers the scale written directly above.
    MarkChanged();
    OnLocalChanged();
    for (auto& c : gameObject()->components()) {
        c->OnTransformParentChanged();
    }
    for (Transform* p : {oldParent, parent}) {
        if (p) {
            for (auto& c : p->gameObject()->components()) {
                c->OnTransformChildrenChanged();
            }
        }
    }
    gameObject()->RecomputeActive();
}

// Descendants are flagged too because their world values depend on this one. OnLocalChanged, by
// contrast, is called only on the transform whose own values changed.
void Transform::MarkChanged() {
    hasChanged = true;
    for (Transform* c : m_children) {
        c->MarkChanged();
    }
}

void Transform::SetLocalPosition(Vector3 p) {
    m_localPosition = p;
    MarkChanged();
    OnLocalChanged();
}

void Transform::SetLocalRotation(Quaternion r) {
    m_localRotation = r;
    MarkChanged();
    OnLocalChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    m_localScale = s;
    MarkChanged();
    OnLocalChanged();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    return m_parent ? m_parent->localToWorldMatrix() * local : local;
}

// Uses the parent's matrix alone, because a transform's own rotation and scale do not move its
// origin.
Vector3 Transform::position() const {
    return m_parent ? m_parent->localToWorldMatrix().MultiplyPoint3x4(m_localPosition)
                    : m_localPosition;
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(Quaternion world) {
    SetLocalRotation(m_parent ? m_parent->rotation().Inverse() * world : world);
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate when a rotated
// child sits under a non-uniformly scaled parent.
Vector3 Transform::lossyScale() const {
    Vector3 s = m_localScale;
    for (const Transform* p = m_parent; p; p = p->m_parent) {
        s = Vector3::Scale(s, p->m_localScale);
    }
    return s;
}

void Transform::AdoptFrom(Transform& old) {
    m_localPosition = old.m_localPosition;
    m_localRotation = old.m_localRotation;
    m_localScale = old.m_localScale;
    m_parent = old.m_parent;
    m_children = std::move(old.m_children);
    old.m_children.clear();
    for (Transform* c : m_children) {
        c->m_parent = this;
    }
    std::vector<Transform*>& list = m_parent ? m_parent->m_children : Scene::Roots();
    // Swapping the pointer in place keeps the sibling index. The old transform ends up with no
    // parent or children, so no link leads from it into the hierarchy.
    std::replace(list.begin(), list.end(), &old, this);
    old.m_parent = nullptr;
}

}  // namespace engine
