// SPDX-License-Identifier: MIT
#include "src/ui/widgets/StatusBar.h"

namespace Velmara3D::UI::Basic {

void StatusBar::Update() {
    Localization::LocalizedText* t = statusText.get();
    if (!t) return;
    bool temporary = temporaryStatusText.id && !temporaryStatusText.id->empty();
    const Localization::LocalizedString& shown =
        temporary ? temporaryStatusText : constantStatusText;
    // Assigned only on change: the label compares by array identity, and a copy keeps it.
    if (!(t->text == shown)) t->text = shown;
}

}  // namespace Velmara3D::UI::Basic
