// SPDX-License-Identifier: MIT
#include "src/accounts/UserLoginTemplate.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/accounts/UserLogin.h"
#include "src/ui/WindowFrameBuilder.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/ui/pages/PageAnimationManager.h"

namespace Velmara3D::AccountManagement {
namespace {

using engine::Vector2;
using UI::Basic::PageAnimationManager;
using UI::Basic::PageAnimationStyle;
using UI::Basic::Localization::LocalizedText;

// A row of the dialog's column: full width less the margins, `height` tall,
// its top `top` canvas units below the content's top.
engine::Object* Row(engine::Object* parent, const char* name, float top, float height) {
    engine::Object* o = engine::ui::CreateUIObject(name, parent);
    auto* rt = engine::ui::GetRectTransform(o);
    // Anchored along the parent's top edge, so the width follows the parent: -48 leaves 24 units
    // free on either side, and a parent 400 wide gives a row of 352. The y axis points up, hence
    // the negated `top`.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({-48, height});
    rt->SetAnchoredPosition({0, -top});
    return o;
}

engine::ui::Text* Label(engine::Object* parent, const char* name, const char* textId,
                        float fontSize) {
    engine::Object* o = engine::ui::CreateUIObject(name, parent);
    engine::ui::GetRectTransform(o)->Stretch({10, 0}, {10, 0});
    auto* text = o->AddComponent<engine::ui::Text>();
    text->fontSize = fontSize;
    // Labels let the pointer through, so a click on the text reaches the control that carries it.
    text->raycastTarget = false;
    // Without a text id no LocalizedText is added; the input field's own text needs this, as its
    // content is what the user types.
    if (textId) o->AddComponent<LocalizedText>()->text = textId;
    return text;
}

engine::ui::InputField* Field(engine::Object* parent, const char* name, float top,
                              const char* placeholderId, engine::ui::ContentType type) {
    // Fields are 40 tall and the callers place them at 24 and 80: the first ends at 64, leaving a
    // gap of 16. The second ends at 120, so the switch at 136 keeps the same gap.
    engine::Object* o = Row(parent, name, top, 40);
    o->AddComponent<engine::ui::Image>()->color = {0.2f, 0.22f, 0.26f, 1};
    auto* field = o->AddComponent<engine::ui::InputField>();
    field->contentType = type;
    field->characterLimit = 128;
    // The typed text and the placeholder are children with the same insets and alignment, so the
    // first typed character appears where the hint began.
    field->textComponent = Label(o, "Text", nullptr, 18);
    field->textComponent->alignment = engine::ui::TextAnchor::MiddleLeft;
    engine::ui::Text* placeholder = Label(o, "Placeholder", placeholderId, 18);
    placeholder->alignment = engine::ui::TextAnchor::MiddleLeft;
    placeholder->color = {1, 1, 1, 0.4f};
    field->placeholder = placeholder;
    return field;
}

engine::ui::Toggle* RememberToggle(engine::Object* parent, float top) {
    engine::Object* o = Row(parent, "AutoLoginToggle", top, 28);
    // Fully transparent, yet it gives the whole row a surface for the pointer, so clicking the
    // words beside the box also works the switch.
    o->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0};
    auto* toggle = o->AddComponent<engine::ui::Toggle>();
    engine::Object* box = engine::ui::CreateUIObject("Box", o);
    auto* rt = engine::ui::GetRectTransform(box);
    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
    rt->SetPivot({0, 0.5f});
    rt->SetSizeDelta({22, 22});
    box->AddComponent<engine::ui::Image>()->color = {0.2f, 0.22f, 0.26f, 1};
    engine::Object* mark = engine::ui::CreateUIObject("Checkmark", box);
    engine::ui::GetRectTransform(mark)->Stretch({4, 4}, {4, 4});
    auto* check = mark->AddComponent<engine::ui::Image>();
    check->color = {0.22f, 0.6f, 0.86f, 1};
    check->raycastTarget = false;
    // Two different graphics: the check mark stands for the on state, while the box is the part
    // that reacts to the pointer.
    toggle->graphic = check;
    toggle->targetGraphic = box->GetComponent<engine::ui::Image>();
    engine::ui::Text* label = Label(o, "Label", "acc-login-remember", 16);
    label->alignment = engine::ui::TextAnchor::MiddleLeft;
    // Replaces the insets set by Label: the box takes the first 22 units, so starting at 30 leaves
    // a gap of 8 before the words.
    engine::ui::GetRectTransform(label->gameObject())->Stretch({30, 0}, {0, 0});
    return toggle;
}

engine::ui::Button* DialogButton(engine::Object* parent, const char* name, const char* textId,
                                 float x, engine::Color color) {
    engine::Object* o = engine::ui::CreateUIObject(name, parent);
    auto* rt = engine::ui::GetRectTransform(o);
    // Anchored to the middle of the bottom edge, with x as the offset of the button's centre. At a
    // width of 150, x = 85 covers 10 to 160 and x = -85 covers -160 to -10, which leaves 20 units
    // between the two buttons.
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({150, 40});
    rt->SetAnchoredPosition({x, 20});
    o->AddComponent<engine::ui::Image>()->color = color;
    auto* button = o->AddComponent<engine::ui::Button>();
    Label(o, "Label", textId, 18)->alignment = engine::ui::TextAnchor::MiddleCenter;
    return button;
}


}  // namespace

