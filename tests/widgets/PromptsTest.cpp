// SPDX-License-Identifier: MIT
#include "engine/ui/CanvasGroup.h"
#include "src/ui/widgets/BottomPromptBox.h"
#include "src/ui/widgets/FloatingTip.h"
#include "src/ui/widgets/FloatingTipHost.h"
#include "src/ui/widgets/StatusBar.h"
#include "src/ui/widgets/StatusBarPrompt.h"
#include "src/ui/widgets/UIBasicPressAnimation.h"
#include "tests/uikit/UiTestScene.h"

namespace Velmara3D::UI::Basic {
namespace {

using engine::Object;
using engine::ui::PointerDriver;
using Localization::LocalizedString;
using Localization::LocalizedText;

// Puts the status bar, bottom prompt, floating tip and press animation through a simulated scene.
// Each test builds objects on the canvas, moves or presses the pointer through the driver, steps
// the runtime by frames or seconds, and then reads the resulting text, alpha, position or scale.
// Status text, fades and scales are checked after a step, while the floating tip is checked
// straight after the pointer moves. The tip also needs a host, which the test installs before it
// creates the widget and removes at the end.
class PromptsTest : public engine::ui::test::UiScene {};

TEST_F(PromptsTest, StatusPromptShowsWhileHoveredAndLeavingClearsTheTemporaryStatus) {
    Object* barObject = engine::ui::CreateUIObject("Status", canvasObject);
    auto* bar = barObject->AddComponent<StatusBar>();
    bar->statusText = barObject->AddComponent<LocalizedText>();
    bar->constantStatusText = "Status.Ready";
    Object* a = Box("A", {100, 100}, {50, 50});
    a->AddComponent<StatusBarPrompt>()->promptText = "Prompt.A";
    rt.Step(1.0 / 60);
    // Nothing is hovered and no temporary status is set, so the constant text shows.
    EXPECT_EQ(bar->statusText->text.id, "Status.Ready");
    driver.MoveTo({100, 100});
    rt.Step(1.0 / 60);
    EXPECT_EQ(bar->statusText->text.id, "Prompt.A");
    // Another writer sets a status meanwhile; leaving the prompt clears it too.
    bar->temporaryStatusText = "Mode.Overview";
    driver.MoveTo({600, 600});
    rt.Step(1.0 / 60);
    // Cleared means the id holds no value, even though the last text written was not the prompt's
    // own.
    EXPECT_FALSE(bar->temporaryStatusText.id.has_value());
    EXPECT_EQ(bar->statusText->text.id, "Status.Ready");
    bar->temporaryStatusText = "";
    rt.Step(1.0 / 60);
    EXPECT_EQ(bar->statusText->text.id, "Status.Ready");
    // Destroying the bar must reset the static instance, because the prompt outlives it and is
    // hovered once more below.
    rt.DestroyImmediate(barObject);
    EXPECT_EQ(StatusBar::instance, nullptr);
    driver.MoveTo({100, 100});  // no bar: nothing to write
}

TEST_F(PromptsTest, BottomPromptFadesInAndOut) {
    Object* box = engine::ui::CreateUIObject("Prompt", canvasObject);
    auto* group = box->AddComponent<engine::ui::CanvasGroup>();
    group->alpha = 0;
    // The test never assigns the label; the prompt box has to find this child by itself by the end
    // of the first step.
    engine::ui::CreateUIObject("Label", box)->AddComponent<LocalizedText>();
    auto* prompt = box->AddComponent<BottomPromptBox>();
    rt.Step(1.0 / 60);
    EXPECT_NE(prompt->label.get(), nullptr);
    prompt->isShow = true;
    rt.StepSeconds(0.15);
    // Bounds on both sides catch a jump straight to 1 as well as a fade that has hardly begun
    // after 0.15 s.
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.95f);
    rt.StepSeconds(2);
    EXPECT_NEAR(group->alpha, 1, 1e-3);
    prompt->isShow = false;
    rt.StepSeconds(2);
    EXPECT_NEAR(group->alpha, 0, 1e-3);
}

// Supplies the canvas, the template name and the pointer offset that the tip asks for. The canvas
// pointer is borrowed from the fixture.
class TipHost : public IFloatingTipHost {
  public:
    engine::Object* MainCanvas() override { return canvas; }
    std::string FloatingTipTemplate() const override { return "Tip"; }
    engine::Vector2 DeltaPosition() const override { return {10, -20}; }
    engine::Object* canvas = nullptr;
};

TEST_F(PromptsTest, FloatingTipFollowsThePointerWhileHovered) {
    // The name must match what FloatingTipTemplate returns, and the text must sit below the root,
    // where the test looks it up.
    rt.RegisterTemplate("Tip", [](Object& root) {
        Object* label = engine::ui::CreateUIObject("Label", &root);
        label->AddComponent<engine::ui::Text>();
        label->AddComponent<LocalizedText>();
    });
    canvas->SetScaleFactor(2);
    TipHost host;
    host.canvas = canvasObject;
    FloatingTipHost::Set(&host);
    Object* a = Box("A", {100, 100}, {50, 50});
    auto* tip = a->AddComponent<FloatingTip>();
    tip->floatingTipText = "Tip.A";
    rt.Step(1.0 / 60);
    driver.MoveTo(PointerDriver::CenterOf(*a));
    Object* shown = tip->_floatingTipInstance.get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponentInChildren<LocalizedText>()->text.id, "Tip.A");
    engine::Vector2 center = PointerDriver::CenterOf(*a);
    driver.MoveTo(center + engine::Vector2{5, 5});
    engine::Vector3 p = shown->transform().position();
    // The offset {10, -20} is multiplied by the canvas scale factor 2, giving {20, -40}. With the
    // pointer 5 beyond the centre on both axes, the tip lands at centre + 25 in x and centre - 35
    // in y.
    EXPECT_FLOAT_EQ(p.x, center.x + 5 + 20);
    EXPECT_FLOAT_EQ(p.y, center.y + 5 - 40);
    driver.MoveTo({1200, 700});
    // The widget lets go of its instance as soon as the pointer leaves; the scene is searched for
    // the object one frame later.
    EXPECT_EQ(tip->_floatingTipInstance.get(), nullptr);
    rt.Step(1.0 / 60);
    EXPECT_EQ(rt.FindObject("Tip"), nullptr);
    // The host is a local of this test, so the shared pointer is reset before it goes out of
    // scope.
    FloatingTipHost::Set(nullptr);
}

TEST_F(PromptsTest, PressAnimationEndsAtTheRightScale) {
    Object* a = Box("A", {100, 100}, {50, 50});
    auto* anim = a->AddComponent<UIBasicPressAnimation>();
    // Short enough that each 0.2 s wait below covers four full durations, so only end scales are
    // compared.
    anim->duration = 0.05f;
    auto scale = [&] { return a->transform().localScale().x; };
    // Pressed and released inside: highlighted.
    driver.MoveTo({100, 100});
    driver.Press();
    rt.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(scale(), 0.95f);
    driver.Release();
    rt.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(scale(), 1.05f);
    // Pressed, left before the release: back to the original scale.
    driver.Press();
    driver.MoveTo({400, 400});
    rt.StepSeconds(0.2);
    // Leaving while the button is held keeps the pressed scale; the release then picks 1.0 instead
    // of 1.05 because the pointer is outside.
    EXPECT_FLOAT_EQ(scale(), 0.95f);
    driver.Release();
    rt.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_FALSE(anim->_mouseIn);
    EXPECT_FALSE(anim->_mouseDown);
}

}  // namespace
}  // namespace Velmara3D::UI::Basic
