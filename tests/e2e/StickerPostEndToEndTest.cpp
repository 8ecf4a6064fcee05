// SPDX-License-Identifier: MIT
// Stickers as two people use them, each in a headless client against the
// local web API: Alice hosts a room, walks as a person, writes a sticker in
// the posting mode and places it on the ground in front of her; her dialog
// stays open on it. Bob joins, finds the sticker where she put it, aims at
// it, opens it, likes it and comments on it, and Alice's open dialog shows
// his like and his comment.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "src/stickers/BlogJson.h"
#include "src/stickers/BlogTable.h"
#include "src/stickers/StickerFiles.h"
#include "tests/e2e/ClientSession.h"
#include "tests/e2e/LocaleTable.h"
#include "tests/e2e/RunProgram.h"
#include "tests/support/FreeUdpPort.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace velmara_test {
namespace {

namespace fs = std::filesystem;
namespace St = Velmara3D::Multiplayer::Stickers;
using namespace std::chrono_literals;

constexpr const char* kTitle = "便签 Sticker";
constexpr const char* kContent = "你好，世界！Hello from the gate.";
constexpr const char* kComment = "看到了 Seen it";
// Both look steeply down from the same start, so the sticker lies within
// the probe's reach of the second person too.
constexpr const char* kPitch = "70";

// The host's store as it is on disk: its file with its journals replayed.
std::optional<St::BlogData> StoredBlogs(const fs::path& folder) {
    auto data = St::ParseBlogData(ReadText(folder / "blogData.json")).data;
    if (!data) return std::nullopt;
    St::BlogTable table;
    table.Reset(*data);
    for (uint64_t n : St::ListJournals(folder)) {
        std::istringstream lines(ReadText(St::JournalPath(folder, n)));
        std::string line, error;
        while (std::getline(lines, line))
            if (auto change = St::StoreChange::FromJsonLine(line, error)) table.Apply(*change);
    }
    return table.data();
}

// The one sticker in the host's store, once it is there.
std::optional<St::Blog> StoredSticker(const fs::path& folder) {
    auto data = StoredBlogs(folder);
    if (!data) return std::nullopt;
    for (const St::Blog& b : data->blogs)
        if (b.attachmentId == 0) return b;
    return std::nullopt;
}

std::string Number(float v) {
    std::ostringstream s;
    s.precision(9);
    s << v;
    return s.str();
}

TEST(StickerPostEndToEnd, APostedStickerIsSeenLikedAndCommentedByTheOtherPlayer) {
    std::string error;
    auto webApi = WebApiDevProcess::Start(WebApiDevProcess::DefaultDataDir(), false, &error);
    ASSERT_TRUE(webApi) << error;
    auto table = LocaleTable::Load(LocaleTable::ShippedFile(), &error);
    ASSERT_TRUE(table) << error;
    const std::string posted = table->Text("mode-sticker-posting-succeed", "zh-CN").value_or("");
    const std::string commented = table->Text("stickers-comment-post-success", "zh-CN").value_or("");
    ASSERT_FALSE(posted.empty() || commented.empty());
    const uint16_t port = FreeUdpPort();
    ASSERT_NE(port, 0);

    ClientSession alice("sticker-post-alice"), bob("sticker-post-bob");
    const std::map<std::string, std::string> common = {
        {"port", std::to_string(port)}, {"title", kTitle},         {"content", kContent},
        {"comment", kComment},          {"pitch", kPitch},         {"posted", posted},
        {"commented", commented}};
    auto aliceValues = common;
    aliceValues["user"] = "alice";
    aliceValues["password"] = "alice-demo-pass";
    RunningProgram host = alice.Start("sticker-post-host.json", aliceValues, webApi->BaseUrl(), &error);
    ASSERT_GE(host.pid, 0) << error;
    if (!host.WaitForOutput("[script] screenshot written to alice-posted.png", 100s)) {
        ProgramResult failed = WaitForProgram(host);
        FAIL() << "Alice never posted (" << failed.Describe() << "): " << ScriptFailure(failed) << "\n"
               << failed.output;
    }
    // The host's store has the sticker on disk before any notice leaves.
    const fs::path store = alice.dir() / "Server" / "Stickers";
    std::optional<St::Blog> sticker = StoredSticker(store);
    ASSERT_TRUE(sticker) << ReadText(store / "blogData.json");
    EXPECT_EQ(sticker->title, std::optional<std::string>(kTitle));
    EXPECT_EQ(sticker->content, kContent);
    EXPECT_EQ(sticker->uploaderId, "1001");
    EXPECT_LT(sticker->positionInWorld.y, 0.2) << "the sticker lies on the ground";
    EXPECT_NEAR(sticker->rotationInWorld.x, 270, 0.5) << "facing up, out of the ground";

    auto bobValues = common;
    bobValues["user"] = "bob";
    bobValues["password"] = "bob-demo-pass";
    bobValues["x"] = Number(sticker->positionInWorld.x);
    bobValues["y"] = Number(sticker->positionInWorld.y);
    bobValues["z"] = Number(sticker->positionInWorld.z);
    ProgramResult bobRun = bob.Run("sticker-read-join.json", bobValues, webApi->BaseUrl());
    ProgramResult aliceRun = WaitForProgram(host);
    EXPECT_EQ(bobRun.exitCode, 0) << bobRun.Describe() << ": " << ScriptFailure(bobRun) << "\n" << bobRun.output;
    EXPECT_EQ(aliceRun.exitCode, 0) << aliceRun.Describe() << ": " << ScriptFailure(aliceRun) << "\n"
                                    << aliceRun.output;

    // The like and the comment are in the host's store.
    auto data = StoredBlogs(store);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->blogs.size(), 2u);
    EXPECT_EQ(data->blogs[0].likesId, std::vector<std::string>{"1002"});
    EXPECT_EQ(data->blogs[1].content, kComment);
    EXPECT_EQ(data->blogs[1].attachmentId, data->blogs[0].id);

    if (!NoDrawingReason(bobRun.output).empty()) GTEST_SKIP() << "no offscreen drawing on this machine";
    // The card lies on the grass in front of Bob, in the first palette colour.
    std::optional<Screenshot> world = bob.Shot("bob-world.png", &error);
    ASSERT_TRUE(world) << error;
    std::optional<Screenshot> card = bob.Shot("bob-card.png", &error);
    ASSERT_TRUE(card) << error;
    auto [colour, share] = card->Dominant(PixelRect::Centred(640, 360, 60, 40));
    EXPECT_TRUE(colour.r > 150 && colour.g > 110 && colour.b + 50 < colour.g)
        << "the aimed sticker is mostly " << colour.Describe();
    // The aimed card below the centre: a dark panel (right of its short title).
    auto [panel, panelShare] = card->Dominant(PixelRect::Centred(800, 205, 50, 14));
    EXPECT_TRUE(panel.r < 60 && panel.g < 60 && panel.b < 70) << "the card's panel is " << panel.Describe();
    for (auto [who, file] : {std::pair{&bob, "bob-dialog.png"}, std::pair{&alice, "alice-dialog.png"}}) {
        std::optional<Screenshot> dialog = who->Shot(file, &error);
        ASSERT_TRUE(dialog) << file << ": " << error;
        // The dialog's window covers the middle of the screen with its dark frame.
        auto [middle, middleShare] = dialog->Dominant(PixelRect::Centred(640, 360, 300, 200));
        EXPECT_TRUE(middle.r < 70 && middle.g < 70 && middle.b < 80) << file << ": " << middle.Describe();
    }
}

}  // namespace
}  // namespace velmara_test
