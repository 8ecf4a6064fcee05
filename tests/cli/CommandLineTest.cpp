// SPDX-License-Identifier: MIT
#include "apps/velmara3d/CommandLine.h"

#include <gtest/gtest.h>

using namespace Velmara3D::App;

TEST(CommandLine, AcceptsTheRolesAndFlags) {
    auto r = ParseCommandLine({"--server", "--data-dir", "/tmp/x", "--web-api", "http://127.0.0.1:8080/",
                               "--frames", "60"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->role, Role::Server);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    EXPECT_EQ(r.options->frames, 60);
    EXPECT_EQ(ParseCommandLine({}).options->role, Role::Client);
}

TEST(CommandLine, RefusesBadInput) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "-1"}, {"--frames", "12x"}, {"--data-dir"},
        {"--web-api", "ftp://x/"}, {"--web-api", "http://x"}, {"--server", "--headless"}, {"--bogus"}};
    for (auto& args : bad) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        auto r = ParseCommandLine(args);
        EXPECT_FALSE(r.options);
        EXPECT_FALSE(r.error.empty());
    }
}
