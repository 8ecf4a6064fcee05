// SPDX-License-Identifier: MIT
#include "src/drone/DroneController.h"

#include "engine/core/Runtime.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "src/drone/DroneAdvancedController.h"
#include "src/drone/DroneSensor.h"
#include "src/drone/Rotor.h"
#include "src/input/InputProxy.h"

namespace Tolvik::VavodIdudazore {

void DroneController::SetPower(int index, float power) {
    if (index < 0 || index >= 4) return;
    if (auto* r = rotors[index].get()) r->currentPower = power < 0 ? 0 : (power > 1 ? 1 : power);
}

engine::Vector2 DroneController::CubeToCircMapping(engine::Vector2 input) { return input; }
void DroneController::TakeOff() {}
bool DroneController::OutOfFence() const { return false; }
void DroneController::ResetPids() {}
void DroneController::CallEvent(const AircraftEventPtr& e) { AircraftEvent(e); }
void DroneController::GpsPControl(DroneControlInput) {}
void DroneController::GpsControl(DroneControlInput) {}
void DroneController::VelocityControl(DroneControlInput) {}
void DroneController::AttiControl(DroneControlInput) {}
void DroneController::LandingDetection(DroneControlInput) {}
void DroneController::PointControlV2(engine::Vector3, float) {}
void DroneController::StopPointControl() {}
void DroneController::PlaceAt(engine::Vector3, engine::Quaternion) {}
void DroneController::ResetGpsPPoints() {}
void DroneController::ReadInput() {}
void DroneController::FixedStep(float) {}
float DroneController::WorldYaw() const { return transform().eulerAngles().y; }
engine::Vector3 DroneController::LocalEulerAngles() const { return transform().localEulerAngles(); }
engine::Vector3 DroneController::Position() const { return _rigidbody ? _rigidbody->position() : engine::Vector3{}; }
float DroneController::CurrentZoom() const { return 1; }
void DroneController::Awake() { mobilePlatform = engine::Application::isMobilePlatform(); }
void DroneController::Start() {}
void DroneController::Update() { ReadInput(); }
void DroneController::FixedUpdate() { FixedStep(static_cast<float>(runtime().time().fixedDeltaTime)); }

}  // namespace Tolvik::VavodIdudazore
