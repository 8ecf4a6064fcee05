// SPDX-License-Identifier: MIT
#pragma once
// The program's drop-down list: the toolkit's dropdown with localized option
// texts (the field and the open list follow the current language), a solid or
// hollow background, caption text and arrow colours applied every frame, and a
// cap on the open list's height. The settings panel uses it for its choice
// rows. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "src/ui/localization/LocalizedString.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::UI::Basic {

class DropdownExtension : public engine::ui::Dropdown {
  public:
    enum class Style { Solid = 0, Hollow = 1 };

    struct OptionData {
        Localization::LocalizedString m_Text;
        std::string m_Image;  // sprite id; empty: none
        OptionData() = default;
        OptionData(std::string textId) : m_Text(std::move(textId)) {}
        OptionData(std::string textId, std::vector<std::string> parameters)
            : m_Text(std::move(textId), std::move(parameters)) {}
        const Localization::LocalizedString& text() const { return m_Text; }
        const std::string& image() const { return m_Image; }
    };

    engine::Ref<engine::ui::Image> m_captionArrow;
    engine::Ref<engine::ui::Image> m_background;
    std::string m_hollowSprite;
    engine::Color captionTextColor = engine::Color::White();
    engine::Color captionArrowColor = engine::Color::White();
    // Cap on the open list's height, canvas units.
    float maxDropdownListHeight = 300;
    Style style = Style::Solid;

    const std::vector<OptionData>& Options() const { return m_Options; }
    // Replaces the options and refreshes the shown value.
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<OptionData>& options);
    // One option per text id, without parameters.
    void AddOptions(const std::vector<std::string>& textIds);
    // Empties the list; the value becomes -1 with a placeholder, else 0. No event.
    void ClearOptions();

    void Update() override;

  protected:
    int OptionCount() const override { return static_cast<int>(m_Options.size()); }
    void ShowOption(engine::ui::DropdownItem& item, int index) override;
    void ShowCaption(int index) override;

  private:
    void CapListHeight();

    std::vector<OptionData> m_Options;
};

}  // namespace Velmara3D::UI::Basic
