// SPDX-License-Identifier: MIT
// The flight screen over a drone on the deterministic body, with the real
// input layer ("TakeOff" is the space key). The flight controller and the
// sensor are switched off: each test writes the readings the screen shows
// and the states it reacts to; the advanced controller runs, so crashes and
// the battery are its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/drone/DroneAdvancedController.h"
#include "src/drone/DroneController.h"
#include "src/drone/DroneFlight.h"
#include "src/drone/DroneSensor.h"
#include "src/drone/IntegratedDroneBody.h"
#include "src/drone/RandomForce.h"
#include "src/drone/Rotor.h"
#include "src/drone/ui/DroneAppUI.h"
#include "tests/inputlayer/InputLayerFixture.h"

namespace {

using namespace Tolvik::VavodIdudazore;
using engine::Object;
using engine::Vector3;
using Velmara3D::InputManagement::InputSystem::InteractionType;
using Velmara3D::InputManagement::InputSystem::testing::InputLayerFixture;
using Velmara3D::InputManagement::InputSystem::testing::kFrame;
using Velmara3D::UI::Basic::Localization::LocalizedText;
using AircraftState = DroneController::AircraftState;

engine::ui::Text* NewText(Object& parent, const char* name) {
    return engine::ui::CreateUIObject(name, &parent)->AddComponent<engine::ui::Text>();
}

// The Text goes on first, so the object already has one when the LocalizedText is added.
LocalizedText* NewLocalized(Object& parent, const char* name) {
    Object* o = engine::ui::CreateUIObject(name, &parent);
    o->AddComponent<engine::ui::Text>();
    return o->AddComponent<LocalizedText>();
}

// The constructor builds the drone and the whole screen and wires them together. A test then
// writes readings and states straight into the sensor and the controller, runs frames and reads
// what the texts, the monitor, the pop-up and the prompt show. The controller and the sensor are
// off, so the written values last from frame to frame.
class DroneAppUITest : public InputLayerFixture {
  protected:
    DroneAppUITest() {
        Object* droneObject = Object::Create("Drone");
        body = std::make_shared<IntegratedDroneBody>();
        // The body is tied to the drone's transform before the flight parts receive it.
        body->transform = &droneObject->transform();
        parts = AddDroneFlight(*droneObject, DroneTuning{}, body);
        parts.controller->inputProxy = MakeProxy(InteractionType::Game, "DroneProxy");
        parts.controller->SetEnabled(false);
        parts.sensor->SetEnabled(false);
        parts.randomForce->SetEnabled(false);  // gusts would move the parked drone
        // Tests begin in flight, so with no fault set the monitor shows the height limit as its
        // normal status.
        controller()->aircraftState = AircraftState::InFlight;

        Object* screen = engine::ui::CreateUIObject("FlightScreen", nullptr);
        ui = screen->AddComponent<DroneAppUI>();
        ui->drone = parts.controller;
        ui->advancedController = parts.advanced;
        // The screen and the controller share one proxy, so a key press in a test reaches both
        // through the same input.
        ui->inputProxy = parts.controller->inputProxy;
        ui->horizontalVel = NewText(*screen, "HS");
        ui->verticalVel = NewText(*screen, "VS");
        ui->verticalH = NewText(*screen, "H");
        ui->verticalHLabel = NewText(*screen, "HCaption");
        ui->horizontalD = NewText(*screen, "D");
        ui->flightTimeEstimation = NewText(*screen, "Time");
        ui->modeIndicator = NewLocalized(*screen, "Badge");
        // The curve is flat at 0.4 from 0 to 100, so the alpha read during a blink does not depend
        // on the moment it is read.
        ui->blinkCurve = engine::AnimationCurve({{0, 0.4f, 0, 0}, {100, 0.4f, 0, 0}});
        Object* status = engine::ui::CreateUIObject("Status", screen);
        monitor = status->AddComponent<FlightStatusMonitor>();
        monitor->alarmBox = engine::ui::CreateUIObject("AlarmBox", status);
        monitor->alarmImage = monitor->alarmBox->AddComponent<engine::ui::Image>();
        monitor->alarmText = NewLocalized(*monitor->alarmBox, "AlarmText");
        monitor->normalText = NewLocalized(*status, "NormalText");
        ui->monitor = monitor;
        Object* popUpObject = engine::ui::CreateUIObject("PopUp", screen);
        popUp = popUpObject->AddComponent<WarningPopUp>();
        popUp->mainPanel = engine::ui::CreateUIObject("Panel", popUpObject);
        popUp->label = NewLocalized(*popUp->mainPanel, "Label");
        ui->warningPopUp = popUp;
        Object* promptObject = engine::ui::CreateUIObject("Prompt", screen);
        promptObject->AddComponent<engine::ui::CanvasGroup>();
        NewLocalized(*promptObject, "Label");
        prompt = promptObject->AddComponent<Velmara3D::UI::Basic::BottomPromptBox>();
        ui->takeOffPromptBox = prompt;
        // One frame runs before the test body, so the components have had their first update when
        // a test starts writing values.
        Frame();
    }

