// SPDX-License-Identifier: MIT
#include "src/world/minimap/MiniMapToolBar.h"

#include <gtest/gtest.h>

#include "src/world/minimap/IMapFocusableMode.h"
#include "src/world/minimap/MiniMapScale.h"
#include "tests/minimap/MiniMapFixture.h"

namespace Velmara3D::World {
namespace {

// A mode the map can follow, reporting a fixed marker id.
class FocusableMode : public engine::Component, public IMapFocusableMode {
  public:
    // A value of -1 means that the mode has no marker to follow.
    int id = -1;
    int GetFocusElementID() const override { return id; }
};

// Sets up a tool bar whose mode path runs from the root mode up to a focusable one, with a marker
// for that mode to report. Tests replace the path or the reported id to change what the bar
// follows.
class ToolBarTest : public MiniMapFixture {
  protected:
    ToolBarTest() {
        root = rt.CreateObject("RootMode");
        top = rt.CreateObject("TopMode");
        focusable = top->AddComponent<FocusableMode>();
        bar = rt.CreateObject("ToolBar")->AddComponent<MiniMapToolBar>();
        bar->miniMap = map;
        bar->modePath = [this] {
            return std::vector<engine::Ref<engine::Object>>{engine::Ref<engine::Object>(root),
                                                            engine::Ref<engine::Object>(top)};
        };
        marker = registry->CreateMapObject(kRecordingMarker);
        focusable->id = marker;
        // The element is made during these frames; without them the lookup by id below would
        // throw.
        Frames(2);
        placed = map->elementList.at(marker)->MiniMapObject.get();
        placed->realWorldPosition = {40, 2, -25};
        placed->rotation = -90 - 30;  // a person heading 30 degrees
    }

