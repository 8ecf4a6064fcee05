// SPDX-License-Identifier: MIT
#pragma once
// The person view's avatar tool window: the avatar selector that shows the
// current body model, and the button that opens the avatar editor on the
// current choice. Needs no control target. Main thread only.

#include "engine/core/Component.h"
#include "src/ui/function_bar/IControlTargetConnection.h"

namespace Velmara3D::Modes::PersonViewMode {

inline constexpr const char* kEditAvatarText = "avatar-edit";
inline constexpr const char* kAvatarFunctionText = "fw-avatar";

class AvatarFunctionWindow : public engine::Component, public UI::IControlTargetConnection {
  public:
    void SetController(engine::Object*) override {}
    void OnTargetInitialize() override {}
    // Closes this window and opens the editor (AvatarManager::OpenEditor),
    // when there are a manager and an editor.
    void EditAvatar();
};

}  // namespace Velmara3D::Modes::PersonViewMode
