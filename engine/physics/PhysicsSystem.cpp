// SPDX-License-Identifier: MIT
#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

// Keeps one PhysicsWorld per scene in worlds_ and drives them all from the runtime's stages. Input
// only marks each world's transforms as old, while FixedStep runs the simulation with the fixed
// delta. CreatePhysicsWorld goes through Physics, so the first world made also adds the system to
// the runtime.
PhysicsWorld* PhysicsSystem::WorldOf(const Scene* scene) const {
    auto it = worlds_.find(scene);
    return it == worlds_.end() ? nullptr : it->second.get();
}

void PhysicsSystem::OnStage(FrameStage stage, Runtime& runtime) {
    if (stage == FrameStage::FixedStep) {
        const float dt = static_cast<float>(runtime.time().fixedDeltaTime);
        for (auto& [scene, world] : worlds_) world->Step(dt);
    } else if (stage == FrameStage::Input) {
        // The frame's first query syncs what moved since the last step.
        for (auto& [scene, world] : worlds_) world->MarkTransformsChanged();
    }
}

PhysicsSystem& Physics(Runtime& runtime) {
    if (auto* s = runtime.GetSystem<PhysicsSystem>()) return *s;
    auto system = std::make_shared<PhysicsSystem>();
    PhysicsSystem* raw = system.get();
    // The subscription is stored in the system whose address the callback captures. Erasing a
    // scene that has no world does nothing.
    raw->unloaded_ = runtime.sceneUnloaded.Subscribe([raw](Scene* s) { raw->worlds_.erase(s); });
    runtime.AddSystem(std::move(system));
    return *raw;
}

PhysicsWorld& CreatePhysicsWorld(Runtime& runtime, Scene& scene, PhysicsWorldSettings settings) {
    PhysicsSystem& system = Physics(runtime);
    if (PhysicsWorld* w = system.WorldOf(&scene)) return *w;
    auto world = std::make_unique<PhysicsWorld>(settings);
    PhysicsWorld& w = *world;
    system.worlds_.emplace(&scene, std::move(world));
    // AddBody and AddCollider only queue their entries, so a collider finds its body at the first
    // flush whichever of the two joined first.
    for (Object* root : scene.GetRootObjects()) {
        for (Rigidbody* b : root->GetComponentsInChildren<Rigidbody>())
            if (b->isActiveAndEnabled()) w.AddBody(*b);
        for (Collider* c : root->GetComponentsInChildren<Collider>())
            if (c->isActiveAndEnabled()) w.AddCollider(*c);
    }
    return w;
}

}  // namespace engine::physics
