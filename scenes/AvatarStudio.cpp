// SPDX-License-Identifier: MIT
#include "scenes/AvatarStudio.h"

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/Avatars.h"
#include "src/modes/Avatar/AvatarController.h"
#include "src/modes/Avatar/AvatarFunctionWindow.h"
#include "src/modes/Avatar/AvatarManager.h"
#include "src/modes/Avatar/AvatarSelector.h"
#include "src/ui/InterfaceTemplates.h"
#include "src/ui/WindowFrameBuilder.h"
#include "src/ui/function_bar/FunctionBarTemplates.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::Scenes {
namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;
using engine::ui::Place;
using Modes::PersonViewMode::AvatarCustomization::AvatarEditor;
using UI::Basic::HorizontalSelector;

// Far below the site: nothing of it is within the preview camera's reach.
constexpr Vector3 kStudioPosition{0, -400, 0};
// Far less than the 400 units between the studio and the origin, yet well beyond the small floor
// and the body on it.
constexpr float kPreviewFarClipMetres = 30;
// Over the main canvas (tool windows, function bar), under the interface hub.
constexpr int kEditorCanvasSortingOrder = 48;
// Drawn after (over) the game cameras while the editor is open.
constexpr int kPreviewCameraDepth = 50;
// The seven rows end 410 below the top of the content (12 + 6 * 58 + 50) and the buttons take the
// lowest 60, so another row or a smaller height needs this sum done again.
constexpr Vector2 kEditorWindowSize{400, 600};
// The step from one row's top to the next; the row itself is 8 shorter, which leaves the gap.
constexpr float kRowHeight = 58;

// The label fills its parent and takes no raycasts, so a click on the words reaches the button
// behind them. The words are set through LocalizedText by id, not written into the Text.
engine::ui::Text* Label(Object& parent, const char* name, const char* textId, float size) {
    Object* o = engine::ui::CreateUIObject(name, &parent);
    engine::ui::GetRectTransform(o)->Stretch();
    auto* text = o->AddComponent<engine::ui::Text>();
    text->fontSize = size;
    text->raycastTarget = false;
    o->AddComponent<UI::Basic::Localization::LocalizedText>()->text = textId;
    return text;
}

// The image is what the pointer hits, as the label lets raycasts through. The caller places the
// button and adds its click listener.
engine::ui::Button* TextButton(Object& parent, const char* name, const char* textId, engine::Color colour) {
    Object* o = engine::ui::CreateUIObject(name, &parent);
    o->AddComponent<engine::ui::Image>()->color = colour;
    auto* button = o->AddComponent<engine::ui::Button>();
    Label(*o, "Label", textId, 18);
    return button;
}

