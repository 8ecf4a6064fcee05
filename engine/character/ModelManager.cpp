// SPDX-License-Identifier: MIT
#include "engine/character/ModelManager.h"

#include "engine/render/MeshRenderer.h"

namespace engine::character {

// Keeps one model of a list active and, separately, can hide them all through their renderers. The
// active index and the visible flag are independent, so a switch made while hidden stays hidden.
Object* ModelManager::activeModel() const {
    if (active_ < 0 || active_ >= modelCount()) return nullptr;
    return models[static_cast<size_t>(active_)].get();
}

bool ModelManager::SwitchModel(int index) {
    // Refused before anything is touched, so a bad index or a model that is gone leaves the
    // current one showing.
    if (index < 0 || index >= modelCount() || !models[static_cast<size_t>(index)]) return false;
    for (int i = 0; i < modelCount(); ++i)
        if (Object* m = models[static_cast<size_t>(i)].get()) m->SetActive(i == index);
    // Choosing the current model again succeeds without raising the event.
    const bool changed = active_ != index;
    active_ = index;
    if (!visible_) SetModelsVisible(false);
    if (changed) onModelChanged.Invoke(index);
    return true;
}

void ModelManager::SetModelsVisible(bool visible) {
    visible_ = visible;
    for (auto& m : models)
        if (Object* o = m.get())
            for (auto* r : o->GetComponentsInChildren<render::MeshRenderer>(true)) r->SetEnabled(visible);
}

void ModelManager::LateUpdate() {
    // Repeated each frame so that renderers added while hidden are switched off too.
    if (!visible_) SetModelsVisible(false);
}

void ModelManager::Awake() {
    if (models.empty())
        if (Object* holder = object().Find("Models"))
            for (Object* child : holder->children()) models.emplace_back(child);
    int first = -1;
    for (int i = 0; i < modelCount() && first < 0; ++i)
        if (Object* m = models[static_cast<size_t>(i)].get(); m && m->activeSelf()) first = i;
    // With none active the first entry is used.
    if (first < 0 && modelCount() > 0) first = 0;
    if (first >= 0) SwitchModel(first);
}

}  // namespace engine::character
