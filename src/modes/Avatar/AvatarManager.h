// SPDX-License-Identifier: MIT
#pragma once
// The local user's avatar choice: read from the avatar file at start (a
// missing or unreadable file gives the default state), replaced whole and
// written to the file when set. The file lies in the profile folder beside
// the settings (under the data folder on Linux), so runs with their own
// data folders keep their own choices. Each new choice is a new object, which is
// how the sync sees that it changed. One per program; Instance is set when
// it wakes. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "src/modes/Avatar/AvatarController.h"
#include "src/modes/Avatar/AvatarEditor.h"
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
    // Saving in the editor sets the current choice.
    engine::Ref<AvatarCustomization::AvatarEditor> editor;
    // A preview model that shows the current choice; may be none.
    engine::Ref<AvatarCustomization::AvatarController> avatarPreview;

    // The current choice (never null once started).
    AvatarCustomization::AvatarStatePtr CurrentAvatarInfo();
    // Stores `info` and writes the avatar file; false when the file could
    // not be written (the choice is kept all the same).
    bool SetCurrentAvatarInfo(AvatarCustomization::AvatarStateInfo info);
    // Opens the editor on the current choice; nothing without an editor.
    void OpenEditor();
    // Where the avatar file lies (ProfilePath of kAvatarFile).
    static std::string FilePath();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Subscription saved_;
};

}  // namespace Velmara3D::Modes::PersonViewMode
