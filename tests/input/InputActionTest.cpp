// SPDX-License-Identifier: MIT
#include "InputTestSupport.h"
#include "engine/input/InputAction.h"
#include "engine/input/ScriptedDevice.h"

namespace engine::input::testing {
namespace {

// Follows actions from injected device input to what callers read: value, held state, press and
// release edges, and the active control. Each test injects input inside Frame() and checks the
// action afterwards, since edges belong to a single frame while held keys and stick positions last
// until they are changed. The asset gives several actions bindings on more than one device, so
// tests can let them compete, mask one scheme, disable a map or remove a device. The last tests
// cover enabling, masking and copying, where state must neither leak nor produce false edges.
constexpr const char* kAsset = R"({
  "name": "Test",
  "controlSchemes": [{"name": "Keyboard"}, {"name": "Gamepad"}],
  "maps": [
    {"name": "Gameplay", "actions": [
      {"name": "Action", "type": "button", "bindings": [
        {"path": "<Keyboard>/f", "groups": ["Keyboard"]},
        {"path": "<Gamepad>/buttonEast", "groups": ["Gamepad"]}]},
      {"name": "Move", "type": "value", "controlType": "vector2", "bindings": [
        {"composite": "2DVector", "parts": {"up": "<Keyboard>/w", "down": "<Keyboard>/s",
                                            "left": "<Keyboard>/a", "right": "<Keyboard>/d"}},
        {"path": "<Gamepad>/leftStick"}]},
      {"name": "Throttle", "type": "value", "controlType": "axis", "bindings": [
        {"path": "<Gamepad>/leftStick/y"},
        {"path": "<Stick>/slider"}]},
      {"name": "Fire", "type": "button", "bindings": [
        {"path": "<Mouse>/leftButton"}, {"path": "<Gamepad>/rightTrigger"}]}
    ]},
    {"name": "UI", "actions": [
      {"name": "Submit", "type": "button", "bindings": [{"path": "<Keyboard>/enter"}]}
    ]}
  ]
})";

// Keeps a pointer to the loaded asset for the tests that mask, disable or copy it. The pointer
// does not own the asset.
class InputActionTest : public InputFixture {
  protected:
    InputActionTest() { asset = &Load(kAsset); }
    InputActionAsset* asset = nullptr;
};

