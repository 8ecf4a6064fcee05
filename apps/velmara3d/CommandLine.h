// SPDX-License-Identifier: MIT
#pragma once
// The program's command line: which role it runs in and its common flags.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Velmara3D::App {

enum class Role { Client, Server, Headless };

struct CommandLine {
    Role role = Role::Client;
    std::string dataDir;     // empty: $XDG_DATA_HOME/Velmara3D (or ~/.local/share/Velmara3D)
    std::string webApi;      // empty: the scene's setting; must end with "/"
    long frames = -1;        // run this many frames, then exit 0; < 0: until quit
    std::string script;      // automation script to run (empty: none)
    std::string screenshot;  // PNG of the last frame written when the program ends (empty: none)
    std::optional<std::pair<int, int>> window;  // window size in pixels (--window WxH)
    bool help = false;
    bool version = false;
};

struct ParseResult {
    std::optional<CommandLine> options;
    std::string error;  // set when options is empty
};

// --screenshot and --window need a role that draws (not --server).
ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
// The data folder the flags name, or the default one.
std::string ResolveDataDir(const CommandLine& cl);

}  // namespace Velmara3D::App
