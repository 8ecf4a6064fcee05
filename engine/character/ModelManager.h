// SPDX-License-Identifier: MIT
#pragma once
// The character's model switcher: a list of model objects (the avatars a
// person may wear), exactly one of them active. When `models` is empty at
// Awake it takes the children of its object's "Models" child, if any.
// Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine::character {

class ModelManager : public Component {
  public:
    std::vector<Ref<Object>> models;

    int modelCount() const { return static_cast<int>(models.size()); }
    // Index of the active model, -1 when there is none.
    int activeModelIndex() const { return active_; }
    // The active model's object, or null.
    Object* activeModel() const;
    // Activates exactly models[index] (the others inactive). False, with
    // nothing changed, when index is out of range or that model is gone.
    bool SwitchModel(int index);
    Event<int> onModelChanged;  // the new index

    // Shows or hides the models' renderers on this peer (the first-person
    // camera hides its own character); the active model stays active. While
    // hidden, renderers that appear on the models later (a new hair, a prop
    // in the hand) are hidden too, before they are drawn.
    void SetModelsVisible(bool visible);
    bool modelsVisible() const { return visible_; }

    void Awake() override;
    void LateUpdate() override;

  private:
    int active_ = -1;
    bool visible_ = true;
};

}  // namespace engine::character
