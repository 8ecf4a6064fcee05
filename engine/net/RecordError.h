// SPDX-License-Identifier: MIT
#pragma once
// Why reading or writing a record failed. A reader or writer keeps the first
// error it meets and refuses every later operation, so one check at the end of
// a record tells whether all of it is good.

#include <cstdint>
#include <string_view>

namespace engine::net {

enum class RecordError : uint8_t {
    None,
    EndOfData,        // reader: fewer bytes left than the value needs
    CountTooLarge,    // collection count above kMaxCollectionCount, or more than the bytes left can
                      // hold
    StringTooLong,    // writer: a string of kMaxStringBytes + 1 or more UTF-8 bytes
    InvalidUtf8,      // a string whose bytes are not well-formed UTF-8
    ValueOutOfRange,  // reader: a variable-length number too large for its type
    UnexpectedNone,   // reader: a none where the C++ type cannot hold one
    TrailingBytes,    // reader: bytes left after a whole message was read
    TooMuchMemory,    // reader: the record would allocate more than its memory budget
};

constexpr std::string_view ToString(RecordError e) {
    switch (e) {
        case RecordError::None:
            return "none";
        case RecordError::EndOfData:
            return "end of data";
        case RecordError::CountTooLarge:
            return "count too large";
        case RecordError::StringTooLong:
            return "string too long";
        case RecordError::InvalidUtf8:
            return "invalid UTF-8";
        case RecordError::ValueOutOfRange:
            return "value out of range";
        case RecordError::UnexpectedNone:
            return "unexpected none";
        case RecordError::TrailingBytes:
            return "trailing bytes";
        case RecordError::TooMuchMemory:
            return "too much memory";
    }
    return "unknown";
}

}  // namespace engine::net
