// SPDX-License-Identifier: MIT
#pragma once
// The content of the map's tool window: starts its MiniMap when the
// function bar creates the window. The control target is not needed (the
// map reads the scene's marker registry). Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/ui/function_bar/IControlTargetConnection.h"
#include "src/world/minimap/MiniMap.h"

namespace Velmara3D::World {

class MapFunctionWindow : public engine::Component, public UI::IControlTargetConnection {
  public:
    engine::Ref<MiniMap> miniMap;

    void SetController(engine::Object*) override {}
    void OnTargetInitialize() override {
        if (MiniMap* map = miniMap.get()) map->Init();
    }
};

}  // namespace Velmara3D::World
