// SPDX-License-Identifier: MIT
#pragma once
// Builds the mobile control set of the walking person under an interface
// object (a canvas or a stretched panel): a floating movement stick in the
// lower left, the look panel over the right half of the screen, and on-screen
// buttons for "Jump" and "Action" in the lower right, above the panel,
// labelled with the texts "touch-jump" and "touch-action". The
// set is an object named "MobileControls" under a holder named
// "TouchControls" whose JoyStickPlatformCheck shows it on touch platforms and
// hides it on desktops, from the first frame on.

#include "engine/core/Object.h"

class OnScreenYoke;
class PersonMobileControl;
class TouchLookPanel;

namespace Velmara3D::UI::Basic {

struct MobileControls {
    engine::Object* holder = nullptr;    // "TouchControls", always active
    engine::Object* controls = nullptr;  // "MobileControls", on touch platforms only
    OnScreenYoke* stick = nullptr;
    TouchLookPanel* lookPanel = nullptr;
    // Drives the locomotion that the person view hands it (its target).
    PersonMobileControl* movement = nullptr;
};

// Stick range, canvas units from the centre to full deflection.
inline constexpr float kMobileStickRange = 60;
// Of the stick's full deflection, the part that reads as still.
inline constexpr float kMobileStickDeadZone = 0.1f;

MobileControls CreateMobileControls(engine::Object& parent);

}  // namespace Velmara3D::UI::Basic
