// SPDX-License-Identifier: MIT
#include "tools/webapi-dev/WebApiOptions.h"

#include <charconv>
#include <cstring>

namespace webapi_dev {

namespace {
// Leaves *port untouched on failure.
bool ParsePort(const char* text, int* port) {
    int value = -1;
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, value);
    // from_chars stops at the first character it cannot use, so "80x" is caught by ptr != end.
    // Empty text and numbers too large for int set ec, and "-1" or "70000" fail the range test.
    if (ec != std::errc() || ptr != end || value < 0 || value > 65535) return false;
    *port = value;
    return true;
}
}  // namespace

// Arguments are read left to right and a repeated option overwrites the earlier value, so "--port
// 80 --port 90" gives 90. Parsing goes on after --help, so an unknown argument behind it still
// fails the whole command line.
std::optional<WebApiOptions> ParseWebApiOptions(int argc, char** argv,
                                                const std::string& defaultDataDir,
                                                std::string* error) {
    WebApiOptions options;
    options.dataDir = defaultDataDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The missing-value branch must stay ahead of the three that read argv[++i], because it
        // keeps them from stepping past the last argument.
        const bool hasValue = i + 1 < argc;
        if (arg == "--test-hooks") {
            options.testHooks = true;
        } else if (arg == "--hash-password") {
            options.hashPassword = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if ((arg == "--data" || arg == "--bind" || arg == "--port") && !hasValue) {
            *error = arg + " needs a value";
            return std::nullopt;
        } else if (arg == "--data") {
            // The next argument is taken as it stands, even when it looks like an option: "--data
            // --port" names a folder called "--port".
            options.dataDir = argv[++i];
        } else if (arg == "--bind") {
            options.bindAddress = argv[++i];
        } else if (arg == "--port") {
            // The increment also makes argv[i] the rejected value when the message is built.
            if (!ParsePort(argv[++i], &options.port)) {
                *error = std::string("--port wants a number from 0 to 65535, not ") + argv[i];
                return std::nullopt;
            }
        } else {
            *error = "unknown argument " + arg;
            return std::nullopt;
        }
    }
    return options;
}

// Returns a string literal, which the caller must not free.
const char* WebApiUsage() {
    return "usage: velmara3d-webapi-dev [--data DIR] [--port N] [--bind ADDR] [--test-hooks]\n"
           "       velmara3d-webapi-dev --hash-password < password.txt\n"
           "  --data DIR      data folder (users.json, game_servers.json, static/)\n"
           "  --port N        port to listen on; 0 picks a free one (default 0)\n"
           "  --bind ADDR     address to listen on (default 127.0.0.1)\n"
           "  --test-hooks    enable the /test/ routes used by the automated tests\n"
           "  --hash-password read one password line from standard input and print\n"
           "                  the \"password\" record of a users.json entry\n"
           "The first line on standard output is \"listening on ADDR:PORT\".\n";
}

}  // namespace webapi_dev
