// SPDX-License-Identifier: MIT
#pragma once
// A control scheme of an action asset ("Keyboard", "Gamepad", "Mobile"): the
// device layouts it uses. Its name is the group that bindings list; masking an
// asset with it keeps only that scheme's bindings (and those without groups).

#include <string>
#include <vector>

namespace engine::input {

struct ControlScheme {
    struct Device {
        std::string layout;
        bool optional = false;
    };
    std::string name;
    std::vector<Device> devices;
};

}  // namespace engine::input
