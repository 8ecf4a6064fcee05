// SPDX-License-Identifier: MIT
#include "apps/velmara3d/StopSignals.h"

#include <atomic>
#include <csignal>
#include <memory>

#include "engine/core/Log.h"

namespace Velmara3D::App {
namespace {
std::atomic<bool> gStop{false};

extern "C" void OnStopSignal(int) { gStop.store(true); }

class StopSignalSystem : public engine::RuntimeSystem {
public:
    void OnStage(engine::FrameStage stage, engine::Runtime& rt) override {
        if (stage == engine::FrameStage::Input && gStop.load() && !rt.quitRequested()) {
            engine::Log::Info("[velmara3d] stop requested by signal");
            rt.Quit(0);
        }
    }
};
}  // namespace

void InstallStopSignals(engine::Runtime& runtime) {
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    // A peer or pipe that closes while we write must give a write error, not
    // end the program without closing its connections.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
    runtime.AddSystem(std::make_shared<StopSignalSystem>());
}

}  // namespace Velmara3D::App
