// SPDX-License-Identifier: MIT
#include "src/world/minimap/MiniMap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/SmoothDamp.h"
#include "engine/ui/RectTransform.h"

namespace Velmara3D::World {
namespace {

// Runs a minimap whose picture is placed from shared view state: centre, turn and zoom. A drag
// moves the centre at once, while a scroll only leaves a request. Update then zooms, clamps the
// centre the zoom may have moved, places the picture from it, and matches the marker elements to
// the registry before feeding them. Init comes first, since the picture's place and size depend on
// the corner positions it reads.
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

engine::Vector2 ScreenPosition(engine::Object* o) {
    engine::Vector3 p = o->transform().position();
    return {p.x, p.y};
}

}  // namespace

engine::Vector2 TurnCounterClockwise(engine::Vector2 v, float degrees) {
    const float a = degrees * kDegreesToRadians;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void MiniMap::Init() {
    if (MapManager* registry = mapManager()) {
        if (engine::Object* lb = registry->locatorLeftBottom.get()) _leftBottomWorldPos = lb->transform().position();
        if (engine::Object* rt = registry->locatorRightTop.get()) _rightTopWorldPos = rt->transform().position();
    }
    _canvas = engine::Ref<engine::ui::Canvas>(engine::ui::FindCanvas(&object()));
}

// Callers divide by the result, so a missing canvas or a scale of 0 or less counts as 1.
float MiniMap::CanvasScale() const {
    const engine::ui::Canvas* canvas = _canvas.get();
    const float s = canvas ? canvas->scaleFactor() : 1;
    return s > 0 ? s : 1;
}

// With C = (-10, 0, -20), ratio 2 and no turn, the world point (13, 0, 24) lands at (-6, -8), so
// larger x and z go left and down. UIToRealWorldPosition turns (-6, -8) into (-13, 0, -24).
engine::Vector2 MiniMap::RealWorldToUIPosition(engine::Vector3 world) const {
    const engine::Vector3& c = mapViewCenterInWorldSpace;
    return TurnCounterClockwise({-(world.x + c.x), -(world.z + c.z)}, mapViewDirection) * _zoomRatio;
}

engine::Vector3 MiniMap::UIToRealWorldPosition(engine::Vector2 map) const {
    const engine::Vector3& c = mapViewCenterInWorldSpace;
    const engine::Vector2 q = TurnCounterClockwise(map, -mapViewDirection);
    return {c.x + q.x / _zoomRatio, c.y, c.z + q.y / _zoomRatio};
}

// The spans keep their sign, so either corner may have the larger coordinate: with x from 100 to
// -100, 50 gives 0.25. Points beyond the corners fall outside 0..1, and a zero span gives 0.
engine::Vector2 MiniMap::GetRelCoordOfWorldPos(engine::Vector3 world) const {
    const engine::Vector3 lb = _leftBottomWorldPos, rt = _rightTopWorldPos;
    const float w = rt.x - lb.x, h = rt.z - lb.z;
    return {w != 0 ? (world.x - lb.x) / w : 0, h != 0 ? (world.z - lb.z) / h : 0};
}

engine::Vector2 MiniMap::GetMapCoordByRelCoord(engine::Vector2 rel) const {
    auto* image = engine::ui::GetRectTransform(mapImage.get());
    if (!image) return {};
    const engine::ui::Rect r = image->rect();
    return {rel.x * r.width, rel.y * r.height};
}

void MiniMap::ClampViewCenter() {
    engine::Vector3& c = mapViewCenterInWorldSpace;
    // std::clamp needs the low bound first; sorting each axis lets the two view points come in
    // either order.
    const engine::Vector3 lo = mapMinViewPointInWorldSpace, hi = mapMaxViewPointInWorldSpace;
    c.x = std::clamp(c.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x));
    c.y = std::clamp(c.y, std::min(lo.y, hi.y), std::max(lo.y, hi.y));
    c.z = std::clamp(c.z, std::min(lo.z, hi.z), std::max(lo.z, hi.z));
}

void MiniMap::OnScroll(engine::ui::PointerEventData& data) {
    _zoomDelta = data.scrollDelta.y * zoomSpeed * kZoomLevelsPerScrollStep;
    scrollPointer_ = data.position;
    scrolled_ = true;
}

// Undoes the map's turn, then goes from pixels to canvas units to metres: 30 pixels at canvas
// scale 1.5 and ratio 4 are 5 metres. Subtracting makes the picture follow the pointer because the
// centre is negated. Clamping waits for Update, so OnDragEvent listeners can see a centre outside
// the bounds.
void MiniMap::OnDrag(engine::ui::PointerEventData& data) {
    const float a = mapViewDirection * kDegreesToRadians;
    const float c = std::cos(a), s = std::sin(a);
    const engine::Vector2 d = data.delta;
    const float rx = d.x * c + d.y * s;
    const float rz = -d.x * s + d.y * c;
    const float scale = CanvasScale();
    mapViewCenterInWorldSpace.x -= rx / scale / _zoomRatio;
    mapViewCenterInWorldSpace.z -= rz / scale / _zoomRatio;
    OnDragEvent.Invoke();
}

void MiniMap::ShowLandmarkInspection(engine::Component* target) {
    if (!showInspection) return;
    engine::ui::Canvas* canvas = _canvas.get();
    showInspection(target, canvas ? &canvas->object() : nullptr);
}

void MiniMap::ZoomAround(engine::Vector2 screenPointer, float deltaTime) {
    const float k = std::pow(2.0f, appliedZoomLevel);
    _zoomRatio = k;
    engine::Vector2 local = screenPointer;
    if (engine::Object* view = viewport.get()) local = screenPointer - ScreenPosition(view);
    const float scale = CanvasScale();
    // Must run while _zoomRatio still holds the old zoom: this is the negated world point under
    // the pointer, which the new centre has to keep there.
    const engine::Vector3 q = UIToRealWorldPosition(local / scale);
    targetZoomLevel = std::clamp(targetZoomLevel + _zoomDelta, minZoomLevel, maxZoomLevel);
    appliedZoomLevel = engine::SmoothDamp(appliedZoomLevel, targetZoomLevel, _targetZoomLevelVelocity, smoothTime,
                                          engine::kNoSpeedLimit, deltaTime);
    const float k2 = std::pow(2.0f, appliedZoomLevel);
    _zoomRatio = k2;
    // Cleared so that a wheel step moves the target once, while the damping goes on over later
    // frames.
    _zoomDelta = 0;
    // With C.x = -10, q.x = -14 and the ratio going from 4 to 8, C.x becomes -12, and the pointer
    // at map x -16 still reads -14.
    mapViewCenterInWorldSpace = q - (q - mapViewCenterInWorldSpace) * (k / k2);
}

void MiniMap::PlacePicture() {
    _zoomRatio = std::pow(2.0f, appliedZoomLevel);
    auto* root = engine::ui::GetRectTransform(mapRoot.get());
    if (!root) return;
    const engine::Vector3 lb = _leftBottomWorldPos, rt = _rightTopWorldPos;
    const engine::Vector2 at = RealWorldToUIPosition((lb + rt) * 0.5f);
    root->SetAnchoredPosition(at);
    // Left-bottom minus right-top matches the sign flip in RealWorldToUIPosition: corner x values
    // of 100 and -100 at ratio 4 give a width of 800.
    root->SetSizeDelta(engine::Vector2{lb.x - rt.x, lb.z - rt.z} * _zoomRatio);
    root->SetLocalRotation(engine::Quaternion::Euler({0, 0, mapViewDirection}));
}

void MiniMap::FollowRegistry() {
    MapManager* registry = mapManager();
    if (!registry) return;
    engine::Object* parent = viewport.get() ? viewport.get() : &object();
    for (const auto& [id, proxy] : registry->MapObjects) {
        auto found = elementList.find(id);
        if (found != elementList.end()) continue;
        engine::Object* made = runtime().Instantiate(proxy.MapObjectTemplate, parent);
        MiniMapElement* element = made ? made->GetComponent<MiniMapElement>() : nullptr;
        if (!element) {
            // A template without an element (or none at all) would be made again every
            // frame; an empty slot keeps the id taken until the registry drops it.
            if (made) runtime().Destroy(made);
            elementList[id] = engine::Ref<MiniMapElement>();
            continue;
        }
        elementList[id] = engine::Ref<MiniMapElement>(element);
    }
    // Ids are collected first because erasing inside the range loop would invalidate its iterator.
    std::vector<int> gone;
    for (const auto& [id, element] : elementList)
        if (!registry->MapObjects.count(id)) gone.push_back(id);
    for (int id : gone) {
        if (MiniMapElement* element = elementList[id].get()) runtime().Destroy(&element->object());
        elementList.erase(id);
    }
}

void MiniMap::FeedElements() {
    MapManager* registry = mapManager();
    if (!registry || engine::Application::isServerPlatform()) return;
    for (const auto& [id, element] : elementList) {
        MiniMapElement* e = element.get();
        auto data = registry->MapObjects.find(id);
        if (e && data != registry->MapObjects.end()) e->OnSetStatus(data->second.MapObjectData);
    }
}

void MiniMap::Update() {
    if (!pointerKnown_) {
        if (engine::Object* view = viewport.get()) _lastMousePos = ScreenPosition(view);
        pointerKnown_ = true;
    }
    // The wheel's position is taken only in a frame with a pending zoom; the last one then stays,
    // so the glide keeps the same fixed point.
    const engine::Vector2 pointer = _zoomDelta != 0 && scrolled_ ? scrollPointer_ : _lastMousePos;
    _lastMousePos = pointer;
    scrolled_ = false;
    ZoomAround(pointer, static_cast<float>(runtime().time().deltaTime));
    ClampViewCenter();
    PlacePicture();
    FollowRegistry();
    FeedElements();
}

}  // namespace Velmara3D::World