// A caption and a selector with its two arrows, the row's top `top` below
// the top of `parent`.
HorizontalSelector* SelectorRow(Object& parent, const char* name, const char* captionId, float top) {
    Object* row = engine::ui::CreateUIObject(name, &parent);
    // Anchored to both top corners, so the row follows the parent's width less 24, which is 12 on
    // each side. With `top` at 70 it covers 70 to 120 below the parent's top.
    Place(row, {0, 1}, {1, 1}, {0.5f, 1}, {-24, kRowHeight - 8}, {0, -top});
    Object* caption = engine::ui::CreateUIObject("Caption", row);
    Place(caption, {0, 0}, {0, 1}, {0, 0.5f}, {110, 0}, {8, 0});
    Label(*caption, "Text", captionId, 18)->alignment = engine::ui::TextAnchor::MiddleLeft;
    Object* selectorObject = engine::ui::CreateUIObject("Selector", row);
    // The selector is 130 narrower than the row and shifted right by 60, so it runs from 125 after
    // the row's left edge to 5 before its right edge. The caption ends at 118, just clear of it.
    Place(selectorObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-130, 0}, {60, 0});
    auto* selector = selectorObject->AddComponent<HorizontalSelector>();
    // Stepping past the last choice comes round to the first, so neither arrow reaches a dead end.
    selector->loopSelection = true;
    selector->enableIndicators = false;
    Object* label = engine::ui::CreateUIObject("Label", selectorObject);
    // Leaves 44 free at each end for the 40 wide arrows, so that a long choice name does not run
    // under them.
    engine::ui::GetRectTransform(label)->Stretch({44, 0}, {44, 0});
    auto* text = label->AddComponent<engine::ui::Text>();
    text->fontSize = 18;
    text->raycastTarget = false;
    selector->label = label->AddComponent<UI::Basic::Localization::LocalizedText>();
    // The listeners hold a Ref and test it before use, because a click may come after the selector
    // is gone.
    engine::Ref<HorizontalSelector> ref(selector);
    // Both arrows come from one body: `next` picks the side, the glyph and the call. It is
    // captured by value, as each listener outlives its pass of the loop.
    for (bool next : {false, true}) {
        Object* arrow = engine::ui::CreateUIObject(next ? "Next" : "Previous", selectorObject);
        Place(arrow, {next ? 1.0f : 0.0f, 0.5f}, {next ? 1.0f : 0.0f, 0.5f}, {next ? 1.0f : 0.0f, 0.5f}, {40, 40});
        arrow->AddComponent<engine::ui::Image>()->color = {0.3f, 0.34f, 0.4f, 1};
        arrow->AddComponent<engine::ui::Button>()->onClick.AddListener([ref, next] {
            if (!ref) return;
            if (next) ref->ForwardClick();
            else ref->PreviousClick();
        });
        Label(*arrow, "Glyph", next ? ">" : "<", 20);
    }
    return selector;
}

// The preview body with both models and the camera that turns about it.
void BuildStudio(engine::Runtime& rt, AvatarEditor& editor) {
    // Everything below hangs from this one root by local poses, so moving kStudioPosition moves
    // the body, the floor and the camera together.
    Object* studio = rt.CreateObject("AvatarStudio");
    studio->transform().SetPosition(kStudioPosition);
    Object* floor = Object::Create("Floor", studio);
    // The slab is 0.06 thick and centred 0.03 below the origin, so its top lies at height 0, where
    // the models' feet stand.
    floor->transform().SetLocalPosition({0, -0.03f, 0});
    floor->transform().SetLocalScale({2.4f, 0.06f, 2.4f});
    auto* floorRenderer = floor->AddComponent<engine::render::MeshRenderer>();
    floorRenderer->primitive = engine::render::PrimitiveType::Cylinder;
    floorRenderer->SetColor({0.78f, 0.8f, 0.84f, 1});
    Object* preview = Object::Create("Preview", studio);
    preview->transform().SetLocalRotation(engine::Quaternion::Euler({0, 180, 0}));  // facing the camera
    Object* models = Object::Create("Models", preview);
    auto* controller = preview->AddComponent<Modes::PersonViewMode::AvatarCustomization::AvatarController>();
    // Builds a second set of bodies for the preview alone; the player's own body, made in
    // AttachAvatar, is not touched by what is tried on here.
    controller->avatars = BuildAvatarModels(*models);
    editor.previewAvatarController = controller;

    // The rotator stands at the body's axis and the camera is offset beneath it, so turning the
    // rotator carries the camera round the body while it keeps facing it.
    Object* rotator = Object::Create("CamRotator", studio);
    Object* cameraObject = Object::Create("PreviewCamera", rotator);
    // Starts from the editor's own first camera position, so the editor component has to exist
    // before the studio is built.
    cameraObject->transform().SetLocalPosition(editor.camPosition1);
    cameraObject->transform().SetLocalRotation(engine::Quaternion::Euler({4, 0, 0}));
    auto* camera = cameraObject->AddComponent<engine::render::Camera>();
    camera->depth = kPreviewCameraDepth;
    camera->fieldOfView = 40;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = kPreviewFarClipMetres;
    // Off until the editor opens, so that the preview is not drawn over the game. One object fills
    // both editor fields below: as the camera to switch on and off, and as the pivot to turn.
    rotator->SetActive(false);
    editor.avatarPreviewCamera = rotator;
    editor.camRotator = rotator;
    editor.cameraTransform = cameraObject;
}