    engine::Object* root = nullptr;
    engine::Object* top = nullptr;
    FocusableMode* focusable = nullptr;
    MiniMapToolBar* bar = nullptr;
    int marker = -1;
    MiniMapObject* placed = nullptr;
};

TEST_F(ToolBarTest, FollowsTheMarkerOfTheTopmostFocusableModeNorthUpOrTurningWithItsHeading) {
    Frames(1);
    // The view centre is stored negated, so a marker at (40, 2, -25) gives (-40, -2, 25).
    EXPECT_EQ(map->mapViewCenterInWorldSpace, (engine::Vector3{-40, -2, 25})) << "the marker is at the centre";
    EXPECT_FLOAT_EQ(map->mapViewDirection, 0);

    bar->SetDirectionMode(1);
    Frames(1);
    // The marker's rotation is -120, so the map's direction becomes 90 + 120 = 210 degrees.
    EXPECT_FLOAT_EQ(map->mapViewDirection, 90 - placed->rotation) << "the map turns with the heading";
    bar->SetDirectionMode(7);  // not a mode: ignored
    EXPECT_EQ(bar->directionMode, DirectionMode::Free);

    // A focusable mode above takes over; one with no marker keeps the map north up.
    engine::Object* upper = rt.CreateObject("UpperMode");
    auto* other = upper->AddComponent<FocusableMode>();
    // The path is ordered from bottom to top, so the last focusable entry wins even though it has
    // no marker; the bar does not fall back to the one below.
    bar->modePath = [this, upper] {
        return std::vector<engine::Ref<engine::Object>>{engine::Ref<engine::Object>(root),
                                                        engine::Ref<engine::Object>(top),
                                                        engine::Ref<engine::Object>(upper)};
    };
    const engine::Vector3 before = map->mapViewCenterInWorldSpace;
    Frames(1);
    EXPECT_FLOAT_EQ(map->mapViewDirection, 0);
    EXPECT_EQ(map->mapViewCenterInWorldSpace, before);
    EXPECT_EQ(other->GetFocusElementID(), -1);
}

TEST_F(ToolBarTest, DraggingDropsTheFocusTheMapStaysWhereDraggedAndTurnsBackNorth) {
    bar->SetDirectionMode(1);
    Frames(2);
    // Makes sure the map is turned first, so that the return to 0 after the drag means something.
    ASSERT_NE(map->mapViewDirection, 0);
    const engine::Vector2 from = ViewportScreen();
    pointer.Drag(from, from + engine::Vector2{50, 0}, 2);
    EXPECT_FALSE(bar->isFocusedOnPlayer);
    const engine::Vector3 dragged = map->mapViewCenterInWorldSpace;
    Frames(2);
    // The marker still exists and its mode is still on top, but without the focus the bar no
    // longer pulls the centre back to it.
    EXPECT_EQ(map->mapViewCenterInWorldSpace, dragged);
    EXPECT_FLOAT_EQ(map->mapViewDirection, 0);

    // Turns the focus on again, and the next frame moves the centre back to the marker.
    bar->ToggleFocus();
    Frames(1);
    EXPECT_EQ(map->mapViewCenterInWorldSpace, (engine::Vector3{-40, -2, 25}));
}

TEST_F(ToolBarTest, APathWithoutAFocusableModeOrAMissingElementLeavesTheCentre) {
    map->mapViewCenterInWorldSpace = {5, 0, 5};
    bar->modePath = [this] { return std::vector<engine::Ref<engine::Object>>{engine::Ref<engine::Object>(root)}; };
    // Starts from a turned view, so the 0 below shows that the bar reset it.
    map->mapViewDirection = 45;
    Frames(1);
    EXPECT_EQ(map->mapViewCenterInWorldSpace, (engine::Vector3{5, 0, 5}));
    EXPECT_FLOAT_EQ(map->mapViewDirection, 0);

    bar->modePath = nullptr;  // the local player's path: there is no local player here
    Frames(1);
    EXPECT_FLOAT_EQ(map->mapViewDirection, 0);

    // Unlike a path with no focusable mode, an id without an element leaves the direction alone
    // too, so the 45 set below must survive the frame.
    focusable->id = marker + 5;  // registered nowhere: no element
    bar->modePath = [this] { return std::vector<engine::Ref<engine::Object>>{engine::Ref<engine::Object>(top)}; };
    map->mapViewDirection = 45;
    Frames(1);
    EXPECT_EQ(map->mapViewCenterInWorldSpace, (engine::Vector3{5, 0, 5}));
    EXPECT_FLOAT_EQ(map->mapViewDirection, 45) << "the view stays for that frame";
}

TEST_F(ToolBarTest, ZoomButtonsMoveTheTargetByTheirStepAndTheMapClampsIt) {
    Settle();
    bar->zoomDelta = 1;
    bar->ZoomUp();
    EXPECT_FLOAT_EQ(map->targetZoomLevel, 3);
    // Ten more steps would lead from 3 to 13, and the ten steps down from 8 to -2. The frame after
    // each loop lets the map bring the target back into its range of 2 to 8.
    for (int i = 0; i < 10; ++i) bar->ZoomUp();
    Frames(1);
    EXPECT_FLOAT_EQ(map->targetZoomLevel, 8);
    for (int i = 0; i < 10; ++i) bar->ZoomDown();
    Frames(1);
    EXPECT_FLOAT_EQ(map->targetZoomLevel, 2);
}

struct ScaleCase {
    const char* name;
    std::vector<float> levels;
    float pixelsPerMetre;
    // The expected position in levels, or -1 when the list is empty.
    int index;
};

class ScaleLevelTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleLevelTest, PicksTheFirstLengthThatFitsElseTheLast) {
    const ScaleCase& c = GetParam();
    // A length fits when metres times pixels per metre is at most 200. At 4 pixels per metre, 200
    // m and 100 m are too long and 50 m is exactly 200, so the index is 2. At 256, 1 m is too long
    // and 0.5 m takes 128, so the index is 8.
    EXPECT_EQ(MiniMapScale::PickScaleLevel(c.levels, c.pixelsPerMetre, 200), c.index);
}

// Ordered from longest to shortest, because the first length that fits is taken and it should be
// the longest one.
const std::vector<float> kSiteLevels{200, 100, 50, 20, 10, 5, 2, 1, 0.5f};

INSTANTIATE_TEST_SUITE_P(
    MiniMap, ScaleLevelTest,
    ::testing::Values(ScaleCase{"LowestZoomShowsFiftyMetres", kSiteLevels, 4, 2},
                      ScaleCase{"ExactlyTheLimitFits", kSiteLevels, 2, 1},
                      ScaleCase{"HighestZoomShowsHalfAMetre", kSiteLevels, 256, 8},
                      ScaleCase{"NoLengthFitsTakesTheLast", {200, 100, 50}, 256, 2},
                      ScaleCase{"AnEmptyListShowsNothing", {}, 4, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiniMapFixture, TheScaleBarShowsItsLengthAndKeepsNorthUpright) {
    auto* scale = rt.CreateObject("Scale")->AddComponent<MiniMapScale>();
    scale->miniMap = map;
    scale->scaleLevels = {200, 100, 50};
    engine::Object* line = engine::ui::CreateUIObject("Line", canvasObject);
    engine::Object* label = engine::ui::CreateUIObject("Label", canvasObject);
    engine::Object* holder = engine::ui::CreateUIObject("Holder", canvasObject);
    // A child of the holder, so it would turn with it; the label has to be turned back to stay
    // upright.
    engine::Object* north = engine::ui::CreateUIObject("North", holder);
    scale->scaleLine = line;
    scale->scaleText = label->AddComponent<engine::ui::Text>();
    scale->directionHolder = holder;
    scale->directionOffset = 90;
    scale->northLabel = north;
    map->mapViewDirection = 30;
    Settle();
    EXPECT_EQ(scale->scaleText->text(), "50m");
    // 50 m at 4 pixels per metre; the margin covers the little that the glide still lacks.
    EXPECT_NEAR(engine::ui::GetRectTransform(line)->rect().width, 200, 0.5f);
    // The map's direction of 30 plus the offset of 90.
    EXPECT_NEAR(holder->transform().localEulerAngles().z, 120, 1e-3f);
    EXPECT_NEAR(north->transform().eulerAngles().z, 0, 1e-3f);

    map->targetZoomLevel = 8;  // 256 pixels per metre: not even 50 m fits
    Settle();
    // 50 m would need 12800 pixels, so the last entry is taken although it does not fit.
    EXPECT_EQ(scale->currentScaleLevel, 2);
    EXPECT_EQ(scale->scaleText->text(), "50m");
    // A fraction keeps its decimals, while a whole length such as 50 is written without them.
    EXPECT_EQ(MiniMapScale::ScaleText(0.5f), "0.5m");
}

}  // namespace
}  // namespace Velmara3D::World
