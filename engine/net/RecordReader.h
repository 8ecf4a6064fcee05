// SPDX-License-Identifier: MIT
#pragma once
// Reads values in the record encoding from bytes it does not own; the bytes
// must outlive the reader. This is the one place where received bytes are
// parsed, so every read checks the bytes left first, and a count or length is
// checked against the bytes left, and against the memory it would cost,
// before anything is allocated.
//
// The first failure (too few bytes, a count above the limit or above what the
// bytes left can hold, more memory than the reader's budget, a number too
// large for its type, text that is not UTF-8) puts the reader in a failed
// state: that read and every later one fail, and Error() names the cause.
// Nothing partial is delivered; a caller reading a whole record checks Ok()
// at its end. Single-threaded.
//
// Each value has two forms: `bool ReadX(T& out)`, inline and without a
// temporary, which the codecs use; and `std::optional<T> ReadX()` for code
// that reads a value or two by hand.

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/net/RecordError.h"
#include "engine/net/RecordLimits.h"
#include "engine/net/Utf8.h"

namespace engine::net {

// The prefix of an array or list: none, or a count of elements.
struct CollectionPrefix {
    bool none = false;
    uint32_t count = 0;
};

class RecordReader {
  public:
    // `memoryBudget`: the most bytes that reading from `bytes` may allocate
    // (see kMaxDecodedBytes).
    explicit RecordReader(std::span<const uint8_t> bytes, size_t memoryBudget = kMaxDecodedBytes)
        : begin_(bytes.data()), cur_(bytes.data()), end_(bytes.data() + bytes.size()),
          budget_(memoryBudget) {}

    bool Ok() const { return error_ == RecordError::None; }
    RecordError Error() const { return error_; }
    // Puts the reader in the failed state with `e` unless it failed already;
    // returns false so that a record reader can `return r.Fail(...)`.
    bool Fail(RecordError e) {
        if (error_ == RecordError::None) error_ = e;
        end_ = cur_;  // nothing left: every later read fails at once
        return false;
    }

    // Bytes not yet read; 0 once the reader has failed.
    size_t Remaining() const { return static_cast<size_t>(end_ - cur_); }
    size_t Position() const { return static_cast<size_t>(cur_ - begin_); }
    bool AtEnd() const { return Remaining() == 0; }
    // Bytes the reader may still allocate.
    size_t MemoryLeft() const { return budget_; }
    // Takes `bytes` from the memory budget; fails with TooMuchMemory when it
    // does not hold them.
    bool ChargeMemory(uint64_t bytes) {
        if (bytes > budget_) return Fail(RecordError::TooMuchMemory);
        budget_ -= static_cast<size_t>(bytes);
        return true;
    }

