// SPDX-License-Identifier: MIT
#include "src/modes/ModesManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/replication/NetworkManager.h"
#include "src/modes/ModeHooks.h"
#include "src/ui/Hooks.h"
#include "src/ui/function_bar/FunctionBar.h"

namespace Velmara3D::Modes {
namespace {
// Keeps a player's stack of modes in step between its owner and the server. The owner sends
// commands; the server spawns or unspawns the mode objects, edits the synced ModePath and answers
// with a client call. A new mode is wired up only when that answer arrives, in WirePath, while
// leaving a mode takes effect on the owner before the command goes out. The entry parameter isn't
// sent: it waits in _localParameter. gLocal is the local player's manager, set in
// OnStartLocalPlayer and cleared by ForgetLocal.
engine::Ref<ModesManager> gLocal;
}

void RegisterFunctionGroup(const std::shared_ptr<UI::FunctionGroup>& group) {
    if (group && UI::FunctionBar::instance) UI::FunctionBar::instance->RegisterFunctionGroup(group);
}

void RemoveFunctionGroup(const std::shared_ptr<UI::FunctionGroup>& group) {
    if (group && UI::FunctionBar::instance) UI::FunctionBar::instance->RemoveFunctionGroup(group);
}

// The local player's mode path as the interface sees it (breadcrumb, hooks).
class LocalModePath : public UI::ICurrentModeHook {
public:
    // Entries that don't resolve to a mode are left out, so the list can be shorter than ModePath
    // and its indexes need not match.
    std::vector<UI::Basic::Localization::LocalizedString> ModePathNames() const override {
        std::vector<UI::Basic::Localization::LocalizedString> names;
        if (ModesManager* m = ModesManager::Instance())
            for (size_t i = 0; i < m->ModePath.size(); ++i)
                if (Mode* mode = m->ModeAt(i)) names.push_back(mode->modeDisplayName);
        return names;
    }
    engine::Event<>& OnModePathChanged() override { return changed; }
    engine::Event<> changed;
};

// The one hook outlives each manager, so listeners on its event stay attached when the local
// player is replaced.
LocalModePath& LocalPathHook() {
    static LocalModePath hook;
    return hook;
}

ModesManager::ModesManager() {
    RegisterSync(userAccount);
    RegisterSync(ModePath);
    RegisterCall(kServerSpawnShadowPlayer, &ModesManager::ServerSpawnShadowPlayer);
    RegisterCall(kUnspawnMode, &ModesManager::UnspawnMode);
    RegisterCall(kUnspawnModeTo, &ModesManager::UnspawnModeTo);
    RegisterCall(kUnspawnAllModes, &ModesManager::UnspawnAllModes);
    RegisterCall(kClientSpawnShadowPlayerCallback, &ModesManager::ClientSpawnShadowPlayerCallback);
    RegisterCall(kUnspawnModeCallback, &ModesManager::UnspawnModeCallback);
    RegisterCall(kUnspawnModeToCallback, &ModesManager::UnspawnModeToCallback);
    RegisterCall(kUnspawnAllModesCallback, &ModesManager::UnspawnAllModesCallback);
}

ModesManager* ModesManager::Instance() { return gLocal.get(); }

void ModesManager::OnStartLocalPlayer() {
    gLocal = engine::Ref<ModesManager>(this);
    pathChanged_ = onCurrentModeChanged.Subscribe([] { LocalPathHook().changed(); });
    UI::Hooks::SetCurrentMode(&LocalPathHook());
    if (ModeHooks::useMainCameraForEnvironment) ModeHooks::useMainCameraForEnvironment();
    if (pendingPlayerState) {
        // A state saved when the last single-player host was left: it takes
        // the place of the initial mode, unless it restores no mode at all.
        std::string state = std::move(*pendingPlayerState);
        // Cleared before the restore starts, so a state that makes it throw isn't tried a second
        // time.
        pendingPlayerState.reset();
        try {
            if (DeserializePlayerState(state) > 0) return;
        } catch (const std::exception& e) {
            engine::Log::Exception("[ModesManager.OnStartLocalPlayer] restoring the saved modes failed", e);
        }
    }
    // Also reached when the restore threw or brought back no modes, so the player still asks for a
    // root mode.
    GotoMode(initialMode, {});
}

void ModesManager::OnStopClient() { ForgetLocal(); }

void ModesManager::OnDestroy() { ForgetLocal(); }

void ModesManager::ForgetLocal() {
    // Managers of other players are torn down through here too; the test keeps them from clearing
    // the local player's hook. It also makes a second call for the same manager do nothing.
    if (gLocal.get() != this) return;
    gLocal.reset();
    pathChanged_.Reset();
    UI::Hooks::SetCurrentMode(nullptr);
}

const ModesManager::ModeTemplate* ModesManager::FindTemplate(const std::string& modeId) const {
    for (auto& t : modeTemplates)
        if (t.modeId == modeId) return &t;
    return nullptr;
}

Mode* ModesManager::Resolve(const engine::net::NetObjectRef& ref) const {
    auto* id = identity();
    engine::Object* o = ref.Resolve(id ? id->manager() : nullptr);
    return o ? o->GetComponent<Mode>() : nullptr;
}

// An entry that doesn't resolve stays in the result as null, so index i here is still index i of
// the path. WirePath relies on this to find a mode's parent at i - 1.
std::vector<Mode*> ModesManager::ResolveAll(const PathArray& g) const {
    std::vector<Mode*> out;
    if (g)
        for (auto& r : *g) out.push_back(Resolve(r));
    return out;
}

std::vector<engine::net::NetObjectRef> ModesManager::ToArray(const engine::net::SyncList<engine::net::NetObjectRef>& l) {
    return l.items();
}

Mode* ModesManager::ModeAt(size_t i) const { return i < ModePath.size() ? Resolve(ModePath[i]) : nullptr; }
Mode* ModesManager::CurrentMode() const { return ModePath.empty() ? nullptr : ModeAt(ModePath.size() - 1); }
Mode* ModesManager::RootMode() const { return ModeAt(0); }
Mode* ModesManager::SubRootMode() const { return ModeAt(1); }

// Unresolved entries become empty references instead of being dropped, because
// UnspawnModeToCallback cuts this list by path index.
void ModesManager::SetLocalPath(const PathArray& g) {
    localModePath.clear();
    for (Mode* m : ResolveAll(g)) localModePath.emplace_back(m ? m->gameObject() : nullptr);
}

// ------------------------------------------------------------------ owner side

void ModesManager::GotoMode(const std::string& mode, ModeParameter parameter) {
    const ModeTemplate* t = FindTemplate(mode);
    if (!t) return;
    // Kept until the server's answer reaches WirePath, since the command carries just the mode id.
    // A later call replaces it.
    _localParameter = std::move(parameter);
    if (isLocalPlayer()) SendCommand(kServerSpawnShadowPlayer, t->modeId);
}

void ModesManager::GotoModeAsInitial(const std::string& mode, ModeParameter parameter) {
    // The command that clears the path has to go out before the spawn request, so that the new
    // mode becomes entry 0.
    DestroyAllModes();
    GotoMode(mode, std::move(parameter));
}

void ModesManager::GoBack() {
    const size_t n = ModePath.size();
    if (n < 2) return;  // the root offers no way back
    Mode* last = ModeAt(n - 1);
    Mode* parent = ModeAt(n - 2);
    // Both modes must resolve before anything is changed; otherwise the stack stays as it was and
    // no command is sent.
    if (!last || !parent) return;
    parent->isCurrentMode = true;
    parent->isActive = true;
    parent->OnReactivate();
    parent->OnEnableInput();
    RemoveFunctionGroup(last->modeFunctionGroup);
    // WirePath took the parent's buttons away only if the child doesn't show them, so they are put
    // back under the same condition.
    if (!last->showParentFunctionButton) RegisterFunctionGroup(parent->modeFunctionGroup);
    last->OnModeDestroyed();
    parent->object().SetActive(true);
    last->OnEnableInput();
    // The mode being left stops at once; the server removes it a frame later.
    last->isCurrentMode = false;
    last->isActive = false;
    // The index names the mode to remove: with three modes on the path it is 2, the top.
    if (isLocalPlayer()) SendCommand(kUnspawnMode, static_cast<int32_t>(n - 1));
    onCurrentModeChanged();
}

void ModesManager::GoBackToMode(int index) {
    if (!isLocalPlayer()) {
        engine::Log::Warning("[ModesManager.GoBackToMode] Only local player can call this function.");
        return;
    }
    const size_t n = ModePath.size();
    if (index < 0 || static_cast<size_t>(index) >= n) return;
    Mode* top = ModeAt(n - 1);
    Mode* target = ModeAt(static_cast<size_t>(index));
    if (!top || !target) return;
    target->isCurrentMode = true;
    target->isActive = true;
    target->OnReactivate();
    target->OnEnableInput();
    RemoveFunctionGroup(top->modeFunctionGroup);
    if (n > 1 && !top->showParentFunctionButton) RegisterFunctionGroup(target->modeFunctionGroup);
    top->OnModeDestroyed();
    if (n > 1) target->object().SetActive(true);
    top->OnEnableInput();
    // When the target is the top itself, it stays current and must keep the flags set above.
    if (top != target) top->isCurrentMode = top->isActive = false;
    // Handles the modes between the target and the top, from high to low; the top was dealt with
    // above. The test also decrements: with n = 5 and index = 1, k starts at 4 and the body sees
    // 3, then 2. If the target is directly below the top, the body doesn't run.
    for (size_t k = n - 1; k-- > static_cast<size_t>(index) + 1;) {
        if (Mode* m = ModeAt(k)) {
            RemoveFunctionGroup(m->modeFunctionGroup);
            m->OnModeDestroyed();
            m->isCurrentMode = m->isActive = false;
        }
    }
    // Here the index names the mode to keep, unlike kUnspawnMode, which gets the one to remove.
    SendCommand(kUnspawnModeTo, index);
    onCurrentModeChanged();
}

void ModesManager::DestroyAllModes() {
    if (!isLocalPlayer()) {
        engine::Log::Warning("[ModesManager.DestroyAllModes] Only local player can call this function.");
        return;
    }
    engine::Log::Info("[ModesManager.DestroyAllModes] Destroying all modes. Modes count : " +
                      std::to_string(ModePath.size()));
    // The owner's modes get their OnModeDestroyed call before the command that makes the server
    // remove the objects.
    for (size_t i = 0; i < ModePath.size(); ++i)
        if (Mode* m = ModeAt(i)) {
            RemoveFunctionGroup(m->modeFunctionGroup);
            m->OnModeDestroyed();
        }
    SendCommand(kUnspawnAllModes);
}

// ------------------------------------------------------------------ server bodies

void ModesManager::ServerSpawnShadowPlayer(const std::string& modeId) {
    // The owner has looked the id up as well, but the server uses its own table, as the id arrives
    // as plain text from a client.
    const ModeTemplate* t = FindTemplate(modeId);
    auto* id = identity();
    engine::net::NetworkManager* manager = id ? id->manager() : nullptr;
    if (!t || !manager) {
        engine::Log::Error("[ModesManager.ServerSpawnShadowPlayer] No mode template has the id \"" + modeId + "\".");
        return;
    }
    // Tested before the template is built, so a refusal leaves nothing to clean up.
    if (ModePath.size() >= kMaxModePathLength) {
        engine::Log::Warning("[ModesManager.ServerSpawnShadowPlayer] Refused mode \"" + modeId + "\": the path holds " +
                             std::to_string(ModePath.size()) + " modes, the most a player may have.");
        return;
    }
    engine::Object* copy = runtime().Instantiate(t->templateId);
    if (!copy || !copy->GetComponent<Mode>()) {
        engine::Log::Error("[ModesManager.ServerSpawnShadowPlayer] The template \"" + t->templateId +
                           "\" did not build a mode.");
        if (copy) runtime().Destroy(copy);
        return;
    }
    // Spawned for this player's connection, the same one Mode::SyncUserInfoStep later compares to
    // find this manager. A copy that can't be spawned is destroyed here, as no path entry refers
    // to it yet.
    if (!manager->Spawn(copy, connectionToClient())) {
        runtime().Destroy(copy);
        return;
    }
    ModePath.Add(engine::net::NetObjectRef::Of(copy));
    // Sends the whole path along, so the client can wire it without depending on when the synced
    // list itself arrives.
    SendClientRpc(kClientSpawnShadowPlayerCallback, ToArray(ModePath));
}

// Removes the object but leaves its entry in ModePath; the caller must drop the entry afterwards,
// since the lookup here needs it. An entry whose object is already gone is passed over.
void ModesManager::DestroyEntry(size_t i) {
    auto* id = identity();
    engine::net::NetworkManager* manager = id ? id->manager() : nullptr;
    if (engine::Object* o = ModePath[i].Resolve(manager)) manager->Unspawn(o, /*destroy=*/true);
}

void ModesManager::UnspawnMode(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= ModePath.size()) {
        engine::Log::Warning("[ModesManager.UnspawnMode] Refused path index " + std::to_string(index) + " of " +
                             std::to_string(ModePath.size()) + " modes.");
        return;
    }
    DestroyEntry(static_cast<size_t>(index));
    ModePath.RemoveAt(static_cast<size_t>(index));
    SendClientRpc(kUnspawnModeCallback, ToArray(ModePath));
}

