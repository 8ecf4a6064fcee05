// SPDX-License-Identifier: MIT
#pragma once
// A row of picture options with one marked: cells are built from an object
// template (a BriskoImageSelectingCell on a button) under `parent`, one per
// option. `value` is the marked index; a change, from a click or from code,
// is reported once on the next frame through onSelectionChanged. Main thread
// only.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Brisko::BriskoUI {

class BriskoImageSelector;

class BriskoImageSelectingCell : public engine::Component {
public:
    engine::Ref<engine::Object> tick;
    BriskoImageSelector* briskoImageSelector = nullptr;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Text> text;

    // A click on this cell's button selects option `index` of its selector.
    void SetListener(int index);

private:
    engine::Subscription click_;
};

class BriskoImageSelector : public engine::Component {
public:
    struct Option {
        std::string caption;
        std::string sprite;  // picture id; empty: none
    };

    std::vector<Option> options;
    // Template id of the cell.
    std::string instance;
    engine::Ref<engine::Object> parent;
    int value = 0;
    int lv = 0;
    std::vector<engine::Ref<engine::Object>> instantiations;
    engine::Event<> onSelectionChanged;

    // Marks option `index` (only its cell shows the tick).
    void OnSelect(int index);
    // Rebuilds the cells from `options`, then marks `value`.
    void RefreshView();

    void Start() override;
    void Update() override;
};

}  // namespace Brisko::BriskoUI
