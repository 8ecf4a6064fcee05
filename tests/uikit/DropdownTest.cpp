// SPDX-License-Identifier: MIT
#include "engine/core/Log.h"
#include "engine/ui/Dropdown.h"
#include "tests/uikit/UiTestScene.h"

namespace engine::ui::test {
namespace {

// A 200 x 30 field; the list opens below it, rows 30 px tall.
class DropdownTest : public UiScene {
  protected:
    // Registers the two templates by name, then builds the field that refers to them. The caption
    // and the options are set before the first frame, and the subscription comes after the
    // options, so values starts empty.
    DropdownTest() {
        rt.RegisterTemplate("List", [](Object& root) {
            // The template root does not start with a RectTransform, so it is swapped in before
            // GetRectTransform is used on it.
            root.ReplaceTransform(std::make_unique<RectTransform>(root));
            auto* r = GetRectTransform(&root);
            // Anchored along the parent's lower edge with the pivot at its own top, the list hangs
            // below the field. The zero size delta makes it as wide as the field.
            r->SetAnchors({0, 0}, {1, 0});
            r->SetPivot({0.5f, 1});
            r->SetSizeDelta({0, 0});
            root.AddComponent<Image>();
            Object* content = CreateUIObject("Content", &root);
            GetRectTransform(content)->Stretch();
        });
        rt.RegisterTemplate("Item", [](Object& root) {
            root.ReplaceTransform(std::make_unique<RectTransform>(root));
            GetRectTransform(&root)->SetSizeDelta({200, 30});
            root.AddComponent<Image>();
            // The item component links a row to its toggle and label; the dropdown needs it on the
            // template, as the invalid template test shows.
            auto* item = root.AddComponent<DropdownItem>();
            item->toggle = root.AddComponent<Toggle>();
            Object* label = CreateUIObject("Label", &root);
            item->text = label->AddComponent<Text>();
            // Keeps the label out of raycasts, so the row's own image takes the click.
            item->text->raycastTarget = false;
        });
        field = Box("Dropdown", {300, 500}, {200, 30});
        dropdown = field->AddComponent<Dropdown>();
        dropdown->listTemplate = "List";
        dropdown->itemTemplate = "Item";
        Object* caption = CreateUIObject("Caption", field);
        dropdown->captionText = caption->AddComponent<Text>();
        dropdown->captionText->raycastTarget = false;
        dropdown->AddOptions({"Low", "Mid", "High"});
        sub = dropdown->onValueChanged.Subscribe([this](int v) { values.push_back(v); });
        rt.Step(1.0 / 60);
    }
    // Works only while the list is open and i is a valid row, since the index is not checked.
    Vector2 RowCenter(int i) {
        return PointerDriver::CenterOf(*dropdown->items()[i]->gameObject());
    }

    Object* field;
    Dropdown* dropdown;
    std::vector<int> values;
    Subscription sub;
};

TEST_F(DropdownTest, ClickOpensTheListChoosingSetsTheValueAndCloses) {
    EXPECT_EQ(dropdown->captionText->text(), "Low");
    driver.Click(*field);
    // A fatal check, because the lines below index into the rows.
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_EQ(dropdown->items().size(), 3u);
    EXPECT_TRUE(dropdown->items()[0]->toggle->isOn());
    EXPECT_EQ(dropdown->items()[2]->text->text(), "High");
    // Rows stack downward from the field's lower edge.
    EXPECT_FLOAT_EQ(RowCenter(0).y, 485 - 15);
    // The field is centred at y = 500 and 30 tall, so its lower edge is 485. Row 2 has its centre
    // 2 * 30 + 15 = 75 below that.
    EXPECT_FLOAT_EQ(RowCenter(2).y, 485 - 75);
    driver.ClickAt(RowCenter(2));
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(values, (std::vector<int>{2}));
    EXPECT_EQ(dropdown->captionText->text(), "High");
    // The value, the event and the caption are there at once, but the list takes a moment to
    // close, so time passes before checking that it and its blocker are gone.
    rt.StepSeconds(0.3);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(rt.FindObject("Blocker"), nullptr);
}

TEST_F(DropdownTest, ChoosingTheChosenItemOrClickingOutsideClosesWithoutAnEvent) {
    driver.Click(*field);
    // Row 0 stands for the value already held, so choosing it closes the list but is no change.
    driver.ClickAt(RowCenter(0));
    rt.StepSeconds(0.3);
    EXPECT_FALSE(dropdown->IsExpanded());
    driver.Click(*field);
    ASSERT_TRUE(dropdown->IsExpanded());
    // The blocker goes away with the list, so it is fetched after opening again.
    Object* blocker = dropdown->blocker();
    ASSERT_NE(blocker, nullptr);
    driver.ClickAt({1000, 100});  // lands on the blocker
    rt.StepSeconds(0.3);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(dropdown->value(), 0);
}

TEST_F(DropdownTest, ValueIsClampedAndThePlaceholderAllowsNone) {
    // Three options allow 0 to 2, so 7 becomes 2 and -5 becomes 0.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->value(), 2);
    dropdown->SetValue(-5);
    EXPECT_EQ(dropdown->value(), 0);
    // Setting the value already held raises nothing, and the call after it changes the value
    // silently, so only the first two changes are recorded.
    dropdown->SetValue(0);
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(values, (std::vector<int>{2, 0}));
    Object* hint = CreateUIObject("Placeholder", field);
    dropdown->placeholder = hint->AddComponent<Text>();
    // With a placeholder the lower limit moves from 0 to -1, which means no choice: the caption is
    // empty and the placeholder shows.
    dropdown->SetValue(-5);
    EXPECT_EQ(dropdown->value(), -1);
    EXPECT_TRUE(dropdown->placeholder->enabled());
    EXPECT_EQ(dropdown->captionText->text(), "");
    dropdown->SetValue(1);
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), -1);
    // Clearing the options dropped the value to -1 without an event, or the last entry would be
    // -1.
    EXPECT_EQ(values.back(), 1);
    dropdown->SetValue(2);  // no options: ignored
    EXPECT_EQ(dropdown->value(), -1);
}

TEST_F(DropdownTest, AListThatWouldLeaveTheScreenOpensUpward) {
    GetRectTransform(field)->SetAnchoredPosition({300, 40});
    driver.Click(*field);
    ASSERT_TRUE(dropdown->IsExpanded());
    // The field now spans y = 25 to 55, and three rows of 30 below it would end at -65. The list
    // stands on the upper edge instead, from 55 to 145. Row 0 is still the top one, with its
    // centre at 130.
    EXPECT_FLOAT_EQ(RowCenter(0).y, 55 + 90 - 15);
}

TEST_F(DropdownTest, AnInvalidItemTemplateLogsAndOpensNothing) {
    // The root is a valid UI object but has no DropdownItem, which is the one thing the check must
    // notice.
    rt.RegisterTemplate("BadItem", [](Object& root) {
        root.ReplaceTransform(std::make_unique<RectTransform>(root));
    });
    dropdown->itemTemplate = "BadItem";
    // The capture has to exist before the click that logs.
    ScopedLogCapture log;
    driver.Click(*field);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(log.Contains("DropdownItem"));
    // A list that cannot open must not break the dropdown itself: the value and the caption still
    // work.
    dropdown->SetValue(1);
    EXPECT_EQ(dropdown->captionText->text(), "Mid");
}

}  // namespace
}  // namespace engine::ui::test
