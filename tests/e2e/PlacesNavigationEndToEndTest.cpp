// SPDX-License-Identifier: MIT
// Finding a place and being guided there, in the headless client against the
// local web API: in the person view the user clicks the notice board's label,
// opens its information panel, picks the board as the destination, sees the
// route drawn along the avenue with its length, walks it and arrives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/e2e/ClientSession.h"
#include "tests/e2e/LocaleTable.h"
#include "tests/e2e/RunProgram.h"
#include "tests/e2e/SessionTest.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace velmara_test {
namespace {

constexpr const char* kUser = "alice";
constexpr const char* kPassword = "alice-demo-pass";

class PlacesNavigationEndToEnd : public SessionTest {};

// Pixels of `rect` within `tolerance` (sum of channel differences) of `colour`.
int CountNear(const Screenshot& shot, const PixelRect& rect, Rgb colour, int tolerance) {
    int n = 0;
    for (int y = rect.y0; y < rect.y1; ++y)
        for (int x = rect.x0; x < rect.x1; ++x)
            if (shot.At(x, y).DistanceTo(colour) <= tolerance) ++n;
    return n;
}

// The route's ribbon and the labels' leader lines, as drawn (their colours
// over the road and the sky vary a little with the light).
constexpr Rgb kRoute{26, 217, 255};
constexpr Rgb kDirectLine{255, 153, 38};
constexpr Rgb kLeaderLine{255, 255, 255};

TEST_F(PlacesNavigationEndToEnd, AUserPicksAPlaceByItsLabelAndWalksTheRouteToIt) {
    std::string error;
    auto table = LocaleTable::Load(LocaleTable::ShippedFile(), &error);
    ASSERT_TRUE(table) << error;
    const std::string board = table->Text("site-fp-notice-board", "zh-CN").value_or("");
    ASSERT_FALSE(board.empty());
    ProgramResult run = session_->Run("places-navigation.json",
                                      {{"user", kUser}, {"password", kPassword}, {"board", board}},
                                      webApi_->BaseUrl(), false);
    ASSERT_EQ(run.exitCode, 0) << ScriptFailure(run) << "\n" << run.Describe() << "\n" << run.output;
    // The script checked the modes, that the panel offered the board, that the
    // navigation window showed the route's 26 whole metres (from the start
    // 20 m up the avenue to the ring road, 4 m on and 2.5 m aside) and the
    // board's name, and that the person arrived within 4 m of the ground
    // below the board.

    // Labels with their leader lines over the avenue: the plaza, straight
    // ahead, is joined to its card at the top of the baseline by a line
    // across the sky.
    std::optional<Screenshot> labels = Shot("labels.png");
    ASSERT_TRUE(labels);
    const PixelRect sky{400, 380, 600, 550};
    EXPECT_GT(CountNear(*labels, sky, kLeaderLine, 40), 150) << "no leader line across the sky";
    EXPECT_EQ(CountNear(*labels, PixelRect{440, 0, 840, 400}, kRoute, 120), 0) << "a route before any was asked for";

    // The route runs along the road ahead, from below the person up the avenue.
    std::optional<Screenshot> route = Shot("route.png");
    ASSERT_TRUE(route);
    const PixelRect ahead{440, 0, 840, 400};
    EXPECT_GT(CountNear(*route, ahead, kRoute, 120), 300) << "no route on the road ahead";
    EXPECT_GT(CountNear(*route, ahead, kDirectLine, 120), 300) << "no straight line to the board";
}

}  // namespace
}  // namespace velmara_test