    bool ReadBool(bool& out) {  // any non-zero byte is true
        uint8_t b = 0;
        if (!ReadByte(b)) return false;
        out = b != 0;
        return true;
    }
    bool ReadByte(uint8_t& out) {
        if (cur_ == end_) [[unlikely]]
            return Fail(RecordError::EndOfData);
        out = *cur_++;
        return true;
    }
    bool ReadUInt16(uint16_t& out) { return ReadLittleEndian(out); }
    bool ReadFixedUInt32(uint32_t& out) { return ReadLittleEndian(out); }
    bool ReadVarUInt(uint64_t& out) {
        if (cur_ != end_ && *cur_ <= 240) [[likely]] {
            out = *cur_++;
            return true;
        }
        return ReadLongVarUInt(out);
    }
    // Variable-length; fails above 2^32 - 1.
    bool ReadUInt(uint32_t& out) {
        uint64_t v;
        if (!ReadVarUInt(v)) return false;
        if (v > 0xFFFFFFFFu) [[unlikely]]
            return Fail(RecordError::ValueOutOfRange);
        out = static_cast<uint32_t>(v);
        return true;
    }
    // Zig-zag; fails outside the 32-bit range.
    bool ReadInt(int32_t& out) {
        int64_t v;
        if (!ReadLong(v)) return false;
        if (v != static_cast<int32_t>(v)) [[unlikely]]
            return Fail(RecordError::ValueOutOfRange);
        out = static_cast<int32_t>(v);
        return true;
    }
    bool ReadLong(int64_t& out) {
        uint64_t z;
        if (!ReadVarUInt(z)) return false;
        out = static_cast<int64_t>((z >> 1) ^ (0 - (z & 1)));
        return true;
    }
    bool ReadFloat(float& out) {
        uint32_t bits;
        if (!ReadLittleEndian(bits)) return false;
        out = std::bit_cast<float>(bits);
        return true;
    }
    bool ReadDouble(double& out) {
        uint64_t bits;
        if (!ReadLittleEndian(bits)) return false;
        out = std::bit_cast<double>(bits);
        return true;
    }
    // The bytes of a string as a view into the input; `none` tells a none
    // string (which has no bytes) from an empty one.
    bool ReadStringView(std::string_view& out, bool& none) {
        if (Remaining() < 2) [[unlikely]]
            return Fail(RecordError::EndOfData);
        const size_t prefix = cur_[0] | (size_t{cur_[1]} << 8);
        none = prefix == 0;
        if (none) {
            cur_ += 2;
            out = {};
            return true;
        }
        const size_t length = prefix - 1;
        if (Remaining() - 2 < length) [[unlikely]]
            return Fail(RecordError::EndOfData);
        const std::string_view text(reinterpret_cast<const char*>(cur_ + 2), length);
        if (!IsValidUtf8(text)) [[unlikely]]
            return Fail(RecordError::InvalidUtf8);
        if (!ChargeMemory(length)) return false;
        cur_ += 2 + length;
        out = text;
        return true;
    }
    // A string, copied once into `out`; a none string reads as empty.
    bool ReadString(std::string& out) {
        std::string_view text;
        bool none;
        if (!ReadStringView(text, none)) return false;
        AssignString(out, text);
        return true;
    }
    bool ReadNullableString(std::optional<std::string>& out) {
        std::string_view text;
        bool none;
        if (!ReadStringView(text, none)) return false;
        if (none)
            out.reset();
        else if (out)
            AssignString(*out, text);
        else
            out.emplace(text.data(), text.size());
        return true;
    }
    // An array of bytes; a none array reads as empty.
    bool ReadBytes(std::vector<uint8_t>& out) {
        CollectionPrefix prefix;
        if (!ReadCollectionPrefix(prefix, 1, 1)) return false;
        out.assign(cur_, cur_ + prefix.count);
        cur_ += prefix.count;
        return true;
    }
    // The prefix of an array or list whose elements take at least
    // `minElementBytes` each on the wire (taken as 1 when 0) and
    // `elementMemoryBytes` each in memory. Fails when the count is above
    // kMaxCollectionCount or the bytes left cannot hold that many
    // (CountTooLarge), or the memory budget cannot (TooMuchMemory).
    bool ReadCollectionPrefix(CollectionPrefix& out, size_t minElementBytes,
                              size_t elementMemoryBytes = 0) {
        uint64_t raw;
        if (!ReadVarUInt(raw)) return false;
        if (raw == 0) {
            out = {true, 0};
            return true;
        }
        const uint64_t count = raw - 1;
        const uint64_t perElement = minElementBytes == 0 ? 1 : minElementBytes;
        // count <= 2^24 and perElement is a size in bytes: no overflow below.
        if (count > kMaxCollectionCount || count * perElement > Remaining()) [[unlikely]]
            return Fail(RecordError::CountTooLarge);
        if (!ChargeMemory(count * elementMemoryBytes)) return false;
        out = {false, static_cast<uint32_t>(count)};
        return true;
    }
    // Reads `count` numbers in the variable-length form into `items`, each
    // turned into T by `fromWire(raw, item)`, which is false for a value out
    // of T's range (ValueOutOfRange). For list loops: the position stays in a
    // local while nine bytes or more are left.
    template <class T, class FromWire>
    bool ReadVarUIntArray(T* items, size_t count, FromWire fromWire) {
        if constexpr (std::is_same_v<T, uint32_t> || std::is_same_v<T, int32_t>) {
            // Most of a long list in bulk: a value of 32 bits in either type
            // is an unsigned form of at most 2^32 - 1 (zig-zagged for int).
            bool outOfRange = false;
            const size_t done = GetVarUInts32(cur_, end_, reinterpret_cast<uint32_t*>(items), count,
                                              std::is_same_v<T, int32_t>, outOfRange);
            if (outOfRange) [[unlikely]]
                return Fail(RecordError::ValueOutOfRange);
            items += done;
            count -= done;
        }
        const uint8_t* p = cur_;
        const uint8_t* const safeEnd = Remaining() >= 9 ? end_ - 8 : cur_;
        size_t i = 0;
        for (; i < count && p < safeEnd; ++i) {
            if (!fromWire(DecodeVarUIntAt(p), items[i])) [[unlikely]] {
                cur_ = p;
                return Fail(RecordError::ValueOutOfRange);
            }
        }
        cur_ = p;
        for (; i < count; ++i) {
            uint64_t raw;
            if (!ReadVarUInt(raw)) return false;
            if (!fromWire(raw, items[i])) [[unlikely]]
                return Fail(RecordError::ValueOutOfRange);
        }
        return true;
    }
    // Reads unsigned forms of at most 2^32 - 1 from `p` into `out`, at most
    // `count`, while enough input is left before `end`, and moves `p` past
    // them; returns how many it read (possibly none: the caller reads the
    // rest). Stops with `outOfRange` set, and `p` past it, at a larger value.
    // With `zigZag` each value is stored zig-zag decoded (as an int32_t's bits).
    static size_t GetVarUInts32(const uint8_t*& p, const uint8_t* end, uint32_t* out, size_t count,
                                bool zigZag, bool& outOfRange);
    // Decodes one number at `p`, which has nine bytes or more after it, and
    // moves `p` past it. Every form is decoded from one load and the right
    // one picked by masks, without a jump: lists of ids mix the lengths at
    // random.
    static uint64_t DecodeVarUIntAt(const uint8_t*& p) {
        const uint64_t a0 = p[0];
        uint64_t w;
        std::memcpy(&w, p + 1, 8);
        if constexpr (std::endian::native != std::endian::little) w = ByteSwap(w);
        const uint64_t two = 240 + 256 * (a0 - 241) + (w & 0xFF);
        const uint64_t three = 2288 + 256 * (w & 0xFF) + ((w >> 8) & 0xFF);
        // 250..255: 3..8 bytes; for smaller a0 the shift is only kept in range.
        const uint64_t bytes = (a0 - 247) & 7;
        const uint64_t longer = w & (~uint64_t{0} >> ((64 - 8 * bytes) & 63));
        const uint64_t is1 = 0 - static_cast<uint64_t>(a0 <= 240);
        const uint64_t is2 = ~is1 & (0 - static_cast<uint64_t>(a0 <= 248));
        const uint64_t is3 = 0 - static_cast<uint64_t>(a0 == 249);
        const uint64_t isLonger = ~(is1 | is2 | is3);
        p += (1 & is1) | (2 & is2) | (3 & is3) | ((a0 - 246) & isLonger);
        return (a0 & is1) | (two & is2) | (three & is3) | (longer & isLonger);
    }

