// SPDX-License-Identifier: MIT
// Walk and idle of a body of rigid limbs, driven by how fast its object
// moves: the state, the limbs' opposite swing, the rest after stopping, and
// a teleport that is no walk.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/character/LimbAnimator.h"
#include "engine/core/Runtime.h"

namespace engine::character {
namespace {

constexpr double kFrame = 1.0 / 60;

// The x angle of a bone in (-180, 180].
float Pitch(const Ref<Object>& bone) {
    float x = bone->transform().localRotation().EulerAngles().x;
    return x > 180 ? x - 360 : x;
}

struct BodyScene : ::testing::Test {
    Runtime rt;
    Object* body = rt.CreateObject("Body");
    LimbAnimator* animator = body->AddComponent<LimbAnimator>();
    Vector3 hipsRest{0, 0.82f, 0};

    BodyScene() {
        Object* hips = Object::Create("Hips", body);
        hips->transform().SetLocalPosition(hipsRest);
        animator->hips = hips;
        for (auto* bone : {&animator->leftArm, &animator->rightArm, &animator->leftLeg, &animator->rightLeg})
            *bone = Ref<Object>(Object::Create("Bone", hips));
        rt.Step(kFrame);
    }
    // Moves the body along +z at `speed` for `seconds`, one step per frame.
    void Walk(float speed, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            body->transform().SetPosition(body->transform().position() + Vector3{0, 0, speed * float(kFrame)});
            rt.Step(kFrame);
        }
    }
};

TEST_F(BodyScene, WalkingSwingsTheLegsAndArmsInOppositePhase) {
    EXPECT_EQ(animator->currentStateName(), LimbAnimator::kIdleState);
    float widest = 0;
    for (int i = 0; i < 120; ++i) {
        Walk(1.6f, kFrame);
        if (i < 30) continue;  // the swing grows in
        ASSERT_EQ(animator->currentStateName(), LimbAnimator::kWalkState);
        EXPECT_NEAR(Pitch(animator->leftLeg), -Pitch(animator->rightLeg), 0.01f);
        // The arm swings against its leg (the idle sway, a fraction of a degree, aside).
        EXPECT_LE(Pitch(animator->leftLeg) * Pitch(animator->leftArm), 1.0f);
        widest = std::max(widest, std::abs(Pitch(animator->leftLeg)));
    }
    EXPECT_GT(widest, 0.8f * animator->legSwingDegrees);
    EXPECT_LE(widest, animator->legSwingDegrees + 0.01f);
    EXPECT_NEAR(animator->speed(), 1.6f, 0.05f);
}

TEST_F(BodyScene, StoppingReturnsToIdleWithTheLegsAtRest) {
    Walk(1.6f, 1);
    Walk(0, 1);
    EXPECT_EQ(animator->currentStateName(), LimbAnimator::kIdleState);
    EXPECT_NEAR(Pitch(animator->leftLeg), 0, 0.5f);
    EXPECT_NEAR(Pitch(animator->rightLeg), 0, 0.5f);
    const float hips = animator->hips->transform().localPosition().y;
    EXPECT_NEAR(hips, hipsRest.y, animator->breathMetres + 0.002f) << "breathing stays small";
}

TEST_F(BodyScene, ATeleportIsNoWalk) {
    body->transform().SetPosition({40, 0, -20});
    rt.Step(kFrame);
    rt.Step(kFrame);
    EXPECT_EQ(animator->currentStateName(), LimbAnimator::kIdleState);
    EXPECT_LT(animator->speed(), LimbAnimator::kWalkLeaveSpeed);
}

}  // namespace
}  // namespace engine::character
