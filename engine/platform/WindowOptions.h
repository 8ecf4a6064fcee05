// SPDX-License-Identifier: MIT
#pragma once
// How the program's window is made: size in pixels (the `--window WxH`
// flag), offscreen for `--headless` (SDL's offscreen video driver over EGL,
// no display needed), vertical sync at start, and the title.

#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool headless = false;
    bool vsync = true;
    std::string title = "Velmara3D";
};

// Reads "WxH" (for example "1280x720"); each side 1..16384. nullopt otherwise.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text);

}  // namespace engine::platform
