// SPDX-License-Identifier: MIT
#include "engine/input/ScriptedDevice.h"

namespace engine::input {

// Builds a stick from inherited controls: two axes first, then the vector naming them.
void ScriptedDevice::AddStick(const std::string& name) {
    AddAxis(name + "/x");
    AddAxis(name + "/y");
    AddAxisVector(name, name + "/x", name + "/y");
}

}  // namespace engine::input
