// SPDX-License-Identifier: MIT
#include "src/accounts/AccountInfoBarBuilder.h"

#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::AccountManagement {
namespace {

using engine::Vector2;
using UI::Basic::PageAnimationManager;
using UI::Basic::PageAnimationStyle;
using UI::Basic::Localization::LocalizedText;

// Builds the account box's object tree under a given parent and connects it to one AccountInfoBar.
// The component is created first, on the root, so that the button callbacks below it can hold a
// pointer to it and the builders can fill its references as they go. Children are made from back
// to front: backdrop, bar, then the two boxes. Place gives both anchors the same point, which
// makes the size delta the real size in canvas units.
engine::Object* Place(engine::Object* parent, const char* name, Vector2 anchor, Vector2 pivot,
                      Vector2 size, Vector2 position) {
    engine::Object* o = engine::ui::CreateUIObject(name, parent);
    auto* rt = engine::ui::GetRectTransform(o);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return o;
}

engine::ui::Text* AddText(engine::Object* o, float fontSize, engine::ui::TextAnchor alignment) {
    auto* text = o->AddComponent<engine::ui::Text>();
    text->fontSize = fontSize;
    text->alignment = alignment;
    // Text takes no pointer hits, so a click on a label reaches the button under it.
    text->raycastTarget = false;
    return text;
}

// A page that activates its object when it opens and deactivates it when
// closed; it starts closed and inactive.
PageAnimationManager* AddPage(engine::Object* o) {
    o->AddComponent<engine::ui::CanvasGroup>();
    auto* page = o->AddComponent<PageAnimationManager>();
    page->openingAnimationStyle = PageAnimationStyle::SimpleFade;
    page->closingAnimationStyle = PageAnimationStyle::SimpleFade;
    page->openingAnimationDuration = page->closingAnimationDuration = 0.15f;
    page->controlActivationStateOfObject = true;
    // Callers add the image and buttons first and make the object a page last, as this switches it
    // off.
    o->SetActive(false);
    return page;
}

// The button is centred: 200 by 40 in a box of 260 by 64 leaves 30 at each side and 12 above and
// below. It has no action yet; the caller adds the listener to the returned button.
engine::ui::Button* BoxButton(engine::Object* box, const char* name, const char* textId) {
    engine::Object* o = Place(box, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 40}, {0, 0});
    o->AddComponent<engine::ui::Image>()->color = {0.22f, 0.6f, 0.86f, 1};
    auto* button = o->AddComponent<engine::ui::Button>();
    engine::Object* label = engine::ui::CreateUIObject("Label", o);
    engine::ui::GetRectTransform(label)->Stretch();
    AddText(label, 18, engine::ui::TextAnchor::MiddleCenter);
    label->AddComponent<LocalizedText>()->text = textId;
    return button;
}

// The whole bar is the open button. LoginState and LogoutState are both left active here; the
// component's Update shows the one that applies.
void BuildBar(engine::Object* bar, AccountInfoBar& info) {
    bar->AddComponent<engine::ui::Image>()->color = {0.1f, 0.11f, 0.13f, 0.85f};
    auto* open = bar->AddComponent<engine::ui::Button>();
    open->onClick.AddListener([&info] { info.OpenBox(); });
    info.openButton = open;

    engine::Object* signedIn = engine::ui::CreateUIObject("LoginState", bar);
    engine::ui::GetRectTransform(signedIn)->Stretch();
    // The avatar spans 6 to 50 from the left, so the name and status, which start at 58, keep a
    // gap of 8.
    engine::Object* icon = Place(signedIn, "Avatar", {0, 0.5f}, {0, 0.5f}, {44, 44}, {6, 0});
    info.iconImage = icon->AddComponent<engine::ui::Image>();
    // Otherwise the picture would catch clicks meant for the bar.
    info.iconImage->raycastTarget = false;
    engine::Object* name = Place(signedIn, "Name", {0, 1}, {0, 1}, {190, 28}, {58, -2});
    info.nameText = AddText(name, 18, engine::ui::TextAnchor::MiddleLeft);
    info.loginState = signedIn;

    engine::Object* visitor = Place(bar, "LogoutState", {0, 1}, {0, 1}, {240, 28}, {12, -2});
    AddText(visitor, 18, engine::ui::TextAnchor::MiddleLeft);
    visitor->AddComponent<LocalizedText>()->text = "account-player-not-login";
    info.logoutState = visitor;

    // A child of the bar and not of LoginState, so the network status stays visible to visitors
    // too. It covers 2 to 26 from the bottom, and the name above begins at 56 - 2 - 28 = 26.
    engine::Object* status = Place(bar, "Status", {0, 0}, {0, 0}, {190, 24}, {58, 2});
    AddText(status, 14, engine::ui::TextAnchor::MiddleLeft);
    info.statusText = status->AddComponent<LocalizedText>();
}

}  // namespace

// The returned component belongs to its object under the parent. The template id is copied into a
// string, so it must not be null. The caller still has to set connectedServerName if a client
// should see the room's name.
AccountInfoBar* BuildAccountInfoBar(engine::Object& parent, const char* loginDialogTemplate) {
    engine::Object* root = engine::ui::CreateUIObject("AccountInfoBar", &parent);
    engine::ui::GetRectTransform(root)->Stretch();
    auto* info = root->AddComponent<AccountInfoBar>();
    info->loginDialog = loginDialogTemplate;

    // The backdrop comes first so that the bar and the box stay above it.
    engine::Object* backdrop = engine::ui::CreateUIObject("Background", root);
    engine::ui::GetRectTransform(backdrop)->Stretch();
    backdrop->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0.3f};
    // The backdrop fills the root, so a click beside the bar and the open box closes the box.
    backdrop->AddComponent<engine::ui::Button>()->onClick.AddListener([info] { info->CloseBox(); });
    info->background = AddPage(backdrop);

    BuildBar(Place(root, "Bar", {1, 1}, {1, 1}, {260, 56}, {-12, -12}), *info);

    // The offset of 76 is the bar's margin of 12, its height of 56 and a gap of 8. The visitor box
    // uses the same place, which works because OpenBox opens one and closes the other.
    engine::Object* signedInBox = Place(root, "LoggedInBox", {1, 1}, {1, 1}, {260, 64}, {-12, -76});
    signedInBox->AddComponent<engine::ui::Image>()->color = {0.1f, 0.11f, 0.13f, 0.95f};
    BoxButton(signedInBox, "LogoutButton", "acc-bar-logout")->onClick.AddListener([info] {
        info->Logout();
    });
    info->loggedInBox = AddPage(signedInBox);

    engine::Object* visitorBox =
        Place(root, "UnloggedInBox", {1, 1}, {1, 1}, {260, 64}, {-12, -76});
    visitorBox->AddComponent<engine::ui::Image>()->color = {0.1f, 0.11f, 0.13f, 0.95f};
    BoxButton(visitorBox, "LoginButton", "acc-bar-login")->onClick.AddListener([info] {
        // Closing first removes the box and backdrop and makes the bar's button usable again
        // before the dialog appears.
        info->CloseBox();
        info->OnLoginButtonClicked();
    });
    info->unloggedInBox = AddPage(visitorBox);
    return info;
}

}  // namespace Velmara3D::AccountManagement
