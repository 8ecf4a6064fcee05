// SPDX-License-Identifier: MIT
#include "src/drone/Gimbal.h"

#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/SmoothDamp.h"
#include "engine/replication/NetworkIdentity.h"
#include "src/drone/DroneController.h"

namespace Tolvik::VavodIdudazore {

namespace {

// The signed smallest turn from a to b, in (-180, 180].
float DeltaAngle(float a, float b) {
    // fmod keeps the sign of its input and leaves a value inside (-360, 360), so one correction is
    // enough: from 10 to 350 the raw 340 becomes -20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

}  // namespace

void Gimbal::Awake() {
    if (!imaginaryGimbal) {
        engine::Object* helper = engine::Object::Create("ImaginaryGimbal", gameObject());
        imaginaryGimbal = engine::Ref<engine::Object>(helper);
    }
}

void Gimbal::Start() {
    // Starting at the commanded heading, with the same half-turn offset FrameStep uses, keeps the
    // head from swinging round on the first frame.
    if (auto* c = controller.get()) _currentDirection = c->targetDirection - 180;
}

void Gimbal::Update() {
    // A gimbal without a network identity, or not yet spawned, counts as the owner's, so it also
    // works offline.
    const auto* id = identity();
    if (!id || !id->spawned() || isOwned()) FrameStep(static_cast<float>(runtime().time().deltaTime));
}

void Gimbal::FrameStep(float dt) {
    // Clamped here because other code writes xAngle directly; minX must not exceed maxX.
    xAngle = std::clamp(xAngle, minX, maxX);
    if (auto* c = controller.get()) {
        const float delta = DeltaAngle(_currentDirection, c->targetDirection - 180);
        // The smoothing target is the current yaw plus the shortest turn, not the raw heading, so
        // crossing the 360 wrap never causes a long spin. _currentDirection may therefore run past
        // 360.
        _currentDirection = engine::SmoothDamp(_currentDirection, _currentDirection + delta, _velocityY, ylerp,
                                               engine::kNoSpeedLimit, dt);
    }
    if (!isGimbalInProtection) {
        if (auto* m = mainPart.get()) m->transform().SetEulerAngles({xAngle, _currentDirection, yAngle - 180});
    }
    if (auto* helper = imaginaryGimbal.get()) {
        helper->transform().SetEulerAngles({xAngle, _currentDirection - 180, yAngle});
        // Setting world angles and then reading local ones expresses the head's orientation
        // relative to the helper's parent, which gives the joints their share of the drone's tilt.
        // The order matters.
        const engine::Vector3 local = helper->transform().localEulerAngles();
        if (auto* z = partZ.get()) z->transform().SetLocalEulerAngles({0, local.y, 0});
        if (auto* y = partY.get()) y->transform().SetLocalEulerAngles({180, 0, -local.z});
    }
}

}  // namespace Tolvik::VavodIdudazore
