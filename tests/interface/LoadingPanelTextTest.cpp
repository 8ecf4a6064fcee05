// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "src/ui/PickLoadingTip.h"
#include "src/ui/ProgressPercentText.h"
#include "src/ui/StackTopPrompts.h"

namespace Velmara3D::UI {
namespace {

// Checks three plain functions by calling them directly with fixed inputs, without a runtime or
// fixture. They turn a progress value into a percentage text, pick the index of the next tip, and
// compute the vertical positions of stacked prompts. The picker takes its draw as a callable, so
// the tests can script the numbers and see how often it was asked.
TEST(ProgressPercentTextTest, TruncatesTheSinglePrecisionPercentage) {
    struct Case {
        float progress;
        const char* text;
    };
    // 0.29f times 100 rounds to 29 in single precision, while in double precision it would
    // truncate to 28.
    const Case cases[] = {
        {0, "0%"},      {0.05f, "5%"},     {0.1f, "10%"},  {0.29f, "29%"}, {0.92f, "92%"},
        {0.999f, "99%"}, {1, "100%"},      {-0.1f, "-10%"}, {-0.005f, "0%"}, {1.5f, "150%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        EXPECT_EQ(ProgressPercentText(c.progress), c.text);
    }
}

TEST(ProgressPercentTextTest, ValuesWithoutAnIntegerPercentageStayDefined) {
    EXPECT_EQ(ProgressPercentText(std::nanf("")), "0%");
    EXPECT_EQ(ProgressPercentText(std::numeric_limits<float>::infinity()),
              std::to_string(std::numeric_limits<int>::max()) + "%");
    EXPECT_EQ(ProgressPercentText(-1e30f), std::to_string(std::numeric_limits<int>::min()) + "%");
}

// Returns the scripted indices in turn.
struct ScriptedDraw {
    std::vector<int> values;
    size_t next = 0;
    int operator()(int) { return values.at(next++); }
};

TEST(PickLoadingTipTest, NeverRepeatsTheLastTipUnlessItIsTheOnlyOne) {
    // The last tip is 1, so the draws 1, 1, 1 are rejected and 2 is accepted, four in all.
    // std::ref keeps the count in this object rather than in a copy.
    ScriptedDraw draw{{1, 1, 1, 2}};
    EXPECT_EQ(PickLoadingTip(3, 1, std::ref(draw)), 2);
    EXPECT_EQ(draw.next, 4u);

    ScriptedDraw only{{0}};
    EXPECT_EQ(PickLoadingTip(1, 0, std::ref(only)), 0);

    ScriptedDraw first{{0}};
    EXPECT_EQ(PickLoadingTip(2, -1, std::ref(first)), 0);
}

TEST(PickLoadingTipTest, NoTipsGiveNoIndexWithoutDrawing) {
    bool drawn = false;
    EXPECT_EQ(PickLoadingTip(0, -1, [&](int) { drawn = true; return 0; }), std::nullopt);
    EXPECT_FALSE(drawn);
}

TEST(StackTopPromptsTest, StacksBelowTheDistanceAndClosesTheGapOfACollapsingPrompt) {
    EXPECT_TRUE(StackTopPrompts(20, {}).empty());
    // Each height above pushes a prompt down: -20, then -20 - 30 = -50, then -50 - 30 = -80.
    EXPECT_EQ(StackTopPrompts(20, {{30, 0}, {30, 0}, {40, 0}}), (std::vector<float>{-20, -50, -80}));
    // The first prompt half collapsed: the ones below have moved up by half its height.
    EXPECT_EQ(StackTopPrompts(20, {{30, 0.5f}, {30, 0}, {40, 0}}), (std::vector<float>{-20, -35, -65}));
    // Fully collapsed: the second takes the first slot.
    EXPECT_EQ(StackTopPrompts(20, {{30, 1}, {30, 0}}), (std::vector<float>{-20, -20}));
}

}  // namespace
}  // namespace Velmara3D::UI
