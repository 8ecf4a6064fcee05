// SPDX-License-Identifier: MIT
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::ui;

namespace {

// One row of the scale table: a screen, a mode, a match weight and the scale expected against the
// fixed 1280 x 720 reference. The name becomes part of the gtest name unchanged, so it has to be
// unique and made of letters, digits or underscores.
struct ScaleCase {
    const char* name;
    int width, height;
    ScreenMatchMode mode;
    float match;
    float scale;
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, FollowsTheScreenFromTheReference) {
    const ScaleCase& c = GetParam();
    // The tolerance is needed because ratios such as 600 / 720 have no exact float. At 800 x 600
    // the width ratio is 0.625 and the height ratio 0.8333; Expand takes the smaller one and
    // Shrink the larger.
    EXPECT_NEAR(CanvasScaler::ScaleFor(c.width, c.height, {1280, 720}, c.mode, c.match), c.scale, 1e-4);
}

constexpr ScreenMatchMode kExpand = ScreenMatchMode::Expand;
constexpr ScreenMatchMode kShrink = ScreenMatchMode::Shrink;
constexpr ScreenMatchMode kMatch = ScreenMatchMode::MatchWidthOrHeight;

// Failure messages name the case.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScale,
    ::testing::Values(ScaleCase{"ReferenceIsOne", 1280, 720, kExpand, 0, 1},
                      ScaleCase{"ExpandAt800x600TakesTheNarrowerSide", 800, 600, kExpand, 0, 0.625f},
                      ScaleCase{"ExpandAt1920x1080", 1920, 1080, kExpand, 0, 1.5f},
                      ScaleCase{"ExpandOnAVeryWideScreenFollowsTheHeight", 2560, 720, kExpand, 0, 1},
                      ScaleCase{"ShrinkAt800x600TakesTheWiderSide", 800, 600, kShrink, 0, 600.0f / 720},
                      ScaleCase{"MatchWidth", 800, 600, kMatch, 0, 0.625f},
                      ScaleCase{"MatchHeight", 800, 600, kMatch, 1, 600.0f / 720},
                      ScaleCase{"MatchHalfwayIsTheGeometricMean", 640, 720, kMatch, 0.5f, 0.70710678f},
                      ScaleCase{"AnEmptyScreenKeepsOne", 0, 0, kExpand, 0, 1}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

// Sets the global screen size for one scope. Declare it before the Runtime: the size is then in
// place when the runtime starts, and is put back only after the runtime is gone.
struct ScreenSize {
    ScreenSize(int w, int h) {
        Screen::width = w;
        Screen::height = h;
    }
    // Goes back to fixed values, not to the size found on entry, so a nested ScreenSize would not
    // bring back the outer one.
    ~ScreenSize() {
        Screen::width = 1280;
        Screen::height = 720;
    }
};

TEST(CanvasScaler, ARootCanvasAlwaysHoldsTheReferenceAndFollowsAResize) {
    ScreenSize screen(800, 600);
    Runtime rt;
    Object* root = CreateUIObject("Canvas", nullptr);
    auto* canvas = root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.625f) << "set when the scaler wakes, before any frame";
    Vector2 size = GetRectTransform(root)->rect().size();
    // 800 / 0.625 = 1280 and 600 / 0.625 = 960, so the canvas is exactly as wide as the reference
    // and taller than it. The slack covers rounding.
    EXPECT_GE(size.x, 1280 - 1e-3f);
    EXPECT_GE(size.y, 720 - 1e-3f);
    Screen::width = 1920;
    Screen::height = 1080;
    // The resize only writes two static fields, so a frame runs before the new scale is read. Both
    // ratios are now 1.5.
    rt.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
}

TEST(CanvasScaler, ANestedCanvasKeepsItsRootsScale) {
    ScreenSize screen(800, 600);
    Runtime rt;
    Object* root = CreateUIObject("Canvas", nullptr);
    root->AddComponent<Canvas>();
    Object* nested = CreateUIObject("Nested", root);
    auto* inner = nested->AddComponent<Canvas>();
    nested->AddComponent<CanvasScaler>();
    rt.Step(1.0 / 60);
    // A scaler acting here would have produced 0.625. The root has no scaler of its own, so its 1
    // shows that the nested one did not write to it either.
    EXPECT_FLOAT_EQ(inner->scaleFactor(), 1);
    EXPECT_FLOAT_EQ(root->GetComponent<Canvas>()->scaleFactor(), 1);
}

}  // namespace
