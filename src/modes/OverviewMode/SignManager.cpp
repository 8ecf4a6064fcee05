// SPDX-License-Identifier: MIT
#include "src/modes/OverviewMode/SignManager.h"

namespace Velmara3D::Modes::OverviewMode {

// Reads and switches sign groups by index; an index out of range is refused, and a group whose
// object is gone reads as inactive.
bool SignManager::GetFocalPointActiveState(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= focalPointGroups.size()) return false;
    engine::Object* group = focalPointGroups[static_cast<size_t>(index)].get();
    return group && group->activeSelf();
}

void SignManager::SetFocalPointActiveState(int index, bool activeState) {
    if (index < 0 || static_cast<size_t>(index) >= focalPointGroups.size()) return;
    if (engine::Object* group = focalPointGroups[static_cast<size_t>(index)].get()) group->SetActive(activeState);
    // Called even if the group already had this state or its object is gone, so the listener must
    // accept repeats.
    if (onFocalPointActiveStateChanged) onFocalPointActiveStateChanged(index, activeState);
}

}  // namespace Velmara3D::Modes::OverviewMode
