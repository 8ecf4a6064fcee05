// SPDX-License-Identifier: MIT
#include "src/ui/widgets/BriskoImageSelector.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"

namespace Brisko::BriskoUI {

// Builds one cell per option and keeps their ticks in step with `value`. A click runs the cell's
// listener into OnSelect, which stores the index and moves the tick at once; Update later compares
// `value` with `lv` and raises the event. RefreshView ends in OnSelect, so rebuilt cells show the
// current mark.
void BriskoImageSelectingCell::SetListener(int index) {
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) return;
    click_ = button->onClick.Subscribe([this, index] {
        if (briskoImageSelector) briskoImageSelector->OnSelect(index);
    });
}

void BriskoImageSelector::OnSelect(int index) {
    value = index;
    // Every cell is visited, so the old tick goes off as the new one comes on; an index outside
    // the list, such as -1, clears all ticks.
    for (size_t i = 0; i < instantiations.size(); ++i) {
        engine::Object* cell = instantiations[i].get();
        auto* c = cell ? cell->GetComponent<BriskoImageSelectingCell>() : nullptr;
        if (c && c->tick) c->tick->SetActive(static_cast<int>(i) == index);
    }
}

void BriskoImageSelector::RefreshView() {
    engine::Object* container = parent.get();
    if (!container) {
        engine::Log::Warning("[BriskoImageSelector] \"" + object().name() + "\" has no cell parent.");
        return;
    }
    for (engine::Object* child : container->children()) runtime().DestroyImmediate(child);
    instantiations.clear();
    for (size_t i = 0; i < options.size(); ++i) {
        engine::Object* cellObject = runtime().Instantiate(instance, container);
        if (!cellObject) return;
        instantiations.emplace_back(cellObject);
        auto* cell = cellObject->GetComponent<BriskoImageSelectingCell>();
        if (!cell) continue;
        cell->SetListener(static_cast<int>(i));
        cell->briskoImageSelector = this;
        if (cell->image) cell->image->sprite = options[i].sprite;
        if (cell->text) cell->text->SetText(options[i].caption);
    }
    OnSelect(value);
}

void BriskoImageSelector::Start() {
    // Matching `lv` to `value` first keeps the initial selection from being reported as a change.
    lv = value;
    if (options.empty()) options.push_back({});
    RefreshView();
}

void BriskoImageSelector::Update() {
    // Only the value at frame time counts: going 1, 3, 1 between two frames reports nothing.
    if (value != lv) onSelectionChanged.Invoke();
    lv = value;
}

}  // namespace Brisko::BriskoUI
