// SPDX-License-Identifier: MIT
#pragma once
// Appends values in the record encoding to a byte buffer. All numbers are
// little-endian; integers of 32 and 64 bits use the variable-length form
// (signed ones zig-zagged first).
//
// The writer keeps the first error (a string of 65,535 or more UTF-8 bytes,
// text that is not UTF-8, a collection of more than kMaxCollectionCount
// elements); after it, writes do nothing. A caller checks Ok() before sending
// the bytes: a record with an error must not be sent. Single-threaded; the
// writer owns its buffer, which Take() hands over.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/net/RecordError.h"

namespace engine::net {

class RecordWriter {
  public:
    RecordWriter() = default;
    explicit RecordWriter(size_t reserveBytes) { bytes_.reserve(reserveBytes); }

    bool Ok() const { return error_ == RecordError::None; }
    RecordError Error() const { return error_; }
    // Marks the record as failed with `e` unless it failed already.
    void Fail(RecordError e);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::span<const uint8_t> View() const { return bytes_; }
    size_t Size() const { return bytes_.size(); }
    // Hands over the buffer and leaves the writer empty and without error.
    std::vector<uint8_t> Take();
    // Empties the buffer (keeping its capacity) and clears the error.
    void Clear();

    void WriteBool(bool v) { WriteByte(v ? 1 : 0); }
    void WriteByte(uint8_t v);
    void WriteUInt16(uint16_t v);
    // Fixed 4 bytes; the form of a networked object reference (0 for none).
    void WriteFixedUInt32(uint32_t v);
    void WriteVarUInt(uint64_t v);
    void WriteUInt(uint32_t v) { WriteVarUInt(v); }
    void WriteInt(int32_t v) { WriteLong(v); }
    void WriteLong(int64_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    // A present string (an empty one is 01 00).
    void WriteString(std::string_view v);
    // No string (00 00) when `v` is empty.
    void WriteNullableString(std::optional<std::string_view> v);
    // Bytes as an array: count plus one, then the bytes.
    void WriteBytes(std::span<const uint8_t> v);
    // The prefix of an array or list of `count` elements; the caller writes
    // the elements next. Fails for a count above kMaxCollectionCount.
    void WriteCollectionCount(size_t count);
    // The prefix of a none array or list (00).
    void WriteNoneCollection() { WriteByte(0); }
    // Raw bytes with no prefix, e.g. an already encoded record.
    void WriteRaw(std::span<const uint8_t> v);

    void WriteVector2(Vector2 v);
    void WriteVector3(Vector3 v);
    void WriteQuaternion(Quaternion q);  // x, y, z, w
    void WriteColor(Color c);            // r, g, b, a

  private:
    void AppendLittleEndian(uint64_t v, int byteCount);

    std::vector<uint8_t> bytes_;
    RecordError error_ = RecordError::None;
};

}  // namespace engine::net
