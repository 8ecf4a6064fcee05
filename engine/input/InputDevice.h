// SPDX-License-Identifier: MIT
#pragma once
// Base of every input device (keyboard, mouse, gamepad, touchscreen, scripted
// devices). A device is a table of named leaf controls plus named vectors built
// from them; bindings address controls by the path after "<Layout>/", e.g.
// "f", "leftStick", "leftStick/x", "leftStick/up", "dpad", "scroll/y".
//
// Owned by the InputSystem once added; main thread only. Platform events (SDL)
// and scripts feed a device the same way: InjectControl() by control name, or
// the typed helpers of the subclasses, between the system's BeginFrame() and
// Update().

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ControlHandle.h"
#include "engine/input/InputControl.h"
#include "engine/input/InputValue.h"

namespace engine::input {

class InputDevice {
  public:
    // `layout` is the name bindings use ("Keyboard"); `alsoMatches` are further
    // layout names this device answers to (a specific product, a base kind).
    explicit InputDevice(std::string layout, std::vector<std::string> alsoMatches = {});
    virtual ~InputDevice() = default;
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    const std::string& Layout() const { return layout_; }
    bool MatchesLayout(std::string_view layout) const;

    // Resolves a control path; none for a name this device does not have.
    std::optional<ControlHandle> Resolve(std::string_view path) const;
    InputValue Read(const ControlHandle& handle) const;
    // The stored control behind a handle, or null for derived values (vectors,
    // half axes), which are never buttons.
    const InputControl* LeafOf(const ControlHandle& handle) const;
    std::string PathOf(const ControlHandle& handle) const;

    // Sets a leaf control by name. False (and nothing changes) for a name that
    // is not a leaf control of this device.
    bool InjectControl(std::string_view name, float value);
    const InputControl* FindControl(std::string_view name) const;
    const std::vector<InputControl>& Controls() const { return controls_; }

    // Start of a frame: clears the edges of every control, then lets the
    // subclass reset its per-frame values (deltas, scroll). `realTime` is in
    // seconds on the real clock.
    void BeginFrame(double realTime);
    double FrameTime() const { return frameTime_; }

  protected:
    int AddButton(std::string name);
    int AddAxis(std::string name);
    // A vector read from two existing axes.
    void AddAxisVector(std::string name, std::string_view xAxis, std::string_view yAxis);
    // A vector (right - left, up - down) read from four existing buttons.
    void AddButtonVector(std::string name, std::string_view up, std::string_view down,
                         std::string_view left, std::string_view right);
    InputControl& ControlAt(int index) { return controls_[static_cast<size_t>(index)]; }
    int IndexOf(std::string_view name) const;
    virtual void OnBeginFrame() {}

  private:
    struct VectorControl {
        std::string name;
        bool fromButtons = false;
        int parts[4] = {-1, -1, -1, -1};  // x, y or up, down, left, right
    };
    int AddLeaf(std::string name, bool isButton);
    Vector2 ReadVector(const VectorControl& vector) const;

    std::string layout_;
    std::vector<std::string> alsoMatches_;
    std::vector<InputControl> controls_;
    std::map<std::string, int, std::less<>> leafByName_;
    std::vector<VectorControl> vectors_;
    std::map<std::string, int, std::less<>> vectorByName_;
    double frameTime_ = 0;
};

}  // namespace engine::input
