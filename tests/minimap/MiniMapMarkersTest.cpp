// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/world/minimap/markers/MiniMapBuilding.h"
#include "src/world/minimap/markers/MiniMapScenerySpot.h"
#include "src/world/minimap/markers/ScenerySpot.h"
#include "tests/minimap/MiniMapFixture.h"

namespace Velmara3D::World {
namespace {

using Functions::Building::BuildingController;
using Functions::Inspection::FocalPoint;

// Runs buildings and scenery spots in a world with a live map and checks the markers that appear
// for them. The fixture registers one template per kind; a controller or spot names its template,
// gets an id in the registry, and the map makes the element for that id and feeds it data. This
// takes frames, so the tests step the runtime before they look a marker up by its id. From then on
// they change the zoom, the floor or the source object and read the marker's state.
constexpr const char* kBuildingMarker = "TestBuildingMarker";
constexpr const char* kSpotMarker = "TestSpotMarker";

// A landmark point with a localized label, as the scene's markers have.
MiniMapLandmarkPoint* AddPoint(engine::Object& root) {
    engine::Object* o = engine::ui::CreateUIObject("Point", &root);
    auto* point = o->AddComponent<MiniMapLandmarkPoint>();
    // The text and its localized text share one object, so the tests can reach the text id through
    // the point's label.
    engine::Object* label = engine::ui::CreateUIObject("Label", o);
    point->label = label->AddComponent<engine::ui::Text>();
    label->AddComponent<UI::Basic::Localization::LocalizedText>();
    point->pointImage = o->AddComponent<engine::ui::Image>();
    return point;
}

// Adds the two marker templates to the map fixture, with helpers to place a building and to find
// the element made for an id.
class MarkersTest : public MiniMapFixture {
  protected:
    MarkersTest() {
        rt.RegisterTemplate(kBuildingMarker, [](engine::Object& root) {
            UI::MakeInterfaceObject(root);
            root.AddComponent<MiniMapObject>();
            auto* marker = root.AddComponent<MiniMapBuilding>();
            marker->buildingNamePoint = AddPoint(root);
            marker->externalImage = engine::ui::CreateUIObject("Exterior", &root);
            // Called with a floor index to make that floor's object, here an empty one under the
            // marker, which is enough to check which floor is active.
            marker->makeFloorObject = [](MiniMapBuilding& b, int i) {
                return engine::ui::CreateUIObject("Floor " + std::to_string(i), &b.object());
            };
        });
        rt.RegisterTemplate(kSpotMarker, [](engine::Object& root) {
            UI::MakeInterfaceObject(root);
            root.AddComponent<MiniMapObject>();
            auto* marker = root.AddComponent<MiniMapScenerySpot>();
            marker->canvasGroup = root.AddComponent<engine::ui::CanvasGroup>();
            marker->landmarkPoint = AddPoint(root);
            // The spot's type is an index into this list: type 1 gives "garden.png", while type 9
            // has no entry and leaves the picture as it was.
            marker->spotSprites = {"view.png", "garden.png"};
        });
    }

    BuildingController* Building(const char* id, int floors) {
        engine::Object* o = rt.CreateObject(id);
        // Differs from the focal point below, so a marker placed at the building's own origin
        // would be noticed.
        o->transform().SetPosition({10, 0, 10});
        auto* b = o->AddComponent<BuildingController>();
        b->buildingId = id;
        b->buildingName = std::string("site-bld-") + id;
        b->supportInteriorView = true;
        b->minimumZoomLevelOfInternalView = 4;
        // The count must not be negative, as the cast would turn it into a huge size.
        b->floors.resize(static_cast<size_t>(floors));
        b->miniMapMarkTemplate = kBuildingMarker;
        engine::Object* centre = engine::Object::Create("Centre", o);
        // Set after parenting and meant as a world position: the marker is expected at exactly
        // (-30, 2, 40), without the building's (10, 0, 10) added.
        centre->transform().SetPosition({-30, 2, 40});
        b->centerFocalPoint = centre->AddComponent<FocalPoint>();
        return b;
    }
    // Returns null both when the map has no element for the id and when the element is of another
    // type. A new id has no element until the map has run a frame.
    template <class T>
    T* ElementOf(int id) {
        auto found = map->elementList.find(id);
        return found == map->elementList.end() ? nullptr : dynamic_cast<T*>(found->second.get());
    }
};

TEST_F(MarkersTest, ABuildingMarkerSitsAtTheCentrePointNamedAfterTheBuildingAndOpensItsPanel) {
    BuildingController* library = Building("library", 3);
    Frames(3);
    auto* marker = ElementOf<MiniMapBuilding>(library->_mapObjectId);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->targetBuildingController.get(), library);
    EXPECT_EQ(marker->buildingId, "library");
    EXPECT_TRUE(marker->hasInteriorStructure);
    EXPECT_EQ(marker->MiniMapObject->realWorldPosition, (engine::Vector3{-30, 2, 40}));
    auto* label = marker->buildingNamePoint->label->GetComponent<UI::Basic::Localization::LocalizedText>();
    EXPECT_EQ(label->text.id, "site-bld-library");
    EXPECT_EQ(marker->internalFloorObjects.size(), 3u);

