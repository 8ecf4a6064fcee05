// SPDX-License-Identifier: MIT
#include "src/ui/function_bar/FunctionButtonLook.h"

#include "engine/ui/Image.h"
#include "src/ui/widgets/ButtonExtension.h"
#include "src/ui/widgets/FloatingTip.h"

namespace Velmara3D::UI {

// Sets a bar button's icon and hover tip through whichever components the button carries, silently
// doing nothing when the needed one is absent.
void SetButtonIcon(engine::Object& button, const std::string& icon) {
    if (auto* styled = button.GetComponent<Basic::ButtonExtension>()) {
        styled->useIcon = true;
        styled->icon = icon;  // drawn by the button's own per-frame check
        return;
    }
    engine::Object* o = button.Find("Icon");
    auto* image = o ? o->GetComponent<engine::ui::Image>() : nullptr;
    // Reached only without a ButtonExtension; an unchanged sprite is not assigned again, so
    // repeated calls with the same icon cost little.
    if (image && image->sprite != icon) image->sprite = icon;
}

void SetButtonTip(engine::Object& button, const Basic::Localization::LocalizedString& tip) {
    if (auto* floating = button.GetComponent<Basic::FloatingTip>()) floating->floatingTipText = tip;
}

}  // namespace Velmara3D::UI
