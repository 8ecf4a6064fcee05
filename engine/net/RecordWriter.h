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
//
// Every write is inline and checks the room left once per value (never per
// byte); a record reserves its bound once (Reserve) so that the values in it
// rarely grow the buffer. After an error the room reads as none, so every
// later write takes the slow path, which drops it.

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/net/RecordError.h"
#include "engine/net/RecordLimits.h"
#include "engine/net/Utf8.h"

namespace engine::net {

class RecordWriter {
  public:
    RecordWriter() = default;
    explicit RecordWriter(size_t reserveBytes) { Reserve(reserveBytes); }
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;
    // The buffer moves with its bytes; the source is left empty.
    RecordWriter(RecordWriter&& o) noexcept { *this = std::move(o); }
    RecordWriter& operator=(RecordWriter&& o) noexcept {
        if (this == &o) return *this;
        const size_t used = o.Size();
        const bool failed = o.limit_ == o.cur_ && !o.Ok();
        buffer_ = std::move(o.buffer_);
        error_ = o.error_;
        cur_ = buffer_.data() + used;
        limit_ = failed ? cur_ : buffer_.data() + buffer_.size();
        o.buffer_ = {};
        o.cur_ = o.limit_ = nullptr;
        o.error_ = RecordError::None;
        return *this;
    }

    bool Ok() const { return error_ == RecordError::None; }
    RecordError Error() const { return error_; }
    // Marks the record as failed with `e` unless it failed already.
    void Fail(RecordError e) {
        if (error_ != RecordError::None) return;
        error_ = e;
        limit_ = cur_;  // no room: every later write is dropped
    }

    // What was written so far; valid until the next write.
    std::span<const uint8_t> Bytes() const { return {buffer_.data(), Size()}; }
    std::span<const uint8_t> View() const { return Bytes(); }
    size_t Size() const { return static_cast<size_t>(cur_ - buffer_.data()); }
    // Hands over the buffer and leaves the writer empty and without error.
    std::vector<uint8_t> Take() {
        buffer_.resize(Size());
        std::vector<uint8_t> out = std::move(buffer_);
        buffer_ = {};
        cur_ = limit_ = nullptr;
        error_ = RecordError::None;
        return out;
    }
    // Empties the buffer (keeping its capacity) and clears the error.
    void Clear() {
        cur_ = buffer_.data();
        limit_ = cur_ + buffer_.size();
        error_ = RecordError::None;
    }
    // Makes room for at least `bytes` more without growing again; a record
    // calls it once with its bound.
    void Reserve(size_t bytes) {
        if (static_cast<size_t>(limit_ - cur_) < bytes) Grow(bytes);
    }

    // For a loop that writes at most `bytes`: a pointer with that much room,
    // or null after an error. The loop keeps the pointer in a local (the
    // buffer's bytes may alias the writer's own fields, so writing through
    // cur_ would reload it after every byte) and hands back its end with
    // Commit.
    uint8_t* Claim(size_t bytes) { return Room(bytes); }
    void Commit(uint8_t* end) { cur_ = end; }
    static uint64_t ZigZag(int64_t v) {
        return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
    }

