// SPDX-License-Identifier: MIT
#pragma once
// The main scene's physics: creates the scene's physics world and adds the
// site's colliders (BuildSiteColliders) to the drawn site `site` (may be
// null: a site that did not load gives a world with nothing in it).
//
// The dedicated server makes a query-only world (PhysicsWorldSettings::
// simulate false): it walks nobody and flies nothing, so the world costs its
// frames nothing, yet the site's colliders are there for a ray cast should a
// server-side check want one (stickers are placed by a client's ray today).
// Clients and hosts simulate. Main thread, once per scene.

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace Velmara3D::World {

engine::physics::PhysicsWorld& CreateSitePhysics(engine::Runtime& runtime, engine::Scene& scene,
                                                 engine::Object* site, bool server);

}  // namespace Velmara3D::World
