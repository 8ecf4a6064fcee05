// SPDX-License-Identifier: MIT
#include "src/modes/Avatar/AvatarManager.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "src/settings/SettingsProfile.h"
#include "src/modes/Avatar/AvatarController.h"

namespace Velmara3D::Modes::PersonViewMode {

using AvatarCustomization::AvatarController;
using AvatarCustomization::AvatarStateInfo;

// Holds the local user's avatar choice and links the editor, the file and the preview. Start loads
// the choice and subscribes to the editor's save event, which leads to SetCurrentAvatarInfo;
// Update hands the current object to the preview each frame, so a replaced choice shows up there
// by itself.
std::string AvatarManager::FilePath() { return UI::Settings::ProfilePath(kAvatarFile).string(); }

void AvatarManager::Awake() { Instance = this; }

void AvatarManager::OnDestroy() {
    // Leaves Instance alone if another manager has set it since.
    if (Instance == this) Instance = nullptr;
}

void AvatarManager::Start() {
    if (auto* e = editor.get()) {
        engine::Ref<AvatarManager> self(this);
        saved_ = e->onSaveState.Subscribe([self](const AvatarStateInfo& info) {
            if (AvatarManager* m = self.get()) m->SetCurrentAvatarInfo(info);
        });
    }
    if (auto text = engine::ReadFile(FilePath())) {
        _currentAvatarInfo = std::make_shared<AvatarStateInfo>(AvatarController::DeserializeStates(*text));
    } else {
        _currentAvatarInfo = std::make_shared<AvatarStateInfo>();
    }
}

void AvatarManager::Update() {
    if (!_currentAvatarInfo) _currentAvatarInfo = std::make_shared<AvatarStateInfo>();
    if (auto* preview = avatarPreview.get()) preview->stateInfo = _currentAvatarInfo;
}

void AvatarManager::OpenEditor() {
    if (auto* e = editor.get()) e->OpenEditor(*CurrentAvatarInfo());
}

AvatarCustomization::AvatarStatePtr AvatarManager::CurrentAvatarInfo() {
    // Also covers a call made before Start has loaded the choice; the caller then gets a default
    // state.
    if (!_currentAvatarInfo) _currentAvatarInfo = std::make_shared<AvatarStateInfo>();
    return _currentAvatarInfo;
}

bool AvatarManager::SetCurrentAvatarInfo(AvatarStateInfo info) {
    // Replaces the object instead of changing it, so holders of the old pointer keep the old state
    // unchanged.
    _currentAvatarInfo = std::make_shared<AvatarStateInfo>(std::move(info));
    return engine::WriteFileAtomic(FilePath(), AvatarController::SerializeStates(*_currentAvatarInfo));
}

}  // namespace Velmara3D::Modes::PersonViewMode
