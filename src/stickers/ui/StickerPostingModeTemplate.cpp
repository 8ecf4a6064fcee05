// SPDX-License-Identifier: MIT
#include "src/stickers/ui/StickerPostingModeTemplate.h"

#include "engine/render/MeshRenderer.h"
#include "engine/replication/NetworkIdentity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "src/input/InputProxy.h"
#include "src/stickers/ui/EditorTemplates.h"
#include "src/stickers/ui/StickerColorPicker.h"
#include "src/stickers/ui/StickerPostingModeController.h"
#include "src/stickers/world/StickerWidgets.h"
#include "src/ui/WindowFrameBuilder.h"

namespace Velmara3D::Multiplayer::Stickers {

namespace {

namespace W = Widgets;
using engine::Object;
using engine::ui::Place;
using engine::ui::TextAnchor;

// Above the person view's interaction canvas, below the interface hub.
constexpr int kPostingCanvasSortingOrder = 6;
// The span is 360 degrees in all, so every whole-degree roll can be reached; -180 and 180 are the
// same turn.
constexpr float kAngleRange = 180;  // degrees either way

// Builds a button that is not yet tied to a colour. PrepareColorPicker sets its controller,
// colorId and image colour afterwards; until the controller is set, a click and the picker's
// Update do nothing.
StickerColorPicker* ColourButton(Object& root) {
    Object* o = engine::ui::CreateUIObject("Colour", &root);
    W::FixWidth(o, 40);
    auto* image = o->AddComponent<engine::ui::Image>();
    auto* button = o->AddComponent<engine::ui::Button>();
    button->targetGraphic = image;
    auto* picker = o->AddComponent<StickerColorPicker>();
    picker->colorDisplay = image;
    Object* tick = engine::ui::CreateUIObject("Tick", o);
    // Anchored at the bottom edge and moved down by 8: with a height of 5 the tick spans from 8 to
    // 3 below the button and leaves the colour uncovered.
    Place(tick, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {24, 5}, {0, -8});
    tick->AddComponent<engine::ui::Image>()->color = engine::Color::White();
    // Stays hidden until the picker's Update finds its colorId chosen.
    tick->SetActive(false);
    picker->tick = tick;
    engine::Ref<StickerColorPicker> self(picker);
    button->onClick.AddListener([self] {
        if (self) self->OnColorPickerButtonClicked();
    });
    return picker;
}

engine::ui::Slider* AngleSlider(Object& parent) {
    Object* o = engine::ui::CreateUIObject("AngleSlider", &parent);
    // 360 wide for a range of 360 degrees, so about one unit per degree. It runs from 110 to 470,
    // between the label (16 to 106) and the indicator (486 to 576).
    Place(o, {0, 1}, {0, 1}, {0, 1}, {360, 18}, {110, -80});
    o->AddComponent<engine::ui::Image>()->color = {0.22f, 0.25f, 0.3f, 1};
    Object* fill = engine::ui::CreateUIObject("Fill", o);
    engine::ui::GetRectTransform(fill)->Stretch();
    auto* fillImage = fill->AddComponent<engine::ui::Image>();
    fillImage->color = {0.35f, 0.6f, 0.9f, 1};
    // Fill and handle ignore the pointer, so a press lands on the track's own image, on the object
    // that carries the slider.
    fillImage->raycastTarget = false;
    Object* handle = engine::ui::CreateUIObject("Handle", o);
    Place(handle, {0, 0}, {0, 1}, {0.5f, 0.5f}, {14, 8});
    auto* handleImage = handle->AddComponent<engine::ui::Image>();
    handleImage->color = engine::Color::White();
    handleImage->raycastTarget = false;
    auto* slider = o->AddComponent<engine::ui::Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    // AngleText shows no fraction, so whole steps keep the displayed angle equal to the one
    // applied to the preview.
    slider->SetWholeNumbers(true);
    slider->SetRange(-kAngleRange, kAngleRange);
    slider->SetValue(0);
    return slider;
}

// Parts the mode drives later are stored in its fields as they are made; the others, such as the
// caption and the back button, live only in the object tree.
void BuildPasteWindow(Object& canvas, StickerPostingModeController& mode) {
    Object* o = engine::ui::CreateUIObject("PasteWindow", &canvas);
    Place(o, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {600, 200}, {0, 24});
    o->AddComponent<engine::ui::Image>()->color = W::kPanelColour;
    o->AddComponent<engine::ui::CanvasGroup>();
    auto* page = o->AddComponent<UI::Basic::PageAnimationManager>();
    page->controlActivationStateOfObject = true;
    page->openingAnimationStyle = UI::Basic::PageAnimationStyle::SimpleFade;
    page->closingAnimationStyle = UI::Basic::PageAnimationStyle::SimpleFade;
    mode.pasteWindow = page;

    engine::ui::Text* caption = W::Label(o, "Caption", 18, TextAnchor::MiddleLeft, "sticker-paste-title");
    Place(caption->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {-32, 30}, {0, -8});
    Object* colours = engine::ui::CreateUIObject("Colours", o);
    // The anchors stretch over the window's width, so -32 is relative to it: 600 - 32 = 568, which
    // leaves 16 on each side.
    Place(colours, {0, 1}, {1, 1}, {0.5f, 1}, {-32, 32}, {0, -40});
    auto* row = colours->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->spacing = 10;
    row->childControlWidth = row->childControlHeight = true;
    // Width is not forced to expand, so the buttons keep the 40 set in ColourButton instead of
    // spreading over the row.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = true;
    mode.colorPickerTransformRoot = colours;
    // Only the builder is stored here. The number of colours comes from the stickerMaterials list,
    // which PrepareColorPicker reads when the mode starts for the local player.
    mode.colorPickerTemplate = ColourButton;

    engine::ui::Text* angleLabel = W::Label(o, "AngleLabel", 16, TextAnchor::MiddleLeft, "sticker-paste-angle");
    Place(angleLabel->gameObject(), {0, 1}, {0, 1}, {0, 1}, {90, 24}, {16, -77});
    mode.angleSlider = AngleSlider(*o);
    engine::ui::Text* indicator = W::Label(o, "AngleIndicator", 16, TextAnchor::MiddleLeft);
    Place(indicator->gameObject(), {0, 1}, {0, 1}, {0, 1}, {90, 24}, {486, -77});
    mode.angleIndicator = indicator;

    engine::ui::Text* prompt = W::Label(o, "NoPostPrompt", 17, TextAnchor::MiddleCenter);
    Place(prompt->gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {-32, 28}, {0, 62});
    prompt->color = {0.95f, 0.55f, 0.45f, 1};
    // Added to the label's own object, so hiding that object in PastingStep hides the text too. No
    // id is given here, because SetPrompt supplies it with the first refused verdict.
    mode.noPostPrompt = prompt->gameObject()->AddComponent<UI::Basic::Localization::LocalizedText>();

    engine::Ref<StickerPostingModeController> self(&mode);
    engine::ui::Button* back = W::Button(o, "BackButton", "sticker-paste-back", W::kQuietButtonColour);
    Place(back->gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {150, 40}, {-90, 14});
    // The same call as for "Cancel", so both ways back restore the view and the focus alike.
    back->onClick.AddListener([self] {
        if (self) self->BackToDialog();
    });
    engine::ui::Button* post = W::Button(o, "PostButton", "sticker-paste-post", W::kAccentColour);
    // Offsets of -90 and 90 with a width of 150 leave a gap of 30 between the two buttons.
    Place(post->gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {150, 40}, {90, 14});
    post->onClick.AddListener([self] {
        if (self) self->Post();
    });
    mode.postButton = post;
    // The window starts closed; GotoPaste activates the object before it calls OpenPage.
    o->SetActive(false);
}

void BuildPreview(Object& parent, StickerPostingModeController& mode) {
    Object* o = Object::Create("StickerPreview", &parent);
    Object* card = Object::Create("Card", o);
    // The same card as a posted sticker's, without a collider: the view ray
    // must pass through the preview to the surface behind it.
    card->transform().SetLocalScale({0.4f, 0.3f, 0.01f});
    // Half the card's thickness of 0.01. The card then spans 0 to 0.01 along the preview's forward
    // axis, with its back on the hit point instead of half inside the surface.
    card->transform().SetLocalPosition({0, 0, 0.005f});
    auto* renderer = card->AddComponent<engine::render::MeshRenderer>();
    renderer->primitive = engine::render::PrimitiveType::Box;
    auto* preview = o->AddComponent<StickerForPreview>();
    preview->mainMeshRenderer = renderer;
    mode.stickerPreview = preview;
    // Hidden until a pasting step finds a hit that is neither too far nor too close.
    o->SetActive(false);
}

void BuildPostingMode(Object& root) {
    root.AddComponent<engine::net::NetworkIdentity>();
    auto* mode = root.AddComponent<StickerPostingModeController>();
    mode->modeId = kStickerPostingModeId;
    mode->modeDisplayName = "mode-sticker-posting";
    // Above the walking person: its view, its body and its input stay.
    mode->isDependentToParent = true;
    mode->useParentCamera = true;
    mode->requireParentInput = true;
    mode->useParentRaycastPrompt = true;
    auto* proxy = root.AddComponent<InputManagement::InputSystem::InputProxy>();
    // "Confirm" and "Cancel" act on the world, not on the editor's fields.
    proxy->interactionType = InputManagement::InputSystem::InteractionType::Game;
    // Update polls the buttons through this proxy. Its type matches the one SetFocus(false) makes
    // current in GotoPaste, while the open editor makes InGameUI current.
    mode->inputProxy = proxy;

    Object* own = Object::Create("OwnerOnly", &root);
    // Off until OnModeInitializedAsLocalPlayer switches it on, so copies that do not run that
    // method keep the editor, paste window and preview hidden.
    own->SetActive(false);
    mode->nonPlayerObject = own;
    Object* canvasObject = engine::ui::CreateUIObject("StickerPostingCanvas", own);
    canvasObject->AddComponent<engine::ui::Canvas>()->SetSortingOrder(kPostingCanvasSortingOrder);
    // InitiallyShowDialog returns early without a dialog, leaving the mode with no editor and no
    // submit handler, so this field has to be filled while building.
    mode->stickerWritingDialog = BuildStickerWritingDialog(*canvasObject);
    BuildPasteWindow(*canvasObject, *mode);
    BuildPreview(*own, *mode);
}

}  // namespace

void RegisterStickerPostingModeTemplate(engine::Runtime& rt, const std::string& templateId) {
    // Hands over the builder function, not a finished object; BuildPostingMode fills whatever root
    // it is given.
    rt.RegisterTemplate(templateId, BuildPostingMode);
}

}  // namespace Velmara3D::Multiplayer::Stickers
