// SPDX-License-Identifier: MIT
// The minimap in the headless client against the local web API: a signed-in
// user enters the person view, opens the map from the function bar, sees the
// site's picture with the person's own marker at its centre, zooms in with
// the map's tool bar, and opens a building's information panel from its
// marker on the map.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/e2e/ClientSession.h"
#include "tests/e2e/LocaleTable.h"
#include "tests/e2e/RunProgram.h"
#include "tests/e2e/SessionTest.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace velmara_test {
namespace {

constexpr const char* kUser = "alice";
constexpr const char* kPassword = "alice-demo-pass";

class MiniMapEndToEnd : public SessionTest {
  protected:
    ProgramResult Run(const std::string& script) {
        return session_->Run(script, {{"user", kUser}, {"password", kPassword}}, webApi_->BaseUrl(), false);
    }

};

// The person's marker: the map's orange arrow (the body's shirt is red, with
// far less green).
bool IsMarker(Rgb c) { return c.r > 220 && c.g > 80 && c.g < 150 && c.b < 70; }
bool IsMapGround(Rgb c) { return c.g > c.r + 5 && c.g > c.b + 10; }
bool IsMapRoad(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 190; }

// The centre of the marker's pixels, or (-1, -1) when fewer than 30 are seen.
std::pair<int, int> FindMarker(const Screenshot& shot) {
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (IsMarker(shot.At(x, y))) {
                sx += x;
                sy += y;
                ++n;
            }
    if (n < 30) return {-1, -1};
    return {static_cast<int>(sx / n), static_cast<int>(sy / n)};
}

TEST_F(MiniMapEndToEnd, APersonOpensTheMapSeesTheSiteAroundItsMarkerAndZoomsIn) {
    ProgramResult run = Run("minimap.json");
    ASSERT_EQ(run.exitCode, 0) << ScriptFailure(run) << "\n" << run.Describe() << "\n" << run.output;
    // The script saw the scale bar read 20 m when the map opened and 10 m
    // after two presses of the zoom button.
    std::optional<Screenshot> map = Shot("minimap.png");
    std::optional<Screenshot> zoomed = Shot("minimap-zoomed.png");
    ASSERT_TRUE(map && zoomed);

    // The map follows the person: its marker is drawn inside the map, with
    // the site's picture around it (grass, the avenue the person stands on,
    // the teaching buildings on both sides).
    auto [mx, my] = FindMarker(*map);
    ASSERT_GE(mx, 0) << "no marker on the map";
    const PixelRect around = PixelRect::Centred(mx, my, 300, 300);
    auto [ground, groundShare] = map->Dominant(around);
    EXPECT_TRUE(IsMapGround(ground)) << "around the marker " << around.Describe() << " is mostly " << ground.Describe();
    EXPECT_GE(map->ColourCount(around, 0.03), 3u) << "the picture shows ground, roads and buildings";
    auto [avenue, avenueShare] = map->Dominant(PixelRect::Centred(mx, my - 60, 24, 60));
    EXPECT_TRUE(IsMapRoad(avenue)) << "the avenue below the marker is " << avenue.Describe();

    // Zoomed in four times as far, the avenue fills the middle of the map.
    auto [zx, zy] = FindMarker(*zoomed);
    ASSERT_GE(zx, 0) << "no marker on the zoomed map";
    EXPECT_NEAR(zx, mx, 4) << "the map stays centred on the person";
    EXPECT_NEAR(zy, my, 4);
    auto [road, roadShare] = zoomed->Dominant(PixelRect::Centred(zx, zy, 120, 300));
    EXPECT_TRUE(IsMapRoad(road)) << "the middle of the zoomed map is " << road.Describe();
    EXPECT_GE(roadShare, 0.6);
}

// From the plaza the map shows the teaching building's marker with its
// name; a click on it opens the building's information panel.
TEST_F(MiniMapEndToEnd, APersonOpensABuildingsPanelFromItsMarkerOnTheMap) {
    std::string error;
    auto table = LocaleTable::Load(LocaleTable::ShippedFile(), &error);
    ASSERT_TRUE(table) << error;
    const std::string title = table->Text("site-bld-teaching-a", "zh-CN").value_or("");
    ASSERT_FALSE(title.empty());
    ProgramResult run = session_->Run("minimap-building.json", {{"user", kUser}, {"password", kPassword}, {"title", title}},
                                      webApi_->BaseUrl(), false);
    ASSERT_EQ(run.exitCode, 0) << ScriptFailure(run) << "\n" << run.Describe() << "\n" << run.output;
    // The script clicked the marker named after the building and saw the
    // panel's title read the building's name.
    std::optional<Screenshot> map = Shot("map-buildings.png");
    std::optional<Screenshot> panel = Shot("map-panel.png");
    ASSERT_TRUE(map && panel);
    auto [mx, my] = FindMarker(*map);
    ASSERT_GE(mx, 0) << "no person's marker on the map";
    // The building's house is drawn up and to the right of the person (the
    // building lies west and south of the plaza; both axes run reversed).
    EXPECT_GT(map->Ink(PixelRect{mx + 60, my + 60, mx + 180, my + 170}).inkPixels, 30)
        << "nothing drawn where the teaching building's marker is";
}

}  // namespace
}  // namespace velmara_test
