// SPDX-License-Identifier: MIT
#pragma once
// The table of record codecs: one writer and one reader per type that crosses
// the network, as specialisations of engine::net::Serializer<T>. The table is
// complete at compile time, so it is in place before the first scene, and
// sending or receiving a type without a codec does not build.
//
// A specialisation provides
//   static void Write(RecordWriter&, const T&);
//   static bool Read(RecordReader&, T& out);   // false only with the reader failed
// and optionally
//   static constexpr size_t kMinSize;   // fewest bytes a value takes on the wire
//                                       // (default 1); bounds list counts
//   static constexpr size_t kMaxSize;   // most bytes, when fixed; lets a record
//                                       // make room for its fields at once
//   static constexpr bool kPlainBytes;  // the wire form is the value's bytes in
//                                       // memory (little-endian): arrays of it
//                                       // are copied whole
//
// Reading a list charges count times sizeof(T) to the reader's memory budget
// before it allocates, so a packet cannot make the reader allocate much more
// than the largest real record needs (kMaxDecodedBytes).
//
// Built in: bool, 8-, 16-, 32- and 64-bit integers, float, double, enums (as
// int), std::string, std::vector<T> (arrays and lists), std::optional<T>,
// Vector2/3/4, Quaternion, Color.
//
// How none travels: std::optional<std::string> and std::optional<std::vector<T>>
// use the none forms of strings and collections (00 00 and 00). A plain
// std::string or std::vector reads a none as empty and is always written
// present. A class record (a type whose Serializer derives from
// ClassRecordSerializer) starts with its presence byte: std::optional<T> of it
// may be none; a plain T refuses a none with RecordError::UnexpectedNone.
// std::optional of any other type is a presence bool, then the value.

#include <concepts>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/net/RecordReader.h"
#include "engine/net/RecordWriter.h"

