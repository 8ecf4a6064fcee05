// SPDX-License-Identifier: MIT
#pragma once
// "1DAxis": parts "negative" and "positive" (0..1 each) give one axis between
// minValue and maxValue, at rest midway. Parameters in the action files:
// "minValue" (default -1), "maxValue" (default 1), "whichSideWins"
// ("neither" (default): both sides down read the midpoint; "positive";
// "negative").

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/input/InputComposite.h"

namespace engine::input {

class AxisComposite : public InputComposite {
  public:
    enum class Side { Neither, Positive, Negative };

    AxisComposite(float minValue = -1, float maxValue = 1, Side whichSideWins = Side::Neither)
        : min_(minValue), max_(maxValue), wins_(whichSideWins) {}
    static std::unique_ptr<InputComposite> FromJson(const nlohmann::ordered_json& parameters,
                                                    std::string& error);

    std::span<const std::string_view> PartNames() const override;
    InputValue Evaluate(std::span<const InputValue> parts) const override;

  private:
    float min_, max_;
    Side wins_;
};

}  // namespace engine::input
