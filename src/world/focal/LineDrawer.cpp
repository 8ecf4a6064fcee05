// SPDX-License-Identifier: MIT
#include "src/world/focal/LineDrawer.h"

#include <cmath>
#include <numbers>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Velmara3D::Functions::Inspection {

// Draws a polyline by stretching and turning one image per pair of vertices. SetVertices stores
// the points and calls RedrawLines, which fits the pool and then lays out every segment anew, so
// code that changes `vertices`, `lineWidth` or `lineColor` directly must call RedrawLines itself.
void LineDrawer::SetVertices(std::vector<engine::Vector2> v) {
    vertices = std::move(v);
    RedrawLines();
}

void LineDrawer::RedrawLines() {
    // Dead segments (destroyed with their drawer's children by someone else)
    // are dropped first so that the pool holds only live ones.
    std::erase_if(objectPool, [](const engine::Ref<engine::Object>& o) { return !o; });
    // Tested before subtracting because the size is unsigned: an empty list would wrap to a huge
    // count.
    const size_t wanted = vertices.size() < 2 ? 0 : vertices.size() - 1;
    while (objectPool.size() > wanted) {
        runtime().DestroyImmediate(objectPool.back().get());
        objectPool.pop_back();
    }
    while (objectPool.size() < wanted) {
        engine::Object* segment = engine::ui::CreateUIObject("Line", &object());
        segment->transform().SetLocalScale({1, 1, 1});
        segment->AddComponent<engine::ui::Image>()->raycastTarget = false;
        objectPool.emplace_back(segment);
    }
    for (size_t k = 0; k < wanted; ++k) {
        engine::Object* segment = objectPool[k].get();
        engine::ui::RectTransform* r = engine::ui::GetRectTransform(segment);
        const engine::Vector2 from = vertices[k], to = vertices[k + 1];
        const engine::Vector2 d = to - from;
        r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // Turning about the middle lets midpoint and length fix both ends: (0, 0) to (3, 4) gives
        // length 5, centre (1.5, 2) and about 53.1 degrees.
        r->SetPivot({0.5f, 0.5f});
        r->SetSizeDelta({d.Magnitude(), lineWidth});
        r->SetAnchoredPosition((from + to) * 0.5f);
        r->SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>});
        segment->GetComponent<engine::ui::Image>()->color = lineColor;
    }
}

}  // namespace Velmara3D::Functions::Inspection
