// SPDX-License-Identifier: MIT
#include "src/modes/Avatar/AvatarSelector.h"

#include "src/modes/Avatar/AvatarManager.h"

namespace Velmara3D::Modes::PersonViewMode {

// Mirrors the manager's current avatar in a picture and a selector. Start fills the selector once
// from the manager's list, so the manager must exist and have its avatars by then; after that,
// both Update and the selection callback go through DisplayAvatar, which puts picture and selector
// on the same index.
void AvatarSelector::Start() {
    AvatarManager* manager = AvatarManager::Instance;
    UI::Basic::HorizontalSelector* selector = horizontalSelector.get();
    if (!manager || !selector) return;
    selector->itemList.clear();
    for (const AvatarInfo& a : manager->avatars) selector->CreateNewItem(a.avatarNameId);
    DisplayAvatar(manager->CurrentAvatarInfo()->avatarIndex);
    engine::Ref<AvatarSelector> self(this);
    // The index the user stepped to is ignored: showing the current choice again undoes the step.
    selection_ = selector->onSelectionChanged.Subscribe([self](int) {
        if (AvatarSelector* s = self.get())
            if (AvatarManager* m = AvatarManager::Instance) s->DisplayAvatar(m->CurrentAvatarInfo()->avatarIndex);
    });
}

// A choice saved in the editor while the selector is shown appears at once.
void AvatarSelector::Update() {
    if (AvatarManager* m = AvatarManager::Instance)
        if (auto* selector = horizontalSelector.get(); selector && selector->index != m->CurrentAvatarInfo()->avatarIndex)
            DisplayAvatar(m->CurrentAvatarInfo()->avatarIndex);
}

// Range-checked before anything is touched, so picture and selector cannot end up on different
// models.
void AvatarSelector::DisplayAvatar(int index) {
    AvatarManager* manager = AvatarManager::Instance;
    if (!manager || index < 0 || static_cast<size_t>(index) >= manager->avatars.size()) return;
    if (auto* image = avatarImage.get()) image->sprite = manager->avatars[static_cast<size_t>(index)].avatarSprite;
    if (auto* selector = horizontalSelector.get()) {
        selector->index = index;
        selector->UpdateUI();
    }
}

}  // namespace Velmara3D::Modes::PersonViewMode
