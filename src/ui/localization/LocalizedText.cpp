// SPDX-License-Identifier: MIT
#include "src/ui/localization/LocalizedText.h"

#include "engine/core/Object.h"
#include "src/ui/localization/LocalizationManager.h"

namespace Velmara3D::UI::Basic::Localization {

void LocalizedText::Start() {
    rt = engine::ui::GetRectTransform(gameObject());
    if (!textDisplay) textDisplay = GetComponent<engine::ui::Text>();
    if (LocalizationManager::instance != nullptr) RefreshTextDisplay();
}

void LocalizedText::Update() {
    if (text == _text) return;
    RefreshTextDisplay();
    _text = text;
}

void LocalizedText::RefreshTextDisplay() {
    // The object's transform may be replaced, so the cache is renewed on every refresh.
    rt = engine::ui::GetRectTransform(gameObject());
    if (LocalizationManager::instance == nullptr) return;
    if (!textDisplay) textDisplay = GetComponent<engine::ui::Text>();
    if (!textDisplay) return;
    textDisplay->SetText(LocalizationManager::Format(text));
}

}  // namespace Velmara3D::UI::Basic::Localization
