// SPDX-License-Identifier: MIT
// Focal points and their labels on a small stage: a camera 10 m in front of
// the point, a physics world for the obstacle ray, a canvas with one label
// layer and the standard label template.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/world/focal/Description.h"
#include "src/world/focal/DescriptionLine.h"
#include "src/world/focal/DescriptionManager.h"
#include "src/world/focal/FocalPoint.h"
#include "src/world/focal/FocalPointLabel.h"
#include "src/world/focal/LabelUIProjector.h"

namespace Velmara3D::Functions::Inspection {
namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

// ---------------------------------------------------------------- baseline

struct BaselineCase {
    const char* name;
    Vector2 point;
    // The rim itself counts as inside: (0, 200) is not outside, while (0, 201) is.
    bool outside;
    // Where the ray from the centre through the point meets the ellipse. It is expected for inside
    // points too, so (100, 0) gives (400, 0).
    Vector2 onEllipse;
};

class BaselineTest : public ::testing::TestWithParam<BaselineCase> {};

// An ellipse of half-axes 400 x 200.
TEST_P(BaselineTest, MeetsTheEllipseAlongTheRayFromTheCentre) {
    const BaselineCase& c = GetParam();
    const DescriptionLine::BaselineHit hit = DescriptionLine::MeetBaseline(c.point, 400, 200);
    EXPECT_EQ(hit.outOfBaseline, c.outside);
    EXPECT_NEAR(hit.onEllipse.x, c.onEllipse.x, 1e-3f);
    EXPECT_NEAR(hit.onEllipse.y, c.onEllipse.y, 1e-3f);
    // The centre gives the ray no direction and a vertical ray has x = 0, both of which can turn a
    // careless division into NaN.
    EXPECT_FALSE(std::isnan(hit.onEllipse.x) || std::isnan(hit.onEllipse.y));
}

// For (100, 50) the scaled length is sqrt((100/400)² + (50/200)²) = 0.35355, and dividing both
// coordinates by it gives (282.843, 141.421). The centre has no ray of its own and is given the
// top of the ellipse. Points on the left and below must keep their signs, or the hit would land on
// the opposite side.
INSTANTIATE_TEST_SUITE_P(
    Points, BaselineTest,
    ::testing::Values(BaselineCase{"Centre", {0, 0}, false, {0, 200}},
                      BaselineCase{"StraightUpInside", {0, 150}, false, {0, 200}},
                      BaselineCase{"StraightUpOnTheRim", {0, 200}, false, {0, 200}},
                      BaselineCase{"StraightUpOutside", {0, 201}, true, {0, 200}},
                      BaselineCase{"StraightDownOutside", {0, -250}, true, {0, -200}},
                      BaselineCase{"RightInside", {100, 0}, false, {400, 0}},
                      BaselineCase{"RightOutside", {500, 0}, true, {400, 0}},
                      BaselineCase{"LeftInsideMeetsOnTheLeft", {-100, 0}, false, {-400, 0}},
                      BaselineCase{"LeftOutside", {-401, 0}, true, {-400, 0}},
                      BaselineCase{"DiagonalInside", {100, 50}, false, {282.843f, 141.421f}},
                      BaselineCase{"DiagonalOutsideLowerLeft", {-300, -150}, true, {-282.843f, -141.421f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both half-axes are zero, so scaling by them would divide by zero. The centre still has to count
// as inside, and a point on the axis or off it as outside.
TEST(BaselineTest, AnEllipseOfNoSizeHasEverythingButItsCentreOutside) {
    EXPECT_FALSE(DescriptionLine::MeetBaseline({0, 0}, 0, 0).outOfBaseline);
    EXPECT_TRUE(DescriptionLine::MeetBaseline({0, 5}, 0, 0).outOfBaseline);
    const auto hit = DescriptionLine::MeetBaseline({5, 5}, 0, 0);
    EXPECT_TRUE(hit.outOfBaseline);
    EXPECT_FALSE(std::isnan(hit.onEllipse.x));
}

// ---------------------------------------------------------------- stage

class FocalPointLabelTest : public ::testing::Test {
  protected:
    // The physics world must exist before a test adds colliders, and the template must be
    // registered before the first frame, when the points build their labels from it.
    FocalPointLabelTest() {
        engine::physics::CreatePhysicsWorld(rt, *rt.activeScene());
        RegisterDescriptionTemplate(rt);
        Object* cam = rt.CreateObject("Camera");
        cam->transform().SetPosition({0, 1, -10});
        camera = cam->AddComponent<engine::render::Camera>();
        canvasObject = engine::ui::CreateUIObject("Canvas", nullptr);
        canvasObject->AddComponent<engine::ui::Canvas>();
        layer = CreateDescriptionLayer(*canvasObject, "Labels");
    }

    // Only prepares the point: its label appears when a frame runs or Init is called, so fields
    // can still be changed after this returns. A null `into` means the default layer, so a test
    // that wants a point without a layer clears descriptionManager afterwards. The name also
    // serves as the text id.
    FocalPoint* AddPoint(const char* name, Vector3 position, DescriptionManager* into = nullptr) {
        Object* o = rt.CreateObject(name);
        o->transform().SetPosition(position);
        auto* p = o->AddComponent<FocalPoint>();
        p->descriptionManager = into ? into : layer;
        p->descriptionTemplate = kDescriptionTemplate;
        p->pointNameTextId = name;
        return p;
    }
    // A wall of `count` thin boxes between the point at the origin and the camera.
    void AddObstacles(int count) {
        for (int k = 0; k < count; ++k) {
            Object* o = rt.CreateObject("Wall");
            // The boxes start at z = -9 and stay short of z = -0.5, so they lie strictly between
            // the camera at -10 and the point at 0. With 101 of them the spacing is about 0.084
            // against a depth of 0.02, so they do not overlap and the ray can count each one.
            o->transform().SetPosition({0, 1, -9 + 8.5f * static_cast<float>(k) / static_cast<float>(count)});
            o->AddComponent<engine::physics::BoxCollider>()->SetSize({2, 2, 0.02f});
        }
    }
    void Frames(int n) {
        for (int k = 0; k < n; ++k) rt.Step(1.0 / 60);
    }
    // Needs a point whose label has been built, so run a frame first.
    static float Alpha(FocalPoint* p) { return p->description->fadeControl->alpha; }

    engine::Runtime rt;
    engine::render::Camera* camera = nullptr;
    Object* canvasObject = nullptr;
    DescriptionManager* layer = nullptr;
};

TEST_F(FocalPointLabelTest, InitBuildsOneLabelInItsLayerAndNoneWithoutALayer) {
    FocalPoint* point = AddPoint("fp-a", {0, 1, 0});
    point->pointDescription = "fp-a-detail";
    FocalPoint* loose = AddPoint("fp-b", {0, 1, 0});
    // Cleared before the first frame, so the point starts with no layer to build a label in.
    loose->descriptionManager = nullptr;
    Frames(1);
    ASSERT_TRUE(point->description);
    EXPECT_EQ(point->description->manager.get(), layer);
    EXPECT_EQ(point->description->focalPoint.get(), point);
    EXPECT_EQ(point->description->detailTextId.id, "fp-a-detail");
    EXPECT_TRUE(point->_descriptionTemplateInstance->IsChildOf(&layer->object()));
    // The first frame has already built the label. A second Init must keep it, and the count of
    // one also shows that the point without a layer added nothing here.
    point->Init();
    EXPECT_EQ(layer->currentActiveDescriptions.size(), 1u);
    EXPECT_FALSE(loose->description);

    // A label destroyed with its layer is built again in the next layer.
    rt.DestroyImmediate(&layer->object());
    // The point's reference empties when the label is destroyed along with its layer, which is
    // what lets the next Init build a new one.
    EXPECT_FALSE(point->description);
    DescriptionManager* second = CreateDescriptionLayer(*canvasObject, "Other");
    point->descriptionManager = second;
    point->Init();
    ASSERT_TRUE(point->description);
    EXPECT_EQ(point->description->manager.get(), second);
}

TEST_F(FocalPointLabelTest, TheLabelFollowsItsPointAndShowsItWithItsObject) {
    FocalPoint* point = AddPoint("fp-a", {0, 1, 0});
    Frames(2);
    Object* label = point->_descriptionTemplateInstance.get();
    // The camera is at the same x and y as the point and looks straight at it, so the label
    // belongs at the canvas centre, anchored position (0, 0).
    const Vector2 centre = point->description->projector->_rectTransform->anchoredPosition();
    EXPECT_NEAR(centre.x, 0, 0.5f);
    EXPECT_NEAR(centre.y, 0, 0.5f);
    point->transform().SetPosition({3, 1, 0});
    Frames(1);
    // Three metres to the right at a depth of ten. The bound is loose on purpose: it checks
    // direction and a clear movement, not an exact projection.
    EXPECT_GT(point->description->projector->_rectTransform->anchoredPosition().x, 50);
    point->object().SetActive(false);
    // No frame runs in between, so the label must be switched during SetActive itself.
    EXPECT_FALSE(label->activeSelf());
    point->object().SetActive(true);
    EXPECT_TRUE(label->activeSelf());
}

// The fade target of one point at the origin, 10 m in front of the camera.
struct FadeCase {
    const char* name;
    Vector3 cameraAt;  // the camera looks along +z from here
    int obstacles;
    // An inclusive limit: 100 colliders with 100 allowed leave the label visible, and 101 hide it.
    int maxObstaclesAllowed;
    bool display;
    bool pointActive;
    // Full alpha needs the point in front of the camera, within its obstacle limit, on display and
    // active. Failing one of these is enough for 0.
    float target;
};

class FadeTest : public FocalPointLabelTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTest, FadesTowardItsTarget) {
    const FadeCase& c = GetParam();
    camera->transform().SetPosition(c.cameraAt);
    AddObstacles(c.obstacles);
    FocalPoint* point = AddPoint("fp-a", {0, 1, 0});
    point->maxObstaclesAllowed = c.maxObstaclesAllowed;
    // The label has to exist before its display flag can be set.
    Frames(2);
    Description* d = point->description.get();
    d->display = c.display;
    if (!c.pointActive) point->object().SetActive(false);
    // Asked straight after the changes with no frame between, so the target must come from the
    // present state rather than from a value kept since the last frame.
    EXPECT_EQ(d->FadeTarget(), c.target);
    // An inactive point switches its label off as well, so for that case only the target is
    // checked, not the fade.
    if (c.pointActive) {
        // Each frame closes a tenth of the remaining gap, so after 30 frames at most 0.9^30, about
        // 0.04, is left, well within the tolerance of 0.1.
        Frames(30);
        EXPECT_NEAR(Alpha(point), c.target, 0.1f);
    }
}

// The point behind the camera has no colliders in the way, so its 0 can come only from its
// position. The pairs with none allowed and with 100 allowed each test both sides of the limit.
INSTANTIATE_TEST_SUITE_P(
    Table, FadeTest,
    ::testing::Values(FadeCase{"InFrontAndClear", {0, 1, -10}, 0, 100, true, true, 1},
                      FadeCase{"BehindTheCameraWithNothingInTheWay", {0, 1, 10}, 0, 100, true, true, 0},
                      FadeCase{"OneColliderWithNoneAllowed", {0, 1, -10}, 1, 0, true, true, 0},
                      FadeCase{"NoColliderWithNoneAllowed", {0, 1, -10}, 0, 0, true, true, 1},
                      FadeCase{"AHundredCollidersByDefault", {0, 1, -10}, 100, 100, true, true, 1},
                      FadeCase{"AHundredAndOneCollidersByDefault", {0, 1, -10}, 101, 100, true, true, 0},
                      FadeCase{"NotOnDisplay", {0, 1, -10}, 0, 100, false, true, 0},
                      FadeCase{"InactivePoint", {0, 1, -10}, 0, 100, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FocalPointLabelTest, WithoutACameraThePointCountsAsHidden) {
    FocalPoint* point = AddPoint("fp-a", {0, 1, 0});
    camera->object().SetActive(false);
    EXPECT_FALSE(point->GetIsObstructed());
}

TEST_F(FocalPointLabelTest, APointOutsideTheBaselineFadesOutAndBackIn) {
    FocalPoint* point = AddPoint("fp-a", {0, 1, 0});
    // After 40 frames at most 0.9^40, about 0.015, of the gap remains. Crossing from 1 to below
    // 0.1 takes about 22 frames, so the wait has room to spare.
    Frames(40);
    EXPECT_GT(Alpha(point), 0.9f);
    point->transform().SetPosition({9, 1, 0});  // near the right screen edge, in front of the camera
    Frames(40);
    // Checked along with the alpha, so that the fade is known to come from the baseline and not
    // from an obstacle or the camera.
    EXPECT_TRUE(point->description->line->outOfBaseline);
    EXPECT_LT(Alpha(point), 0.1f);
    point->transform().SetPosition({1, 1, 0});
    Frames(40);
    EXPECT_FALSE(point->description->line->outOfBaseline);
    EXPECT_GT(Alpha(point), 0.9f);
}

TEST_F(FocalPointLabelTest, TakesClicksOnlyAboveATenthOfFullAlpha) {
    FocalPoint* point = AddPoint("fp-a", {0, 1, 0});
    Frames(1);  // the label starts
    engine::ui::CanvasGroup* group = point->description->fadeControl.get();
    // Reset by hand after the start-up frame, so the next two frames have exact values whatever
    // the label started with.
    group->alpha = 0;
    Frames(1);  // 0 + (1 - 0) * 0.1 = 0.1: not above the threshold
    EXPECT_NEAR(group->alpha, 0.1f, 1e-6f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    // 0.1 + (1 - 0.1) * 0.1 = 0.19, the first value above the threshold, and both flags turn on in
    // that frame.
    Frames(1);  // 0.19
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(FocalPointLabelTest, OpeningADetailClosesTheOtherOfItsLayerOnly) {
    FocalPoint* a = AddPoint("fp-a", {0, 1, 0});
    FocalPoint* b = AddPoint("fp-b", {1, 1, 0});
    DescriptionManager* other = CreateDescriptionLayer(*canvasObject, "Other");
    FocalPoint* c = AddPoint("fp-c", {1, 1, 0}, other);
    Frames(1);
    // The order matters: `a` and `c` are open in different layers before `b` opens, so a close
    // that reached across layers would shut `c` too.
    a->description->OpenDetail();
    c->description->OpenDetail();
    b->description->OpenDetail();
    EXPECT_FALSE(a->description->openDetail);
    EXPECT_TRUE(b->description->openDetail);
    EXPECT_TRUE(c->description->openDetail);
    // The openDetail flags change at once, but the panels are checked only after a frame has
    // applied them.
    Frames(1);
    EXPECT_TRUE(b->description->detailPanel->activeSelf());
    EXPECT_FALSE(a->description->detailPanel->activeSelf());
    // An open label is drawn above the others of its layer.
    EXPECT_EQ(&layer->object().children().back()->GetComponent<Description>()->focalPoint->object(), &b->object());
    layer->CloseAllDetails();
    EXPECT_FALSE(b->description->openDetail);
}

TEST_F(FocalPointLabelTest, AnEmptyDetailShowsTheUnknownText) {
    FocalPoint* point = AddPoint("fp-a", {0, 1, 0});
    Frames(1);
    // AddPoint leaves pointDescription unset, so the label falls back to the text for an unknown
    // detail. hasDetailInfoButton is unset too, which keeps the button hidden.
    point->description->OpenDetail();
    Frames(1);
    EXPECT_EQ(point->description->detailText->text.id, kUnknownDetailTextId);
    EXPECT_FALSE(point->description->moreInfoButton->activeSelf());
}

TEST_F(FocalPointLabelTest, TheMoreInformationButtonNamesItsBuilding) {
    FocalPoint* point = AddPoint("fp-a", {0, 1, 0});
    point->hasDetailInfoButton = true;
    point->targetBuildingId = "library";
    FocalPoint* plain = AddPoint("fp-b", {0, 1, 0});
    Frames(1);
    // Capture begins after the first frame, so start-up messages cannot add to the count.
    engine::ScopedLogCapture log;
    point->description->CheckMoreDetial();
    plain->description->CheckMoreDetial();
    // Both labels were asked but only the one with a button may log. This must be an assert,
    // because the next line reads entry 0.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Load Building Inspection Mode library");
    EXPECT_TRUE(point->description->showMoreInfoButton);
    EXPECT_FALSE(plain->description->showMoreInfoButton);
}

}  // namespace
}  // namespace Velmara3D::Functions::Inspection
