// SPDX-License-Identifier: MIT
#pragma once
// The avatar editor of a client: a small studio far below the site (the
// preview body on a floor, a camera that turns about it and zooms), the
// editor window over it, and the person view's "fw-avatar" tool window that
// shows the current body model and opens the editor. Main thread only.

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/modes/Avatar/AvatarEditor.h"
#include "src/ui/function_bar/FunctionGroup.h"

namespace Velmara3D::Scenes {

inline constexpr const char* kAvatarWindowTemplate = "AvatarFunctionWindow";
inline constexpr const char* kAvatarEditorCanvas = "AvatarEditorCanvas";

// Builds the studio and the editor window (closed); returns the editor.
Modes::PersonViewMode::AvatarCustomization::AvatarEditor* BuildAvatarEditor(engine::Runtime& rt);

// Registers the tool window's template (once per runtime).
void RegisterAvatarWindowTemplate(engine::Runtime& rt);

// The person view's tool button for the avatar window; `target` is the
// person view's object.
std::shared_ptr<UI::FunctionUnit> AvatarFunctionUnit(engine::Object& target);

}  // namespace Velmara3D::Scenes