// Fills the editor's remaining references: the full-screen viewport behind, then the window with
// its selectors and its two buttons. Both are left inactive.
void BuildEditorWindow(Object& canvasObject, AvatarEditor& editor) {
    Object* viewport = engine::ui::CreateUIObject("Viewport", &canvasObject);
    engine::ui::GetRectTransform(viewport)->Stretch();
    viewport->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0};  // catches drags and scrolls
    viewport->AddComponent<engine::ui::CanvasGroup>();
    auto* fade = viewport->AddComponent<UI::Basic::PageAnimationManager>();
    fade->openingAnimationStyle = UI::Basic::PageAnimationStyle::SimpleFade;
    fade->closingAnimationStyle = UI::Basic::PageAnimationStyle::SimpleFade;
    // Lets the fade switch the object on and off, which is why the viewport can start inactive.
    // Left active, its full-screen image would catch pointer input meant for the game.
    fade->controlActivationStateOfObject = true;
    viewport->AddComponent<Modes::PersonViewMode::AvatarCustomization::AvatarEditorViewport>()->editor =
        engine::Ref<AvatarEditor>(&editor);
    viewport->SetActive(false);
    editor.background = fade;

    Object* root = engine::ui::CreateUIObject("AvatarEditorWindow", &canvasObject);
    // The frame cannot be moved or resized and has no close button, so the window itself offers
    // just two ways out, save and discard, and unsaved changes are not left undecided.
    UI::WindowFrameParts parts = UI::BuildWindowFrame(
        *root, {.size = kEditorWindowSize, .canMove = false, .canResize = false, .closeButton = false,
                .resizeHandles = false});
    Place(root, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, kEditorWindowSize, {-32, 0});
    // Relies on BuildWindowFrame having put the animation manager on the root; the result is used
    // without a check.
    root->GetComponent<UI::Basic::PageAnimationManager>()->controlActivationStateOfObject = true;
    parts.window->caption = "avatar-editor-title";
    editor.window = parts.window;
    struct Row {
        const char* name;
        const char* caption;
        // A pointer to member, so the table can say which editor field each row's selector goes
        // into and one loop can fill them all.
        engine::Ref<HorizontalSelector> AvatarEditor::*selector;
    };
    const Row rows[] = {
        {"ModelRow", "avatar-model", &AvatarEditor::modelSelector},
        {"FaceRow", "avatar-face", &AvatarEditor::eyesSelector},
        {"HairRow", "avatar-hair", &AvatarEditor::hairSelector},
        {"HeadAccessoryRow", "avatar-head-accessory", &AvatarEditor::headAccessorySelector},
        {"TopRow", "avatar-top", &AvatarEditor::topSelector},
        {"BottomRow", "avatar-bottom", &AvatarEditor::botSelector},
        {"ShoesRow", "avatar-shoes", &AvatarEditor::shoesSelector},
    };
    // The rows' tops are 12, 70, 128 and so on, down to 360 for the seventh.
    float top = 12;
    for (const Row& r : rows) {
        editor.*(r.selector) = SelectorRow(*parts.content, r.name, r.caption, top);
        top += kRowHeight;
    }
    // Shared by both button listeners, which do nothing once the editor is gone.
    engine::Ref<AvatarEditor> ref(&editor);
    auto* save = TextButton(*parts.content, "SaveButton", "avatar-save", {0.22f, 0.6f, 0.86f, 1});
    // The pivot is the lower right corner, set 8 left of the middle. Discard mirrors it from its
    // lower left corner, so the pair stays centred with a gap of 16.
    Place(&save->object(), {0.5f, 0}, {0.5f, 0}, {1, 0}, {160, 44}, {-8, 16});
    save->onClick.AddListener([ref] {
        if (ref) ref->SaveAndClose();
    });
    auto* discard = TextButton(*parts.content, "DiscardButton", "avatar-discard", {0.3f, 0.34f, 0.4f, 1});
    Place(&discard->object(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {160, 44}, {8, 16});
    discard->onClick.AddListener([ref] {
        if (ref) ref->DiscardAndClose();
    });
    // Switched off last, once all its parts are in place; opening the editor brings it up.
    root->SetActive(false);
}

}  // namespace

