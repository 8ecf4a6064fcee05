// SPDX-License-Identifier: MIT
#include "src/ui/LoadingStatusBar.h"

namespace Velmara3D::UI {
namespace {

// Assigns only when the id changed, so the label does not refresh every frame.
void Show(Basic::Localization::LocalizedText* label, const std::string& id) {
    if (!label) return;
    if (label->text.id == id && !label->text.parameters) return;
    label->text = Basic::Localization::LocalizedString(id);
}

}  // namespace

void LoadingStatusBar::Update() {
    Show(statusText.get(), statusTextId);
    Show(progressText.get(), progressTextId);
    if (progressBar) progressBar->SetValueWithoutNotify(progress);
}

}  // namespace Velmara3D::UI
