// SPDX-License-Identifier: MIT
#pragma once
// A composite binding with a 2-float vector result: the "stick" part's value
// (a vector control) times the "multiplier" part's value (a float control)
// times the parameter "scaleFactor" (a number, default 1). A binding without
// a multiplier control reads (0, 0). Registered under "CustomComposite" by
// Register, which must run before the action files that use it are loaded.

#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

#include "engine/input/CompositeRegistry.h"
#include "engine/input/InputComposite.h"

class CustomComposite : public engine::input::InputComposite {
  public:
    static constexpr const char* kName = "CustomComposite";

    explicit CustomComposite(float scaleFactor = 1) : scaleFactor(scaleFactor) {}
    // Adds (or replaces) the kind "CustomComposite" in `registry`.
    static void Register(engine::input::CompositeRegistry& registry);
    static std::unique_ptr<engine::input::InputComposite> FromJson(
        const nlohmann::ordered_json& parameters, std::string& error);

    // The combined value of the parts (largest-magnitude bound value each).
    engine::Vector2 ReadValue(std::span<const engine::input::InputValue> parts) const;

    std::span<const std::string_view> PartNames() const override;
    engine::input::InputValue Evaluate(
        std::span<const engine::input::InputValue> parts) const override;

    const float scaleFactor;
};
