// SPDX-License-Identifier: MIT
#pragma once
// The avatar editor: a window over a preview of the body, with one left/right
// selector per choice (model, hair, face, head accessory, top, bottom,
// shoes). It edits a deep copy of the state it was opened with; saving raises
// onSaveState with the copy (AvatarManager stores it and writes the file),
// discarding drops it. Dragging on the viewport turns the preview camera
// about the body, scrolling zooms between camPosition1 (0) and camPosition2
// (1); both ease with critically damped smoothing. While open, the preview
// camera's object is active, so the preview is drawn; it is switched off
// again on closing. While open it holds the input focus: a focus of Game
// (the person's) becomes InGameUI when it opens and whenever it is handed
// back to the game while the window is still open (a closed menu hands it
// back), so keys typed and moves pressed reach neither the person nor its
// camera; on closing the game gets the focus back, unless something else
// took it meanwhile. A menu's focus is left as it is. Main thread only.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventInterfaces.h"
#include "src/modes/Avatar/AvatarController.h"
#include "src/ui/Window.h"
#include "src/ui/pages/PageAnimationManager.h"
#include "src/ui/widgets/HorizontalSelector.h"

namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization {

inline constexpr const char* kNoHeadAccessoryText = "avatar-none";
// Title of one choice: the 1-based number and the count.
inline constexpr const char* kChoiceTitleFormat = "{0} / {1}";

class AvatarEditor : public engine::Component {
  public:
    using Selector = UI::Basic::HorizontalSelector;

    engine::Ref<engine::Object> avatarPreviewCamera;
    engine::Ref<AvatarController> previewAvatarController;
    AvatarStatePtr currentStateInfo;  // the copy being edited; null while closed
    engine::Event<const AvatarStateInfo&> onSaveState;
    engine::Ref<Selector> modelSelector, hairSelector, eyesSelector, headAccessorySelector, topSelector,
        botSelector, shoesSelector;
    engine::Ref<UI::Window> window;
    engine::Ref<UI::Basic::PageAnimationManager> background;
    engine::Vector3 camPosition1{0, 1.2f, -4.2f};  // camera at zoom 0 (metres, under camRotator)
    engine::Vector3 camPosition2{0, 1.5f, -1.6f};  // camera at zoom 1
    float _appliedCamPos = 0, camPos = 0;
    float _appliedCamRot = 0, camRot = 0;  // degrees about the vertical axis
    engine::Ref<engine::Object> camRotator, cameraTransform;
    float scrollSpeed = 1;   // zoom per scroll step
    float slideSpeed = 1;    // degrees per pointer pixel
    float camPosSmooth = 0.1f;  // seconds
    float camRotSmooth = 0.1f;  // seconds
    float defaultCamPos = 0, defaultCamRot = 0;
    float _v1 = 0, _v2 = 0;

    // Opens the window on a deep copy of `info`, the camera at its defaults.
    void OpenEditor(const AvatarStateInfo& info);
    // Raises onSaveState with the edited copy, then DiscardAndClose.
    void SaveAndClose();
    // Closes the window and the background; the edited copy is dropped.
    void DiscardAndClose();
    void OnViewportDrag(const engine::ui::PointerEventData& data);
    void OnViewportScroll(const engine::ui::PointerEventData& data);
    bool isOpen() const { return currentStateInfo != nullptr; }
    // Whether the editor took the input focus from the game and has not
    // given it back yet.
    bool holdsInput() const { return _holdsInput; }

    // Fills the selectors for the model in avatarIndex (the model selector
    // with one item per model) and redraws them.
    void BuildLists();

    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    // Game focus -> InGameUI while open; back to Game on closing.
    void HoldInput();
    void ReleaseInput();
    bool _holdsInput = false;
    // The edited state of the chosen model, padded when the list is short.
    CustomState* EditedModelState();
    void ShowStateInSelectors();
    void CameraStep(float dt);
    void Subscribe(engine::Ref<Selector>& selector, int CustomState::*field);
    std::vector<engine::Subscription> selections_;
};

// On the editor's viewport: hands drags and scrolls to the editor.
class AvatarEditorViewport : public engine::Component,
                             public engine::ui::IDragHandler,
                             public engine::ui::IScrollHandler {
  public:
    engine::Ref<AvatarEditor> editor;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnScroll(engine::ui::PointerEventData& data) override;
};

}  // namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization
