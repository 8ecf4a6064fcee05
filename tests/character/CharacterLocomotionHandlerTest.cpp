// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/character/CharacterLocomotionHandler.h"
#include "engine/character/Jump.h"
#include "engine/input/CharacterActionNames.h"
#include "tests/character/CharacterTestScene.h"

namespace engine::character {
namespace {

using test::CharacterTestScene;
namespace Names = input::CharacterActionNames;

// Input whose axes and button presses a test sets by name.
class ScriptedCharacterInput : public input::CharacterInputBase {
  public:
    // The transparent comparator std::less<> lets find() take the string_view directly, without
    // building a std::string for each lookup.
    std::map<std::string, float, std::less<>> axes;
    // Only one name fits, so pressing another button releases the previous one. The held and the
    // down query both match it for as long as it stays set, and a release is never reported.
    std::string pressed;  // the button that reads as down this frame
    Vector2 GetMousePosition() override { return {}; }

  protected:
    bool GetButtonInternal(std::string_view n) override { return pressed == n; }
    bool GetButtonDownInternal(std::string_view n) override { return pressed == n; }
    bool GetButtonUpInternal(std::string_view) override { return false; }
    float GetAxisInternal(std::string_view n) override {
        auto it = axes.find(n);
        return it == axes.end() ? 0.0f : it->second;
    }
    float GetAxisRawInternal(std::string_view n) override { return GetAxisInternal(n); }
};

TEST(CharacterLocomotionHandlerTest, FeedsMovementLookZoomAndTheSwitchFromTheInput) {
    CharacterTestScene s;
    auto* input = s.rt.CreateObject("Input")->AddComponent<ScriptedCharacterInput>();
    CharacterLocomotion* c = s.Character({0, 0, 0}, 0, true);
    auto* handler = c->GetComponent<CharacterLocomotionHandler>();
    ASSERT_NE(handler, nullptr);
    CameraController* cam = c->cameraController.get();
    EXPECT_EQ(input->targetInputProxy.get(), handler);

    input->axes[std::string(Names::kVertical)] = 1;
    input->axes[std::string(Names::kMouseX)] = 5;
    input->axes[std::string(Names::kMouseScrollWheel)] = 1;
    // Both values are read before the step, because the checks below measure the change made by a
    // single frame: five mouse units of yaw, and one scroll unit that brings the camera closer.
    const float yaw = cam->yaw(), distance = cam->thirdPersonDistance;
    s.rt.Step(test::kFrame);
    EXPECT_EQ(c->rawInputVector, (Vector2{0, 1}));
    EXPECT_NEAR(cam->yaw(), yaw + 5 * handler->lookDegreesPerUnit, 1e-3f);
    EXPECT_NEAR(cam->thirdPersonDistance, distance - handler->zoomMetresPerUnit, 1e-4f);

    input->axes.clear();
    input->pressed = std::string(Names::kTogglePerspective);
    s.rt.Step(test::kFrame);
    EXPECT_TRUE(cam->firstPerson());

    // An ability's start button starts it.
    s.rt.StepSeconds(0.3, test::kFrame);
    input->pressed = std::string(Names::kJump);
    s.rt.Step(test::kFrame);
    EXPECT_TRUE(c->IsAbilityActive<Jump>());

    // Blocked gameplay input reads as nothing.
    input->pressed.clear();
    // The axis is pushed again so that the zero wish below can only come from the block, not from
    // an idle stick.
    input->axes[std::string(Names::kVertical)] = 1;
    input->EnableGameplayInput(false);
    s.rt.Step(test::kFrame);
    EXPECT_EQ(c->rawInputVector, (Vector2{0, 0}));

    // Disabled, the handler lets the input go and zeroes the wish.
    input->EnableGameplayInput(true);
    // With input allowed again and the axis still at 1, this frame feeds the handler once more
    // before it is disabled.
    s.rt.Step(test::kFrame);
    handler->SetEnabled(false);
    // No step runs after SetEnabled(false), so the release and the zeroed wish must happen inside
    // that call.
    EXPECT_FALSE(input->targetInputProxy);
    EXPECT_EQ(c->rawInputVector, (Vector2{0, 0}));
}

}  // namespace
}  // namespace engine::character
