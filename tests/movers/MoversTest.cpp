// SPDX-License-Identifier: MIT
// Doors, turning and sliding objects easing toward their state frame by
// frame: how far each frame goes, that it never overshoots, and the pose it
// shows between its two ends.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "src/world/movers/Door.h"
#include "src/world/movers/RotatableObject.h"
#include "src/world/movers/SlidableObject.h"

namespace Velmara3D::Functions::InteractiveObjects {
namespace {

// Steps single movers by hand and checks both the eased value they keep and the pose made from it.
// Each frame the value covers a share of what is left to its target, the share being the mover's
// speed, and the pose is then interpolated between two given ends. The share is per frame, not per
// second, so the expected numbers follow from the count of steps alone.
constexpr double kFrame = 1.0 / 60;

float Yaw(const engine::Transform& t) { return t.localEulerAngles().y; }

class MoversTest : public ::testing::Test {
  protected:
    template <class T>
    T* Make() {
        return engine::Object::Create("Mover")->AddComponent<T>();
    }
    engine::Runtime rt;
};

TEST_F(MoversTest, ADoorCoversItsSpeedOfTheRemainingWayEachFrameAndNeverOvershoots) {
    Door* door = Make<Door>();
    door->YClosed = 10;
    door->YOpen = 100;
    door->openSpeed = 0.1f;
    // A frame without opening shows that the closed yaw is applied even while the value rests at
    // 0.
    rt.Step(kFrame);
    EXPECT_NEAR(Yaw(door->transform()), 10, 1e-3) << "closed at rest";
    door->open = true;
    float expected = 0;
    for (int frame = 0; frame < 60; ++frame) {
        rt.Step(kFrame);
        // The same recurrence as the door's: 0.1, 0.19, 0.271 and so on. After 60 frames about
        // 0.998 is reached, a yaw of roughly 99.84, so the door nears 100 without passing it.
        expected += (1 - expected) * 0.1f;
        ASSERT_NEAR(door->value, expected, 1e-5) << "frame " << frame;
        ASSERT_LE(door->value, 1);
    }
    EXPECT_NEAR(Yaw(door->transform()), 10 + 90 * expected, 1e-2);
    const engine::Vector3 euler = door->transform().localEulerAngles();
    EXPECT_NEAR(euler.x, 0, 1e-3);
    EXPECT_NEAR(euler.z, 0, 1e-3);

    door->open = false;
    rt.Step(kFrame);
    // Closing takes a tenth of the remaining way to 0, which leaves nine tenths of the value.
    EXPECT_NEAR(door->value, expected * 0.9f, 1e-5) << "closing eases back the same way";
}

TEST_F(MoversTest, SpeedsAreUsedWithinZeroToOne) {
    struct Case {
        const char* name;
        float speed;
        float afterOneFrame;
    };
    // Used unlimited, a speed of 2 would carry the value to 2 and a speed of -1 would carry it to
    // -1, away from the open end.
    const Case cases[] = {{"a speed of 2 opens in one frame", 2, 1},
                          {"a speed of 1 opens in one frame", 1, 1},
                          {"a speed of 0 never moves", 0, 0},
                          {"a negative speed never moves", -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Door* door = Make<Door>();
        door->YOpen = 90;
        door->openSpeed = c.speed;
        door->open = true;
        rt.Step(kFrame);
        EXPECT_FLOAT_EQ(door->value, c.afterOneFrame);
        // Removes the door at once, so the next case steps with its own door alone.
        rt.DestroyImmediate(door->gameObject());
    }
}

TEST_F(MoversTest, HalfAStateHoldsARotatableObjectHalfwayBetweenItsEulerTriples) {
    RotatableObject* o = Make<RotatableObject>();
    o->rotation0 = {0, 0, 0};
    o->rotation1 = {40, 270, 0};
    // A speed of 1 reaches the state in a single frame, which leaves only the interpolation of the
    // pose to check.
    o->lerpSpeed = 1;
    o->interactionState = 0.5f;
    rt.Step(kFrame);
    EXPECT_FLOAT_EQ(o->_interactionStateLerped, 0.5f);
    // The angles are interpolated, not the rotations: yaw 135, the long way round.
    const engine::Quaternion expected = engine::Quaternion::Euler(20, 135, 0);
    // Compares rotations instead of angles read back, since several Euler triples can describe one
    // rotation. Blending the rotations themselves would end near yaw -45 and fail.
    EXPECT_LT(engine::Quaternion::Angle(o->transform().localRotation(), expected), 0.05f);
}

TEST_F(MoversTest, ASlidableObjectEasesAlongItsPositionsAndStopsAtTheEnds) {
    SlidableObject* o = Make<SlidableObject>();
    o->position0 = {0, 0, 0};
    o->position1 = {2, 0, -4};
    o->lerpSpeed = 0.5f;
    o->interactionState = 1;
    rt.Step(kFrame);
    // Half of the way to (2, 0, -4) after one frame. Each further frame halves the rest, so after
    // 60 more nothing measurable is left.
    EXPECT_NEAR(o->transform().localPosition().x, 1, 1e-5);
    EXPECT_NEAR(o->transform().localPosition().z, -2, 1e-5);
    rt.StepFrames(60);
    EXPECT_NEAR(o->transform().localPosition().x, 2, 1e-4);
    // A state beyond 1 eases past it but the pose stays at the end.
    o->interactionState = 3;
    o->lerpSpeed = 1;
    rt.Step(kFrame);
    EXPECT_FLOAT_EQ(o->_interactionStateLerped, 3);
    // The stored value does reach 3, but unlimited interpolation would put z at -12.
    EXPECT_NEAR(o->transform().localPosition().z, -4, 1e-5);
}

}  // namespace
}  // namespace Velmara3D::Functions::InteractiveObjects
