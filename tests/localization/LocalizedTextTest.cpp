// SPDX-License-Identifier: MIT
#include "src/ui/localization/LocalizedText.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "tests/localization/LocalizationTestSupport.h"

namespace Velmara3D::UI::Basic::Localization {
namespace {

// Checks that a LocalizedText component puts its translated text on a label as frames pass. SetUp
// builds one object with both components, and tests assign text, step the runtime and read the
// label. The manager is not part of the fixture, so a test that needs translations adds one
// itself, and one test runs without any.
class LocalizedTextTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Object* o = engine::ui::CreateUIObject("Label", nullptr);
        label = o->AddComponent<engine::ui::Text>();
        text = o->AddComponent<LocalizedText>();
    }
    void Frame() { rt.Step(1.0 / 60); }

    // Constructed before gtest calls SetUp, which needs a live runtime to create objects in.
    engine::Runtime rt;
    engine::ui::Text* label = nullptr;
    LocalizedText* text = nullptr;
};

TEST_F(LocalizedTextTest, ShowsIdsOrTheirTextsOnTheNextFrame) {
    AddManager(kTwoLanguageTable, "en-US");
    text->text = "hello";
    Frame();
    EXPECT_EQ(label->text(), "Hello");
    EXPECT_NE(text->rt, nullptr);

    // Assigning the field does not touch the label, so the old text stays until the next frame.
    text->text = "no-such-id";
    EXPECT_EQ(label->text(), "Hello");
    Frame();
    EXPECT_EQ(label->text(), "no-such-id");

    text->text = "blank";
    Frame();
    EXPECT_EQ(label->text(), "") << "an empty table cell shows an empty label";
}

TEST_F(LocalizedTextTest, NewParametersArrayRefreshesButWritingIntoTheOldOneDoesNot) {
    AddManager(kTwoLanguageTable, "en-US");
    text->text = LocalizedString("joined", std::vector<std::string>{"Ann"});
    Frame();
    EXPECT_EQ(label->text(), "Ann joined");

    (*text->text.parameters)[0] = "Bo";
    // The array was changed in place, so the value still equals the one already shown and this
    // frame redraws nothing.
    Frame();
    EXPECT_EQ(label->text(), "Ann joined");

    text->text = LocalizedString("joined", std::vector<std::string>{"Bo"});
    Frame();
    EXPECT_EQ(label->text(), "Bo joined");

    // This id has no entry, so it serves as the text itself. Formatting then collapses the doubled
    // braces and leaves the unclosed "{0" as it is.
    text->text = LocalizedString("{{braces}} {0", std::vector<std::string>{});
    Frame();
    EXPECT_EQ(label->text(), "{braces} {0") << "an empty array still makes the text a format";
}

TEST_F(LocalizedTextTest, AFittedLabelTakesTheLengthOfItsNewText) {
    AddManager(kTwoLanguageTable, "en-US");
    // Without wrapping the text stays on one line, so its preferred width grows with its length.
    label->wrap = false;
    text->gameObject()->AddComponent<engine::ui::ContentSizeFitter>()->SetHorizontalFit(
        engine::ui::FitMode::PreferredSize);
    text->text = "hello";
    rt.StepFrames(3);
    const float shortWidth = text->rt->sizeDelta().x;

    text->text = LocalizedString("joined", std::vector<std::string>{"A much longer name"});
    rt.StepFrames(3);
    // The text goes from "Hello", 5 characters, to "A much longer name joined", 25 characters, so
    // a margin of 50 leaves room for differences in glyph widths.
    EXPECT_GT(text->rt->sizeDelta().x, shortWidth + 50);
}

TEST_F(LocalizedTextTest, WithoutAManagerTheLabelIsLeftAlone) {
    // GetText would return the id without a manager, but the component must not overwrite the
    // built text with it.
    label->SetText("as built");
    text->text = "hello";
    Frame();
    Frame();
    EXPECT_EQ(label->text(), "as built");
}

TEST_F(LocalizedTextTest, ALabelSetByHandIsUsedAndAMissingOneIsHarmless) {
    AddManager(kTwoLanguageTable, "zh-CN");
    engine::Object* other = engine::ui::CreateUIObject("Other", nullptr);
    auto* elsewhere = other->AddComponent<engine::ui::Text>();
    // Set before the first frame, so the component must keep this label although its own object
    // has one too.
    text->textDisplay = elsewhere;
    text->text = "hello";
    Frame();
    EXPECT_EQ(elsewhere->text(), "你好");
    EXPECT_EQ(label->text(), "");

    engine::Object* bare = engine::ui::CreateUIObject("Bare", nullptr);
    auto* lonely = bare->AddComponent<LocalizedText>();
    lonely->text = "hello";
    Frame();
    lonely->RefreshTextDisplay();  // no label anywhere: nothing to write, nothing breaks
}

}  // namespace
}  // namespace Velmara3D::UI::Basic::Localization
