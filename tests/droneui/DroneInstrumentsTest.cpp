// SPDX-License-Identifier: MIT
// The flight screen's instruments and the parts around the flying drone:
// the battery ring's bands, the home marker, the zoom marks, the rotor
// readouts, the chase camera over a gimbal looking down, the motor sound and
// the mode button of the touch sticks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "src/drone/DroneAdvancedController.h"
#include "src/drone/DroneController.h"
#include "src/drone/DroneFlight.h"
#include "src/drone/DroneSensor.h"
#include "src/drone/Gimbal.h"
#include "src/drone/RandomForce.h"
#include "src/drone/IntegratedDroneBody.h"
#include "src/drone/Rotor.h"
#include "src/drone/input/YokeInput.h"
#include "src/drone/ui/BatteryDisplay.h"
#include "src/drone/ui/DroneAppUI.h"
#include "src/drone/ui/FollowCamera.h"
#include "src/drone/ui/RadarAndAttitudeDisplay.h"
#include "src/drone/ui/RotorMonitor.h"
#include "src/drone/ui/RotorSound.h"
#include "src/drone/ui/ZoomController.h"

namespace {

using namespace Tolvik::VavodIdudazore;
using engine::Object;
using engine::Vector2;
using engine::Vector3;

// Fifty frames a second, in seconds per frame.
constexpr double kFrame = 1.0 / 50;

// The drone hangs still where a test puts it, and each test adds only the instrument it needs, on
// the screen, on the drone or on an object of its own. It then writes the instrument's inputs into
// the flight parts, steps the runtime and reads the result.
class DroneInstrumentsTest : public ::testing::Test {
  protected:
    DroneInstrumentsTest() {
        droneObject = Object::Create("Drone");
        body = std::make_shared<IntegratedDroneBody>();
        body->transform = &droneObject->transform();
        body->hasGround = false;
        // With the controller off no thrust holds the drone up, so gravity would pull it away from
        // the pose a test has set.
        body->gravity = {};
        parts = AddDroneFlight(*droneObject, DroneTuning{}, body);
        parts.controller->SetEnabled(false);
        parts.sensor->SetEnabled(false);
        parts.randomForce->SetEnabled(false);
        screen = engine::ui::CreateUIObject("Screen", nullptr);
    }
    Object* Ui(const char* name) { return engine::ui::CreateUIObject(name, screen); }
    static Vector2 At(Object* o) { return engine::ui::GetRectTransform(o)->anchoredPosition(); }

