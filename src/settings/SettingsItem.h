// SPDX-License-Identifier: MIT
#pragma once
// One row of the settings page: a name, one control of its kind (slider,
// selector, language selector, dropdown, input field, switch or button) and
// the setting key it edits. The row turns its control's state into the
// setting's text and reports it through OnValueChanged, except while it is
// being filled from the profile (SetValue with protect). Rows are built by
// the scene and owned by their page (SettingsPanel). Main thread only.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/ui/localization/LocalizedString.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/ui/widgets/DropdownExtension.h"
#include "src/ui/widgets/HorizontalSelector.h"
#include "src/ui/widgets/Switcher.h"

namespace Velmara3D::UI::Settings {

class SettingsPanel;

enum class ItemType {
    FloatSlider = 0,
    HorizontalSelector = 1,
    LanguageHorizontalSelector = 2,
    Dropdown = 3,
    InputField = 4,
    Switcher = 5,
    Button = 6,
};

// Indentation of one level of grouped rows, canvas units.
inline constexpr float kInsetWidth = 50;

class SettingsItem : public engine::Component, public engine::ui::IPointerEnterHandler {
  public:
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> sliderLabel;
    engine::Ref<Basic::HorizontalSelector> horizontalSelector;
    engine::Ref<Basic::DropdownExtension> dropdown;
    engine::Ref<engine::ui::InputField> inputField;
    engine::Ref<Basic::Switcher> switcher;
    engine::Ref<engine::ui::Button> button;

    engine::Ref<engine::Object> layout;
    engine::Ref<engine::Object> groupSign, groupSignFinalLine;
    engine::Ref<Basic::Localization::LocalizedText> labelHolder;
    int parentInset = 0;
    int inset = 0;
    bool isFinalOfGroup = false;

    Basic::Localization::LocalizedString itemName;
    Basic::Localization::LocalizedString descriptionText;
    std::string descriptionImage;

    std::string settingItemID;
    ItemType itemType = ItemType::FloatSlider;
    std::vector<std::string> languageIds;
    std::string currentValue;
    engine::Event<std::string> OnValueChanged;
    bool _whileSetting = false;
    engine::Ref<SettingsPanel> manager;

    // Indents the row, shows its name and only its kind's control, and
    // listens to every control.
    void Init();
    // Shows `value` in the row's control (a value that does not parse leaves
    // the control as it is). With `protect` the change is not reported.
    void SetValue(const std::string& value, bool protect);

    void Update() override;
    void OnPointerEnter(engine::ui::PointerEventData&) override;

  private:
    void Report(std::string value);
    bool initialized_ = false;
};

}  // namespace Velmara3D::UI::Settings
