// SPDX-License-Identifier: MIT
#include "engine/env/CallbackList.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::env {
namespace {

// The token owns the subscription: the handler is called only while its token is alive and has not
// been reset.
TEST(CallbackListTest, CallsInSubscriptionOrderUntilTheTokenGoes) {
    CallbackList<int> list;
    std::vector<std::string> calls;
    Subscription a = list.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    {
        // This token ends with the block, so the second raise reaches only the first handler.
        Subscription b = list.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
        list.Raise(1);
    }
    list.Raise(2);
    a.Reset();
    // Resetting an already empty token is allowed and does nothing.
    a.Reset();
    list.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
    EXPECT_EQ(list.Count(), 0u);
}

TEST(CallbackListTest, MovedTokenKeepsTheHandlerAndTokenMayOutliveTheList) {
    int calls = 0;
    Subscription kept;
    {
        CallbackList<> list;
        Subscription first = list.Subscribe([&] { ++calls; });
        kept = std::move(first);
        // The move hands the subscription over, so the end of the old token must not unsubscribe
        // the handler.
        EXPECT_FALSE(first.Active());
        list.Raise();
    }
    EXPECT_EQ(calls, 1);
    // Active tells whether the token still holds a subscription, not whether the list still
    // exists.
    EXPECT_TRUE(kept.Active());
    kept.Reset();  // the list is gone: nothing to do, nothing to crash
    EXPECT_FALSE(kept.Active());
}

TEST(CallbackListTest, ChangesDuringARaiseTakeEffectSafely) {
    CallbackList<> list;
    std::vector<std::string> calls;
    // Both tokens are declared ahead of the first handler because its lambda captures them by
    // reference and fills or resets them later.
    Subscription second;
    Subscription added;
    Subscription first = list.Subscribe([&] {
        calls.push_back("first");
        second.Reset();  // removed before its turn: not called
        // A handler added during a raise waits for the next one. The check keeps the second raise
        // from subscribing it again.
        if (!added.Active()) added = list.Subscribe([&] { calls.push_back("added"); });
    });
    second = list.Subscribe([&] { calls.push_back("second"); });
    Subscription self;
    self = list.Subscribe([&] {
        calls.push_back("self");
        self.Reset();
    });
    list.Raise();
    list.Raise();
    // The first raise skips the removed handler and the new one; the second no longer has the one
    // that removed itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "first", "added"}));
}

TEST(CallbackListTest, ThrowingHandlerDoesNotStopTheOthersAndIsReported) {
    CallbackList<> list;
    std::vector<std::string> errors;
    int after = 0;
    list.SetErrorSink([&](std::string_view what) { errors.emplace_back(what); });
    Subscription a = list.Subscribe([] { throw std::runtime_error("boom"); });
    // A thrown value that is not a std::exception has no text of its own, so the sink gets a fixed
    // message.
    Subscription b = list.Subscribe([] { throw 42; });
    Subscription c = list.Subscribe([&] { ++after; });
    EXPECT_NO_THROW(list.Raise());
    EXPECT_EQ(after, 1);
    EXPECT_EQ(errors, (std::vector<std::string>{"boom", "unknown exception"}));

    // An error sink that throws is contained as well: the last handler still runs and the count
    // goes from 1 to 2.
    list.SetErrorSink([](std::string_view) { throw std::runtime_error("sink broke"); });
    EXPECT_NO_THROW(list.Raise());
    EXPECT_EQ(after, 2);
}

}  // namespace
}  // namespace engine::env
