// SPDX-License-Identifier: MIT
// The steps that ask the program rather than its interface: where an object
// is, which mode the local player is in, entering a mode and changing the
// network mode, reading a door. A small stand-in program answers the hooks:
// its mode stack and its network road take a few frames, as the real ones
// wait for their server, and its door's leaf swings 10 degrees a frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/ScriptHooks.h"
#include "engine/core/Log.h"
#include "tests/automation/ScriptTestScene.h"

namespace engine::automation::test {
namespace {

// The stand-in: a mode path and a network mode, each changed `delay` frames
// after it was asked for.
class FakeProgram : public Component {
  public:
    // False makes the currentModeId hook answer with an empty optional, which the runner reports
    // as "there is no local player". That differs from a null hook, which means the program has no
    // modes at all.
    bool hasLocalPlayer = true;
    // The ids that the enterMode hook accepts. Any other id is refused at once with a reason and
    // never becomes pending.
    std::vector<std::string> modes{"overview-mode", "person-view-mode"};
    std::string current = "overview-mode";
    std::string network = "SinglePlayerHost";
    std::string networkAfterChange;  // where a change ends (set when it starts)
    // Counted in frames and copied when Enter or Change is called, so a test must set it before
    // the step runs. A later change leaves a countdown already under way as it was.
    int delay = 5;
    std::vector<std::string> asked;  // "host :7790", "join 127.0.0.1:7790"
    // The door "hall-door": one leaf, closed at yaw 0, open at yaw -95.
    bool doorOpen = false;
    // Update moves this towards the open position only. With doorOpen false it stays where a test
    // put it, which lets a closed door be read with its leaf still at -40.
    float doorYaw = 0;

    void Update() override {
        // The clamp ends the swing exactly at -95: starting from 0, nine frames bring the leaf to
        // -90, and the tenth would give -100 but is held at -95.
        if (doorOpen) doorYaw = std::max(doorYaw - 10, -95.0f);
        // The counter drops only while a mode is pending, because the test of the optional comes
        // first. With a delay of 5 the fifth Update after Enter makes the mode current; a delay of
        // 0 does so on the next Update.
        if (pendingMode_ && --modeFrames_ <= 0) {
            current = *pendingMode_;
            pendingMode_.reset();
        }
        // The new network name and the end of connecting are set in the same Update, so the status
        // hook cannot see a finished change that still carries the old name.
        if (connecting && --networkFrames_ <= 0) {
            network = networkAfterChange;
            connecting = false;
        }
    }
    // The current mode stays as it is until the countdown ends. A second call before then replaces
    // the pending mode and starts the countdown again.
    void Enter(const std::string& mode) {
        pendingMode_ = mode;
        modeFrames_ = delay;
    }
    // Takes the mode the change ends in, which need not be the one asked for: a refused join
    // passes "SinglePlayerHost" here. Until the countdown ends, network keeps its old name.
    void Change(const std::string& endsIn) {
        connecting = true;
        networkFrames_ = delay;
        networkAfterChange = endsIn;
    }
    bool connecting = false;

