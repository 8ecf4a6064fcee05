// SPDX-License-Identifier: MIT
#include "engine/input/Vector2Composite.h"

#include <array>

namespace engine::input {
namespace {

// Combines four button-like parts into one 2D vector. The order here is a contract: Evaluate reads
// its parts by these positions, 0 for up through 3 for right, so reordering the names would swap
// directions. FromJson picks the mode that decides whether parts are thresholded and the result
// normalised.
constexpr std::array<std::string_view, 4> kParts = {"up", "down", "left", "right"};

}  // namespace

std::unique_ptr<InputComposite> Vector2Composite::FromJson(const nlohmann::ordered_json& parameters,
                                                           std::string& error) {
    Mode mode = Mode::DigitalNormalized;
    if (parameters.contains("mode")) {
        // A value that isn't a string matches none of the names and so ends in the error too.
        const auto& text = parameters["mode"];
        if (text == "digital")
            mode = Mode::Digital;
        else if (text == "analog")
            mode = Mode::Analog;
        else if (text != "digitalNormalized") {
            error =
                "composite parameter \"mode\" must be \"digitalNormalized\", \"digital\" or "
                "\"analog\"";
            return nullptr;
        }
    }
    return std::make_unique<Vector2Composite>(mode);
}

std::span<const std::string_view> Vector2Composite::PartNames() const { return kParts; }

InputValue Vector2Composite::Evaluate(std::span<const InputValue> parts) const {
    auto part = [&](size_t i) {
        float value = parts[i].Magnitude();
        if (mode_ == Mode::Analog) return value;
        return value >= kDefaultPressPoint ? 1.0f : 0.0f;
    };
    // Opposite parts cancel. Up and right held give (1, 1), which the default mode scales to about
    // (0.71, 0.71).
    Vector2 v{part(3) - part(2), part(0) - part(1)};
    if (mode_ == Mode::DigitalNormalized) v = v.Normalized();
    return InputValue::Vector(v);
}

}  // namespace engine::input
