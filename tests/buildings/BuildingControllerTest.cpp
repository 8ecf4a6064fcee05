// SPDX-License-Identifier: MIT
// What a building shows in each view, when it redraws, its minimap marker,
// and the registry by id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/world/buildings/BuildingController.h"
#include "src/world/buildings/BuildingsManager.h"
#include "src/world/focal/BuildingLookup.h"
#include "src/world/minimap/MapManager.h"

namespace {

using engine::Object;
using Velmara3D::Functions::Building::BuildingController;
using Velmara3D::Functions::Building::BuildingsManager;
using Mode = BuildingController::BuildingMode;

// Switches a BuildingController between views by writing its public fields, stepping the runtime
// and reading which objects are active. The table cases each start from a new fixture and check
// one combination, while the redraw test changes the fields in turn on one building to see which
// changes cause drawing. The last two tests build their own scenes, for the marker in MapManager
// and for lookups through BuildingsManager and BuildingLookup. Valid floor indices run from 0 to
// kFloors - 1, so kFloors itself serves as the first index past the top.
constexpr int kFloors = 3;

// A building of three floors with every kind of object the views switch.
struct BuildingFixture : ::testing::Test {
    // Declared first because the initializers below create objects in it; members are initialized
    // in declaration order and destroyed in reverse.
    engine::Runtime rt;
    Object* root = rt.CreateObject("Building");
    BuildingController* building = root->AddComponent<BuildingController>();
    Object* exterior = Object::Create("Exterior", root);
    Object* roof = Object::Create("Roof", root);
    Object* interior = Object::Create("Interior", root);
    Object* detail = Object::Create("InteriorDetail", root);
    Object* outsidePoints = Object::Create("ExteriorPoints", root);
    Object* insidePoints = Object::Create("InteriorPoints", root);
    // Index k means the same floor in all three lists and in building->floors.
    std::vector<Object*> geometry, highlights, floorPoints;

    BuildingFixture() {
        building->buildingId = "hall";
        building->supportInteriorView = true;
        building->detailedExteriorObject = {exterior, roof, nullptr};  // a missing entry is skipped
        building->interiorInspectionObject = interior;
        building->detailedInteriorObject = detail;
        building->exteriorFocalPoints = outsidePoints;
        building->interiorFocalPoints = insidePoints;
        // The interior parts start hidden and the exterior parts shown, which matches the outside
        // view the first frame should leave in place.
        interior->SetActive(false);
        insidePoints->SetActive(false);
        for (int k = 0; k < kFloors; ++k) {
            Object* g = Object::Create("F" + std::to_string(k), root);
            // The highlight is a child of the floor's geometry, but the points hang from the root,
            // so hiding the geometry does not hide them and the controller has to switch them
            // itself.
            Object* h = Object::Create("Highlight", g);
            Object* p = Object::Create("Points", root);
            h->SetActive(false);
            p->SetActive(false);
            geometry.push_back(g);
            highlights.push_back(h);
            floorPoints.push_back(p);
            building->floors.push_back({"floor-" + std::to_string(k), {g}, h, p});
        }
        // One frame passes before a test touches any field, so later changes are measured against
        // a building that has already updated.
        rt.StepFrames(1);
    }

