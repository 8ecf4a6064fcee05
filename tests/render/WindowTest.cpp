// SPDX-License-Identifier: MIT
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/Window.h"
#include "tests/render/SharedTestWindow.h"

using namespace engine;
using namespace engine::platform;

namespace {

// Pushes hand-made events into SDL's queue and checks what the window does with them when pumped,
// first through its listeners and then through a Runtime with a PlatformSystem. Recorder stores
// each event before it calls onEvent, so a test can change the listener list in the middle of a
// dispatch. The tests share one window and one queue: SetUp therefore empties the queue, and the
// resize test restores the size.
struct Recorder : PlatformEventListener {
    std::vector<Uint32> types;
    std::vector<SDL_Keycode> keys;
    std::function<void()> onEvent;
    void OnPlatformEvent(const SDL_Event& e) override {
        types.push_back(e.type);
        if (e.type == SDL_KEYDOWN) keys.push_back(e.key.keysym.sym);
        if (onEvent) onEvent();
    }
};

void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    // SDL copies the event into its queue, so the local variable may go out of scope.
    SDL_PushEvent(&e);
}

class RenderWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        window = velmara_test::SharedTestWindow(&why);
        if (!window)
            GTEST_SKIP() << "SDL CANNOT START ON THIS MACHINE, event tests not run: " << why;
        window->PumpEvents();  // drop whatever the video driver queued
    }
    Window* window = nullptr;
};

}  // namespace

TEST_F(RenderWindow, ListenersGetEveryEventInOrderAndMayLeaveDuringDispatch) {
    Recorder first, second;
    window->AddListener(&first);
    window->AddListener(&second);
    window->AddListener(&first);  // a second add is ignored
    // This runs while the first key is being delivered. The second listener comes later in the
    // order, so it must miss that key as well as the next one.
    first.onEvent = [&] { window->RemoveListener(&second); };
    PushKey(SDLK_a);
    PushKey(SDLK_b);
    EXPECT_FALSE(window->PumpEvents());
    // Two entries, not four, also show that the repeated add had no effect.
    EXPECT_EQ(first.keys, (std::vector<SDL_Keycode>{SDLK_a, SDLK_b}));
    EXPECT_TRUE(second.keys.empty()) << "removed by the first listener before its turn";
    // The window outlives this test, so it must not keep a pointer to a local listener. The
    // callback has already removed the other one.
    window->RemoveListener(&first);
    PushKey(SDLK_c);
    window->PumpEvents();
    EXPECT_EQ(first.keys.size(), 2u);
}

TEST_F(RenderWindow, QuitEventStopsTheRuntimeAtTheInputStageAndResizeUpdatesTheScreen) {
    Runtime rt;
    rt.AddSystem(std::make_shared<PlatformSystem>(*window));
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // The new size travels in data1 and data2, and the checks below expect exactly these numbers.
    resize.window.data1 = 640;
    resize.window.data2 = 480;
    SDL_PushEvent(&resize);
    rt.Step(1.0 / 60);
    EXPECT_FALSE(rt.quitRequested());
    EXPECT_EQ(Screen::width, 640);
    EXPECT_EQ(Screen::height, 480);
    EXPECT_EQ(window->width(), 640);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    rt.Step(1.0 / 60);
    EXPECT_TRUE(rt.quitRequested());
    EXPECT_EQ(rt.exitCode(), 0);

    // Put the shared window's size back for the pixel tests.
    resize.window.data1 = velmara_test::kWindowWidth;
    resize.window.data2 = velmara_test::kWindowHeight;
    SDL_PushEvent(&resize);
    window->PumpEvents();
}
