// SPDX-License-Identifier: MIT
#include "src/drone/ui/FollowCamera.h"

#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/SmoothDamp.h"
#include "src/drone/DroneAdvancedController.h"
#include "src/drone/Gimbal.h"

namespace Tolvik::VavodIdudazore {

// Start places the smoothed point on the drone, so the first step has no distance to glide.
// FixedUpdate then runs Step, which carries `followPos` and `pvelocity` from one step to the next.
void FollowCamera::Start() {
    viewX = 30;
    if (engine::Object* drone = followTransform.get()) followPos = drone->transform().position();
}

void FollowCamera::Step(float dt) {
    engine::Object* drone = followTransform.get();
    if (!drone) return;
    DroneAdvancedController* advanced = advancedController.get();
    Gimbal* gimbal = advanced ? advanced->gimbal.get() : nullptr;
    const float pitch = gimbal ? gimbal->xAngle : 0;
    // A pitch of -30 gives 30 degrees above the horizontal; without a gimbal the view is level.
    viewX = pitch <= -90 ? kStraightDownViewX : -pitch;
    const float yaw = drone->transform().eulerAngles().y;
    // The added 180 degrees turn the drone's forward direction to point behind it.
    const engine::Vector3 d = engine::Quaternion::Euler(-viewX, yaw + viewY + 180, 0) * engine::Vector3::Forward();
    const engine::Vector3 target = drone->transform().position();
    followPos = engine::SmoothDamp(followPos, target, pvelocity, smoothTime, engine::kNoSpeedLimit, dt);
    transform().SetPosition(followPos + d * distance);
    // Aiming at the true position, after the move, keeps the drone centred while `followPos` lags.
    transform().LookAt(target);
}

void FollowCamera::FixedUpdate() { Step(static_cast<float>(runtime().time().fixedDeltaTime)); }

}  // namespace Tolvik::VavodIdudazore