void BuildUserLoginDialog(engine::Object& root) {
    // The root is made an interface object first, because the stretching and the children below
    // work on its rectangle.
    UI::MakeInterfaceObject(root);
    engine::ui::GetRectTransform(&root)->Stretch();
    auto* login = root.AddComponent<UserLogin>();
    // Built before the window, which makes the window the later sibling and so places it over the
    // backdrop.
    login->background = UI::BuildDimmedBackdrop(root);

    engine::Object* windowObject = engine::ui::CreateUIObject("Window", &root);
    // The frame offers no close button, so the dialog goes away only when code calls CloseWindow,
    // typically in answer to OnFinishLogin.
    UI::WindowFrameParts frame = UI::BuildWindowFrame(*windowObject, {.size = {440, 330},
                                                                      .canMove = false,
                                                                      .canResize = false,
                                                                      .closeButton = false,
                                                                      .resizeHandles = false});
    frame.window->caption = "acc-login-title";
    // Fetched only after BuildWindowFrame has run, since nothing else here puts a page manager on
    // the window object; earlier the reference would be null and OpenWindow would skip the window.
    login->mainWindow = windowObject->GetComponent<PageAnimationManager>();

    login->userNameInputField = Field(frame.content, "UserNameInputField", 24, "acc-login-username",
                                      engine::ui::ContentType::Standard);
    login->passwordInputField = Field(frame.content, "PasswordInputField", 80, "acc-login-password",
                                      engine::ui::ContentType::Password);
    login->autoLoginToggle = RememberToggle(frame.content, 136);

    engine::ui::Button* signIn =
        DialogButton(frame.content, "LoginButton", "acc-login-button", 85, {0.22f, 0.6f, 0.86f, 1});
    // The listener holds a plain pointer to the login component. The button sits below the same
    // root, so destroying the dialog takes both away together.
    signIn->onClick.AddListener([login] { login->OnLoginButtonClicked(); });
    login->loginButton = signIn;
    engine::ui::Button* visitor = DialogButton(frame.content, "VisitorButton", "acc-login-visitor",
                                               -85, {0.55f, 0.58f, 0.62f, 1});
    visitor->onClick.AddListener([login] { login->OnVisitorClicked(); });
}

void RegisterUserLoginTemplate(engine::Runtime& runtime) {
    // Hands over the builder function rather than a finished dialog, so each object made from the
    // template gets its own widgets and listeners.
    runtime.RegisterTemplate(kUserLoginTemplate, BuildUserLoginDialog);
}

}  // namespace Velmara3D::AccountManagement