    // Declared first, so the runtime exists before the constructor creates any object and is
    // destroyed after the members below it.
    engine::Runtime rt;
    Object* droneObject = nullptr;
    Object* screen = nullptr;
    std::shared_ptr<IntegratedDroneBody> body;
    DroneFlightParts parts;
};

TEST_F(DroneInstrumentsTest, TheBatteryRingShowsTheBandOfThePercentage) {
    auto* battery = screen->AddComponent<BatteryDisplay>();
    // Down to this share the green ring shows, and down to the red line the yellow one. A value
    // exactly on a line still belongs to the upper band, as the rows for 0.3 and 0.15 check.
    battery->yellowline = 0.3f;
    battery->redline = 0.15f;
    battery->batteryPercentage = Ui("Percent")->AddComponent<engine::ui::Text>();
    battery->timeEstimation = Ui("Time")->AddComponent<engine::ui::Text>();
    battery->greenRing = Ui("Green")->AddComponent<engine::ui::Image>();
    battery->yellowRing = Ui("Yellow")->AddComponent<engine::ui::Image>();
    battery->redRing = Ui("Red")->AddComponent<engine::ui::Image>();
    // The rings lie over each other and each fills no further than its own line. At 0.825 green
    // fills to 0.825, yellow to 0.3 and red to 0.15. The time text keeps its colour until the red
    // band.
    struct Row {
        float percentage;
        const char* text;
        bool green, yellow;
        float redFill;
        engine::Color percentColour;
        bool timeRed;
    };
    // Half a percent is not rounded up in the text: 0.825 reads 82 and 0.145 reads 14.
    const Row rows[] = {{0.825f, "82", true, true, 0.15f, battery->green, false},
                        {0.3f, "30", true, true, 0.15f, battery->green, false},
                        {0.2f, "20", false, true, 0.15f, battery->yellow, false},
                        {0.15f, "15", false, true, 0.15f, battery->yellow, false},
                        {0.145f, "14", false, false, 0.145f, battery->red, true},
                        {0, "0", false, false, 0, battery->red, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.percentage);
        battery->percentage = r.percentage;
        rt.Step(kFrame);
        EXPECT_EQ(battery->batteryPercentage->text(), r.text);
        EXPECT_EQ(battery->greenRing->object().activeSelf(), r.green);
        EXPECT_EQ(battery->yellowRing->object().activeSelf(), r.yellow);
        // The fill of a hidden ring is not compared, as it does not show.
        if (r.green) {
            EXPECT_FLOAT_EQ(battery->greenRing->fillAmount, r.percentage);
        }
        if (r.yellow) {
            EXPECT_FLOAT_EQ(battery->yellowRing->fillAmount, r.green ? 0.3f : r.percentage);
        }
        EXPECT_FLOAT_EQ(battery->redRing->fillAmount, r.redFill);
        EXPECT_EQ(battery->batteryPercentage->color, r.percentColour);
        // The green channel is enough to tell the red text from the white one.
        EXPECT_EQ(battery->timeEstimation->color.g, r.timeRed ? battery->red.g : 1.0f);
    }
}

TEST_F(DroneInstrumentsTest, TheHomeMarkerSitsAtHomesBearingAndStaysOnTheRim) {
    auto* radar = screen->AddComponent<RadarAndAttitudeDisplay>();
    radar->drone = droneObject;
    radar->droneController = parts.controller;
    radar->homeIndicator = Ui("Home");
    parts.controller->home = {0, 0, 0};
    // Ten metres are 60 px, so 20 m falls exactly on the 120 px rim and 50 m, which would be 300
    // px, is held there. The marker turns against the drone's yaw: home 10 m to the south lies
    // below the centre when the drone faces north, and to its right when it faces east.
    struct Row {
        Vector3 drone;
        float yaw;
        Vector2 marker;
    };
    // Facing north (+z) with home 10 m behind: the marker straight below the
    // centre at 60 px; 50 m away (or 20 m) it stays on the 120 px rim.
    for (const Row& r : {Row{{0, 5, 10}, 0, {0, -60}}, Row{{0, 5, 50}, 0, {0, -120}}, Row{{0, 5, 20}, 0, {0, -120}},
                         Row{{-10, 5, 0}, 0, {60, 0}}, Row{{0, 5, 10}, 90, {60, 0}}}) {
        SCOPED_TRACE(testing::Message() << r.drone.x << "," << r.drone.z << " yaw " << r.yaw);
        body->SetPose(r.drone, engine::Quaternion::Euler(0, r.yaw, 0));
        rt.Step(kFrame);
        EXPECT_NEAR(At(radar->homeIndicator.get()).x, r.marker.x, 1e-3);
        EXPECT_NEAR(At(radar->homeIndicator.get()).y, r.marker.y, 1e-3);
    }
}

TEST_F(DroneInstrumentsTest, TheFirstZoomMarkReachedIsActiveWithTheZoomToOneDecimal) {
    auto* zoom = screen->AddComponent<ZoomController>();
    zoom->drone = parts.advanced;
    // The marks go in from the highest level down, because the first one whose level the zoom has
    // reached becomes active. A zoom of 3.27 passes over 4 and takes 2. In rising order the mark
    // for 1 would win at every zoom from 1 upwards.
    for (float level : {4, 2, 1}) {
        Object* o = Ui("Mark");
        auto* mark = o->AddComponent<ZoomLevelButton>();
        mark->zoomBaseLevel = level;
        mark->rectTransform = o;
        mark->label = Ui("Label")->AddComponent<engine::ui::Text>();
        zoom->zoomLevelButtons.emplace_back(mark);
    }
    // The active mark shows the actual zoom with a times sign and the others show their own level.
    // One decimal is kept unless it is zero, so 3.27 reads 3.3 while 4.04 reads 4.
    struct Row {
        float zoom;
        int active;
        const char* labels[3];
    };
    for (const Row& r : {Row{3.27f, 1, {"4", "3.3×", "1"}}, Row{1, 2, {"4", "2", "1×"}}, Row{28, 0, {"28×", "2", "1"}},
                         Row{4.04f, 0, {"4×", "2", "1"}}}) {
        SCOPED_TRACE(r.zoom);
        parts.advanced->currentZoom = r.zoom;
        rt.Step(kFrame);
        rt.Step(kFrame);  // the marks draw what their controller chose
        for (int i = 0; i < 3; ++i) {
            ZoomLevelButton* mark = zoom->zoomLevelButtons[static_cast<size_t>(i)].get();
            EXPECT_EQ(mark->isActive, i == r.active) << i;
            EXPECT_EQ(mark->label->text(), r.labels[i]) << i;
            // The size follows the choice too, so exactly one mark is drawn at the active size.
            EXPECT_EQ(engine::ui::GetRectTransform(&mark->object())->sizeDelta(),
                      i == r.active ? mark->activeSize : mark->inactiveSize);
        }
    }
}

TEST_F(DroneInstrumentsTest, TheRotorReadoutsShowEachRotorsAppliedPower) {
    auto* monitor = screen->AddComponent<RotorMonitor>();
    monitor->controller = parts.controller;
    for (size_t i = 0; i < 4; ++i) {
        monitor->t[i] = Ui("Text")->AddComponent<engine::ui::Text>();
        monitor->s[i] = Ui("Slider")->AddComponent<engine::ui::Slider>();
    }
    const float powers[4] = {0, 0.1234f, 0.5f, 1};
    // The text is the power in percent with one decimal, so 0.1234 reads 12.3%. The slider takes
    // the plain fraction without rounding.
    const char* texts[4] = {"0.0%", "12.3%", "50.0%", "100.0%"};
    for (int i = 0; i < 4; ++i) parts.rotors[i]->applyPower = powers[i];
    for (auto* r : parts.rotors) r->SetEnabled(false);  // hold the powers
    rt.Step(kFrame);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(monitor->t[i]->text(), texts[i]);
        EXPECT_FLOAT_EQ(monitor->s[i]->value(), powers[i]);
    }
}

