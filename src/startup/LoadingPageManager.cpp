// SPDX-License-Identifier: MIT
#include "src/startup/LoadingPageManager.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Runtime.h"
#include "engine/http/HttpRequestHandle.h"
#include "engine/ui/Text.h"
#include "src/accounts/SignOutHooks.h"
#include "src/multiplayer/MultiplayerManager.h"
#include "src/startup/ServerVersionResponse.h"
#include "src/ui/UIInterfaceManager.h"
#include "src/ui/localization/LocalizationManager.h"
#include "src/web/HttpSystem.h"

namespace Velmara3D::UI::LoadingScenes {
namespace {

using Basic::Localization::LocalizationManager;

// Runs the start-up scene as a chain of coroutines that Start launches: the update check, the wait
// for sign-in, then the load of the main scene. Sequence awaits each step in turn, so a step
// begins only when the one before has ended, and stage_ records the current one. The sign-in event
// or a visitor's choice sets onLoginFinish, which the chain polls. Progress goes to this page's
// own canvas during the update check and to the hub's canvas during the scene load.
void SetGlobalPanel(float progress, std::string status) {
    UIInterfaceManager* hub = UIInterfaceManager::Instance;
    if (!hub || !hub->loadingCanvas) return;
    hub->loadingCanvas->SetProgress(progress);
    hub->loadingCanvas->SetState(std::move(status));
}

// Moves the bar and leaves the status text as it was, which suits the per-frame updates of a scene
// load.
void SetGlobalProgress(float progress) {
    UIInterfaceManager* hub = UIInterfaceManager::Instance;
    if (hub && hub->loadingCanvas) hub->loadingCanvas->SetProgress(progress);
}

// The update file's version record when the answer is usable; none (after
// logging what was wrong) otherwise.
std::optional<ServerVersionResponse> UsableVersions(
    const engine::http::HttpRequestHandle& request) {
    if (!request.Succeeded()) {
        engine::Log::Warning("[LoadingPageManager] The update check failed: " +
                             (request.ErrorText().empty()
                                  ? "status " + std::to_string(request.StatusCode())
                                  : request.ErrorText()));
        return std::nullopt;
    }
    std::optional<ServerVersionResponse> versions = ServerVersionResponse::Parse(request.Body());
    if (!versions) {
        engine::Log::Error("[LoadingPageManager] The update file is not a version record.");
        return std::nullopt;
    }
    // Empty fields are caught before the number test, so they get their own log line.
    if (versions->latest.empty() || versions->min.empty()) {
        engine::Log::Error(kIncompleteUpdateFileLine);
        return std::nullopt;
    }
    if (!VersionChecker::IsNumericVersion(versions->latest) ||
        !VersionChecker::IsNumericVersion(versions->min)) {
        engine::Log::Error(
            "[LoadingPageManager] The update file has a version that is not a number.");
        return std::nullopt;
    }
    return versions;
}

}  // namespace

void LoadingPageManager::Awake() {
    // The flag is static, so the hook never outlives what it sets.
    AccountManagement::SignOutHooks::SetMarkStartupDone([] { IsInitialized = true; });
}

void LoadingPageManager::Start() {
    if (loginWindow) loginWindow->gameObject()->SetActive(false);
    // Subscribed before the sequence starts, so a sign-in that ends early, such as the automatic
    // one, still sets the flag.
    if (userLogin)
        finishSubscription_ = userLogin->OnFinishLogin.Subscribe([this] { OnFinishLogin(); });
    StartRoutine(Sequence());
}

void LoadingPageManager::SetPageProgress(float progress, std::string status) {
    if (!loadingCanvas) return;
    loadingCanvas->SetProgress(progress);
    loadingCanvas->SetState(std::move(status));
}

engine::Routine LoadingPageManager::Sequence() {
    if (UIInterfaceManager* hub = UIInterfaceManager::Instance) hub->CloseLoadingPanel();
    // Read once, because IsInitialized may turn true during the waits below, and the automatic
    // sign-in must follow the same answer as the update check.
    const bool firstPass = !IsInitialized;
    if (firstPass) {
        stage_ = Stage::CheckingUpdate;
        engine::Routine check = CheckForUpdate();
        co_await std::move(check);
    }

    stage_ = Stage::SigningIn;
    if (loadingPage) loadingPage->ClosePage();
    if (loginWindow) loginWindow->OpenPage();
    // A preference that was never stored reads as 0, which leaves the sign-in to the user.
    if (firstPass && userLogin &&
        engine::Preferences::GetInt(AccountManagement::kAutoLoginKey, 0) == 1)
        userLogin->AutoLogin();
    // There is no time limit: the sequence stays here until LoginAsVisitor or OnFinishLogin sets
    // the flag.
    auto finished = [this] { return onLoginFinish; };
    co_await engine::Until(finished);

    IsInitialized = true;
    stage_ = Stage::LoadingMainScene;
    engine::Routine enter = EnterMainScene();
    co_await std::move(enter);
}

engine::Routine LoadingPageManager::CheckForUpdate() {
    if (loadingPage) loadingPage->OpenPage();
    if (loadingCanvas) loadingCanvas->Show();
    SetPageProgress(0, "");
    // Gives the opened page a frame with an empty bar before the first status appears.
    co_await engine::NextFrame();
    SetPageProgress(0.03f, "starting-load-checking-update");

    auto* web = ServerConnection::ServerConnectionManager::Instance;
    if (!web) {
        engine::Log::Warning(
            "[LoadingPageManager] No web API client; the update check is skipped.");
    } else {
        engine::http::HttpRequest get;
        get.url = web->rootServerPath + kUpdateFilePath;
        get.timeoutSeconds = updateCheckTimeoutSeconds;
        engine::http::HttpRequestHandle request =
            ServerConnection::HttpSystem::Of(runtime()).client().Send(get);
        // The request lives in this coroutine's frame, so the lambda may hold a reference to it
        // across the wait.
        auto answered = [&request] { return request.IsDone(); };
        co_await engine::Until(answered);
        // An unusable answer has already been logged, and the start-up goes on as if the version
        // were up to date.
        if (const auto versions = UsableVersions(request)) {
            const UpdateStatus status = VersionChecker::CheckUpdateStatus(
                engine::Application::version(), versions->min, versions->latest);
            if (status != UpdateStatus::UpToDate) {
                engine::Routine box = ShowUpdateBox(status, versions->description);
                co_await std::move(box);
            }
        }
    }
    if (loadingCanvas) loadingCanvas->SetProgress(1);
}

engine::Routine LoadingPageManager::ShowUpdateBox(UpdateStatus status, std::string description) {
    UIInterfaceManager* hub = UIInterfaceManager::Instance;
    if (!hub) co_return;
    const bool forced = status == UpdateStatus::ForceUpdate;
    // The composed texts go to the box as ids that no entry has, so they show
    // as they are; the web API's description is shown as plain text.
    const std::string content =
        LocalizationManager::GetText(forced ? "version-force-update" : "version-optional-update") +
        "\n" + engine::ui::EscapeRichText(description);
    const std::string title = LocalizationManager::GetText(
        forced ? "version-force-update-title" : "version-optional-update-title");
    std::vector<MessageBoxOptionsProperties> options;
    if (!forced)
        options.emplace_back(LocalizationManager::GetText("version-cancel-update"), nullptr,
                             nullptr);
    options.emplace_back(LocalizationManager::GetText("version-goto-update"), nullptr, nullptr);
    // Follows the order of the list built above: a forced box has only the go-to-update option, at
    // 0, while an optional one has cancel at 0 and go-to-update at 1.
    const int gotoIndex = forced ? 0 : 1;
    MessageBoxProperties box(content, nullptr, title, nullptr, "", std::move(options), 0);

    // Starts at a value that matches no option, so the browser is not opened unless the callback
    // stores the go-to-update index.
    int chosen = -1;
    auto store = [&chosen](int index) { chosen = index; };
    engine::Routine shown = hub->MessageBoxCoroutine(std::move(box), store);
    co_await std::move(shown);
    if (chosen == gotoIndex) engine::Application::OpenURL(downloadPageUrl);
    // A forced update ends the program whichever way the box was closed, after the download page
    // has been requested.
    if (forced) engine::Application::Quit();
}

engine::Routine LoadingPageManager::EnterMainScene() {
    if (UIInterfaceManager* hub = UIInterfaceManager::Instance) hub->ShowLoadingPanel();
    SetGlobalPanel(0, "");
    co_await engine::RealSeconds(0.5);
    SetGlobalPanel(0.1f, "starting-load-loading-scene");
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame();

    // Additive loading keeps this scene, and with it this running coroutine, alive until the
    // unload at the end.
    const std::shared_ptr<engine::AsyncOperation> load =
        runtime().LoadSceneAsync(mainSceneIndex, engine::LoadSceneMode::Additive);
    while (load && !load->isDone) {
        // The load fills the span from 0.1 to 0.9: half done shows 0.1 + 0.8 * 0.5 = 0.5, and the
        // next step continues at 0.92.
        SetGlobalProgress(0.1f + 0.8f * load->progress);
        co_await engine::NextFrame();
    }

    SetGlobalPanel(0.92f, "starting-load-initialize-internet");
    for (int i = 0; i < 2; ++i) co_await engine::NextFrame();
    // Looked up after the load has ended, so a manager that comes with the main scene can be
    // found.
    if (auto* multiplayer = Multiplayer::MultiplayerManager::Instance)
        multiplayer->StartSinglePlayerMode(true);
    else
        engine::Log::Warning(
            "[LoadingPageManager] No multiplayer manager; no single-player host is started.");
    SetGlobalProgress(1);
    co_await engine::NextFrame();

    stage_ = Stage::Done;
    // Comes last because it removes the scene that owns this component; the stage is set before,
    // while the object still exists.
    runtime().UnloadSceneAsync(object().scene()->buildIndex());
}

}  // namespace Velmara3D::UI::LoadingScenes
