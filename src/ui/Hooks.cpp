// SPDX-License-Identifier: MIT
#include "src/ui/Hooks.h"

namespace Velmara3D::UI {
namespace {

// Keeps non-owning pointers to the installed hooks and answers through the getters with the
// installed object or a built-in default. The pointer is looked up on each call, so a Set takes
// effect at the next getter call, while a reference that a caller has kept still names the earlier
// object. The mode hook is stored in ModePathSource, the others in Installed.
class SinglePlayerNetworkMode final : public INetworkModeHook {
public:
    Multiplayer::NetworkMode CurrentNetworkMode() const override {
        return Multiplayer::NetworkMode::SinglePlayerHost;
    }
};

class NoModes final : public ICurrentModeHook {
public:
    std::vector<Basic::Localization::LocalizedString> ModePathNames() const override { return {}; }
    // Nothing raises this event. A subscription made here stays with the default and does not move
    // to a hook installed later.
    engine::Event<>& OnModePathChanged() override { return changed_; }

private:
    engine::Event<> changed_;
};

class ClosedMainMenu final : public IMainMenuHook {
public:
    bool IsMenuOpen() const override { return false; }
    void OpenMenu() override {}
    void CloseMenu() override {}
};

struct Installed {
    INetworkModeHook* networkMode = nullptr;
    IVegetationLevelHook* vegetationLevel = nullptr;
    IMainMenuHook* mainMenu = nullptr;
};

Installed& installed() {
    // Created on first use, so a Set call works even during static initialisation.
    static Installed hooks;
    return hooks;
}

}  // namespace

INetworkModeHook& Hooks::NetworkMode() {
    static SinglePlayerNetworkMode fallback;
    return installed().networkMode ? *installed().networkMode : fallback;
}

ICurrentModeHook& Hooks::CurrentMode() {
    static NoModes fallback;
    ICurrentModeHook* source = Basic::ModePathSource::Get();
    return source ? *source : fallback;
}

IVegetationLevelHook* Hooks::VegetationLevel() { return installed().vegetationLevel; }

IMainMenuHook& Hooks::MainMenu() {
    static ClosedMainMenu fallback;
    return installed().mainMenu ? *installed().mainMenu : fallback;
}

void Hooks::SetNetworkMode(INetworkModeHook* hook) { installed().networkMode = hook; }
void Hooks::SetCurrentMode(ICurrentModeHook* hook) { Basic::ModePathSource::Set(hook); }
void Hooks::SetVegetationLevel(IVegetationLevelHook* hook) { installed().vegetationLevel = hook; }
void Hooks::SetMainMenu(IMainMenuHook* hook) { installed().mainMenu = hook; }

}  // namespace Velmara3D::UI
