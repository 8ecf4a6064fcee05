// SPDX-License-Identifier: MIT
#include "src/ui/widgets/DropdownExtension.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/localization/LocalizationManager.h"

namespace Velmara3D::UI::Basic {
namespace {

using engine::Object;
using engine::ui::CreateUIObject;
using engine::ui::GetRectTransform;

// Tests a localized dropdown by changing it and reading back its caption, value, events and open
// list. The fixture loads this small locale table, registers templates for the list and its rows,
// and adds three options by id, so the caption shows translations and not ids. Ids stand in the
// second column and language codes in the row below the header: "low" under en-US gives "Low".
// Values set through SetValue show at once, while style, colours and language are checked after a
// frame.
const char* kTable =
    "remark,id,English,中文\n"
    ",,en-US,zh-CN\n"
    ",low,Low,低\n"
    ",mid,Mid,中\n"
    ",high,High,高\n";

// A 200 x 30 field on a 1280 x 720 canvas with localized options "low",
// "mid", "high"; each row is 30 units tall.
class DropdownExtensionTest : public ::testing::Test {
  protected:
    DropdownExtensionTest() {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        Object* lo = Object::Create("Localization");
        // Held inactive while the table and the language are filled in, so the manager has both by
        // the time it is activated.
        lo->SetActive(false);
        manager = lo->AddComponent<Localization::LocalizationManager>();
        manager->mainLocalesAsset = kTable;
        manager->currentLanguage = "en-US";
        lo->SetActive(true);

        rt.RegisterTemplate("List", [](Object& root) {
            root.ReplaceTransform(std::make_unique<engine::ui::RectTransform>(root));
            auto* r = GetRectTransform(&root);
            // Anchored along the bottom edge of its parent with the pivot at its own top, the list
            // takes the parent's width and extends downward. Its height starts at zero and is set
            // when it opens.
            r->SetAnchors({0, 0}, {1, 0});
            r->SetPivot({0.5f, 1});
            r->SetSizeDelta({0, 0});
            root.AddComponent<engine::ui::Image>();
            Object* content = CreateUIObject("Content", &root);
            auto* c = GetRectTransform(content);
            // The content hangs from the top edge of the list and shares its width.
            c->SetAnchors({0, 1}, {1, 1});
            c->SetPivot({0.5f, 1});
            c->SetSizeDelta({0, 0});
        });
        rt.RegisterTemplate("Item", [](Object& root) {
            root.ReplaceTransform(std::make_unique<engine::ui::RectTransform>(root));
            // The list height tests depend on this 30: two rows must give 60.
            GetRectTransform(&root)->SetSizeDelta({200, 30});
            root.AddComponent<engine::ui::Image>();
            auto* item = root.AddComponent<engine::ui::DropdownItem>();
            item->toggle = root.AddComponent<engine::ui::Toggle>();
            item->text = CreateUIObject("Label", &root)->AddComponent<engine::ui::Text>();
            // The label lets pointer hits through, so they land on the row that carries the
            // toggle.
            item->text->raycastTarget = false;
        });
        Object* canvas = CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::ui::Canvas>();
        GetRectTransform(canvas)->SetSizeDelta({1280, 720});
        field = CreateUIObject("Dropdown", canvas);
        GetRectTransform(field)->SetSizeDelta({200, 30});
        field->AddComponent<engine::ui::Image>();
        dropdown = field->AddComponent<DropdownExtension>();
        dropdown->listTemplate = "List";
        dropdown->itemTemplate = "Item";
        caption = CreateUIObject("Caption", field)->AddComponent<engine::ui::Text>();
        caption->raycastTarget = false;
        dropdown->captionText = caption;
        dropdown->AddOptions(std::vector<std::string>{"low", "mid", "high"});
        // Subscribed after the options are added, so the record holds only what the tests
        // themselves cause.
        sub = dropdown->onValueChanged.Subscribe([this](int v) { values.push_back(v); });
        rt.Step(1.0 / 60);
    }

