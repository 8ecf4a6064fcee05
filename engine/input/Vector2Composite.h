// SPDX-License-Identifier: MIT
#pragma once
// "2DVector": parts "up", "down", "left", "right" give (right - left,
// up - down). Parameter "mode": "digitalNormalized" (default: each part is on
// at the press point or off, and the result has length 1 in every direction,
// diagonals included), "digital" (on or off, not normalised: a diagonal is
// (1, 1)), "analog" (part values as they are).

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/input/InputComposite.h"

namespace engine::input {

class Vector2Composite : public InputComposite {
  public:
    enum class Mode { DigitalNormalized, Digital, Analog };

    explicit Vector2Composite(Mode mode = Mode::DigitalNormalized) : mode_(mode) {}
    static std::unique_ptr<InputComposite> FromJson(const nlohmann::ordered_json& parameters,
                                                    std::string& error);

    std::span<const std::string_view> PartNames() const override;
    InputValue Evaluate(std::span<const InputValue> parts) const override;

  private:
    Mode mode_;
};

}  // namespace engine::input
