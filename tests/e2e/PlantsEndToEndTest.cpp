// SPDX-License-Identifier: MIT
// The site's plants as a person sees them in the headless client: the
// trees, bushes and hedges stand in the overview, and a user who moves the
// month from January to June in the time window sees the trees' winter
// leaves turn green.
#include <gtest/gtest.h>

#include "tests/e2e/ClientSession.h"
#include "tests/e2e/LocaleTable.h"
#include "tests/e2e/RunProgram.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace velmara_test {
namespace {

constexpr const char* kUser = "bob";
constexpr const char* kPassword = "bob-demo-pass";

bool Greenish(Rgb c) { return c.g > c.r + 12 && c.g > c.b; }
// The winter leaves: a pale brown, more red than green, more green than blue.
bool WinterBrown(Rgb c) { return c.r >= c.g && c.g > c.b && c.r > 60; }

TEST(PlantsEndToEnd, TheTreesStandInTheOverviewAndTurnGreenWhenTheMonthLeavesWinter) {
    std::string error;
    auto webApi = WebApiDevProcess::Start(WebApiDevProcess::DefaultDataDir(), false, &error);
    ASSERT_TRUE(webApi) << error;
    auto table = LocaleTable::Load(LocaleTable::ShippedFile(), &error);
    ASSERT_TRUE(table) << error;
    const std::string january = table->Text("months-1", "zh-CN").value_or("");
    const std::string june = table->Text("months-6", "zh-CN").value_or("");
    ASSERT_FALSE(january.empty());
    ASSERT_FALSE(june.empty());

    ClientSession session(::testing::UnitTest::GetInstance()->current_test_info()->name());
    ProgramResult run =
        session.Run("plants-seasons.json",
                    {{"user", kUser}, {"password", kPassword}, {"january", january}, {"june", june}},
                    webApi->BaseUrl(), false);
    ASSERT_EQ(run.exitCode, 0) << ScriptFailure(run) << "\n" << run.Describe() << "\n" << run.output;

    auto winter = session.Shot("winter.png", &error);
    ASSERT_TRUE(winter) << error;
    auto summer = session.Shot("summer.png", &error);
    ASSERT_TRUE(summer) << error;

    // Same view in both: the pixels that changed from winter brown to green
    // are the deciduous trees' crowns.
    int turnedGreen = 0;
    for (int y = 0; y < summer->height(); ++y)
        for (int x = 0; x < summer->width(); ++x)
            if (WinterBrown(winter->At(x, y)) && Greenish(summer->At(x, y))) ++turnedGreen;
    EXPECT_GE(turnedGreen, 400) << "crowns that took their summer leaves";
}

}  // namespace
}  // namespace velmara_test
