// SPDX-License-Identifier: MIT
#include "src/ui/localization/LocalizationManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/ui/localization/FormatText.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::UI::Basic::Localization {

// Answers text lookups for one language at a time. The static lookups go through `instance` to its
// `mainProfile`, so they can be called from anywhere and hand back the id until a manager has
// woken. RebuildProfile turns the table text and language code into that profile for Awake,
// LoadLocalization and RefreshAllLocalizations; the last also redraws the labels, which read their
// text back through Format.
std::string LocalizationManager::GetText(std::string_view id) {
    if (id.empty() || instance == nullptr || !instance->mainProfile) return std::string(id);
    const std::string* text = instance->mainProfile->Find(id);
    return text ? *text : std::string(id);
}

std::string LocalizationManager::GetText(const char* id) {
    return GetText(std::string_view(id ? id : ""));
}

std::optional<std::string> LocalizationManager::GetText(const std::optional<std::string>& id) {
    if (!id) return std::nullopt;
    return GetText(std::string_view(*id));
}

std::string LocalizationManager::Format(const LocalizedString& text) {
    if (!text.id) return {};
    std::string looked = GetText(std::string_view(*text.id));
    if (!text.parameters) return looked;
    // The placeholders are filled even when the lookup fell back to the id: "Hello {0}" without a
    // table entry and with the parameter "Ann" gives "Hello Ann".
    return FormatText(looked, *text.parameters);
}

void LocalizationManager::Awake() {
    if (instance != nullptr && instance != this) {
        runtime().Destroy(gameObject());
        return;
    }
    instance = this;
    runtime().DontDestroyOnLoad(gameObject());
    RebuildProfile();
}

void LocalizationManager::OnDestroy() {
    // A surplus manager destroyed by Awake also ends here; the comparison keeps it from clearing
    // the live one.
    if (instance == this) instance = nullptr;
}

void LocalizationManager::RebuildProfile() {
    // Assigned only on success, so a failed parse leaves the earlier texts in use.
    if (auto profile = LocalizationProfile::FromCsv(mainLocalesAsset, currentLanguage)) {
        mainProfile = std::move(*profile);
    }
}

void LocalizationManager::LoadLocalization(std::string language) {
    currentLanguage = std::move(language);
    RebuildProfile();
}

void LocalizationManager::RefreshAllLocalizations() {
    RebuildProfile();
    for (LocalizedText* label : runtime().FindObjectsOfType<LocalizedText>(true)) {
        label->RefreshTextDisplay();
    }
}

std::string LocalizationManager::FindUnassignedLocalizations() {
    std::string listing;
    for (LocalizedText* label : runtime().FindObjectsOfType<LocalizedText>(true)) {
        const auto& id = label->text.id;
        if (id && mainProfile && mainProfile->Find(*id)) continue;
        nlohmann::ordered_json entry;
        entry["id"] = id ? nlohmann::ordered_json(*id) : nlohmann::ordered_json(nullptr);
        entry["text"] = "";
        // The replace handler substitutes invalid UTF-8 in an id; the default handler would throw
        // from dump.
        listing += entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    }
    engine::Log::Info(listing);
    return listing;
}

}  // namespace Velmara3D::UI::Basic::Localization
