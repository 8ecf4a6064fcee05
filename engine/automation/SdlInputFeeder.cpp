// SPDX-License-Identifier: MIT
#include "engine/automation/SdlInputFeeder.h"

#include <SDL2/SDL_gamecontroller.h>

#include <algorithm>
#include <string_view>

#include "engine/automation/SdlKeyNames.h"

namespace engine::automation {
namespace {

// Turns SDL events into changes on the input system's devices, in two steps. OnPlatformEvent takes
// events as they arrive, keeps the size current, passes each one on to the interface source and
// queues the input types. Feed, called back by the input runtime system, later drains that queue
// through Apply, which branches to keyboard, mouse, touch and controller handling. The lookup
// functions map SDL codes to control names, and an empty name means the event is dropped. Maps
// keyed by SDL's ids tie controllers and fingers to their devices and touch ids from one event to
// the next.
constexpr float kAxisRange = 32767.0f;

// Sint16 reaches one step further down than up: -32768 / 32767 is slightly below -1, so the clamp
// brings it back to exactly -1, while 32767 gives exactly 1.
float AxisValue(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / kAxisRange, -1.0f, 1.0f);
}

std::string_view MouseButtonName(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return "leftButton";
        case SDL_BUTTON_RIGHT:
            return "rightButton";
        case SDL_BUTTON_MIDDLE:
            return "middleButton";
        case SDL_BUTTON_X1:
            return "backButton";
        case SDL_BUTTON_X2:
            return "forwardButton";
        default:
            return {};
    }
}

std::string_view PadButtonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "buttonSouth";
        case SDL_CONTROLLER_BUTTON_B:
            return "buttonEast";
        case SDL_CONTROLLER_BUTTON_X:
            return "buttonWest";
        case SDL_CONTROLLER_BUTTON_Y:
            return "buttonNorth";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "leftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "rightShoulder";
        case SDL_CONTROLLER_BUTTON_START:
            return "start";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "select";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return "leftStickPress";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return "rightStickPress";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "dpad/up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "dpad/down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "dpad/left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "dpad/right";
        default:
            return {};
    }
}

// The control and its value for a controller axis; sticks count y upwards.
std::pair<std::string_view, float> PadAxis(Uint8 axis, Sint16 raw) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return {"leftStick/x", AxisValue(raw)};
        case SDL_CONTROLLER_AXIS_LEFTY:
            // SDL's stick y grows downwards, so a stick pushed fully up reports -32768, which
            // becomes -1 and is negated to 1.
            return {"leftStick/y", -AxisValue(raw)};
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return {"rightStick/x", AxisValue(raw)};
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return {"rightStick/y", -AxisValue(raw)};
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // Triggers rest at 0 and have no negative side; the max keeps a stray negative reading
            // at 0, and a raw 16384 gives about 0.5.
            return {"leftTrigger", std::max(0.0f, AxisValue(raw))};
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return {"rightTrigger", std::max(0.0f, AxisValue(raw))};
        default:
            return {{}, 0};
    }
}

// Gates what OnPlatformEvent queues. A type newly handled in Apply or ApplyController must be
// listed here too, or it never reaches them.
bool IsInputEvent(Uint32 type) {
    switch (type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return true;
        default:
            return false;
    }
}

}  // namespace

SdlInputFeeder::SdlInputFeeder(input::InputRuntimeSystem& input, platform::Window* window,
                               int width, int height)
    : input_(input),
      window_(window),
      width_(width),
      height_(height),
      ui_(std::make_shared<SdlUiInputSource>(height)) {
    input::InputSystem& system = input_.system();
    if (!system.GetKeyboard()) system.AddKeyboard();
    if (!system.GetMouse()) system.AddMouse();
    if (!system.GetTouchscreen()) system.AddTouchscreen();
    // The callback captures this, so the id is kept for the destructor to unregister it.
    feederId_ = input_.AddFeeder([this](input::InputSystem& s) { Feed(s); });
    if (window_) window_->AddListener(this);
}

SdlInputFeeder::~SdlInputFeeder() {
    // The window and the input system both hold a way back into this object, so both are cut
    // before anything else is torn down.
    if (window_) window_->RemoveListener(this);
    input_.RemoveFeeder(feederId_);
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

void SdlInputFeeder::OnPlatformEvent(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The floor of 1 keeps the flip in FlipMouse from working with a height of 0, which would
        // turn row 0 into -1.
        width_ = std::max(1, e.window.data1);
        height_ = std::max(1, e.window.data2);
    }
    // The interface source sees the event at once and unfiltered, after the size update; only the
    // devices wait for Feed.
    ui_->Handle(e);
    // The event is stored by value. The queued types carry no pointers to SDL memory, so the copy
    // stays valid until Feed.
    if (IsInputEvent(e.type)) pending_.push_back(e);
}

void SdlInputFeeder::Feed(input::InputSystem& system) {
    std::vector<SDL_Event> events;
    // Swapping empties the queue before any injection, so an event that arrives during the loop
    // waits for the next Feed instead of invalidating the iteration.
    events.swap(pending_);
    for (const SDL_Event& e : events) Apply(e, system);
}

// Rows run from 0 to height - 1: at height 600, y 0 becomes 599 and y 599 becomes 0.
Vector2 SdlInputFeeder::FlipMouse(int x, int y) const {
    return {static_cast<float>(x), static_cast<float>(height_ - 1 - y)};
}

