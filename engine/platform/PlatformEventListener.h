// SPDX-License-Identifier: MIT
#pragma once
// Receives the raw SDL events of the window's event pump: keyboard, mouse,
// gamepad (controller), touch, text input, window and quit events, one call
// per event in arrival order, on the main thread, during the Input stage of
// the frame. The input layer implements it to feed its devices; a listener
// must stay alive until it is removed from the window.

union SDL_Event;

namespace engine::platform {

class PlatformEventListener {
  public:
    virtual ~PlatformEventListener() = default;
    virtual void OnPlatformEvent(const SDL_Event& event) = 0;
};

}  // namespace engine::platform
