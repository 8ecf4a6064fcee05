// SPDX-License-Identifier: MIT
#include "src/modes/Avatar/AvatarFunctionWindow.h"

#include "engine/core/Object.h"
#include "src/modes/Avatar/AvatarManager.h"
#include "src/ui/function_bar/ToolWindow.h"

namespace Velmara3D::Modes::PersonViewMode {

void AvatarFunctionWindow::EditAvatar() {
    AvatarManager* m = AvatarManager::Instance;
    if (!m || !m->editor) return;
    // The editor takes the screen; this small window would stand over its preview.
    if (auto* tool = object().GetComponent<UI::ToolWindow>()) tool->CloseWindow();
    m->OpenEditor();
}

}  // namespace Velmara3D::Modes::PersonViewMode