    // The next `count` bytes without a prefix, as a view into the input.
    bool ReadRaw(size_t count, std::span<const uint8_t>& out) {
        if (Remaining() < count) [[unlikely]]
            return Fail(RecordError::EndOfData);
        out = {cur_, count};
        cur_ += count;
        return true;
    }

    bool ReadVector2(Vector2& v) { return ReadFloats<2>(v); }
    bool ReadVector3(Vector3& v) { return ReadFloats<3>(v); }
    bool ReadQuaternion(Quaternion& q) { return ReadFloats<4>(q); }  // x, y, z, w
    bool ReadColor(Color& c) { return ReadFloats<4>(c); }            // r, g, b, a

    // ---- the same, each value as an optional (std::nullopt on failure)
    std::optional<bool> ReadBool() { return Get<bool>(&RecordReader::ReadBool); }
    std::optional<uint8_t> ReadByte() { return Get<uint8_t>(&RecordReader::ReadByte); }
    std::optional<uint16_t> ReadUInt16() { return Get<uint16_t>(&RecordReader::ReadUInt16); }
    std::optional<uint32_t> ReadFixedUInt32() {
        return Get<uint32_t>(&RecordReader::ReadFixedUInt32);
    }
    std::optional<uint64_t> ReadVarUInt() { return Get<uint64_t>(&RecordReader::ReadVarUInt); }
    std::optional<uint32_t> ReadUInt() { return Get<uint32_t>(&RecordReader::ReadUInt); }
    std::optional<int32_t> ReadInt() { return Get<int32_t>(&RecordReader::ReadInt); }
    std::optional<int64_t> ReadLong() { return Get<int64_t>(&RecordReader::ReadLong); }
    std::optional<float> ReadFloat() { return Get<float>(&RecordReader::ReadFloat); }
    std::optional<double> ReadDouble() { return Get<double>(&RecordReader::ReadDouble); }
    // A string; a none string reads as empty.
    std::optional<std::string> ReadString() {
        return Get<std::string>(&RecordReader::ReadString);
    }
    // A string that may be none: the outer optional is the read's success,
    // the inner one is none or a string.
    std::optional<std::optional<std::string>> ReadNullableString() {
        return Get<std::optional<std::string>>(&RecordReader::ReadNullableString);
    }
    // An array of bytes; a none array reads as empty.
    std::optional<std::vector<uint8_t>> ReadBytes() {
        return Get<std::vector<uint8_t>>(&RecordReader::ReadBytes);
    }
    std::optional<CollectionPrefix> ReadCollectionPrefix(size_t minElementBytes,
                                                         size_t elementMemoryBytes = 0) {
        CollectionPrefix p;
        if (!ReadCollectionPrefix(p, minElementBytes, elementMemoryBytes)) return std::nullopt;
        return p;
    }
    std::optional<std::span<const uint8_t>> ReadRaw(size_t count) {
        std::span<const uint8_t> s;
        if (!ReadRaw(count, s)) return std::nullopt;
        return s;
    }
    std::optional<Vector2> ReadVector2() { return Get<Vector2>(&RecordReader::ReadVector2); }
    std::optional<Vector3> ReadVector3() { return Get<Vector3>(&RecordReader::ReadVector3); }
    std::optional<Quaternion> ReadQuaternion() {
        return Get<Quaternion>(&RecordReader::ReadQuaternion);
    }
    std::optional<Color> ReadColor() { return Get<Color>(&RecordReader::ReadColor); }

