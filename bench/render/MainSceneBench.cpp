// SPDX-License-Identifier: MIT
// Frame time of the real main scene at 1280x720 through the offscreen GL
// context: the scene is built by the program's own scene code (the site from
// assets/site/site.json, the site camera, the interface hub and function bar,
// the managers and the single-player host) after the services the sign-in
// scene leaves behind, as the headless client does. 600 frames, each a whole
// frame of the runtime (scene logic, gathering, drawing, buffer swap) timed
// until the GPU has finished it (glFinish); median and 99th percentile in
// milliseconds, once without and once with 4x multisampling; the overview
// with every label and the map window open; and the site at noon, at night
// with its lamps lit and in the rain, each with and without its plants.
//
// Nothing here reaches the network: the web API address is a closed loopback
// port (requests fail at once) and the single-player host runs over the
// in-memory transport instead of a UDP port. Nobody is signed in.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/render/FrameTiming.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/net/InMemoryNetwork.h"
#include "engine/net/InMemoryTransport.h"
#include "engine/render/RenderSystem.h"
#include "scenes/MiniMap.h"
#include "scenes/Scenes.h"
#include "scenes/SkyTimeWeatherManager.h"
#include "src/app/CameraActivationManager.h"
#include "src/multiplayer/MultiplayerManager.h"
#include "src/multiplayer/VelmaraNetworkManager.h"
#include "src/startup/StartupServices.h"
#include "src/ui/function_bar/FunctionBar.h"
#include "src/world/environment/LightController.h"
#include "src/world/minimap/MiniMap.h"
#include "src/world/optimization/OptimizationManager.h"
#include "src/world/site/CreateSite.h"

namespace Velmara3D::Bench {
namespace {

namespace fs = std::filesystem;

constexpr double kFrameSeconds = 1.0 / 60;
// The start road (host start, own client's sign-in answer) ends well within
// this much game time; the interface's fades take under a second.
constexpr double kMaxSettleSeconds = 30;
constexpr double kMinSettleSeconds = 3;
// Port 1 of loopback: nothing listens there, so every web request fails at once.
constexpr const char* kUnreachableWebApi = "http://127.0.0.1:1/";

// A data folder of this run's own, removed afterwards, so that nothing the
// user remembered (a sign-in, preferences) changes the scene.
class ScratchDataFolder {
  public:
    ScratchDataFolder()
        : path_(fs::temp_directory_path() /
                ("velmara-mainscene-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
        engine::Application::SetPersistentDataPath(path_);
    }
    ~ScratchDataFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }

