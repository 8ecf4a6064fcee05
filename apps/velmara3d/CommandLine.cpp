// SPDX-License-Identifier: MIT
#include "apps/velmara3d/CommandLine.h"

#include <charconv>
#include <cstdlib>

#include "engine/platform/WindowOptions.h"

namespace Velmara3D::App {

// Turns the argument list into either a filled CommandLine or one error text, and works out the
// data folder from the result. Parsing is a single pass from left to right that stops at the first
// bad argument. Rules that tie a flag to the role are tested after the pass, so the order of the
// flags does not matter. Nothing here prints or exits: the caller shows the error or the usage
// text and chooses the exit code.
std::string UsageText() {
    return "Usage: velmara3d [--server | --headless] [options]\n"
           "  --server          run as the dedicated game server (no window, no sign-in)\n"
           "  --headless        run the client without a window\n"
           "  --data-dir DIR    folder of persistent data (default $XDG_DATA_HOME/Velmara3D)\n"
           "  --web-api URL     base address of the web API, ending with \"/\"\n"
           "  --frames N        run N frames, then exit\n"
           "  --script FILE     run the automation script FILE (JSON steps)\n"
           "  --screenshot FILE write a PNG of the last frame when the program ends\n"
           "  --window WxH      window size in pixels (default 1280x720)\n"
           "  --help            show this text\n"
           "  --version         print the version\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    bool roleSet = false;
    auto fail = [](std::string e) { return ParseResult{std::nullopt, std::move(e)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the flag's value and moves i onto it, so the loop does not
        // read it again as a flag. False means the list ended first; whether the value makes sense
        // is left to the branch that asked.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--server" || a == "--headless") {
            Role r = a == "--server" ? Role::Server : Role::Headless;
            // roleSet tells "no role flag yet" from the default Client role. Giving the same flag
            // twice passes; giving both flags fails in either order.
            if (roleSet && cl.role != r) return fail("--server and --headless exclude each other");
            cl.role = r;
            roleSet = true;
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir) || cl.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--web-api") {
            if (!value(cl.webApi)) return fail("--web-api needs an address");
            // rfind from position 0 can match only at the start, so this is a prefix test. An
            // empty value fails it, which keeps back() below from running on an empty string.
            bool web = cl.webApi.rfind("http://", 0) == 0 || cl.webApi.rfind("https://", 0) == 0;
            if (!web || cl.webApi.back() != '/')
                return fail("--web-api needs an http(s) address ending with \"/\"");
        } else if (a == "--frames") {
            std::string v;
            if (!value(v)) return fail("--frames needs a number");
            long n = -1;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // from_chars stops at the first character it cannot use and still reports success, so
            // "12abc" is caught by p not reaching the end. ec covers text without a number and
            // values too big for a long. Zero is allowed; negatives stay reserved for "until
            // quit".
            if (ec != std::errc() || p != v.data() + v.size() || n < 0)
                return fail("--frames needs a number >= 0");
            cl.frames = n;
        } else if (a == "--script") {
            if (!value(cl.script) || cl.script.empty()) return fail("--script needs a file");
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot) || cl.screenshot.empty())
                return fail("--screenshot needs a file");
        } else if (a == "--window") {
            std::string v;
            if (!value(v)) return fail("--window needs a size WxH");
            cl.window = engine::platform::ParseWindowSize(v);
            if (!cl.window) return fail("--window needs a size WxH, each side 1 to 16384 pixels");
        } else {
            return fail("unknown argument: " + a);
        }
    }
    // Tested after the loop because --server may come after --screenshot or --window.
    if (cl.role == Role::Server && !cl.screenshot.empty())
        return fail("--screenshot needs a role that draws, not --server");
    if (cl.role == Role::Server && cl.window)
        return fail("--window needs a role that draws, not --server");
    return {cl, {}};
}

// The flag wins, then XDG_DATA_HOME, then HOME, then a folder under the working directory. A
// variable that is set but empty counts as unset; otherwise the path would start at the file
// system root.
std::string ResolveDataDir(const CommandLine& cl) {
    if (!cl.dataDir.empty()) return cl.dataDir;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/Velmara3D";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::string(h) + "/.local/share/Velmara3D";
    return "./Velmara3D-data";
}

}  // namespace Velmara3D::App