void ModesManager::UnspawnModeTo(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= ModePath.size()) {
        engine::Log::Warning("[ModesManager.UnspawnModeTo] Refused path index " + std::to_string(index) + " of " +
                             std::to_string(ModePath.size()) + " modes.");
        return;
    }
    // Works from the top down, so the remaining indexes don't shift. With four modes and index 1,
    // entries 3 and 2 go and two stay; with the top's own index nothing is removed, but the answer
    // is still sent.
    while (ModePath.size() > static_cast<size_t>(index) + 1) {
        DestroyEntry(ModePath.size() - 1);
        ModePath.RemoveAt(ModePath.size() - 1);
    }
    SendClientRpc(kUnspawnModeToCallback, index);
}

void ModesManager::UnspawnAllModes() {
    // The entries stay in place during the loop, which keeps size and indexes steady, and are
    // cleared together afterwards.
    for (size_t i = 0; i < ModePath.size(); ++i) DestroyEntry(i);
    ModePath.Clear();
    SendClientRpc(kUnspawnAllModesCallback);
}

// ------------------------------------------------------------------ client bodies

void ModesManager::ClientSpawnShadowPlayerCallback(const PathArray& g) {
    std::vector<Mode*> modes = ResolveAll(g);
    if (modes.empty()) return;
    if (isLocalPlayer()) WirePath(modes);
    if (isLocalPlayer()) SetLocalPath(g);
    Mode* newest = modes.back();
    if (isLocalPlayer()) {
        // Raised after WirePath and SetLocalPath, so listeners find the flags, parents and
        // localModePath already up to date.
        onCurrentModeChanged();
        onModeLoaded(newest);
        OnLocalModesManagerInitiated();
    }
    if (newest) {
        newest->modesManager = engine::Ref<ModesManager>(this);
        // On the owner this comes after OnModeInitializedAsLocalPlayer and after a saved state was
        // restored. Other peers pass what their own copy of this manager holds, which is empty
        // unless GotoMode ran there.
        newest->OnModeInitializedAsAnyPlayer(_localParameter);
    }
}

