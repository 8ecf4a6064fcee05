// SPDX-License-Identifier: MIT
#include "src/ui/ConfineInParent.h"

#include <gtest/gtest.h>

namespace Velmara3D::UI {
namespace {

using engine::Vector2;

// A window anchored at the centre of an 800 x 600 parent, pivot in its middle.
RectPlacement Centred(Vector2 size, Vector2 anchoredPosition) {
    Vector2 half{size.x / 2, size.y / 2};
    return {{800, 600}, {0.5f, 0.5f}, {0.5f, 0.5f}, anchoredPosition - half, anchoredPosition + half,
            {0.5f, 0.5f}};
}

struct ConfineCase {
    const char* name;
    Vector2 size, anchoredPosition;
    Vector2 pivotFromLowerLeft;
};

TEST(ConfineInParentTest, PushesTheWindowBackInsideOnEachSide) {
    const ConfineCase cases[] = {
        {"inside stays", {200, 100}, {0, 0}, {400, 300}},
        {"inside off-centre stays", {200, 100}, {250, -200}, {650, 100}},
        {"right side touches the right edge", {200, 100}, {350, 0}, {700, 300}},
        {"left side touches the left edge", {200, 100}, {-350, 0}, {100, 300}},
        {"top side touches the top edge", {200, 100}, {0, 290}, {400, 550}},
        {"bottom side touches the bottom edge", {200, 100}, {0, -400}, {400, 50}},
        {"corner", {200, 100}, {500, 500}, {700, 550}},
        {"wider than the parent aligns left", {1000, 100}, {300, 0}, {500, 300}},
        {"taller than the parent aligns bottom", {200, 900}, {0, -20}, {400, 450}},
        {"wider than the parent and out on the left", {1000, 100}, {-300, 0}, {500, 300}},
    };
    for (const ConfineCase& c : cases) {
        SCOPED_TRACE(c.name);
        Vector2 p = ConfineInParent(Centred(c.size, c.anchoredPosition));
        EXPECT_FLOAT_EQ(p.x, c.pivotFromLowerLeft.x);
        EXPECT_FLOAT_EQ(p.y, c.pivotFromLowerLeft.y);
    }
}

TEST(ConfineInParentTest, AWindowLargerThanItsParentSettlesInOnePlace) {
    // Applied frame after frame, the result must not move again.
    RectPlacement r = Centred({1000, 900}, {300, 200});
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        Vector2 p = ConfineInParent(r);
        EXPECT_FLOAT_EQ(p.x, 500);
        EXPECT_FLOAT_EQ(p.y, 450);
        r = Centred({1000, 900}, p - Vector2{400, 300});
    }
}

TEST(ConfineInParentTest, UsesAnchorsAndPivotOfTheWindow) {
    // Anchored at the parent's lower-left corner, pivot at the window's lower-left corner,
    // 50 units out on the left.
    RectPlacement r{{800, 600}, {0, 0}, {0, 0}, {-50, 10}, {150, 110}, {0, 0}};
    Vector2 p = ConfineInParent(r);
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 10);
}

}  // namespace
}  // namespace Velmara3D::UI
