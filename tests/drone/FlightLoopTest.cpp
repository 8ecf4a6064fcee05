// SPDX-License-Identifier: MIT
// The flight controller closed around the integrator, with gusts and the
// barometer's noise on and their draws seeded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/drone/DroneRig.h"

namespace {

using namespace Tolvik::VavodIdudazore;
using namespace Tolvik::VavodIdudazore::Testing;

TEST(FlightLoopTest, HoverHoldsWithinTenCentimetresForTenSeconds) {
    DroneRig rig;
    rig.TakeOffTo(10);
    ASSERT_EQ(rig.c->aircraftState, State::InFlight);
    rig.Seconds(5);  // settle after the climb
    const engine::Vector3 held = rig.Position();
    float worst = 0;
    for (int i = 0; i < 500; ++i) {
        rig.Frames(1);
        worst = std::max(worst, engine::Vector3::Distance(rig.Position(), held));
    }
    std::printf("hover worst %.3f at %.2f\n", worst, held.y);
    EXPECT_LT(worst, 0.1f);
}

}  // namespace
