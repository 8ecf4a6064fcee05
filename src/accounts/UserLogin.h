// SPDX-License-Identifier: MIT
#pragma once
// The sign-in dialog: user name, password, a remember-me switch, a sign-in
// button and a visitor button. One attempt runs AccountManager::Login with
// the dialog's own limit of kLoginTimeoutSeconds (real time); the result code
// becomes a message box, and a successful sign-in remembers the credentials
// (remember-me on: "auto_login" 1 and both texts enciphered under the key) or
// forgets them (off: "auto_login" 0, both keys deleted) in the preference
// store before OnFinishLogin is raised. A result that arrives after the
// dialog gave up on the attempt is dropped: it shows nothing and stores
// nothing.
//
// A component on the root of the dialog template (UserLoginTemplate.h); the
// start-up scene or the account bar creates it and CloseWindow destroys it.
// The widget and page references are scene data and may be null (then that
// part is skipped). Main thread only.

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "src/ui/pages/PageAnimationManager.h"

namespace Velmara3D::AccountManagement {

// Longest wait for one sign-in attempt, in seconds of real time.
inline constexpr double kLoginTimeoutSeconds = 10;
// The code an attempt reports when it has not finished within the limit.
inline constexpr int kLoginTimeoutCode = 408;
// Preference keys: remember-me (int 1 or 0) and the enciphered credentials.
inline constexpr const char* kAutoLoginKey = "auto_login";
inline constexpr const char* kRememberedUserNameKey = "alun_1";
inline constexpr const char* kRememberedPasswordKey = "alup_2";
// Title of every sign-in message box.
inline constexpr const char* kLoginFailTitle = "acc-login-fail";
inline constexpr const char* kLoginUnknownErrorText = "acc-login-unknown-error";

class UserLogin : public engine::Component {
  public:
    engine::Ref<engine::ui::InputField> userNameInputField;
    engine::Ref<engine::ui::InputField> passwordInputField;
    engine::Ref<engine::ui::Toggle> autoLoginToggle;
    // Key text of the credential cipher (16, 24 or 32 UTF-8 bytes). Empty:
    // the installation's own key (CredentialKey), read or made on first use.
    std::string encryptionKey;
    engine::Ref<engine::ui::Button> loginButton;  // not interactable while an attempt runs
    engine::Event<> OnFinishLogin;  // after a successful sign-in or the visitor choice
    engine::Ref<UI::Basic::PageAnimationManager> background;
    engine::Ref<UI::Basic::PageAnimationManager> mainWindow;
    // Result code -> message text id, filled at construction.
    std::map<int, std::string> LoginInfo;

    UserLogin();

    // The message text id of a result code ("acc-login-unknown-error" for a
    // code outside LoginInfo).
    std::string MessageFor(int code) const;

    void OpenWindow();
    // Starts a sign-in attempt with the fields' texts. Ignored while one runs.
    void OnLoginButtonClicked();
    // Fills both fields from the remembered credentials. False (after
    // logging) when they cannot be deciphered; a field already filled keeps
    // its text.
    bool AutoFill();
    // AutoFill, then an attempt when it succeeded.
    void AutoLogin();
    // Raises OnFinishLogin and nothing else.
    void OnVisitorClicked();
    // Closes both pages and, once both are closed, destroys the dialog.
    void CloseWindow();

    // An attempt is running.
    bool loginInProgress() const { return attempt_ != nullptr; }

    void Start() override;

  private:
    struct Attempt;

    engine::Routine LoginCoroutine();
    engine::Routine CloseCoroutine();
    // Stores or forgets the credentials after a successful sign-in.
    void RememberCredentials(const std::string& userName, const std::string& password);
    const std::string& Key();
    void SetLoginButtonInteractable(bool on);
    void ShowMessage(std::string contentId);

    std::shared_ptr<Attempt> attempt_;
    std::string key_;  // the resolved key text
    bool closing_ = false;
};

}  // namespace Velmara3D::AccountManagement