    void WriteBool(bool v) { WriteByte(v ? 1 : 0); }
    void WriteByte(uint8_t v) {
        if (uint8_t* p = Room(1)) {
            *p = v;
            cur_ = p + 1;
        }
    }
    void WriteUInt16(uint16_t v) { PutLittleEndian(v); }
    // Fixed 4 bytes; the form of a networked object reference (0 for none).
    void WriteFixedUInt32(uint32_t v) { PutLittleEndian(v); }
    void WriteVarUInt(uint64_t u) {
        if (uint8_t* p = Room(9)) cur_ = p + PutVarUInt(p, u);
    }
    void WriteUInt(uint32_t v) { WriteVarUInt(v); }
    void WriteInt(int32_t v) { WriteLong(v); }
    void WriteLong(int64_t v) { WriteVarUInt(ZigZag(v)); }
    void WriteFloat(float v) { PutLittleEndian(std::bit_cast<uint32_t>(v)); }
    void WriteDouble(double v) { PutLittleEndian(std::bit_cast<uint64_t>(v)); }
    // A present string (an empty one is 01 00).
    void WriteString(std::string_view v) {
        if (v.size() > kMaxStringBytes) return Fail(RecordError::StringTooLong);
        if (!IsValidUtf8(v)) return Fail(RecordError::InvalidUtf8);
        if (uint8_t* p = Room(v.size() + 2)) {
            const uint16_t prefix = static_cast<uint16_t>(v.size() + 1);
            p[0] = static_cast<uint8_t>(prefix);
            p[1] = static_cast<uint8_t>(prefix >> 8);
            CopyBytes(p + 2, v.data(), v.size());
            cur_ = p + 2 + v.size();
        }
    }
    // No string (00 00) when `v` is empty.
    void WriteNullableString(std::optional<std::string_view> v) {
        if (!v) return WriteUInt16(0);
        WriteString(*v);
    }
    // Bytes as an array: count plus one, then the bytes.
    void WriteBytes(std::span<const uint8_t> v) {
        WriteCollectionCount(v.size());
        WriteRaw(v);
    }
    // The prefix of an array or list of `count` elements; the caller writes
    // the elements next. Fails for a count above kMaxCollectionCount.
    void WriteCollectionCount(size_t count) {
        if (count > kMaxCollectionCount) return Fail(RecordError::CountTooLarge);
        WriteVarUInt(static_cast<uint64_t>(count) + 1);
    }
    // The prefix of a none array or list (00).
    void WriteNoneCollection() { WriteByte(0); }
    // Raw bytes with no prefix, e.g. an already encoded record or an array of
    // plain little-endian values in one copy.
    void WriteRaw(std::span<const uint8_t> v) {
        if (v.empty()) return;
        if (uint8_t* p = Room(v.size())) {
            std::memcpy(p, v.data(), v.size());
            cur_ = p + v.size();
        }
    }

    void WriteVector2(Vector2 v) { PutFloats<2>({v.x, v.y}); }
    void WriteVector3(Vector3 v) { PutFloats<3>({v.x, v.y, v.z}); }
    void WriteQuaternion(Quaternion q) { PutFloats<4>({q.x, q.y, q.z, q.w}); }  // x, y, z, w
    void WriteColor(Color c) { PutFloats<4>({c.r, c.g, c.b, c.a}); }            // r, g, b, a

    // Writes the variable-length form of `u` at `p`, which has room for 9
    // bytes; returns the bytes written. Every form is made and the right one
    // picked without a jump, since lists of ids mix the lengths at random.
    static size_t PutVarUInt(uint8_t* p, uint64_t u) {
        if (u <= 240) {
            p[0] = static_cast<uint8_t>(u);
            return 1;
        }
        const uint64_t two = 241 + ((u - 240) >> 8) + (((u - 240) & 0xFF) << 8);
        const uint64_t three = 249 | (((u - 2288) >> 8) << 8) | (((u - 2288) & 0xFF) << 16);
        // 250..255 carry 3..8 little-endian bytes: the fewest that hold u.
        const uint64_t bytes = static_cast<uint64_t>(64 - std::countl_zero(u) + 7) / 8;
        const uint64_t n = bytes < 3 ? 3 : bytes;
        const uint64_t longer = (247 + n) | (u << 8);  // the 9-byte form's top byte follows
        // All ones where that form applies (masks rather than conditions, so
        // that the compiler does not turn the choice back into jumps).
        const uint64_t is2 = 0 - static_cast<uint64_t>(u <= 2287);
        const uint64_t is3 = ~is2 & (0 - static_cast<uint64_t>(u <= 67823));
        const uint64_t isLonger = ~(is2 | is3);
        const uint64_t word = (two & is2) | (three & is3) | (longer & isLonger);
        const size_t length = (2 & is2) | (3 & is3) | ((n + 1) & isLonger);
        StoreLittleEndian(p, word);
        if (length == 9) p[8] = static_cast<uint8_t>(u >> 56);
        return length;
    }

