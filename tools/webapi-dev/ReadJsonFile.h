// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace webapi_dev {

// Largest data file read, in bytes (4 MiB).
inline constexpr std::size_t kMaxDataFileBytes = 4u * 1024u * 1024u;

// Parses a whole JSON file. Nothing when it cannot be read, is larger than
// kMaxDataFileBytes or is not JSON; *error names the file and the reason.
std::optional<nlohmann::ordered_json> ReadJsonFile(const std::string& path, std::string* error);

}  // namespace webapi_dev
