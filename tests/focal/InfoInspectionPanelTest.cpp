// SPDX-License-Identifier: MIT
// The leader line's polyline and the information panel, on a bare canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/world/focal/FocalPoint.h"
#include "src/world/focal/FocalPointInspectable.h"
#include "src/world/focal/InfoInspectionPanel.h"
#include "src/world/focal/LineDrawer.h"
#include "src/world/focal/NavigationDestinationPicker.h"

namespace Velmara3D::Functions::Inspection {
namespace {

using engine::Object;
using engine::Vector2;

// A polyline and the number of segments it needs: n vertices give n - 1 segments, and none or one
// give 0.
struct SegmentCase {
    const char* name;
    std::vector<Vector2> vertices;
    size_t segments;
};

class LineDrawerTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(LineDrawerTest, HasOneSegmentPerPairOfVerticesWhicheverCountCameBefore) {
    engine::Runtime rt;
    Object* canvas = engine::ui::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<engine::ui::Canvas>();
    auto* drawer = engine::ui::CreateUIObject("Drawer", canvas)->AddComponent<LineDrawer>();
    // Each case runs from an empty line and from one of four vertices, so the pool has to grow
    // from 0 segments and also shrink from 3. Going from three segments to no vertices must leave
    // nothing behind.
    for (const std::vector<Vector2>& before : {std::vector<Vector2>{}, std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}) {
        drawer->SetVertices(before);
        drawer->SetVertices(GetParam().vertices);
        EXPECT_EQ(drawer->objectPool.size(), GetParam().segments);
        // Counted right after SetVertices with no frame between, so surplus segments must leave
        // the hierarchy at once, not at the end of the frame.
        EXPECT_EQ(drawer->object().childCount(), GetParam().segments);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, LineDrawerTest,
                         ::testing::Values(SegmentCase{"NoVertex", {}, 0}, SegmentCase{"OneVertex", {{5, 5}}, 0},
                                           SegmentCase{"TwoVertices", {{0, 0}, {10, 0}}, 1},
                                           SegmentCase{"ThreeVertices", {{0, 0}, {10, 0}, {10, 10}}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineDrawerGeometryTest, EachSegmentRunsFromItsVertexToTheNextAndIsReused) {
    engine::Runtime rt;
    Object* canvas = engine::ui::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<engine::ui::Canvas>();
    Object* holder = engine::ui::CreateUIObject("Drawer", canvas);
    // Anchors and pivot at the middle with no offset put the drawer's origin at the canvas centre,
    // which the corner checks below subtract again.
    engine::ui::Place(holder, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    auto* drawer = holder->AddComponent<LineDrawer>();
    drawer->lineWidth = 4;
    // Chosen for easy lengths: the first segment is 50 long (30, 40, 50), the second 40 and runs
    // leftwards.
    drawer->SetVertices({{0, 0}, {30, 40}, {-10, 40}});
    Object* first = drawer->objectPool[0].get();
    drawer->SetVertices({{0, 0}, {30, 40}, {-10, 40}});
    // Setting the same vertices again must keep the same object in the pool, not destroy it and
    // build another.
    EXPECT_EQ(drawer->objectPool[0].get(), first);

    const Vector2 centre = engine::ui::GetRectTransform(canvas)->rect().size() * 0.5f;
    const std::vector<std::pair<Vector2, Vector2>> ends = {{{0, 0}, {30, 40}}, {{30, 40}, {-10, 40}}};
    for (size_t k = 0; k < ends.size(); ++k) {
        SCOPED_TRACE(k);
        auto* r = engine::ui::GetRectTransform(drawer->objectPool[k].get());
        // A segment is a rectangle with its length along x and the line width along y, turned to
        // point at the next vertex.
        EXPECT_NEAR(r->sizeDelta().x, (ends[k].second - ends[k].first).Magnitude(), 1e-3f);
        EXPECT_EQ(r->sizeDelta().y, 4);
        // The middles of the two short sides are the segment's ends.
        auto c = r->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
        // Averaging the two corners of a short side gives the end of the line's axis whatever the
        // rotation. The local left side must be the start vertex: for the leftward segment that is
        // x = 30, even though it lies to the right on screen.
        const Vector2 left{(c[0].x + c[1].x) / 2 - centre.x, (c[0].y + c[1].y) / 2 - centre.y};
        const Vector2 right{(c[2].x + c[3].x) / 2 - centre.x, (c[2].y + c[3].y) / 2 - centre.y};
        EXPECT_NEAR(left.x, ends[k].first.x, 1e-2f);
        EXPECT_NEAR(left.y, ends[k].first.y, 1e-2f);
        EXPECT_NEAR(right.x, ends[k].second.x, 1e-2f);
        EXPECT_NEAR(right.y, ends[k].second.y, 1e-2f);
    }
}

// An inspectable with a chosen list of destinations and mode buttons.
class TestInspectable : public engine::Component, public IInspectable {
  public:
    std::vector<engine::Ref<FocalPoint>> points;
    bool sandbox = false, inspection = true;
    // The return type must be written with its namespace, since inside this class the plain name
    // means this method.
    engine::Object* Object() const override { return &object(); }
    UI::Basic::Localization::LocalizedString Name() const override { return "Library"; }
    UI::Basic::Localization::LocalizedString Description() const override { return "Books."; }
    bool CanViewInSandBoxMode() const override { return sandbox; }
    bool CanViewInBuildingInspectionMode() const override { return inspection; }
    // Keeps the order of `points`, which is the order the panel's entries are expected in.
    std::vector<FocalPoint*> DestinationTargets() const override {
        std::vector<FocalPoint*> out;
        for (const auto& p : points) out.push_back(p.get());
        return out;
    }
};

class InfoInspectionPanelTest : public ::testing::Test {
  protected:
    InfoInspectionPanelTest() {
        RegisterInfoInspectionPanelTemplates(rt);
        canvas = engine::ui::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::ui::Canvas>();
        building = rt.CreateObject("Library")->AddComponent<TestInspectable>();
    }
    FocalPoint* Point(const char* name) {
        auto* p = rt.CreateObject(name)->AddComponent<FocalPoint>();
        // The text id differs from the object name, so a test can tell which of the two an entry
        // was built from.
        p->pointNameTextId = std::string("name-") + name;
        return p;
    }
    // Lists the entries in child order, each as the object's name, "=", and the id of its label
    // text. It also checks that each picker points back to the given panel.
    static std::vector<std::string> Entries(InfoInspectionPanel* panel) {
        std::vector<std::string> names;
        for (Object* o : panel->navigationDestinationParent->children()) {
            auto* picker = o->GetComponent<NavigationDestinationPicker>();
            names.push_back(o->name() + "=" + *picker->label->text.id);
            EXPECT_EQ(picker->infoInspectionPanel.get(), panel);
        }
        return names;
    }

    engine::Runtime rt;
    Object* canvas = nullptr;
    TestInspectable* building = nullptr;
};

TEST_F(InfoInspectionPanelTest, ShowsItsTargetWithOneEntryPerDestinationInOrder) {
    // "hall" comes before "entrance", so a panel that sorted its entries by name would fail.
    building->points = {Point("hall"), Point("entrance")};
    InfoInspectionPanel* panel = OpenInspectionPanel(*canvas, *building);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->titleHolder->text.id, "Library");
    EXPECT_EQ(panel->descriptionHolder->text.id, "Books.");
    EXPECT_FALSE(panel->viewInSandboxModeButton->object().activeSelf());
    EXPECT_TRUE(panel->viewInBuildingInspectionModeButton->object().activeSelf());
    EXPECT_EQ(Entries(panel), (std::vector<std::string>{"Destination hall=name-hall", "Destination entrance=name-entrance"}));
}

TEST_F(InfoInspectionPanelTest, AnInspectableWithoutDestinationsGetsNoEntries) {
    // Both flags are the reverse of the defaults, so together with the test above each button is
    // seen both shown and hidden.
    building->sandbox = true;
    building->inspection = false;
    InfoInspectionPanel* panel = OpenInspectionPanel(*canvas, *building);
    EXPECT_TRUE(Entries(panel).empty());
    EXPECT_TRUE(panel->viewInSandboxModeButton->object().activeSelf());
    EXPECT_FALSE(panel->viewInBuildingInspectionModeButton->object().activeSelf());
}

TEST_F(InfoInspectionPanelTest, APointOfNoBuildingIsItsOwnOneDestination) {
    FocalPoint* board = Point("board");
    board->pointDescription = "board-detail";
    InfoInspectionPanel* panel = OpenInspectionPanel(*canvas, *board);
    EXPECT_EQ(panel->titleHolder->text.id, "name-board");
    EXPECT_EQ(panel->descriptionHolder->text.id, "board-detail");
    EXPECT_FALSE(panel->viewInSandboxModeButton->object().activeSelf());
    EXPECT_FALSE(panel->viewInBuildingInspectionModeButton->object().activeSelf());
    EXPECT_EQ(Entries(panel), (std::vector<std::string>{"Destination board=name-board"}));
    // No building was given, so the target is the FocalPointInspectable on the point's own object,
    // which supplies the title, the detail text and one destination.
    EXPECT_EQ(panel->InspectionTarget.get(), board->GetComponent<FocalPointInspectable>());
}

TEST_F(InfoInspectionPanelTest, ClosingDestroysThePanelOnceItsPageHasClosedAndOpeningAnotherClosesIt) {
    InfoInspectionPanel* first = OpenInspectionPanel(*canvas, *building);
    // Held as a reference because it empties when the object is destroyed. The plain panel pointer
    // would be left dangling and could not be tested.
    engine::Ref<Object> firstObject(&first->object());
    // Half a second, enough for the opening animation to end. The page must be fully open before
    // the second panel makes it close.
    for (int k = 0; k < 30; ++k) rt.Step(1.0 / 60);
    EXPECT_EQ(first->animationManager->pageState, UI::Basic::PageState::Open);
    // Nothing calls Close on the first panel: opening another on the same canvas has to do it.
    InfoInspectionPanel* second = OpenInspectionPanel(*canvas, *building);
    engine::Ref<Object> secondObject(&second->object());
    rt.Step(1.0 / 60);
    EXPECT_TRUE(firstObject);  // still closing
    // About two thirds of a second, enough for the closing animation to end and the panel to be
    // destroyed. The panel opened second must survive it.
    for (int k = 0; k < 40; ++k) rt.Step(1.0 / 60);
    EXPECT_FALSE(firstObject);
    ASSERT_TRUE(secondObject);
    // The same ending by the direct route: Close also plays the page out before the object goes.
    second->Close();
    for (int k = 0; k < 40; ++k) rt.Step(1.0 / 60);
    EXPECT_FALSE(secondObject);
}

TEST_F(InfoInspectionPanelTest, APickWithoutALocalPlayerDoesNothing) {
    building->points = {Point("hall")};
    InfoInspectionPanel* panel = OpenInspectionPanel(*canvas, *building);
    Object* entry = panel->navigationDestinationParent->children().front();
    // The fixture sets up no local player, so the button press has nobody to guide.
    entry->GetComponent<NavigationDestinationPicker>()->startButton->Press();
    rt.Step(1.0 / 60);
    // The panel is still open a frame later, so the failed pick did not close it.
    EXPECT_TRUE(panel->object().activeSelf());
}

}  // namespace
}  // namespace Velmara3D::Functions::Inspection
