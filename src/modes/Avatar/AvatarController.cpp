// SPDX-License-Identifier: MIT
#include "src/modes/Avatar/AvatarController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "src/modes/Avatar/AvatarCustomization.h"

namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization {

// Applies one avatar state to a body that finds its models either in a ModelManager or in
// `avatars`; ActiveModel, Models and Update prefer the manager in the same way. Corrected values
// are written into the state behind stateInfo, so other holders of that state see them too.
AvatarStateInfo AvatarController::DeserializeStates(const std::string& text) {
    if (auto info = ParseAvatarState(text)) return *info;
    engine::Log::Warning(kDeserializeWarning);
    return AvatarStateInfo{};
}

// Looks on the same object only when no manager was assigned. If there is none, `avatars` is used.
void AvatarController::Awake() {
    if (!_modelManager.get()) _modelManager = engine::Ref<engine::character::ModelManager>(object().GetComponent<engine::character::ModelManager>());
}

engine::Object* AvatarController::ActiveModel() const {
    if (auto* m = _modelManager.get()) return m->activeModel();
    const int i = stateInfo ? stateInfo->avatarIndex : 0;
    // The index may not have been clamped yet: 5 with three avatars gives null here until Update
    // brings it down to 2.
    return i >= 0 && static_cast<size_t>(i) < avatars.size() ? avatars[static_cast<size_t>(i)].get() : nullptr;
}

std::vector<engine::Object*> AvatarController::Models() const {
    std::vector<engine::Object*> out;
    const auto& list = _modelManager.get() ? _modelManager->models : avatars;
    // Null entries are kept so that positions still match avatar indices.
    for (const auto& m : list) out.push_back(m.get());
    return out;
}

void AvatarController::Update() {
    AvatarStateInfo* s = stateInfo.get();
    if (!s) return;
    engine::Object* model = nullptr;
    if (auto* m = _modelManager.get()) {
        // Must precede the clamp: with no models the upper bound would be -1, below the lower
        // bound, which std::clamp does not allow.
        if (m->modelCount() == 0) return;
        s->avatarIndex = std::clamp(s->avatarIndex, 0, m->modelCount() - 1);
        if (m->activeModelIndex() != s->avatarIndex) m->SwitchModel(s->avatarIndex);
        model = m->activeModel();
    } else {
        if (avatars.empty()) return;
        s->avatarIndex = std::clamp(s->avatarIndex, 0, static_cast<int>(avatars.size()) - 1);
        // Visits every avatar, because the ones not chosen have to be switched off.
        for (size_t i = 0; i < avatars.size(); ++i)
            if (engine::Object* a = avatars[i].get()) a->SetActive(static_cast<int>(i) == s->avatarIndex);
        model = avatars[static_cast<size_t>(s->avatarIndex)].get();
    }
    if (!model) return;
    // Guarantees that customStates has an entry at avatarIndex before it is indexed below.
    s->PadTo(static_cast<size_t>(s->avatarIndex) + 1);
    auto* custom = model->GetComponent<AvatarCustomization>();
    // A model without customization is still shown; its stored state stays unclamped.
    if (!custom) return;
    CustomState& state = s->customStates[static_cast<size_t>(s->avatarIndex)];
    state = custom->RestrictState(state);
    custom->customState = state;
}

}  // namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization
