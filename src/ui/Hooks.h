// SPDX-License-Identifier: MIT
#pragma once
// The four places where the interface framework needs something that later layers own: the
// current network mode (multiplayer), the local player's mode path (modes), the vegetation
// level (rendering optimization) and the main menu. Each is a small interface that the later
// layer installs with the matching Set... call; until then the defaults answer what a
// single-player start sees: a single-player host, no modes, no optimization manager, a closed
// main menu. The installer owns its object and must install null (back to the default) before
// destroying it. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "src/ui/NetworkMode.h"
#include "src/ui/localization/LocalizedString.h"
#include "src/ui/widgets/ModePathSource.h"

namespace Velmara3D::UI {

// The running network mode.
class INetworkModeHook {
public:
    virtual ~INetworkModeHook() = default;
    virtual Multiplayer::NetworkMode CurrentNetworkMode() const = 0;
    bool InMultiplayerMode() const { return Multiplayer::IsMultiplayerMode(CurrentNetworkMode()); }
};

// The local player's path of modes, root first, as display names, and an event raised
// whenever it changes. The same interface the mode breadcrumb reads: installing it here also
// installs it for the breadcrumb.
using ICurrentModeHook = Basic::IModePathSource;

// The vegetation level of the rendering optimization, set by the quality setting.
class IVegetationLevelHook {
public:
    virtual ~IVegetationLevelHook() = default;
    // `value` is the setting's text (levels "0" to "6"); the owner parses it.
    virtual void SetPlantsRenderingLevel(std::string_view value) = 0;
};

// The main menu page.
class IMainMenuHook {
public:
    virtual ~IMainMenuHook() = default;
    virtual bool IsMenuOpen() const = 0;
    // Requests are ignored by the menu while its page animates.
    virtual void OpenMenu() = 0;
    virtual void CloseMenu() = 0;
};

// Where the installed hooks live. Each getter returns the installed hook or the default.
class Hooks {
public:
    static INetworkModeHook& NetworkMode();
    static ICurrentModeHook& CurrentMode();
    // Null while no optimization manager exists: the caller skips that part of its work.
    static IVegetationLevelHook* VegetationLevel();
    static IMainMenuHook& MainMenu();

    // Null restores the default.
    static void SetNetworkMode(INetworkModeHook* hook);
    static void SetCurrentMode(ICurrentModeHook* hook);
    static void SetVegetationLevel(IVegetationLevelHook* hook);
    static void SetMainMenu(IMainMenuHook* hook);
};

}  // namespace Velmara3D::UI
