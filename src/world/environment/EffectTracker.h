// SPDX-License-Identifier: MIT
#pragma once
// Keeps a weather emitter's release box around the viewer: every frame its
// object stands at the world origin and the emitter's shape position is the
// current camera's world position (CameraActivationManager's current camera)
// turned by the Euler angles `rotationOffset` (degrees) plus `offset`, so
// rain and snow fall around the viewer wherever the camera goes. Without a
// camera manager or camera the shape stays where it was.
//
// Sits on the object of the emitter it moves (found at Start). Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleEmitter.h"

namespace Velmara3D::World::Environment {

// Where an emitter's shape goes for a camera at `camera`.
engine::Vector3 EffectShapePosition(engine::Vector3 camera, engine::Vector3 rotationOffset,
                                    engine::Vector3 offset);

class EffectTracker : public engine::Component {
  public:
    engine::Vector3 offset{0, 0, 0};
    engine::Vector3 rotationOffset{0, 0, 0};

    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::render::ParticleEmitter> particleSystem_;
};

}  // namespace Velmara3D::World::Environment