void SdlInputFeeder::Apply(const SDL_Event& e, input::InputSystem& system) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return;
            // Devices are looked up for each event rather than stored, so an event whose device is
            // absent is dropped.
            if (input::Keyboard* keyboard = system.GetKeyboard())
                if (std::string_view name = KeyNameOfScancode(e.key.keysym.scancode); !name.empty())
                    keyboard->InjectKey(name, e.type == SDL_KEYDOWN);
            return;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            if (input::Mouse* mouse = system.GetMouse()) ApplyMouse(e, *mouse);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (input::Touchscreen* touch = system.GetTouchscreen()) ApplyTouch(e, *touch);
            return;
        default:
            ApplyController(e);
            return;
    }
}

void SdlInputFeeder::ApplyMouse(const SDL_Event& e, input::Mouse& mouse) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL can also report a touch as mouse events; taking those as well as the finger
            // events would count one tap twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            // The motion is a difference, so it is only negated, without the height offset: moving
            // from y 100 to y 90 gives yrel -10 and injects 10.
            mouse.InjectMotion(
                FlipMouse(e.motion.x, e.motion.y),
                {static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel)});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            if (std::string_view name = MouseButtonName(e.button.button); !name.empty())
                mouse.InjectButton(name, e.type == SDL_MOUSEBUTTONDOWN);
            return;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // A flipped wheel reports its values with the opposite sign; multiplying by -1
            // restores the usual direction, so a flipped y of -1 is injected as 1.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            mouse.InjectScroll(
                {sign * static_cast<float>(e.wheel.x), sign * static_cast<float>(e.wheel.y)});
            return;
        }
        default:
            return;
    }
}

void SdlInputFeeder::ApplyTouch(const SDL_Event& e, input::Touchscreen& touch) {
    const SDL_TouchFingerEvent& f = e.tfinger;
    // SDL gives finger positions as fractions of the window with y down: in 800 by 600, (0.25,
    // 0.25) becomes (200, 450).
    Vector2 position{f.x * static_cast<float>(width_), (1.0f - f.y) * static_cast<float>(height_)};
    if (e.type == SDL_FINGERDOWN) {
        // Each finger down takes a fresh touch id, so a finger id that SDL uses again still starts
        // a new touch.
        int id = nextFinger_++;
        fingers_[f.fingerId] = id;
        touch.InjectTouch(id, input::TouchPhase::Began, position);
        return;
    }
    auto it = fingers_.find(f.fingerId);
    // Without a recorded finger down there is no touch id to continue, so the event is ignored.
    if (it == fingers_.end()) return;
    if (e.type == SDL_FINGERMOTION) {
        // Apply routes just three finger types here, so this branch is the finger up. The entry is
        // erased after the injection, which still reads its id.
        touch.InjectTouch(it->second, input::TouchPhase::Moved, position);
    } else {
        touch.InjectTouch(it->second, input::TouchPhase::Ended, position);
        fingers_.erase(it);
    }
}

void SdlInputFeeder::ApplyController(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // The same field has two meanings: a device index when a controller is added, an
            // instance id when it is removed.
            OpenController(e.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            DetachGamepad(e.cdevice.which);
            return;
        case SDL_CONTROLLERAXISMOTION:
            if (input::Gamepad* pad = GamepadOf(e.caxis.which)) {
                auto [control, value] = PadAxis(e.caxis.axis, e.caxis.value);
                if (!control.empty()) pad->InjectControl(control, value);
            }
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (input::Gamepad* pad = GamepadOf(e.cbutton.which))
                if (std::string_view name = PadButtonName(e.cbutton.button); !name.empty())
                    pad->InjectButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        default:
            return;
    }
}

// Turns the device index into an instance id, which is what later axis, button and removal events
// carry. Indices can shift as controllers come and go, so they are not kept. A controller that
// fails to open is skipped.
void SdlInputFeeder::OpenController(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (controllers_.count(id)) {
        SDL_GameControllerClose(controller);  // already open: SDL counts opens
        return;
    }
    controllers_[id] = controller;
    AttachGamepad(id);
}

// Safe to repeat for one id, since a live pad is returned as it is. It needs no opened controller,
// so gamepads_ can hold ids that controllers_ lacks.
input::Gamepad& SdlInputFeeder::AttachGamepad(std::int32_t instanceId) {
    if (input::Gamepad* existing = GamepadOf(instanceId)) return *existing;
    input::Gamepad& pad = input_.system().AddGamepad();
    gamepads_[instanceId] = &pad;
    return pad;
}

// The device leaves the input system before its map entry goes, because GamepadOf needs that entry
// to find it. An unknown id changes nothing, and only a controller opened by this feeder is
// closed.
void SdlInputFeeder::DetachGamepad(std::int32_t instanceId) {
    if (input::Gamepad* pad = GamepadOf(instanceId)) input_.system().RemoveDevice(*pad);
    gamepads_.erase(instanceId);
    if (auto it = controllers_.find(instanceId); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
    }
}

// The pad of a controller if its device is still in the input system (code
// elsewhere may have removed it).
input::Gamepad* SdlInputFeeder::GamepadOf(std::int32_t instanceId) {
    auto it = gamepads_.find(instanceId);
    if (it == gamepads_.end()) return nullptr;
    // Only addresses are compared, because the stored pointer may refer to a device that is
    // already gone and must not be dereferenced before it is found here.
    for (const auto& device : input_.system().Devices())
        if (device.get() == it->second) return it->second;
    // Dropping the stale entry lets a later AttachGamepad add a new device for the same id.
    gamepads_.erase(it);
    return nullptr;
}

}  // namespace engine::automation
