// SPDX-License-Identifier: MIT
#pragma once
// One leaf control of a device: a key, a mouse button, a stick axis, a
// trigger. Owned by its device; lives as long as the device.
//
// A button control is held while its value is at or above kDefaultPressPoint
// and remembers whether it went down or up since the device's last
// BeginFrame, so a press and release inside one frame is not lost.

#include <string>

namespace engine::input {

class InputControl {
  public:
    InputControl(std::string name, bool isButton) : name_(std::move(name)), isButton_(isButton) {}

    const std::string& Name() const { return name_; }
    bool IsButton() const { return isButton_; }
    float Value() const { return value_; }
    bool IsPressed() const;
    bool WasPressedThisFrame() const { return wentDown_; }
    bool WasReleasedThisFrame() const { return wentUp_; }

    // Sets the current value; for buttons records a down or up edge when the
    // value crosses the press point.
    void Set(float value);
    // Clears the frame's edges (the value stays).
    void BeginFrame();

  private:
    std::string name_;
    bool isButton_;
    float value_ = 0;
    bool wentDown_ = false;
    bool wentUp_ = false;
};

}  // namespace engine::input
