// SPDX-License-Identifier: MIT
#include "src/world/focal/NavigationDestinationPicker.h"

#include "src/world/focal/FocalPoint.h"
#include "src/world/focal/InfoInspectionPanel.h"

namespace Velmara3D::Functions::Inspection {

// Links a destination row to its panel: Init writes the name only if label and target are already
// set, so assign both first, and StartNavigation forwards the target to the panel.
void NavigationDestinationPicker::Init(InfoInspectionPanel* parent) {
    infoInspectionPanel = parent;
    if (auto* l = label.get())
        if (FocalPoint* t = target.get()) l->text = t->pointNameTextId;
}

void NavigationDestinationPicker::StartNavigation() {
    if (InfoInspectionPanel* panel = infoInspectionPanel.get()) panel->StartNavigation(target.get());
}

}  // namespace Velmara3D::Functions::Inspection
