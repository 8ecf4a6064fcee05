// SPDX-License-Identifier: MIT
// The shipped site's buildings as the main scene builds them: every building
// is found by its id and, under inspection, really shows its drawn floors cut
// open one at a time, with the focal points of that floor.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "scenes/Buildings.h"
#include "scenes/Places.h"
#include "src/world/focal/FocalPoint.h"
#include "src/world/site/CreateSite.h"
#include "src/world/site/SiteRoot.h"

namespace {

using engine::Object;
using Velmara3D::Functions::Building::BuildingController;
using Velmara3D::Functions::Building::BuildingsManager;

// Builds the shipped site with the scene's own builder functions and checks the result against the
// data loaded from site.json. Member order matters: site is created after rt, and manager is
// filled by Build, which uses both. Build makes the focal points before the buildings, and the
// first test then compares each controller's links with those points. The second test takes one
// building through inspection and reads visibility by object path.
struct SiteBuildings : ::testing::Test {
    engine::Runtime rt;
    Object* site = Velmara3D::World::CreateSite(nullptr, std::string(VELMARA_SOURCE_DIR) + "/assets/site/site.json");
    BuildingsManager* manager = Build();

    BuildingsManager* Build() {
        Velmara3D::Scenes::BuildPlaces(rt, site, *rt.CreateObject("Canvas"), true);  // the site's points, no labels
        return Velmara3D::Scenes::BuildBuildings(rt, site);
    }

    // Reads activeInHierarchy, so an object under a hidden parent counts as hidden. A wrong path
    // is reported by the check and then returns false, which keeps a mistyped name from passing
    // unnoticed in an EXPECT_FALSE.
    bool Active(const std::string& path) const {
        Object* o = site->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInHierarchy();
    }
};

TEST_F(SiteBuildings, EverySiteBuildingHasItsControllerWiredToItsDrawnParts) {
    ASSERT_NE(site, nullptr);
    const auto& data = site->GetComponent<Velmara3D::World::SiteRoot>()->data;
    // Equal sizes together with the lookup by id below rule out extra controllers as well as
    // missing ones.
    ASSERT_EQ(manager->buildingControllers.size(), data.buildings.size());
    for (const auto& b : data.buildings) {
        SCOPED_TRACE(b.buildingId);
        BuildingController* c = manager->GetBuildingControllerById(b.buildingId);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->buildingName, b.buildingName);
        EXPECT_EQ(c->supportInteriorView, b.supportInteriorView);
        // The interior object must exist exactly when the data says the building supports an
        // interior view; one without the other fails.
        EXPECT_EQ(c->interiorInspectionObject.get() != nullptr, b.supportInteriorView);
        ASSERT_EQ(c->floors.size(), b.floors.size());
        for (const auto& f : c->floors) {
            EXPECT_EQ(f.floorObjectsForInspection.size(), 1u);
            EXPECT_NE(f.floorHighlightedForInspection.get(), nullptr);
            EXPECT_NE(f.focalPoints.get(), nullptr);
        }
        // Compares pointers, so the controller must hold the very object the scene lookup finds,
        // not just one with the same name.
        EXPECT_EQ(c->centerFocalPoint.get(), Velmara3D::Scenes::FindSiteFocalPoint(rt, b.centerFocalPoint));
        const auto destinations = c->DestinationTargets();
        // Stops here on a mismatch, because the loop indexes both lists with the same i.
        ASSERT_EQ(destinations.size(), b.navigatableFocalPoints.size());
        for (size_t i = 0; i < destinations.size(); ++i)
            EXPECT_EQ(destinations[i]->object().name(), b.navigatableFocalPoints[i]);
        EXPECT_EQ(c->Name().id, b.buildingName);
        EXPECT_TRUE(c->CanViewInBuildingInspectionMode());
        ASSERT_TRUE(c->viewFocusPointMin && c->viewFocusPointMax);
        EXPECT_FLOAT_EQ(c->viewFocusPointMin->transform().position().x, b.viewFocusPointMin.x);
        // The data's corner points are two-dimensional and lie on the ground: their x is world x
        // and their y becomes world z.
        EXPECT_FLOAT_EQ(c->viewFocusPointMax->transform().position().z, b.viewFocusPointMax.y);
    }
}

TEST_F(SiteBuildings, TheLibraryUnderInspectionShowsOneDrawnFloorAndItsPointsAtATime) {
    BuildingController* library = manager->GetBuildingControllerById("library");
    ASSERT_NE(library, nullptr);
    // The state before inspection is checked first, so the hidden floors later are known to come
    // from the switch.
    rt.StepFrames(1);
    const std::string b = "Buildings/library/";
    const std::string points = b + Velmara3D::Scenes::kInspectionFocalPointsName + "/";
    EXPECT_TRUE(Active(b + "Exterior"));
    EXPECT_FALSE(Active(b + "Interior"));
    for (const char* f : {"F1", "F2", "F3", "F4"}) EXPECT_TRUE(Active(b + "Floors/" + f)) << f;

    library->inInspectionMode = true;
    library->buildingMode = BuildingController::BuildingMode::InspectionInsideView;
    // Indices count from 0 and floor names from 1, so index 2 selects F3.
    library->currentFloorIndex = 2;  // F3, where the reading room is
    rt.StepFrames(1);
    EXPECT_FALSE(Active(b + "Exterior"));
    EXPECT_TRUE(Active(b + "Interior"));
    EXPECT_TRUE(Active(b + "Floors/F3/Highlight"));
    for (const char* f : {"F1", "F2", "F4"}) EXPECT_FALSE(Active(b + "Floors/" + f)) << f;
    // Each of the three points tests another switch: the reading room is on the chosen floor, the
    // hall is inside but on F1, and the entrance belongs to the exterior set.
    EXPECT_TRUE(Active(points + "Interior/F3/library-reading"));
    EXPECT_FALSE(Active(points + "Interior/F1/library-hall"));
    EXPECT_FALSE(Active(points + "Exterior/library-entrance"));
}

}  // namespace
