// SPDX-License-Identifier: MIT
// The mobile control set as the scenes build it: shown on touch platforms and
// kept off on desktops, its stick driving the locomotion it is handed; and
// the stick-times-multiplier composite.

#include <gtest/gtest.h>

#include <vector>

#include "TouchFixture.h"
#include "engine/character/CharacterLocomotion.h"
#include "engine/character/CreateCharacter.h"
#include "engine/input/InputRuntimeSystem.h"
#include "engine/input/LoadInputActionAsset.h"
#include "engine/physics/PhysicsSystem.h"
#include "scenes/TouchControls.h"
#include "src/input/touch/CreateMobileControls.h"
#include "src/input/touch/CustomComposite.h"
#include "src/input/touch/EnhancedOnScreenButton.h"
#include "src/input/touch/JoyStickPlatformCheck.h"
#include "src/input/touch/OnScreenYoke.h"
#include "src/input/touch/PersonMobileControl.h"
#include "src/input/touch/TouchLookPanel.h"
#include "src/ui/InterfaceTemplates.h"
#include "src/ui/localization/LocalizedText.h"

namespace touch_testing {
namespace {

using engine::Vector2;
using Velmara3D::UI::Basic::CreateMobileControls;
using Velmara3D::UI::Basic::EnhancedOnScreenButton;
using Velmara3D::UI::Basic::MobileControls;
using Velmara3D::UI::Basic::Localization::LocalizedText;

// Builds the touch controls through their factories, steps the runtime and checks three things:
// which objects are active, what the stick writes into a character's locomotion, and how the
// composite scales a stick. Each fixture-based test sets the scene up before its Step, because the
// links and the desktop check are expected only after a frame has run. The composite tests work
// without the fixture, on bare values or on an input system of their own. Tests that switch the
// platform leave it switched; the fixture's destructor puts the desktop back.
class MobileControlsTest : public TouchFixture {};

TEST_F(MobileControlsTest, StayOffOnDesktopsAndComeOnOnTouchPlatforms) {
    for (auto platform : {engine::RuntimePlatform::LinuxPlayer, engine::RuntimePlatform::Android}) {
        // The platform has to be chosen before the set is created, because the activity checked
        // below is decided during creation.
        engine::Application::SetPlatform(platform);
        const bool touch = platform == engine::RuntimePlatform::Android;
        SCOPED_TRACE(touch ? "touch platform" : "desktop");
        MobileControls set = CreateMobileControls(*canvasObject);
        // Checked before any Step, so the controls cannot show for one frame on a desktop and then
        // vanish.
        EXPECT_EQ(set.controls->activeSelf(), touch) << "from the first frame on";
        rt.Step(1.0 / 60);
        // The holder stays active on both platforms; only the controls object beneath it is
        // switched off.
        EXPECT_TRUE(set.holder->activeInHierarchy());
        EXPECT_EQ(set.controls->activeInHierarchy(), touch);
        EXPECT_EQ(set.controls->name(), "MobileControls");
        ASSERT_NE(set.stick, nullptr);
        ASSERT_NE(set.lookPanel, nullptr);
        EXPECT_EQ(set.movement->movementStick.get(), set.stick);
        // Passing true includes inactive objects. Without it the desktop pass, whose controls are
        // off, would find no buttons.
        auto buttons = set.controls->GetComponentsInChildren<EnhancedOnScreenButton>(true);
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0]->m_ButtonAction, "Jump");
        EXPECT_EQ(buttons[0]->object().GetComponentInChildren<LocalizedText>(true)->text.id,
                  std::optional<std::string>("touch-jump"));
        EXPECT_EQ(buttons[1]->m_ButtonAction, "Action");
        // Both passes share one canvas, so the first set is removed at once rather than left
        // beside the second.
        rt.DestroyImmediate(set.holder);
    }
}

TEST_F(MobileControlsTest, ACheckThatSeesADesktopHidesWhatItWasGiven) {
    // No platform is set here: the test relies on the desktop platform that the fixture restores
    // after each test.
    engine::Object* controls = Panel("Controls", {0, 0}, {1, 1});
    engine::Object::Create("Check")->AddComponent<JoyStickPlatformCheck>()->mobileControls =
        controls;
    rt.Step(1.0 / 60);
    EXPECT_FALSE(controls->activeSelf());
}