namespace engine::net {

template <class T, class Enable = void>
struct Serializer;  // no definition: a type without a codec cannot be sent

template <class T>
concept Serializable = requires(RecordWriter& w, RecordReader& r, const T& cv, T& v) {
    Serializer<T>::Write(w, cv);
    { Serializer<T>::Read(r, v) } -> std::same_as<bool>;
};

template <class T>
constexpr size_t MinWireSize() {
    if constexpr (requires { Serializer<T>::kMinSize; }) {
        return Serializer<T>::kMinSize;
    } else {
        return 1;
    }
}

// The most bytes a value of T takes on the wire, or 0 when that depends on
// the value (strings, lists, records). Optional `kMaxSize` of a codec.
template <class T>
constexpr size_t MaxWireSize() {
    if constexpr (requires { Serializer<T>::kMaxSize; }) {
        return Serializer<T>::kMaxSize;
    } else {
        return 0;
    }
}

// True for a type whose wire form is its bytes in memory on this machine
// (little-endian numbers and vectors of floats, no padding), so that an array
// of it travels as one copy. Optional `kPlainBytes` of a codec.
template <class T>
constexpr bool PlainWireBytes() {
    if constexpr (requires { Serializer<T>::kPlainBytes; }) {
        return Serializer<T>::kPlainBytes && std::endian::native == std::endian::little &&
               std::is_trivially_copyable_v<T> && sizeof(T) == MinWireSize<T>();
    } else {
        return false;
    }
}

template <class T>
concept ClassRecord = requires {
    requires Serializer<T>::kClassRecord;
};

namespace detail {
// Room that writing `v` takes, as far as the type tells cheaply; 0 when
// unknown (the value's own writes make room for it).
template <class T>
size_t WireSizeHint(const T& v) {
    if constexpr (MaxWireSize<T>() > 0) {
        return MaxWireSize<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v.size() + 2;
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return v ? v->size() + 2 : 2;
    } else {
        return 0;
    }
}
}  // namespace detail

// Writes each value in order with its codec, after making room for all of
// them at once.
template <class... Ts>
void WriteFields(RecordWriter& w, const Ts&... values) {
    if constexpr (sizeof...(Ts) > 1) w.Reserve((detail::WireSizeHint(values) + ...));
    (Serializer<Ts>::Write(w, values), ...);
}

// Reads each value in order with its codec; stops at the first failure.
template <class... Ts>
bool ReadFields(RecordReader& r, Ts&... values) {
    return (Serializer<Ts>::Read(r, values) && ...);
}

// Base of a class record's Serializer: the record provides
//   static void WriteBody(RecordWriter&, const T&);
//   static bool ReadBody(RecordReader&, T&);
// with its fields in declaration order, and this adds the presence byte.
template <class T>
struct ClassRecordSerializer {
    static constexpr bool kClassRecord = true;
    static constexpr size_t kMinSize = 1;
    static void Write(RecordWriter& w, const T& v) {
        w.WriteBool(true);
        Serializer<T>::WriteBody(w, v);
    }
    static bool Read(RecordReader& r, T& out) {
        bool present = false;
        if (!r.ReadBool(present)) return false;
        if (!present) return r.Fail(RecordError::UnexpectedNone);
        out = T{};
        return Serializer<T>::ReadBody(r, out) && r.Ok();
    }
};

#define VELMARA_NET_PRIMITIVE(Type, MinSize, MaxSize, Plain, WriteCall, ReadCall) \
    template <>                                                                   \
    struct Serializer<Type> {                                                     \
        static constexpr size_t kMinSize = MinSize;                               \
        static constexpr size_t kMaxSize = MaxSize;                               \
        static constexpr bool kPlainBytes = Plain;                                \
        static void Write(RecordWriter& w, const Type& v) { w.WriteCall(v); }     \
        static bool Read(RecordReader& r, Type& out) { return r.ReadCall(out); }  \
    };

// The variable-length integers also have `Put`, which writes one value at a
// pointer with kMaxSize bytes of room and returns the end, for list loops.
#define VELMARA_NET_VARINT(Type, ToUnsigned, ReadCall, FromUnsigned)              \
    template <>                                                                   \
    struct Serializer<Type> {                                                     \
        static constexpr size_t kMinSize = 1;                                     \
        static constexpr size_t kMaxSize = 9;                                     \
        static uint8_t* Put(uint8_t* p, Type v) {                                 \
            return p + RecordWriter::PutVarUInt(p, ToUnsigned);                   \
        }                                                                         \
        /* The value of the unsigned form `u`; false outside Type's range. */    \
        static bool FromWire(uint64_t u, Type& out) { FromUnsigned }              \
        static void Write(RecordWriter& w, const Type& v) {                       \
            if (uint8_t* p = w.Claim(9)) w.Commit(Put(p, v));                     \
        }                                                                         \
        static bool Read(RecordReader& r, Type& out) { return r.ReadCall(out); }  \
    };

VELMARA_NET_PRIMITIVE(bool, 1, 1, false, WriteBool, ReadBool)  // not plain: any non-zero is true
VELMARA_NET_PRIMITIVE(uint8_t, 1, 1, true, WriteByte, ReadByte)
VELMARA_NET_PRIMITIVE(uint16_t, 2, 2, true, WriteUInt16, ReadUInt16)
VELMARA_NET_VARINT(uint32_t, uint64_t{v}, ReadUInt,
                   out = static_cast<uint32_t>(u);
                   return u <= 0xFFFFFFFFu;)
VELMARA_NET_VARINT(int32_t, RecordWriter::ZigZag(v), ReadInt,
                   const int64_t s = static_cast<int64_t>((u >> 1) ^ (0 - (u & 1)));
                   out = static_cast<int32_t>(s);
                   return s == out;)
VELMARA_NET_VARINT(uint64_t, v, ReadVarUInt, out = u; return true;)
VELMARA_NET_VARINT(int64_t, RecordWriter::ZigZag(v), ReadLong,
                   out = static_cast<int64_t>((u >> 1) ^ (0 - (u & 1)));
                   return true;)
VELMARA_NET_PRIMITIVE(float, 4, 4, true, WriteFloat, ReadFloat)
VELMARA_NET_PRIMITIVE(double, 8, 8, true, WriteDouble, ReadDouble)
VELMARA_NET_PRIMITIVE(Vector2, 8, 8, true, WriteVector2, ReadVector2)
VELMARA_NET_PRIMITIVE(Vector3, 12, 12, true, WriteVector3, ReadVector3)
VELMARA_NET_PRIMITIVE(Quaternion, 16, 16, true, WriteQuaternion, ReadQuaternion)
VELMARA_NET_PRIMITIVE(Color, 16, 16, true, WriteColor, ReadColor)
#undef VELMARA_NET_PRIMITIVE
#undef VELMARA_NET_VARINT

template <>
struct Serializer<std::string> {
    static constexpr size_t kMinSize = 2;
    static void Write(RecordWriter& w, const std::string& v) { w.WriteString(v); }
    static bool Read(RecordReader& r, std::string& out) { return r.ReadString(out); }
};

template <>
struct Serializer<std::vector<uint8_t>> {
    static constexpr size_t kMinSize = 1;
    static void Write(RecordWriter& w, const std::vector<uint8_t>& v) { w.WriteBytes(v); }
    static bool Read(RecordReader& r, std::vector<uint8_t>& out) { return r.ReadBytes(out); }
};

// Signed 8- and 16-bit values are their two's-complement bytes.
template <>
struct Serializer<int8_t> {
    static constexpr size_t kMaxSize = 1;
    static constexpr bool kPlainBytes = true;
    static void Write(RecordWriter& w, int8_t v) { w.WriteByte(static_cast<uint8_t>(v)); }
    static bool Read(RecordReader& r, int8_t& out) {
        uint8_t v;
        if (!r.ReadByte(v)) return false;
        out = static_cast<int8_t>(v);
        return true;
    }
};

template <>
struct Serializer<int16_t> {
    static constexpr size_t kMinSize = 2;
    static constexpr size_t kMaxSize = 2;
    static constexpr bool kPlainBytes = true;
    static void Write(RecordWriter& w, int16_t v) { w.WriteUInt16(static_cast<uint16_t>(v)); }
    static bool Read(RecordReader& r, int16_t& out) {
        uint16_t v;
        if (!r.ReadUInt16(v)) return false;
        out = static_cast<int16_t>(v);
        return true;
    }
};

template <>
struct Serializer<Vector4> {
    static constexpr size_t kMinSize = 16;
    static constexpr size_t kMaxSize = 16;
    static constexpr bool kPlainBytes = true;
    static void Write(RecordWriter& w, const Vector4& v) { WriteFields(w, v.x, v.y, v.z, v.w); }
    static bool Read(RecordReader& r, Vector4& out) {
        return ReadFields(r, out.x, out.y, out.z, out.w);
    }
};

// An enum travels as its integer value written as an int. The reader accepts
// any int; the receiving handler judges whether the value means anything.
template <class T>
struct Serializer<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr size_t kMaxSize = 5;
    static void Write(RecordWriter& w, T v) { w.WriteInt(static_cast<int32_t>(v)); }
    static bool Read(RecordReader& r, T& out) {
        int32_t v;
        if (!r.ReadInt(v)) return false;
        out = static_cast<T>(v);
        return true;
    }
};

