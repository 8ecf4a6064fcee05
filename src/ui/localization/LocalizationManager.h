// SPDX-License-Identifier: MIT
#pragma once
// The process-wide holder of the current interface language and its texts.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "src/ui/localization/LocalizationProfile.h"
#include "src/ui/localization/LocalizedString.h"

namespace Velmara3D::UI::Basic::Localization {

// The shipped table, relative to the repository (or install) root.
inline constexpr const char* kMainLocalesAssetPath = "assets/localization/MainLocales.csv";

// A scene component; one per process. When it wakes it becomes `instance` (a second manager
// destroys its own object instead), moves its root object into the persistent scene and builds
// `mainProfile` from `mainLocalesAsset` for `currentLanguage`; set those two before the object
// is activated. Main thread only.
class LocalizationManager : public engine::Component {
public:
    // The live manager, or null. Set and cleared by the manager itself; read-only elsewhere.
    static inline LocalizationManager* instance = nullptr;

    // The current language's texts, or none while no table has been read successfully.
    std::optional<LocalizationProfile> mainProfile;
    // Language code, matched against row 1 of the table.
    std::string currentLanguage;
    // The whole table text (see LocalizationProfile for its layout).
    std::string mainLocalesAsset;

    // The text of `id` in the current language. The id itself when it is empty, when there is
    // no manager or no profile, or when the table has no entry for it; an entry with an empty
    // cell gives "". Never fails. The optional form keeps a null id null.
    static std::string GetText(std::string_view id);
    static std::string GetText(const char* id);  // null counts as ""
    static std::string GetText(const std::string& id) { return GetText(std::string_view(id)); }
    static std::optional<std::string> GetText(const std::optional<std::string>& id);

    // What a label shows for `text`: GetText of its id, with the placeholders filled when it has
    // a parameters array (even an empty one). A null id shows as "".
    static std::string Format(const LocalizedString& text);

    // Sets `currentLanguage` and rebuilds `mainProfile` for it. Texts on screen keep what they
    // show until RefreshAllLocalizations. A broken table keeps the previous profile (and logs).
    void LoadLocalization(std::string language);

    // Rebuilds `mainProfile` for `currentLanguage`, then redraws every LocalizedText of the
    // loaded scenes, inactive ones included.
    void RefreshAllLocalizations();

    // Developer aid: one line {"id":"...","text":""} plus "\n" per LocalizedText (inactive
    // included) whose id has no entry in the current profile, written to the log as one
    // message. Returns that text.
    std::string FindUnassignedLocalizations();

    void Awake() override;
    void OnDestroy() override;

private:
    void RebuildProfile();
};

}  // namespace Velmara3D::UI::Basic::Localization
