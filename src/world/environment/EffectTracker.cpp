// SPDX-License-Identifier: MIT
#include "src/world/environment/EffectTracker.h"

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "src/app/CameraActivationManager.h"

namespace Velmara3D::World::Environment {

// Computes a release position from the camera and writes it to the emitter found at Start. The
// rotation turns the camera's whole position about the world origin, not just a direction, so a
// non-zero rotationOffset can move the box far from the viewer.
engine::Vector3 EffectShapePosition(engine::Vector3 camera, engine::Vector3 rotationOffset,
                                    engine::Vector3 offset) {
    return engine::Quaternion::Euler(rotationOffset) * camera + offset;
}

void EffectTracker::Start() {
    particleSystem_ = engine::Ref<engine::render::ParticleEmitter>(
        GetComponent<engine::render::ParticleEmitter>());
}

void EffectTracker::Update() {
    // Pinning the object at the origin keeps its own position from being added to the shape's,
    // which is already in world space.
    transform().SetPosition({0, 0, 0});
    auto* emitter = particleSystem_.get();
    auto* cameras = CameraManagements::CameraActivationManager::Instance;
    engine::render::Camera* camera = cameras ? cameras->CurrentCamera() : nullptr;
    if (!emitter || !camera) return;
    emitter->shapePosition =
        EffectShapePosition(camera->transform().position(), rotationOffset, offset);
}

}  // namespace Velmara3D::World::Environment
