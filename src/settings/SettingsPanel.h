// SPDX-License-Identifier: MIT
#pragma once
// The settings page: its rows show the values of the live profile
// (SettingsManager::Instance), and every change made on a row is saved to
// the settings file at once and applied at once. Hovering a row shows its
// picture, name and description in the description area. An ordinary page
// built with its scene; it holds no state besides its rows. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "src/settings/SettingsItem.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::UI::Settings {

class SettingsPanel : public engine::Component {
  public:
    std::vector<engine::Ref<SettingsItem>> settingsItems;
    engine::Ref<engine::ui::Image> descriptionImage;
    engine::Ref<Basic::Localization::LocalizedText> descriptionTitle;
    engine::Ref<Basic::Localization::LocalizedText> descriptionText;
    engine::Ref<engine::Object> descriptionLayout;

    // Saves `value` under `id` in the live profile (which rewrites the file)
    // and then applies it. Nothing without a settings manager.
    void Set(const std::string& id, const std::string& value);
    void DisplayDescription(const SettingsItem& item);

    // Collects the rows among the active descendants, initialises them,
    // fills them from the profile without reporting, then binds them.
    void Start() override;

  private:
    engine::Routine RebuildDescriptionNextFrame();
};

}  // namespace Velmara3D::UI::Settings
