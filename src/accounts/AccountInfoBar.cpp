// SPDX-License-Identifier: MIT
#include "src/accounts/AccountInfoBar.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "src/accounts/AccountManager.h"
#include "src/accounts/SignOutHooks.h"
#include "src/accounts/UserLogin.h"
#include "src/ui/Hooks.h"
#include "src/ui/UIInterfaceManager.h"

namespace Velmara3D::AccountManagement {
namespace {

using Multiplayer::NetworkMode;
using UI::UIInterfaceManager;

// Keeps the menu's account box in step with the account and network state by polling: Update
// compares this frame with remembered values, rewrites the status label only on a change and
// starts one avatar fetch when a sign-in appears. The fetch ends in ShowAvatar, which registers
// the picture with the renderer and points the image at it. The button handlers open the page that
// fits the sign-in state or show the sign-in dialog. Logout runs a coroutine that may ask first,
// then disconnects, clears the account, changes the scene and destroys the bar's own object.
const char* StatusIdOf(NetworkMode mode) {
    switch (mode) {
        case NetworkMode::MultiplayerClient:
            return "menu-state-client";
        case NetworkMode::MultiplayerServer:
            return "menu-state-server";
        case NetworkMode::MultiplayerHost:
            return "menu-state-host";
        default:
            return "menu-state-single";
    }
}

// Looks the interface manager up on every call, since the sign-out calls this across several
// frames; without a manager or loading canvas the step is just not shown.
void SetPanel(const char* stateId, float progress) {
    UIInterfaceManager* hub = UIInterfaceManager::Instance;
    if (!hub || !hub->loadingCanvas) return;
    hub->loadingCanvas->SetState(stateId);
    hub->loadingCanvas->SetProgress(progress);
}

}  // namespace

// Requires the flag and the account together, so a caller that gets true may dereference both the
// manager and currentUserAccount.
bool AccountInfoBar::SignedIn() const {
    const AccountManager* accounts = AccountManager::Instance;
    return accounts && accounts->isLogin && accounts->currentUserAccount;
}

void AccountInfoBar::Update() {
    ShowStatus();
    AccountManager* accounts = AccountManager::Instance;
    if (SignedIn()) {
        const UserAccount& account = *accounts->currentUserAccount;
        if (!_loggedIn) {
            engine::Log::Info("[AccountInfoBar] Getting Avatar");
            if (iconImage) iconImage->SetEnabled(false);  // until the picture is there
            // The callback keeps its own copy of the id, because a sign-out can reset the account
            // before the picture arrives.
            const std::string userId = account.userId;
            StartRoutine(accounts->GetUserAvatar(
                account, [this, userId](AvatarPicture picture) { ShowAvatar(picture, userId); }));
        }
        if (nameText) nameText->SetText(account.userName);
        if (loginState) loginState->SetActive(true);
        if (logoutState) logoutState->SetActive(false);
    } else {
        if (logoutState) logoutState->SetActive(true);
        if (loginState) loginState->SetActive(false);
    }
    // Stored after the test above, so the fetch starts on the change to signed in and not in the
    // frames that follow. A sign-out sets it back to false and the next sign-in fetches again.
    _loggedIn = accounts && accounts->isLogin;
}

void AccountInfoBar::ShowStatus() {
    if (!statusText) return;
    const NetworkMode mode = UI::Hooks::NetworkMode().CurrentNetworkMode();
    const std::string id = StatusIdOf(mode);
    // Stays empty outside the client state, so a changed room name causes a redraw only while
    // connected as a client.
    std::string parameter;
    if (mode == NetworkMode::MultiplayerClient && connectedServerName)
        parameter = connectedServerName();
    // A new parameters array redraws the label, so one is made only on a change.
    if (id == shownStatusId_ && parameter == shownStatusParameter_ && statusText->text.id) return;
    shownStatusId_ = id;
    shownStatusParameter_ = parameter;
    if (mode == NetworkMode::MultiplayerClient)
        statusText->text =
            UI::Basic::Localization::LocalizedString(id, std::vector<std::string>{parameter});
    else
        statusText->text = UI::Basic::Localization::LocalizedString(id);
}

void AccountInfoBar::ShowAvatar(const AvatarPicture& picture, const std::string& userId) {
    if (!iconImage) return;
    auto* render = runtime().GetSystem<engine::render::RenderSystem>();
    // Without a picture (none set, or the fetch failed) the image stays off:
    // an image without a picture would draw a plain white box.
    if (!picture || !render) {
        iconImage->sprite.clear();
        iconImage->SetEnabled(false);
        return;
    }
    // The id is made per user, so user "42" gets "avatar/42". The picture is registered under it
    // before the image names it and is switched on.
    const std::string id = kAvatarPictureIdPrefix + userId;
    render->pictures().Set(
        id, engine::render::Picture{picture->width, picture->height, picture->pixels});
    iconImage->sprite = id;
    iconImage->SetEnabled(true);
}

// A missing interface manager, dialog or UserLogin component all end in the same logged error.
void AccountInfoBar::OnLoginButtonClicked() {
    UIInterfaceManager* hub = UIInterfaceManager::Instance;
    engine::Object* dialog = hub ? hub->ShowCustomDialog(loginDialog) : nullptr;
    auto* login = dialog ? dialog->GetComponent<UserLogin>() : nullptr;
    if (!login) {
        engine::Log::Error("[AccountInfoBar] The sign-in dialog \"" + loginDialog +
                           "\" could not be shown.");
        return;
    }
    // Attached before the window opens, so a login that finishes at once still closes it. The
    // captured pointer is the owner of the event itself.
    login->OnFinishLogin.AddListener([login] { login->CloseWindow(); });
    login->OpenWindow();
}

// The sign-in state is read once, here; one page opens and the other closes. A sign-in or sign-out
// while the box is open does not swap the pages.
void AccountInfoBar::OpenBox() {
    if (openButton) openButton->SetInteractable(false);
    const bool signedIn = SignedIn();
    if (loggedInBox) signedIn ? loggedInBox->OpenPage() : loggedInBox->ClosePage();
    if (unloggedInBox) signedIn ? unloggedInBox->ClosePage() : unloggedInBox->OpenPage();
    if (background) background->OpenPage();
}

void AccountInfoBar::CloseBox() {
    if (openButton) openButton->SetInteractable(true);
    if (background) background->ClosePage();
    // Both pages are closed because the sign-in state may have changed since the box was opened.
    if (loggedInBox) loggedInBox->ClosePage();
    if (unloggedInBox) unloggedInBox->ClosePage();
}

void AccountInfoBar::Logout() {
    if (loggingOut_) return;
    // Set before the routine starts, so a second click cannot start another. Only a declined
    // question clears it; otherwise it stays set until the object is destroyed.
    loggingOut_ = true;
    StartRoutine(LogoutCoroutine());
}

engine::Routine AccountInfoBar::LogoutCoroutine() {
    SignOutHooks::MarkStartupDone();
    // Read once, before the question: the disconnect step further down goes by this value.
    const NetworkMode mode = UI::Hooks::NetworkMode().CurrentNetworkMode();
    UIInterfaceManager* hub = UIInterfaceManager::Instance;
    if (Multiplayer::IsMultiplayerMode(mode) && hub) {
        int answer = 0;
        // Writes into a local of this coroutine, which stays alive while the question is awaited.
        auto store = [&answer](int chosen) { answer = chosen; };
        engine::Routine ask = hub->YesNoMessageBoxCoroutine(
            "acc-login-quit-server-ensure-title", nullptr, "acc-login-quit-server-ensure-content",
            nullptr, "", store);
        co_await std::move(ask);
        // Only 1 goes on; 0, left when no answer was stored, cancels like any other value and lets
        // Logout run again. Without an interface manager nothing is asked and the sign-out
        // proceeds.
        if (answer != 1) {
            loggingOut_ = false;
            co_return;
        }
    }
    // Only this object goes along into the next scene, not the menu around it.
    object().SetParent(nullptr);
    // This coroutine runs on the bar's component, so the object must survive the scene change for
    // the steps after the load to happen.
    runtime().DontDestroyOnLoad(gameObject());
    if ((hub = UIInterfaceManager::Instance)) hub->ShowLoadingPanel();
    SetPanel("", 0);

    // A host (single-player or public) runs a server and its own client; a
    // client runs a connection; the dedicated server has no local client.
    if (mode == NetworkMode::SinglePlayerHost || mode == NetworkMode::MultiplayerHost ||
        mode == NetworkMode::MultiplayerClient) {
        co_await engine::NextFrame();
        SetPanel("net-disconnect-current", 0.05f);
        SignOutHooks::StopConnection();
    }
    if (AccountManager* accounts = AccountManager::Instance; accounts && accounts->isLogin) {
        // From here on SignedIn() is false. The account goes only after the connection has been
        // told to stop.
        accounts->isLogin = false;
        accounts->currentUserAccount.reset();
        accounts->userToken.clear();
    }
    // Counts a missing interface manager as open, as the wait below would otherwise never end.
    auto panelOpen = [] {
        UIInterfaceManager* h = UIInterfaceManager::Instance;
        return !h || h->LoadingPanelState() == UI::LoadingPanelState::Open;
    };
    co_await engine::Until(panelOpen);

    const std::shared_ptr<engine::AsyncOperation> load = runtime().LoadSceneAsync(loginSceneIndex);
    // A null operation skips the loop, and the panel is still closed and the object still
    // destroyed.
    while (load && !load->isDone) {
        SetPanel("acc-login-quit-process", load->progress);
        co_await engine::NextFrame();
    }
    if ((hub = UIInterfaceManager::Instance)) hub->CloseLoadingPanel();
    runtime().Destroy(gameObject());
}

}  // namespace Velmara3D::AccountManagement
