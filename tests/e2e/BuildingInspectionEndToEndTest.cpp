// SPDX-License-Identifier: MIT
// Inspecting a building as a person does, in the headless client against the
// local web API: from the overview the user opens the library's label, asks
// for more information and is in the building inspection with the library's
// name as the title; the settings window opens the inside view, the floor
// buttons step through the floors, and the way back returns to the overview.
// After a snowfall the floors of the inside view stay bare.
#include <gtest/gtest.h>

#include <memory>

#include "tests/e2e/ClientSession.h"
#include "tests/e2e/LocaleTable.h"
#include "tests/e2e/RunProgram.h"
#include "tests/e2e/SessionTest.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace velmara_test {
namespace {

class BuildingInspectionEndToEnd : public SessionTest {};

// The highlight of the floor shown: the floor's pale stone under a warm glow.
bool IsHighlightedFloor(Rgb c) { return c.r > 150 && c.r > c.b + 40 && c.g > c.b + 15; }

TEST_F(BuildingInspectionEndToEnd, FromTheOverviewTheUserInspectsTheLibraryStepsThroughItsFloorsAndLeaves) {
    std::string error;
    auto table = LocaleTable::Load(LocaleTable::ShippedFile(), &error);
    ASSERT_TRUE(table) << error;
    const std::string title = table->Text("site-bld-library", "zh-CN").value_or("");
    const std::string top = table->Text("site-floor-4", "zh-CN").value_or("");
    ASSERT_FALSE(title.empty() || top.empty());

    ProgramResult run = session_->Run("building-inspection.json",
                                      {{"user", "alice"}, {"password", "alice-demo-pass"}, {"title", title}, {"top", top}},
                                      webApi_->BaseUrl(), false);
    ASSERT_EQ(run.exitCode, 0) << ScriptFailure(run) << "\n" << run.Describe() << "\n" << run.output;
    EXPECT_NE(run.output.find("Load Building Inspection Mode library"), std::string::npos) << run.output;
    // The script itself checked the modes, the title and the first floor button's name.

    // Outside: the library whole in the middle of the view, the grass around it.
    std::optional<Screenshot> outside = Shot("inspection-outside.png");
    ASSERT_TRUE(outside);
    // Inside at the second floor: the exterior is gone, the floor glows in the middle.
    std::optional<Screenshot> floor = Shot("inspection-floor-2.png");
    ASSERT_TRUE(floor);
    auto [middle, share] = floor->Dominant(PixelRect::Centred(640, 330, 60, 40));
    EXPECT_TRUE(IsHighlightedFloor(middle)) << "the middle of the inside view is mostly " << middle.Describe();
    auto [before, beforeShare] = outside->Dominant(PixelRect::Centred(640, 330, 60, 40));
    EXPECT_GT(middle.DistanceTo(before), 30) << "the inside view looks like the outside: " << before.Describe();
    // The title bar at the top carries the name: dark bar, light letters.
    RegionInk name = floor->Ink(PixelRect::Centred(640, 720 - 98, 300, 36));
    EXPECT_GT(name.inkColumns, 20) << name.Describe();
    // The floor buttons at the right edge: four of them one above the other.
    RegionInk buttons = floor->Ink(PixelRect{1116, 210, 1256, 510});
    EXPECT_GT(buttons.inkRows, 60) << buttons.Describe();
}

// Snow lies on the site, not inside the buildings: after a snowfall the
// library's top floor in the inside view keeps its own colour under the
// highlight.
TEST_F(BuildingInspectionEndToEnd, AfterASnowfallTheInsideViewsFloorsStayBare) {
    std::string error;
    auto table = LocaleTable::Load(LocaleTable::ShippedFile(), &error);
    ASSERT_TRUE(table) << error;
    const std::string snow = table->Text("weather-snow", "zh-CN").value_or("");
    ASSERT_FALSE(snow.empty());

    ProgramResult run = session_->Run("snow-inspection.json",
                                      {{"user", "alice"}, {"password", "alice-demo-pass"}, {"snow", snow}},
                                      webApi_->BaseUrl(), false);
    ASSERT_EQ(run.exitCode, 0) << ScriptFailure(run) << "\n" << run.Describe() << "\n" << run.output;
    std::optional<Screenshot> floor = Shot("snow-floor-4.png");
    ASSERT_TRUE(floor);
    // The top floor's glowing top, above the lower floors (y up).
    auto [middle, share] = floor->Dominant(PixelRect::Centred(640, 470, 60, 40));
    EXPECT_TRUE(IsHighlightedFloor(middle)) << "the top floor's middle is mostly " << middle.Describe();
    // Snow under the glow would pale it: its blue near 175 where the bare
    // floor keeps it near 125.
    EXPECT_LT(middle.b, 150) << "snow on the top floor: " << middle.Describe();
}

}  // namespace
}  // namespace velmara_test
