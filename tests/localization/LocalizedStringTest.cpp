// SPDX-License-Identifier: MIT
#include "src/ui/localization/LocalizedString.h"

#include <gtest/gtest.h>

namespace Velmara3D::UI::Basic::Localization {
namespace {

// Checks LocalizedString as a value: conversion from plain text, equality and copying. Pass takes
// its argument by value, so calling it with a literal, a string or a null pointer goes through the
// implicit conversion. Ids are compared by content but parameters by array identity, which is why
// a copy equals its source and a separately built array with the same words does not.
LocalizedString Pass(LocalizedString s) { return s; }

TEST(LocalizedString, PlainTextsConvertToIdWithoutParameters) {
    LocalizedString fromLiteral = Pass("net-connection-timeout");
    LocalizedString fromString = Pass(std::string("提示"));
    // A null pointer gives an id without a value, the same as a default-constructed
    // LocalizedString, and not an empty id.
    LocalizedString fromNull = Pass(static_cast<const char*>(nullptr));
    EXPECT_EQ(fromLiteral.id, "net-connection-timeout");
    EXPECT_EQ(fromLiteral.parameters, nullptr);
    EXPECT_EQ(fromString.id, "提示");
    EXPECT_FALSE(fromNull.id.has_value());
    EXPECT_EQ(fromNull, LocalizedString{});
}

TEST(LocalizedString, EqualityNeedsEqualIdsAndTheSameParametersArray) {
    auto shared = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a"});
    // Equal elements in a second allocation, to show that contents do not count.
    auto sameContent = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a"});

    EXPECT_EQ(LocalizedString("x"), LocalizedString("x"));
    EXPECT_NE(LocalizedString("x"), LocalizedString("X"));  // ordinal
    EXPECT_NE(LocalizedString("x"), LocalizedString(""));
    EXPECT_NE(LocalizedString(""), LocalizedString{});      // empty is not null
    EXPECT_EQ(LocalizedString("x", shared), LocalizedString("x", shared));
    EXPECT_NE(LocalizedString("x", shared), LocalizedString("x", sameContent));
    EXPECT_NE(LocalizedString("x", shared), LocalizedString("x"));
    EXPECT_NE(LocalizedString("x", shared), LocalizedString("y", shared));
}

TEST(LocalizedString, CopiesShareTheParametersArray) {
    // The vector moves into a shared array here, and copying the value copies only the pointer to
    // it.
    LocalizedString original("id", std::vector<std::string>{"a"});
    LocalizedString copy = original;
    EXPECT_EQ(copy, original);
    (*original.parameters)[0] = "b";  // writing into the array keeps the values equal
    EXPECT_EQ(copy, original);
    EXPECT_EQ((*copy.parameters)[0], "b");

    LocalizedString renewed("id", std::vector<std::string>{"b"});
    EXPECT_NE(renewed, original);  // a new array is a new value
}

}  // namespace
}  // namespace Velmara3D::UI::Basic::Localization
