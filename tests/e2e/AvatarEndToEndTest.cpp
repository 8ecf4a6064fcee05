// SPDX-License-Identifier: MIT
// How a person looks, end to end: Alice hosts a room, opens the avatar
// window from the person view's tool buttons, changes hair, top and hat in
// the editor (the walking key she holds meanwhile leaves her where she
// stands) and saves, then walks; Bob joins and finds her body wearing
// those items; his view shows the two of them, dressed differently. Her
// choice lands in her own data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/ClientSession.h"
#include "tests/e2e/LocaleTable.h"
#include "tests/e2e/RunProgram.h"
#include "tests/support/FreeUdpPort.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace velmara_test {
namespace {

// Share of the pixels in `rect` for which `is` holds.
double Share(const Screenshot& shot, const PixelRect& rect, bool (*is)(Rgb)) {
    int hits = 0, all = 0;
    for (int y = rect.y0; y < rect.y1; ++y)
        for (int x = rect.x0; x < rect.x1; ++x, ++all) hits += is(shot.At(x, y));
    return all ? double(hits) / all : 0;
}

// The items Alice picks: the black hair, the green jacket, the blue cap.
bool IsJacketGreen(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 20 && c.g > 60; }
bool IsCapBlue(Rgb c) { return c.b > c.r + 60 && c.b > c.g + 30; }
// Bob keeps the default red top.
bool IsShirtRed(Rgb c) { return c.r > 180 && c.g < 90 && c.b < 90; }

TEST(AvatarEndToEnd, AChangeSavedInTheEditorIsWornOnTheOtherClient) {
    std::string error;
    auto webApi = WebApiDevProcess::Start(WebApiDevProcess::DefaultDataDir(), false, &error);
    ASSERT_TRUE(webApi) << error;
    auto table = LocaleTable::Load(LocaleTable::ShippedFile(), &error);
    ASSERT_TRUE(table) << error;
    const std::string modelA = table->Text("avatar-model-a", "zh-CN").value_or("");
    ASSERT_FALSE(modelA.empty());

    const uint16_t port = FreeUdpPort();
    ASSERT_NE(port, 0) << "no free UDP port on loopback";
    const std::string portText = std::to_string(port);
    ClientSession alice("avatar-host");
    RunningProgram host = alice.Start(
        "avatar-host.json", {{"user", "alice"}, {"password", "alice-demo-pass"}, {"port", portText}, {"model-a", modelA}},
        webApi->BaseUrl(), &error);
    ASSERT_GE(host.pid, 0) << error;
    if (!host.WaitForOutput("[script] avatar-host.json: the network mode is MultiplayerHost", std::chrono::seconds(90))) {
        ProgramResult failed = WaitForProgram(host);
        FAIL() << "the host never hosted (" << failed.Describe() << "): " << ScriptFailure(failed) << "\n" << failed.output;
    }
    ClientSession bob("avatar-joiner");
    ProgramResult client = bob.Run("avatar-join.json", {{"user", "bob"}, {"password", "bob-demo-pass"}, {"port", portText}},
                                   webApi->BaseUrl(), false);
    const bool walked = host.WaitForOutput("[script] screenshot written to walking.png", std::chrono::seconds(30));
    host.Stop();
    ProgramResult hostRun = WaitForProgram(host);
    ASSERT_TRUE(walked) << "the host's script did not get through: " << ScriptFailure(hostRun) << "\n" << hostRun.output;
    EXPECT_EQ(client.exitCode, 0) << client.Describe() << ": " << ScriptFailure(client) << "\n" << client.output;

    // The choice is in Alice's own profile folder, not beside the program.
    const std::string saved = ReadText(alice.dataDir() / "Profiles" / "Avatar.json");
    EXPECT_NE(saved.find(R"({"head":0,"hair":1,"top":1,"bot":0,"shoes":0,"headAccessory":1})"), std::string::npos) << saved;
    EXPECT_FALSE(std::filesystem::exists(alice.dir() / "Profiles" / "Avatar.json"));

    // The editor: the preview on the left shows the jacket and the cap, the
    // window with its rows on the right (1280 x 720, y up).
    std::optional<Screenshot> editor = alice.Shot("editor.png", &error);
    ASSERT_TRUE(editor) << error;
    const PixelRect preview{300, 80, 700, 660};
    EXPECT_GT(Share(*editor, preview, IsJacketGreen), 0.02) << "no jacket in the preview";
    EXPECT_GT(Share(*editor, preview, IsCapBlue), 0.002) << "no cap in the preview";
    // Walking away from the camera in the jacket.
    std::optional<Screenshot> walking = alice.Shot("walking.png", &error);
    ASSERT_TRUE(walking) << error;
    EXPECT_GT(Share(*walking, PixelRect{440, 160, 840, 560}, IsJacketGreen), 0.01) << "no jacket on the walking person";
    // Bob in the person view: his own body in the default red top in front,
    // Alice in her green jacket just beyond him.
    std::optional<Screenshot> both = bob.Shot("two-people.png", &error);
    ASSERT_TRUE(both) << error;
    const PixelRect middle{440, 160, 840, 560};
    EXPECT_GT(Share(*both, middle, IsShirtRed), 0.05) << "no red top on Bob";
    EXPECT_GT(Share(*both, middle, IsJacketGreen), 0.005) << "no green jacket on Alice in Bob's view";
}

}  // namespace
}  // namespace velmara_test
