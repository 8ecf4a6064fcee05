// SPDX-License-Identifier: MIT
#include "src/multiplayer/PlayerList.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "src/accounts/AccountInfoBar.h"
#include "src/accounts/AccountManager.h"
#include "src/multiplayer/GameServerManager.h"
#include "src/ui/localization/LocalizationManager.h"

namespace Velmara3D::Multiplayer::UI {

using GameServerManagement::GameServerManager;

namespace {
// Shows the players of the current game server as rows. PlayerList changes the number of rows and
// copies one account into each whenever the server's list changes. Each PlayerListCell then polls
// its own copy in Update, writes the name and starts an avatar fetch when the path differs from
// the last one. The picture arrives later through ShowAvatar.
constexpr float kRowHeight = 32;
constexpr float kIconSize = 26;
}  // namespace

void PlayerList::Start() {
    if (auto* server = GameServerManager::Instance)
        listChanged_ = server->PlayerListChanged.Subscribe([this] { UpdateList(); });
    // The event reports only later changes, so the players already present are read here.
    UpdateList();
}

void PlayerList::UpdateList() {
    auto* server = GameServerManager::Instance;
    // Without a server the count is 0, which removes the existing rows and hides the panel.
    const size_t count = server ? static_cast<size_t>(server->PlayerCount()) : 0;
    engine::Object* root = layoutRoot ? layoutRoot.get() : &object();
    while (_instances.size() < count && playerListCellTemplate) {
        PlayerListCell* cell = playerListCellTemplate(*root);
        if (!cell) break;
        _instances.emplace_back(cell);
        // The size is read after the insertion, so the first row is number 1.
        cell->object().SetName("PlayerListCell " + std::to_string(_instances.size()));
    }
    while (_instances.size() > count) {
        // The reference is empty if the row was already destroyed elsewhere; its slot is still
        // removed.
        if (PlayerListCell* cell = _instances.back().get()) runtime().Destroy(&cell->object());
        _instances.pop_back();
    }
    // The loops above leave at most count rows, which keeps the index inside the server's list.
    for (size_t i = 0; i < _instances.size(); ++i)
        if (PlayerListCell* cell = _instances[i].get()) cell->accountInfo = server->playerList[i];
    if (engine::Object* panel = shownWhenNotEmpty.get()) panel->SetActive(count > 0 && (!shown || shown()));
}

void PlayerListCell::Update() {
    auto* name = playerNameHolder.get();
    if (!accountInfo || accountInfo->userName.empty()) {
        if (name) name->SetText(::Velmara3D::UI::Basic::Localization::LocalizationManager::GetText(kNotSignedInTextId));
        return;
    }
    if (name) name->SetText(accountInfo->userName);
    auto* accounts = AccountManagement::AccountManager::Instance;
    // fetched_ covers the first pass: _currentAvatarPath starts empty, so an account with an empty
    // path would otherwise look already fetched.
    if (fetched_ && accountInfo->avatarPath == _currentAvatarPath) return;
    if (!accounts) return;
    // Marked before the fetch starts, so the next frames do not start it again while it runs.
    fetched_ = true;
    _currentAvatarPath = accountInfo->avatarPath;
    const std::string path = _currentAvatarPath;
    StartRoutine(accounts->GetUserAvatar(*accountInfo, [this, path](AccountManagement::AvatarPicture picture) {
        ShowAvatar(picture, path);
    }));
}

void PlayerListCell::ShowAvatar(const AccountManagement::AvatarPicture& picture, const std::string& path) {
    auto* icon = playerIconHolder.get();
    auto* render = runtime().GetSystem<engine::render::RenderSystem>();
    // The row may have been given another account during the fetch; a picture for an older path is
    // dropped.
    if (!icon || !picture || !render || path != _currentAvatarPath) return;
    // The id is built from the path, so rows with the same path share one picture entry.
    const std::string id = std::string(AccountManagement::kAvatarPictureIdPrefix) + "list/" + path;
    render->pictures().Set(id, engine::render::Picture{picture->width, picture->height, picture->pixels});
    icon->sprite = id;
    icon->SetEnabled(true);
    _hasIcon = true;
}

PlayerListCell* BuildPlayerListCell(engine::Object& parent) {
    engine::Object* row = engine::ui::CreateUIObject("PlayerListCell", &parent);
    row->AddComponent<engine::ui::LayoutElement>()->preferredH = kRowHeight;
    engine::Object* icon = engine::ui::CreateUIObject("Icon", row);
    engine::ui::Place(icon, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {kIconSize, kIconSize}, {4, 0});
    auto* image = icon->AddComponent<engine::ui::Image>();
    image->raycastTarget = false;
    image->SetEnabled(false);  // until a picture is there
    engine::Object* label = engine::ui::CreateUIObject("Name", row);
    // The icon covers 4 to 30 from the left edge, and the name starts at 26 + 12 = 38, leaving a
    // gap of 8.
    engine::ui::GetRectTransform(label)->Stretch({kIconSize + 12, 0}, {4, 0});
    auto* text = label->AddComponent<engine::ui::Text>();
    text->fontSize = 18;
    text->richText = false;
    text->wrap = false;
    text->alignment = engine::ui::TextAnchor::MiddleLeft;
    text->raycastTarget = false;
    auto* cell = row->AddComponent<PlayerListCell>();
    cell->playerNameHolder = text;
    cell->playerIconHolder = image;
    return cell;
}

}  // namespace Velmara3D::Multiplayer::UI