    engine::Component* opened = nullptr;
    // Takes the place of the map's way of showing a panel and records which component it was asked
    // to show.
    map->showInspection = [&](engine::Component* target, engine::Object*) { opened = target; };
    marker->buildingNamePoint->OnClick();
    EXPECT_EQ(opened, library);

    // Data of another kind: no target, nothing else changes.
    marker->OnSetStatus(std::string("not a building"));
    EXPECT_FALSE(marker->targetBuildingController);
    EXPECT_EQ(marker->MiniMapObject->realWorldPosition, (engine::Vector3{-30, 2, 40}));
}

TEST_F(MarkersTest, ABuildingWithFloorsShowsItsExteriorBelowTheZoomThresholdAndTheFloorInViewAbove) {
    BuildingController* lab = Building("lab", 3);
    Frames(3);
    auto* marker = ElementOf<MiniMapBuilding>(lab->_mapObjectId);
    ASSERT_NE(marker, nullptr);
    struct Row {
        float zoom;
        int floorInView;
        bool exterior;
        int floorShown;  // -1: none
    };
    // The building's threshold is 4 and belongs to the interior side: 3.9 still shows the
    // exterior, 4 shows floor 1. In the last case floor 7 is outside the three floors, so the
    // exterior and the floors are all hidden.
    for (Row row : {Row{2, 0, true, -1}, Row{3.9f, 1, true, -1}, Row{4, 1, false, 1}, Row{6, 2, false, 2},
                    Row{6, 7, false, -1}}) {
        SCOPED_TRACE("zoom " + std::to_string(row.zoom) + ", floor " + std::to_string(row.floorInView));
        map->targetZoomLevel = row.zoom;
        marker->currentFloorOfView = row.floorInView;
        // A single frame is enough because the marker is expected to follow the target zoom,
        // without waiting for the glide that Settle allows for.
        Frames(1);
        EXPECT_EQ(marker->externalImage->activeSelf(), row.exterior);
        // The index is cast to a signed int so that a floorShown of -1 matches no floor and each
        // of them must be inactive.
        for (size_t i = 0; i < marker->internalFloorObjects.size(); ++i)
            EXPECT_EQ(marker->internalFloorObjects[i]->activeSelf(), static_cast<int>(i) == row.floorShown) << i;
    }
}

TEST_F(MarkersTest, ASceneryMarkerAppearsOnlyAboveItsZoomLevelWithItsPointsNameAndPicture) {
    engine::Object* spotObject = rt.CreateObject("Spot");
    spotObject->transform().SetPosition({20, 1, -35});
    auto* point = spotObject->AddComponent<FocalPoint>();
    point->pointNameTextId = UI::Basic::Localization::LocalizedString(std::string("site-fp-plaza"));
    auto* spot = spotObject->AddComponent<ScenerySpot>();
    spot->focalPoint = point;
    spot->scenerySpotTemplate = kSpotMarker;
    spot->spotType = 1;
    // Equal to the map's lowest zoom. The comparison is strict, so the spot stays hidden at 2 and
    // shows at 2.3.
    spot->minimumZoomLevel = 2;
    Settle();
    // Registry ids start at 0, so a negative value means the spot has not registered.
    ASSERT_GE(spot->_mapInstanceId, 0);
    auto* marker = ElementOf<MiniMapScenerySpot>(spot->_mapInstanceId);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->MiniMapObject->realWorldPosition, (engine::Vector3{20, 1, -35}));
    EXPECT_EQ(marker->landmarkPoint->pointSprite, "garden.png");
    EXPECT_EQ(marker->landmarkPoint->label->GetComponent<UI::Basic::Localization::LocalizedText>()->text.id,
              "site-fp-plaza");
    // At the lowest zoom (2) a spot of level 2 is hidden and lets the pointer through.
    EXPECT_FALSE(marker->visible);
    EXPECT_FALSE(marker->canvasGroup->blocksRaycasts);
    // The opacity glides, so it is compared with a small margin here and after the zoom, once
    // Settle has given it time.
    EXPECT_LT(marker->canvasGroup->alpha, 0.01f);

    map->targetZoomLevel = 2.3f;
    Settle();
    EXPECT_TRUE(marker->visible);
    EXPECT_TRUE(marker->canvasGroup->interactable);
    EXPECT_GT(marker->canvasGroup->alpha, 0.99f);

    // A type without a picture, or other data, keeps what the marker shows.
    spot->spotType = 9;
    // Lets the changed type travel from the spot through the registry to the marker.
    Frames(2);
    EXPECT_EQ(marker->landmarkPoint->pointSprite, "garden.png");
    marker->OnSetStatus(3);
    EXPECT_TRUE(marker->visible);

    // A removed spot gives its marker back.
    const int id = spot->_mapInstanceId;
    // The id was copied beforehand because the spot goes away with its object. Its entry must then
    // vanish from the registry as well as from the map's elements.
    rt.Destroy(spotObject);
    Frames(2);
    EXPECT_EQ(registry->MapObjects.count(id), 0u);
    EXPECT_EQ(map->elementList.count(id), 0u);
}

}  // namespace
}  // namespace Velmara3D::World
