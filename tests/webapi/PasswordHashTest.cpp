// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "tools/webapi-dev/PasswordHash.h"

namespace {

using webapi_dev::HashPassword;
using webapi_dev::PasswordRecordFromJson;
using webapi_dev::ToJson;
using webapi_dev::VerifyPassword;

// Checks password records: hashing and verifying, the JSON round trip, a new salt for each hash
// and the refusal of malformed JSON. The hashes use the lowest iteration count that the reader
// still accepts, which keeps the repeated hashing cheap.
constexpr int kFastRounds = webapi_dev::kMinPasswordIterations;

TEST(PasswordHash, VerifiesOnlyTheHashedPasswordAndSurvivesItsJsonForm) {
    auto record = HashPassword("chen-demo-pass", kFastRounds);
    ASSERT_TRUE(record);
    auto again = PasswordRecordFromJson(ToJson(*record));
    ASSERT_TRUE(again);
    // The record read back from JSON must give the same answers as the original, so ToJson may
    // lose nothing that verifying needs.
    for (const auto* r : {&*record, &*again}) {
        EXPECT_TRUE(VerifyPassword("chen-demo-pass", *r));
        EXPECT_FALSE(VerifyPassword("chen-demo-pas", *r));
        EXPECT_FALSE(VerifyPassword("chen-demo-pass ", *r));
        EXPECT_FALSE(VerifyPassword("", *r));
    }
}

TEST(PasswordHash, SamePasswordGetsADifferentSaltEachTime) {
    auto a = HashPassword("same", kFastRounds);
    auto b = HashPassword("same", kFastRounds);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->salt, b->salt);
    EXPECT_NE(a->hash, b->hash);
}

TEST(PasswordHash, RefusesMalformedRecords) {
    const auto good = ToJson(*HashPassword("x", kFastRounds));
    struct Case {
        const char* name;
        void (*change)(nlohmann::json&);
    };
    // Each case breaks one thing. The 62 'a' characters are valid hex for 31 bytes, so only their
    // length can be at fault.
    const Case cases[] = {
        {"not an object", [](nlohmann::json& j) { j = nlohmann::json::array(); }},
        {"no salt", [](nlohmann::json& j) { j.erase("salt"); }},
        {"odd hex salt", [](nlohmann::json& j) { j["salt"] = "abc"; }},
        {"short salt", [](nlohmann::json& j) { j["salt"] = "0011"; }},
        {"non-hex hash", [](nlohmann::json& j) { j["hash"] = std::string(64, 'g'); }},
        {"short hash", [](nlohmann::json& j) { j["hash"] = std::string(62, 'a'); }},
        {"rounds as text", [](nlohmann::json& j) { j["iterations"] = "310000"; }},
        {"too few rounds",
         [](nlohmann::json& j) { j["iterations"] = webapi_dev::kMinPasswordIterations - 1; }},
        {"too many rounds",
         [](nlohmann::json& j) { j["iterations"] = webapi_dev::kMaxPasswordIterations + 1; }},
    };
    // The unchanged record must parse first, or the refusals below could have some cause other
    // than the change.
    ASSERT_TRUE(PasswordRecordFromJson(good));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json json = good;
        c.change(json);
        EXPECT_FALSE(PasswordRecordFromJson(json));
    }
}

}  // namespace
