// SPDX-License-Identifier: MIT
#include "engine/render/DrawList.h"

namespace engine::render {

// Merges a triangle only into the last batch, never an earlier one, so the drawing order survives.
// Clip rectangles are compared only when clipping is on, and the caller's firstVertex and
// vertexCount are replaced by the list's own.
void UiDrawList::AddTriangle(const UiBatch& state, const UiVertex& a, const UiVertex& b,
                             const UiVertex& c) {
    bool join = !batches.empty();
    if (join) {
        const UiBatch& last = batches.back();
        join = last.texture == state.texture && last.picture == state.picture &&
               last.clipped == state.clipped && (!state.clipped || last.clip == state.clip);
    }
    if (!join) {
        UiBatch b2 = state;
        b2.firstVertex = static_cast<uint32_t>(vertices.size());
        b2.vertexCount = 0;
        batches.push_back(std::move(b2));
    }
    vertices.insert(vertices.end(), {a, b, c});
    batches.back().vertexCount += 3;
}

}  // namespace engine::render
