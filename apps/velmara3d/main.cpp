// SPDX-License-Identifier: MIT
// The program: picks the role from the command line, prepares the data folder
// and the engine, and runs the frame loop until the program quits or a
// SIGINT/SIGTERM asks it to stop.

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "apps/velmara3d/CommandLine.h"
#include "apps/velmara3d/StopSignals.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Runtime.h"
#include "scenes/Scenes.h"

using namespace Velmara3D;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseCommandLine(args);
    if (!parsed.options) {
        std::cerr << "velmara3d: " << parsed.error << "\n" << App::UsageText();
        return 2;
    }
    const App::CommandLine& cl = *parsed.options;
    if (cl.help) {
        std::cout << App::UsageText();
        return 0;
    }
    if (cl.version) {
        std::cout << engine::Application::productName() << " " << engine::Application::version() << "\n";
        return 0;
    }

    const bool server = cl.role == App::Role::Server;
    engine::Application::SetPlatform(server ? engine::RuntimePlatform::LinuxServer
                                            : engine::RuntimePlatform::LinuxPlayer);
    engine::Application::SetBatchMode(cl.role != App::Role::Client);
    if (server) engine::Log::SetEchoToStderr(true);

    std::filesystem::path dataDir = App::ResolveDataDir(cl);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "velmara3d: cannot create the data folder " << dataDir << ": " << ec.message() << "\n";
        return 1;
    }
    engine::Application::SetPersistentDataPath(dataDir);
    engine::Preferences::Open(dataDir / "prefs.json");

    engine::Runtime runtime;
    App::InstallStopSignals(runtime);
    Scenes::StartOptions start;
    start.server = server;
    start.headless = cl.role == App::Role::Headless;
    start.webApi = cl.webApi;
    if (!Scenes::Start(runtime, start)) return 1;
    int code = runtime.Run(cl.frames);
    engine::Log::Info("[velmara3d] stopped with exit code " + std::to_string(code));
    return code;
}