  private:
    // Empty means that no mode change is under way, so no id has to be reserved for that state.
    std::optional<std::string> pendingMode_;
    int modeFrames_ = 0, networkFrames_ = 0;
};

// Gives the names used in the record of requests, in network and in the comparison made by
// networkModeStatus. They must match the initial value of network letter for letter, or a mode
// that was reached would be read as another one.
const char* NameOf(NetworkModeRequest r) {
    switch (r) {
        case NetworkModeRequest::Host:
            return "MultiplayerHost";
        case NetworkModeRequest::Join:
            return "MultiplayerClient";
        default:
            return "SinglePlayerHost";
    }
}

class ScriptHooksScene : public ScriptScene {
  public:
    // Points the static hooks at this scene's own program and places the Player object that the
    // position steps look up by name. The hooks are shared by the whole process, so the destructor
    // has to take them away again.
    ScriptHooksScene() {
        program = Object::Create("Program")->AddComponent<FakeProgram>();
        player = Object::Create("Player");
        player->transform().SetPosition({1, 2, 3});
        // The lambdas copy this local pointer instead of capturing the fixture. It must stay valid
        // for as long as the hooks are set.
        FakeProgram* p = program;
        ScriptHooks::currentModeId = [p]() -> std::optional<std::string> {
            if (!p->hasLocalPlayer) return std::nullopt;
            return p->current;
        };
        // True means only that the request was accepted; the mode becomes current some frames
        // later. On false the text in why becomes the step's failure message.
        ScriptHooks::enterMode = [p](const std::string& id, std::string* why) {
            if (std::find(p->modes.begin(), p->modes.end(), id) == p->modes.end()) {
                *why = "the local player has no mode \"" + id + "\"";
                return false;
            }
            p->Enter(id);
            return true;
        };
        // Accepts each request, even a join that will be refused. The refusal shows later, when
        // the change ends in another mode than the one asked for.
        ScriptHooks::startNetworkMode = [p](NetworkModeRequest r, const std::string& address,
                                            uint16_t port, std::string*) {
            // An entry is the mode's name, a space, the address, a colon and the port. With no
            // address nothing stands before the colon, as in "MultiplayerHost :7790".
            p->asked.push_back(std::string(NameOf(r)) + " " + address + ":" +
                               std::to_string(port));
            p->Change(refusesJoins && r == NetworkModeRequest::Join ? "SinglePlayerHost"
                                                                    : NameOf(r));
            return true;
        };
        // Answers three things: whether a change is running, whether the requested mode is the
        // present one, and the present mode's name. During an accepted join from single player
        // this gives true, false, "SinglePlayerHost"; after a refused one it gives false, false,
        // "SinglePlayerHost", which the runner reports as a failure.
        ScriptHooks::networkModeStatus = [p](NetworkModeRequest r) {
            return NetworkModeStatus{p->connecting, p->network == NameOf(r), p->network};
        };
        ScriptHooks::readDoor = [p](Runtime&, const std::string& id) -> std::optional<DoorReading> {
            if (id != "hall-door") return std::nullopt;
            // The open flag and the leaf's rotation are separate: the flag changes at once while
            // the rotation follows over several frames. The list holds one rotation, so leaf 0 is
            // the only valid index.
            return DoorReading{p->doorOpen, {Quaternion::Euler({0, p->doorYaw, 0})}};
        };
    }
    // The destructor's body runs before the base scene is torn down, so the hooks are gone before
    // the pointer they captured can dangle.
    ~ScriptHooksScene() override { ClearHooks(); }

    // Also called by failure cases to act as a program without these features. Clearing twice does
    // no harm, since it only assigns null again.
    static void ClearHooks() {
        ScriptHooks::currentModeId = nullptr;
        ScriptHooks::enterMode = nullptr;
        ScriptHooks::startNetworkMode = nullptr;
        ScriptHooks::networkModeStatus = nullptr;
        ScriptHooks::readDoor = nullptr;
    }

