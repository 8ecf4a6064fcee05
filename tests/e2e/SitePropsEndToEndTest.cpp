// SPDX-License-Identifier: MIT
// A switch of the site used by one client is seen by the others: Alice hosts
// a room, walks up to the plaza fountain in first-person view, looks down at
// its basin (twenty frames of the right stick, two degrees each) and turns it
// on with the action key; Bob, already in the room,
// sees the water start, and Chen, who joins afterwards, finds it running.
// The same with the canteen's door: Bob and Chen read the door's state and
// its leaf's angle, and Chen, from the teleport point in front of it, sees
// the leaf standing open.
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

TEST(SitePropsEndToEnd, ADoorOpenedByOneClientIsOpenForTheOtherAndForALateJoiner) {
    std::string error;
    auto webApi = WebApiDevProcess::Start(WebApiDevProcess::DefaultDataDir(), false, &error);
    ASSERT_TRUE(webApi) << error;
    auto table = LocaleTable::Load(LocaleTable::ShippedFile(), &error);
    ASSERT_TRUE(table) << error;
    const std::string open = table->Text("site-door-open", "zh-CN").value_or("");
    const std::string close = table->Text("site-door-close", "zh-CN").value_or("");
    ASSERT_FALSE(open.empty());
    ASSERT_FALSE(close.empty());

    const uint16_t port = FreeUdpPort();
    ASSERT_NE(port, 0) << "no free UDP port on loopback";
    const std::string portText = std::to_string(port);
    ClientSession alice("doors-host");
    RunningProgram host = alice.Start("doors-host.json",
                                      {{"user", "alice"}, {"password", "alice-demo-pass"}, {"port", portText},
                                       {"door-open", open}, {"door-close", close}},
                                      webApi->BaseUrl(), &error);
    ASSERT_GE(host.pid, 0) << error;
    if (!host.WaitForOutput("[script] doors-host.json: the network mode is MultiplayerHost", std::chrono::seconds(90))) {
        ProgramResult failed = WaitForProgram(host);
        FAIL() << "the host never hosted (" << failed.Describe() << "): " << ScriptFailure(failed) << "\n" << failed.output;
    }
    // Bob is in the room before the door opens and waits until his copy of
    // the leaf has swung open.
    ClientSession bob("doors-joiner");
    ProgramResult second = bob.Run("doors-join.json",
                                   {{"user", "bob"}, {"password", "bob-demo-pass"}, {"port", portText}, {"timeout", "90"}},
                                   webApi->BaseUrl(), false);
    const bool opened = host.WaitForOutput("[script] screenshot written to door-open.png", std::chrono::seconds(20));
    ProgramResult late;
    ClientSession chen("doors-late-joiner");
    if (opened)
        late = chen.Run("doors-join.json",
                        {{"user", "chen"}, {"password", "chen-demo-pass"}, {"port", portText}, {"timeout", "5"}},
                        webApi->BaseUrl(), false);
    host.Stop();
    ProgramResult hostRun = WaitForProgram(host);
    EXPECT_EQ(second.exitCode, 0) << second.Describe() << ": " << ScriptFailure(second) << "\n" << second.output;
    ASSERT_TRUE(opened) << "the host never opened the door: " << ScriptFailure(hostRun) << "\n" << hostRun.output;
    ASSERT_EQ(late.exitCode, 0) << late.Describe() << ": " << ScriptFailure(late) << "\n" << late.output;

    // Alice has gone to the plaza, out of the way; Chen stepped aside and
    // looks at the leaf's middle: it stands out of the canteen's wall, a
    // narrow dark board at the centre of the view with the wall beside it. A
    // closed leaf would lie flat on the wall, about three times as wide, over
    // the wall's patch too (1280 x 720, y up).
    std::optional<Screenshot> shot = chen.Shot("door-seen.png", &error);
    ASSERT_TRUE(shot) << error;
    const PixelRect leaf{605, 300, 645, 420}, wall{540, 300, 590, 420};
    auto share = [&](const PixelRect& r, bool (*is)(Rgb)) {
        int hits = 0, all = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x, ++all) hits += is(shot->At(x, y));
        return double(hits) / all;
    };
    const auto isLeaf = [](Rgb c) { return c.r < 110 && c.r > c.g + 10 && c.g > c.b + 8; };
    const auto isWall = [](Rgb c) { return c.r > 200 && c.g > 180 && c.b > 150; };
    EXPECT_GT(share(leaf, isLeaf), 0.8) << "the view's centre is " << shot->Dominant(leaf).first.Describe();
    EXPECT_GT(share(wall, isWall), 0.8) << "beside the leaf is " << shot->Dominant(wall).first.Describe();
}

}  // namespace
}  // namespace velmara_test
