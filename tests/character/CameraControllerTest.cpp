// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/character/ModelManager.h"
#include "engine/render/MeshRenderer.h"
#include "tests/character/CharacterTestScene.h"

namespace engine::character {
namespace {

using test::CharacterTestScene;

// Tests the camera through a character with a CameraController, comparing the camera's position
// with a point at eye height above the character's feet. Settings such as perspective, yaw and
// pitch are written first and take effect on the transforms in the next step, so the tests step
// the runtime before reading positions. The later tests cover what follows from the view: the
// body's heading, the hiding of its renderers and, in a scene without a camera, the choice of the
// active model.
struct CameraScene : CharacterTestScene {
    CharacterLocomotion* c = Character({0, 0, 0}, 0, true);
    CameraController* cam = c->cameraController.get();
    Vector3 camPos() const { return cam->transform().position(); }
    Vector3 eyes() const { return c->transform().position() + Vector3{0, kEyeHeightMetres, 0}; }
};

TEST(CameraControllerTest, ThirdPersonSitsBehindAndFirstPersonAtTheEyes) {
    CameraScene s;
    ASSERT_NE(s.cam, nullptr);
    s.rt.Step(test::kFrame);
    EXPECT_FALSE(s.cam->firstPerson());
    EXPECT_LT(s.camPos().z, -1.5f);  // behind a character facing +z
    EXPECT_GT(s.camPos().y, 1.5f);
    s.cam->SetPerspective(true, true);
    s.rt.Step(test::kFrame);
    EXPECT_LT(Vector3::Distance(s.camPos(), s.eyes()), 0.15f);
    // The look source is the camera: its position and forward.
    EXPECT_EQ(s.c->LookPosition(), s.camPos());
    EXPECT_NEAR(Vector3::Dot(s.c->LookDirection(), s.cam->transform().forward()), 1.0f, 1e-5f);
}

TEST(CameraControllerTest, ASmoothSwitchTakesItsTimeAndReportsOnce) {
    CameraScene s;
    s.rt.Step(test::kFrame);
    int changes = 0;
    auto sub = s.cam->onPerspectiveChanged.Subscribe([&](bool) { ++changes; });
    // The third-person distance is the reference for the half-way check, which must be well short
    // of both ends.
    const float start = Vector3::Distance(s.camPos(), s.eyes());
    s.cam->SetPerspective(true, false);
    EXPECT_TRUE(s.cam->firstPerson());  // the target, at once
    s.rt.StepSeconds(s.cam->switchSeconds / 2, test::kFrame);
    const float middle = Vector3::Distance(s.camPos(), s.eyes());
    EXPECT_GT(middle, 0.2f);
    EXPECT_LT(middle, start - 0.2f);
    // With the half already done this makes one and a half switch times, so the move is finished
    // whatever the frame rounding.
    s.rt.StepSeconds(s.cam->switchSeconds, test::kFrame);
    EXPECT_LT(Vector3::Distance(s.camPos(), s.eyes()), 0.15f);
    // Asks for the perspective already in force, which must not be reported again: the count stays
    // at 1.
    s.cam->SetPerspective(true, false);
    EXPECT_EQ(changes, 1);
}

TEST(CameraControllerTest, AWallBehindPullsTheCameraInFrontOfIt) {
    CameraScene s;
    s.rt.Step(test::kFrame);
    const float free = Vector3::Distance(s.camPos(), s.eyes());
    // The free camera sits beyond z = -1.5, so this wall stands between it and the character at z
    // = 0.
    s.Box("Wall", {0, 1.5f, -1.2f}, {6, 4, 0.2f});  // face at z = -1.1
    s.rt.Step(test::kFrame);
    EXPECT_GT(s.camPos().z, -1.1f);
    EXPECT_LT(Vector3::Distance(s.camPos(), s.eyes()), free - 0.5f);
}

TEST(CameraControllerTest, FirstPersonBodyFacesTheViewAndARestoredHeadingTurnsTheView) {
    CameraScene s;
    s.cam->SetPerspective(true, true);
    // In first person the body follows the view, so a yaw set on the camera must reach the
    // character within one step.
    s.cam->SetYawPitch(30, 0);
    s.rt.Step(test::kFrame);
    EXPECT_NEAR(s.c->yaw(), 30, 1e-3f);
    // A state restored from outside writes the body's rotation directly.
    s.c->transform().SetRotation(Quaternion::Euler(0, 200, 0));
    // View and body disagree now, 30 against 200. The step has to take the body's heading as the
    // new one; turning the body back to the view would undo the restored state.
    s.rt.Step(test::kFrame);
    EXPECT_NEAR(s.c->yaw(), 200, 1e-3f);
    EXPECT_NEAR(s.cam->yaw(), 200, 1e-3f);
}

TEST(CameraControllerTest, PitchIsLimitedAndYawWraps) {
    CameraScene s;
    // Yaw starts at 0 and is kept within a full turn, so -30 becomes 330.
    s.cam->Rotate(-30, 0);
    EXPECT_NEAR(s.cam->yaw(), 330, 1e-3f);
    // The second argument is subtracted from the pitch: +500 ends at minPitch, looking up, and
    // -500 at maxPitch, looking down.
    s.cam->Rotate(0, 500);
    EXPECT_EQ(s.cam->pitch(), s.cam->minPitch);
    s.cam->Rotate(0, -500);
    EXPECT_EQ(s.cam->pitch(), s.cam->maxPitch);
    // Positive pitch looks down.
    s.rt.Step(test::kFrame);
    // A y below -0.5 means the view points more than 30 degrees under the horizon.
    EXPECT_LT(s.cam->LookDirection().y, -0.5f);
}

TEST(CameraControllerTest, FirstPersonHidesTheOwnModelsAndSwitchingBackShowsThem) {
    CameraScene s;
    auto* models = s.c->GetComponent<ModelManager>();
    ASSERT_NE(models, nullptr);
    // This list is taken before the hat exists, so the hat's renderer has to be followed through
    // its own pointer.
    auto renderers = models->activeModel()->GetComponentsInChildren<render::MeshRenderer>(true);
    ASSERT_FALSE(renderers.empty());
    s.cam->SetPerspective(true, true);
    s.rt.Step(test::kFrame);
    EXPECT_FALSE(renderers[0]->enabled());
    // An item put on the body while the view is at the eyes (a new hair, a
    // prop in the hand) is hidden too.
    Object* hat = Object::Create("Hat", models->activeModel());
    auto* hatRenderer = hat->AddComponent<render::MeshRenderer>();
    // The perspective does not change in this step, so hiding must be applied again while in first
    // person and not only at the switch.
    s.rt.Step(test::kFrame);
    EXPECT_FALSE(hatRenderer->enabled());
    s.cam->SetPerspective(false, true);
    s.rt.Step(test::kFrame);
    EXPECT_TRUE(renderers[0]->enabled());
    // The hat was never seen in third person, yet it must be shown again along with the rest.
    EXPECT_TRUE(hatRenderer->enabled());
}

TEST(ModelManagerTest, KeepsExactlyOneModelActive) {
    Runtime rt;
    Object* person = rt.CreateObject("Person");
    Object* holder = rt.CreateObject("Models", person);
    // Both models are under the holder before the manager is added, and the child order gives
    // their indices: A is 0 and B is 1.
    Object* a = rt.CreateObject("A", holder);
    Object* b = rt.CreateObject("B", holder);
    auto* m = person->AddComponent<ModelManager>();
    ASSERT_EQ(m->modelCount(), 2);
    EXPECT_EQ(m->activeModel(), a);
    EXPECT_FALSE(b->activeSelf());
    // Starts at a value that is no model index, so a 1 afterwards proves the event was raised.
    int reported = -1;
    auto sub = m->onModelChanged.Subscribe([&](int i) { reported = i; });
    EXPECT_TRUE(m->SwitchModel(1));
    EXPECT_EQ(reported, 1);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    // With two models only 0 and 1 are valid. A refused switch returns false and leaves the active
    // model as it was.
    EXPECT_FALSE(m->SwitchModel(2));
    EXPECT_FALSE(m->SwitchModel(-1));
    EXPECT_EQ(m->activeModelIndex(), 1);
}

}  // namespace
}  // namespace engine::character