    // Static, so the value outlives the fixture and carries over to later tests. A fixture whose
    // cases set it must put it back to false.
    static inline bool refusesJoins = false;
    FakeProgram* program = nullptr;
    Object* player = nullptr;
};

// The second position is off by 0.3 on two axes, a distance of about 0.42 m, and so lies inside
// the 0.5 m given.
TEST_F(ScriptHooksScene, ExpectsAWorldPositionWithinADistance) {
    ScriptRunner& r = Run(R"(
        {"do": "expect", "path": "Player", "position": [1, 2, 3]},
        {"do": "expect", "path": "Player", "position": [1.3, 2, 2.7], "within": 0.5})");
    EXPECT_FALSE(r.failed()) << r.failure();
}

// The last expect does not wait, so it passes only if enterMode held the script back until the new
// mode was current.
TEST_F(ScriptHooksScene, EntersAModeAndEndsOnceItIsCurrent) {
    ScriptRunner& r = Run(R"(
        {"do": "expect", "mode": "overview-mode"},
        {"do": "enterMode", "mode": "person-view-mode", "timeout": 2},
        {"do": "expect", "mode": "person-view-mode"})");
    EXPECT_FALSE(r.failed()) << r.failure();
    EXPECT_GE(framesRun, program->delay);
}

TEST_F(ScriptHooksScene, StartsEachNetworkModeByItsEntryAndEndsOnceItIsReached) {
    ScopedLogCapture log;
    ScriptRunner& r = Run(R"(
        {"do": "networkMode", "start": "host", "port": 7790, "timeout": 2},
        {"do": "networkMode", "start": "join", "address": "127.0.0.1", "port": 7791},
        {"do": "networkMode", "start": "singlePlayerHost"})");
    EXPECT_FALSE(r.failed()) << r.failure();
    // The exact list shows that the requests came once each and in order. Fields left out of a
    // step reach the hook as an empty address and port 0.
    EXPECT_EQ(program->asked, (std::vector<std::string>{"MultiplayerHost :7790",
                                                          "MultiplayerClient 127.0.0.1:7791",
                                                          "SinglePlayerHost :0"}));
    EXPECT_TRUE(log.Contains("[script] test.json: the network mode is MultiplayerHost"));
    EXPECT_TRUE(log.Contains("[script] test.json: the network mode is MultiplayerClient"));
    // Each change takes at least five frames and the next starts after it has ended, so three of
    // them need at least 15.
    EXPECT_GE(framesRun, 3 * program->delay);
}

// The door counts as open from the start while its leaf is still at 0, so the first expect passes
// at once and the waitUntil has to wait for the angle. Angles compare as rotations: 265 is -95
// plus a full turn, and -95.5 is half a degree away from the leaf.
TEST_F(ScriptHooksScene, ReadsADoorsStateAndWaitsUntilItsLeafHasSwung) {
    program->doorOpen = true;
    ScriptRunner& r = Run(R"(
        {"do": "expect", "door": "hall-door", "isOn": true},
        {"do": "waitUntil", "door": "hall-door", "isOn": true, "angle": [0, 265, 0], "timeout": 2},
        {"do": "expect", "door": "hall-door", "isOn": true, "leaf": 0, "angle": [0, -95.5, 0], "within": 1})");
    EXPECT_FALSE(r.failed()) << r.failure();
    EXPECT_GE(framesRun, 10);  // the leaf needs ten frames to swing 95 degrees
}

struct HookFailure {
    const char* name;
    // Runs after the fixture has set its hooks and before the script starts, so it can change the
    // program's state or remove the hooks. It may be null.
    std::function<void(ScriptHooksScene&)> setup;
    const char* step;  // runs as steps[1], after a one-frame wait
    const char* message;
};

class ScriptHookFailure : public ScriptHooksScene,
                          public ::testing::WithParamInterface<HookFailure> {
  public:
    // Undoes what the JoinFallsBack case sets; otherwise joins in tests that run later in the same
    // process would fall back too.
    ~ScriptHookFailure() override { refusesJoins = false; }
};

TEST_P(ScriptHookFailure, EndsTheRunWithAClearMessage) {
    const HookFailure& c = GetParam();
    // A case with a null setup holds an empty std::function, and calling that would throw.
    if (c.setup) c.setup(*this);
    // The wait in front makes the tested step index 1, as the messages expect. The quit behind it
    // is there to be skipped: a run that carried on would reach it and ask for code 9.
    ScriptRunner& r = Run(std::string(R"({"do": "wait", "frames": 1}, )") + c.step +
                          R"(, {"do": "quit", "code": 9})");
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.failure(), c.message);
    EXPECT_EQ(rt.exitCode(), kScriptFailedExitCode);
}

// The cases cover steps refused at once, such as an unknown mode, and steps accepted that do not
// succeed, such as a mode change that outlasts its time-out. The numbers in the messages come from
// the scene: (1, 2, 5) is 2 m from the player at (1, 2, 3), and a yaw of -40 is printed as 320,
// which is 40 degrees from 0. With the hooks cleared, each kind of step names the feature the
// program lacks.
INSTANTIATE_TEST_SUITE_P(
    Steps, ScriptHookFailure,
    ::testing::Values(
        HookFailure{"ElsewhereThanExpected", nullptr,
                    R"({"do": "expect", "path": "Player", "position": [1, 2, 5], "within": 0.5})",
                    "test.json: steps[1] (expect): expected Player is within 0.5 m of (1, 2, 5); "
                    "it is at (1, 2, 3), 2 m away"},
        HookFailure{"PositionOfNothing", nullptr,
                    R"({"do": "expect", "path": "Nobody", "position": [0, 0, 0]})",
                    "test.json: steps[1] (expect): expected Nobody is within 0.01 m of (0, 0, "
                    "0); it is not there: no root canvas or root object is named \"Nobody\""},
        HookFailure{"AnotherMode", nullptr, R"({"do": "expect", "mode": "drone-mode"})",
                    "test.json: steps[1] (expect): expected the current mode is \"drone-mode\"; "
                    "the current mode is \"overview-mode\""},
        HookFailure{"NoLocalPlayer", [](ScriptHooksScene& s) { s.program->hasLocalPlayer = false; },
                    R"({"do": "expect", "mode": "overview-mode"})",
                    "test.json: steps[1] (expect): expected the current mode is "
                    "\"overview-mode\"; there is no local player"},
        HookFailure{"NoModesInThisProgram", [](ScriptHooksScene&) { ScriptHooksScene::ClearHooks(); },
                    R"({"do": "enterMode", "mode": "overview-mode"})",
                    "test.json: steps[1] (enterMode): this program offers no way to enter modes"},
        HookFailure{"UnknownMode", nullptr, R"({"do": "enterMode", "mode": "dance-mode"})",
                    "test.json: steps[1] (enterMode): the local player has no mode "
                    "\"dance-mode\""},
        HookFailure{"ModeNeverCurrent", [](ScriptHooksScene& s) { s.program->delay = 1000; },
                    R"({"do": "enterMode", "mode": "person-view-mode", "timeout": 0.5})",
                    "test.json: steps[1] (enterMode): timed out after 0.5 s waiting until the "
                    "current mode is \"person-view-mode\"; the current mode is "
                    "\"overview-mode\""},
        HookFailure{"JoinFallsBack", [](ScriptHooksScene&) { ScriptHooksScene::refusesJoins = true; },
                    R"({"do": "networkMode", "start": "join", "address": "10.0.0.9", "port": 1})",
                    "test.json: steps[1] (networkMode): the change of network mode ended in "
                    "SinglePlayerHost (the log above says why)"},
        HookFailure{"ChangeNeverEnds", [](ScriptHooksScene& s) { s.program->delay = 1000; },
                    R"({"do": "networkMode", "start": "host", "port": 7790, "timeout": 0.5})",
                    "test.json: steps[1] (networkMode): timed out after 0.5 s while the network "
                    "mode was changing (still SinglePlayerHost)"},
        HookFailure{"DoorClosed", nullptr, R"({"do": "expect", "door": "hall-door", "isOn": true})",
                    "test.json: steps[1] (expect): expected door \"hall-door\" is open; it is closed"},
        HookFailure{"LeafNotSwungYet", [](ScriptHooksScene& s) { s.program->doorYaw = -40; },
                    R"({"do": "expect", "door": "hall-door", "isOn": false, "angle": [0, 0, 0], "within": 2})",
                    "test.json: steps[1] (expect): expected door \"hall-door\" is closed with leaf 0 within 2 "
                    "degrees of (0, 0, 0); it is closed, leaf 0 at (0, 320, 0), 40 degrees away"},
        HookFailure{"LeafThatIsNotThere", nullptr,
                    R"({"do": "expect", "door": "hall-door", "isOn": false, "leaf": 1, "angle": [0, 0, 0]})",
                    "test.json: steps[1] (expect): expected door \"hall-door\" is closed with leaf 1 within 1 "
                    "degrees of (0, 0, 0); it is closed and has 1 leaves"},
        HookFailure{"UnknownDoor", nullptr, R"({"do": "expect", "door": "gate", "isOn": false})",
                    "test.json: steps[1] (expect): expected door \"gate\" is closed; there is no door \"gate\""},
        HookFailure{"NoDoorsInThisProgram", [](ScriptHooksScene&) { ScriptHooksScene::ClearHooks(); },
                    R"({"do": "expect", "door": "hall-door", "isOn": false})",
                    "test.json: steps[1] (expect): expected door \"hall-door\" is closed; this program "
                    "reports no doors"},
        HookFailure{"NoNetworkInThisProgram", [](ScriptHooksScene&) { ScriptHooksScene::ClearHooks(); },
                    R"({"do": "networkMode", "start": "singlePlayerHost"})",
                    "test.json: steps[1] (networkMode): this program offers no way to change its "
                    "network mode"}),
    [](const ::testing::TestParamInfo<HookFailure>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::automation::test
