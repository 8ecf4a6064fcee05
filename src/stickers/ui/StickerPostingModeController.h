// SPDX-License-Identifier: MIT
#pragma once
// The sticker posting mode ("sticker-posting-mode"), a child of the person
// view. In Editing the sticker editor is open (filled from the sticker draft
// when there is one); its submit goes to Pasting, its discard leaves the
// mode. In Pasting a translucent preview follows the view ray, in the chosen
// colour where the sticker may go and red where it may not, and the paste
// window offers the colours, the roll angle and the post button (shown only
// where posting is allowed). "Confirm" posts, "Cancel" goes back to the
// editor. A successful post deletes the draft and leaves the mode; the new
// sticker appears through the service's broadcast. Only one post runs at a
// time, nothing non-finite is ever sent, and a visitor cannot post.
//
// Mode state: {"currentTitle","currentContent","currentColorId","currentState"}.
// The editor, paste window and preview belong to the owner's copy only.
// Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/input/InputProxy.h"
#include "src/modes/Mode.h"
#include "src/stickers/ui/PlacementVerdict.h"
#include "src/stickers/ui/StickerWritingDialog.h"
#include "src/stickers/world/StickersUIManager.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/ui/pages/PageAnimationManager.h"

namespace Velmara3D::Modes::PersonViewMode {
class PersonViewModeController;
}

namespace Velmara3D::Multiplayer::Stickers {

inline constexpr const char* kStickerPostingModeId = "sticker-posting-mode";

class StickerPostingModeController : public Modes::Mode {
  public:
    enum class State { Editing = 0, Pasting = 1 };
    // What a post sends.
    struct PostRequest {
        std::string title, content;
        engine::Vector3 position, rotation;  // world; Euler angles in degrees
        std::string userId;
        int32_t colorId = 0;
    };
    using PostResult = std::function<void(int code)>;

    engine::Ref<StickerWritingDialog> stickerWritingDialog;
    engine::Ref<UI::Basic::PageAnimationManager> pasteWindow;
    engine::Ref<StickerForPreview> stickerPreview;
    // Builds one colour button under the root and returns its picker.
    std::function<class StickerColorPicker*(engine::Object& root)> colorPickerTemplate;
    engine::Ref<engine::Object> colorPickerTransformRoot;
    engine::Ref<engine::ui::Button> postButton;
    engine::Ref<UI::Basic::Localization::LocalizedText> noPostPrompt;
    engine::Ref<engine::ui::Slider> angleSlider;
    engine::Ref<engine::ui::Text> angleIndicator;
    std::optional<std::string> currentTitle;
    std::optional<std::string> currentContent;
    int currentColorId = 0;
    State currentState = State::Editing;
    engine::Ref<InputManagement::InputSystem::InputProxy> inputProxy;
    int _state = 0;
    float rayMaxDistance = kPostRayMaxDistance;
    float rayMinDistance = kPostRayMinDistance;
    bool available = false;
    bool prev_IsThirdPersonView = true;

    // Seams (empty: the program's own): the post request, leaving the mode,
    // and the message boxes (text id, title "提示").
    std::function<engine::Routine(PostRequest, PostResult)> postSticker;
    std::function<void()> leave;
    std::function<void(const std::string&)> showMessage;

    void OnModeInitializedAsLocalPlayer(const Modes::ModeParameter& parameter) override;
    void PrepareColorPicker();
    void InitiallyShowDialog();
    void GotoPaste();
    void BackToDialog();
    // Starts a post unless one is pending or posting is not allowed here.
    void Post();
    bool posting() const { return posting_; }
    std::optional<std::string> SerializeModeState() override;
    void DeserializeModeState(const std::optional<std::string>& serializedState) override;
    void OnDisableInput() override {}
    void OnEnableInput() override {}
    Modes::PersonViewMode::PersonViewModeController* ParentMode() const;

    void Update() override;
    void OnDestroy() override;

  private:
    engine::Routine PostCoroutine(PostRequest request);
    void PastingStep();
    void SetPrompt(const char* textId);
    void SetFocus(bool ui);
    bool IsThirdPersonView() const;
    void SetThirdPersonView(bool third);
    void Message(const std::string& id);

    bool posting_ = false;
    bool focusTaken_ = false;
    engine::SubscriptionBag dialogHooks_;
};

}  // namespace Velmara3D::Multiplayer::Stickers