  private:
    // Copies the bytes once into `s`. A fresh (empty) string is filled by
    // reserve and append, which write straight into it: the general assign
    // handles overlap, and building a temporary and moving it in makes the
    // processor reload the temporary's just-stored fields in one wider load,
    // which stalls.
    static void AssignString(std::string& s, std::string_view text) {
        if (s.empty()) {
            if (s.capacity() < text.size()) s.reserve(text.size());
            s.append(text.data(), text.size());
        } else {
            s.assign(text.data(), text.size());
        }
    }

    template <class T>
    std::optional<T> Get(bool (RecordReader::*read)(T&)) {
        T v{};
        if (!(this->*read)(v)) return std::nullopt;
        return v;
    }

    template <class U>
    bool ReadLittleEndian(U& out) {
        if (Remaining() < sizeof(U)) [[unlikely]]
            return Fail(RecordError::EndOfData);
        U v = 0;
        for (size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(static_cast<U>(cur_[i]) << (8 * i));
        cur_ += sizeof(U);
        out = v;
        return true;
    }

    // A value made of N floats in order (x, y, z, w or r, g, b, a), without padding.
    template <size_t N, class V>
    bool ReadFloats(V& v) {
        static_assert(sizeof(V) == 4 * N && std::is_trivially_copyable_v<V>);
        if (Remaining() < 4 * N) [[unlikely]]
            return Fail(RecordError::EndOfData);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, cur_, 4 * N);
        } else {
            float f[N];
            for (size_t k = 0; k < N; ++k) {
                const uint32_t bits = cur_[4 * k] | (uint32_t{cur_[4 * k + 1]} << 8) |
                                      (uint32_t{cur_[4 * k + 2]} << 16) |
                                      (uint32_t{cur_[4 * k + 3]} << 24);
                f[k] = std::bit_cast<float>(bits);
            }
            std::memcpy(&v, f, 4 * N);
        }
        cur_ += 4 * N;
        return true;
    }

    // The forms of two bytes and more (first byte 241 to 255). With nine
    // bytes at hand every form is decoded from one load and the right one
    // picked without a jump; near the end of the input byte by byte.
    bool ReadLongVarUInt(uint64_t& out) {
        if (cur_ == end_) [[unlikely]]
            return Fail(RecordError::EndOfData);
        const uint8_t a0 = cur_[0];
        const size_t length = a0 <= 248 ? 2 : a0 == 249 ? 3 : size_t{a0} - 247 + 1;
        if (Remaining() >= 9) [[likely]] {
            out = DecodeVarUIntAt(cur_);
            return true;
        }
        if (Remaining() < length) [[unlikely]]
            return Fail(RecordError::EndOfData);
        if (a0 <= 248) {
            out = 240 + 256 * static_cast<uint64_t>(a0 - 241) + cur_[1];
        } else if (a0 == 249) {
            out = 2288 + 256 * static_cast<uint64_t>(cur_[1]) + cur_[2];
        } else {
            // 250..255: 3..8 bytes, low byte first.
            uint64_t v = 0;
            for (size_t i = 1; i < length; ++i) v |= static_cast<uint64_t>(cur_[i]) << (8 * (i - 1));
            out = v;
        }
        cur_ += length;
        return true;
    }
    static constexpr uint64_t ByteSwap(uint64_t v) {
        uint64_t r = 0;
        for (int i = 0; i < 8; ++i) r = (r << 8) | ((v >> (8 * i)) & 0xFF);
        return r;
    }

    const uint8_t* begin_;
    const uint8_t* cur_;
    const uint8_t* end_;  // cur_ once failed
    size_t budget_;
    RecordError error_ = RecordError::None;
};

}  // namespace engine::net
