// SPDX-License-Identifier: MIT
#pragma once
// Limits of the record encoding, shared by writer and reader.

#include <cstddef>
#include <cstdint>

namespace engine::net {

// Longest string in UTF-8 bytes: the 16-bit length prefix holds the length plus
// one, and 0 stands for no string.
inline constexpr size_t kMaxStringBytes = 65534;

// Most elements of one array or list; larger counts are refused both ways.
inline constexpr uint32_t kMaxCollectionCount = 16777216;

}  // namespace engine::net
