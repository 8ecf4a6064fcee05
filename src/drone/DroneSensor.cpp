// SPDX-License-Identifier: MIT
#include "src/drone/DroneSensor.h"

#include "engine/core/Runtime.h"

namespace Tolvik::VavodIdudazore {

// Only a seed of 0 reaches for random_device.
void DroneSensor::Seed() {
    random_.seed(seed != 0 ? seed : std::random_device{}());
    seeded_ = true;
}

// Without a body the reading is the origin.
engine::Vector3 DroneSensor::GetPositionFromGPS() const { return body ? body->position() : engine::Vector3{}; }

float DroneSensor::GetAltitudeFromBarometer() {
    if (!seeded_) Seed();
    // Whole numbers in [-1, 1): -1 or 0.
    std::uniform_int_distribution<int> draw(-1, 0);
    // With the curve from AddDroneFlight, a precision of 0.1 at height 10 reads 9.9 or 10.
    const float r = static_cast<float>(draw(random_));
    return GetPositionFromGPS().y + barometerAltitudePrecisionScattering.Evaluate(r) * barometerAltitudePrecision;
}

// Makes one barometer draw; extra calls to GetAltitudeFromBarometer shift a seeded sequence.
void DroneSensor::Sample() {
    gpsPosition = GetPositionFromGPS();
    rigidbodyV = body ? body->velocity() : engine::Vector3{};
    barometerAltitude = GetAltitudeFromBarometer();
}

}  // namespace Tolvik::VavodIdudazore
