// SPDX-License-Identifier: MIT
#include "src/input/touch/CreateMobileControls.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/input/touch/EnhancedOnScreenButton.h"
#include "src/input/touch/JoyStickPlatformCheck.h"
#include "src/input/touch/OnScreenYoke.h"
#include "src/input/touch/PersonMobileControl.h"
#include "src/input/touch/TouchLookPanel.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::UI::Basic {

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::ui::CreateUIObject;
using engine::ui::Image;
using engine::ui::Place;

// Builds the touch interface as a tree: a holder, under it the controls object, and under that the
// look panel, the stick and two buttons. Sibling order matters, because later objects lie over
// earlier ones and take the press where they overlap. Clear images give the look panel and stick
// area a surface to press, while the decorations inside the stick and buttons have raycasts off so
// that presses reach the component on their parent. The returned set holds pointers to the main
// parts for the caller to wire up.
constexpr Color kStickBase = Color{1, 1, 1, 0.25f};
constexpr Color kStickKnob = Color{1, 1, 1, 0.6f};
constexpr Color kButtonColor = Color{1, 1, 1, 0.35f};
constexpr Color kLabelColor = Color{0.1f, 0.1f, 0.1f, 0.9f};

Image* AddImage(Object* o, Color color) {
    auto* image = o->AddComponent<Image>();
    image->color = color;
    return image;
}

OnScreenYoke* BuildStick(Object& controls) {
    // The area that takes presses: the lower left quarter of the screen.
    Object* area = CreateUIObject("MovementStick", &controls);
    Place(area, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddImage(area, Color::Clear());
    Object* base = CreateUIObject("Background", area);
    // The base is two ranges wide and centred one range plus 60 from the corner, which leaves a
    // margin of 60. With a range of 100 it would span 60 to 260 on both axes.
    Place(base, {0, 0}, {0, 0}, {0.5f, 0.5f}, {2 * kMobileStickRange, 2 * kMobileStickRange},
          {kMobileStickRange + 60, kMobileStickRange + 60});
    AddImage(base, kStickBase)->raycastTarget = false;
    Object* knob = CreateUIObject("Handle", base);
    // The knob is one range across, half the width of the base, and starts at its centre.
    Place(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {kMobileStickRange, kMobileStickRange});
    AddImage(knob, kStickKnob)->raycastTarget = false;

    auto* stick = area->AddComponent<OnScreenYoke>();
    stick->stickType = StickType::Floating;
    stick->SetMovementRange(kMobileStickRange);
    stick->SetDeadZone(kMobileStickDeadZone);
    stick->background = base;
    stick->handle = knob;
    return stick;
}

// A button pressing `action`, labelled with the text `labelId`.
void BuildButton(Object& controls, const std::string& action, const char* labelId,
                 Vector2 offsetFromCorner) {
    Object* o = CreateUIObject(action + "Button", &controls);
    // Anchor and pivot are both the lower right corner, so the offset moves the button's own
    // corner. Jump at -40 spans -150 to -40 horizontally and Action at -170 spans -280 to -170,
    // leaving a gap of 20.
    Place(o, {1, 0}, {1, 0}, {1, 0}, {110, 110}, offsetFromCorner);
    AddImage(o, kButtonColor);
    // The action string must match an action name that gameplay reads, since forced presses are
    // matched by exact name.
    o->AddComponent<EnhancedOnScreenButton>()->m_ButtonAction = action;
    Object* label = CreateUIObject("Label", o);
    engine::ui::GetRectTransform(label)->Stretch();
    auto* text = label->AddComponent<engine::ui::Text>();
    text->fontSize = 26;
    text->color = kLabelColor;
    text->raycastTarget = false;
    label->AddComponent<Localization::LocalizedText>()->text = labelId;
}

}  // namespace

MobileControls CreateMobileControls(Object& parent) {
    MobileControls set;
    set.holder = CreateUIObject("TouchControls", &parent);
    Place(set.holder, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    set.controls = CreateUIObject("MobileControls", set.holder);
    set.controls->SetActive(engine::Application::isMobilePlatform());  // no desktop frame shows it
    Place(set.controls, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});

    // The look panel first, so that the stick and the buttons lie over it.
    Object* look = CreateUIObject("LookPanel", set.controls);
    // Covers the right half at full height, so it shares no area with the stick's quarter but does
    // lie beneath both buttons.
    Place(look, {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    AddImage(look, Color::Clear());
    set.lookPanel = look->AddComponent<TouchLookPanel>();

    set.stick = BuildStick(*set.controls);
    BuildButton(*set.controls, "Jump", "touch-jump", {-40, 40});
    BuildButton(*set.controls, "Action", "touch-action", {-170, 40});

    set.movement = set.controls->AddComponent<PersonMobileControl>();
    set.movement->movementStick = set.stick;
    // The check sits on the holder, not on the controls object it refers to, so hiding the
    // controls does not deactivate the check itself.
    set.holder->AddComponent<JoyStickPlatformCheck>()->mobileControls = set.controls;
    return set;
}

}  // namespace Velmara3D::UI::Basic
