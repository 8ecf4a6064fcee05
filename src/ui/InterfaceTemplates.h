// SPDX-License-Identifier: MIT
#pragma once
// The object templates of the interface hub, built in code, and the hub itself.

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector.h"
#include "src/ui/UIInterfaceManager.h"

namespace Velmara3D::UI {

inline constexpr const char* kMessageBoxTemplate = "MessageBox";
inline constexpr const char* kMessageBoxOptionTemplate = "MessageBoxOption";
inline constexpr const char* kTopPromptTemplate = "TopPromptBox";
inline constexpr const char* kLoadingCanvasTemplate = "LoadingCanvas";
inline constexpr const char* kFloatingTipTemplate = "FloatingTip";

// Sorting orders: boxes and prompts above the game's interface, the loading panel above all.
inline constexpr int kInterfaceCanvasSortingOrder = 50;
inline constexpr int kLoadingCanvasSortingOrder = 100;

// The screen size the interface is laid out for, in canvas units: every root canvas of the
// program scales from it (ScaleWithScreen), so a dialog that fits this size fits every
// window, and at this size one canvas unit is one pixel.
inline constexpr engine::Vector2 kReferenceResolution{1280, 720};

// Makes the root canvas on `canvasObject` scale from kReferenceResolution with the screen.
void ScaleWithScreen(engine::Object& canvasObject);

// Registers the templates above with the runtime (again: replaces them).
void RegisterInterfaceTemplates(engine::Runtime& rt);

// Builds the hub's object tree as a root of the active scene: the hub, its interface canvas
// with the top prompt container and the frame-rate readout (inactive until the setting turns
// it on), and the loading panel (closed). Registers the templates first. Returns the new hub;
// when a hub already exists the new one removes itself at the end of the frame and the
// existing Instance is returned.
UIInterfaceManager* CreateInterfaceHub(engine::Runtime& rt);

}  // namespace Velmara3D::UI
