// SPDX-License-Identifier: MIT
#include "src/drone/ui/RotorMonitor.h"

#include "src/drone/DroneController.h"
#include "src/drone/Rotor.h"
#include "src/drone/ui/DroneNumberFormat.h"
#include "src/drone/ui/ShowText.h"

namespace Tolvik::VavodIdudazore {

// Copies each rotor's `applyPower` to the label and slider of the same index: 0.5 reads "50.0%"
// and sets the slider to 0.5. A rotor that is absent leaves its pair unchanged.
void RotorMonitor::Update() {
    DroneController* drone = controller.get();
    if (!drone) return;
    for (size_t i = 0; i < 4; ++i) {
        Rotor* rotor = drone->rotors[i].get();
        if (!rotor) continue;
        SetLabel(t[i].get(), FormatPercent(rotor->applyPower));
        if (auto* slider = s[i].get()) slider->SetValueWithoutNotify(rotor->applyPower);
    }
}

}  // namespace Tolvik::VavodIdudazore