    // Turns a list into one digit per object, so floor 1 alone reads "010". It uses activeSelf, so
    // a highlight's digit tells its own switch and not its parent's.
    static std::string Shown(const std::vector<Object*>& objects) {
        std::string s;
        for (Object* o : objects) s += o->activeSelf() ? '1' : '0';
        return s;
    }
    // Highlights and floor points share one expected string because both belong to the selected
    // floor only. Floor geometry needs its own, since outside view shows all floors ("111") and
    // marks none ("000").
    void Expect(bool inside, const std::string& floorsShown, const std::string& marked) const {
        EXPECT_EQ(exterior->activeSelf(), !inside);
        EXPECT_EQ(roof->activeSelf(), !inside);
        EXPECT_EQ(interior->activeSelf(), inside);
        EXPECT_TRUE(detail->activeSelf()) << "the interior detail shows in both views";
        EXPECT_EQ(outsidePoints->activeSelf(), !inside);
        EXPECT_EQ(insidePoints->activeSelf(), inside);
        EXPECT_EQ(Shown(geometry), floorsShown);
        EXPECT_EQ(Shown(highlights), marked);
        EXPECT_EQ(Shown(floorPoints), marked);
    }
};

// inInspection and mode are separate inputs because the inside view needs both: either one alone
// leaves the building drawn from outside.
struct VisibilityCase {
    const char* name;
    bool inInspection;
    Mode mode;
    int floor;
    bool inside;
    const char* floorsShown;  // one digit per floor, lowest first
    const char* marked;       // highlight and focal points of each floor
};

// Lets the test framework print the case name in a failure instead of the raw bytes of the struct.
void PrintTo(const VisibilityCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture with the parameter interface, so each case gets its own building and no view
// carries over from the case before.
struct VisibilityTable : BuildingFixture, ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(VisibilityTable, ShowsExactlyTheObjectsOfItsView) {
    const VisibilityCase& c = GetParam();
    building->inInspectionMode = c.inInspection;
    building->buildingMode = c.mode;
    building->currentFloorIndex = c.floor;
    // All three fields are set before this single frame, so the controller sees the final
    // combination and no state in between.
    rt.StepFrames(1);
    Expect(c.inside, c.floorsShown, c.marked);
}

// Index 2 under inspection but in OutsideView still gives "111", as the floor counts only inside.
// An index of -1 or 3 matches no floor and gives "000", yet the exterior stays hidden and the
// interior stays shown.
INSTANTIATE_TEST_SUITE_P(
    Views, VisibilityTable,
    ::testing::Values(
        VisibilityCase{"Outside", false, Mode::OutsideView, 0, false, "111", "000"},
        VisibilityCase{"OutsideViewUnderInspection", true, Mode::OutsideView, 2, false, "111", "000"},
        VisibilityCase{"InsideModeWithoutInspectionStaysOutside", false, Mode::InspectionInsideView, 1, false, "111",
                       "000"},
        VisibilityCase{"InsideAtLowestFloor", true, Mode::InspectionInsideView, 0, true, "100", "100"},
        VisibilityCase{"InsideAtMiddleFloor", true, Mode::InspectionInsideView, 1, true, "010", "010"},
        VisibilityCase{"InsideAtHighestFloor", true, Mode::InspectionInsideView, 2, true, "001", "001"},
        VisibilityCase{"InsideAtFloorPastTheTopHidesEveryFloor", true, Mode::InspectionInsideView, kFloors, true,
                       "000", "000"},
        VisibilityCase{"InsideAtNegativeFloorHidesEveryFloor", true, Mode::InspectionInsideView, -1, true, "000",
                       "000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuildingFixture, RedrawsOnlyWhenTheViewTheFlagOrTheInspectedFloorChanges) {
    building->inInspectionMode = true;
    building->buildingMode = Mode::InspectionInsideView;
    building->currentFloorIndex = 1;
    rt.StepFrames(1);
    Expect(true, "010", "010");

    // Leaving the inspection in the inside view draws the outside view with every floor.
    building->inInspectionMode = false;
    building->buildingMode = Mode::OutsideView;
    rt.StepFrames(1);
    Expect(false, "111", "000");

    // Outside the inspection a new floor index draws nothing: a hand-hidden floor stays hidden.
    geometry[0]->SetActive(false);
    // The floor hidden by hand is the probe: a redraw would switch it on again and give "111", so
    // "011" after two frames proves that none took place.
    building->currentFloorIndex = 2;
    rt.StepFrames(2);
    EXPECT_EQ(Shown(geometry), "011");

    // Inspected again, it opens in the outside view, then the floor picked shows.
    building->inInspectionMode = true;
    // Only the flag has changed since the last frame, and that is enough to redraw: floor 0 comes
    // back. Index 2, set earlier, has no effect until the inside view is chosen.
    rt.StepFrames(1);
    Expect(false, "111", "000");
    building->buildingMode = Mode::InspectionInsideView;
    rt.StepFrames(1);
    Expect(true, "001", "001");
    // Flag and mode stay as they are here, so the floor index alone has to trigger the redraw.
    building->currentFloorIndex = 0;
    rt.StepFrames(1);
    Expect(true, "100", "100");
}

TEST(BuildingMarker, RegistersAtStartProvidesItselfAndGivesTheIdBackWhenDestroyed) {
    engine::Runtime rt;
    // An empty template is enough, because only its registered name decides whether a marker can
    // be made.
    rt.RegisterTemplate("marker", [](Object&) {});
    auto* map = rt.CreateObject("MapManager")->AddComponent<Velmara3D::World::MapManager>();
    // Taking id 0 makes the building's id 1, which cannot be confused with a zero value or with
    // the -1 that stands for no marker.
    map->CreateMapObject("other");  // id 0 is taken
    auto* building = rt.CreateObject("Building")->AddComponent<BuildingController>();
    building->miniMapMarkTemplate = "marker";
    auto* unmarked = rt.CreateObject("Unmarked")->AddComponent<BuildingController>();
    unmarked->miniMapMarkTemplate = "no-such-marker";
    rt.StepFrames(2);
    EXPECT_EQ(unmarked->_mapObjectId, -1) << "no marker without its template";
    // The two entries are "other" and the marked building; the unmarked one added nothing.
    EXPECT_EQ(map->MapObjects.size(), 2u);
    ASSERT_EQ(building->_mapObjectId, 1);
    const auto& proxy = map->MapObjects.at(1);
    EXPECT_EQ(proxy.MapObjectTemplate, "marker");
    ASSERT_TRUE(proxy.MapObjectData.has_value());
    // std::any matches the exact type only, so readers of MapObjectData must ask for
    // BuildingController* just as it was stored.
    EXPECT_EQ(std::any_cast<BuildingController*>(proxy.MapObjectData), building);

    // Destroys the building within this call, so the map can be checked without another frame.
    // Only id 1 may go; id 0 belongs to someone else.
    rt.DestroyImmediate(&building->object());
    EXPECT_EQ(map->MapObjects.count(1), 0u) << "a destroyed building leaves no marker pointing at it";
    EXPECT_EQ(map->MapObjects.count(0), 1u);
}

TEST(BuildingsRegistry, FindsTheFirstLiveBuildingWithTheIdAndNoneForAnUnknownIdWhileItLives) {
    engine::Runtime rt;
    auto* manager = rt.CreateObject("Buildings")->AddComponent<BuildingsManager>();
    EXPECT_EQ(BuildingsManager::Instance, manager);
    // Appends to the registry in call order, which matters for duplicates: of the two "lab"
    // buildings, the one made first is found first.
    auto make = [&](const char* id) {
        auto* b = rt.CreateObject(id)->AddComponent<BuildingController>();
        b->buildingId = id;
        manager->buildingControllers.emplace_back(b);
        return b;
    };
    BuildingController* first = make("lab");
    BuildingController* second = make("lab");
    BuildingController* museum = make("museum");
    EXPECT_EQ(manager->GetBuildingControllerById("lab"), first);
    EXPECT_EQ(manager->GetBuildingControllerById("museum"), museum);
    // Ids match exactly: a different case, a trailing space and an empty id all find nothing.
    for (const char* unknown : {"", "Lab", "lab ", "gym"})
        EXPECT_EQ(manager->GetBuildingControllerById(unknown), nullptr) << '"' << unknown << '"';
    // The test leaves the destroyed building's entry in the list, so the lookup has to pass over a
    // dead reference to reach the second "lab".
    rt.DestroyImmediate(&first->object());
    EXPECT_EQ(manager->GetBuildingControllerById("lab"), second);

    // The focal points' lookups go through the registry while it lives.
    using Velmara3D::Functions::Inspection::BuildingLookup;
    auto parameter = BuildingLookup::InspectionParameter("museum");
    // The pointer form of any_cast gives null for an empty value or another type, where the form
    // on the next line would throw.
    ASSERT_TRUE(std::any_cast<engine::Ref<BuildingController>>(&parameter));
    EXPECT_EQ(std::any_cast<engine::Ref<BuildingController>>(parameter).get(), museum);
    EXPECT_FALSE(BuildingLookup::InspectionParameter("gym").has_value()) << "an unknown id enters with none";
    EXPECT_EQ(BuildingLookup::FindInspectable("lab"), second);
    EXPECT_EQ(BuildingLookup::FindInspectable("gym"), nullptr);

    // The museum building is still alive after this, so the empty results below come from the
    // missing registry and not from a missing building.
    rt.DestroyImmediate(&manager->object());
    EXPECT_EQ(BuildingsManager::Instance, nullptr);
    EXPECT_FALSE(BuildingLookup::InspectionParameter("museum").has_value());
    EXPECT_EQ(BuildingLookup::FindInspectable("museum"), nullptr);
}

}  // namespace
