// SPDX-License-Identifier: MIT
#include "src/modes/Mode.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/modes/ModeHooks.h"
#include "src/modes/ModesManager.h"
#include "src/ui/Hooks.h"

namespace Velmara3D::Modes {
namespace {
// Runs a mode's start step and works out whose mode it is. The server finds the owner's manager by
// comparing connections, then publishes the account's user id through a SyncVar and a client call.
// Other peers match the received id against the accounts of the managers they can see. Both
// searches repeat on later frames until they succeed, so manager, account and mode may arrive in
// any order.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

Mode::Mode() {
    RegisterSync(syncedUserId_);
    RegisterCall(kClientSyncUserInfo, &Mode::Client_SyncUserInfo);
    // A blank value is ignored, so it can't wipe an id that is already known. The server skips
    // this because it sets belongingUserId before it assigns the SyncVar.
    syncedUserId_.onChanged.AddListener([this](const std::string&, const std::string& id) {
        if (!isServer() && !IsBlank(id)) belongingUserId = id;
    });
}

bool Mode::IsLastMode() const {
    ModesManager* m = ModesManager::Instance();
    return m && m->CurrentMode() == this;
}

void Mode::GoBack() {
    if (ModesManager* m = ModesManager::Instance()) m->GoBack();
}

void Mode::ModeStart() {
    const auto net = UI::Hooks::NetworkMode().CurrentNetworkMode();
    const bool roomWithOthers =
        net == Multiplayer::NetworkMode::MultiplayerHost || net == Multiplayer::NetworkMode::MultiplayerClient;
    if (isClient() && roomWithOthers && HasPlayerSign() && !isOwned() && ModeHooks::createPlayerSign)
        ModeHooks::createPlayerSign(*this);
    if (!isOwned())
        if (engine::Object* o = nonPlayerObject.get()) runtime().Destroy(o);
    if (ModeHooks::registerCamera)
        for (auto& cam : cameras)
            if (auto* c = cam.get()) ModeHooks::registerCamera(*c);
}

void Mode::SyncUserInfoStep() {
    if (isServer()) {
        // The reference is tested beside the flag, so a manager that was destroyed is searched for
        // again.
        if (!_hasFoundModesManager || !modesManager) {
            engine::net::NetworkConnection* owner = connectionToClient();
            if (!owner) return;
            for (auto* m : runtime().FindObjectsOfType<ModesManager>()) {
                if (m->connectionToClient() != owner) continue;
                modesManager = engine::Ref<ModesManager>(m);
                _hasFoundModesManager = true;
                break;
            }
            if (!modesManager) return;
        }
        const auto& account = *modesManager->userAccount;
        // An account that isn't filled in yet just means another try next frame. Comparing with
        // the last id keeps the client call to one per change.
        if (!account || IsBlank(account->userId) || account->userId == _lastSyncedUserId) return;
        belongingUserId = account->userId;
        _lastSyncedUserId = account->userId;
        syncedUserId_ = account->userId;
        SendClientRpc(kClientSyncUserInfo, account->userId);
        return;
    }
    if (modesManager || IsBlank(belongingUserId)) return;
    for (auto* m : runtime().FindObjectsOfType<ModesManager>()) {
        const auto& account = *m->userAccount;
        if (account && account->userId == belongingUserId) {
            modesManager = engine::Ref<ModesManager>(m);
            return;
        }
    }
}

void Mode::Client_SyncUserInfo(const std::string& id) { belongingUserId = id; }

}  // namespace Velmara3D::Modes
