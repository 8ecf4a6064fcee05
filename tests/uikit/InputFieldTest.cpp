// SPDX-License-Identifier: MIT
#include "engine/ui/InputField.h"
#include "tests/uikit/UiTestScene.h"

namespace engine::ui::test {
namespace {

// Drives a text field through simulated clicks, typing and keys, and checks the stored text, what
// the label shows and which events are raised. The fixture builds the field on the canvas from
// UiScene, and its two subscriptions append to changes and ends, so a test reads the event history
// from those vectors. A click must focus the field before driver.Type has any effect. The stored
// text() and the label's text can differ, as with masked or escaped input, so several tests
// compare both.
class InputFieldTest : public UiScene {
  protected:
    InputFieldTest() {
        fieldObject = Box("Field", {200, 200}, {200, 40});
        Object* label = CreateUIObject("Text", fieldObject);
        label->AddComponent<Text>();
        Object* hint = CreateUIObject("Placeholder", fieldObject);
        auto* hintText = hint->AddComponent<Text>();
        // The hint lies over the box, so it is kept out of pointer hits and presses land on the
        // field behind it.
        hintText->raycastTarget = false;
        field = fieldObject->AddComponent<InputField>();
        field->placeholder = hintText;
        subs +=
            field->onValueChanged.Subscribe([this](const std::string& s) { changes.push_back(s); });
        subs += field->onEndEdit.Subscribe([this](const std::string& s) { ends.push_back(s); });
        // One frame runs before any test body. The first test then finds a "Caret" child that this
        // constructor never creates.
        rt.Step(1.0 / 60);
    }
    Object* fieldObject;
    InputField* field;
    std::vector<std::string> changes, ends;
    SubscriptionBag subs;
};

TEST_F(InputFieldTest, ClickFocusesTypingRaisesPerCharacterAndClickingAwayEnds) {
    EXPECT_NE(fieldObject->Find("Caret"), nullptr);
    driver.Click(*fieldObject);
    EXPECT_TRUE(field->isFocused());
    driver.Type("ab");
    // Each event carries the whole text so far, not just the new character.
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab"}));
    EXPECT_EQ(field->textComponent->text(), "ab");
    EXPECT_FALSE(field->placeholder->enabled());
    // The field covers x 100..300 and y 180..220, so this point is well outside it and takes the
    // focus away.
    driver.ClickAt({700, 600});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
    driver.Type("c");  // no focus: ignored
    EXPECT_EQ(field->text(), "ab");
}

// The caret is a thin bar after the text, not a box over the field that
// would hide what is typed.
TEST_F(InputFieldTest, CaretIsAThinBarThatFollowsTheText) {
    driver.Click(*fieldObject);
    Object* caret = fieldObject->Find("Caret");
    ASSERT_NE(caret, nullptr);
    ASSERT_TRUE(caret->GetComponent<Image>()->enabled());
    Rect empty = GetRectTransform(caret)->rect();
    EXPECT_LE(empty.width, InputField::kCaretWidth);
    // 40 is the height of the whole field, so the caret has to be shorter than the box it sits in.
    EXPECT_LT(empty.height, 40);
    float before = GetRectTransform(caret)->anchoredPosition().x;
    driver.Type("abc");
    EXPECT_GT(GetRectTransform(caret)->anchoredPosition().x, before);
    EXPECT_EQ(caret->GetComponent<Image>()->color, field->textComponent->color);
    driver.ClickAt({700, 600});
    // Losing focus disables the caret's image but leaves the object in place, so the pointer found
    // earlier still works.
    EXPECT_FALSE(caret->GetComponent<Image>()->enabled());
}

// Limits in UTF-16 units: Chinese characters take one, emoji two.
TEST_F(InputFieldTest, CharacterLimitCountsUtf16Units) {
    struct Case {
        int limit;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {3, "中文字体", "中文字"},
        {3, "ab\xF0\x9F\x98\x80", "ab"},  // the emoji needs two units, one is left
        {4, "ab\xF0\x9F\x98\x80", "ab\xF0\x9F\x98\x80"},
        {4, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80x", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
        {0, "中文\xF0\x9F\x98\x80", "中文\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied first, so text left by the previous case uses up none of the new limit.
        field->SetTextWithoutNotify("");
        field->characterLimit = c.limit;
        driver.Click(*fieldObject);
        driver.Type(c.typed);
        EXPECT_EQ(field->text(), c.expected);
        // A limit of 0 means no limit. That case stores 1 + 1 + 2 = 4 units, and 100 is only a
        // loose upper bound for it.
        EXPECT_LE(Utf16Length(field->text()), c.limit > 0 ? size_t(c.limit) : 100u);
        // Text set from code is cut at the last whole character that fits.
        field->SetText(c.typed);
        EXPECT_EQ(field->text(), c.expected);
    }
}

TEST_F(InputFieldTest, ContentTypesFilterTypedText) {
    struct Case {
        ContentType type;
        const char* typed;
        const char* expected;
        const char* shown;
    };
    // Characters that do not fit are dropped one by one and typing goes on. "-12-3a.4" keeps the
    // leading minus but loses the second one, the letter and the dot, giving "-1234". "1.2.3"
    // loses its second dot, and the e-mail case loses its second @ and the space.
    const Case cases[] = {
        {ContentType::IntegerNumber, "-12-3a.4", "-1234", "-1234"},
        {ContentType::DecimalNumber, "1.2.3", "1.23", "1.23"},
        {ContentType::Alphanumeric, "a b_9中", "ab9", "ab9"},
        {ContentType::Pin, "12ab3", "123", "***"},
        {ContentType::Password, "p<w", "p<w", "***"},
        {ContentType::EmailAddress, "a@b@c d", "a@bcd", "a@bcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->SetTextWithoutNotify("");
        // Set only after the text is emptied, so characters accepted under the previous type never
        // meet the new one.
        field->contentType = c.type;
        driver.Click(*fieldObject);
        driver.Type(c.typed);
        EXPECT_EQ(field->text(), c.expected);
        // Pin and Password mask the label only, with one asterisk per character; text() above
        // still returns what was typed.
        EXPECT_EQ(field->textComponent->text(), c.shown);
    }
}

TEST_F(InputFieldTest, EditingKeysEnterAndEscape) {
    driver.Click(*fieldObject);
    driver.Type("héllo");
    driver.PressKey(EditKey::Left);
    driver.PressKey(EditKey::Backspace);
    driver.PressKey(EditKey::Home);
    driver.PressKey(EditKey::Delete);
    // Left puts the caret before the "o", Backspace removes the second "l" (hélo), Home goes to
    // the start and Delete removes the "h".
    EXPECT_EQ(field->text(), "élo");
    driver.PressKey(EditKey::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"élo"}));
    // Escape puts back the text the edit started with.
    driver.Click(*fieldObject);
    driver.Type("xyz");
    driver.PressKey(EditKey::Escape);
    EXPECT_EQ(field->text(), "élo");
    EXPECT_TRUE(field->wasCanceled());
    EXPECT_EQ(ends.back(), "élo");
}

TEST_F(InputFieldTest, UserTextIsEscapedForARichTextLabel) {
    driver.Click(*fieldObject);
    driver.Type("<color=red>x");
    EXPECT_EQ(field->text(), "<color=red>x");
    // Stripping changes nothing, so the label's string holds no live tag. The raw text would lose
    // its "<color=red>" here.
    EXPECT_EQ(StripRichText(field->textComponent->text()), field->textComponent->text());
}

}  // namespace
}  // namespace engine::ui::test
