// SPDX-License-Identifier: MIT
#pragma once
// One kind of weather the sky can show ("Clear", "Rain", ...), known by its
// name. Two types with the same name are the same type. A plain value.

#include <string>

namespace engine::env {

struct WeatherType {
    std::string name;
    bool operator==(const WeatherType&) const = default;
};

}  // namespace engine::env
