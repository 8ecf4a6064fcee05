// SPDX-License-Identifier: MIT
#pragma once
// Fills the automation scripts' hooks (engine/automation/ScriptHooks.h) with
// this program's answers: the local player's mode stack (ModesManager) for
// "enterMode" and the mode conditions, and the connect road's entries
// (MultiplayerManager: single-player host, public host, join by address and
// port), the same the main menu calls, for "networkMode". Process-wide; the
// hooks look the managers up when called, so installing them again is harmless.

namespace Velmara3D::Scenes {

void InstallAutomationHooks();

}  // namespace Velmara3D::Scenes
