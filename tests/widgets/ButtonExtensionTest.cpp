// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/widgets/ButtonExtension.h"

namespace Velmara3D::UI::Basic {
namespace {

using engine::Object;
using engine::ui::CreateUIObject;
using Localization::LocalizedString;
using Localization::LocalizedText;

// A styled button with a row (icon, label) inside a mask.
class ButtonExtensionTest : public ::testing::Test {
  protected:
    // Builds the canvas, the button, the row and its two children, then fills in the widget's
    // fields before the one frame at the end, so tests see the result of its first pass. The icon
    // is created before the label, which gives it sibling index 0; the order tests start from
    // that.
    ButtonExtensionTest() {
        Object* canvas = CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::ui::Canvas>();
        root = CreateUIObject("Button", canvas);
        root->AddComponent<engine::ui::Image>();
        root->AddComponent<engine::ui::Button>();
        Object* row = CreateUIObject("Row", root);
        row->AddComponent<engine::ui::HorizontalLayoutGroup>();
        auto* mask = row->AddComponent<engine::ui::Mask>();
        auto* maskImage = row->AddComponent<engine::ui::Image>();
        iconObject = CreateUIObject("Icon", row);
        auto* icon = iconObject->AddComponent<engine::ui::Image>();
        labelObject = CreateUIObject("Label", row);
        labelObject->AddComponent<engine::ui::Text>();
        auto* label = labelObject->AddComponent<LocalizedText>();
        ext = root->AddComponent<ButtonExtension>();
        ext->textDisplay = label;
        ext->iconDisplay = icon;
        ext->layoutRoot = row;
        ext->layoutMask = mask;
        ext->layoutMaskImage = maskImage;
        ext->solidSprite = "solid";
        ext->hollowSprite = "hollow";
        ext->normalColorBlock.colorMultiplier = 3;
        // The red pressed colour is given to the iconic block only, so finding it on the button
        // later shows which block was applied.
        ext->iconicColorBlock.pressedColor = engine::Color::Red();
        ext->text = "Button.OK";
        ext->useIcon = true;
        ext->icon = "icon.ok";
        rt.Step(1.0 / 60);
    }
    // Constructed before the constructor body runs, so the runtime is there when the first object
    // is created. The fixture never deletes the raw pointers below.
    engine::Runtime rt;
    Object* root;
    Object* iconObject;
    Object* labelObject;
    ButtonExtension* ext;
};

TEST_F(ButtonExtensionTest, InitializeAppliesStyleTextIconAndMask) {
    auto* image = root->GetComponent<engine::ui::Image>();
    EXPECT_EQ(image->sprite, "solid");
    // The normal block was given a multiplier of 3, yet the button ends up with 1, so the block is
    // not passed on unchanged.
    EXPECT_EQ(ext->button->colors.colorMultiplier, 1);
    EXPECT_EQ(labelObject->GetComponent<LocalizedText>()->text, LocalizedString("Button.OK"));
    EXPECT_EQ(iconObject->GetComponent<engine::ui::Image>()->sprite, "icon.ok");
    EXPECT_EQ(iconObject->GetSiblingIndex(), 0);
    // The mask and its image are switched in opposition: with enableMask left alone the mask is
    // off and the image on, and the style test sees both flip.
    EXPECT_FALSE(ext->layoutMask->enabled());
    EXPECT_TRUE(ext->layoutMaskImage->enabled());
}

// Iconic keeps the solid sprite and puts buttonColor on the image, while Hollow swaps the sprite.
// Each switch needs one frame to show.
TEST_F(ButtonExtensionTest, StyleChangesRedrawOnTheNextFrame) {
    ext->buttonStyle = ButtonExtension::ButtonStyle::Iconic;
    ext->buttonColor = engine::Color::Blue();
    rt.Step(1.0 / 60);
    auto* image = root->GetComponent<engine::ui::Image>();
    EXPECT_EQ(image->sprite, "solid");
    EXPECT_EQ(image->color, engine::Color::Blue());
    EXPECT_EQ(ext->button->colors.pressedColor, engine::Color::Red());
    ext->buttonStyle = ButtonExtension::ButtonStyle::Hollow;
    ext->useText = false;
    ext->enableMask = true;
    rt.Step(1.0 / 60);
    EXPECT_EQ(image->sprite, "hollow");
    EXPECT_FALSE(labelObject->activeSelf());
    EXPECT_TRUE(ext->layoutMask->enabled());
    EXPECT_FALSE(ext->layoutMaskImage->enabled());
}

// Strings with the same id and equal parameters still compare unequal when each was built from its
// own array, while a copy equals its source. That is why the second assignment counts as a change
// and reaches the label.
TEST_F(ButtonExtensionTest, ANewParametersArrayWithTheSameIdRedraws) {
    auto* label = labelObject->GetComponent<LocalizedText>();
    ext->text = LocalizedString("Button.Count", std::vector<std::string>{"1"});
    rt.Step(1.0 / 60);
    LocalizedString first = label->text;
    ext->text = LocalizedString("Button.Count", std::vector<std::string>{"1"});
    rt.Step(1.0 / 60);
    EXPECT_EQ(label->text, ext->text);
    EXPECT_FALSE(label->text == first);
}

// The order is applied when the flag changes, not on every frame, so a reordering done elsewhere
// stays until then.
TEST_F(ButtonExtensionTest, IconOnRightMovesTheIconOnceAndOnlyOnChange) {
    ext->iconOnRight = true;
    rt.Step(1.0 / 60);
    EXPECT_EQ(iconObject->GetSiblingIndex(), 1);
    // Someone reorders the row; the same value does not move the icon again.
    iconObject->SetAsFirstSibling();
    rt.Step(1.0 / 60);
    EXPECT_EQ(iconObject->GetSiblingIndex(), 0);
    ext->iconOnRight = false;
    // Puts the icon at index 1 by hand, so that finding it at 0 after the frame can only come from
    // the widget moving it.
    labelObject->SetAsFirstSibling();
    rt.Step(1.0 / 60);
    EXPECT_EQ(iconObject->GetSiblingIndex(), 0);
}

// Unlike the order, picture and colour are put back on the next frame, so lasting changes have to
// go through the widget's fields. The colour returns to white, although the fixture sets none.
TEST_F(ButtonExtensionTest, IconPictureOrColourChangedElsewhereIsRestored) {
    auto* icon = iconObject->GetComponent<engine::ui::Image>();
    icon->sprite = "other";
    icon->color = engine::Color::Red();
    rt.Step(1.0 / 60);
    EXPECT_EQ(icon->sprite, "icon.ok");
    EXPECT_EQ(icon->color, engine::Color::White());
}

}  // namespace
}  // namespace Velmara3D::UI::Basic
