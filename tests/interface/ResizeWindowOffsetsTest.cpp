// SPDX-License-Identifier: MIT
#include "src/ui/ResizeWindowOffsets.h"

#include <gtest/gtest.h>

namespace Velmara3D::UI {
namespace {

using engine::Vector2;

// A 300 x 200 window centred on its anchor.
constexpr ResizeOrigin kWindow{{-150, -100}, {150, 100}, {300, 200}};
constexpr Vector2 kMin{200, 100};
constexpr Vector2 kMax{600, 400};

struct ResizeCase {
    const char* name;
    Vector2 edge, delta;
    Vector2 offsetMin, offsetMax;
};

TEST(ResizeWindowOffsetsTest, EachHandleMovesItsSidesWithinTheLimits) {
    const ResizeCase cases[] = {
        // The left edge dragged 150 to the right stops at the minimum width 200.
        {"left past min", {-1, 0}, {150, 0}, {-50, -100}, {150, 100}},
        {"left outwards", {-1, 0}, {-40, 0}, {-190, -100}, {150, 100}},
        {"left past max", {-1, 0}, {-1000, 0}, {-450, -100}, {150, 100}},
        {"right past max", {1, 0}, {1000, 0}, {-150, -100}, {450, 100}},
        {"right inwards", {1, 0}, {-60, 0}, {-150, -100}, {90, 100}},
        {"top past min", {0, 1}, {0, -500}, {-150, -100}, {150, 0}},
        {"bottom outwards", {0, -1}, {0, -50}, {-150, -150}, {150, 100}},
        // A corner with edge (1, -1) changes the right and the bottom side together.
        {"bottom-right corner", {1, -1}, {50, -30}, {-150, -130}, {200, 100}},
        {"top-left corner", {-1, 1}, {-20, 20}, {-170, -100}, {150, 120}},
        // The pointer moving along an axis the handle does not own changes nothing there.
        {"right edge ignores y", {1, 0}, {10, 80}, {-150, -100}, {160, 100}},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResizedOffsets r = ResizeWindowOffsets(kWindow, c.edge, c.delta, kMin, kMax);
        EXPECT_FLOAT_EQ(r.offsetMin.x, c.offsetMin.x);
        EXPECT_FLOAT_EQ(r.offsetMin.y, c.offsetMin.y);
        EXPECT_FLOAT_EQ(r.offsetMax.x, c.offsetMax.x);
        EXPECT_FLOAT_EQ(r.offsetMax.y, c.offsetMax.y);
    }
}

TEST(ResizeWindowOffsetsTest, AWindowBelowItsMinimumKeepsTheUnmovedSide) {
    // 150 wide with a minimum of 200: a small drag of the right edge grows it to 200 to the
    // right; the left side does not jump.
    const ResizeOrigin narrow{{-75, -100}, {75, 100}, {150, 200}};
    ResizedOffsets r = ResizeWindowOffsets(narrow, {1, 0}, {10, 0}, kMin, kMax);
    EXPECT_FLOAT_EQ(r.offsetMin.x, -75);
    EXPECT_FLOAT_EQ(r.offsetMax.x, 125);
    EXPECT_FLOAT_EQ(r.offsetMin.y, -100);
    EXPECT_FLOAT_EQ(r.offsetMax.y, 100);
}

TEST(ResizeWindowOffsetsTest, AMaximumBelowTheMinimumPinsTheSizeAtTheMinimum) {
    for (float dx : {-500.0f, 0.0f, 500.0f}) {
        SCOPED_TRACE(dx);
        ResizedOffsets r = ResizeWindowOffsets(kWindow, {1, 0}, {dx, 0}, {250, 100}, {100, 400});
        EXPECT_FLOAT_EQ(r.offsetMax.x - r.offsetMin.x, 250);
        EXPECT_FLOAT_EQ(r.offsetMin.x, -150);
    }
}

}  // namespace
}  // namespace Velmara3D::UI
