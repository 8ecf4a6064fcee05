// SPDX-License-Identifier: MIT
#include "src/ui/widgets/BriskoNumericSetter.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Brisko::BriskoUI {
namespace {

using engine::Object;
using engine::ui::CreateUIObject;
using Type = BriskoNumericSetter::NumberType;

// Runs a numeric setter through a table of user actions and checks what it stores, shows and
// reports. For each row the parameterised test builds a setter with a text field and a slider,
// lets the start value settle, performs one action and steps again before comparing. Edits and
// changes are separate events: plus at the maximum reports an edit of 10 but no change, because
// the value did not move. Two further tests cover number formatting and a value assigned from
// code.
struct SetterCase {
    const char* name;
    Type type;
    float start;
    // What the user does: "+", "-", or a text typed into the field.
    const char* action;
    float expectedValue;
    const char* expectedText;
    std::vector<float> expectedEdits;
    std::vector<float> expectedChanges;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the bytes of the struct.
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

// A setter over [0, 10] with step 1 and two decimals, a text field and a slider.
class NumericSetter : public ::testing::TestWithParam<SetterCase> {};

TEST_P(NumericSetter, ReportsOnlyValuesWithinTheBounds) {
    const SetterCase& c = GetParam();
    engine::Runtime rt;
    Object* root = CreateUIObject("Setter", nullptr);
    Object* fieldObject = CreateUIObject("Field", root);
    auto* label = CreateUIObject("Text", fieldObject)->AddComponent<engine::ui::Text>();
    auto* field = fieldObject->AddComponent<engine::ui::InputField>();
    field->textComponent = label;
    auto* slider = CreateUIObject("Slider", root)->AddComponent<engine::ui::Slider>();
    auto* setter = root->AddComponent<BriskoNumericSetter>();
    setter->textInput = field;
    setter->slider = slider;
    setter->numberType = c.type;
    setter->minValue = 0;
    setter->maxValue = 10;
    setter->increasement = 1;
    setter->round = 2;
    setter->value = c.start;
    std::vector<float> edits, changes;
    auto s1 = setter->onValueEdited.Subscribe([&](float v) { edits.push_back(v); });
    auto s2 = setter->onValueChanged.Subscribe([&](float v) { changes.push_back(v); });
    // The start value settles here without being reported: starting at 4 and pressing plus must
    // give the changes {5}, not {4, 5}.
    rt.StepFrames(2);
    std::string action = c.action;
    if (action == "+") setter->Increase();
    else if (action == "-") setter->Decrease();
    else {
        // The text is placed without a notification, so OnInputEnd is what makes the setter read
        // it. The empty string also takes this path.
        field->SetTextWithoutNotify(action);
        setter->OnInputEnd();
    }
    rt.StepFrames(2);
    // Value, text and slider must agree even after a refused entry: typing abc over 2.5 leaves the
    // value at 2.5 and puts 2.5 back in the field.
    EXPECT_FLOAT_EQ(setter->value, c.expectedValue);
    EXPECT_EQ(field->text(), c.expectedText);
    EXPECT_EQ(edits, c.expectedEdits);
    EXPECT_EQ(changes, c.expectedChanges);
    EXPECT_FLOAT_EQ(slider->value(), c.expectedValue);
}

// In the truncation row 3.7 less 1 must end at 2, where rounding would give 3. NaN and inf are
// spellings that the standard C number parsers accept, so those rows ask for more than catching a
// failed parse.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumericSetter,
    ::testing::Values(
        SetterCase{"PlusAtTheMaximumReportsTheMaximum", Type::Integar, 10, "+", 10, "10", {10}, {}},
        SetterCase{"MinusAtTheMinimumReportsTheMinimum", Type::Integar, 0, "-", 0, "0", {0}, {}},
        SetterCase{"PlusBelowTheMaximum", Type::Integar, 4, "+", 5, "5", {5}, {5}},
        SetterCase{"AWholeNumberIsTruncatedTowardZero", Type::Integar, 3.7f, "-", 2, "2", {2}, {2}},
        SetterCase{"TypedWholeNumber", Type::Integar, 3, "7", 7, "7", {7}, {7}},
        SetterCase{"TypedNumberAboveTheMaximumIsClamped", Type::Float, 3, "99", 10, "10", {10}, {10}},
        SetterCase{"NotANumberIsRefusedAndTheTextRestored", Type::Float, 2.5f, "NaN", 2.5f, "2.5", {}, {}},
        SetterCase{"InfinityIsRefused", Type::Float, 2.5f, "inf", 2.5f, "2.5", {}, {}},
        SetterCase{"WordsAreRefused", Type::Float, 2.5f, "abc", 2.5f, "2.5", {}, {}},
        SetterCase{"EmptyTextIsRefused", Type::Integar, 4, "", 4, "4", {}, {}},
        SetterCase{"ADecimalNumber", Type::Float, 1, "2.25", 2.25f, "2.25", {2.25f}, {2.25f}}),
    [](const auto& info) { return std::string(info.param.name); });

// These inputs are exact in binary, so they are true ties: 2.125 goes down to 2.12 and 2.375 up to
// 2.38. Rounding halves up would turn the first into 2.13.
TEST(NumericSetterText, MidpointsRoundToTheEvenDigit) {
    EXPECT_EQ(BriskoNumericSetter::FormatRounded(2.125f, 2), "2.12");
    EXPECT_EQ(BriskoNumericSetter::FormatRounded(2.375f, 2), "2.38");
    EXPECT_EQ(BriskoNumericSetter::FormatRounded(2.5f, 0), "2");
    EXPECT_EQ(BriskoNumericSetter::FormatRounded(3.5f, 0), "4");
    // Two decimals are an upper limit: the trailing zero of 1.10 is dropped.
    EXPECT_EQ(BriskoNumericSetter::FormatRounded(1.1f, 2), "1.1");
}

// The setter has neither a text field nor a slider here and must work without them. Writing 5 into
// the range 0 to 1 gives one report of 1, and the 5 itself is never seen by the subscriber.
TEST(NumericSetterText, AValueWrittenByCodeIsClampedBeforeItIsReportedOnce) {
    engine::Runtime rt;
    Object* root = CreateUIObject("Setter", nullptr);
    auto* setter = root->AddComponent<BriskoNumericSetter>();
    setter->numberType = Type::Float;
    setter->minValue = 0;
    setter->maxValue = 1;
    std::vector<float> changes;
    auto sub = setter->onValueChanged.Subscribe([&](float v) { changes.push_back(v); });
    rt.StepFrames(2);
    setter->value = 5;
    rt.StepFrames(3);
    EXPECT_EQ(changes, (std::vector<float>{1}));
}

}  // namespace
}  // namespace Brisko::BriskoUI
