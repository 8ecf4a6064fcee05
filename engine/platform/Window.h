// SPDX-License-Identifier: MIT
#pragma once
// The program's SDL2 window with an OpenGL 3.3 core context, or an offscreen
// one when headless (SDL's offscreen video driver, EGL on Mesa). Owns SDL's
// video and event subsystems, and the game-controller one when the machine
// has it, for its lifetime; at most one window per process. Keeps
// engine::Screen's size in step with the window.
//
// Main thread only. Destroy every GL renderer made for it before the window.

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PlatformEventListener.h"
#include "engine/platform/WindowOptions.h"

struct SDL_Window;

namespace engine::platform {

class Window {
  public:
    // Creates the window. Null, with `error` set, when SDL cannot start at
    // all. A window whose GL context could not be made is still returned
    // (events work, hasGlContext() is false) so the caller can fall back to
    // the null renderer.
    static std::unique_ptr<Window> Create(const WindowOptions& options,
                                          std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool hasGlContext() const { return glContext_ != nullptr; }
    bool headless() const { return headless_; }
    // Size of the drawing surface in pixels (what engine::Screen reports).
    int width() const { return width_; }
    int height() const { return height_; }
    // Why the GL context is missing (empty when there is one).
    const std::string& glError() const { return glError_; }

    // Applies the vertical-sync count and the window mode of QualitySettings
    // when they changed, then shows the frame (swaps the buffers). No-op
    // without a GL context.
    void Present();
    // Takes every pending SDL event and hands it to the listeners in the
    // order they were added. A resize updates width, height and Screen.
    // Returns true when a quit event was among them.
    bool PumpEvents();

    void AddListener(PlatformEventListener* listener);
    void RemoveListener(PlatformEventListener* listener);

  private:
    Window() = default;
    void ApplySwapInterval(int count);
    void ApplyFullScreen(bool fullScreen);
    void UpdateDrawableSize();

    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    bool headless_ = false;
    bool gamepads_ = false;
    int width_ = 0, height_ = 0;
    int appliedVSync_ = -1;
    bool appliedFullScreen_ = false;  // a new window is a window
    std::string glError_;
    std::vector<PlatformEventListener*> listeners_;
};

}  // namespace engine::platform