    engine::Runtime rt;
    Localization::LocalizationManager* manager = nullptr;
    Object* field = nullptr;
    DropdownExtension* dropdown = nullptr;
    engine::ui::Text* caption = nullptr;
    std::vector<int> values;
    // Declared after the vector its callback fills, so it is destroyed before it.
    engine::Subscription sub;
};

// With three options 7 becomes 2 and -5 becomes 0. Value and caption are both right as soon as the
// call returns, with no frame in between.
TEST_F(DropdownExtensionTest, ValuesOutsideTheOptionsAreClampedAndTheCurrentOneRaisesNothing) {
    EXPECT_EQ(caption->text(), "Low");
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text(), "High");
    dropdown->SetValue(-5);
    EXPECT_EQ(dropdown->value(), 0);
    dropdown->SetValue(0);
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(values, (std::vector<int>{2, 0})) << "the current value and a silent set raise nothing";
}

// A placeholder lowers the smallest value from 0 to -1, which stands for no choice: -5 now ends at
// -1, the placeholder shows and the caption is empty. Clearing the options afterwards raises no
// second event.
TEST_F(DropdownExtensionTest, WithAPlaceholderMinusFiveShowsItAndClearingKeepsMinusOne) {
    Object* ph = CreateUIObject("Placeholder", field);
    auto* placeholder = ph->AddComponent<engine::ui::Text>();
    dropdown->placeholder = placeholder;
    dropdown->SetValue(-5);
    EXPECT_EQ(dropdown->value(), -1);
    EXPECT_TRUE(placeholder->enabled());
    EXPECT_EQ(caption->text(), "");
    dropdown->ClearOptions();
    dropdown->SetValue(2);
    EXPECT_EQ(dropdown->value(), -1) << "no options: SetValue does nothing";
    EXPECT_EQ(values, (std::vector<int>{-1}));
}

TEST_F(DropdownExtensionTest, TheCaptionAndTheOpenListFollowTheLanguage) {
    dropdown->SetValue(1);
    manager->currentLanguage = "zh-CN";
    manager->RefreshAllLocalizations();
    rt.Step(1.0 / 60);
    // The chosen index stays at 1 through the language switch; only its text is looked up again.
    EXPECT_EQ(caption->text(), "中");
    dropdown->Show();
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_EQ(dropdown->items().size(), 3u);
    EXPECT_EQ(dropdown->items()[2]->text->text(), "高");
    // The row of the current value is already switched on when the list opens, with no frame
    // stepped after Show.
    EXPECT_TRUE(dropdown->items()[1]->toggle->isOn());
}

TEST_F(DropdownExtensionTest, AListTallerThanTheCapStopsAtIt) {
    std::vector<std::string> many;
    for (int i = 0; i < 20; ++i) many.push_back("row" + std::to_string(i));
    dropdown->AddOptions(many);
    // The three options from the fixture plus 20 more make 23 rows, or 690 units, well above this
    // cap.
    dropdown->maxDropdownListHeight = 200;
    dropdown->Show();
    rt.Step(1.0 / 60);
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_FLOAT_EQ(GetRectTransform(dropdown->list())->rect().height, 200);
    dropdown->Hide();
    // Gives the hidden list time to go away before the options are replaced and a new list is
    // opened.
    rt.StepSeconds(0.3);
    dropdown->ClearOptions();
    dropdown->AddOptions(std::vector<std::string>{"low", "mid"});
    dropdown->Show();
    rt.Step(1.0 / 60);
    // Two rows of 30 stay below the cap of 200, so the cap is a limit and not a fixed height.
    EXPECT_FLOAT_EQ(GetRectTransform(dropdown->list())->rect().height, 60) << "a short list keeps its height";
}

TEST_F(DropdownExtensionTest, StyleAndColoursAreAppliedEveryFrame) {
    auto* bg = field->GetComponent<engine::ui::Image>();
    dropdown->m_background = bg;
    dropdown->m_hollowSprite = "ui/hollow";
    dropdown->style = DropdownExtension::Style::Hollow;
    dropdown->captionTextColor = engine::Color::Red();
    rt.Step(1.0 / 60);
    EXPECT_EQ(bg->sprite, "ui/hollow");
    EXPECT_EQ(caption->color, engine::Color::Red());
    dropdown->style = DropdownExtension::Style::Solid;
    rt.Step(1.0 / 60);
    // The test configures no solid sprite, so going back to Solid has to remove the hollow one and
    // not leave it in place.
    EXPECT_EQ(bg->sprite, "");
}

}  // namespace
}  // namespace Velmara3D::UI::Basic
