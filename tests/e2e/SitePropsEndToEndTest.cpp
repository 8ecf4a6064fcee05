// SPDX-License-Identifier: MIT
// A switch of the site used by one client is seen by the others: Alice hosts
// a room, walks up to the plaza fountain in first-person view, looks down at
// its basin (twenty frames of the right stick, two degrees each) and turns it
// on with the action key; Bob, already in the room,
// sees the water start, and Chen, who joins afterwards, finds it running.
#include <gtest/gtest.h>

#include "tests/e2e/ClientSession.h"
#include "tests/e2e/LocaleTable.h"
#include "tests/e2e/RunProgram.h"
#include "tests/support/FreeUdpPort.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace velmara_test {
namespace {

TEST(SitePropsEndToEnd, AFountainTurnedOnByOneClientRunsForTheOtherAndForALateJoiner) {
    std::string error;
    auto webApi = WebApiDevProcess::Start(WebApiDevProcess::DefaultDataDir(), false, &error);
    ASSERT_TRUE(webApi) << error;
    auto table = LocaleTable::Load(LocaleTable::ShippedFile(), &error);
    ASSERT_TRUE(table) << error;
    const std::string on = table->Text("site-fountain-on", "zh-CN").value_or("");
    const std::string off = table->Text("site-fountain-off", "zh-CN").value_or("");
    ASSERT_FALSE(on.empty());
    ASSERT_FALSE(off.empty());

    const uint16_t port = FreeUdpPort();
    ASSERT_NE(port, 0) << "no free UDP port on loopback";
    const std::string portText = std::to_string(port);
    ClientSession alice("props-host");
    RunningProgram host = alice.Start("props-host.json",
                                      {{"user", "alice"}, {"password", "alice-demo-pass"}, {"port", portText},
                                       {"fountain-on", on}, {"fountain-off", off}},
                                      webApi->BaseUrl(), &error);
    ASSERT_GE(host.pid, 0) << error;
    if (!host.WaitForOutput("[script] props-host.json: the network mode is MultiplayerHost", std::chrono::seconds(90))) {
        ProgramResult failed = WaitForProgram(host);
        FAIL() << "the host never hosted (" << failed.Describe() << "): " << ScriptFailure(failed) << "\n" << failed.output;
    }
    ClientSession bob("props-joiner");
    ProgramResult second = bob.Run("props-join.json",
                                   {{"user", "bob"}, {"password", "bob-demo-pass"}, {"port", portText}, {"timeout", "90"}},
                                   webApi->BaseUrl(), false);
    const bool turnedOn = host.WaitForOutput("[script] screenshot written to fountain-on.png", std::chrono::seconds(20));
    ProgramResult late;
    if (turnedOn) {
        ClientSession chen("props-late-joiner");
        late = chen.Run("props-join.json",
                        {{"user", "chen"}, {"password", "chen-demo-pass"}, {"port", portText}, {"timeout", "5"}},
                        webApi->BaseUrl(), false);
    }
    host.Stop();
    ProgramResult hostRun = WaitForProgram(host);
    ASSERT_TRUE(turnedOn) << "the host never turned the fountain on: " << ScriptFailure(hostRun) << "\n" << hostRun.output;
    EXPECT_EQ(second.exitCode, 0) << second.Describe() << ": " << ScriptFailure(second) << "\n" << second.output;
    EXPECT_EQ(late.exitCode, 0) << late.Describe() << ": " << ScriptFailure(late) << "\n" << late.output;

    // From the basin's edge the running water fills the view: the bright
    // ripple over the pool (1280 x 720, y up).
    std::optional<Screenshot> shot = alice.Shot("fountain-on.png", &error);
    ASSERT_TRUE(shot) << error;
    // The ripple's ring grows and shrinks, so only a part of it is asked for.
    int water = 0, all = 0;
    for (int y = 360; y < 480; ++y)
        for (int x = 440; x < 840; ++x, ++all) {
            const Rgb c = shot->At(x, y);
            water += c.r > 150 && c.g > 220 && c.b > 220;
        }
    EXPECT_GT(double(water) / all, 0.4) << "the centre of the view is " << shot->Dominant(PixelRect{440, 360, 840, 480}).first.Describe();
}

}  // namespace
}  // namespace velmara_test
