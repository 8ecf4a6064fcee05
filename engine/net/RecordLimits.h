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

// Most memory, in bytes, that reading one record may allocate: the elements of
// every array and list it holds (count times the element's size in memory) and
// the bytes of every string. The wire bytes bound counts too, but a list of
// records costs up to a hundred times its wire size in memory (an empty
// account is one byte on the wire and over a hundred in memory), so the cost
// in memory is weighed on its own. The largest records the program reads, the
// summaries of 100k stickers (about 10 MB on the wire), take about a quarter of
// it.
inline constexpr size_t kMaxDecodedBytes = size_t{64} * 1024 * 1024;

}  // namespace engine::net
