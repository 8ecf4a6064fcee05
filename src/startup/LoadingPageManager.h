// SPDX-License-Identifier: MIT
#pragma once
// Scene 1: the update check, the sign-in gate and the hand-over to the main
// scene. On the first pass of the process it asks the web API's update file
// whether this version is still allowed (an optional or a forced update box;
// a file that cannot be had or read changes nothing), opens the sign-in
// window and, when remember-me is on, signs in automatically. Once the user
// has signed in or chosen to enter as a visitor it loads the main scene on
// top of this one behind the global loading panel, makes sure the local
// single-player host runs, and unloads this scene (and so itself).
// A later pass (the sign-out loads this scene again) skips the update check
// and the automatic sign-in.
//
// The update request waits at most updateCheckTimeoutSeconds, so an
// unreachable web API never holds the start-up.
//
// A scene component of scene 1; the references are scene data and may be
// null (that part is skipped). Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "src/accounts/UserLogin.h"
#include "src/startup/VersionChecker.h"
#include "src/ui/LoadingCanvas.h"
#include "src/ui/pages/PageAnimationManager.h"
#include "src/web/ServerConnectionManager.h"

namespace Velmara3D::UI::LoadingScenes {

// Path of the update file below the web API's base address.
inline constexpr const char* kUpdateFilePath = "static/checkUpdate.json";
// Where an update is fetched (opened in the system browser); a setting.
inline constexpr const char* kDefaultDownloadPageUrl = "https://velmara3d.example/download";
inline constexpr const char* kIncompleteUpdateFileLine = "[检查更新失败]服务器返回数据不完整";

class LoadingPageManager : public engine::Component {
  public:
    engine::Ref<LoadingCanvas> loadingCanvas;  // the update page's own progress and status
    engine::Ref<Basic::PageAnimationManager> loadingPage;
    engine::Ref<AccountManagement::UserLogin> userLogin;
    bool onLoginFinish = false;
    int mainSceneIndex = 2;
    engine::Ref<Basic::PageAnimationManager> loginWindow;
    // The sequence has passed the sign-in once in this process; a sign-out
    // sets it too (through SignOutHooks, installed when this component wakes).
    static inline bool IsInitialized = false;

    std::string downloadPageUrl = kDefaultDownloadPageUrl;
    // Longest wait for the update file, in seconds (the web client's limit).
    double updateCheckTimeoutSeconds = ServerConnection::kRequestTimeoutSeconds;

    void LoginAsVisitor() { onLoginFinish = true; }
    void OnFinishLogin() { onLoginFinish = true; }

    // How far the sequence has come (tests and automation).
    enum class Stage { NotStarted, CheckingUpdate, SigningIn, LoadingMainScene, Done };
    Stage stage() const { return stage_; }

    void Awake() override;
    void Start() override;

  private:
    engine::Routine Sequence();
    engine::Routine CheckForUpdate();
    engine::Routine ShowUpdateBox(UpdateStatus status, std::string description);
    engine::Routine EnterMainScene();
    void SetPageProgress(float progress, std::string status);

    engine::Subscription finishSubscription_;
    Stage stage_ = Stage::NotStarted;
};

}  // namespace Velmara3D::UI::LoadingScenes
