// SPDX-License-Identifier: MIT
#pragma once
// Shows an avatar state on a person's body every frame: the model index is
// clamped to the models there are and written back, that model is switched
// on (through the character's model switcher when the body has one, else
// among `avatars`), and its per-model state, padded when the list is short,
// is clamped by the model's AvatarCustomization, written back and handed to
// it. Without a state (none has arrived yet) the body keeps what it shows.
// Main thread only.

#include <string>
#include <vector>

#include "engine/character/ModelManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/modes/Avatar/AvatarStateInfo.h"

namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization {

inline constexpr const char* kDeserializeWarning = "[AvatarController.DeserializeStates] 反序列化错误，返回默认状态设置";

class AvatarController : public engine::Component {
  public:
    engine::Ref<engine::character::ModelManager> _modelManager;
    std::vector<engine::Ref<engine::Object>> avatars;
    AvatarStatePtr stateInfo;

    static std::string SerializeStates(const AvatarStateInfo& info) { return SerializeAvatarState(info); }
    // The file's form read back; text that cannot be read gives a new state
    // and the warning kDeserializeWarning.
    static AvatarStateInfo DeserializeStates(const std::string& text);

    void Awake() override;
    void Update() override;
    // The model shown now, or null.
    engine::Object* ActiveModel() const;
    // Every model in index order (the switcher's when there is one); gone ones are null.
    std::vector<engine::Object*> Models() const;
};

}  // namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization
