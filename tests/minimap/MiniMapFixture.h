// SPDX-License-Identifier: MIT
#pragma once
// A map view on a 1280 x 720 screen: a 400 x 400 viewport off the screen's
// centre, a registry whose corners span a 300 m site (left-bottom (150, 150),
// right-top (-150, -150)) and view bounds of +-150 m, and a pointer driver.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDriver.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/WindowFrameBuilder.h"
#include "src/world/minimap/MapManager.h"
#include "src/world/minimap/MiniMap.h"

namespace Velmara3D::World {

// A marker element that records the data it is fed.
class RecordingElement : public MiniMapElement {
  public:
    std::vector<std::any> fed;
    void OnSetStatus(const std::any& data) override { fed.push_back(data); }
};

inline constexpr const char* kRecordingMarker = "RecordingMarker";

class MiniMapFixture : public ::testing::Test {
  protected:
    MiniMapFixture() {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        canvasObject = engine::ui::CreateUIObject("Canvas", nullptr);
        canvasObject->AddComponent<engine::ui::Canvas>();
        engine::Object* registryObject = rt.CreateObject("MapManager");
        registry = registryObject->AddComponent<MapManager>();
        engine::Object* lb = engine::Object::Create("LeftBottom", registryObject);
        lb->transform().SetPosition({150, 0, 150});
        engine::Object* rtc = engine::Object::Create("RightTop", registryObject);
        rtc->transform().SetPosition({-150, 0, -150});
        registry->locatorLeftBottom = lb;
        registry->locatorRightTop = rtc;
        rt.RegisterTemplate(kRecordingMarker, [](engine::Object& root) {
            UI::MakeInterfaceObject(root);
            root.AddComponent<MiniMapObject>();
            root.AddComponent<RecordingElement>();
        });

        view = engine::ui::CreateUIObject("Viewport", canvasObject);
        engine::ui::Place(view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {200, -60});
        view->AddComponent<engine::ui::Image>();
        map = view->AddComponent<MiniMap>();
        map->viewport = view;
        map->mapMinViewPointInWorldSpace = {-150, -50, -150};
        map->mapMaxViewPointInWorldSpace = {150, 50, 150};
        engine::Object* root = engine::ui::CreateUIObject("MapRoot", view);
        engine::ui::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
        map->mapRoot = root;
        engine::Object* picture = engine::ui::CreateUIObject("MapImage", root);
        engine::ui::GetRectTransform(picture)->Stretch();
        picture->AddComponent<engine::ui::Image>()->raycastTarget = false;
        map->mapImage = picture;
        map->Init();
        rt.Step(1.0 / 60);
    }
    ~MiniMapFixture() override { engine::Application::SetPlatform(platform_); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(1.0 / 60);
    }
    // Lets the zoom glide to its target.
    void Settle() { Frames(120); }
    engine::Vector2 ViewportScreen() const {
        engine::Vector3 p = view->transform().position();
        return {p.x, p.y};
    }
    // Where a world point is drawn on the screen.
    engine::Vector2 OnScreen(engine::Vector3 world) const { return ViewportScreen() + map->RealWorldToUIPosition(world); }
    // The world point drawn at a screen point (the map's inverse gives it negated).
    engine::Vector3 UnderScreen(engine::Vector2 screen) const {
        return map->UIToRealWorldPosition(screen - ViewportScreen()) * -1.0f;
    }

    engine::Runtime rt;
    engine::ui::PointerDriver pointer{rt};
    engine::Object* canvasObject = nullptr;
    engine::Object* view = nullptr;
    MapManager* registry = nullptr;
    MiniMap* map = nullptr;
    engine::RuntimePlatform platform_ = engine::Application::platform();
};

}  // namespace Velmara3D::World
