// SPDX-License-Identifier: MIT
#include "src/modes/PersonViewMode/PlayerSignMiniMapElement.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/world/minimap/IMapFocusableMode.h"

namespace {

using Velmara3D::Modes::PersonViewMode::PlayerSignMiniMapElement;
using Velmara3D::World::MiniMapObject;
using Velmara3D::World::PlayerSignMiniMapElementData;

// Adds the marker beside a placement component, feeds it status values by hand and reads the
// results from the placement. Two frames must run first, because the marker looks up its placement
// at start. The heading of 30 comes out as -120, which fits -90 - 30. Empty or wrongly typed data
// leaves the last pose.
TEST(PlayerSignMiniMapElementTest, PlacesTheMarkerAtThePersonTurnedAgainstItsHeadingExceptOnAServer) {
    const engine::RuntimePlatform platform = engine::Application::platform();
    engine::Runtime rt;
    engine::Object* o = rt.CreateObject("Marker");
    auto* placement = o->AddComponent<MiniMapObject>();
    auto* marker = o->AddComponent<PlayerSignMiniMapElement>();
    rt.StepFrames(2);  // the element finds its placement at start
    ASSERT_EQ(marker->MiniMapObject.get(), placement);

    marker->OnSetStatus(PlayerSignMiniMapElementData{{4, 0, -7}, 30, {}});
    EXPECT_FLOAT_EQ(placement->realWorldPosition.x, 4);
    EXPECT_FLOAT_EQ(placement->realWorldPosition.z, -7);
    EXPECT_FLOAT_EQ(placement->rotation, -120);

    marker->OnSetStatus(std::any{});   // no data
    marker->OnSetStatus(std::any{5});  // not a person's data
    EXPECT_FLOAT_EQ(placement->rotation, -120);

    // The platform is process-wide, so it is put back right after the call. The ignored status
    // would have moved x from 4 to 1.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxServer);
    marker->OnSetStatus(PlayerSignMiniMapElementData{{1, 0, 1}, 0, {}});
    engine::Application::SetPlatform(platform);
    EXPECT_FLOAT_EQ(placement->realWorldPosition.x, 4);
}

}  // namespace
