// SPDX-License-Identifier: MIT
#pragma once
// The one offscreen window of the render test binary (SDL allows one video
// set-up per process): 320 x 240, no vertical sync, made on first use and
// kept until the process ends. Null, with `why` set, when SDL cannot start.

#include <memory>
#include <string>

#include "engine/platform/Window.h"

namespace velmara_test {

inline constexpr int kWindowWidth = 320, kWindowHeight = 240;

inline engine::platform::Window* SharedTestWindow(std::string* why) {
    static std::string error;
    static std::unique_ptr<engine::platform::Window> window = [] {
        engine::platform::WindowOptions o;
        o.width = kWindowWidth;
        o.height = kWindowHeight;
        o.headless = true;
        o.vsync = false;
        return engine::platform::Window::Create(o, &error);
    }();
    if (why) *why = window ? window->glError() : error;
    return window.get();
}

}  // namespace velmara_test
