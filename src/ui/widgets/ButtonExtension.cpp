// SPDX-License-Identifier: MIT
#include "src/ui/widgets/ButtonExtension.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutRebuilder.h"
#include "src/ui/widgets/ColorCompare.h"

namespace Velmara3D::UI::Basic {

// Pushes the public fields into the button, label, icon and mask, and redraws only on a
// difference. Initialize must run first, since Update does nothing until it has; it forces one
// full redraw and layout pass. After that NeedsRedraw compares the fields partly with the `_last`
// copies and partly with the live widgets, and UpdateVisuals applies them and refreshes those
// copies. Missing widgets are skipped one by one, so a button may lack an icon, label or mask.
engine::ui::Text* ButtonExtension::LabelText() const {
    Localization::LocalizedText* label = textDisplay.get();
    if (!label) return nullptr;
    if (auto* t = label->textDisplay.get()) return t;
    return label->GetComponent<engine::ui::Text>();
}

void ButtonExtension::Initialize() {
    if (_isInitialized) return;
    button = GetComponent<engine::ui::Button>();
    _buttonImage = GetComponent<engine::ui::Image>();
    normalColorBlock.colorMultiplier = 1;
    iconicColorBlock.colorMultiplier = 1;
    _isInitialized = true;
    UpdateVisuals();
    RefreshLayout(true);
}

void ButtonExtension::UpdateVisuals() {
    engine::ui::Image* background = _buttonImage.get();
    engine::ui::Button* b = button.get();
    if (background) background->color = buttonColor;
    auto style = [&](const std::string& sprite, const engine::ui::ColorBlock& colors) {
        if (background) background->sprite = sprite;
        if (b) b->colors = colors;
    };
    // Iconic shares the solid sprite and differs only in its colour set; Custom leaves the sprite
    // and colours as they are, though the background tint above still applies.
    switch (buttonStyle) {
        case ButtonStyle::Solid:
            style(solidSprite, normalColorBlock);
            break;
        case ButtonStyle::Hollow:
            style(hollowSprite, normalColorBlock);
            break;
        case ButtonStyle::Iconic:
            style(solidSprite, iconicColorBlock);
            break;
        case ButtonStyle::Custom:
            break;
    }
    Localization::LocalizedText* label = textDisplay.get();
    // The object is switched only on the first pass or when `useText` flips, so other redraws
    // leave its active state alone.
    if (label && (!_applied || useText != _lastUseText)) label->object().SetActive(useText);
    if (label && useText) {
        if (!(text == _text)) {
            label->text = text;
            // `_text` holds the text last handed to the label; NeedsRedraw compares against it.
            _text = text;
        }
        if (engine::ui::Text* t = LabelText()) t->color = textColor;
    }
    engine::ui::Image* iconImage = iconDisplay.get();
    if (iconImage && (!_applied || useIcon != _lastUseIcon)) iconImage->object().SetActive(useIcon);
    if (iconImage && useIcon) {
        if (iconImage->sprite != icon) iconImage->sprite = icon;
        iconImage->color = iconColor;
        // Sibling order decides the side: last places the icon after the label, first before it.
        if (!_applied || iconOnRight != _lastIconOnRight) {
            if (iconOnRight)
                iconImage->object().SetAsLastSibling();
            else
                iconImage->object().SetAsFirstSibling();
        }
    }
    if (!_applied || enableMask != _lastEnableMask) {
        if (auto* m = layoutMask.get()) m->SetEnabled(enableMask);
        // The mask and its image are opposites: enabling one disables the other.
        if (auto* mi = layoutMaskImage.get()) mi->SetEnabled(!enableMask);
    }
    RefreshLayout(false);
    _lastButtonStyle = buttonStyle;
    _lastUseText = useText;
    _lastUseIcon = useIcon;
    // Recorded only when applied: an icon moved while hidden moves once it is shown.
    if (useIcon) _lastIconOnRight = iconOnRight;
    _lastEnableMask = enableMask;
    _lastButtonColor = buttonColor;
    // From here on the `_last` copies are meaningful; before this their defaults could pass for
    // applied values.
    _applied = true;
}

void ButtonExtension::RefreshLayout(bool forced) {
    engine::Object* root = layoutRoot.get();
    if (!root) return;
    if (forced)
        engine::ui::LayoutRebuilder::ForceRebuild(*root);
    else
        engine::ui::LayoutRebuilder::MarkLayoutForRebuild(*root);
}

bool ButtonExtension::NeedsRedraw() const {
    // The sprites and colour sets are not compared here, so after changing only those, call
    // UpdateVisuals directly.
    if (buttonStyle != _lastButtonStyle || useText != _lastUseText || useIcon != _lastUseIcon ||
        enableMask != _lastEnableMask || !ColorsEqual(buttonColor, _lastButtonColor))
        return true;
    // The text is applied only while shown, so a hidden label does not redraw every frame.
    if (useText && !(text == _text)) return true;
    if (useIcon && iconOnRight != _lastIconOnRight) return true;
    // Compared with the live image, so a sprite or tint changed on it by other code is overwritten
    // on the next Update.
    if (useIcon && iconDisplay &&
        (iconDisplay->sprite != icon || !ColorsEqual(iconDisplay->color, iconColor)))
        return true;
    if (useText) {
        if (engine::ui::Text* t = LabelText(); t && !ColorsEqual(t->color, textColor)) return true;
    }
    return false;
}

void ButtonExtension::Update() {
    if (!_isInitialized) return;
    if (NeedsRedraw()) UpdateVisuals();
}

}  // namespace Velmara3D::UI::Basic