template <>
struct Serializer<std::optional<std::string>> {
    static constexpr size_t kMinSize = 2;
    static void Write(RecordWriter& w, const std::optional<std::string>& v) {
        if (v)
            w.WriteString(*v);
        else
            w.WriteNullableString(std::nullopt);
    }
    static bool Read(RecordReader& r, std::optional<std::string>& out) {
        return r.ReadNullableString(out);
    }
};

namespace detail {
template <class T>
void WriteElements(RecordWriter& w, const std::vector<T>& v) {
    w.WriteCollectionCount(v.size());
    if constexpr (PlainWireBytes<T>()) {
        w.WriteRaw({reinterpret_cast<const uint8_t*>(v.data()), v.size() * sizeof(T)});
    } else if constexpr (requires(uint8_t* p, const T& e) { Serializer<T>::Put(p, e); }) {
        // Within a record's limit of 2^24 elements: at most 151 MB of room.
        uint8_t* p = w.Claim(v.size() * MaxWireSize<T>());
        if (!p) return;
        if constexpr (std::is_same_v<T, int32_t>)
            p = RecordWriter::PutVarInts(p, v.data(), v.size());
        else if constexpr (std::is_same_v<T, uint32_t>)
            p = RecordWriter::PutVarUInts(p, v.data(), v.size());
        else
            for (const T& e : v) p = Serializer<T>::Put(p, e);
        w.Commit(p);
    } else {
        if constexpr (MaxWireSize<T>() > 0) w.Reserve(v.size() * MaxWireSize<T>());
        for (const T& e : v) {
            if (!w.Ok()) return;
            Serializer<T>::Write(w, e);
        }
    }
}

// Reads the elements after a prefix of `count`. The prefix was checked
// against the bytes left and charged to the memory budget, so the allocation
// is bounded by both. Elements are read in place, each built as it is read.
template <class T>
bool ReadElements(RecordReader& r, uint32_t count, std::vector<T>& out) {
    if constexpr (PlainWireBytes<T>()) {
        std::span<const uint8_t> raw;
        if (!r.ReadRaw(size_t{count} * sizeof(T), raw)) return false;
        out.resize(count);
        if (count != 0) std::memcpy(out.data(), raw.data(), raw.size());
        return true;
    } else if constexpr (requires(uint64_t u, T& e) { Serializer<T>::FromWire(u, e); }) {
        out.resize(count);
        return r.ReadVarUIntArray(out.data(), count, &Serializer<T>::FromWire);
    } else if constexpr ((std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>) {
        // Numbers are zeroed in one pass and read by index: appending one by
        // one would store the list's end after every element.
        out.resize(count);
        T* items = out.data();
        for (uint32_t i = 0; i < count; ++i)
            if (!Serializer<T>::Read(r, items[i])) return false;
        return true;
    } else {
        out.clear();
        out.reserve(count);
        for (uint32_t i = 0; i < count; ++i)
            if (!Serializer<T>::Read(r, out.emplace_back())) return false;
        return true;
    }
}

template <class T>
bool ReadPrefix(RecordReader& r, CollectionPrefix& prefix) {
    return r.ReadCollectionPrefix(prefix, MinWireSize<T>(), sizeof(T));
}
}  // namespace detail

template <class T>
struct Serializer<std::vector<T>> {
    static void Write(RecordWriter& w, const std::vector<T>& v) { detail::WriteElements(w, v); }
    static bool Read(RecordReader& r, std::vector<T>& out) {
        CollectionPrefix prefix;
        if (!detail::ReadPrefix<T>(r, prefix)) return false;
        if (prefix.none) {
            out.clear();
            return true;
        }
        return detail::ReadElements(r, prefix.count, out);
    }
};

template <class T>
struct Serializer<std::optional<std::vector<T>>> {
    static void Write(RecordWriter& w, const std::optional<std::vector<T>>& v) {
        if (v)
            detail::WriteElements(w, *v);
        else
            w.WriteNoneCollection();
    }
    static bool Read(RecordReader& r, std::optional<std::vector<T>>& out) {
        CollectionPrefix prefix;
        if (!detail::ReadPrefix<T>(r, prefix)) return false;
        if (prefix.none) {
            out.reset();
            return true;
        }
        if (!out) out.emplace();
        return detail::ReadElements(r, prefix.count, *out);
    }
};

template <class T>
struct Serializer<std::optional<T>> {
    static void Write(RecordWriter& w, const std::optional<T>& v) {
        if (!v) return w.WriteBool(false);
        if constexpr (ClassRecord<T>) {
            Serializer<T>::Write(w, *v);  // writes its own presence byte
        } else {
            w.WriteBool(true);
            Serializer<T>::Write(w, *v);
        }
    }
    static bool Read(RecordReader& r, std::optional<T>& out) {
        bool present = false;
        if (!r.ReadBool(present)) return false;
        if (!present) {
            out.reset();
            return true;
        }
        T& value = out.emplace();
        if constexpr (ClassRecord<T>)
            return Serializer<T>::ReadBody(r, value) && r.Ok();
        else
            return Serializer<T>::Read(r, value) && r.Ok();
    }
};

// Encodes one value; std::nullopt when the writer failed (too long a string,
// too many elements, text that is not UTF-8): such a value must not be sent.
template <Serializable T>
std::optional<std::vector<uint8_t>> Encode(const T& value) {
    RecordWriter w;
    Serializer<T>::Write(w, value);
    if (!w.Ok()) return std::nullopt;
    return w.Take();
}

// Decodes one value that must fill `bytes` exactly; std::nullopt on any
// failure (the reason is dropped; use a RecordReader to keep it).
template <Serializable T>
std::optional<T> Decode(std::span<const uint8_t> bytes) {
    RecordReader r(bytes);
    T value{};
    if (!Serializer<T>::Read(r, value) || !r.Ok() || !r.AtEnd()) return std::nullopt;
    return value;
}

}  // namespace engine::net
