// SPDX-License-Identifier: MIT
#pragma once
// A left/right selector through a list of titled items: the label shows the current item's
// title, optional indicators (one per item, each with an "On" and an "Off" child) mark the
// current one, the arrows step with optional wrap-around, raise onSelectionChanged with the
// new index and play a change animation. Code may set `index` directly (or empty and refill
// `itemList`): the selector redraws on the next frame without raising events.
//
// An index outside the items never reads past the list: it is brought to the nearest item
// (with a warning) before it is drawn or stepped from, and an empty list draws no title.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "src/ui/localization/LocalizedString.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/ui/widgets/AnimationStatePlayer.h"

namespace Velmara3D::UI::Basic {

class HorizontalSelector : public engine::Component {
  public:
    struct Item {
        Localization::LocalizedString itemTitle;
        // Raised after onSelectionChanged when the user picks this item; null for none (items
        // created by code have none).
        std::shared_ptr<engine::Event<>> onValueSelected;
    };

    engine::Ref<Localization::LocalizedText> label;
    // Shows the previous title during the change animation.
    engine::Ref<Localization::LocalizedText> labelHelper;
    bool loopSelection = false;
    int index = 0;
    int _index = 0;
    bool enableIndicators = true;
    engine::Ref<engine::Object> indicatorParent;
    // Template id of one indicator (children "On" and "Off").
    std::string indicatorObject;
    std::vector<Item> itemList;
    bool invokeAtStart = false;
    engine::Event<int> onSelectionChanged;
    engine::Ref<AnimationStatePlayer> _selectorAnimator;
    std::string _newItemTitle;

    // Label and indicators for the current index; no events.
    void UpdateUI();
    // The arrows: one item back or forward (see the class comment).
    void PreviousClick();
    void ForwardClick();
    // Appends an item titled by the id `title` (no parameters, no event).
    void CreateNewItem(std::string title);

    void Start() override;
    void Update() override;

  private:
    // Brings `index` into the items; false when there are none.
    bool ClampIndex();
    void Step(int direction, const char* animation);
    void RebuildIndicators();
    void RefreshIndicators();
    void ShowCurrentTitle();
};

}  // namespace Velmara3D::UI::Basic
