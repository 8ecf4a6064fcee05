// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace webapi_dev {

// Lower-case hexadecimal text of bytes.
std::string ToHex(const std::vector<std::uint8_t>& bytes);
// Bytes of hexadecimal text (either case); nothing for odd length or a non-hex digit.
std::optional<std::vector<std::uint8_t>> FromHex(std::string_view text);

}  // namespace webapi_dev
