// SPDX-License-Identifier: MIT
#pragma once
// The minimap view: a picture of the site under a moving root, inside a
// clipping viewport, with one marker element per id of the scene's marker
// registry (MapManager). Every frame it zooms smoothly around the pointer,
// keeps its centre inside the view bounds, places and sizes the picture,
// creates and removes elements to follow the registry and feeds each element
// its latest data. Scrolling zooms, dragging moves the picture with the
// pointer; the tool bar can keep it centred on the current mode's marker.
//
// Map positions are canvas units relative to the viewport's centre, y up.
// The view centre `mapViewCenterInWorldSpace` is kept NEGATED: the map shows
// the world point -C at its centre, and UIToRealWorldPosition answers in that
// same negated space (it gives -P back for the map position of P); zooming
// and clamping are computed there. Sits on the viewport object, which
// catches the pointer. Lives in the map's tool window; while that window is
// closed nothing here runs. Main thread only.

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "src/world/minimap/MapManager.h"
#include "src/world/minimap/MiniMapElement.h"

namespace Velmara3D::World {

// Pointer wheel steps to zoom levels: one step at zoomSpeed 1 is 0.3 levels.
inline constexpr float kZoomLevelsPerScrollStep = 0.3f;

// Turns a two-float vector by `degrees` counter-clockwise.
engine::Vector2 TurnCounterClockwise(engine::Vector2 v, float degrees);

class MiniMap : public engine::Component, public engine::ui::IScrollHandler, public engine::ui::IDragHandler {
  public:
    std::string landmarkPointTemplate;  // scene value; not read
    float _zoomRatio = 1;               // map units per world metre: 2 ^ appliedZoomLevel
    float _zoomDelta = 0;               // zoom levels asked for this frame
    float _targetZoomLevelVelocity = 0;
    float appliedZoomLevel = 1;
    float targetZoomLevel = 1;  // below the minimum: the first frame raises it and the map glides in
    float maxZoomLevel = 8;
    float minZoomLevel = 2;
    float smoothTime = 0.1f;  // seconds
    float zoomSpeed = 1;
    engine::Ref<engine::Object> mapImage, mapRoot, viewport;
    std::string locatorTemplate;  // scene value; not read
    engine::Vector3 _rightTopWorldPos, _leftBottomWorldPos;
    float mapViewDirection = 0;                 // degrees, the map's turn on screen
    engine::Vector3 mapViewCenterInWorldSpace;  // negated world point at the centre
    std::string inspectionPanelTemplate;        // scene value; the panel is opened through showInspection
    engine::Vector3 mapMaxViewPointInWorldSpace{0, 0, 0};
    engine::Vector3 mapMinViewPointInWorldSpace{0, 0, 0};
    std::map<int, engine::Ref<MiniMapElement>> elementList;
    engine::Vector2 _lastMousePos;  // screen pixels; the viewport's centre until the wheel is used
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Event<> OnDragEvent;  // raised after every drag

    // Opens the information panel of a landmark (a building's controller, a
    // focal point) under the map's canvas. Filled by the scene; unset, a
    // landmark click does nothing.
    std::function<void(engine::Component* target, engine::Object* canvas)> showInspection;

    MapManager* mapManager() const { return MapManager::Instance; }
    float PixelPerMeter() const { return _zoomRatio; }

    // Takes the registry's corner positions and the canvas above the map
    // (the map window calls it once, when the window is created).
    void Init();
    void OnScroll(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void ShowLandmarkInspection(engine::Component* target);

    engine::Vector2 RealWorldToUIPosition(engine::Vector3 world) const;
    // The negated world point shown at map position `map` (see the class comment).
    engine::Vector3 UIToRealWorldPosition(engine::Vector2 map) const;
    // Where a world point lies between the corners, 0..1 in x and z.
    engine::Vector2 GetRelCoordOfWorldPos(engine::Vector3 world) const;
    engine::Vector2 GetMapCoordByRelCoord(engine::Vector2 rel) const;
    // Keeps each component of the centre inside the view bounds.
    void ClampViewCenter();
    // Zooms toward the target level around a screen point (the frame's step 1).
    void ZoomAround(engine::Vector2 screenPointer, float deltaTime);

    void Update() override;

  private:
    void PlacePicture();
    void FollowRegistry();
    void FeedElements();
    float CanvasScale() const;
    bool pointerKnown_ = false;
    bool scrolled_ = false;
    engine::Vector2 scrollPointer_;
};

}  // namespace Velmara3D::World
