// SPDX-License-Identifier: MIT
#include "engine/input/AxisComposite.h"

#include <algorithm>
#include <array>

namespace engine::input {
namespace {

// Turns the strengths of two opposing controls into one scalar between a minimum and a maximum.
// FromJson checks the parameters once and builds the object; from then on Evaluate works from the
// stored range and tie rule plus the parts handed to it, with nothing carried between frames. The
// order of the names here is the contract: PartNames publishes it, and Evaluate reads index 0 as
// the negative side and index 1 as the positive.
constexpr std::array<std::string_view, 2> kParts = {"negative", "positive"};

bool ReadFloat(const nlohmann::ordered_json& json, const char* key, float& out,
               std::string& error) {
    // An absent key counts as success and leaves `out` untouched, so the caller's initial value is
    // the default.
    if (!json.contains(key)) return true;
    if (!json[key].is_number()) {
        error = std::string("composite parameter \"") + key + "\" is not a number";
        return false;
    }
    out = json[key].get<float>();
    return true;
}

}  // namespace

std::unique_ptr<InputComposite> AxisComposite::FromJson(const nlohmann::ordered_json& parameters,
                                                        std::string& error) {
    float min = -1, max = 1;
    Side side = Side::Neither;
    if (!ReadFloat(parameters, "minValue", min, error) ||
        !ReadFloat(parameters, "maxValue", max, error))
        return nullptr;
    if (parameters.contains("whichSideWins")) {
        const auto& wins = parameters["whichSideWins"];
        if (wins == "positive")
            side = Side::Positive;
        else if (wins == "negative")
            side = Side::Negative;
        else if (wins != "neither") {
            error =
                "composite parameter \"whichSideWins\" must be \"neither\", \"positive\" or "
                "\"negative\"";
            return nullptr;
        }
    }
    return std::make_unique<AxisComposite>(min, max, side);
}

std::span<const std::string_view> AxisComposite::PartNames() const { return kParts; }

InputValue AxisComposite::Evaluate(std::span<const InputValue> parts) const {
    // The span is indexed unchecked, so the caller must pass two values in PartNames order.
    float negative = std::clamp(parts[0].Magnitude(), 0.0f, 1.0f);
    float positive = std::clamp(parts[1].Magnitude(), 0.0f, 1.0f);
    float mid = (min_ + max_) / 2;
    // Zeroing the losing side lets the winner keep its full strength instead of the difference of
    // the two.
    if (negative > 0 && positive > 0) {
        if (wins_ == Side::Positive)
            negative = 0;
        else if (wins_ == Side::Negative)
            positive = 0;
        else
            return InputValue::Scalar(mid);
    }
    // Each side scales its own half of the range: with 0 and 10 the midpoint is 5, so a positive
    // part at 0.5 gives 7.5 and a negative one 2.5.
    if (positive > 0) return InputValue::Scalar(mid + (max_ - mid) * positive);
    if (negative > 0) return InputValue::Scalar(mid + (min_ - mid) * negative);
    return InputValue::Scalar(mid);
}

}  // namespace engine::input
