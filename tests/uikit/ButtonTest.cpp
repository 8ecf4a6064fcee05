// SPDX-License-Identifier: MIT
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/uikit/UiTestScene.h"

namespace engine::ui::test {
namespace {

// Puts a 120 x 40 button centred at (200, 200) in the scene and counts its clicks, so a test only
// has to drive the pointer and read the count or the tint.
class ButtonTest : public UiScene {
  protected:
    ButtonTest() {
        object = Box("Button", {200, 200}, {120, 40});
        button = object->AddComponent<Button>();
        // Without a fade the tint jumps to its new colour, which lets the tests compare it right
        // after a pointer call.
        button->colors.fadeDuration = 0;
        // The handler captures this and writes to clicks. As the last member, sub is destroyed
        // before the counter.
        sub = button->onClick.Subscribe([this] { ++clicks; });
        rt.Step(1.0 / 60);
    }
    Object* object;
    Button* button;
    int clicks = 0;
    Subscription sub;
};

TEST_F(ButtonTest, ClickRaisesOnClickOnce) {
    driver.Click(*object);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, RightClickDoesNotClick) {
    driver.Click(*object, PointerButton::Right);
    EXPECT_EQ(clicks, 0);
}

// Ways to make the button refuse the pointer; each must leave onClick silent.
TEST_F(ButtonTest, DisabledOrNonInteractableButtonIgnoresClicks) {
    // Each case carries its own undo because all of them share one button and one group.
    struct Case {
        const char* name;
        std::function<void()> apply, undo;
    };
    // The group sits on the canvas, so it reaches the button as an ancestor and not as a component
    // of the same object.
    CanvasGroup* group = canvasObject->AddComponent<CanvasGroup>();
    Case cases[] = {
        {"interactable off", [&] { button->SetInteractable(false); },
         [&] { button->SetInteractable(true); }},
        {"group not interactable", [&] { group->interactable = false; },
         [&] { group->interactable = true; }},
        {"component disabled", [&] { button->SetEnabled(false); },
         [&] { button->SetEnabled(true); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply();
        driver.Click(*object);
        EXPECT_EQ(clicks, 0);
        c.undo();
        // This click must count. It proves that the undo worked, so the silence in the next case
        // comes from that case's own change.
        driver.Click(*object);
        EXPECT_EQ(clicks, 1);
        clicks = 0;
        // Takes the pointer off the button so that each case starts without a hover.
        driver.MoveTo({1000, 600});
    }
}

TEST_F(ButtonTest, TintFollowsThePointerAndTheDisabledState) {
    Graphic* g = object->GetComponent<Graphic>();
    button->colors.highlightedColor = Color::Yellow();
    button->colors.pressedColor = Color::Red();
    button->colors.disabledColor = Color::Gray();
    button->colors.selectedColor = Color::Blue();
    driver.MoveTo({200, 200});
    EXPECT_EQ(g->tint, Color::Yellow());
    driver.Press();
    EXPECT_EQ(g->tint, Color::Red());
    driver.Release();
    // The pointer is still over the button, so the selected colour wins over the highlighted one;
    // below, the disabled colour wins over both.
    EXPECT_EQ(g->tint, Color::Blue());  // the click gave it the focus
    button->SetInteractable(false);
    EXPECT_EQ(g->tint, Color::Gray());
    EXPECT_EQ(g->color, Color::White());  // the owner's colour is untouched
}

TEST_F(ButtonTest, TintFadesOverTheFadeDuration) {
    Graphic* g = object->GetComponent<Graphic>();
    button->colors.fadeDuration = 0.5f;
    button->colors.highlightedColor = Color::Black();
    driver.MoveTo({200, 200});
    // Red runs from 1 for white to 0 for black. The bounds only ask that the fade has begun and
    // not ended, whatever part of it the move took.
    EXPECT_GT(g->tint.r, 0.1f);
    EXPECT_LT(g->tint.r, 1.0f);
    // 0.6 seconds is longer than the whole fade, so the tint must have reached its end exactly.
    rt.StepSeconds(0.6);
    EXPECT_EQ(g->tint, Color::Black());
}

}  // namespace
}  // namespace engine::ui::test
