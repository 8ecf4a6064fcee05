// SPDX-License-Identifier: MIT
#include "src/ui/localization/LocalizedText.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutRebuilder.h"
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
    if (object().activeInHierarchy()) StartRoutine(MarkLayoutNextFrame());
}

engine::Routine LocalizedText::MarkLayoutNextFrame() {
    co_await engine::NextFrame();
    // Size-fitting layouts around the label pick up the new text length.
    engine::ui::LayoutRebuilder::MarkLayoutForRebuild(object());
    engine::Object* parent = object().parent();
    if (parent != nullptr && engine::ui::GetRectTransform(parent) != nullptr) {
        engine::ui::LayoutRebuilder::MarkLayoutForRebuild(*parent);
    }
}

}  // namespace Velmara3D::UI::Basic::Localization
