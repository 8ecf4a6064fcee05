// SPDX-License-Identifier: MIT
// The drone's settings window over a simulation mode on the deterministic
// body: it shows the drone's values (also those changed elsewhere) without
// acting on them, and a user's change goes to the drone, the speed selector's
// last item standing for attitude flying.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "src/drone/DroneAdvancedController.h"
#include "src/drone/DroneController.h"
#include "src/drone/DroneFlight.h"
#include "src/drone/IntegratedDroneBody.h"
#include "src/drone/ui/DroneAppUI.h"
#include "src/modes/DroneMode/DroneSettingsFunctionWindow.h"
#include "src/modes/DroneMode/DroneSimulationModeController.h"
#include "src/ui/localization/LocalizedText.h"

namespace {

using namespace Tolvik::VavodIdudazore;
using engine::Object;
using SpeedMode = DroneAdvancedController::SpeedMode;
using Velmara3D::UI::Basic::HorizontalSelector;

// Length of one simulated frame in seconds; the window refreshes its widgets when such a frame
// runs.
constexpr double kFrame = 1.0 / 60;

// Builds the least a selector needs here: an object with a label below it. The items are not
// filled in here; the window does that, as the first test's count of four shows.
HorizontalSelector* Selector(Object& parent, const char* name) {
    Object* o = engine::ui::CreateUIObject(name, &parent);
    auto* selector = o->AddComponent<HorizontalSelector>();
    Object* label = engine::ui::CreateUIObject("Label", o);
    label->AddComponent<engine::ui::Text>();
    selector->label = label->AddComponent<Velmara3D::UI::Basic::Localization::LocalizedText>();
    // No indicator objects are built for this selector, so it must not try to show them.
    selector->enableIndicators = false;
    return selector;
}

class DroneSettingsWindowTest : public ::testing::Test {
  protected:
    // Builds the drone, the screen and the widgets before the window is initialised, because the
    // window reads from the first two and writes into the last. The closing frame brings the
    // drone's starting values into the widgets, so a test's first click starts from the real
    // state.
    DroneSettingsWindowTest() {
        Object* root = Object::Create("Simulation");
        mode = root->AddComponent<DroneSimulationModeController>();
        mode->SetEnabled(false);
        Object* droneObject = Object::Create("Drone", root);
        auto body = std::make_shared<IntegratedDroneBody>();
        body->transform = &droneObject->transform();
        parts = AddDroneFlight(*droneObject, DroneTuning{}, body);
        // With the controller and the mode both switched off, the stepped frames do not fly the
        // drone, and a changed value can be put down to the window or the test.
        parts.controller->SetEnabled(false);
        mode->mainController = parts.controller;
        mode->advancedController = parts.advanced;
        Object* screen = engine::ui::CreateUIObject("Screen", root);
        mode->droneAppUI = screen->AddComponent<DroneAppUI>();
        // The order decides the pairing: lines[0] to lines[2] belong to lineToggle1 to
        // lineToggle3. They start hidden, so a toggle that reads on must have picked up a change.
        for (const char* name : {"Cross", "Thirds", "Level"}) {
            Object* line = engine::ui::CreateUIObject(name, screen);
            line->SetActive(false);
            mode->droneAppUI->lines.emplace_back(line);
        }

        Object* w = engine::ui::CreateUIObject("Window", nullptr);
        window = w->AddComponent<DroneSettingsFunctionWindow>();
        window->speedModeSelector = Selector(*w, "Speed");
        window->viewModeSelector = Selector(*w, "View");
        window->speedUnitSelector = Selector(*w, "Unit");
        window->gimbalSpeedSlider = engine::ui::CreateUIObject("Gimbal", w)->AddComponent<engine::ui::Slider>();
        // The range must hold the values the tests use, 29.6 and 45 here, and 3 and 7.5 for the
        // zoom slider.
        window->gimbalSpeedSlider->SetRange(0, 90);
        window->zoomSpeedSlider = engine::ui::CreateUIObject("Zoom", w)->AddComponent<engine::ui::Slider>();
        window->zoomSpeedSlider->SetRange(0, 10);
        window->gimbalSpeedText = engine::ui::CreateUIObject("GimbalText", w)->AddComponent<engine::ui::Text>();
        window->zoomSpeedText = engine::ui::CreateUIObject("ZoomText", w)->AddComponent<engine::ui::Text>();
        window->lineToggle1 = engine::ui::CreateUIObject("Line1", w)->AddComponent<engine::ui::Toggle>();
        window->lineToggle2 = engine::ui::CreateUIObject("Line2", w)->AddComponent<engine::ui::Toggle>();
        window->lineToggle3 = engine::ui::CreateUIObject("Line3", w)->AddComponent<engine::ui::Toggle>();
        // The window is given the object that carries the mode, not the mode itself, and must have
        // it before OnTargetInitialize.
        window->SetController(root);
        window->OnTargetInitialize();
        rt.Step(kFrame);
    }