    DroneController* controller() const { return parts.controller; }
    DroneSensor* sensor() const { return parts.sensor; }
    // Whole frames run until the time is used up, so a part of a frame counts as a full one and
    // the run may last slightly longer than asked.
    void Seconds(double s) {
        for (double t = 0; t < s; t += kFrame) Frame();
    }
    // The readouts refresh every half second: one interval and a frame.
    void NextReadout() { Seconds(ui->velocityUpdateTime + 2 * kFrame); }
    std::string Status() const { return monitor->displayText; }
    // A label without a text id gives an empty string, so a comparison fails with a readable
    // message instead of throwing.
    std::string Shown(const LocalizedText* t) const { return t->text.id.value_or(""); }

    std::shared_ptr<IntegratedDroneBody> body;
    DroneFlightParts parts;
    DroneAppUI* ui = nullptr;
    FlightStatusMonitor* monitor = nullptr;
    WarningPopUp* popUp = nullptr;
    Velmara3D::UI::Basic::BottomPromptBox* prompt = nullptr;
};

TEST_F(DroneAppUITest, SpeedsHeightAndDistanceRefreshAtTheirIntervalInTheChosenUnit) {
    controller()->home = {10, 5, 10};
    // In metres per second 3.47 rounds up to 3.5 and -1.25 shows as -1.2. Times 3.6 they are
    // 12.492 and -4.5, which gives the km/h texts further down.
    sensor()->rigidbodyV = {3.47f, -1.25f, 0};
    // The position is 3 m and 4 m from home over the ground, so the distance is 5 m. The height
    // counts from home's 5 m, which leaves 9.94.
    sensor()->gpsPosition = {13, 5 + 9.94f, 14};
    Frame();
    EXPECT_NE(ui->horizontalVel->text(), "3.5m/s") << "not before the interval";
    NextReadout();
    EXPECT_EQ(ui->horizontalVel->text(), "3.5m/s");
    EXPECT_EQ(ui->verticalVel->text(), "-1.2m/s");
    EXPECT_EQ(ui->verticalH->text(), "9.9m");
    EXPECT_EQ(ui->horizontalD->text(), "5m");
    ui->speedDisplayType = DroneAppUI::SpeedDisplayType::KilometerPerHour;
    // From 10 m on the height is shown in whole metres. 9.96 tests the edge: it rounds to 10 and
    // must read "10m", not "10.0m".
    for (float height : {9.96f, 10.4f}) {
        sensor()->gpsPosition.y = 5 + height;
        NextReadout();
        EXPECT_EQ(ui->verticalH->text(), "10m") << height;
    }
    EXPECT_EQ(ui->horizontalVel->text(), "12.5km/h");
    EXPECT_EQ(ui->verticalVel->text(), "-4.5km/h");
}

TEST_F(DroneAppUITest, NearTheHeightCapTheReadoutBlinksRedAndAtItThePopUpWarnsWithoutChangingTheStatus) {
    controller()->home = {};
    // This is a quarter of a metre below the cap, near enough for the red readout but not for the
    // pop-up. The pop-up comes by 119.9, so the two warnings have different thresholds.
    sensor()->gpsPosition = {0, 119.75f, 0};
    NextReadout();
    EXPECT_TRUE(ui->_heightReachLimit);
    for (engine::ui::Text* t : {ui->verticalH.get(), ui->verticalHLabel.get(), ui->verticalVel.get()}) {
        EXPECT_FLOAT_EQ(t->color.r, 1);
        EXPECT_FLOAT_EQ(t->color.g, 0);
        EXPECT_FLOAT_EQ(t->color.a, 0.4f) << "alpha from the blink curve";
    }
    EXPECT_FALSE(popUp->isShow);
    sensor()->gpsPosition.y = 119.9f;
    // A few frames are enough here, because the pop-up does not wait for the half-second refresh
    // of the readouts.
    Seconds(0.1);
    EXPECT_TRUE(popUp->isShow);
    EXPECT_EQ(popUp->textToDisplay, "mode-drone-prompt-over-120");
    EXPECT_EQ(Status(), "mode-drone-limit-height");
    // The height warning stays in the readouts and the pop-up, and the monitor keeps its normal
    // style.
    EXPECT_EQ(monitor->statusType, StatusType::normal);
    sensor()->gpsPosition.y = 50;
    NextReadout();
    EXPECT_FLOAT_EQ(ui->verticalH->color.g, 1) << "white again below the cap";
}

TEST_F(DroneAppUITest, ACrashWinsOverTheFenceAndALowBatteryWithTheErrorStyle) {
    struct Row {
        const char* name;
        bool crash, outside, lowBattery;
        const char* status;
        StatusType type;
    };
    // The rows add one fault at a time, each ranking above those before it, so every row shows
    // that the new one wins. The crash stands last because it also starts the restart countdown,
    // which no later row then has to undo.
    const Row rows[] = {
        {"flying", false, false, false, "mode-drone-limit-height", StatusType::normal},
        {"low battery", false, false, true, "mode-drone-low-battery-severe", StatusType::error},
        {"outside and low", false, true, true, "mode-drone-no-fly-zone", StatusType::error},
        {"all three", true, true, true, "mode-drone-rotor-crash", StatusType::error},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // All three conditions are written again for each row, so nothing is left over from the
        // row before.
        parts.rotors[2]->crash = r.crash;
        // The fence is moved rather than the drone: a lower x limit of 5 leaves the parked drone
        // outside.
        controller()->positionLimitMin = {r.outside ? 5.0f : -100.0f, 0, -100};
        parts.advanced->currentBatteryPower = r.lowBattery ? 0.05f : 1.0f;
        Seconds(0.1);
        EXPECT_EQ(Status(), r.status);
        EXPECT_EQ(monitor->statusType, r.type);
        EXPECT_EQ(monitor->alarmBox->activeSelf(), r.type != StatusType::normal);
        if (r.type == StatusType::error) {
            // The error colour and the alarm text are compared only for error rows, since the
            // alarm box is hidden while the status is normal.
            EXPECT_EQ(monitor->alarmImage->color, monitor->errorBackground);
            EXPECT_EQ(Shown(monitor->alarmText.get()), r.status);
        }
    }
    // The last row left the rotor crashed, so the prompt now offers the restart.
    EXPECT_EQ(Shown(prompt->label.get()), "mode-drone-prompt-restart-mobile");
    EXPECT_TRUE(prompt->isShow);
}

// Each frame sends a newly made event, so the list has to match entries by type and text and not
// by object. A repeat renews the entry's time instead of adding another one.
TEST_F(DroneAppUITest, ARepeatedEventIsOneEntryThatGoesTwoSecondsAfterItsLastRepeat) {
    for (int step = 0; step < 60; ++step) {
        controller()->CallEvent(std::make_shared<AircraftEvent>(AircraftEventType::Error,
                                                                "mode-drone-prompt-reach-boundary"));
        Frame();
    }
    ASSERT_EQ(ui->currentAircraftEvents.size(), 1u);
    ui->AddEvent(std::make_shared<AircraftEvent>(AircraftEventType::Warning, "mode-drone-prompt-reach-boundary"));
    EXPECT_EQ(ui->currentAircraftEvents.size(), 2u) << "the same text with another type is its own event";
    EXPECT_TRUE(popUp->isShow);
    EXPECT_EQ(popUp->warningType, AircraftEventType::Error) << "the oldest live event shows";
    // The readings at 1.9 s and 2.2 s lie on either side of the two seconds. The warning was added
    // right after the last repeat, so it runs out in the same gap and the list ends empty.
    Seconds(1.9);
    EXPECT_TRUE(popUp->isShow);
    Seconds(0.3);
    EXPECT_TRUE(ui->currentAircraftEvents.empty());
    EXPECT_FALSE(popUp->isShow);
}

TEST_F(DroneAppUITest, TheBadgeShowsTheSpeedModeOrTheAttitudeMode) {
    using SpeedMode = DroneAdvancedController::SpeedMode;
    struct Row {
        SpeedMode speed;
        DronePositingMode positioning;
        const char* badge;
    };
    // P-GPS shows the speed mode just as GPS does. In the last row the attitude mode hides the
    // sport badge. That row also leaves the attitude mode switched on, which the status checks
    // after the loop rely on.
    for (const Row& r : {Row{SpeedMode::Cine, DronePositingMode::Gps, "mode-drone-speed-cine"},
                         Row{SpeedMode::Normal, DronePositingMode::GpsP, "mode-drone-speed-normal"},
                         Row{SpeedMode::Sport, DronePositingMode::Gps, "mode-drone-speed-sport"},
                         Row{SpeedMode::Sport, DronePositingMode::Attitude, "mode-drone-speed-atti"}}) {
        parts.advanced->speedMode = r.speed;
        controller()->dronePositingMode = r.positioning;
        Frame();
        EXPECT_EQ(Shown(ui->modeIndicator.get()), r.badge);
    }
    EXPECT_EQ(Status(), "mode-drone-in-flight-atti");
    EXPECT_EQ(monitor->statusType, StatusType::warningA);
    // Locking the drone changes the status from flying to ready for take-off, still in its
    // attitude form, and the prompt changes with it.
    controller()->aircraftState = AircraftState::Locked;
    Frame();
    EXPECT_EQ(Status(), "mode-drone-allow-takeoff-atti");
    EXPECT_EQ(Shown(prompt->label.get()), "mode-drone-prompt-takeoff");
}

TEST_F(DroneAppUITest, WithoutTheButtonACrashedDroneGoesHomeTenSecondsLater) {
    controller()->home = {1, 0.05f, 2};
    // The crash site is far from home in x and z, so the jump back is plain to see in either one.
    body->SetPose({30, 8, 30}, engine::Quaternion::Euler(0, 40, 0));
    parts.rotors[0]->crash = true;
    Seconds(0.1);
    EXPECT_TRUE(ui->resetCountDownStarted);
    // That makes 9.6 s since the crash, just short of the ten. The 0.6 s that follow bring it to
    // 10.2 s, so the restart must fall between the two readings.
    Seconds(9.5);
    EXPECT_NEAR(body->position().x, 30, 1e-3) << "not before 10 s";
    Seconds(0.6);
    EXPECT_FALSE(ui->resetCountDownStarted);
    EXPECT_NEAR(body->position().x, 1, 1e-3);
    EXPECT_NEAR(body->position().z, 2, 1e-3);
    EXPECT_EQ(controller()->aircraftState, AircraftState::Locked);
    // The restart also clears the rotor's crash and the emergency lock. With the crash left set,
    // the screen would go on showing it.
    EXPECT_FALSE(parts.rotors[0]->crash);
    EXPECT_FALSE(controller()->emergencyLock);
}

TEST_F(DroneAppUITest, ARestartByTheButtonCancelsThePendingRestart) {
    controller()->home = {1, 0.05f, 2};
    body->SetPose({30, 8, 30}, engine::Quaternion::Identity());
    parts.rotors[1]->crash = true;
    // Three seconds leave the countdown running, so the button press has a pending restart to
    // cancel.
    Seconds(3);
    ASSERT_TRUE(ui->resetCountDownStarted);
    // The space key is the take-off input, which restarts the drone while it is crashed.
    PressKey("space");
    ReleaseKey("space");
    EXPECT_FALSE(ui->resetCountDownStarted);
    EXPECT_NEAR(body->position().x, 1, 1e-3) << "the button restarts at once";
    EXPECT_FALSE(parts.rotors[1]->crash);
    // Flying again: the automatic restart must not pull the drone home 10 s after the crash.
    controller()->aircraftState = AircraftState::InFlight;
    body->SetPose({-20, 6, 15}, engine::Quaternion::Identity());
    // With the three seconds before the press this is 11 s after the crash, so a countdown that
    // was still alive would have fired by now.
    Seconds(8);
    EXPECT_NEAR(body->position().x, -20, 1e-3);
    EXPECT_EQ(controller()->aircraftState, AircraftState::InFlight);
    EXPECT_FALSE(ui->resetCountDownStarted);
}

}  // namespace