// Goes over the whole path from the root up on each entry, letting later modes overrule earlier
// ones. For a path A, B, C each becomes current in turn and hands that on to its child, so C ends
// up as the current one. A null entry is skipped, and the mode above it is treated as having no
// parent.
void ModesManager::WirePath(const std::vector<Mode*>& g) {
    const size_t n = g.size();
    for (size_t i = 0; i < n; ++i) {
        Mode* cur = g[i];
        if (!cur) continue;
        Mode* parent = i > 0 ? g[i - 1] : nullptr;
        // The parent's object is hidden unless the child depends on it.
        if (parent && !cur->isDependentToParent) parent->object().SetActive(false);
        if (parent) {
            // Turns input off for the modes below the top, sparing the one at n - 2 if cur needs
            // its parent's input. This repeats for each mode with a parent, so the pass for the
            // top has the last word: with n = 3 it visits 0 and 1, and 1 keeps its input only if
            // the top has requireParentInput.
            for (size_t j = 0; j + 1 < n; ++j) {
                if (!g[j]) continue;
                if (cur->requireParentInput && j == n - 2)
                    g[j]->OnEnableInput();
                else
                    g[j]->OnDisableInput();
            }
        }
        cur->isCurrentMode = true;
        if (parent) {
            parent->isCurrentMode = false;
            // A parent whose camera the child uses stays active although it is no longer current.
            parent->isActive = cur->useParentCamera;
        }
        cur->isActive = true;
        cur->parentMode = engine::Ref<Mode>(parent);
        cur->OnEnableInput();
        if (!cur->showParentFunctionButton && parent) RemoveFunctionGroup(parent->modeFunctionGroup);
    }
    if (ModeHooks::useMainCameraForEnvironment) ModeHooks::useMainCameraForEnvironment();
    Mode* newest = g.back();
    if (!newest) return;
    RegisterFunctionGroup(newest->modeFunctionGroup);
    newest->OnModeInitializedAsLocalPlayer(_localParameter);
    // Takes the first saved state with this id, so several saved modes of the same id are served
    // in list order.
    auto pending = std::find_if(pendingModeStates_.begin(), pendingModeStates_.end(),
                                [newest](const PendingModeState& p) { return p.modeId == newest->modeId; });
    if (pending != pendingModeStates_.end()) {
        std::optional<std::string> state = std::move(pending->state);
        // The text was moved out first because erasing invalidates the iterator. Erasing before
        // the restore means that a state which fails to load isn't applied again to a later mode.
        pendingModeStates_.erase(pending);
        // Runs after the mode was initialized, so saved values override those set from the entry
        // parameter.
        newest->DeserializeModeState(state);
    }
}

void ModesManager::UnspawnModeCallback(const PathArray& g) {
    if (!isLocalPlayer()) return;
    SetLocalPath(g);
    onCurrentModeChanged();
}

// The index is that of the mode that stays, so 1 keeps two entries; a list that is already short
// enough isn't touched. GoBackToMode has raised the change event itself.
void ModesManager::UnspawnModeToCallback(int32_t index) {
    if (!isLocalPlayer() || index < 0) return;
    if (localModePath.size() > static_cast<size_t>(index) + 1) localModePath.resize(static_cast<size_t>(index) + 1);
}

// Needs no local-player test, because SetLocalPath is called for the local player only and the
// list is empty elsewhere.
void ModesManager::UnspawnAllModesCallback() { localModePath.clear(); }

}  // namespace Velmara3D::Modes
