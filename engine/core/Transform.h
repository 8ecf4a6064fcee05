// SPDX-License-Identifier: MIT
#pragma once
// Position, rotation and scale of a scene object relative to its parent. Every
// Object owns exactly one Transform (interface objects a RectTransform, which
// derives from it); the hierarchy itself lives on Object.

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class Object;

class Transform {
public:
    // A new transform counts as a change, so that no world value read before
    // it was made is taken for one of its own.
    explicit Transform(Object& owner) : owner_(&owner) { MarkChanged(); }
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return *owner_; }
    Transform* parent() const;

    virtual Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    virtual void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        MarkChanged();
    }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q.Normalized();
        MarkChanged();
    }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        MarkChanged();
    }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) {
        localRotation_ = Quaternion::Euler(e);
        MarkChanged();
    }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(Vector3 world);
    void SetRotation(Quaternion world);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const {
        return Quaternion::Inverse(rotation()) * world;
    }
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(Vector3 eulerLocal) {
        localRotation_ = (localRotation_ * Quaternion::Euler(eulerLocal)).Normalized();
        MarkChanged();
    }
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());

    // Counts the changes of any transform's local position, rotation or
    // scale, and of any object's parent. While it stays the same no world
    // position, rotation or scale has changed, so a caller may keep world
    // values it read (a route search keeps its nodes' positions). A
    // RectTransform's place also follows its layout, which this does not count.
    static uint64_t ChangeCount() { return changeCount_; }
    // The count at the latest change of this transform's local values or its
    // parent, or of any transform above it. World values read while the count
    // was c still hold while this is at most c, whatever else has moved since.
    uint64_t ChainChangedAt() const;
    // The count at the latest change of this transform's own local values or
    // parent (not those above it).
    uint64_t ChangedAt() const { return changedAt_; }
    // Records a change of this transform's local values or of its parent.
    void MarkChanged() { changedAt_ = ++changeCount_; }

private:
    static inline uint64_t changeCount_ = 0;  // main thread only, like the scene
    Object* owner_;
    uint64_t changedAt_ = 0;  // the count at this transform's latest change
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