// The editor component comes before the two builders, as both write their parts into it. The
// canvas is a root object of its own and stays active while the viewport and the window under it
// are hidden.
AvatarEditor* BuildAvatarEditor(engine::Runtime& rt) {
    Object* canvasObject = engine::ui::CreateUIObject(kAvatarEditorCanvas, nullptr);
    canvasObject->AddComponent<engine::ui::Canvas>()->SetSortingOrder(kEditorCanvasSortingOrder);
    UI::ScaleWithScreen(*canvasObject);
    auto* editor = canvasObject->AddComponent<AvatarEditor>();
    BuildStudio(rt, *editor);
    BuildEditorWindow(*canvasObject, *editor);
    return editor;
}

void RegisterAvatarWindowTemplate(engine::Runtime& rt) {
    // Each call of AvatarFunctionUnit comes through here, so a repeat has to be harmless.
    if (rt.HasTemplate(kAvatarWindowTemplate)) return;
    // Runs for each window made from the template, so what it builds and captures belongs to that
    // one window. The lambda itself captures nothing and can outlive this call.
    rt.RegisterTemplate(kAvatarWindowTemplate, [](Object& root) {
        UI::MakeInterfaceObject(root);
        UI::ToolWindowParts parts = UI::BuildToolWindow(root, {.size = {320, 230}});
        Object* pictureObject = engine::ui::CreateUIObject("AvatarImage", parts.content);
        // The picture covers 8 to 80 below the top, the selector row starts at 84 and the button
        // sits 10 above the bottom. Changing one of these sizes means checking the others and the
        // window's height of 230.
        Place(pictureObject, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {72, 72}, {0, -8});
        auto* picture = pictureObject->AddComponent<engine::ui::Image>();
        picture->raycastTarget = false;
        auto* selector = SelectorRow(*parts.content, "ModelRow", "avatar-model", 84);
        auto* avatarSelector = root.AddComponent<Modes::PersonViewMode::AvatarSelector>();
        avatarSelector->avatarImage = picture;
        avatarSelector->horizontalSelector = selector;
        auto* window = root.AddComponent<Modes::PersonViewMode::AvatarFunctionWindow>();
        // Taken after the component is added and captured by the click listener, which may be
        // called when the window has already gone.
        engine::Ref<Modes::PersonViewMode::AvatarFunctionWindow> ref(window);
        auto* edit = TextButton(*parts.content, "EditButton", Modes::PersonViewMode::kEditAvatarText,
                                {0.22f, 0.6f, 0.86f, 1});
        Place(&edit->object(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {200, 40}, {0, 10});
        edit->onClick.AddListener([ref] {
            if (ref) ref->EditAvatar();
        });
    });
}

// Registers the template before naming it, so the unit does not refer to a window that cannot be
// made. The unit carries the template's name, not a window, so building the button builds no
// window.
std::shared_ptr<UI::FunctionUnit> AvatarFunctionUnit(Object& target) {
    RegisterAvatarWindowTemplate(target.runtime());
    auto unit = std::make_shared<UI::FunctionUnit>();
    unit->icon = "icons/avatar.png";
    unit->functionName = Modes::PersonViewMode::kAvatarFunctionText;
    unit->functionWindow = kAvatarWindowTemplate;
    unit->controlTarget = &target;
    unit->buttonName = "AvatarButton";
    return unit;
}

}  // namespace Velmara3D::Scenes
