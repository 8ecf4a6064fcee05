// SPDX-License-Identifier: MIT
#include "src/settings/SettingsPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutRebuilder.h"
#include "src/settings/SettingsManager.h"

namespace Velmara3D::UI::Settings {

// Connects the rows of the settings page to the live profile and to the code that applies
// settings. Start works in three passes, initialise, fill and bind; after that a row's change
// event leads to Set, which stores the value before applying it. DisplayDescription fills the
// description area and leaves the layout rebuild to a routine that runs a frame later.
void SettingsPanel::Set(const std::string& id, const std::string& value) {
    SettingsManager* settings = SettingsManager::Instance;
    if (!settings) return;
    settings->profile.SetValue(id, value);
    settings->ApplySetting(id, value);
}

void SettingsPanel::DisplayDescription(const SettingsItem& item) {
    if (auto* image = descriptionImage.get()) {
        image->sprite = item.descriptionImage;
        // An item without a picture hides the image object rather than leaving it blank.
        image->object().SetActive(!item.descriptionImage.empty());
    }
    if (auto* title = descriptionTitle.get()) title->text = item.itemName;
    if (auto* text = descriptionText.get()) text->text = item.descriptionText;
    StartRoutine(RebuildDescriptionNextFrame());
}

engine::Routine SettingsPanel::RebuildDescriptionNextFrame() {
    co_await engine::NextFrame();
    // The reference is resolved after the wait, since the layout may have gone during that frame.
    if (engine::Object* layout = descriptionLayout.get()) engine::ui::LayoutRebuilder::MarkLayoutForRebuild(*layout);
}

void SettingsPanel::Start() {
    settingsItems.clear();
    for (SettingsItem* item : object().GetComponentsInChildren<SettingsItem>(false)) {
        item->manager = this;
        settingsItems.emplace_back(item);
    }
    for (auto& item : settingsItems) item->Init();
    if (SettingsManager* settings = SettingsManager::Instance)
        for (auto& item : settingsItems)
            if (auto value = settings->profile.GetValue(item->settingItemID)) item->SetValue(*value, true);
    // Bound last, so filling the rows above cannot come back through Set and rewrite the file for
    // each row.
    for (auto& item : settingsItems) {
        engine::Log::Info("[SettingsPanel] Bind event: " + item->settingItemID);
        const std::string id = item->settingItemID;
        item->OnValueChanged.AddListener([this, id](std::string value) { Set(id, value); });
    }
}

}  // namespace Velmara3D::UI::Settings
