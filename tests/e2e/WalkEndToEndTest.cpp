// SPDX-License-Identifier: MIT
// Walking the site as a person does, in the headless client against the
// local web API: after signing in the user stands in the overview, enters
// the person view with the overview's tool button, looks from eye height
// along the avenue and walks forward.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "tests/support/FreeUdpPort.h"
#include "tests/e2e/ClientSession.h"
#include "tests/e2e/LocaleTable.h"
#include "tests/e2e/RunProgram.h"
#include "tests/e2e/SessionTest.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace velmara_test {
namespace {

// A demo account of the local web API's shipped data.
constexpr const char* kUser = "alice";
constexpr const char* kPassword = "alice-demo-pass";

class WalkEndToEnd : public SessionTest {
  protected:
    ProgramResult Run(const std::string& script, std::map<std::string, std::string> values = {}) {
        values.emplace("user", kUser);
        values.emplace("password", kPassword);
        return session_->Run(script, values, webApi_->BaseUrl(), false);
    }

};

// What a region of the picture mostly shows, by its dominant colour.
bool IsSky(Rgb c) { return c.b > c.r + 40 && c.b > c.g + 20; }
bool IsRoad(Rgb c) {
    return std::abs(c.r - c.g) < 16 && std::abs(c.g - c.b) < 20 && c.r >= 70 && c.r <= 140;
}
bool IsGround(Rgb c) { return c.g > c.r + 20 && c.g > c.b + 30; }
// A wall: lit and neither sky, road nor grass.
bool IsBuilding(Rgb c) { return !IsSky(c) && !IsRoad(c) && !IsGround(c) && c.r + c.g + c.b > 300; }

void ExpectRegion(const Screenshot& shot, const char* what, const PixelRect& rect, bool (*is)(Rgb)) {
    auto [colour, share] = shot.Dominant(rect);
    EXPECT_TRUE(is(colour)) << what << " at " << rect.Describe() << " is mostly " << colour.Describe();
    EXPECT_GE(share, 0.5) << what << " at " << rect.Describe() << " is not one plain surface";
}

TEST_F(WalkEndToEnd, ASignedInUserEntersThePersonViewFromTheOverviewAndWalksForward) {
    ProgramResult run = Run("walk.json");
    ASSERT_EQ(run.exitCode, 0) << ScriptFailure(run) << "\n" << run.Describe() << "\n" << run.output;
    // The script itself checked the modes and the positions: the person
    // stood at the gate's start and was at least 2 m further north after
    // holding forward for 2 s (at most 38 m: a busy machine stretches the
    // hold, so only the lower bound is tight).

    // From eye height along the avenue: sky above, buildings on both sides,
    // the road ahead (screen pixels, y up; the window is 1280 x 720).
    std::optional<Screenshot> eye = Shot("eye.png");
    ASSERT_TRUE(eye);
    ExpectRegion(*eye, "the sky above the avenue", PixelRect{520, 460, 760, 600}, IsSky);
    ExpectRegion(*eye, "the building on the left", PixelRect{40, 360, 340, 520}, IsBuilding);
    ExpectRegion(*eye, "the building on the right", PixelRect{940, 360, 1240, 520}, IsBuilding);
    ExpectRegion(*eye, "the road ahead", PixelRect{440, 20, 840, 200}, IsRoad);
    ExpectRegion(*eye, "the grass beside the road", PixelRect{20, 200, 200, 280}, IsGround);
}

// The person is put on the plaza with the person view's teleport button; the
// program then changes its network mode (the single-player host stops and
// starts again, through the same entry the menu calls) and the person view
// comes back where the person stood, not at the template's start 100 m away.
TEST_F(WalkEndToEnd, ThePersonStaysWhereItStoodAcrossAChangeOfNetworkMode) {
    ProgramResult run = Run("walk-restore.json");
    ASSERT_EQ(run.exitCode, 0) << ScriptFailure(run) << "\n" << run.Describe() << "\n" << run.output;
    EXPECT_NE(run.output.find("The previous mode is SinglePlayerHost, serializing state."), std::string::npos)
        << run.output;
}

// Alice hosts a room and walks as a person; Bob joins it and stays in his
// overview. When Alice puts her person on the plaza, Bob's copy of her body
// arrives there and is still there a second later.
TEST_F(WalkEndToEnd, ASecondClientSeesTheHostsBodyWhereItsOwnerPutIt) {
    std::string error;
    auto table = LocaleTable::Load(LocaleTable::ShippedFile(), &error);
    ASSERT_TRUE(table) << error;
    std::string joined = table->Text("multiplayer-join-room", "zh-CN").value_or("");
    ASSERT_FALSE(joined.empty());
    joined.replace(joined.find("{0}"), 3, "bob");

    const uint16_t port = FreeUdpPort();
    ASSERT_NE(port, 0) << "no free UDP port on loopback";
    const std::string portText = std::to_string(port);
    RunningProgram host = session_->Start(
        "host-walk.json", {{"user", kUser}, {"password", kPassword}, {"port", portText}, {"joined", joined}},
        webApi_->BaseUrl(), &error);
    ASSERT_GE(host.pid, 0) << error;
    if (!host.WaitForOutput("[script] host-walk.json: the network mode is MultiplayerHost", std::chrono::seconds(90))) {
        ProgramResult failed = WaitForProgram(host);
        FAIL() << "the host never hosted (" << failed.Describe() << "): " << ScriptFailure(failed) << "\n"
               << failed.output;
    }
    ClientSession joiner(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-joiner");
    ProgramResult client = joiner.Run("join-watch.json", {{"user", "bob"}, {"password", "bob-demo-pass"}, {"port", portText}},
                                      webApi_->BaseUrl(), false);
    const bool moved = host.WaitForOutput("[script] screenshot written to host-moved.png", std::chrono::seconds(10));
    host.Stop();
    ProgramResult hostRun = WaitForProgram(host);
    EXPECT_TRUE(moved) << "the host never put its person on the plaza: " << ScriptFailure(hostRun) << "\n"
                       << hostRun.output;
    EXPECT_EQ(client.exitCode, 0) << client.Describe() << ": " << ScriptFailure(client) << "\n" << client.output;
}

}  // namespace
}  // namespace velmara_test
