// SPDX-License-Identifier: MIT
#include "src/modes/Avatar/AvatarManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "src/app/GetPathByPlatform.h"
#include "src/modes/Avatar/AvatarController.h"

namespace Velmara3D::Modes::PersonViewMode {

using AvatarCustomization::AvatarController;
using AvatarCustomization::AvatarStateInfo;

std::string AvatarManager::FilePath() { return ::Velmara3D::FilePath::GetPathByPlatform::GetFullFilePath(kAvatarFile); }

void AvatarManager::Awake() { Instance = this; }

void AvatarManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AvatarManager::Start() {
    std::ifstream in(FilePath(), std::ios::binary);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        _currentAvatarInfo = std::make_shared<AvatarStateInfo>(AvatarController::DeserializeStates(text.str()));
    } else {
        _currentAvatarInfo = std::make_shared<AvatarStateInfo>();
    }
}

void AvatarManager::Update() {
    if (!_currentAvatarInfo) _currentAvatarInfo = std::make_shared<AvatarStateInfo>();
}

AvatarCustomization::AvatarStatePtr AvatarManager::CurrentAvatarInfo() {
    if (!_currentAvatarInfo) _currentAvatarInfo = std::make_shared<AvatarStateInfo>();
    return _currentAvatarInfo;
}

bool AvatarManager::SetCurrentAvatarInfo(AvatarStateInfo info) {
    _currentAvatarInfo = std::make_shared<AvatarStateInfo>(std::move(info));
    const std::filesystem::path path(FilePath());
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << AvatarController::SerializeStates(*_currentAvatarInfo);
    if (!out) {
        engine::Log::Warning("[AvatarManager] the avatar file could not be written: " + path.string());
        return false;
    }
    return true;
}

}  // namespace Velmara3D::Modes::PersonViewMode
