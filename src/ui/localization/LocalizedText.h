// SPDX-License-Identifier: MIT
#pragma once
// Shows a LocalizedString in the current language on the text label of its object.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/localization/LocalizedString.h"

namespace Velmara3D::UI::Basic::Localization {

// Placed beside an engine::ui::Text. Set `text` at any time: a new id or a new parameters
// array shows on the next frame (writing into the same array does not; assign a new one).
// LocalizationManager::RefreshAllLocalizations redraws every one after a language change.
// Main thread only.
class LocalizedText : public engine::Component {
public:
    // What to show.
    LocalizedString text;
    // What was shown last (starts as the null value); compared with `text` every frame.
    LocalizedString _text;
    // This object's rectangle (cached; null on an object without one).
    engine::ui::RectTransform* rt = nullptr;
    // The label written to; found on the same object when not set.
    engine::Ref<engine::ui::Text> textDisplay;

    // Shows `text` now: looks the id up and fills its placeholders when it has parameters.
    // Does nothing without a LocalizationManager or without a label. When the object is
    // active, its rectangle (and its parent's) is marked for a layout rebuild one frame later,
    // so that size-fitting layouts around the label see the new length.
    void RefreshTextDisplay();

    void Start() override;
    void Update() override;

private:
    engine::Routine MarkLayoutNextFrame();
};

}  // namespace Velmara3D::UI::Basic::Localization
