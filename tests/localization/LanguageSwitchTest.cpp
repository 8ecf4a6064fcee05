// SPDX-License-Identifier: MIT
#include "src/ui/localization/LanguageSwitch.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "src/ui/localization/LocalizedText.h"
#include "tests/localization/LocalizationTestSupport.h"

namespace Velmara3D::PreviewVersion {
namespace {

using UI::Basic::Localization::AddManager;
using UI::Basic::Localization::LocalizedText;

// Stands in for the styled button: all the switch touches is its colour.
struct FakeStyledButton : engine::Component {
    engine::Color buttonColor = engine::Color::White();
};

// The label starts as "Hello" from the manager's own table, so the later "你好" and "Hi" can only
// come from the tables in lan.
TEST(LanguageSwitch, SwapsTheTableRedrawsTextsAndMarksTheChosenButton) {
    engine::Runtime rt;
    AddManager("n,id,English\n,,en\n,hello,Hello\n", "en");
    engine::Object* labelObject = engine::Object::Create("Label");
    auto* label = labelObject->AddComponent<engine::ui::Text>();
    labelObject->AddComponent<LocalizedText>()->text = "hello";
    // LocalizedText writes to its label during a frame, so the label needs one step before it can
    // be read.
    rt.Step(1.0 / 60);
    ASSERT_EQ(label->text(), "Hello");

    engine::Object* o = engine::Object::Create("Switch");
    auto* chinese = o->AddComponent<FakeStyledButton>();
    auto* english = o->AddComponent<FakeStyledButton>();
    auto* languageSwitch = o->AddComponent<LanguageSwitch<FakeStyledButton>>();
    languageSwitch->btcn = chinese;
    languageSwitch->bten = english;
    // SetLanguage takes an index into this list. Both tables use the code "en" for their text
    // column, so the manager's current language matches in either one.
    languageSwitch->lan = {"n,id,中文\n,,en\n,hello,你好\n", "n,id,English\n,,en\n,hello,Hi\n"};

    // No frame is stepped after the call, so the redraw has to happen inside SetLanguage.
    languageSwitch->SetLanguage(0);
    EXPECT_EQ(label->text(), "你好");
    EXPECT_EQ(chinese->buttonColor, (engine::Color{1, 0.5f, 0.5f, 0.7f}));
    EXPECT_EQ(english->buttonColor, (engine::Color{1, 1, 1, 0.2f}));

    // Going the other way shows that both buttons are repainted, not just the chosen one.
    languageSwitch->SetLanguage(1);
    EXPECT_EQ(label->text(), "Hi");
    EXPECT_EQ(chinese->buttonColor, (engine::Color{1, 1, 1, 0.2f}));
    EXPECT_EQ(english->buttonColor, (engine::Color{1, 0.5f, 0.5f, 0.7f}));

    engine::ScopedLogCapture log;
    // With two tables, 2 is the first index past the end: one message is logged and the label
    // keeps its text.
    languageSwitch->SetLanguage(2);
    EXPECT_EQ(label->text(), "Hi");
    EXPECT_EQ(log.Count("[LanguageSwitch.SetLanguage]"), 1);
}

}  // namespace
}  // namespace Velmara3D::PreviewVersion
