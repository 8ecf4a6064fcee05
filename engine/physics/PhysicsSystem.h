// SPDX-License-Identifier: MIT
#pragma once
// The runtime's physics: one PhysicsWorld per scene that asked for one,
// stepped at the FixedStep stage of each fixed step (after FixedUpdate, with
// the fixed delta), and dropped when its scene unloads. A scene builder asks
// for its world before it creates colliders (creating it later also works:
// the enabled colliders and bodies of the scene join then). Main thread only.

#include <map>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

class PhysicsSystem : public RuntimeSystem {
  public:
    // The scene's world, or null.
    PhysicsWorld* WorldOf(const Scene* scene) const;
    void OnStage(FrameStage stage, Runtime& runtime) override;

  private:
    friend PhysicsSystem& Physics(Runtime&);
    friend PhysicsWorld& CreatePhysicsWorld(Runtime&, Scene&, PhysicsWorldSettings);
    std::map<const Scene*, std::unique_ptr<PhysicsWorld>> worlds_;
    Subscription unloaded_;
};

// The runtime's physics system, created and added on first use.
PhysicsSystem& Physics(Runtime& runtime);
// Creates the scene's world with `settings`, or returns the one it has (the
// settings are then ignored). The enabled colliders and bodies already in the
// scene join it.
PhysicsWorld& CreatePhysicsWorld(Runtime& runtime, Scene& scene,
                                 PhysicsWorldSettings settings = {});

}  // namespace engine::physics
