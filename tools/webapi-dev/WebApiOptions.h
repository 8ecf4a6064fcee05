// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace webapi_dev {

// The command line of velmara3d-webapi-dev.
struct WebApiOptions {
    std::string dataDir;                    // --data DIR: users, servers and static files
    std::string bindAddress = "127.0.0.1";  // --bind ADDR
    int port = 0;                           // --port N; 0 lets the system pick a free one
    bool testHooks = false;                 // --test-hooks: the /test/ routes
    bool hashPassword = false;  // --hash-password: read a password from stdin, print a record
    bool help = false;          // --help
};

// Parses argv. Returns nothing on a bad command line and puts the reason in
// *error. dataDir starts as defaultDataDir.
std::optional<WebApiOptions> ParseWebApiOptions(int argc, char** argv,
                                                const std::string& defaultDataDir,
                                                std::string* error);

// The --help text.
const char* WebApiUsage();

}  // namespace webapi_dev
