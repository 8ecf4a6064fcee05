// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "apps/velmara3d/CommandLine.h"

using namespace Velmara3D::App;

// Tests ParseCommandLine on argument lists without starting the program: a good list gives options
// and a bad one gives no options but an error text. The tests cover the roles and their defaults,
// the flags for automated runs, and the input that must be refused.
TEST(CommandLine, AcceptsTheRolesAndFlags) {
    auto r = ParseCommandLine({"--server", "--data-dir", "/tmp/x", "--web-api",
                               "http://127.0.0.1:8080/", "--frames", "60"});
    // An assertion, not an expectation, because the lines below dereference options.
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->role, Role::Server);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    EXPECT_EQ(r.options->frames, 60);
    // With no arguments the parse still succeeds: the role is Client and the window size stays
    // unset rather than taking a default.
    EXPECT_EQ(ParseCommandLine({}).options->role, Role::Client);
    EXPECT_FALSE(ParseCommandLine({}).options->window);
}

TEST(CommandLine, AcceptsAutomationFlagsForTheDrawingRoles) {
    auto r = ParseCommandLine(
        {"--headless", "--script", "s.json", "--screenshot", "out.png", "--window", "320x240"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->script, "s.json");
    EXPECT_EQ(r.options->screenshot, "out.png");
    ASSERT_TRUE(r.options->window);
    EXPECT_EQ(*r.options->window, std::make_pair(320, 240));
    // Only the drawing flags clash with --server; the table of refusals below has --screenshot and
    // --window for that.
    auto server = ParseCommandLine({"--server", "--script", "s.json"});
    ASSERT_TRUE(server.options) << server.error;  // a server may run a script that draws nothing
}

TEST(CommandLine, RefusesBadInput) {
    const std::vector<std::vector<std::string>> bad = {{"--frames"},
                                                       {"--frames", "-1"},
                                                       {"--frames", "12x"},
                                                       {"--data-dir"},
                                                       {"--web-api", "ftp://x/"},
                                                       {"--web-api", "http://x"},
                                                       {"--server", "--headless"},
                                                       {"--bogus"},
                                                       {"--script"},
                                                       {"--script", ""},
                                                       {"--screenshot"},
                                                       {"--window"},
                                                       {"--window", "0x720"},
                                                       {"--window", "1280"},
                                                       {"--window", "16385x10"},
                                                       {"--server", "--screenshot", "a.png"},
                                                       {"--window", "640x480", "--server"}};
    for (auto& args : bad) {
        // Names the row by its first two arguments, as the loop would otherwise not tell which one
        // failed.
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        auto r = ParseCommandLine(args);
        EXPECT_FALSE(r.options);
        // A refusal must come with a reason that can be shown to the user.
        EXPECT_FALSE(r.error.empty());
    }
}
