// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "src/accounts/JsonValueText.h"

namespace {

using Velmara3D::AccountManagement::JsonValueText;

// Looks up one key after another in a parsed object and compares the text handed back. A null
// gives empty text, whereas an array, an object or a missing key gives no value;
// 18446744073709551615 exceeds a signed 64-bit integer and must keep every digit.
TEST(JsonValueText, ReadsEachValueAsItsText) {
    const auto json = nlohmann::json::parse(
        R"({"s":"陈晨","i":1001,"neg":-5,"big":18446744073709551615,"f":1.5,"t":true,
            "n":null,"a":[1],"o":{"x":1}})");
    const struct {
        const char* key;
        std::optional<std::string> text;
    } cases[] = {
        {"s", "陈晨"},       {"i", "1001"},
        {"neg", "-5"},       {"big", "18446744073709551615"},
        {"f", "1.5"},        {"t", "true"},
        {"n", ""},           {"a", std::nullopt},
        {"o", std::nullopt}, {"missing", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(JsonValueText(json, c.key), c.text);
    }
    // Looking up a key in something other than an object gives no value instead of throwing.
    EXPECT_EQ(JsonValueText(nlohmann::json::array(), "s"), std::nullopt);
    EXPECT_EQ(JsonValueText(nlohmann::json(), "s"), std::nullopt);
}

}  // namespace