  private:
    fs::path path_;
};

// The services of the sign-in scene, then the main scene itself. The host's
// transport is swapped for the in-memory one before the first frame starts
// it. False when the scene or its site could not be built.
bool LoadMainScene(engine::Runtime& rt) {
    UI::LoadingScenes::SetWebApiAddress(kUnreachableWebApi);
    UI::LoadingScenes::CreateStartupServices(rt);
    Scenes::StartOptions options;
    options.headless = true;
    options.webApi = kUnreachableWebApi;
    Scenes::RegisterScenes(rt, options);
    if (!rt.LoadSceneNow(Scenes::kMainScene)) return false;
    auto* net = Multiplayer::VelmaraNetworkManager::singleton;
    if (!net || !rt.FindObject(World::kSiteObjectName)) return false;
    auto network = engine::net::InMemoryNetwork::Create();
    net->transportFactory = [network] {
        return std::make_unique<engine::net::InMemoryTransport>(network);
    };
    return true;
}

// Steps frames until the start road has ended (and at least the minimum
// time, so fades are over). False when it never ends.
bool Settle(engine::Runtime& rt) {
    for (double t = 0; t < kMaxSettleSeconds; t += kFrameSeconds) {
        rt.Step(kFrameSeconds);
        auto* road = Multiplayer::MultiplayerManager::Instance;
        if (t >= kMinSettleSeconds && road && !road->inConnection) return true;
    }
    return false;
}

size_t SceneDraws(const engine::render::FrameDrawList& frame) {
    size_t n = 0;
    for (const auto& cam : frame.cameras)
        n += cam.opaque.size() + cam.transparent.size() + cam.lines.size() + cam.decals.size();
    return n;
}

// Puts the GL renderer's render system into `rt` and builds the main scene
// in it; null (the benchmark skipped with the reason) when the scene cannot
// be built. The runtime then owns the renderer, so it must go before the
// window.
engine::render::RenderSystem* StartMainScene(engine::Runtime& rt, OffscreenGl& gl, benchmark::State& state) {
    auto rs = std::make_shared<engine::render::RenderSystem>(
        std::move(gl.renderer), engine::render::RenderSystemOptions{engine::Application::assetsPath()});
    engine::platform::Window* window = gl.window.get();
    rs->SetPresent([window] { window->Present(); });
    rt.AddSystem(rs);
    if (!LoadMainScene(rt)) {
        state.SkipWithError("the main scene or its site could not be built");
        return nullptr;
    }
    return rs.get();
}

// Runs `body` in the main scene on the offscreen GL window, in a scratch data
// folder, once the scene's start road has ended. `beforeSettle` runs after
// the scene's first frame (the components' Awake and Start) and may skip the
// benchmark by returning false (having said why).
void InSettledMainScene(benchmark::State& state, const std::function<bool(engine::Runtime&)>& beforeSettle,
                        const std::function<void(engine::Runtime&, engine::render::RenderSystem&)>& body) {
    std::optional<OffscreenGl> gl = OpenOffscreenGl(state);
    if (!gl) return;
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    engine::Application::SetBatchMode(true);
    ScratchDataFolder data;
    engine::Runtime rt;
    engine::render::RenderSystem* rs = StartMainScene(rt, *gl, state);
    if (!rs) return;
    rt.Step(kFrameSeconds);
    if (beforeSettle && !beforeSettle(rt)) return;
    if (!Settle(rt)) {
        state.SkipWithError("the main scene's start road did not end");
        return;
    }
    body(rt, *rs);
}

void BM_MainSceneFrameTime(benchmark::State& state) {
    // The site camera takes the manager's mode every frame; SMAA asks for 4 samples.
    auto useSmaa = [&](engine::Runtime&) {
        auto* cameras = CameraManagements::CameraActivationManager::Instance;
        if (!cameras) {
            state.SkipWithError("the main scene has no camera activation manager");
            return false;
        }
        if (state.range(0)) cameras->antialiasingMode = CameraManagements::AntialiasingMode::SMAA;
        return true;
    };
    InSettledMainScene(state, useSmaa, [&](engine::Runtime& rt, engine::render::RenderSystem& rs) {
        std::vector<double> ms;
        for (auto _ : state) ms = TimeFrames(kTimedFrames, [&] { rt.Step(kFrameSeconds); });
        ReportFrameTimes(state, ms);
        state.counters["scene_draws"] = static_cast<double>(SceneDraws(rs.lastFrame()));
        state.counters["ui_batches"] = static_cast<double>(rs.lastFrame().ui.batches.size());
    });
}
BENCHMARK(BM_MainSceneFrameTime)
    ->ArgName("msaa4")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The sky's hour and weather of one lighting case of the frame benchmark.
struct SkyCase {
    const char* name;
    double hour;
    const char* weather;
};

constexpr SkyCase kSkyCases[] = {{"noon", 12, "Clear"}, {"night", 22, "Clear"}, {"rain", 12, "Rain"}};
// Seconds of game time for the sky to settle after it was set: the lamps'
// switch looks every 0.5 s, the rain's puddles take 10 s to build up and its
// particles a second or two to fill the air around the camera.
constexpr double kSkySettleSeconds = 12;

// Sets the case's time and weather (at once, without a transition) and
// stops the clock, so that all 600 frames show the same sky. False when the
// scene has no sky or the weather type is unknown.
bool SetSky(const SkyCase& c) {
    auto* manager = Scenes::SkyTimeWeatherManager::Instance;
    if (!manager) return false;
    engine::env::SkyTimeWeather& sky = manager->sky();
    sky.Clock().SetSimulating(false);
    if (!sky.Clock().SetTimeOfDay(c.hour)) return false;
    engine::env::WeatherSystem& weather = sky.Weather();
    const engine::env::WeatherType type{c.weather};
    if (weather.IndexOf(type) < 0) return false;
    weather.SetImmediately(type);
    return true;
}

int LitLamps(engine::Runtime& rt) {
    int n = 0;
    for (auto* lamp : rt.FindObjectsOfType<World::Environment::Lamp>()) n += lamp->lit() ? 1 : 0;
    return n;
}

// The main scene at noon, at night with the lamps lit and in the rain, each
// with every plant drawn and with the optimization's highest vegetation
// level (the whole "vegetation" root hidden). The watchdog itself is stopped
// so that its verdicts (60 frames per second of game time here) do not show
// the plants again mid-run.
void BM_MainSceneSkyAndVegetation(benchmark::State& state) {
    const SkyCase& sky = kSkyCases[state.range(0)];
    const bool vegetationHidden = state.range(1) != 0;
    InSettledMainScene(state, nullptr, [&](engine::Runtime& rt, engine::render::RenderSystem& rs) {
        auto* watchdog = Optimization::OptimizationManager::Instance;
        if (!watchdog) {
            state.SkipWithError("the main scene has no optimization manager");
            return;
        }
        watchdog->SetEnabled(false);
        watchdog->shouldOptimize = true;
        watchdog->SetPlantsRenderingLevel(vegetationHidden ? "6" : "0");
        if (!SetSky(sky)) {
            state.SkipWithError("the sky cannot be set to the case's time and weather");
            return;
        }
        for (double t = 0; t < kSkySettleSeconds; t += kFrameSeconds) rt.Step(kFrameSeconds);
        std::vector<double> ms;
        for (auto _ : state) ms = TimeFrames(kTimedFrames, [&] { rt.Step(kFrameSeconds); });
        ReportFrameTimes(state, ms);
        state.SetLabel(std::string(sky.name) + (vegetationHidden ? ", vegetation hidden, " : ", vegetation drawn, ") +
                       reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        state.counters["scene_draws"] = static_cast<double>(SceneDraws(rs.lastFrame()));
        state.counters["lit_lamps"] = LitLamps(rt);
    });
}
BENCHMARK(BM_MainSceneSkyAndVegetation)
    ->ArgNames({"sky", "vegetation_hidden"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Opens the map's tool window from the current function group, as its tool
// button does. False when no group offers it.
bool OpenMiniMap(engine::Runtime& rt) {
    UI::FunctionBar* bar = UI::FunctionBar::instance;
    if (!bar) return false;
    for (const auto& group : bar->functionGroups)
        for (const auto& unit : group->functions)
            if (unit->functionWindow == Scenes::kMapWindowTemplate) {
                bar->OpenWindow(group, unit);
                for (int i = 0; i < 60; ++i) rt.Step(kFrameSeconds);  // the window's fade
                return rt.FindObjectOfType<World::MiniMap>() != nullptr;
            }
    return false;
}

// The overview as the user first sees it, with every focal point's label of
// the site and the map window open beside it (the site's picture, its
// building and scenery markers, the scale bar and the tool bar).
void BM_OverviewWithLabelsAndMiniMap(benchmark::State& state) {
    InSettledMainScene(state, nullptr, [&](engine::Runtime& rt, engine::render::RenderSystem& rs) {
        if (!OpenMiniMap(rt)) {
            state.SkipWithError("no function group opens the map");
            return;
        }
        std::vector<double> ms;
        for (auto _ : state) ms = TimeFrames(kTimedFrames, [&] { rt.Step(kFrameSeconds); });
        ReportFrameTimes(state, ms);
        const World::MiniMap* map = rt.FindObjectOfType<World::MiniMap>();
        state.counters["map_markers"] = map ? static_cast<double>(map->elementList.size()) : 0;
        state.counters["ui_batches"] = static_cast<double>(rs.lastFrame().ui.batches.size());
    });
}
BENCHMARK(BM_OverviewWithLabelsAndMiniMap)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Velmara3D::Bench
