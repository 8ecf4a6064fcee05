// SPDX-License-Identifier: MIT
// The fast UTF-8 check against the one-byte-at-a-time reference: every kind
// of fault, at every offset around the 32-byte blocks the fast check works in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/Utf8.h"

namespace {

using engine::net::IsValidUtf8;
using engine::net::IsValidUtf8Scalar;

struct Fault {
    const char* name;
    std::string bytes;
};

const std::vector<Fault> kFaults{
    {"overlong two-byte", "\xC0\xAF"},
    {"overlong three-byte", "\xE0\x80\xAF"},
    {"overlong four-byte", "\xF0\x80\x80\xAF"},
    {"surrogate", "\xED\xA0\x80"},
    {"above U+10FFFF", "\xF4\x90\x80\x80"},
    {"lead F5", "\xF5\x80\x80\x80"},
    {"invalid byte FF", "\xFF"},
    {"stray continuation", "\x80"},
    {"two-byte lead before ASCII", "\xC3" "a"},
    {"three-byte cut after two", "\xE6\xB5" "a"},
    {"four-byte cut after three", "\xF0\x9F\x98" "a"},
    {"extra continuation", "\xE6\xB5\x8B\x8B"},
};

// Chinese, Latin with accents, an emoji and ASCII: every length of sequence.
std::string Filler(size_t bytes) {
    const std::string pieces[] = {"\xE6\xB5\x8B", "a", "\xC3\xA9", "\xF0\x9F\x98\x80", "bc"};
    std::string out;
    for (size_t i = 0; out.size() < bytes; ++i) out += pieces[i % 5];
    return out;
}

TEST(Utf8, FastCheckAgreesWithTheReferenceForEveryFaultAtEveryOffset) {
    const std::string base = Filler(160);
    ASSERT_TRUE(IsValidUtf8(base));
    ASSERT_TRUE(IsValidUtf8Scalar(base));
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        for (size_t at = 0; at <= base.size(); ++at) {
            // Only at character boundaries, so the fault is the only one.
            if (at < base.size() && (static_cast<uint8_t>(base[at]) & 0xC0) == 0x80) continue;
            const std::string text = base.substr(0, at) + fault.bytes + base.substr(at);
            ASSERT_FALSE(IsValidUtf8Scalar(text)) << "at " << at;
            ASSERT_FALSE(IsValidUtf8(text)) << "at " << at;
        }
    }
}

TEST(Utf8, FastCheckTakesValidTextOfEveryLengthAndCutsOnlyWholeCharacters) {
    const std::string text = Filler(300);
    for (size_t n = 0; n <= text.size(); ++n) {
        const std::string_view prefix(text.data(), n);
        ASSERT_EQ(IsValidUtf8(prefix), IsValidUtf8Scalar(prefix)) << "length " << n;
    }
    // A text ending in a cut character is refused at every length past a block.
    for (size_t n = 64; n < 200; ++n) {
        std::string cut = Filler(n).substr(0, n) + "\xE6\xB5";
        ASSERT_EQ(IsValidUtf8(cut), false) << "length " << n;
    }
}

}  // namespace