TEST_F(MobileControlsTest, TheStickDrivesTheCharacterTheMainCameraViews) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::physics::CreatePhysicsWorld(rt, *rt.activeScene());
    // The controls come before the character, so the locomotion cannot be handed over at creation
    // and has to be found during the Step.
    MobileControls set = CreateMobileControls(*canvasObject);
    engine::character::CharacterOptions options;
    options.withCamera = true;
    auto* locomotion = engine::character::CreateCharacter(nullptr, options)
                           ->GetComponent<engine::character::CharacterLocomotion>();
    // A non-zero starting value makes the later zero meaningful: it shows that the idle stick
    // wrote to the vector, not that nobody touched it.
    locomotion->rawInputVector = {0.3f, 0.3f};
    rt.Step(1.0 / 60);
    EXPECT_EQ(set.movement->target.get(), locomotion) << "found through the main camera's rig";
    EXPECT_EQ(locomotion->rawInputVector, Vector2(0, 0)) << "an untouched stick holds still";

    // A press in the lower left quarter brings the floating base under the
    // finger; pulling right by the stick's range is full deflection.
    const Vector2 press{200, 150};
    pointer.MoveTo(press);
    pointer.Press();
    pointer.MoveTo(press + Vector2{Velmara3D::UI::Basic::kMobileStickRange, 0});
    // The test takes no Step of its own after the move, so the pull must have reached the
    // locomotion by the time MoveTo returns.
    EXPECT_NEAR(locomotion->rawInputVector.x, 1, 1e-4);
    EXPECT_NEAR(locomotion->rawInputVector.y, 0, 1e-4);
    pointer.Release();
    EXPECT_EQ(locomotion->rawInputVector, Vector2(0, 0));
}

TEST_F(MobileControlsTest, TheMainSceneKeepsThemBeneathTheInterfaceAndOffOnDesktops) {
    // The scene builder makes its own canvas, separate from the fixture's, and registers the
    // composite as part of the same call.
    Velmara3D::Scenes::BuildTouchControls(rt);
    rt.Step(1.0 / 60);
    EXPECT_TRUE(engine::input::Input(rt).Composites().Contains(CustomComposite::kName));
    engine::Object* canvasObject = rt.FindObject("TouchControlsCanvas");
    ASSERT_NE(canvasObject, nullptr);
    EXPECT_LT(canvasObject->GetComponent<engine::ui::Canvas>()->sortingOrder(),
              Velmara3D::UI::kInterfaceCanvasSortingOrder);
    // The search must include inactive objects, since on a desktop the movement control sits under
    // a switched-off parent.
    auto* movement = rt.FindObjectOfType<PersonMobileControl>(true);
    ASSERT_NE(movement, nullptr);
    EXPECT_FALSE(movement->object().activeInHierarchy());
    // The whole screen stays free for the pointer on a desktop.
    pointer.MoveTo({1000, 300});
    EXPECT_EQ(pointer.eventSystem().hoveredObject(), nullptr);
}

TEST(CustomCompositeTest, ScalesTheStickByTheMultiplierAndTheFactor) {
    const CustomComposite composite(2);
    using engine::input::InputValue;
    // The order of the parts matters: stick first, multiplier second. Here 0.5 * 0.5 * 2 gives 0.5
    // and -0.25 * 0.5 * 2 gives -0.25, so the stick comes back unchanged.
    const InputValue parts[] = {InputValue::Vector({0.5f, -0.25f}), InputValue::Scalar(0.5f)};
    EXPECT_EQ(composite.ReadValue(parts), Vector2(0.5f, -0.25f));
    const InputValue noMultiplier[] = {InputValue::Vector({1, 1}), InputValue::Scalar(0)};
    EXPECT_EQ(composite.ReadValue(noMultiplier), Vector2(0, 0));
}

TEST(CustomCompositeTest, WorksInAnActionFileOnceRegistered) {
    engine::input::InputSystem input;
    engine::input::Gamepad& pad = input.AddGamepad();
    const char* json = R"({"name": "Touch", "maps": [{"name": "Gameplay", "actions": [
      {"name": "Move", "type": "value", "controlType": "vector2", "bindings": [
        {"composite": "CustomComposite", "parameters": {"scaleFactor": 2},
         "parts": {"stick": "<Gamepad>/leftStick", "multiplier": "<Gamepad>/rightTrigger"}}]}]}]})";
    // The parser resolves composite names through the registry it is given, so the same text fails
    // here and parses after Register.
    EXPECT_FALSE(engine::input::ParseInputActionAsset(json, input.Composites()).asset)
        << "unknown before it is registered";
    CustomComposite::Register(input.Composites());
    auto result = engine::input::ParseInputActionAsset(json, input.Composites());
    ASSERT_TRUE(result.asset) << result.error;
    engine::input::InputActionAsset& asset = input.AddAsset(std::move(*result.asset));
    asset.Enable();
    // The device values are injected between BeginFrame and Update, and the action is read only
    // after Update has evaluated its bindings.
    input.BeginFrame(0.1);
    pad.InjectStick("leftStick", {0.5f, 0});
    pad.InjectTrigger("rightTrigger", 0.75f);
    input.Update();
    // 0.5 from the stick * 0.75 from the trigger * the factor 2 = 0.75.
    EXPECT_NEAR(input.FindAction("Move")->ReadVector2().x, 0.75f, 1e-5);

    std::string error;
    // A parameter of the wrong type yields no composite, and the error text names the parameter so
    // that a bad action file can be traced.
    EXPECT_FALSE(CustomComposite::FromJson({{"scaleFactor", "big"}}, error));
    EXPECT_NE(error.find("scaleFactor"), std::string::npos);
}

}  // namespace
}  // namespace touch_testing
