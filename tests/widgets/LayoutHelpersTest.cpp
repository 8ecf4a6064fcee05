// SPDX-License-Identifier: MIT
#include "engine/ui/InputField.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "src/ui/widgets/AutoSizeFitter.h"
#include "src/ui/widgets/IgnorableVerticalLayout.h"
#include "src/ui/widgets/LayoutUpdater.h"
#include "src/ui/widgets/MultilineInputfieldHelper.h"
#include "src/ui/widgets/ScrollRectBarManager.h"
#include "src/ui/widgets/UIUtil.h"
#include "src/ui/widgets/UiCamera.h"
#include "tests/uikit/UiTestScene.h"

namespace Velmara3D::UI::Basic {
namespace {

using engine::Object;
using engine::Vector2;
using engine::ui::GetRectTransform;
using engine::ui::PointerDriver;

// Covers small layout helpers and screen lookups on a shared scene that supplies the canvas, boxes
// and pointer. The layout helpers do their work during a frame, so those tests change something,
// step the runtime and then read the rects. The UIUtil lookups answer at once, but depend on the
// pointer position and on a globally set camera, which the last test installs and removes again.
class LayoutHelpersTest : public engine::ui::test::UiScene {};

TEST_F(LayoutHelpersTest, AutoSizeFitterFollowsTheTargetOnTheChosenAxes) {
    Object* target = Box("Target", {100, 100}, {120, 30}, nullptr, false);
    Object* own = Box("Own", {300, 100}, {10, 10}, nullptr, false);
    auto* fit = own->AddComponent<AutoSizeFitter>();
    fit->targetRectTransform = target;
    fit->compensation = {4, 6};
    struct Case {
        bool h, v;
        Vector2 size;
    };
    // The rows build on each other: the target grows by 10 on both axes after each one, and an
    // axis switched off keeps its last size. The first gives 120 + 4 by 30 + 6. In the second the
    // target is 130 x 40, so the height becomes 46 while the width stays 124. In the third it is
    // 140 x 50, so the width becomes 144 and the height stays 46.
    for (Case c : {Case{true, true, {124, 36}}, Case{false, true, {124, 46}},
                   Case{true, false, {144, 46}}, Case{false, false, {144, 46}}}) {
        SCOPED_TRACE(std::to_string(c.h) + std::to_string(c.v));
        fit->horizontal = c.h;
        fit->vertical = c.v;
        rt.Step(1.0 / 60);
        EXPECT_EQ(GetRectTransform(own)->rect().size(), c.size);
        GetRectTransform(target)->SetSizeDelta(GetRectTransform(target)->sizeDelta() +
                                               Vector2{10, 10});
    }
}

TEST_F(LayoutHelpersTest, ScrollRectBarManagerMakesRoomForActiveBars) {
    Object* view = Box("View", {200, 200}, {200, 200}, nullptr, false);
    Object* inner = engine::ui::CreateUIObject("Viewport", view);
    GetRectTransform(inner)->Stretch();
    Object* right = engine::ui::CreateUIObject("Right", view);
    Object* bottom = engine::ui::CreateUIObject("Bottom", view);
    auto* m = inner->AddComponent<ScrollRectBarManager>();
    m->rightScrollBar = right;
    m->bottomScrollBar = bottom;
    m->rightInset = 12;
    m->bottomInset = 8;
    rt.Step(1.0 / 60);
    // The right bar takes 12 off the width and the bottom bar 8 off the height of the 200 x 200
    // view. Inactive bars give that room back.
    EXPECT_EQ(GetRectTransform(inner)->rect().size(), (Vector2{188, 192}));
    right->SetActive(false);
    bottom->SetActive(false);
    rt.Step(1.0 / 60);
    EXPECT_EQ(GetRectTransform(inner)->rect().size(), (Vector2{200, 200}));
}

TEST_F(LayoutHelpersTest, MultilineHelperFindsTheCaretAndCopiesTheLabel) {
    Object* field = Box("Field", {200, 200}, {200, 100});
    Object* label = engine::ui::CreateUIObject("Text", field);
    label->AddComponent<engine::ui::Text>();
    GetRectTransform(label)->SetAnchoredPosition({3, -4});
    GetRectTransform(label)->SetSizeDelta({150, 90});
    auto* helper = field->AddComponent<MultilineInputfieldHelper>();
    helper->label = label;
    field->AddComponent<engine::ui::InputField>();
    // The helper was added before the input field, so it has to pick up a caret that appears only
    // later; after two frames it must hold it.
    rt.StepFrames(2);
    Object* caret = field->Find("Caret");
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(helper->_caret.get(), caret);
    // The caret takes over the label's position and size, so that it lines up with the text.
    EXPECT_EQ(GetRectTransform(caret)->anchoredPosition(), (Vector2{3, -4}));
    EXPECT_EQ(GetRectTransform(caret)->sizeDelta(), (Vector2{150, 90}));
}

TEST_F(LayoutHelpersTest, LayoutUpdaterAndIgnorableLayoutRebuildEveryFrame) {
    Object* panel = Box("Panel", {150, 100}, {300, 200}, nullptr, false);
    auto* g = panel->AddComponent<IgnorableVerticalLayout>();
    g->childControlWidth = g->childControlHeight = false;
    g->childForceExpandWidth = g->childForceExpandHeight = false;
    panel->AddComponent<LayoutUpdater>();
    Object* a = Box("A", {0, 0}, {50, 20}, panel, false);
    Object* b = Box("B", {0, 0}, {50, 20}, panel, false);
    rt.Step(1.0 / 60);
    GetRectTransform(a)->SetSizeDelta({50, 60});  // nobody marks the layout
    rt.Step(1.0 / 60);
    // The panel's top is at y 200. A now takes 60 and half of B's height is 10, which puts B's
    // centre at 130; a layout that was not rebuilt would leave it at 170.
    EXPECT_FLOAT_EQ(PointerDriver::CenterOf(*b).y, 200 - 60 - 10);
}

// A camera with easily checked results: 10 pixels per world unit around the point (640, 360),
// ignoring depth. Whatever has its centre at a positive z counts as visible, whatever its size.
class FixedCamera : public IUiCamera {
  public:
    Vector2 WorldToScreenPoint(engine::Vector3 w) const override {
        return {w.x * 10 + 640, w.y * 10 + 360};
    }
    bool IntersectsFrustum(engine::Vector3 c, engine::Vector3) const override { return c.z > 0; }
};

TEST_F(LayoutHelpersTest, UIUtilFindsObjectsAndMapsWorldPoints) {
    Object* a = Box("A", {100, 100}, {50, 50});
    Object* c2 = OtherCanvas("Top", 5);
    Object* b = Box("B", {100, 100}, {50, 50}, c2);
    driver.MoveTo({100, 100});
    // Both boxes lie under the pointer. The general lookup returns the one on the other canvas,
    // while the lookup limited to the scene's canvas finds A.
    EXPECT_EQ(UIUtil::GetClickedUIObject(), b);
    EXPECT_EQ(UIUtil::GetOverUIObj(*canvas), a);
    EXPECT_EQ(UIUtil::GetOverUIObj(*canvas, {500, 500}), nullptr);
    EXPECT_EQ(UIUtil::WorldToCanvas(*canvas, {1, 2, 3}), (Vector2{}));  // no camera
    FixedCamera cam;
    UiCamera::Set(&cam);
    canvas->SetScaleFactor(2);  // the canvas is 640 x 360 units
    // The camera maps the point to (1280, 0), which is (640, -360) from the screen centre;
    // dividing by the scale factor of 2 gives (320, -180).
    EXPECT_EQ(UIUtil::WorldToCanvas(*canvas, {64, -36, 0}), (Vector2{320, -180}));
    Object* thing = engine::Object::Create("Thing");
    thing->transform().SetPosition({0, 0, 5});
    EXPECT_TRUE(UIUtil::ObjectVisible(*thing));
    thing->transform().SetPosition({0, 0, -5});
    EXPECT_FALSE(UIUtil::ObjectVisible(*thing));
    // The camera is a local object, so the global pointer to it is cleared before it goes out of
    // scope.
    UiCamera::Set(nullptr);
}

}  // namespace
}  // namespace Velmara3D::UI::Basic
