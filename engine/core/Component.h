// SPDX-License-Identifier: MIT
#pragma once
// Base of every behaviour attached to a scene object. The runtime calls, in
// order: Awake and OnEnable when the object is created active (or first
// activated); Start once, in the frame after the component was created,
// before its first FixedUpdate or Update; then FixedUpdate per fixed step,
// Update and LateUpdate per frame while the component is enabled and its
// object active in the hierarchy; OnDisable when either stops; OnDestroy when
// it is destroyed (only if Awake ran). Exceptions thrown by these callbacks
// are logged and go no further. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class Transform;
class Runtime;

class Component : public Handleable {
public:
    Component() = default;
    ~Component() override;

    Object& object() const { return *object_; }
    Object* gameObject() const { return object_; }
    Transform& transform() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Awake has run; the component has started (Start has run).
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    // Destroy has been asked for (it happens at the end of the frame).
    bool destroying() const { return destroying_; }

    template <class T>
    T* GetComponent() const;

    // Starts a step routine owned by this component: it runs at once up to its
    // first wait, stops when this component is destroyed or its object is
    // deactivated, and can be stopped by the handle. Returns an empty handle
    // (and logs) when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Object;
    friend class Runtime;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroying_ = false;
    uint64_t createdFrame_ = 0;
    int routineCount_ = 0;
};

}  // namespace engine
