// SPDX-License-Identifier: MIT
#pragma once
// A styled text input: every frame it applies the colours, the style (solid or hollow
// background, or a plain underline) and the localized placeholder. Sits beside an
// engine::ui::InputField and its background image. Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/localization/LocalizedString.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::UI::Basic {

class InputFieldExtension : public engine::Component {
  public:
    enum class InputFieldStyle { Solid = 0, Hollow = 1, Line = 2 };

    engine::Ref<Localization::LocalizedText> placeHolder;
    // The underline.
    engine::Ref<engine::Object> line;
    engine::Ref<engine::ui::Text> textHolder;
    engine::Ref<engine::ui::Text> placeHolderTextDisplay;
    std::string hollowSprite, solidSprite;
    engine::Ref<engine::ui::Image> _image;
    engine::Color color = engine::Color::White();
    engine::Color textColor = engine::Color::Black();
    engine::Color placeHolderColor = engine::Color::Gray();
    InputFieldStyle style = InputFieldStyle::Solid;
    Localization::LocalizedString placeHolderText;

    void Start() override;
    void Update() override;
};

}  // namespace Velmara3D::UI::Basic
