// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/widgets/InputFieldExtension.h"

namespace Velmara3D::UI::Basic {
namespace {

using engine::Object;
using engine::ui::CreateUIObject;

// Checks that the style of an input field decides which of its parts are visible, each change
// showing after one frame. Line shows the underline and disables the background image, while
// Hollow and Solid do the reverse and each bring their own sprite. The colour reaches the image
// even while it is disabled, and the hint text arrives at the localized placeholder by its id.
TEST(InputFieldExtensionTest, StyleAndColoursApplyEveryFrame) {
    engine::Runtime rt;
    Object* root = CreateUIObject("Field", nullptr);
    auto* image = root->AddComponent<engine::ui::Image>();
    auto* ext = root->AddComponent<InputFieldExtension>();
    Object* underline = CreateUIObject("Line", root);
    ext->line = underline;
    ext->textHolder = CreateUIObject("Text", root)->AddComponent<engine::ui::Text>();
    Object* hint = CreateUIObject("Placeholder", root);
    ext->placeHolderTextDisplay = hint->AddComponent<engine::ui::Text>();
    ext->placeHolder = hint->AddComponent<Localization::LocalizedText>();
    ext->solidSprite = "solid";
    ext->hollowSprite = "hollow";
    ext->color = engine::Color::Blue();
    ext->placeHolderText = "Hint.Name";
    ext->style = InputFieldExtension::InputFieldStyle::Line;
    rt.Step(1.0 / 60);
    EXPECT_TRUE(underline->activeSelf());
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(image->color, engine::Color::Blue());
    EXPECT_EQ(ext->placeHolder->text.id, "Hint.Name");
    struct Case {
        InputFieldExtension::InputFieldStyle style;
        const char* sprite;
    };
    // Hollow comes straight after Line, so the first round also proves that a disabled image is
    // enabled again and the underline hidden.
    for (Case c : {Case{InputFieldExtension::InputFieldStyle::Hollow, "hollow"},
                   Case{InputFieldExtension::InputFieldStyle::Solid, "solid"}}) {
        SCOPED_TRACE(c.sprite);
        ext->style = c.style;
        rt.Step(1.0 / 60);
        EXPECT_FALSE(underline->activeSelf());
        EXPECT_TRUE(image->enabled());
        EXPECT_EQ(image->sprite, c.sprite);
    }
}

}  // namespace
}  // namespace Velmara3D::UI::Basic
