// SPDX-License-Identifier: MIT
#pragma once
// Reads values in the record encoding from bytes it does not own; the bytes
// must outlive the reader. This is the one place where received bytes are
// parsed, so every read checks the bytes left first, and a count or length is
// checked against the bytes left before anything is allocated.
//
// The first failure (too few bytes, a count above the limit or above what the
// bytes left can hold, a number too large for its type, text that is not
// UTF-8) puts the reader in a failed state: that read and every later one give
// std::nullopt, and Error() names the cause. Nothing partial is delivered; a
// caller reading a whole record checks Ok() at its end. Single-threaded.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/net/RecordError.h"

namespace engine::net {

// The prefix of an array or list: none, or a count of elements.
struct CollectionPrefix {
    bool none = false;
    uint32_t count = 0;
};

class RecordReader {
  public:
    explicit RecordReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool Ok() const { return error_ == RecordError::None; }
    RecordError Error() const { return error_; }
    // Puts the reader in the failed state with `e` unless it failed already;
    // returns false so that a record reader can `return r.Fail(...)`.
    bool Fail(RecordError e);

    // Bytes not yet read; 0 once the reader has failed.
    size_t Remaining() const { return Ok() ? bytes_.size() - pos_ : 0; }
    size_t Position() const { return pos_; }
    bool AtEnd() const { return Remaining() == 0; }

    std::optional<bool> ReadBool();  // any non-zero byte is true
    std::optional<uint8_t> ReadByte();
    std::optional<uint16_t> ReadUInt16();
    std::optional<uint32_t> ReadFixedUInt32();
    std::optional<uint64_t> ReadVarUInt();
    std::optional<uint32_t> ReadUInt();  // variable-length; fails above 2^32 - 1
    std::optional<int32_t> ReadInt();    // zig-zag; fails outside the 32-bit range
    std::optional<int64_t> ReadLong();
    std::optional<float> ReadFloat();
    std::optional<double> ReadDouble();
    // A string; a none string reads as empty.
    std::optional<std::string> ReadString();
    // A string that may be none: the outer optional is the read's success,
    // the inner one is none or a string.
    std::optional<std::optional<std::string>> ReadNullableString();
    // An array of bytes; a none array reads as empty.
    std::optional<std::vector<uint8_t>> ReadBytes();
    // The prefix of an array or list whose elements take at least
    // `minElementBytes` each (taken as 1 when 0). Fails when the count is
    // above kMaxCollectionCount or the bytes left cannot hold that many.
    std::optional<CollectionPrefix> ReadCollectionPrefix(size_t minElementBytes);
    // The next `count` bytes without a prefix, as a view into the input.
    std::optional<std::span<const uint8_t>> ReadRaw(size_t count);

    std::optional<Vector2> ReadVector2();
    std::optional<Vector3> ReadVector3();
    std::optional<Quaternion> ReadQuaternion();
    std::optional<Color> ReadColor();

  private:
    // Takes `n` bytes or fails with EndOfData; nullptr on failure.
    const uint8_t* Take(size_t n);
    std::optional<uint64_t> ReadLittleEndian(int byteCount);
    std::optional<std::string_view> ReadStringBytes(bool& none);

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    RecordError error_ = RecordError::None;
};

}  // namespace engine::net
