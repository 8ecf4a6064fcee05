// SPDX-License-Identifier: MIT
#include "src/accounts/UserLogin.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Runtime.h"
#include "src/accounts/AccountManager.h"
#include "src/accounts/CredentialKey.h"
#include "src/accounts/Encryption.h"
#include "src/ui/UIInterfaceManager.h"
#include "src/ui/pages/PageState.h"

namespace Velmara3D::AccountManagement {

using UI::Basic::PageState;

// One sign-in attempt, shared with the account manager's result callback so
// that a result arriving after the dialog gave up (or was destroyed) lands
// here and is ignored.
struct UserLogin::Attempt {
    // Starts as the time-out code, so an attempt whose callback never ran reports 408 without a
    // separate flag for "no answer".
    int code = kLoginTimeoutCode;
    bool abandoned = false;
};

UserLogin::UserLogin() {
    LoginInfo = {{200, "acc-login-success"},
                 {400, "acc-login-wrong"},
                 {422, "acc-login-wrong"},
                 {500, "acc-login-internal-error"},
                 {kLoginTimeoutCode, "acc-login-time-out"}};
}

std::string UserLogin::MessageFor(int code) const {
    auto it = LoginInfo.find(code);
    return it != LoginInfo.end() ? it->second : kLoginUnknownErrorText;
}

void UserLogin::Start() {
    // Set without notifying, since this only shows the stored choice and is not a click by the
    // user. A missing preference counts as off.
    if (autoLoginToggle)
        autoLoginToggle->SetIsOnWithoutNotify(engine::Preferences::GetInt(kAutoLoginKey, 0) == 1);
    AutoFill();
}

void UserLogin::OpenWindow() {
    if (background) background->OpenPage();
    if (mainWindow) mainWindow->OpenPage();
}

void UserLogin::OnLoginButtonClicked() {
    // Stays refused once closing has begun, because closing_ is never reset and the dialog is
    // about to be destroyed.
    if (attempt_ || closing_) return;
    StartRoutine(LoginCoroutine());
}

bool UserLogin::AutoFill() {
    const std::string& key = Key();
    const auto userName =
        Encryption::Decrypt(engine::Preferences::GetString(kRememberedUserNameKey), key);
    if (userName && userNameInputField) userNameInputField->SetText(*userName);
    // Tried only after the user name could be read. If just the password fails, the user name
    // field is already filled, yet the result is false and AutoLogin starts nothing.
    const auto password =
        userName ? Encryption::Decrypt(engine::Preferences::GetString(kRememberedPasswordKey), key)
                 : std::nullopt;
    if (password && passwordInputField) passwordInputField->SetText(*password);
    if (!userName || !password) {
        engine::Log::Warning("[UserLogin.AutoFill] Failed to auto fill in the login data.");
        return false;
    }
    return true;
}

void UserLogin::AutoLogin() {
    // The credentials travel through the input fields: AutoFill writes them there and
    // LoginCoroutine reads them back.
    if (AutoFill()) OnLoginButtonClicked();
}

void UserLogin::OnVisitorClicked() { OnFinishLogin.Invoke(); }

void UserLogin::CloseWindow() {
    if (closing_) return;
    closing_ = true;
    StartRoutine(CloseCoroutine());
}

engine::Routine UserLogin::CloseCoroutine() {
    if (background) background->ClosePage();
    if (mainWindow) mainWindow->ClosePage();
    // A page whose object is inactive does not animate; it counts as closed.
    auto closed = [this] {
        auto done = [](const engine::Ref<UI::Basic::PageAnimationManager>& page) {
            return !page || !page->isActiveAndEnabled() || page->pageState == PageState::Closed;
        };
        return done(background) && done(mainWindow);
    };
    // The pages are polled rather than listened to, so a page that is missing, disabled or already
    // closed cannot hold up the destruction.
    co_await engine::Until(closed);
    runtime().Destroy(gameObject());
}

engine::Routine UserLogin::LoginCoroutine() {
    SetLoginButtonInteractable(false);
    auto attempt = std::make_shared<Attempt>();
    // The record has three holders: the member marks the dialog as busy, this routine reads the
    // outcome, and the callback keeps its own share, so it stays valid after the dialog is gone.
    attempt_ = attempt;
    const double start = runtime().time().unscaledTime;
    // Both texts are copied before the wait, so what is remembered later is what was sent, even if
    // the user edits the fields meanwhile.
    const std::string userName = userNameInputField ? userNameInputField->text() : std::string();
    const std::string password = passwordInputField ? passwordInputField->text() : std::string();

    AccountManager* accounts = AccountManager::Instance;
    const auto task = accounts ? accounts->Login(userName, password,
                                                 [attempt](int code) {
                                                     if (!attempt->abandoned) attempt->code = code;
                                                 })
                               : ServerConnection::Task<int>::Failed("no account manager exists");
    // The reference to task is sound because it lives in the coroutine's frame, which is kept
    // across the wait. Unscaled time keeps the limit real when the game's time is slowed or
    // paused.
    auto finished = [this, &task, start] {
        return task.done() || runtime().time().unscaledTime - start > kLoginTimeoutSeconds;
    };
    co_await engine::Until(finished);
    // Set however the wait ended; from here a late callback can no longer change the code read
    // below. Clearing attempt_ before the outcome is handled lets handlers and message boxes see
    // no attempt running.
    attempt->abandoned = true;
    attempt_.reset();

    if (task.failed()) {
        SetLoginButtonInteractable(true);
        ShowMessage(task.error());
    } else if (attempt->code == 200) {
        // Stored before the event is raised, as a listener may close the dialog. The button is
        // left disabled after a success; only the failure branches enable it again.
        RememberCredentials(userName, password);
        OnFinishLogin.Invoke();
    } else {
        SetLoginButtonInteractable(true);
        ShowMessage(MessageFor(attempt->code));
    }
}

void UserLogin::RememberCredentials(const std::string& userName, const std::string& password) {
    using engine::Preferences;
    if (autoLoginToggle && autoLoginToggle->isOn()) {
        const auto name = Encryption::Encrypt(userName, Key());
        const auto secret = Encryption::Encrypt(password, Key());
        // Both texts must be enciphered before anything is written, so the store never pairs a new
        // user name with an old password.
        if (name && secret) {
            Preferences::SetInt(kAutoLoginKey, 1);
            Preferences::SetString(kRememberedUserNameKey, *name);
            Preferences::SetString(kRememberedPasswordKey, *secret);
            return;
        }
        // Without a usable key nothing is remembered rather than something
        // that can never be read back.
        engine::Log::Error(
            "[UserLogin] The sign-in data could not be enciphered; it is not remembered.");
    }
    // Reached with the switch off or missing, and also after a failed encipherment, so older
    // remembered credentials are removed in those cases too.
    Preferences::SetInt(kAutoLoginKey, 0);
    Preferences::DeleteKey(kRememberedUserNameKey);
    Preferences::DeleteKey(kRememberedPasswordKey);
}

const std::string& UserLogin::Key() {
    // A configured key wins and is never copied to key_. Otherwise the installation's key is
    // loaded once and kept; an empty result would be asked for again on the next call.
    if (!encryptionKey.empty()) return encryptionKey;
    if (key_.empty()) key_ = CredentialKey::LoadOrCreate();
    return key_;
}

void UserLogin::SetLoginButtonInteractable(bool on) {
    if (loginButton) loginButton->SetInteractable(on);
}

void UserLogin::ShowMessage(std::string contentId) {
    if (auto* hub = UI::UIInterfaceManager::Instance) {
        hub->SimpleMessageBox(std::move(contentId), nullptr, kLoginFailTitle);
        return;
    }
    engine::Log::Warning("[UserLogin] " + contentId + " (no interface hub to show it)");
}

}  // namespace Velmara3D::AccountManagement
