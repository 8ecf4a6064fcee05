// SPDX-License-Identifier: MIT
#pragma once
// A body moved by the physics world: mass, drag, gravity, forces and torques,
// and velocities. Its shapes are the non-trigger colliders on its object and
// on the objects below it (a collider below a nested Rigidbody belongs to
// that one), placed where they are relative to the body when it (re)builds:
// a part that turns below the body (a rotor) turns its look, not its shape. The body joins the world of its object's scene while it is
// enabled and active; after each physics step the world writes the body's
// pose into its object's transform. Writing the transform moves the body
// there before the next step (a teleport: velocities are kept).
//
// Kinds:
// - dynamic (default): simulated; forces, gravity and collisions move it.
// - kinematic (`SetKinematic(true)`): not simulated; it follows its
//   transform (or MovePosition / MoveRotation) and pushes dynamic bodies.
// - driven (`SetDrivenByController(true)`): a body that a controller component
//   moves itself, each fixed step, by writing the transform (the character
//   does). The world treats it as kinematic whatever isKinematic says; the
//   kinematic flag then only tells the controller to hold the body still.
//
// Units: kilograms, metres, seconds; angular values in radians per second
// about world axes (left-handed: a positive value about +y turns +z toward
// +x). Forces and torques added with ForceMode::Force or Acceleration act on
// the next physics step and are then cleared. Setters return early when the
// value is unchanged; values set while the body has no world are kept and
// applied when it joins. Main thread only.

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/ForceMode.h"

namespace engine::physics {

class PhysicsWorld;

class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    // Kilograms, > 0 (smaller values are refused with a log line); default 1.
    float mass() const { return mass_; }
    void SetMass(float kg);
    // Slowing per second: each step the velocity is multiplied by
    // max(0, 1 - drag x step). Defaults: drag 0, angular drag 0.05.
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    // Whether the world's gravity pulls the body; default true.
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool g);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool k);
    bool drivenByController() const { return driven_; }
    void SetDrivenByController(bool d);
    // Keeps the body from turning (characters); default false.
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool f);

    // The centre of mass in the object's local space; default the local
    // origin (not the shapes' centroid). The inertia is the shapes' about it.
    Vector3 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(Vector3 local);
    Vector3 worldCenterOfMass() const;

    // World velocity of the centre of mass (m/s) and angular velocity (rad/s).
    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);
    // Velocity of the body's material at a world point.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // A force (world axes) through the centre of mass.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // A force in the object's local axes through the centre of mass.
    void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
    // A force (world axes) at a world point: pushes and turns the body.
    void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);
    // A torque about world axes / about the object's local axes.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);

    // A kinematic body's pose for the next step (its transform moves then);
    // a dynamic body is teleported at once.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // The world it has joined, or null.
    PhysicsWorld* world() const { return world_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    // The world's record of this body, built first when it is still pending.
    void* PreparedEntry() const;
    PhysicsWorld* world_ = nullptr;
    void* entry_ = nullptr;  // the world's record of this body
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool driven_ = false;
    bool freezeRotation_ = false;
    Vector3 centerOfMass_{};
    // Kept while the body has no world.
    Vector3 velocity_{};
    Vector3 angularVelocity_{};
};

}  // namespace engine::physics
