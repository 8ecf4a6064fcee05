// SPDX-License-Identifier: MIT
#include "src/world/site/CreateSitePhysics.h"

#include "engine/physics/PhysicsSystem.h"
#include "src/world/site/BuildSiteColliders.h"
#include "src/world/site/SiteRoot.h"

namespace Velmara3D::World {

// Creates the world first, then builds colliders from the records held by the object's SiteRoot,
// so a site must already carry that component; an object without one gets no colliders, as with
// null, and the world is returned either way.
engine::physics::PhysicsWorld& CreateSitePhysics(engine::Runtime& runtime, engine::Scene& scene,
                                                 engine::Object* site, bool server) {
    engine::physics::PhysicsWorldSettings settings;
    settings.simulate = !server;
    engine::physics::PhysicsWorld& world = engine::physics::CreatePhysicsWorld(runtime, scene, settings);
    if (site)
        if (auto* holder = site->GetComponent<SiteRoot>()) BuildSiteColliders(*site, holder->data);
    return world;
}

}  // namespace Velmara3D::World
