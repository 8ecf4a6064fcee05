// SPDX-License-Identifier: MIT
#pragma once
// A composite binding: several part bindings combined into one value (two keys
// into an axis, four keys into a vector). Immutable once made, so bindings
// that copy an action share it. New kinds are registered by name with the
// CompositeRegistry.

#include <span>
#include <string_view>

#include "engine/input/InputValue.h"

namespace engine::input {

class InputComposite {
  public:
    virtual ~InputComposite() = default;
    // The part names the action files may use, in the order Evaluate gets them.
    virtual std::span<const std::string_view> PartNames() const = 0;
    // `parts[i]` is the largest-magnitude value bound to part i (zero when no
    // control of that part is present).
    virtual InputValue Evaluate(std::span<const InputValue> parts) const = 0;
};

}  // namespace engine::input
