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
// and optionally `static constexpr size_t kMinSize` (fewest bytes a value takes
// on the wire, default 1), which bounds list counts before allocation.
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

template <class T>
concept ClassRecord = requires {
    requires Serializer<T>::kClassRecord;
};

// Writes each value in order with its codec.
template <class... Ts>
void WriteFields(RecordWriter& w, const Ts&... values) {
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
        auto present = r.ReadBool();
        if (!present) return false;
        if (!*present) return r.Fail(RecordError::UnexpectedNone);
        out = T{};
        return Serializer<T>::ReadBody(r, out) && r.Ok();
    }
};

#define VELMARA_NET_PRIMITIVE(Type, MinSize, WriteCall, ReadCall)             \
    template <>                                                               \
    struct Serializer<Type> {                                                 \
        static constexpr size_t kMinSize = MinSize;                           \
        static void Write(RecordWriter& w, const Type& v) { w.WriteCall(v); } \
        static bool Read(RecordReader& r, Type& out) {                        \
            auto v = r.ReadCall();                                            \
            if (!v) return false;                                             \
            out = static_cast<Type>(std::move(*v));                           \
            return true;                                                      \
        }                                                                     \
    };

VELMARA_NET_PRIMITIVE(bool, 1, WriteBool, ReadBool)
VELMARA_NET_PRIMITIVE(uint8_t, 1, WriteByte, ReadByte)
VELMARA_NET_PRIMITIVE(uint16_t, 2, WriteUInt16, ReadUInt16)
VELMARA_NET_PRIMITIVE(uint32_t, 1, WriteUInt, ReadUInt)
VELMARA_NET_PRIMITIVE(int32_t, 1, WriteInt, ReadInt)
VELMARA_NET_PRIMITIVE(uint64_t, 1, WriteVarUInt, ReadVarUInt)
VELMARA_NET_PRIMITIVE(int64_t, 1, WriteLong, ReadLong)
VELMARA_NET_PRIMITIVE(float, 4, WriteFloat, ReadFloat)
VELMARA_NET_PRIMITIVE(double, 8, WriteDouble, ReadDouble)
VELMARA_NET_PRIMITIVE(Vector2, 8, WriteVector2, ReadVector2)
VELMARA_NET_PRIMITIVE(Vector3, 12, WriteVector3, ReadVector3)
VELMARA_NET_PRIMITIVE(Quaternion, 16, WriteQuaternion, ReadQuaternion)
VELMARA_NET_PRIMITIVE(Color, 16, WriteColor, ReadColor)
VELMARA_NET_PRIMITIVE(std::string, 2, WriteString, ReadString)
VELMARA_NET_PRIMITIVE(std::vector<uint8_t>, 1, WriteBytes, ReadBytes)
#undef VELMARA_NET_PRIMITIVE

// Signed 8- and 16-bit values are their two's-complement bytes.
template <>
struct Serializer<int8_t> {
    static void Write(RecordWriter& w, int8_t v) { w.WriteByte(static_cast<uint8_t>(v)); }
    static bool Read(RecordReader& r, int8_t& out) {
        auto v = r.ReadByte();
        if (!v) return false;
        out = static_cast<int8_t>(*v);
        return true;
    }
};

template <>
struct Serializer<int16_t> {
    static constexpr size_t kMinSize = 2;
    static void Write(RecordWriter& w, int16_t v) { w.WriteUInt16(static_cast<uint16_t>(v)); }
    static bool Read(RecordReader& r, int16_t& out) {
        auto v = r.ReadUInt16();
        if (!v) return false;
        out = static_cast<int16_t>(*v);
        return true;
    }
};

template <>
struct Serializer<Vector4> {
    static constexpr size_t kMinSize = 16;
    static void Write(RecordWriter& w, const Vector4& v) { WriteFields(w, v.x, v.y, v.z, v.w); }
    static bool Read(RecordReader& r, Vector4& out) {
        return ReadFields(r, out.x, out.y, out.z, out.w);
    }
};

// An enum travels as its integer value written as an int. The reader accepts
// any int; the receiving handler judges whether the value means anything.
template <class T>
struct Serializer<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Write(RecordWriter& w, T v) { w.WriteInt(static_cast<int32_t>(v)); }
    static bool Read(RecordReader& r, T& out) {
        auto v = r.ReadInt();
        if (!v) return false;
        out = static_cast<T>(*v);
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
        auto v = r.ReadNullableString();
        if (!v) return false;
        out = std::move(*v);
        return true;
    }
};

namespace detail {
template <class T>
void WriteElements(RecordWriter& w, const std::vector<T>& v) {
    w.WriteCollectionCount(v.size());
    for (const T& e : v) {
        if (!w.Ok()) return;
        Serializer<T>::Write(w, e);
    }
}

// Reads the elements after a prefix of `count`; the prefix was checked
// against the bytes left, so the allocation is bounded by the input size.
template <class T>
bool ReadElements(RecordReader& r, uint32_t count, std::vector<T>& out) {
    std::vector<T> items(count);
    for (T& e : items)
        if (!Serializer<T>::Read(r, e)) return false;
    out = std::move(items);
    return true;
}
}  // namespace detail

template <class T>
struct Serializer<std::vector<T>> {
    static void Write(RecordWriter& w, const std::vector<T>& v) { detail::WriteElements(w, v); }
    static bool Read(RecordReader& r, std::vector<T>& out) {
        auto prefix = r.ReadCollectionPrefix(MinWireSize<T>());
        if (!prefix) return false;
        if (prefix->none) {
            out.clear();
            return true;
        }
        return detail::ReadElements(r, prefix->count, out);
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
        auto prefix = r.ReadCollectionPrefix(MinWireSize<T>());
        if (!prefix) return false;
        if (prefix->none) {
            out.reset();
            return true;
        }
        std::vector<T> items;
        if (!detail::ReadElements(r, prefix->count, items)) return false;
        out = std::move(items);
        return true;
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
        auto present = r.ReadBool();
        if (!present) return false;
        if (!*present) {
            out.reset();
            return true;
        }
        T value{};
        bool ok;
        if constexpr (ClassRecord<T>)
            ok = Serializer<T>::ReadBody(r, value);
        else
            ok = Serializer<T>::Read(r, value);
        if (!ok || !r.Ok()) return false;
        out = std::move(value);
        return true;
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
