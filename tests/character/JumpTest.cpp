// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/character/Jump.h"
#include "engine/physics/Rigidbody.h"
#include "tests/character/CharacterTestScene.h"

namespace engine::character {
namespace {

using test::CharacterTestScene;

// Checks a jump from take-off to landing through the ability interface. The character must first
// settle on the ground, then TryStartAbility reports whether a jump began, and stepping the scene
// plays it out. The ability has to refuse a second start in the air and end by itself on landing,
// and it may not start on a kinematic body.
TEST(JumpTest, RisesAboutItsHeightLandsAndEndsOnLanding) {
    CharacterTestScene s;
    CharacterLocomotion* c = s.Character({0, 0, 0});
    s.rt.StepSeconds(0.3, test::kFrame);
    ASSERT_TRUE(c->grounded());
    ASSERT_NE(c->GetAbility<Jump>(), nullptr);
    ASSERT_TRUE(c->TryStartAbility<Jump>());
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
        s.rt.Step(test::kFrame);
        peak = std::max(peak, c->transform().position().y);
        if (i == 5) EXPECT_FALSE(c->TryStartAbility<Jump>()) << "no second jump in the air";
    }
    // The ballistic peak is v² / 2g: a take-off at 4 m/s, for example, would reach 16 / 19.62 =
    // 0.82 m.
    const float expected = kJumpSpeedMetresPerSecond * kJumpSpeedMetresPerSecond / (2 * 9.81f);
    EXPECT_NEAR(peak, expected, 0.1f);
    s.rt.StepSeconds(1, test::kFrame);
    EXPECT_TRUE(c->grounded());
    EXPECT_FALSE(c->IsAbilityActive<Jump>());
    EXPECT_TRUE(c->TryStartAbility<Jump>()) << "a new jump once landed";
}

TEST(JumpTest, AHeldBodyDoesNotJump) {
    CharacterTestScene s;
    CharacterLocomotion* c = s.Character({0, 0, 0});
    s.rt.StepSeconds(0.3, test::kFrame);
    // The body is held only after settling, so the refusal cannot be due to being airborne.
    c->body()->SetKinematic(true);
    EXPECT_FALSE(c->TryStartAbility<Jump>());
}

}  // namespace
}  // namespace engine::character
