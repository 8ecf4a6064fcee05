// SPDX-License-Identifier: MIT
#pragma once
// A styled button: a background in one of four styles (solid, hollow, iconic or custom), a
// localized label, an icon left or right of it and a switchable mask. Callers set the public
// fields from code and leave the redraw to the per-frame check, which redraws only when a
// watched value differs from the one applied last. Sits on the object of an engine::ui::Button
// and its background image. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "src/ui/localization/LocalizedString.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::UI::Basic {

class ButtonExtension : public engine::Component {
  public:
    enum class ButtonStyle { Solid = 0, Hollow = 1, Iconic = 2, Custom = 3 };

    engine::Ref<engine::ui::Button> button;
    engine::Ref<Localization::LocalizedText> textDisplay;
    engine::Ref<engine::ui::Image> iconDisplay;
    // Container of label and icon; its layout is rebuilt after changes.
    engine::Ref<engine::Object> layoutRoot;
    engine::Ref<engine::ui::Mask> layoutMask;
    engine::Ref<engine::ui::Image> layoutMaskImage;
    engine::Ref<engine::ui::Image> _buttonImage;
    std::string hollowSprite, solidSprite;
    engine::ui::ColorBlock normalColorBlock, iconicColorBlock;
    engine::Color buttonColor = engine::Color::White();
    bool useText = true;
    Localization::LocalizedString text;
    Localization::LocalizedString _text;
    engine::Color textColor = engine::Color::White();
    bool useIcon = false;
    bool _useIcon = false;  // kept for scene data; not read
    std::string icon;
    bool iconOnRight = false;
    engine::Color iconColor = engine::Color::White();
    bool enableMask = false;
    ButtonStyle buttonStyle = ButtonStyle::Solid;
    bool _isInitialized = false;

    // Once only: takes the button and the image of this object, sets both colour sets'
    // multipliers to 1, redraws and rebuilds the layout at once.
    void Initialize();
    // Applies the fields (see the class comment) and records them as applied.
    void UpdateVisuals();
    // Forced: rebuilds the layout of `layoutRoot` now; otherwise at the end of the frame.
    void RefreshLayout(bool forced);

    void Start() override { Initialize(); }
    void Update() override;

  private:
    bool NeedsRedraw() const;
    engine::ui::Text* LabelText() const;

    // The first redraw applies every value; later ones only what changed.
    bool _applied = false;
    ButtonStyle _lastButtonStyle = ButtonStyle::Solid;
    bool _lastUseText = false, _lastUseIcon = false, _lastIconOnRight = false,
         _lastEnableMask = false;
    engine::Color _lastButtonColor = engine::Color::White();
};

}  // namespace Velmara3D::UI::Basic
