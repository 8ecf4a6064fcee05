// SPDX-License-Identifier: MIT
// Stickers in the world, in the headless client against the local web API:
// the program's sticker store holds a sticker posted earlier a little ahead
// of the person view's start; after signing in, the client's own host loads
// it and the person sees it from eye height as a card in its palette colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "src/stickers/BlogJson.h"
#include "tests/e2e/ClientSession.h"
#include "tests/e2e/RunProgram.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace velmara_test {
namespace {

namespace St = Velmara3D::Multiplayer::Stickers;

class StickerWorldEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        webApi_ = WebApiDevProcess::Start(WebApiDevProcess::DefaultDataDir(), false, &error);
        ASSERT_TRUE(webApi_) << error;
        session_ = std::make_unique<ClientSession>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    std::unique_ptr<WebApiDevProcess> webApi_;
    std::unique_ptr<ClientSession> session_;
};

TEST_F(StickerWorldEndToEnd, AStoredStickerIsShownAsACardInItsColourWhereItWasPlaced) {
    // Two metres ahead of where the person view starts, at eye height.
    St::BlogData data;
    St::Blog sticker;
    sticker.id = 1;
    sticker.colorId = 0;  // the first palette colour, yellow
    sticker.uploaderId = "alice";
    sticker.uploadTimeStamp = 1798000000;
    sticker.title = "便签 Sticker";
    sticker.content = "Hello";
    sticker.positionInWorld = {0, 1.7f, -118};
    data.blogs.push_back(sticker);
    data.currentUniqueId = 2;
    const std::filesystem::path folder = session_->dir() / "Server" / "Stickers";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "blogData.json") << St::BlogDataToJson(data, true);

    ProgramResult run = session_->Run("sticker-world.json", {{"user", "alice"}, {"password", "alice-demo-pass"}},
                                      webApi_->BaseUrl(), false);
    ASSERT_EQ(run.exitCode, 0) << run.Describe() << "\n" << run.output;
    EXPECT_NE(run.output.find("Stickers data successfully initialized ：Totally 1 items."), std::string::npos)
        << run.output;

    std::string error;
    std::optional<Screenshot> shot = session_->Shot("sticker-world.png", &error);
    ASSERT_TRUE(shot) << error;
    // The middle of the view is the card: warm yellow, not sky, road or wall.
    auto [colour, share] = shot->Dominant(PixelRect::Centred(640, 360, 40, 30));
    EXPECT_TRUE(colour.r > 150 && colour.g > 110 && colour.b + 50 < colour.g)
        << "the middle of the view is mostly " << colour.Describe();
}

}  // namespace
}  // namespace velmara_test
