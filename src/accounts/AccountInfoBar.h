// SPDX-License-Identifier: MIT
#pragma once
// The account box of the main menu. Every frame it shows the network state
// and, for a signed-in user, the name and avatar picture (fetched once per
// sign-in); for a visitor it offers the sign-in dialog. Signing out stops a
// running host or client connection (after asking, in a multiplayer mode),
// clears the account and loads the sign-in scene behind the global loading
// panel; the bar's object outlives the menu's scene until that load is done,
// then destroys itself.
//
// A scene component of the menu; every reference is scene data and may be
// null (that part is skipped). Main thread only.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/accounts/AvatarPicture.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/ui/pages/PageAnimationManager.h"

namespace Velmara3D::AccountManagement {

// Prefix of the picture ids under which avatar pictures are shown.
inline constexpr const char* kAvatarPictureIdPrefix = "avatar/";

class AccountInfoBar : public engine::Component {
  public:
    engine::Ref<UI::Basic::PageAnimationManager> background;  // backdrop of the opened box
    engine::Ref<engine::ui::Button> openButton;  // not interactable while the box is open
    int loginSceneIndex = 1;                     // build index of the sign-in scene
    engine::Ref<UI::Basic::PageAnimationManager> loggedInBox;
    engine::Ref<UI::Basic::PageAnimationManager> unloggedInBox;
    engine::Ref<engine::ui::Image> iconImage;
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<UI::Basic::Localization::LocalizedText> statusText;
    engine::Ref<engine::Object> loginState;   // shown while signed in
    engine::Ref<engine::Object> logoutState;  // shown otherwise
    std::string loginDialog;                  // template id of the sign-in dialog
    bool _loggedIn = false;                   // the sign-in state of the previous frame
    // The connected room's name for the client state: the lobby entry's name
    // when one is known, else the network address. Filled by the scene; empty
    // shows an empty name.
    std::function<std::string()> connectedServerName;

    // Shows the sign-in dialog as a custom dialog and opens it; the dialog
    // closes itself once it has finished (signed in or visitor).
    void OnLoginButtonClicked();
    void OpenBox();
    void CloseBox();
    // Starts the sign-out; ignored while one runs.
    void Logout();

    bool loggingOut() const { return loggingOut_; }

    void Update() override;

  private:
    engine::Routine LogoutCoroutine();
    void ShowStatus();
    void ShowAvatar(const AvatarPicture& picture, const std::string& userId);
    bool SignedIn() const;

    bool loggingOut_ = false;
    std::string shownStatusId_;
    std::string shownStatusParameter_;
};

}  // namespace Velmara3D::AccountManagement
