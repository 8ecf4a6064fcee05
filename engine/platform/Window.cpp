// SPDX-License-Identifier: MIT
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/QualitySettings.h"

namespace engine::platform {
namespace {

// Makes the SDL window and its GL context, and serves the frame loop through PumpEvents and
// Present. PumpEvents takes in size changes and then passes each event to the listeners; Present
// pushes changed quality settings to SDL and swaps the buffers. The size is held in width_ and
// height_, and UpdateDrawableSize copies it to Screen. The applied values remember what was last
// asked of SDL, so a setting is sent only when it changes.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// Must run before the window is created, because SDL chooses the window's pixel format from these
// attributes. The reset clears whatever was set earlier.
void RequestCoreContext() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    std::unique_ptr<Window> w(new Window());
    w->headless_ = options.headless;
    // Headless always means offscreen, whatever SDL_VIDEODRIVER says.
    if (options.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the program handles SIGINT and SIGTERM itself
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        if (error) *error = std::string("SDL could not start: ") + SDL_GetError();
        return nullptr;
    }
    // Gamepads are optional: a machine without them still gets its window.
    w->gamepads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!w->gamepads_) Log::Warning(std::string("Gamepads not available: ") + SDL_GetError());
    RequestCoreContext();
    Uint32 flags =
        SDL_WINDOW_OPENGL | (options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w->window_) {
        // Without GL the window itself may still be made, which keeps events.
        w->glError_ = std::string("no GL window: ") + SDL_GetError();
        w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                      options.headless ? SDL_WINDOW_HIDDEN : 0);
    } else {
        // Only a window made with the OpenGL flag gets here. The plain fallback window keeps a
        // null context and the first failure as its reason.
        w->glContext_ = SDL_GL_CreateContext(w->window_);
        if (!w->glContext_) w->glError_ = std::string("no GL 3.3 core context: ") + SDL_GetError();
    }
    if (!w->window_) {
        if (error) *error = std::string("SDL could not make a window: ") + SDL_GetError();
        if (w->gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    w->width_ = options.width;
    w->height_ = options.height;
    w->UpdateDrawableSize();
    if (w->glContext_) {
        SDL_GL_MakeCurrent(w->window_, w->glContext_);
        // Written into the shared setting as well, or the first Present could find a different
        // count there and undo the option.
        render::QualitySettings::vSyncCount = options.vsync ? 1 : 0;
        w->ApplySwapInterval(render::QualitySettings::vSyncCount);
    }
    return w;
}

// The context goes before the window it was made for, and both go before the video subsystem.
Window::~Window() {
    if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    if (window_) SDL_DestroyWindow(window_);
    if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(kSubsystems);
}

void Window::UpdateDrawableSize() {
    // On high-density displays the drawable has more pixels than the window
    // has screen units; drawing and the interface use the drawable's pixels.
    // The offscreen driver reports the size it was last given.
    if (glContext_ && !headless_) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        // A zero size is ignored and the earlier one stays. On a display with scale 2, a 1280x720
        // window becomes 2560x1440 here.
        if (w > 0 && h > 0) width_ = w, height_ = h;
    }
    Screen::width = width_;
    Screen::height = height_;
}

void Window::ApplySwapInterval(int count) {
    // Recorded unclamped and before SDL answers, because Present compares it with the raw setting.
    // A count of 6 is sent as 4 but remembered as 6, so neither clamping nor a refusal leads to a
    // new attempt every frame.
    appliedVSync_ = count;
    // A failure to turn sync off is not logged.
    if (SDL_GL_SetSwapInterval(std::clamp(count, 0, 4)) != 0 && count != 0)
        Log::Warning(std::string("Vertical sync not available: ") + SDL_GetError());
}

void Window::ApplyFullScreen(bool fullScreen) {
    // Recorded even when headless or when SDL refuses, so that Present does not ask again each
    // frame.
    appliedFullScreen_ = fullScreen;
    if (headless_) return;  // nothing to show full screen
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("The window mode could not be changed: ") + SDL_GetError());
}

void Window::Present() {
    if (!glContext_) return;
    // Settings are applied before the swap, so a changed sync count already governs this frame.
    if (render::QualitySettings::vSyncCount != appliedVSync_)
        ApplySwapInterval(render::QualitySettings::vSyncCount);
    if (render::QualitySettings::fullScreen != appliedFullScreen_)
        ApplyFullScreen(render::QualitySettings::fullScreen);
    SDL_GL_SwapWindow(window_);
}

bool Window::PumpEvents() {
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The loop goes on after a quit event, so the events behind it still reach the listeners.
        if (e.type == SDL_QUIT) quit = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Window units, kept to at least 1, stand in until UpdateDrawableSize puts pixels in
            // their place where it can. This precedes the dispatch, so listeners already see the
            // new size.
            width_ = std::max(1, e.window.data1);
            height_ = std::max(1, e.window.data2);
            UpdateDrawableSize();
        }
        // A copy, so that a listener removing itself does not upset the loop.
        std::vector<PlatformEventListener*> listeners = listeners_;
        // The copy may still name a listener that another one removed during this event, and it
        // may be destroyed by now, so the live list is checked before each call. A listener added
        // meanwhile starts with the next event.
        for (PlatformEventListener* l : listeners)
            if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end())
                l->OnPlatformEvent(e);
    }
    return quit;
}

// Null and repeated pointers are ignored, so a listener is not called twice for one event.
void Window::AddListener(PlatformEventListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void Window::RemoveListener(PlatformEventListener* listener) {
    // Keeps the order of the others, and does nothing for a listener that is not in the list.
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

}  // namespace engine::platform
