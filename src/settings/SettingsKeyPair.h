// SPDX-License-Identifier: MIT
#pragma once
// One stored setting: a key and its value as text.

#include <string>

namespace Velmara3D::UI::Settings {

struct SettingsKeyPair {
    std::string keyName;
    std::string value;
};

}  // namespace Velmara3D::UI::Settings
