// SPDX-License-Identifier: MIT
#pragma once
// The room's player list: one row per player with name and avatar picture,
// brought in line with GameServerManager's list whenever the server sends a
// new one. Rows are reused; only their count changes. Row i (from 1) is an
// object named "PlayerListCell i".
//
// Interface components, placed by the main scene. Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/accounts/AvatarPicture.h"
#include "src/accounts/UserAccount.h"

namespace Velmara3D::Multiplayer::UI {

// Text id of a row without a signed-in account.
inline constexpr const char* kNotSignedInTextId = "account-player-not-login";

class PlayerListCell : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> playerNameHolder;
    engine::Ref<engine::ui::Image> playerIconHolder;
    std::optional<AccountManagement::UserAccount> accountInfo;
    bool _hasIcon = false;
    std::string _currentAvatarPath;

    void Update() override;

  private:
    void ShowAvatar(const AccountManagement::AvatarPicture& picture, const std::string& path);
    bool fetched_ = false;
};

class PlayerList : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> playerCountHolder;  // not written
    // Builds one row under the given parent and returns its cell.
    std::function<PlayerListCell*(engine::Object& parent)> playerListCellTemplate;
    std::vector<engine::Ref<PlayerListCell>> _instances;
    engine::Ref<engine::Object> layoutRoot;
    // Shown while the list has rows and `shown` (when set) agrees, hidden
    // otherwise; judged at every update of the list (optional).
    engine::Ref<engine::Object> shownWhenNotEmpty;
    std::function<bool()> shown;

    // Aligns the rows with GameServerManager::Instance->playerList.
    void UpdateList();

    void Start() override;

  private:
    engine::Subscription listChanged_;
};

// A row: the avatar picture on the left and the name beside it.
PlayerListCell* BuildPlayerListCell(engine::Object& parent);

}  // namespace Velmara3D::Multiplayer::UI