TEST_F(DroneInstrumentsTest, TheChaseCameraRisesWithTheGimbalAndSits89DegreesAboveWhenItLooksStraightDown) {
    Object* cameraObject = Object::Create("Chase");
    auto* chase = cameraObject->AddComponent<FollowCamera>();
    chase->followTransform = droneObject;
    chase->advancedController = parts.advanced;
    chase->distance = 2;
    // The smoothing is very short against the 20 frames, or 0.4 s, that each row runs, so the
    // camera has settled when it is measured.
    chase->smoothTime = 0.01f;
    body->SetPose({5, 10, -3}, engine::Quaternion::Euler(0, 90, 0));
    parts.advanced->SetEnabled(false);  // the test sets the gimbal's pitch
    // The camera's angle is the gimbal's pitch with the sign turned, and it stops at 89. A pitch
    // of -30 gives 30, while -90 and -120 both give 89. One degree short of straight down, the
    // view still has a direction over the ground. Looking up by 20 puts the camera below the
    // drone.
    struct Row {
        float pitch;
        float viewX;
    };
    for (const Row& r : {Row{0, 0}, Row{-30, 30}, Row{-90, 89}, Row{-120, 89}, Row{20, -20}}) {
        SCOPED_TRACE(r.pitch);
        parts.gimbal->xAngle = r.pitch;
        parts.gimbal->SetEnabled(false);
        for (int i = 0; i < 20; ++i) rt.Step(kFrame);
        EXPECT_FLOAT_EQ(chase->viewX, r.viewX);
        const Vector3 offset = cameraObject->transform().position() - Vector3{5, 10, -3};
        EXPECT_NEAR(offset.Magnitude(), 2, 1e-3);
        // The height over the distance of 2 is the sine of the camera's elevation, so a view of 30
        // degrees puts it 1 m above the drone.
        EXPECT_NEAR(std::asin(offset.y / 2) * 180 / 3.14159265f, r.viewX, 0.05);
        // The drone faces +x, so behind it is the negative side. Near 89 degrees only about 0.035
        // m of horizontal offset is left, too little for a useful check of the side.
        if (r.viewX < 80) {
            EXPECT_LT(offset.x, 0) << "behind a drone heading east";
        }
    }
}

