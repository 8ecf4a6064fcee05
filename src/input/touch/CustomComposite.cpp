// SPDX-License-Identifier: MIT
#include "src/input/touch/CustomComposite.h"

#include <array>
#include <cmath>

namespace {
// Multiplies a stick vector by a float control and a constant factor. The order here is a
// contract: PartNames gives out these names, and ReadValue takes the values by the same positions,
// 0 for the stick and 1 for the multiplier.
constexpr std::array<std::string_view, 2> kParts = {"stick", "multiplier"};
}  // namespace

void CustomComposite::Register(engine::input::CompositeRegistry& registry) {
    registry.Register(kName, &CustomComposite::FromJson);
}

std::unique_ptr<engine::input::InputComposite> CustomComposite::FromJson(
    const nlohmann::ordered_json& parameters, std::string& error) {
    float scale = 1;
    if (parameters.contains("scaleFactor")) {
        const auto& value = parameters["scaleFactor"];
        // A bad factor rejects the binding with null and a message; only an absent one falls back
        // to 1.
        if (!value.is_number() || !std::isfinite(value.get<double>())) {
            error = "composite parameter \"scaleFactor\" is not a finite number";
            return nullptr;
        }
        scale = value.get<float>();
    }
    return std::make_unique<CustomComposite>(scale);
}

std::span<const std::string_view> CustomComposite::PartNames() const { return kParts; }

engine::Vector2 CustomComposite::ReadValue(std::span<const engine::input::InputValue> parts) const {
    if (parts.size() < kParts.size()) return {};
    // Stick (0.5, -1), multiplier 2 and scaleFactor 3 give (3, -6).
    return parts[0].v * parts[1].v.x * scaleFactor;
}

engine::input::InputValue CustomComposite::Evaluate(
    std::span<const engine::input::InputValue> parts) const {
    return engine::input::InputValue::Vector(ReadValue(parts));
}
