// SPDX-License-Identifier: MIT
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine::render {

std::vector<Camera*> ActiveCamerasInDrawOrder(const Runtime& runtime) {
    std::vector<Camera*> cams;
    for (Camera* c : runtime.FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return cams;
}

Camera* MainCamera(const Runtime& runtime) {
    auto cams = ActiveCamerasInDrawOrder(runtime);
    return cams.empty() ? nullptr : cams.back();
}

}  // namespace engine::render
