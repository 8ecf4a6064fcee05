// SPDX-License-Identifier: MIT
#pragma once
// The input system: owns the devices and the action assets, computes every
// enabled action once per frame, and offers the classic named axes, the
// pointer position and the cursor state. One per program; main thread only.
//
// Frame order: BeginFrame() (clears last frame's motion, scroll and edges),
// then the platform or a script injects this frame's events into devices,
// then Update() computes the actions; readers run after Update().
//
// Classic axes (LegacyAxis): "Mouse X" / "Mouse Y" are the mouse motion of the
// frame times kLegacyMouseAxisPerPixel (positive right / up); "Mouse
// ScrollWheel" is the wheel's vertical notches times kLegacyScrollAxisPerNotch;
// "Horizontal" / "Vertical" are -1..1 from A/D or the left/right arrows (S/W
// or down/up) or the first gamepad's left stick, unsmoothed. An unknown name
// reads 0.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/CompositeRegistry.h"
#include "engine/input/CursorState.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

namespace engine::input {

class InputSystem {
  public:
    static constexpr float kLegacyMouseAxisPerPixel = 0.1f;
    static constexpr float kLegacyScrollAxisPerNotch = 0.1f;

    InputSystem() = default;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Devices. The system owns them; the returned reference lives until
    // RemoveDevice or the system's end.
    InputDevice& AddDevice(std::unique_ptr<InputDevice> device);
    Keyboard& AddKeyboard() { return Add<Keyboard>(); }
    Mouse& AddMouse() { return Add<Mouse>(); }
    Gamepad& AddGamepad(std::string productLayout = {}) {
        return Add<Gamepad>(std::move(productLayout));
    }
    Touchscreen& AddTouchscreen() { return Add<Touchscreen>(); }
    // False when the device is not this system's. Actions drop their
    // references to it at once.
    bool RemoveDevice(const InputDevice& device);
    const std::vector<std::unique_ptr<InputDevice>>& Devices() const { return devices_; }
    // The first device of each kind, or null.
    Keyboard* GetKeyboard() const { return First<Keyboard>(); }
    Mouse* GetMouse() const { return First<Mouse>(); }
    Gamepad* GetGamepad() const { return First<Gamepad>(); }
    Touchscreen* GetTouchscreen() const { return First<Touchscreen>(); }

    // Action assets. The system owns them; the returned pointer lives until
    // RemoveAsset or the system's end. Composites must be registered before
    // the files that use them are loaded.
    CompositeRegistry& Composites() { return composites_; }
    InputActionAsset& AddAsset(InputActionAsset asset);
    bool RemoveAsset(const InputActionAsset& asset);
    // Loads one action file; null with `error` set when it cannot be used.
    InputActionAsset* LoadAsset(const std::filesystem::path& file, std::string* error = nullptr);
    // Loads every *.json of a folder in name order; returns how many loaded and
    // appends one line per failed file to `errors`.
    int LoadAssetFolder(const std::filesystem::path& folder,
                        std::vector<std::string>* errors = nullptr);
    const std::vector<std::unique_ptr<InputActionAsset>>& Assets() const { return assets_; }
    InputActionAsset* FindAsset(std::string_view name) const;

    // Lookup across assets in the order they were added. "Map/Action" or a
    // bare action name (an enabled map first, see InputActionAsset); null when
    // nothing matches.
    InputActionMap* FindMap(std::string_view name) const;
    InputAction* FindAction(std::string_view name) const;
    // Enable or disable a map by name; false when there is none.
    bool EnableMap(std::string_view name);
    bool DisableMap(std::string_view name);

    // The frame. `realTime` is seconds on the real clock (touch taps use it).
    void BeginFrame(double realTime = 0);
    void Update();

    float LegacyAxis(std::string_view name) const;
    // The mouse position when a mouse is present, else the primary touch
    // position while it is down; none otherwise.
    std::optional<Vector2> PointerPosition() const;

    const CursorState& Cursor() const { return cursor_; }
    void SetCursorLockMode(CursorLockMode mode) { cursor_.lockMode = mode; }
    void SetCursorVisible(bool visible) { cursor_.visible = visible; }

  private:
    template <typename T, typename... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(AddDevice(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <typename T>
    T* First() const {
        for (const auto& device : devices_)
            if (auto* typed = dynamic_cast<T*>(device.get())) return typed;
        return nullptr;
    }
    void ForgetDevicesInActions();
    float KeyAxis(std::string_view negative, std::string_view positive,
                  std::string_view negativeArrow, std::string_view positiveArrow,
                  bool stickY) const;

    std::vector<std::unique_ptr<InputDevice>> devices_;
    std::vector<std::unique_ptr<InputActionAsset>> assets_;
    CompositeRegistry composites_;
    std::uint64_t deviceVersion_ = 1;
    double frameTime_ = 0;
    CursorState cursor_;
};

}  // namespace engine::input
