// SPDX-License-Identifier: MIT
// The program: picks the role from the command line, prepares the data folder
// and the engine (window, drawing, sound, input for the roles that have
// them), and runs the frame loop until the program quits, a script ends it,
// or a SIGINT, SIGTERM or SIGHUP asks it to stop.

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <tuple>

#include "apps/velmara3d/CommandLine.h"
#include "apps/velmara3d/StopSignals.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/CreateAudioDevice.h"
#include "engine/automation/ParseScript.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/SdlInputFeeder.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Runtime.h"
#include "engine/platform/CreateRenderer.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "scenes/Scenes.h"

using namespace Velmara3D;

namespace {

constexpr int kUsageExitCode = 2;  // bad flags or a malformed script

// The client's window, or the headless client's offscreen one. Null for the
// server, and for a headless client on a machine where SDL cannot start
// (it then draws nothing). `fatal` is set when a client gets no window.
std::unique_ptr<engine::platform::Window> OpenWindow(const App::CommandLine& cl, bool* fatal) {
    *fatal = false;
    if (cl.role == App::Role::Server) return nullptr;
    engine::platform::WindowOptions options;
    options.headless = cl.role == App::Role::Headless;
    if (cl.window) std::tie(options.width, options.height) = *cl.window;
    std::string error;
    auto window = engine::platform::Window::Create(options, &error);
    if (!window && options.headless) {
        engine::Log::Warning("[velmara3d] no offscreen window (" + error + "); drawing nothing");
    } else if (!window) {
        std::cerr << "velmara3d: " << error << " (--headless runs without a display)\n";
        *fatal = true;
    }
    return window;
}

// Window events, sound and drawing. The window (when there is one) must
// outlive the runtime, which owns the renderer made for it.
void AddEngineSystems(engine::Runtime& rt, engine::platform::Window* window, App::Role role) {
    if (window) rt.AddSystem(std::make_shared<engine::platform::PlatformSystem>(*window));
    auto kind = role == App::Role::Server ? engine::audio::AudioDeviceKind::Null
                                          : engine::audio::DefaultAudioDeviceKind();
    rt.AddSystem(
        std::make_shared<engine::audio::AudioSystem>(engine::audio::CreateAudioDevice(kind)));
    if (role == App::Role::Server) return;  // nothing is drawn
    auto render =
        std::make_shared<engine::render::RenderSystem>(engine::platform::CreateRenderer(window));
    if (window) render->SetPresent([window] { window->Present(); });
    rt.AddSystem(render);
}

// Writes the last frame for --screenshot; false (after saying why) when it cannot.
bool WriteFinalScreenshot(engine::Runtime& rt, const std::string& file) {
    auto* render = rt.GetSystem<engine::render::RenderSystem>();
    if (render && render->SaveScreenshot(file)) return true;
    std::cerr << "velmara3d: no screenshot written to " << file
              << (render ? " (no frame was drawn; see the log)\n" : " (nothing is drawn)\n");
    return false;
}

bool PrepareDataFolder(const App::CommandLine& cl) {
    std::filesystem::path dataDir = App::ResolveDataDir(cl);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "velmara3d: cannot create the data folder " << dataDir << ": " << ec.message()
                  << "\n";
        return false;
    }
    engine::Application::SetPersistentDataPath(dataDir);
    engine::Preferences::Open(dataDir / "prefs.json");
    return true;
}

int RunProgram(const App::CommandLine& cl, std::optional<engine::automation::Script> script) {
    const bool server = cl.role == App::Role::Server;
    bool fatal = false;
    std::unique_ptr<engine::platform::Window> window = OpenWindow(cl, &fatal);
    if (fatal) return 1;

    engine::Runtime runtime;
    App::InstallStopSignals(runtime);
    AddEngineSystems(runtime, window.get(), cl.role);
    std::unique_ptr<engine::automation::SdlInputFeeder> feeder;
    if (window) {
        feeder = std::make_unique<engine::automation::SdlInputFeeder>(
            engine::input::InputRuntime(runtime), window.get(), window->width(), window->height());
        // A script owns the interface's pointer; without one the mouse does.
        if (!script) engine::ui::EventSystem::Of(runtime).SetInputSource(feeder->uiSource());
    }

    Scenes::StartOptions start;
    start.server = server;
    start.headless = cl.role == App::Role::Headless;
    start.webApi = cl.webApi;
    if (!Scenes::Start(runtime, start)) return 1;
    if (script)
        runtime.AddSystem(std::make_shared<engine::automation::ScriptRunner>(std::move(*script)));

    int code = runtime.Run(cl.frames);
    if (!cl.screenshot.empty() && !WriteFinalScreenshot(runtime, cl.screenshot) && code == 0)
        code = 1;
    engine::Log::Info("[velmara3d] stopped with exit code " + std::to_string(code));
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseCommandLine(args);
    if (!parsed.options) {
        std::cerr << "velmara3d: " << parsed.error << "\n" << App::UsageText();
        return kUsageExitCode;
    }
    const App::CommandLine& cl = *parsed.options;
    if (cl.help) {
        std::cout << App::UsageText();
        return 0;
    }
    if (cl.version) {
        std::cout << engine::Application::productName() << " " << engine::Application::version()
                  << "\n";
        return 0;
    }
    std::optional<engine::automation::Script> script;
    if (!cl.script.empty()) {
        engine::automation::ScriptParseResult loaded = engine::automation::LoadScript(cl.script);
        if (!loaded.script) {
            std::cerr << "velmara3d: script refused: " << loaded.error << "\n";
            return kUsageExitCode;
        }
        script = std::move(loaded.script);
    }

    const bool server = cl.role == App::Role::Server;
    engine::Application::SetPlatform(server ? engine::RuntimePlatform::LinuxServer
                                            : engine::RuntimePlatform::LinuxPlayer);
    engine::Application::SetBatchMode(cl.role != App::Role::Client);
    // The server's log, and a script's steps and failures, go to standard error.
    if (server || script) engine::Log::SetEchoToStderr(true);
    if (!PrepareDataFolder(cl)) return 1;
    return RunProgram(cl, std::move(script));
}
