// SPDX-License-Identifier: MIT
// The screenshot step with the real GL renderer on SDL's offscreen driver;
// skipped, saying why, on a machine that cannot make a GL 3.3 context.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "engine/platform/CreateRenderer.h"
#include "engine/platform/Window.h"
#include "engine/render/PictureFile.h"
#include "engine/render/RenderSystem.h"
#include "tests/automation/ScriptTestScene.h"

namespace engine::automation::test {
namespace {

// One window per process; it outlives every renderer made for it.
platform::Window* OffscreenWindow(std::string* why) {
    static std::string error;
    static std::unique_ptr<platform::Window> window = [] {
        platform::WindowOptions options;
        options.headless = true;
        options.vsync = false;
        return platform::Window::Create(options, &error);
    }();
    *why = window ? window->glError() : error;
    return window.get();
}

TEST_F(ScriptScene, AScreenshotStepWritesTheFrameThatWasDrawn) {
    std::string why;
    platform::Window* window = OffscreenWindow(&why);
    if (!window || !window->hasGlContext())
        GTEST_SKIP() << "NO GL CONTEXT ON THIS MACHINE, screenshot not tested: " << why;
    auto renderer = platform::CreateRenderer(window);
    if (!renderer->drawsPixels())
        GTEST_SKIP() << "NO GL 3.3 RENDERER ON THIS MACHINE, screenshot not tested";
    rt.AddSystem(std::make_shared<render::RenderSystem>(std::move(renderer)));
    ASSERT_EQ(Screen::width, 1280);
    ASSERT_EQ(Screen::height, 720);

    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("velmara-script-shot-" + std::to_string(getpid()) + ".png");
    ScriptRunner& r = Run(R"({"do": "wait", "frames": 2}, {"do": "screenshot", "file": ")" +
                          file.string() + R"("})");
    ASSERT_FALSE(r.failed()) << r.failure();
    std::string error;
    std::optional<render::Picture> shot = render::LoadPicture(file, &error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->width, 1280);
    EXPECT_EQ(shot->height, 720);
    // The login window's white box (rows counted from the top) against the
    // empty background beside it.
    Color window_ = shot->At(400, 720 - 1 - 500);
    Color background = shot->At(1200, 720 - 1 - 50);
    EXPECT_EQ(window_, Color::White());
    EXPECT_NE(window_, background);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine::automation::test
