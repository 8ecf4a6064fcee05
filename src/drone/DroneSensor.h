// SPDX-License-Identifier: MIT
#pragma once
// The drone's position, velocity and barometer, sampled once per frame from
// the drone's body (the flight controller's fixed steps use the values of
// the last frame). The barometer reads the height plus
// `barometerAltitudePrecisionScattering`(r) x `barometerAltitudePrecision`
// metres, with r drawn uniformly from the two whole numbers -1 and 0.
// Draws come from the sensor's own generator; a non-zero `seed` makes them
// repeat run after run. Main thread only.

#include <cstdint>
#include <memory>
#include <random>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "src/drone/DroneBody.h"

namespace Tolvik::VavodIdudazore {

class DroneSensor : public engine::Component {
  public:
    // Metres of barometer error at a curve value of 1.
    float barometerAltitudePrecision = 0;
    engine::AnimationCurve barometerAltitudePrecisionScattering;
    engine::Vector3 gpsPosition;
    engine::Vector3 rigidbodyV;
    float barometerAltitude = 0;

    std::shared_ptr<DroneBody> body;
    // Read at the first draw; 0: a different sequence each run.
    uint32_t seed = 0;

    engine::Vector3 GetPositionFromGPS() const;
    float GetAltitudeFromBarometer();
    // Reads the body now (what Update does each frame).
    void Sample();

    void Update() override { Sample(); }

  private:
    void Seed();
    std::mt19937 random_;
    bool seeded_ = false;
};

}  // namespace Tolvik::VavodIdudazore
