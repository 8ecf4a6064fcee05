// SPDX-License-Identifier: MIT
#include "src/startup/ProgramStartManager.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "src/ui/pages/PageState.h"

namespace Velmara3D::UI::LoadingScenes {

// Runs the start-up as one coroutine launched from Start; each co_await hands control back to the
// runtime until a time has passed or a condition holds. finished_ turns true only after the last
// wait.
void ProgramStartManager::Awake() { runtime().DontDestroyOnLoad(object().root()); }

void ProgramStartManager::Start() { StartRoutine(Sequence()); }

engine::Routine ProgramStartManager::Sequence() {
    co_await engine::RealSeconds(kSplashSeconds);
    if (splashScreenPage) splashScreenPage->ClosePage();
    co_await engine::RealSeconds(kSplashCloseSeconds);

    const std::shared_ptr<engine::AsyncOperation> load = runtime().LoadSceneAsync(loadSceneIndex);
    // A null operation counts as loaded, so the sequence goes on instead of waiting forever.
    auto loaded = [&load] { return !load || load->isDone; };
    co_await engine::Until(loaded);

    if (blackScreen) {
        blackScreen->ClosePage();
        // A black screen that is gone or disabled counts as closed too, since waiting for its
        // state alone might never end.
        auto closed = [this] {
            return !blackScreen || !blackScreen->isActiveAndEnabled() ||
                   blackScreen->pageState == Basic::PageState::Closed;
        };
        co_await engine::Until(closed);
    }
    finished_ = true;
}

}  // namespace Velmara3D::UI::LoadingScenes
