// SPDX-License-Identifier: MIT
// Flying the drone as a user does, in the headless client against the local
// web API: Alice hosts a room and walks as a person; with the person view's
// drone button she enters the preparation mode, looks down at the avenue in
// front of her until the spot is ready, confirms, unlocks the motors, takes
// off and climbs for 3 s. Bob joins her room and sees her drone above the
// spot where it took off. Her flight screen is checked in the screenshots.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "tests/e2e/ClientSession.h"
#include "tests/e2e/LocaleTable.h"
#include "tests/e2e/RunProgram.h"
#include "tests/e2e/Screenshot.h"
#include "tests/e2e/SessionTest.h"
#include "tests/support/FreeUdpPort.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace velmara_test {
namespace {

constexpr const char* kUser = "alice";
constexpr const char* kPassword = "alice-demo-pass";
// The person starts at the avenue's gate at (0, 0, -120) facing north and looks down
// until the first spot is ready, at the far end of the 6 m view ray (about 5.7 m
// ahead). After 3 s of full throttle and a second to level off the drone is some
// 5 to 12 m up, depending on how long the busy machine's frames are: a sphere on
// the vertical through the spot that stays clear of the ground.
constexpr const char* kAboveTheSpot = "[0, 8, -114.3]";
constexpr const char* kWithin = "6";

class DroneEndToEnd : public SessionTest {};

// A label has been drawn in the rectangle: some ink on its background.
void ExpectText(const Screenshot& shot, const char* what, const PixelRect& rect) {
    RegionInk ink = shot.Ink(rect);
    EXPECT_GE(ink.inkColumns, 8) << what << " at " << rect.Describe() << ": " << ink.Describe();
    EXPECT_GE(ink.inkRows, 5) << what << " at " << rect.Describe() << ": " << ink.Describe();
}

TEST_F(DroneEndToEnd, AUserTakesOffFromThePersonViewAndASecondClientSeesTheDroneAboveTheSpot) {
    std::string error;
    auto table = LocaleTable::Load(LocaleTable::ShippedFile(), &error);
    ASSERT_TRUE(table) << error;
    std::string joined = table->Text("multiplayer-join-room", "zh-CN").value_or("");
    ASSERT_FALSE(joined.empty());
    joined.replace(joined.find("{0}"), 3, "bob");
    const std::string ready = table->Text("drone-preparation-ready", "zh-CN").value_or("");
    const std::string lift = table->Text("mode-drone-prompt-lift", "zh-CN").value_or("");
    const std::string tookOff = table->Text("mode-drone-prompt-home-refreshed", "zh-CN").value_or("");
    ASSERT_FALSE(ready.empty() || lift.empty() || tookOff.empty());

    const uint16_t port = FreeUdpPort();
    ASSERT_NE(port, 0) << "no free UDP port on loopback";
    const std::string portText = std::to_string(port);
    RunningProgram host = session_->Start("drone-host.json",
                                          {{"user", kUser},
                                           {"password", kPassword},
                                           {"port", portText},
                                           {"joined", joined},
                                           {"ready", ready},
                                           {"lift", lift},
                                           {"tookOff", tookOff}},
                                          webApi_->BaseUrl(), &error);
    ASSERT_GE(host.pid, 0) << error;
    if (!host.WaitForOutput("[script] drone-host.json: the network mode is MultiplayerHost", std::chrono::seconds(90))) {
        ProgramResult failed = WaitForProgram(host);
        FAIL() << "the host never hosted (" << failed.Describe() << "): " << ScriptFailure(failed) << "\n"
               << failed.output;
    }
    ClientSession watcher(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-watcher");
    ProgramResult client = watcher.Run(
        "drone-watch.json",
        {{"user", "bob"}, {"password", "bob-demo-pass"}, {"port", portText}, {"above", kAboveTheSpot}, {"within", kWithin}},
        webApi_->BaseUrl(), false);
    const bool flew = host.WaitForOutput("[script] screenshot written to flying.png", std::chrono::seconds(10));
    host.Stop();
    ProgramResult hostRun = WaitForProgram(host);
    ASSERT_TRUE(flew) << "the host never flew: " << ScriptFailure(hostRun) << "\n" << hostRun.output;
    EXPECT_EQ(client.exitCode, 0) << client.Describe() << ": " << ScriptFailure(client) << "\n" << client.output;

    // Screen pixels, y up; the window is 1280 x 720 and the interface is laid out for it.
    std::optional<Screenshot> preparation = Shot("preparation.png");
    ASSERT_TRUE(preparation);
    ExpectText(*preparation, "the preparation's result line", PixelRect{460, 170, 820, 200});

    std::optional<Screenshot> flying = Shot("flying.png");
    ASSERT_TRUE(flying);
    ExpectText(*flying, "the status line", PixelRect{20, 630, 390, 664});
    ExpectText(*flying, "the speed-mode badge", PixelRect{408, 630, 500, 664});
    ExpectText(*flying, "the speeds, height and distance", PixelRect{340, 24, 940, 82});
    ExpectText(*flying, "the battery percentage", PixelRect{50, 80, 120, 130});
    // The battery ring is full: green all round its rim.
    const Rgb rim = flying->At(84 - 58 + 4, 114);
    EXPECT_GT(rim.g, rim.r + 60) << "the battery ring's rim is " << rim.Describe();
    ExpectText(*flying, "the rotor readouts", PixelRect{1074, 462, 1264, 570});
}

}  // namespace
}  // namespace velmara_test
