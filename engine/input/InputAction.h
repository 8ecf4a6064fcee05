// SPDX-License-Identifier: MIT
#pragma once
// A named action of an action map: its bindings and processors, and the state
// the InputSystem computes for it each frame. Owned by its map; the address is
// stable while the asset lives. Main thread only.
//
// Value: the value of the binding with the largest magnitude (ties keep the
// earlier binding), after the action's own processors. The control that gave
// it is the active control; none while nothing is actuated.
// Held: the value's magnitude is at or above the press point.
// Pressed / released this frame: held changed since the last Update; a button
// pressed and released between two Updates gives both in that frame. A
// release and a new press of a held action within one frame are not seen.
// Button and value actions are computed alike; the type states the intent and
// gives a button action the button control type when the file names none.
// While its map is disabled the action reads zero and no edges. A control
// already held when the map is enabled does not count as a new press.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/input/ControlInfo.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputDevice.h"

namespace engine::input {

enum class ActionType { Button, Value };
enum class ControlType { Any, Button, Axis, Vector2 };

class InputAction {
  public:
    InputAction(std::string name, ActionType type, ControlType controlType = ControlType::Any);

    const std::string& Name() const { return name_; }
    ActionType Type() const { return type_; }
    ControlType ExpectedControlType() const { return controlType_; }
    const std::vector<InputBinding>& Bindings() const { return bindings_; }
    const std::vector<InputProcessor>& Processors() const { return processors_; }
    void AddBinding(InputBinding binding);
    void AddProcessor(InputProcessor processor) { processors_.push_back(processor); }

    InputValue ReadValue() const { return value_; }
    // The value as a float: x for scalars, the length for vectors.
    float ReadFloat() const;
    // The value as a vector: (x, 0) for scalars.
    Vector2 ReadVector2() const { return value_.v; }
    bool IsEnabled() const { return enabled_; }
    bool IsPressed() const { return held_; }
    bool WasPressedThisFrame() const { return pressedThisFrame_; }
    bool WasReleasedThisFrame() const { return releasedThisFrame_; }
    float PressPoint() const { return pressPoint_; }
    // Above 0 and at most 1; the files are checked when loaded.
    void SetPressPoint(float pressPoint) { pressPoint_ = pressPoint; }

    std::optional<ControlInfo> ActiveControl() const;
    // Every control the action's bindings reach under the current mask,
    // composite parts included.
    std::vector<ControlInfo> Controls() const;

    // Used by the map and the system.
    void SetEnabled(bool enabled);
    void Update(std::span<const std::unique_ptr<InputDevice>> devices, std::uint64_t deviceVersion,
                const std::string* bindingMask);
    // Drops every reference to devices (a device was removed).
    void ForgetDevices();

  private:
    struct Bound {
        InputDevice* device;
        ControlHandle handle;
        const std::vector<InputProcessor>* processors;
    };
    struct ResolvedBinding {
        const InputBinding* binding;
        std::vector<Bound> controls;            // path bindings
        std::vector<std::vector<Bound>> parts;  // composite bindings
    };
    struct Best {
        InputValue value;
        float magnitude = 0;
        const Bound* control = nullptr;
    };
    // Resolution against the devices and the active control; copies of an
    // action start without one because they point into the original.
    struct Cache {
        std::uint64_t deviceVersion = 0;
        std::optional<std::string> mask;
        std::vector<ResolvedBinding> bindings;
        std::optional<Bound> active;
        Cache() = default;
        Cache(const Cache&) {}
        Cache& operator=(const Cache&) {
            *this = Cache();
            return *this;
        }
        Cache(Cache&&) = default;
        Cache& operator=(Cache&&) = default;
    };

    // Button edges of this frame among the action's controls.
    struct EdgeSummary {
        bool wentDown = false;  // some button went down
        bool tap = false;       // some button went down and up again
        void Add(const InputDevice& device, const ControlHandle& handle);
    };

    void Resolve(std::span<const std::unique_ptr<InputDevice>> devices, std::uint64_t deviceVersion,
                 const std::string* bindingMask);
    static void Consider(Best& best, InputValue value, const Bound* control);
    Best Evaluate(EdgeSummary& edges) const;
    Best EvaluateComposite(const ResolvedBinding& binding, EdgeSummary& edges) const;
    InputValue RestValue() const;
    void ClearState();
    static ControlInfo Describe(const Bound& bound);

    std::string name_;
    ActionType type_;
    ControlType controlType_;
    std::vector<InputBinding> bindings_;
    std::vector<InputProcessor> processors_;
    float pressPoint_ = kDefaultPressPoint;

    bool enabled_ = false;
    bool needsBaseline_ = false;
    InputValue value_;
    bool held_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    Cache cache_;
};

}  // namespace engine::input