    // The variable-length forms of `n` values at `p`, which has room for 9
    // bytes per value; returns the end. Signed values are zig-zagged. Lists
    // of ids go through these: several values are formed at once.
    static uint8_t* PutVarUInts(uint8_t* p, const uint32_t* v, size_t n);
    static uint8_t* PutVarInts(uint8_t* p, const int32_t* v, size_t n);

  private:
    // memcpy, with the short copies of names and ids done inline by two
    // overlapping loads and stores (never past either end): a call per
    // string costs more than the copy.
    static void CopyBytes(uint8_t* to, const char* from, size_t n) {
        struct Sixteen {
            uint64_t low, high;
        };
        auto copy = [&](auto word) {
            decltype(word) a, b;
            std::memcpy(&a, from, sizeof a);
            std::memcpy(&b, from + n - sizeof b, sizeof b);
            std::memcpy(to, &a, sizeof a);
            std::memcpy(to + n - sizeof b, &b, sizeof b);
        };
        if (n > 32)
            std::memcpy(to, from, n);
        else if (n >= 16)
            copy(Sixteen{});
        else if (n >= 8)
            copy(uint64_t{});
        else if (n >= 4)
            copy(uint32_t{});
        else if (n >= 2)
            copy(uint16_t{});
        else if (n == 1)
            *to = static_cast<uint8_t>(*from);
    }

    static void StoreLittleEndian(uint8_t* p, uint64_t v) {
        if constexpr (std::endian::native != std::endian::little) v = ByteSwap(v);
        std::memcpy(p, &v, 8);
    }
    static constexpr uint64_t ByteSwap(uint64_t v) {
        uint64_t r = 0;
        for (int i = 0; i < 8; ++i) r = (r << 8) | ((v >> (8 * i)) & 0xFF);
        return r;
    }

    // A pointer with room for `n` bytes at the end of what was written, or
    // null after an error.
    uint8_t* Room(size_t n) {
        if (static_cast<size_t>(limit_ - cur_) >= n) [[likely]]
            return cur_;
        return Grow(n);
    }
    // Grows the buffer to hold `n` more bytes; null after an error.
    uint8_t* Grow(size_t n) {
        if (!Ok()) return nullptr;
        const size_t used = Size();
        size_t capacity = buffer_.size() * 2;
        if (capacity < used + n) capacity = used + n;
        if (capacity < 64) capacity = 64;
        buffer_.resize(capacity);
        cur_ = buffer_.data() + used;
        limit_ = buffer_.data() + buffer_.size();
        return cur_;
    }

    template <class U>
    void PutLittleEndian(U v) {
        if (uint8_t* p = Room(sizeof(U))) {
            for (size_t i = 0; i < sizeof(U); ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
            cur_ = p + sizeof(U);
        }
    }
    template <size_t N>
    void PutFloats(const float (&v)[N]) {
        if (uint8_t* p = Room(4 * N)) {
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(p, v, 4 * N);
            } else {
                for (size_t k = 0; k < N; ++k) {
                    const uint32_t bits = std::bit_cast<uint32_t>(v[k]);
                    for (size_t i = 0; i < 4; ++i)
                        p[4 * k + i] = static_cast<uint8_t>(bits >> (8 * i));
                }
            }
            cur_ = p + 4 * N;
        }
    }

    // Sized to its capacity; the bytes in use end at cur_.
    std::vector<uint8_t> buffer_;
    uint8_t* cur_ = nullptr;
    uint8_t* limit_ = nullptr;  // end of the room; cur_ after an error
    RecordError error_ = RecordError::None;
};

}  // namespace engine::net
