// SPDX-License-Identifier: MIT
#include "src/world/minimap/MiniMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/minimap/MiniMapFixture.h"

namespace Velmara3D::World {
namespace {

using engine::Vector2;
using engine::Vector3;

// Tests the map view in two ways: the projection alone, with its inputs set by hand, and a running
// map driven by frames, the pointer and the registry. The projection cases fix the signs and the
// turn; the later tests use that projection, through the fixture's OnScreen and UnderScreen, to
// say where a world point must be drawn. The zoom glides, so tests that need its final value call
// Settle first, while those about the glide or the view check single frames.
void ExpectNear(Vector2 got, Vector2 want, float tolerance, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
}

struct ProjectionCase {
    const char* name;
    float direction;  // degrees
    Vector3 centre;   // negated
    // Map units per metre: at 2, a point 10 m from the centre along x is drawn 20 units away.
    float zoomRatio;
    Vector3 world;
    Vector2 map;
};

class ProjectionTest : public ::testing::TestWithParam<ProjectionCase> {};

// The map position of a world point, and the inverse giving that point back
// negated (the space the zoom anchor and the clamp work in).
TEST_P(ProjectionTest, MapsAWorldPointAndTheInverseGivesItBackNegated) {
    const ProjectionCase& c = GetParam();
    engine::Runtime rt;
    // No frame is stepped, so the values set below reach the projection without being changed by
    // the zoom glide or the view bounds.
    auto* map = rt.CreateObject("Map")->AddComponent<MiniMap>();
    map->mapViewDirection = c.direction;
    map->mapViewCenterInWorldSpace = c.centre;
    map->_zoomRatio = c.zoomRatio;
    const Vector2 m = map->RealWorldToUIPosition(c.world);
    ExpectNear(m, c.map, 1e-4f, "world to map");
    const Vector3 back = map->UIToRealWorldPosition(m);
    EXPECT_NEAR(back.x, -c.world.x, 1e-4f);
    EXPECT_NEAR(back.z, -c.world.z, 1e-4f);
    EXPECT_FLOAT_EQ(back.y, c.centre.y) << "the height is the centre's";
}

// The negated centre is added before scaling. UnturnedOffCentre: x = -(-10 + 20) * 0.5 = -5 and y
// = -(40 - 30) * 0.5 = -5. With a quarter turn, z gives the map's x and x gives its negated y, so
// QuarterTurnOffCentre has x = -4 + 0 = -4 and y = -(20 - 10) = -10.
INSTANTIATE_TEST_SUITE_P(
    MiniMap, ProjectionTest,
    ::testing::Values(
        // Unturned: world +x runs to the left, +z downward.
        ProjectionCase{"Unturned", 0, {0, 0, 0}, 2, {10, 3, 5}, {-20, -10}},
        ProjectionCase{"UnturnedCentredOnThePoint", 0, {-10, 7, -5}, 4, {10, 0, 5}, {0, 0}},
        ProjectionCase{"UnturnedOffCentre", 0, {20, 1, -30}, 0.5f, {-10, 0, 40}, {-5, -5}},
        // A quarter turn counter-clockwise: world +x runs downward, +z to the right.
        ProjectionCase{"QuarterTurn", 90, {0, 0, 0}, 2, {10, 0, 5}, {10, -20}},
        ProjectionCase{"QuarterTurnOffCentre", 90, {-10, 0, 0}, 1, {20, 0, -4}, {-4, -10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiniMapFixture, TheFirstFramesRaiseTheZoomToItsMinimumAndThePictureSpansTheCorners) {
    // Checked before Settle: the one frame stepped by the fixture has already raised the target,
    // and only the applied zoom still has to catch up.
    EXPECT_FLOAT_EQ(map->targetZoomLevel, 2) << "the default target 1 is below the minimum";
    Settle();
    EXPECT_NEAR(map->appliedZoomLevel, 2, 1e-3f);
    // The scale is two to the power of the zoom level, so level 2 gives 4 pixels per metre.
    EXPECT_NEAR(map->PixelPerMeter(), 4, 1e-2f);
    // The picture's corners are drawn where the world corners are.
    auto corners = engine::ui::GetRectTransform(map->mapImage.get())->GetWorldCorners();
    ExpectNear({corners[0].x, corners[0].y}, OnScreen({150, 0, 150}), 0.5f, "bottom left: the larger x and z");
    ExpectNear({corners[2].x, corners[2].y}, OnScreen({-150, 0, -150}), 0.5f, "top right: the smaller x and z");
}

TEST_F(MiniMapFixture, TheTurnedPictureStillCoversTheWorldCornersWhereTheProjectionPutsThem) {
    Settle();
    map->mapViewDirection = 90;
    Frames(1);
    // The corners keep their order in the picture's own frame, so index 0 is still the left-bottom
    // locator's corner after the turn.
    auto corners = engine::ui::GetRectTransform(map->mapImage.get())->GetWorldCorners();
    ExpectNear({corners[0].x, corners[0].y}, OnScreen({150, 0, 150}), 0.5f, "left-bottom corner");
    ExpectNear({corners[2].x, corners[2].y}, OnScreen({-150, 0, -150}), 0.5f, "right-top corner");
}

TEST_F(MiniMapFixture, ScrollingZoomsInStepsOfThreeTenthsAroundThePointUnderThePointer) {
    Settle();
    const Vector2 at = ViewportScreen() + Vector2{90, -70};
    // Taken before the scroll, since the same screen point maps to another world point once the
    // zoom changes without the anchor.
    const Vector3 under = UnderScreen(at);
    pointer.MoveTo(at);
    pointer.Scroll({0, 1});
    EXPECT_NEAR(map->targetZoomLevel, 2.3f, 1e-5f);
    pointer.Scroll({0, 2});
    // The step grows with the scroll amount: 2 + 0.3 * 1 = 2.3, then 2.3 + 0.3 * 2 = 2.9.
    EXPECT_NEAR(map->targetZoomLevel, 2.9f, 1e-5f);
    // Checked on every frame of the glide, because an anchor that was right only at the end would
    // let the picture slide on the way.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ExpectNear(OnScreen(under), at, 0.05f, "frame " + std::to_string(i) + ": the point stays under the pointer");
    }
    EXPECT_NEAR(map->appliedZoomLevel, 2.9f, 1e-2f);
}

TEST_F(MiniMapFixture, TheZoomStaysBetweenFourAndTwoHundredFiftySixPixelsPerMetre) {
    pointer.MoveTo(ViewportScreen());
    // Thirty steps of 0.3 would lead from 2 to 11, well past the upper limit of 8; the forty steps
    // back would lead below 2 in the same way.
    for (int i = 0; i < 30; ++i) pointer.Scroll({0, 1});
    Settle();
    EXPECT_FLOAT_EQ(map->targetZoomLevel, 8);
    EXPECT_NEAR(map->PixelPerMeter(), 256, 0.5f);
    for (int i = 0; i < 40; ++i) pointer.Scroll({0, -1});
    Settle();
    EXPECT_FLOAT_EQ(map->targetZoomLevel, 2);
    EXPECT_NEAR(map->PixelPerMeter(), 4, 0.01f);
}

TEST_F(MiniMapFixture, DraggingMovesThePictureWithThePointerAndIsAnnounced) {
    Settle();
    int drags = 0;
    engine::Subscription counting = map->OnDragEvent.Subscribe([&] { ++drags; });
    for (float direction : {0.0f, 90.0f, 30.0f}) {
        SCOPED_TRACE("direction " + std::to_string(direction));
        map->mapViewDirection = direction;
        Frames(1);
        const Vector2 from = ViewportScreen() + Vector2{-40, 30};
        // Computed after the turned view has had its frame, so the grabbed point belongs to the
        // current direction.
        const Vector3 grabbed = UnderScreen(from);
        const Vector2 to = from + Vector2{60, -25};
        pointer.Drag(from, to, 5);
        ExpectNear(OnScreen(grabbed), to, 0.5f, "the grabbed point follows the pointer");
    }
    // One drag may be announced several times, so only a lower bound of one per direction is
    // checked.
    EXPECT_GE(drags, 3);
}

TEST_F(MiniMapFixture, TheCentreIsKeptInsideTheViewBounds) {
    Settle();
    // Each axis is outside its own bound: x and z are limited to 150 m either way, the height to
    // 50 m.
    map->mapViewCenterInWorldSpace = {400, 80, -900};
    Frames(1);
    EXPECT_FLOAT_EQ(map->mapViewCenterInWorldSpace.x, 150);
    EXPECT_FLOAT_EQ(map->mapViewCenterInWorldSpace.y, 50);
    EXPECT_FLOAT_EQ(map->mapViewCenterInWorldSpace.z, -150);
}

TEST_F(MiniMapFixture, ElementsFollowTheRegistryAndAreFedItsLatestDataExceptOnAServer) {
    const int a = registry->CreateMapObject(kRecordingMarker);
    const int b = registry->CreateMapObject(kRecordingMarker);
    registry->ProvideObjectData(a, std::string("first"));
    Frames(1);
    ASSERT_EQ(map->elementList.size(), 2u);
    auto* first = dynamic_cast<RecordingElement*>(map->elementList.at(a).get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().parent(), view) << "elements are made under the viewport";
    ASSERT_FALSE(first->fed.empty());
    EXPECT_EQ(std::any_cast<std::string>(first->fed.back()), "first");
    Frames(1);
    EXPECT_EQ(first->MiniMapManager.get(), map);
    EXPECT_NE(first->MiniMapObject.get(), nullptr);

    // This reference turns empty when the object is destroyed, so it can be tested afterwards
    // where a plain pointer could not.
    engine::Ref<engine::Object> second(&map->elementList.at(b)->object());
    registry->DestroyMapObject(b);
    Frames(2);
    EXPECT_EQ(map->elementList.count(b), 0u);
    EXPECT_FALSE(second) << "the element of a removed id is destroyed";
    EXPECT_EQ(registry->CreateMapObject(kRecordingMarker), b) << "ids are reused";
    Frames(1);
    EXPECT_EQ(map->elementList.count(b), 1u);

    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxServer);
    // The element stays in the map on a server, so its count of received data shows that the
    // feeding has stopped.
    const size_t before = first->fed.size();
    Frames(3);
    EXPECT_EQ(first->fed.size(), before) << "no element receives data on a server";
}

TEST_F(MiniMapFixture, AClosedMapNeitherMakesNorFeedsElements) {
    Frames(1);
    // The map component sits on this object, so deactivating it stops the map's updates while the
    // registry keeps accepting ids. The first frame after reopening catches up.
    view->SetActive(false);
    const int id = registry->CreateMapObject(kRecordingMarker);
    Frames(3);
    EXPECT_EQ(map->elementList.count(id), 0u);
    view->SetActive(true);
    Frames(1);
    EXPECT_EQ(map->elementList.count(id), 1u);
}

TEST_F(MiniMapFixture, AMarkerIsPlacedAtItsWorldPointTurnedWithTheMap) {
    const int id = registry->CreateMapObject(kRecordingMarker);
    Frames(2);
    MiniMapObject* placed = map->elementList.at(id)->MiniMapObject.get();
    ASSERT_NE(placed, nullptr);
    placed->realWorldPosition = {30, 0, -20};
    placed->rotation = 15;
    placed->syncScale = true;
    placed->selfSize = {4, 2};
    map->mapViewDirection = 90;
    Frames(1);
    // Both sides are read after the same frame, so the comparison holds without waiting for the
    // zoom to settle.
    ExpectNear(engine::ui::PointerDriver::CenterOf(placed->object()), OnScreen(placed->realWorldPosition), 0.05f,
               "the marker's centre");
    // The marker's own 15 degrees are added to the map's 90.
    EXPECT_NEAR(placed->object().transform().localEulerAngles().z, 105, 1e-3f);
    const engine::ui::Rect r = engine::ui::GetRectTransform(&placed->object())->rect();
    // With syncScale on, selfSize is in metres and is multiplied by the current scale, so the
    // marker grows with the map.
    EXPECT_NEAR(r.width, 4 * map->PixelPerMeter(), 1e-3f);
    EXPECT_NEAR(r.height, 2 * map->PixelPerMeter(), 1e-3f);
}

}  // namespace
}  // namespace Velmara3D::World
