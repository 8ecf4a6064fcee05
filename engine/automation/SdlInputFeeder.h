// SPDX-License-Identifier: MIT
#pragma once
// Feeds SDL's input events to engine/input's devices and the interface's
// pointer source. As a window listener it receives the events of the pump
// (PlatformSystem, Input stage) and keeps them; as an input feeder of the
// runtime's input system it injects them into the devices right after the
// devices began the frame, oldest first, so that presses, releases and motion
// count for the frame they arrive in.
//
// Keyboard: keys by scancode (SdlKeyNames), key repeats not pressed again.
// Mouse: position with y counting upwards from the bottom row (height - 1 -
// y), motion (y up), wheel notches, the five buttons; SDL's mouse events made
// from touches are left to the touchscreen. Touch: fingers in pixels of the
// window, y up. Gamepads: each opened game controller is a Gamepad device
// (sticks -1..1 with y up, triggers 0..1, buttons by position: A is
// buttonSouth), removed again when it is unplugged.
//
// Adds a keyboard, a mouse and a touchscreen to the input system when it has
// none. The input runtime system (and the window, when given) must outlive
// the feeder. Main thread only.

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/automation/SdlUiInputSource.h"
#include "engine/input/InputRuntimeSystem.h"
#include "engine/platform/PlatformEventListener.h"
#include "engine/platform/Window.h"

struct _SDL_GameController;

namespace engine::automation {

class SdlInputFeeder : public platform::PlatformEventListener {
  public:
    // `window` (may be null: events then come from OnPlatformEvent calls
    // only) gets the feeder as a listener until it is destroyed. The size is
    // the window's in pixels; resize events keep it current.
    SdlInputFeeder(input::InputRuntimeSystem& input, platform::Window* window, int width,
                   int height);
    ~SdlInputFeeder() override;
    SdlInputFeeder(const SdlInputFeeder&) = delete;
    SdlInputFeeder& operator=(const SdlInputFeeder&) = delete;

    void OnPlatformEvent(const SDL_Event& event) override;

    // The interface's pointer and text, for EventSystem::SetInputSource.
    std::shared_ptr<SdlUiInputSource> uiSource() const { return ui_; }

    // The Gamepad device of a controller by its SDL instance id, added on
    // first use. Controllers SDL reports as added are opened and attached
    // by the feeder itself.
    input::Gamepad& AttachGamepad(std::int32_t instanceId);
    void DetachGamepad(std::int32_t instanceId);

  private:
    void Feed(input::InputSystem& system);
    void Apply(const SDL_Event& e, input::InputSystem& system);
    void ApplyMouse(const SDL_Event& e, input::Mouse& mouse);
    void ApplyTouch(const SDL_Event& e, input::Touchscreen& touch);
    void ApplyController(const SDL_Event& e);
    void OpenController(int deviceIndex);
    input::Gamepad* GamepadOf(std::int32_t instanceId);
    Vector2 FlipMouse(int x, int y) const;

    input::InputRuntimeSystem& input_;
    platform::Window* window_;
    int width_, height_;
    std::uint64_t feederId_ = 0;
    std::shared_ptr<SdlUiInputSource> ui_;
    std::vector<SDL_Event> pending_;
    std::map<std::int32_t, input::Gamepad*> gamepads_;
    std::map<std::int32_t, _SDL_GameController*> controllers_;  // opened by this feeder
    std::map<std::int64_t, int> fingers_;                       // SDL finger id -> touch id
    int nextFinger_ = 1;
};

}  // namespace engine::automation