TEST_F(DroneInstrumentsTest, TheMotorSoundFollowsTheMeanPowerByItsFraction) {
    auto* audio = droneObject->AddComponent<engine::audio::AudioSource>();
    audio->volume = 0;
    audio->pitch = 1;
    auto* sound = droneObject->AddComponent<RotorSound>();
    for (size_t i = 0; i < 4; ++i) sound->rotors[i] = parts.rotors[i];
    // Both curves are straight lines over the mean power: the volume equals it and the pitch is
    // one more. A mean of 0.6 therefore aims at 0.6 and 1.6.
    sound->motorVolumeCurve = engine::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
    sound->motorPitchCurve = engine::AnimationCurve({{0, 1, 1, 1}, {1, 2, 1, 1}});
    sound->volumeFollowSpeed = 0.5f;
    // Switched off so that the rotors do not replace the powers written on the next line.
    for (auto* r : parts.rotors) r->SetEnabled(false);
    for (int i = 0; i < 4; ++i) parts.rotors[i]->applyPower = i < 2 ? 0.8f : 0.4f;  // mean 0.6
    rt.Step(kFrame);  // starts the sound component
    // The frame before may already have moved both values, so they go back to their start before
    // the steps that are measured.
    audio->volume = 0;
    audio->pitch = 1;
    // Each step covers half of what is left to the target. The volume goes from 0 to 0.3 and then
    // to 0.45, and the pitch goes from 1 to 1.3.
    sound->Step();
    EXPECT_NEAR(audio->volume, 0.3f, 1e-4);
    EXPECT_NEAR(audio->pitch, 1.3f, 1e-4);
    sound->Step();
    EXPECT_NEAR(audio->volume, 0.45f, 1e-4);
}

TEST_F(DroneInstrumentsTest, FourPressesOfTheModeButtonComeBackToNormalWithGps) {
    using SpeedMode = DroneAdvancedController::SpeedMode;
    auto* input = screen->AddComponent<YokeInput>();
    input->drone = parts.controller;
    input->advancedController = parts.advanced;
    input->modeLabel = Ui("Label")->AddComponent<engine::ui::Text>();
    struct Row {
        const char* label;
        SpeedMode speed;
        DronePositingMode positioning;
    };
    // The first press leaves the normal mode for sport. The attitude entry also sets the speed
    // back to normal, and the last one only has to bring GPS back.
    const Row rows[] = {{"S", SpeedMode::Sport, DronePositingMode::Gps},
                        {"C", SpeedMode::Cine, DronePositingMode::Gps},
                        {"At", SpeedMode::Normal, DronePositingMode::Attitude},
                        {"N", SpeedMode::Normal, DronePositingMode::Gps}};
    for (const Row& r : rows) {
        // The method is called directly, so the cycle is tested without a touch or a frame in
        // between.
        input->SwapMode();
        EXPECT_EQ(input->modeLabel->text(), r.label);
        EXPECT_EQ(parts.advanced->speedMode, r.speed) << r.label;
        EXPECT_EQ(parts.controller->dronePositingMode, r.positioning) << r.label;
    }
    // The mode index has wrapped round to its first entry, so a fifth press would start the same
    // cycle again.
    EXPECT_EQ(input->mode, 0);
}

}  // namespace