TEST_F(InputActionTest, PressHoldReleaseAcrossFrames) {
    InputAction& action = Action("Action");
    struct Step {
        const char* what;
        // May be empty, meaning the frame passes without new input. It has to be tested before the
        // call, because calling an empty std::function throws.
        std::function<void(Keyboard&)> inject;
        bool held, pressed, released;
    };
    // The steps form one sequence and depend on their order: f stays down from "press" to
    // "release". Each edge is true in exactly one step, while held is true from the press up to
    // the last step before the release.
    const Step steps[] = {
        {"idle", {}, false, false, false},
        {"press", [](Keyboard& k) { k.Press("f"); }, true, true, false},
        {"hold", {}, true, false, false},
        {"hold again", {}, true, false, false},
        {"release", [](Keyboard& k) { k.Release("f"); }, false, false, true},
        {"idle after", {}, false, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Frame([&] {
            if (step.inject) step.inject(keyboard);
        });
        EXPECT_EQ(action.IsPressed(), step.held);
        EXPECT_EQ(action.WasPressedThisFrame(), step.pressed);
        EXPECT_EQ(action.WasReleasedThisFrame(), step.released);
    }
}

TEST_F(InputActionTest, PressAndReleaseWithinOneFrameGivesBothEdges) {
    InputAction& action = Action("Action");
    // The key is up again by the end of the frame, so comparing only the end states of two frames
    // would miss the tap. Both edges are reported although the action does not read as held.
    Frame([&] {
        keyboard.Press("f");
        keyboard.Release("f");
    });
    EXPECT_TRUE(action.WasPressedThisFrame());
    EXPECT_TRUE(action.WasReleasedThisFrame());
    EXPECT_FALSE(action.IsPressed());
    // An empty frame is enough to clear both edges.
    Frame();
    EXPECT_FALSE(action.WasPressedThisFrame());
    EXPECT_FALSE(action.WasReleasedThisFrame());
}

TEST_F(InputActionTest, SecondControlDoesNotRepressAHeldAction) {
    InputAction& action = Action("Action");
    Frame([&] { keyboard.Press("f"); });
    // The action is already held by the key, so a second control going down makes no new press
    // edge. The release edge likewise waits until the last control lets go.
    Frame([&] { gamepad.InjectButton("buttonEast", true); });
    EXPECT_FALSE(action.WasPressedThisFrame());
    Frame([&] { keyboard.Release("f"); });
    EXPECT_TRUE(action.IsPressed()) << "the pad button still holds it";
    EXPECT_FALSE(action.WasReleasedThisFrame());
    Frame([&] { gamepad.InjectButton("buttonEast", false); });
    EXPECT_TRUE(action.WasReleasedThisFrame());
}

TEST_F(InputActionTest, LargestMagnitudeBindingWinsAndIsTheActiveControl) {
    InputAction& fire = Action("Fire");
    // The value passes through as 0.3 even though it is too small to count as a press. The trigger
    // is already the active control, which takes actuation and not a press.
    Frame([&] { gamepad.InjectTrigger("rightTrigger", 0.3f); });
    EXPECT_FLOAT_EQ(fire.ReadFloat(), 0.3f);
    EXPECT_FALSE(fire.IsPressed()) << "below the press point";
    ASSERT_TRUE(fire.ActiveControl());
    EXPECT_EQ(fire.ActiveControl()->path, "<Gamepad>/rightTrigger");
    EXPECT_TRUE(fire.ActiveControl()->isButton);

    // The trigger stays at 0.3, so the two bindings compete and the button's 1.0 takes over as
    // value and active control.
    Frame([&] { mouse.InjectButton("leftButton", true); });
    EXPECT_FLOAT_EQ(fire.ReadFloat(), 1.0f);
    EXPECT_EQ(fire.ActiveControl()->path, "<Mouse>/leftButton");
    EXPECT_TRUE(fire.ActiveControl()->wasPressedThisFrame);

    Frame([&] {
        mouse.InjectButton("leftButton", false);
        gamepad.InjectTrigger("rightTrigger", 0);
    });
    EXPECT_FALSE(fire.ActiveControl()) << "nothing actuated, no active control";
    std::vector<ControlInfo> controls = fire.Controls();
    ASSERT_EQ(controls.size(), 2u);
    // Controls() still lists both controls when neither is actuated. The first entry is the mouse
    // button, which is bound first; the trigger never got as far as a press, so it has no release
    // to report.
    EXPECT_TRUE(controls[0].wasReleasedThisFrame);
}

TEST_F(InputActionTest, StickVectorAndItsAxisResolve) {
    Frame([&] { gamepad.InjectStick("leftStick", {0.25f, -0.75f}); });
    // Exact comparison works here because 0.25 and 0.75 have exact float representations.
    EXPECT_EQ(Action("Move").ReadVector2(), Vector2(0.25f, -0.75f));
    // Throttle is bound to leftStick/y, so one injected stick feeds a vector action and a scalar
    // action at once.
    EXPECT_FLOAT_EQ(Action("Throttle").ReadFloat(), -0.75f);
    EXPECT_FALSE(Action("Move").ActiveControl()->isButton);
}

TEST_F(InputActionTest, DeviceOfAnyLayoutBindsByName) {
    InputAction& throttle = Action("Throttle");
    // The asset was loaded before this device existed, so its <Stick>/slider binding has to be
    // connected when the device is added.
    auto stick = std::make_unique<ScriptedDevice>("Stick");
    stick->AddAxis("slider");
    // Ownership moves to the input system, which hands back a reference to the base type. The cast
    // is valid because the object was created as a ScriptedDevice just above.
    ScriptedDevice& device = static_cast<ScriptedDevice&>(input.AddDevice(std::move(stick)));
    Frame([&] { device.InjectControl("slider", 0.9f); });
    EXPECT_FLOAT_EQ(throttle.ReadFloat(), 0.9f);

    // The active control must be gone at once, without waiting for the next frame. The value is
    // checked only after one. The device reference is not used again after this call.
    ASSERT_TRUE(input.RemoveDevice(device));
    EXPECT_FALSE(throttle.ActiveControl()) << "no reference to a removed device";
    Frame();
    EXPECT_FLOAT_EQ(throttle.ReadFloat(), 0.0f);
}

TEST_F(InputActionTest, DisabledMapReadsZeroAndIgnoresPresses) {
    InputAction& move = Action("Move");
    InputAction& submit = Action("UI/Submit");
    Frame([&] {
        keyboard.Press("w");
        keyboard.Press("enter");
    });
    EXPECT_EQ(move.ReadVector2(), Vector2(0, 1));
    ASSERT_TRUE(input.DisableMap("Gameplay"));
    EXPECT_EQ(move.ReadVector2(), Vector2(0, 0)) << "cleared at once";
    // The w key is still down, so this frame shows that a disabled map does not pick up held input
    // again.
    Frame();
    EXPECT_EQ(move.ReadVector2(), Vector2(0, 0));
    EXPECT_FALSE(move.IsPressed());
    EXPECT_FALSE(move.ActiveControl());
    EXPECT_TRUE(submit.IsPressed()) << "other maps keep running";

    // Submit is held when its map is disabled. The real key release that follows must not surface
    // as a release edge.
    input.DisableMap("UI");
    Frame([&] { keyboard.Release("enter"); });
    EXPECT_FALSE(submit.WasReleasedThisFrame());
}

TEST_F(InputActionTest, KeyHeldWhileAMapIsEnabledIsNotANewPress) {
    input.DisableMap("Gameplay");
    Frame([&] { keyboard.Press("f"); });
    input.EnableMap("Gameplay");
    // The key went down while the map was off. Once enabled, the action reads as held without a
    // press edge, yet letting go later does count as a release.
    Frame();
    InputAction& action = Action("Action");
    EXPECT_TRUE(action.IsPressed());
    EXPECT_FALSE(action.WasPressedThisFrame());
    Frame([&] { keyboard.Release("f"); });
    EXPECT_TRUE(action.WasReleasedThisFrame());
}

TEST_F(InputActionTest, BindingMaskKeepsOnlyThatSchemesBindings) {
    InputAction& action = Action("Action");
    asset->SetBindingMask("Gamepad");
    Frame([&] { keyboard.Press("f"); });
    EXPECT_FALSE(action.IsPressed());
    Frame([&] { gamepad.InjectButton("buttonEast", true); });
    EXPECT_TRUE(action.IsPressed());
    // The f key has been down since the first frame and was only masked out. Without the mask it
    // holds the action by itself once the pad button is released.
    asset->SetBindingMask(std::nullopt);
    Frame([&] { gamepad.InjectButton("buttonEast", false); });
    EXPECT_TRUE(action.IsPressed()) << "the key counts again";
}

TEST_F(InputActionTest, CopiedAssetHasItsOwnState) {
    // The copy is taken while the asset is still enabled, so it stays enabled when the original is
    // disabled. The lookups go through each asset because both contain Gameplay/Action and a
    // search over the whole system could not tell them apart.
    InputActionAsset& copy = input.AddAsset(*asset);
    asset->Disable();
    Frame([&] { keyboard.Press("f"); });
    EXPECT_FALSE(asset->FindAction("Gameplay/Action")->IsPressed());
    EXPECT_TRUE(copy.FindAction("Gameplay/Action")->IsPressed());
}

}  // namespace
}  // namespace engine::input::testing
