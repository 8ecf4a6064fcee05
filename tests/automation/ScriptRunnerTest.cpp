// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>

#include "engine/automation/EvaluateCondition.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/input/Gamepad.h"
#include "tests/automation/ScriptTestScene.h"

namespace engine::automation::test {
namespace {

// The steps build on one another: the name typed into the field is what the greeting shows after
// the click. That click aims at the button's label, so it also shows that a press on a child
// reaches the button above it. The script has no quit step, so the exit code 0 comes from running
// out of steps.
TEST_F(ScriptScene, TypesClicksAndPressesLikeAPersonAndQuitsWithZeroAtTheEnd) {
    ScriptRunner& r = Run(R"(
        {"do": "expect", "path": "Canvas/LoginWindow/Username", "text": ""},
        {"do": "type", "path": "Canvas/LoginWindow/Username", "text": "alice", "submit": true},
        {"do": "expect", "path": "Canvas/LoginWindow/Username/Text", "text": "alice"},
        {"do": "click", "path": "Canvas/LoginWindow/Ok/Label"},
        {"do": "expect", "path": "Canvas/Status", "text": "Hello, alice"},
        {"do": "press", "key": "space"},
        {"do": "press", "action": "Gameplay/Jump"},
        {"do": "press", "action": "Fire"},
        {"do": "hold", "action": "Jump", "frames": 5},
        {"do": "wait", "frames": 3})");
    EXPECT_FALSE(r.failed()) << r.failure();
    EXPECT_TRUE(r.finished());
    // The index has moved past the last of the ten steps. After a failure it stays on the step
    // that failed instead.
    EXPECT_EQ(r.currentStep(), 10u);
    EXPECT_TRUE(rt.quitRequested());
    EXPECT_EQ(rt.exitCode(), 0);
    EXPECT_EQ(username->text(), "alice");
    EXPECT_EQ(endEdits, std::vector<std::string>{"alice"});  // Enter ended the edit once
    // One press each comes from the space key, from "Gameplay/Jump" and from the hold, which
    // counts once although it lasts five frames. The hold names the action without its map, and it
    // is still found.
    EXPECT_EQ(actions->jumpPresses, 3);
    // One frame for each press, five for the hold: the key and the action
    // go down and up through the keyboard device, a frame at a time.
    EXPECT_EQ(actions->jumpHeldFrames, 7);
    // No gamepad was there: pressing its action added one.
    EXPECT_EQ(actions->firePresses, 1);
    EXPECT_NE(input::Input(rt).GetGamepad(), nullptr);
}

// Under a control scheme only that scheme's bindings are pressed: here the
// keyboard's, although the gamepad binding comes first.
TEST_F(ScriptScene, AnActionIsPressedThroughABindingOfTheActiveScheme) {
    input::InputAction use("Use", input::ActionType::Button);
    input::InputBinding pad, key;
    pad.path = "<Gamepad>/buttonNorth";
    pad.groups = {"Gamepad"};
    key.path = "<Keyboard>/e";
    key.groups = {"Keyboard"};
    use.AddBinding(pad);
    use.AddBinding(key);
    input::InputActionMap map("Tools");
    map.AddAction(use);
    input::InputActionAsset asset("Schemes");
    asset.AddMap(std::move(map));
    // The asset is moved into the input system, so the mask and the enabling below must go through
    // the returned reference; the local object must not be relied on any more.
    input::InputActionAsset& added = input::Input(rt).AddAsset(std::move(asset));
    // The mask has to match a name in the binding's groups, here the "Keyboard" given to the key
    // binding.
    added.SetBindingMask("Keyboard");
    added.Enable();
    // This hold gives no number of frames, and the key is still down when the script has ended.
    // That lets the checks below read the pressed state after the run.
    ScriptRunner& r = Run(R"({"do": "hold", "action": "Tools/Use"})");
    EXPECT_FALSE(r.failed()) << r.failure();
    // A press through the gamepad binding would have added a gamepad, as it does for the Fire
    // action in the test above, so its absence shows that this binding was left alone.
    EXPECT_EQ(input::Input(rt).GetGamepad(), nullptr);
    // An assertion that stops the test, because the next line dereferences the keyboard.
    ASSERT_NE(input::Input(rt).GetKeyboard(), nullptr);
    EXPECT_TRUE(input::Input(rt).GetKeyboard()->IsPressed("e"));
    EXPECT_TRUE(input::Input(rt).FindAction("Tools/Use")->IsPressed());
}

// The first expect proves that the popup starts out inactive, so the waitUntil cannot pass on its
// first look.
TEST_F(ScriptScene, WaitUntilSeesWhatAppearsLater) {
    canvas->AddComponent<ShowLater>(popup, 20);
    ScriptRunner& r = Run(R"(
        {"do": "expect", "path": "Canvas/Popup", "active": false},
        {"do": "waitUntil", "path": "Canvas/Popup", "active": true, "timeout": 2},
        {"do": "expect", "path": "Canvas/Popup", "exists": true})");
    EXPECT_FALSE(r.failed()) << r.failure();
    EXPECT_TRUE(popup->activeSelf());
    // The lower bound shows that the script waited for the popup; the upper one shows that it went
    // on soon after, long before the 2 s time-out.
    EXPECT_GE(framesRun, 19);
    EXPECT_LE(framesRun, 23);
}

// One state of the Ok button: how to bring it about, whether a person could operate it then, and
// the exact text that must describe it. A null setup leaves the scene as it was built.
struct InteractableCase {
    const char* name;
    std::function<void(ScriptScene&)> setup;
    bool interactable;
    const char* state;
};

class ScriptInteractable : public ScriptScene,
                           public ::testing::WithParamInterface<InteractableCase> {};

// A control takes input only while shown, switched on and under no canvas
// group that turns input off; the state says which of them stops it.
TEST_P(ScriptInteractable, ReadsWhetherAPersonCouldOperateTheControl) {
    const InteractableCase& c = GetParam();
    if (c.setup) c.setup(*this);
    // Asks for both answers in the same scene. For a button that is switched off, expecting true
    // must not hold and expecting false must. The state text has to be the same both times, since
    // it describes the control and not the outcome.
    for (bool expected : {true, false}) {
        // The condition is filled in by hand and evaluated directly, so this test needs neither a
        // script nor a frame.
        ScriptCondition condition;
        condition.kind = ConditionKind::Interactable;
        condition.path = "Canvas/LoginWindow/Ok";
        condition.expected = expected;
        ConditionResult result = EvaluateCondition(rt, condition);
        EXPECT_EQ(result.holds, expected == c.interactable) << expected;
        EXPECT_EQ(result.state, c.state);
    }
}

// The canvas group cases put the group on LoginWindow, the parent of the tested button, to show
// that a group acts on what lies below it. Hiding the window likewise makes the button inactive
// without touching the button itself.
INSTANTIATE_TEST_SUITE_P(
    States, ScriptInteractable,
    ::testing::Values(
        InteractableCase{"AsBuilt", nullptr, true, "it is interactable"},
        InteractableCase{"GroupAboveOff",
                         [](ScriptScene& s) {
                             s.loginWindow->AddComponent<ui::CanvasGroup>()->interactable = false;
                         },
                         false, "a canvas group at or above it takes no input"},
        InteractableCase{"DisabledGroupIgnored",
                         [](ScriptScene& s) {
                             auto* group = s.loginWindow->AddComponent<ui::CanvasGroup>();
                             group->interactable = false;
                             // The group's interactable flag stays false, so the expected result
                             // can come only from ignoring a group that is disabled.
                             group->SetEnabled(false);
                         },
                         true, "it is interactable"},
        InteractableCase{"WidgetOff",
                         [](ScriptScene& s) {
                             s.loginWindow->Find("Ok")->GetComponent<ui::Button>()->SetInteractable(false);
                         },
                         false, "its widget is switched off"},
        InteractableCase{"Hidden", [](ScriptScene& s) { s.loginWindow->SetActive(false); }, false,
                         "it is inactive"}),
    [](const ::testing::TestParamInfo<InteractableCase>& info) { return std::string(info.param.name); });

// The first step expects the control to be blocked and passes, so the failure has to come from
// steps[1]. The reason after the semicolon is the same state text that EvaluateCondition gives for
// a group above the control.
TEST_F(ScriptScene, AnExpectOnInteractableFailsWithWhatStopsTheControl) {
    loginWindow->AddComponent<ui::CanvasGroup>()->interactable = false;
    ScriptRunner& r = Run(R"(
        {"do": "expect", "path": "Canvas/LoginWindow/Ok", "interactable": false},
        {"do": "expect", "path": "Canvas/LoginWindow/Ok", "interactable": true})");
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.failure(),
              "test.json: steps[1] (expect): expected Canvas/LoginWindow/Ok is interactable; a "
              "canvas group at or above it takes no input");
}

TEST_F(ScriptScene, AQuitStepEndsTheRunWithItsCodeAndSkipsTheRest) {
    // The expect after the quit names an object that does not exist, so the run would fail if that
    // step were reached.
    ScriptRunner& r = Run(
        R"({"do": "quit", "code": 7}, {"do": "expect", "path": "Canvas/Nope", "exists": true})");
    EXPECT_FALSE(r.failed());
    EXPECT_EQ(rt.exitCode(), 7);
    // The quit at index 0 counts as done, so the index stands on the expect that was skipped.
    EXPECT_EQ(r.currentStep(), 1u);
}

struct DragCase {
    const char* step;
    // Where the handle must see the release. For an offset it is the press position plus the
    // offset: (100, 600) plus (300, -100) gives (400, 500). For a target object it is the point
    // the pointer was sent to on that object.
    Vector2 end;
};

class ScriptDrag : public ScriptScene, public ::testing::WithParamInterface<DragCase> {};

// The handle records what the drag events tell it, so the test checks what an object receives and
// not what the runner meant to send. Both cases must start from the same press position.
TEST_P(ScriptDrag, PressesOnTheObjectAndReleasesWhereItWasSent) {
    ScriptRunner& r = Run(GetParam().step);
    EXPECT_FALSE(r.failed()) << r.failure();
    EXPECT_TRUE(handle->began);
    EXPECT_TRUE(handle->ended);
    EXPECT_EQ(handle->pressedAt, Vector2(100, 600));
    EXPECT_EQ(handle->endedAt, GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(
    ByAndTo, ScriptDrag,
    ::testing::Values(
        DragCase{R"({"do": "drag", "path": "Canvas/Handle", "by": [300, -100], "steps": 4})",
                 {400, 500}},
        DragCase{R"({"do": "drag", "path": "Canvas/Handle", "to": "Canvas/Bin"})", {1000, 600}}),
    [](const ::testing::TestParamInfo<DragCase>& info) {
        // The case has no name field, so the name is derived from the step's text. Test names must
        // be unique within a suite, so another case that uses "to", or another that does not,
        // would need a different way of naming.
        return std::string(info.param.step).find("\"to\"") != std::string::npos ? "ToAnotherObject" : "ByAnOffset";
    });

struct FailureCase {
    const char* name;
    // Changes the scene before the script starts, for example by hiding the window or showing the
    // cover. May be null.
    std::function<void(ScriptScene&)> setup;
    const char* step;  // runs as steps[1], after a one-frame wait
    // The whole failure text, compared exactly, from the script's name to the reason. A change to
    // the runner's wording has to be repeated here.
    const char* message;
};

class ScriptFailure : public ScriptScene, public ::testing::WithParamInterface<FailureCase> {};

// A failed step logs the file, the step and the reason, quits with the
// failure code and runs nothing after it.
TEST_P(ScriptFailure, EndsTheRunWithAClearMessage) {
    const FailureCase& c = GetParam();
    if (c.setup) c.setup(*this);
    // Must exist before Run, because the failure is logged while the script runs.
    ScopedLogCapture log;
    // The one-frame wait puts the tested step at index 1, so the index in the message is not just
    // a starting value of zero. The quit that follows must not be reached.
    ScriptRunner& r = Run(std::string(R"({"do": "wait", "frames": 1}, )") + c.step +
                          R"(, {"do": "quit", "code": 9})");
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.failure(), c.message);
    EXPECT_TRUE(log.Contains(std::string("[script] ") + c.message));
    EXPECT_EQ(rt.exitCode(), kScriptFailedExitCode);
    // A failed step does not advance the index, so it still points at that step and not at the
    // quit after it.
    EXPECT_EQ(r.currentStep(), 1u);
}

// Failure messages name the case.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// For a path that leads nowhere, the message names the first part that could not be found: the
// root in "Canvass/Status", but the child in "Canvas/Status/Icon", where it also lists the
// children that do exist. A click is refused for four different reasons: the object is missing, it
// is inactive, something covers it, or nothing at its centre takes the pointer. An expect fails at
// once, while a waitUntil fails only when its time-out has passed, and then reports the last
// state.
INSTANTIATE_TEST_SUITE_P(
    Steps, ScriptFailure,
    ::testing::Values(
        FailureCase{
            "WrongText", nullptr, R"({"do": "expect", "path": "Canvas/Status", "text": "nope"})",
            "test.json: steps[1] (expect): expected Canvas/Status shows \"nope\"; it shows \"\""},
        FailureCase{"StillThere", nullptr,
                    R"({"do": "expect", "path": "Canvas/Status", "exists": false})",
                    "test.json: steps[1] (expect): expected Canvas/Status is gone; it is there"},
        FailureCase{"Missing", nullptr, R"({"do": "click", "path": "Canvas/LoginWindow/Cancel"})",
                    "test.json: steps[1] (click): no object at Canvas/LoginWindow/Cancel: "
                    "Canvas/LoginWindow has no "
                    "child \"Cancel\" (its children: Username, Ok)"},
        FailureCase{"NoSuchRoot", nullptr,
                    R"({"do": "expect", "path": "Canvass/Status", "text": ""})",
                    "test.json: steps[1] (expect): expected Canvass/Status shows \"\"; it is not "
                    "there: no root "
                    "canvas or root object is named \"Canvass\""},
        FailureCase{
            "NoChildren", nullptr,
            R"({"do": "expect", "path": "Canvas/Status/Icon", "exists": true})",
            "test.json: steps[1] (expect): expected Canvas/Status/Icon exists; it is not there: "
            "Canvas/Status has no child \"Icon\" (its children: none)"},
        FailureCase{"Inactive", [](ScriptScene& s) { s.loginWindow->SetActive(false); },
                    R"({"do": "click", "path": "Canvas/LoginWindow/Ok"})",
                    "test.json: steps[1] (click): Canvas/LoginWindow/Ok is inactive"},
        FailureCase{"Covered", [](ScriptScene& s) { s.cover->SetActive(true); },
                    R"({"do": "click", "path": "Canvas/LoginWindow/Ok"})",
                    "test.json: steps[1] (click): Canvas/LoginWindow/Ok is covered by Canvas/Cover "
                    "at (640, 300)"},
        FailureCase{"NothingUnderThePointer", nullptr,
                    R"({"do": "click", "path": "Canvas/Status"})",
                    "test.json: steps[1] (click): nothing takes the pointer at (640, 100), the "
                    "centre of Canvas/Status"},
        FailureCase{
            "NoFocus", nullptr, R"({"do": "type", "path": "Canvas/LoginWindow", "text": "x"})",
            "test.json: steps[1] (type): Canvas/LoginWindow did not take the keyboard focus"},
        FailureCase{"UnknownAction", nullptr, R"({"do": "press", "action": "Gameplay/Dance"})",
                    "test.json: steps[1] (press): no input action \"Gameplay/Dance\""},
        FailureCase{"NothingDrawn", nullptr, R"({"do": "screenshot", "file": "never.png"})",
                    "test.json: steps[1] (screenshot): nothing is drawn in this role"},
        FailureCase{
            "TimedOut", nullptr,
            R"({"do": "waitUntil", "path": "Canvas/Popup", "active": true, "timeout": 0.5})",
            "test.json: steps[1] (waitUntil): timed out after 0.5 s waiting until Canvas/Popup is "
            "active; it is inactive"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The popup is inactive but does exist, so the condition cannot become true and the time-out is
// the only way out.
TEST_F(ScriptScene, AWaitUntilGivesUpAfterItsTimeOutOnTheRealClock) {
    rt.time().timeScale = 0;  // a paused game does not stop the clock of the time-out
    ScriptRunner& r =
        Run(R"({"do": "waitUntil", "path": "Canvas/Popup", "exists": false, "timeout": 0.5})");
    EXPECT_TRUE(r.failed());
    // Half a second takes about 30 frames here, which makes a frame about 1/60 s. The upper bound
    // leaves two frames to spare and would catch a time-out that ran late.
    EXPECT_GE(framesRun, 30);
    EXPECT_LE(framesRun, 32);
}

}  // namespace
}  // namespace engine::automation::test
