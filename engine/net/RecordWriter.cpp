// SPDX-License-Identifier: MIT
#include "engine/net/RecordWriter.h"

#include <bit>
#include <cstring>

#include "engine/net/RecordLimits.h"
#include "engine/net/Utf8.h"

namespace engine::net {

void RecordWriter::Fail(RecordError e) {
    if (error_ == RecordError::None) error_ = e;
}

std::vector<uint8_t> RecordWriter::Take() {
    std::vector<uint8_t> out = std::move(bytes_);
    bytes_ = {};
    error_ = RecordError::None;
    return out;
}

void RecordWriter::Clear() {
    bytes_.clear();
    error_ = RecordError::None;
}

void RecordWriter::AppendLittleEndian(uint64_t v, int byteCount) {
    if (!Ok()) return;
    uint8_t little[8];
    for (int i = 0; i < byteCount; ++i) little[i] = static_cast<uint8_t>(v >> (8 * i));
    bytes_.insert(bytes_.end(), little, little + byteCount);
}

void RecordWriter::WriteByte(uint8_t v) {
    if (Ok()) bytes_.push_back(v);
}

void RecordWriter::WriteUInt16(uint16_t v) { AppendLittleEndian(v, 2); }

void RecordWriter::WriteFixedUInt32(uint32_t v) { AppendLittleEndian(v, 4); }

void RecordWriter::WriteVarUInt(uint64_t u) {
    if (!Ok()) return;
    if (u <= 240) {
        bytes_.push_back(static_cast<uint8_t>(u));
    } else if (u <= 2287) {
        bytes_.push_back(static_cast<uint8_t>(241 + (u - 240) / 256));
        bytes_.push_back(static_cast<uint8_t>((u - 240) % 256));
    } else if (u <= 67823) {
        bytes_.push_back(249);
        bytes_.push_back(static_cast<uint8_t>((u - 2288) / 256));
        bytes_.push_back(static_cast<uint8_t>((u - 2288) % 256));
    } else {
        // 250..255 carry 3..8 little-endian bytes: the fewest that hold u.
        int n = 3;
        while (n < 8 && (u >> (8 * n)) != 0) ++n;
        bytes_.push_back(static_cast<uint8_t>(247 + n));
        AppendLittleEndian(u, n);
    }
}

void RecordWriter::WriteLong(int64_t v) {
    uint64_t z = (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
    WriteVarUInt(z);
}

void RecordWriter::WriteFloat(float v) { AppendLittleEndian(std::bit_cast<uint32_t>(v), 4); }

void RecordWriter::WriteDouble(double v) { AppendLittleEndian(std::bit_cast<uint64_t>(v), 8); }

void RecordWriter::WriteString(std::string_view v) {
    if (!Ok()) return;
    if (v.size() > kMaxStringBytes) return Fail(RecordError::StringTooLong);
    if (!IsValidUtf8(v)) return Fail(RecordError::InvalidUtf8);
    WriteUInt16(static_cast<uint16_t>(v.size() + 1));
    bytes_.insert(bytes_.end(), v.begin(), v.end());
}

void RecordWriter::WriteNullableString(std::optional<std::string_view> v) {
    if (!v) return WriteUInt16(0);
    WriteString(*v);
}

void RecordWriter::WriteCollectionCount(size_t count) {
    if (count > kMaxCollectionCount) return Fail(RecordError::CountTooLarge);
    WriteVarUInt(static_cast<uint64_t>(count) + 1);
}

void RecordWriter::WriteBytes(std::span<const uint8_t> v) {
    WriteCollectionCount(v.size());
    WriteRaw(v);
}

void RecordWriter::WriteRaw(std::span<const uint8_t> v) {
    if (Ok()) bytes_.insert(bytes_.end(), v.begin(), v.end());
}

void RecordWriter::WriteVector2(Vector2 v) {
    WriteFloat(v.x);
    WriteFloat(v.y);
}

void RecordWriter::WriteVector3(Vector3 v) {
    WriteFloat(v.x);
    WriteFloat(v.y);
    WriteFloat(v.z);
}

void RecordWriter::WriteQuaternion(Quaternion q) {
    WriteFloat(q.x);
    WriteFloat(q.y);
    WriteFloat(q.z);
    WriteFloat(q.w);
}

void RecordWriter::WriteColor(Color c) {
    WriteFloat(c.r);
    WriteFloat(c.g);
    WriteFloat(c.b);
    WriteFloat(c.a);
}

}  // namespace engine::net
