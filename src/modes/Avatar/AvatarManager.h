// SPDX-License-Identifier: MIT
#pragma once
// The local user's avatar choice: read from the avatar file at start (a
// missing or unreadable file gives the default state), replaced whole and
// written to the file when set. Each new choice is a new object, which is
// how the sync sees that it changed. One per program; Instance is set when
// it wakes. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/modes/Avatar/AvatarStateInfo.h"

namespace Velmara3D::Modes::PersonViewMode {

inline constexpr const char* kAvatarFile = "./Profiles/Avatar.json";

// A body model as the menu names and pictures it.
struct AvatarInfo {
    std::string avatarNameId;  // text id
    std::string avatarSprite;  // picture path below the assets folder
};

class AvatarManager : public engine::Component {
  public:
    static inline AvatarManager* Instance = nullptr;

    std::vector<AvatarInfo> avatars;
    AvatarCustomization::AvatarStatePtr _currentAvatarInfo;

    // The current choice (never null once started).
    AvatarCustomization::AvatarStatePtr CurrentAvatarInfo();
    // Stores `info` and writes the avatar file; false when the file could
    // not be written (the choice is kept all the same).
    bool SetCurrentAvatarInfo(AvatarCustomization::AvatarStateInfo info);
    // Where the avatar file lies.
    static std::string FilePath();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Velmara3D::Modes::PersonViewMode
