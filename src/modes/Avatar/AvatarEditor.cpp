// SPDX-License-Identifier: MIT
#include "src/modes/Avatar/AvatarEditor.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/SmoothDamp.h"
#include "src/input/InputManager.h"
#include "src/modes/Avatar/AvatarCustomization.h"
#include "src/modes/Avatar/AvatarManager.h"

namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization {
namespace {

using UI::Basic::HorizontalSelector;
using UI::Basic::Localization::LocalizedString;

// Runs the editing session on a private copy of the avatar state. Selector events write into
// currentStateInfo, and Update passes that same object to the preview and copies its values back
// into the selectors, so the state and not the widgets decides what is shown. Start must run once
// to connect the selectors; OpenEditor then begins a session, and SaveAndClose or DiscardAndClose
// ends it by clearing currentStateInfo, which also stops the work in Update.
HorizontalSelector::Item Choice(size_t i, size_t count) {
    return {LocalizedString(kChoiceTitleFormat, {std::to_string(i + 1), std::to_string(count)}), nullptr};
}

// With withNone, an extra item takes position 0 and the real ones move up by one, which matches
// the numbering of CustomState::headAccessory. Three accessories give four items, and the one
// titled "1 / 3" sits at index 1.
void Fill(engine::Ref<HorizontalSelector>& ref, size_t count, bool withNone = false) {
    HorizontalSelector* s = ref.get();
    if (!s) return;
    s->itemList.clear();
    if (withNone) s->itemList.push_back({LocalizedString(kNoHeadAccessoryText), nullptr});
    for (size_t i = 0; i < count; ++i) s->itemList.push_back(Choice(i, count));
    s->UpdateUI();
}

}  // namespace

// The pointer leads into the customStates vector, so use it at once: a later PadTo may reallocate
// the vector. Model index 4 with a shorter list pads it to 5 entries. Null means that no session
// is open or the index is negative.
CustomState* AvatarEditor::EditedModelState() {
    AvatarStateInfo* s = currentStateInfo.get();
    if (!s || s->avatarIndex < 0) return nullptr;
    s->PadTo(static_cast<size_t>(s->avatarIndex) + 1);
    return &s->customStates[static_cast<size_t>(s->avatarIndex)];
}

// Reads avatarIndex to decide whose items to list, so call it after each change of the model or of
// currentStateInfo.
void AvatarEditor::BuildLists() {
    AvatarController* preview = previewAvatarController.get();
    const std::vector<engine::Object*> models = preview ? preview->Models() : std::vector<engine::Object*>{};
    if (HorizontalSelector* m = modelSelector.get()) {
        m->itemList.clear();
        const auto* manager = AvatarManager::Instance;
        // A model beyond the manager's list, or any model when there is no manager, is titled by
        // its number instead of its name.
        for (size_t i = 0; i < models.size(); ++i)
            m->itemList.push_back(manager && i < manager->avatars.size()
                                      ? HorizontalSelector::Item{LocalizedString(manager->avatars[i].avatarNameId), nullptr}
                                      : Choice(i, models.size()));
        m->UpdateUI();
    }
    // While closed, the lists are those of model 0. An index without a model leaves c null, which
    // empties the item selectors except for the "none" entry.
    const int index = currentStateInfo ? currentStateInfo->avatarIndex : 0;
    engine::Object* model = index >= 0 && static_cast<size_t>(index) < models.size() ? models[static_cast<size_t>(index)] : nullptr;
    const AvatarCustomization* c = model ? model->GetComponent<AvatarCustomization>() : nullptr;
    Fill(hairSelector, c ? c->hairObjects.size() : 0);
    Fill(eyesSelector, c ? c->headMeshes.size() : 0);
    Fill(headAccessorySelector, c ? c->headAccessoryObjects.size() : 0, true);
    Fill(topSelector, c ? c->topObjects.size() : 0);
    Fill(botSelector, c ? c->botObjects.size() : 0);
    Fill(shoesSelector, c ? c->shoesObjects.size() : 0);
}

// The member pointer lets one function serve all the item selectors. The target state is looked up
// when the event arrives, not here, so a selection goes to the model chosen at that moment, and is
// dropped while the editor is closed.
void AvatarEditor::Subscribe(engine::Ref<Selector>& selector, int CustomState::*field) {
    HorizontalSelector* s = selector.get();
    if (!s) return;
    engine::Ref<AvatarEditor> self(this);
    selections_.push_back(s->onSelectionChanged.Subscribe([self, field](int i) {
        if (AvatarEditor* e = self.get())
            if (CustomState* state = e->EditedModelState()) state->*field = i;
    }));
}

void AvatarEditor::Start() {
    BuildLists();
    if (HorizontalSelector* m = modelSelector.get()) {
        engine::Ref<AvatarEditor> self(this);
        selections_.push_back(m->onSelectionChanged.Subscribe([self](int i) {
            AvatarEditor* e = self.get();
            if (!e || !e->currentStateInfo) return;
            // The index is set first because BuildLists reads it to find the new model's items.
            e->currentStateInfo->avatarIndex = i;
            e->BuildLists();
        }));
    }
    Subscribe(hairSelector, &CustomState::hair);
    // The eyes selector edits the head index, and BuildLists sizes it by headMeshes accordingly.
    Subscribe(eyesSelector, &CustomState::head);
    Subscribe(headAccessorySelector, &CustomState::headAccessory);
    Subscribe(topSelector, &CustomState::top);
    Subscribe(botSelector, &CustomState::bot);
    Subscribe(shoesSelector, &CustomState::shoes);
}

// Can be called every frame: it acts only when the focus is Game, so a repeated call while the
// editor already holds the focus changes nothing.
void AvatarEditor::HoldInput() {
    using InputManagement::InputSystem::InteractionType;
    auto* input = InputManagement::InputSystem::InputManager::Instance;
    if (!input || input->currentInteractionType != InteractionType::Game) return;
    input->currentInteractionType = InteractionType::InGameUI;
    _holdsInput = true;
}

// Does nothing unless HoldInput took the focus, so closing twice, or disabling after closing,
// cannot take InGameUI away from another holder.
void AvatarEditor::ReleaseInput() {
    using InputManagement::InputSystem::InteractionType;
    if (!_holdsInput) return;
    _holdsInput = false;
    auto* input = InputManagement::InputSystem::InputManager::Instance;
    if (input && input->currentInteractionType == InteractionType::InGameUI)
        input->currentInteractionType = InteractionType::Game;
}

void AvatarEditor::OpenEditor(const AvatarStateInfo& info) {
    // A copy through the file's form, as the saved state will be.
    currentStateInfo = std::make_shared<AvatarStateInfo>(AvatarController::DeserializeStates(AvatarController::SerializeStates(info)));
    if (engine::Object* cam = avatarPreviewCamera.get()) cam->SetActive(true);
    // Comes after currentStateInfo is set, so the lists fit the model of the state being opened.
    BuildLists();
    if (UI::Window* w = window.get()) w->OpenWindow();
    if (auto* b = background.get()) b->OpenPage();
    // Target and applied values start equal and the velocities at zero, so the camera stands at
    // its defaults at once instead of gliding from where the last session left it.
    _appliedCamPos = camPos = defaultCamPos;
    _appliedCamRot = camRot = defaultCamRot;
    _v1 = _v2 = 0;
    HoldInput();
}

void AvatarEditor::SaveAndClose() {
    if (currentStateInfo) {
        // Listeners get a separate copy, which stays valid even if one of them ends the session
        // and clears currentStateInfo during the call.
        const AvatarStateInfo saved = *currentStateInfo;
        onSaveState.Invoke(saved);
    }
    DiscardAndClose();
}

void AvatarEditor::DiscardAndClose() {
    if (UI::Window* w = window.get()) w->CloseWindow();
    if (auto* b = background.get()) b->ClosePage();
    if (engine::Object* cam = avatarPreviewCamera.get()) cam->SetActive(false);
    // With this null, the next Update returns before HoldInput and does not take the focus back.
    // The preview shares the same object, so its pointer is cleared as well.
    currentStateInfo = nullptr;
    if (AvatarController* preview = previewAvatarController.get()) preview->stateInfo = nullptr;
    ReleaseInput();
}

// An editor switched off or destroyed while open gives the game its input back.
void AvatarEditor::OnDisable() { ReleaseInput(); }

// Moves only the target; CameraStep eases towards it. The angle is not wrapped, so going from 350
// to 370 degrees continues the same way round instead of turning back.
void AvatarEditor::OnViewportDrag(const engine::ui::PointerEventData& data) { camRot += data.delta.x * slideSpeed; }

void AvatarEditor::OnViewportScroll(const engine::ui::PointerEventData& data) { camPos += data.scrollDelta.y * scrollSpeed; }

// Runs every frame, so a selector index that differs from the edited state is overwritten. The
// model index is written even when the chosen model has no entry in customStates yet.
void AvatarEditor::ShowStateInSelectors() {
    const AvatarStateInfo* s = currentStateInfo.get();
    if (!s) return;
    if (HorizontalSelector* m = modelSelector.get()) m->index = s->avatarIndex;
    if (s->avatarIndex < 0 || static_cast<size_t>(s->avatarIndex) >= s->customStates.size()) return;
    const CustomState& c = s->customStates[static_cast<size_t>(s->avatarIndex)];
    const std::pair<engine::Ref<Selector>*, int> rows[] = {{&hairSelector, c.hair},    {&eyesSelector, c.head},
                                                           {&headAccessorySelector, c.headAccessory},
                                                           {&topSelector, c.top},      {&botSelector, c.bot},
                                                           {&shoesSelector, c.shoes}};
    for (const auto& [selector, value] : rows)
        if (HorizontalSelector* h = selector->get()) h->index = value;
}

void AvatarEditor::CameraStep(float dt) {
    // Limits the stored target itself, so scrolling past an end does not build up: after a jump to
    // 3 the target is 1, and the next step back takes effect immediately.
    camPos = std::clamp(camPos, 0.0f, 1.0f);
    _appliedCamPos = engine::SmoothDamp(_appliedCamPos, camPos, _v1, camPosSmooth, engine::kNoSpeedLimit, dt);
    _appliedCamRot = engine::SmoothDamp(_appliedCamRot, camRot, _v2, camRotSmooth, engine::kNoSpeedLimit, dt);
    if (engine::Object* r = camRotator.get()) r->transform().SetLocalRotation(engine::Quaternion::Euler({0, _appliedCamRot, 0}));
    // Linear blend between the two positions: with the default points, an applied zoom of 0.5 puts
    // the camera at (0, 1.35, -2.9). The clamp keeps it between them.
    if (engine::Object* c = cameraTransform.get())
        c->transform().SetLocalPosition(camPosition1 + (camPosition2 - camPosition1) * std::clamp(_appliedCamPos, 0.0f, 1.0f));
}

void AvatarEditor::Update() {
    if (!currentStateInfo) return;
    // Repeated each frame to retake a focus that was handed back to the game during the session.
    HoldInput();
    // The preview gets the shared object, not a copy, so later edits reach it without another
    // step.
    if (AvatarController* preview = previewAvatarController.get()) preview->stateInfo = currentStateInfo;
    ShowStateInSelectors();
    CameraStep(static_cast<float>(runtime().time().deltaTime));
}

// Pointer events only change the camera targets, so several in one frame add up before the next
// CameraStep.
void AvatarEditorViewport::OnDrag(engine::ui::PointerEventData& data) {
    if (AvatarEditor* e = editor.get()) e->OnViewportDrag(data);
}

void AvatarEditorViewport::OnScroll(engine::ui::PointerEventData& data) {
    if (AvatarEditor* e = editor.get()) e->OnViewportScroll(data);
}

}  // namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization
