// SPDX-License-Identifier: MIT
#pragma once
// The two-button language switch of the preview build: each button swaps in its own table.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "src/ui/localization/LocalizationManager.h"

namespace Velmara3D::PreviewVersion {

// A component; `StyledButton` is the interface's styled button (anything with a public
// `buttonColor` colour). The styled buttons themselves show localized texts, so the switch
// takes their type as a parameter instead of including them. The scene binds the buttons'
// clicks to SetLanguage(0) and SetLanguage(1). Main thread only.
template <class StyledButton>
class LanguageSwitch : public engine::Component {
public:
    static constexpr engine::Color kSelectedColor{1, 0.5f, 0.5f, 0.7f};
    static constexpr engine::Color kUnselectedColor{1, 1, 1, 0.2f};

    engine::Ref<StyledButton> btcn;  // button 0
    engine::Ref<StyledButton> bten;  // button 1
    // One whole table text per button (the preview keeps one table per language and keeps the
    // language code).
    std::vector<std::string> lan;

    // Puts lan[l] in as the manager's table, redraws every text, and marks button l as the
    // chosen one. An index without a table, or no manager, changes nothing (logged).
    void SetLanguage(int l) {
        using UI::Basic::Localization::LocalizationManager;
        LocalizationManager* manager = LocalizationManager::instance;
        if (manager == nullptr || l < 0 || static_cast<size_t>(l) >= lan.size()) {
            engine::Log::Error("[LanguageSwitch.SetLanguage] No manager or no table for index " +
                               std::to_string(l) + ".");
            return;
        }
        manager->mainLocalesAsset = lan[static_cast<size_t>(l)];
        manager->RefreshAllLocalizations();
        if (btcn) btcn->buttonColor = l == 0 ? kSelectedColor : kUnselectedColor;
        if (bten) bten->buttonColor = l == 1 ? kSelectedColor : kUnselectedColor;
    }
};

}  // namespace Velmara3D::PreviewVersion
