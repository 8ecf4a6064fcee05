// SPDX-License-Identifier: MIT
// The drone simulation mode's own state: written with its keys in order and
// read back into a fresh drone; a state cut short restores what comes
// before the gap and logs the error; a state of an older form (without home
// and heading) restores fully; entering with a placement pair places the
// drone, a restore without one leaves the placement to the state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/drone/DroneAdvancedController.h"
#include "src/drone/DroneController.h"
#include "src/drone/DroneFlight.h"
#include "src/drone/Gimbal.h"
#include "src/drone/IntegratedDroneBody.h"
#include "src/modes/DroneMode/DroneSimulationModeController.h"

namespace {

using namespace Tolvik::VavodIdudazore;
using engine::Object;
using engine::Quaternion;
using engine::Vector3;
using AircraftState = DroneController::AircraftState;
using SpeedMode = DroneAdvancedController::SpeedMode;
using ViewMode = DroneSimulationModeController::ViewMode;

// Serves both outcomes: a good restore must not log this text and a failed one must log it exactly
// once. It has to match the controller's log text; if it drifts, the Count checks fail but the
// absence checks go on passing while testing nothing.
constexpr const char* kRestoreError = "[DroneSimulationModeController.DeserializeModeState] 反序列化失败: ";

// One copy of the mode with its drone on the deterministic body; nothing runs.
struct SimulationCopy {
    // Wires the parts by hand in a fixed order: the body gets its transform before AddDroneFlight
    // receives it, and the mode gets its controllers last, because they exist only once
    // AddDroneFlight has returned.
    explicit SimulationCopy(const char* name) {
        Object* root = Object::Create(name);
        mode = root->AddComponent<DroneSimulationModeController>();
        // Switched off at once, since the tests call the mode's entry and state methods directly
        // and want nothing else to change the drone.
        mode->SetEnabled(false);
        Object* droneObject = Object::Create("Drone", root);
        // Shared with the flight parts, so a test can set or read the pose here and meet the same
        // body the controllers use.
        body = std::make_shared<IntegratedDroneBody>();
        body->transform = &droneObject->transform();
        parts = AddDroneFlight(*droneObject, DroneTuning{}, body);
        mode->mainController = parts.controller;
        mode->advancedController = parts.advanced;
    }
    DroneSimulationModeController* mode = nullptr;
    std::shared_ptr<IntegratedDroneBody> body;
    DroneFlightParts parts;
};

// Each test builds its copies as local variables, so they are gone before the fixture's runtime
// is.
class DroneModeStateTest : public ::testing::Test {
  protected:
    // A flying drone with every saved value away from its default.
    void Fly(SimulationCopy& c) {
        // A value left at its default would also match in a fresh drone, so a key that was never
        // read back would go unnoticed.
        c.mode->viewMode = ViewMode::External;
        // The roll of 357 degrees is the same attitude as -3, so the tests compare rotations by
        // the angle between them and not by their Euler numbers.
        c.body->SetPose({3, 12, -4}, Quaternion::Euler(5, 70, 357));
        c.parts.gimbal->xAngle = -35;
        c.parts.advanced->isCrashed = true;
        c.parts.advanced->currentZoom = 6.5f;
        c.parts.controller->aircraftState = AircraftState::InFlight;
        // Written under the key "mode", which is the speed mode; the view mode has its own key,
        // "viewMode".
        c.parts.advanced->speedMode = SpeedMode::Sport;
        c.parts.controller->home = {1, 0.05f, 2};
        // Saved as "heading". Only the y angle is set here, and only y is compared after the
        // restore.
        c.parts.controller->homeRotation = {0, 33, 0};
    }
    engine::Runtime rt;
};

// Checks the written text first and then the restored drone, so a failure shows which direction
// broke.
TEST_F(DroneModeStateTest, TheStateKeepsItsKeyOrderAndComesBackIntoAFreshDrone) {
    SimulationCopy flown("Flown");
    Fly(flown);
    const std::optional<std::string> text = flown.mode->SerializeModeState();
    ASSERT_TRUE(text);
    // ordered_json keeps the keys as they stand in the text. Plain nlohmann::json sorts them by
    // name, which would put "crash" first and hide the written order.
    const auto json = nlohmann::ordered_json::parse(*text);
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    // The order carries meaning: reading stops at the first required key that is missing, so a
    // key's place decides what survives a gap. The two keys that may be absent stand last.
    EXPECT_EQ(keys, (std::vector<std::string>{"viewMode", "position", "rotation", "gimbalRotation", "crash", "zoom",
                                              "state", "mode", "home", "heading"}));
    EXPECT_EQ(json["viewMode"], "External");
    EXPECT_EQ(json["state"], "InFlight");
    EXPECT_EQ(json["mode"], "Sport");
    EXPECT_TRUE(json["position"].is_string()) << "the vector is JSON inside a string";

    SimulationCopy restored("Restored");
    // Starts after the state is written, so just the log lines of the restore count.
    engine::ScopedLogCapture log;
    restored.mode->DeserializeModeState(text);
    EXPECT_FALSE(log.Contains(kRestoreError));
    EXPECT_EQ(restored.mode->viewMode, ViewMode::External);
    // Position, rotation and home are compared with a small tolerance, as the values have gone
    // through text and back.
    EXPECT_NEAR(Vector3::Distance(restored.body->position(), {3, 12, -4}), 0, 1e-4);
    EXPECT_NEAR(Quaternion::Angle(restored.body->rotation(), Quaternion::Euler(5, 70, 357)), 0, 0.05);
    EXPECT_FLOAT_EQ(restored.parts.gimbal->xAngle, -35);
    EXPECT_TRUE(restored.parts.advanced->isCrashed);
    EXPECT_FLOAT_EQ(restored.parts.advanced->currentZoom, 6.5f);
    EXPECT_EQ(restored.parts.controller->aircraftState, AircraftState::InFlight);
    EXPECT_EQ(restored.parts.advanced->speedMode, SpeedMode::Sport);
    EXPECT_NEAR(Vector3::Distance(restored.parts.controller->home, {1, 0.05f, 2}), 0, 1e-5);
    EXPECT_FLOAT_EQ(restored.parts.controller->homeRotation.y, 33);
}

// "mode" is the eighth of ten keys, so the seven before it are applied while the speed mode, home
// and heading stay as they were. The restore is not rolled back on an error.
TEST_F(DroneModeStateTest, AStateWithoutItsSpeedModeRestoresWhatComesBeforeAndLogsTheError) {
    SimulationCopy flown("Flown");
    Fly(flown);
    auto json = nlohmann::ordered_json::parse(*flown.mode->SerializeModeState());
    // Only this key goes; "home" and "heading" are still in the text, so an unchanged home proves
    // that reading stopped and not that the data was absent.
    json.erase("mode");
    SimulationCopy restored("Restored");
    // Taken before the restore, as the comparison needs the fresh drone's own home and not the
    // flown one's {1, 0.05, 2}.
    const Vector3 homeBefore = restored.parts.controller->home;
    engine::ScopedLogCapture log;
    restored.mode->DeserializeModeState(json.dump());
    // One error for the whole restore, not one for each key after the gap.
    EXPECT_EQ(log.Count(kRestoreError), 1);
    EXPECT_EQ(restored.mode->viewMode, ViewMode::External);
    EXPECT_NEAR(restored.body->position().y, 12, 1e-4);
    EXPECT_FLOAT_EQ(restored.parts.advanced->currentZoom, 6.5f);
    EXPECT_EQ(restored.parts.controller->aircraftState, AircraftState::InFlight);
    EXPECT_EQ(restored.parts.advanced->speedMode, SpeedMode::Normal) << "the missing key keeps its value";
    EXPECT_EQ(restored.parts.controller->home, homeBefore) << "nothing after the gap";
}

// Unlike "mode" in the test before, these two keys may be missing without an error, which keeps
// states of the older form usable.
TEST_F(DroneModeStateTest, AStateWithoutHomeAndHeadingRestoresEverythingElseQuietly) {
    SimulationCopy flown("Flown");
    Fly(flown);
    auto json = nlohmann::ordered_json::parse(*flown.mode->SerializeModeState());
    json.erase("home");
    json.erase("heading");
    SimulationCopy restored("Restored");
    engine::ScopedLogCapture log;
    restored.mode->DeserializeModeState(json.dump());
    EXPECT_FALSE(log.Contains(kRestoreError));
    EXPECT_EQ(restored.parts.advanced->speedMode, SpeedMode::Sport);
    EXPECT_FLOAT_EQ(restored.parts.gimbal->xAngle, -35);

    // Two kinds of failure: the first text is no JSON at all, the second parses but names an
    // unknown view mode. Both must end as one logged error, with no exception leaving the call.
    for (const char* bad : {"not json", "{\"viewMode\":\"Sideways\"}"}) {
        SCOPED_TRACE(bad);
        // Without this the second round would count the first round's error too and find 2.
        log.Clear();
        restored.mode->DeserializeModeState(std::string(bad));
        EXPECT_EQ(log.Count(kRestoreError), 1);
    }
}

// Covers both ways into the mode: the first copy is placed by its argument, the second gets no
// usable pair and waits for the state.
TEST_F(DroneModeStateTest, ThePlacementPairPlacesTheDroneAndARestoreWithoutOneUsesTheStatesPosition) {
    SimulationCopy entered("Entered");
    // The first vector is the position, the second Euler angles, whose y of 120 must also become
    // the controller's target direction; otherwise the heading to hold and the placed pose would
    // disagree.
    entered.mode->OnModeInitializedAsLocalPlayer(std::pair<Vector3, Vector3>({4, 0.06f, 9}, {0, 120, 0}));
    EXPECT_NEAR(Vector3::Distance(entered.body->position(), {4, 0.06f, 9}), 0, 1e-5);
    EXPECT_FLOAT_EQ(entered.parts.controller->targetDirection, 120);

    SimulationCopy flown("Flown");
    Fly(flown);
    SimulationCopy restored("Restored");
    restored.mode->OnModeInitializedAsLocalPlayer({});  // a restore brings no pair
    // An argument of another type is ignored like an empty one: the drone stays at x = 0 until the
    // state moves it to 3.
    restored.mode->OnModeInitializedAsLocalPlayer(std::string("something else"));
    EXPECT_NEAR(restored.body->position().x, 0, 1e-5);
    restored.mode->DeserializeModeState(flown.mode->SerializeModeState());
    EXPECT_NEAR(Vector3::Distance(restored.body->position(), {3, 12, -4}), 0, 1e-4);
}

}  // namespace
