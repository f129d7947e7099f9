#pragma once
// Transform: position, rotation and scale in a hierarchy of ordered children.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;

    // Hierarchy.
    Transform* parent() const { return m_parent; }
    // With worldPositionStays false the local values are kept as they are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();
    // A direct child by name, or a path "a/b/c" of names below this transform.
    Transform* Find(std::string_view path) const;

    // Local values.
    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion r);
    Vector3 localEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) {
        SetLocalRotation(Quaternion::Euler(degrees.x, degrees.y, degrees.z));
    }
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s);

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 lossyScale() const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(Vector3 world) const {
        return worldToLocalMatrix().MultiplyPoint3x4(world);
    }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

    // Set when this transform or one of its ancestors changes; cleared by whoever reads it.
    bool hasChanged = false;

protected:
    // Called after any change of the local values, for subclasses that derive state.
    virtual void OnLocalChanged() {}
    // Takes over the hierarchy place and local values of another transform (used when a
    // subclass such as a rectangle transform replaces the plain one of an object).
    void AdoptFrom(Transform& old);

private:
    friend class GameObject;
    friend class Scene;
    void MarkChanged();
    void DetachRaw();

    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::One();
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
};

}  // namespace engine
