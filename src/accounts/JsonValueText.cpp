// SPDX-License-Identifier: MIT
#include "src/accounts/JsonValueText.h"

namespace Velmara3D::AccountManagement {

// Looks the key up without adding it, then chooses by type: dump gives 42 as "42", but would put
// quotes round a string, hence get for those.
std::optional<std::string> JsonValueText(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_null()) return std::string();
    if (it->is_number() || it->is_boolean()) return it->dump();
    return std::nullopt;
}

}  // namespace Velmara3D::AccountManagement
