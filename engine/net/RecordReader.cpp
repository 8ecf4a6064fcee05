// SPDX-License-Identifier: MIT
#include "engine/net/RecordReader.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "engine/net/RecordLimits.h"
#include "engine/net/Utf8.h"

namespace engine::net {

bool RecordReader::Fail(RecordError e) {
    if (error_ == RecordError::None) error_ = e;
    return false;
}

const uint8_t* RecordReader::Take(size_t n) {
    if (!Ok()) return nullptr;
    if (n > bytes_.size() - pos_) {
        Fail(RecordError::EndOfData);
        return nullptr;
    }
    const uint8_t* p = bytes_.data() + pos_;
    pos_ += n;
    return p;
}

std::optional<uint64_t> RecordReader::ReadLittleEndian(int byteCount) {
    const uint8_t* p = Take(static_cast<size_t>(byteCount));
    if (!p) return std::nullopt;
    uint64_t v = 0;
    for (int i = 0; i < byteCount; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
}

std::optional<bool> RecordReader::ReadBool() {
    const uint8_t* p = Take(1);
    if (!p) return std::nullopt;
    return *p != 0;
}

std::optional<uint8_t> RecordReader::ReadByte() {
    const uint8_t* p = Take(1);
    if (!p) return std::nullopt;
    return *p;
}

std::optional<uint16_t> RecordReader::ReadUInt16() {
    auto v = ReadLittleEndian(2);
    if (!v) return std::nullopt;
    return static_cast<uint16_t>(*v);
}

std::optional<uint32_t> RecordReader::ReadFixedUInt32() {
    auto v = ReadLittleEndian(4);
    if (!v) return std::nullopt;
    return static_cast<uint32_t>(*v);
}

std::optional<uint64_t> RecordReader::ReadVarUInt() {
    const uint8_t* p = Take(1);
    if (!p) return std::nullopt;
    const uint8_t a0 = *p;
    if (a0 <= 240) return a0;
    if (a0 <= 248) {
        const uint8_t* a1 = Take(1);
        if (!a1) return std::nullopt;
        return 240 + 256 * static_cast<uint64_t>(a0 - 241) + *a1;
    }
    if (a0 == 249) {
        const uint8_t* a = Take(2);
        if (!a) return std::nullopt;
        return 2288 + 256 * static_cast<uint64_t>(a[0]) + a[1];
    }
    return ReadLittleEndian(a0 - 247);  // 250..255: 3..8 bytes
}

std::optional<uint32_t> RecordReader::ReadUInt() {
    auto v = ReadVarUInt();
    if (!v) return std::nullopt;
    if (*v > std::numeric_limits<uint32_t>::max()) {
        Fail(RecordError::ValueOutOfRange);
        return std::nullopt;
    }
    return static_cast<uint32_t>(*v);
}

std::optional<int64_t> RecordReader::ReadLong() {
    auto z = ReadVarUInt();
    if (!z) return std::nullopt;
    return static_cast<int64_t>((*z >> 1) ^ (0 - (*z & 1)));
}

std::optional<int32_t> RecordReader::ReadInt() {
    auto v = ReadLong();
    if (!v) return std::nullopt;
    if (*v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max()) {
        Fail(RecordError::ValueOutOfRange);
        return std::nullopt;
    }
    return static_cast<int32_t>(*v);
}

std::optional<float> RecordReader::ReadFloat() {
    auto v = ReadLittleEndian(4);
    if (!v) return std::nullopt;
    return std::bit_cast<float>(static_cast<uint32_t>(*v));
}

std::optional<double> RecordReader::ReadDouble() {
    auto v = ReadLittleEndian(8);
    if (!v) return std::nullopt;
    return std::bit_cast<double>(*v);
}

std::optional<std::string_view> RecordReader::ReadStringBytes(bool& none) {
    auto prefix = ReadUInt16();
    if (!prefix) return std::nullopt;
    none = *prefix == 0;
    if (none) return std::string_view{};
    const uint8_t* p = Take(*prefix - 1u);
    if (!p) return std::nullopt;
    std::string_view text(reinterpret_cast<const char*>(p), *prefix - 1u);
    if (!IsValidUtf8(text)) {
        Fail(RecordError::InvalidUtf8);
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> RecordReader::ReadString() {
    bool none = false;
    auto text = ReadStringBytes(none);
    if (!text) return std::nullopt;
    return std::string(*text);
}

std::optional<std::optional<std::string>> RecordReader::ReadNullableString() {
    bool none = false;
    auto text = ReadStringBytes(none);
    if (!text) return std::nullopt;
    if (none) return std::optional<std::string>{};
    return std::optional<std::string>{std::string(*text)};
}

std::optional<CollectionPrefix> RecordReader::ReadCollectionPrefix(size_t minElementBytes) {
    auto raw = ReadVarUInt();
    if (!raw) return std::nullopt;
    if (*raw == 0) return CollectionPrefix{true, 0};
    const uint64_t count = *raw - 1;
    const uint64_t perElement = std::max<size_t>(minElementBytes, 1);
    if (count > kMaxCollectionCount || count * perElement > Remaining()) {
        Fail(RecordError::CountTooLarge);
        return std::nullopt;
    }
    return CollectionPrefix{false, static_cast<uint32_t>(count)};
}

std::optional<std::vector<uint8_t>> RecordReader::ReadBytes() {
    auto prefix = ReadCollectionPrefix(1);
    if (!prefix) return std::nullopt;
    auto raw = ReadRaw(prefix->count);
    if (!raw) return std::nullopt;
    return std::vector<uint8_t>(raw->begin(), raw->end());
}

std::optional<std::span<const uint8_t>> RecordReader::ReadRaw(size_t count) {
    const uint8_t* p = Take(count);
    if (!p) return std::nullopt;
    return std::span<const uint8_t>(p, count);
}

std::optional<Vector2> RecordReader::ReadVector2() {
    auto x = ReadFloat();
    auto y = ReadFloat();
    if (!Ok()) return std::nullopt;
    return Vector2{*x, *y};
}

std::optional<Vector3> RecordReader::ReadVector3() {
    auto x = ReadFloat();
    auto y = ReadFloat();
    auto z = ReadFloat();
    if (!Ok()) return std::nullopt;
    return Vector3{*x, *y, *z};
}

std::optional<Quaternion> RecordReader::ReadQuaternion() {
    auto x = ReadFloat();
    auto y = ReadFloat();
    auto z = ReadFloat();
    auto w = ReadFloat();
    if (!Ok()) return std::nullopt;
    return Quaternion{*x, *y, *z, *w};
}

std::optional<Color> RecordReader::ReadColor() {
    auto r = ReadFloat();
    auto g = ReadFloat();
    auto b = ReadFloat();
    auto a = ReadFloat();
    if (!Ok()) return std::nullopt;
    return Color{*r, *g, *b, *a};
}

}  // namespace engine::net