    engine::Runtime rt;
    DroneSimulationModeController* mode = nullptr;
    DroneFlightParts parts;
    DroneSettingsFunctionWindow* window = nullptr;
};

// Changes the drone behind the window's back, steps one frame and then looks at both sides: the
// widgets must have followed and the drone must be untouched.
TEST_F(DroneSettingsWindowTest, ItShowsTheDronesValuesWithoutActingOnThem) {
    // The speed modes plus one last item for attitude flying, which is no speed mode of its own.
    EXPECT_EQ(window->speedModeSelector->itemList.size(), 4u);
    parts.advanced->speedMode = SpeedMode::Sport;
    parts.advanced->gimbalSpeed = 29.6f;
    parts.advanced->maxZoomSpeed = 3;
    mode->viewMode = DroneSimulationModeController::ViewMode::External;
    mode->droneAppUI->speedDisplayType = DroneAppUI::SpeedDisplayType::KilometerPerHour;
    mode->droneAppUI->lines[1]->SetActive(true);
    // The values above were set directly on the drone, with no call to the window, so it has to
    // fetch them itself during the frame.
    rt.Step(kFrame);
    EXPECT_EQ(window->speedModeSelector->index, 2);
    EXPECT_EQ(window->viewModeSelector->index, 1);
    EXPECT_EQ(window->speedUnitSelector->index, 1);
    EXPECT_FALSE(window->lineToggle1->isOn());
    EXPECT_TRUE(window->lineToggle2->isOn());
    // Only the text is rounded, 29.6 to 30; the slider keeps 29.6.
    EXPECT_EQ(window->gimbalSpeedText->text(), "30°/s");
    EXPECT_EQ(window->zoomSpeedText->text(), "3.0");
    EXPECT_FLOAT_EQ(window->gimbalSpeedSlider->value(), 29.6f);
    // Showing the values changed nothing on the drone.
    EXPECT_EQ(parts.advanced->speedMode, SpeedMode::Sport);
    // Would read 30 if the window wrote the rounded display value back.
    EXPECT_FLOAT_EQ(parts.advanced->gimbalSpeed, 29.6f);
    EXPECT_TRUE(mode->droneAppUI->lines[1]->activeSelf());
    // The speed mode is still Sport, yet the selector must leave index 2: attitude flying takes
    // precedence over the speed mode in what is shown.
    parts.controller->dronePositingMode = DronePositingMode::Attitude;
    rt.Step(kFrame);
    EXPECT_EQ(window->speedModeSelector->index, kAttitudeSelectorIndex);
}

// No frame runs between a change and its check, so the widgets must pass it on at once and not at
// the next refresh.
TEST_F(DroneSettingsWindowTest, AUsersChangeGoesToTheDrone) {
    window->speedModeSelector->ForwardClick();  // Normal -> Sport
    EXPECT_EQ(parts.advanced->speedMode, SpeedMode::Sport);
    window->speedModeSelector->ForwardClick();  // -> attitude flying
    EXPECT_EQ(parts.controller->dronePositingMode, DronePositingMode::Attitude);
    EXPECT_EQ(parts.advanced->speedMode, SpeedMode::Sport) << "attitude flying keeps the speed mode";
    // Going back one item has to undo attitude flying by restoring GPS; choosing the speed mode
    // alone would leave the drone in attitude flying.
    window->speedModeSelector->PreviousClick();  // -> Sport with GPS
    EXPECT_EQ(parts.controller->dronePositingMode, DronePositingMode::Gps);
    window->viewModeSelector->ForwardClick();
    EXPECT_EQ(mode->viewMode, DroneSimulationModeController::ViewMode::External);
    window->speedUnitSelector->ForwardClick();
    EXPECT_EQ(mode->droneAppUI->speedDisplayType, DroneAppUI::SpeedDisplayType::KilometerPerHour);
    // Setting the slider from code stands for the user's drag and reaches the drone in the same
    // way.
    window->gimbalSpeedSlider->SetValue(45);
    EXPECT_FLOAT_EQ(parts.advanced->gimbalSpeed, 45);
    window->zoomSpeedSlider->SetValue(7.5f);
    EXPECT_FLOAT_EQ(parts.advanced->maxZoomSpeed, 7.5f);
    window->lineToggle3->SetIsOn(true);
    EXPECT_TRUE(mode->droneAppUI->lines[2]->activeSelf());
    // One refresh after all the changes: the widgets must still show what was chosen, which fails
    // if the drone's side had not taken it over.
    rt.Step(kFrame);
    EXPECT_EQ(window->speedModeSelector->index, 2);
    EXPECT_TRUE(window->lineToggle3->isOn());
}

}  // namespace
