// SPDX-License-Identifier: MIT
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/uikit/UiTestScene.h"

namespace engine::ui::test {
namespace {

// Checks single toggles and toggle groups by clicking them and reading their state. MakeToggle
// builds each one and subscribes to it, so value changes land in the log inherited from UiScene as
// "name:on" or "name:off", in the order they were raised.
class ToggleTest : public UiScene {
  protected:
    Toggle* MakeToggle(const char* name, Vector2 at, ToggleGroup* group = nullptr) {
        Object* o = Box(name, at, {40, 40});
        auto* t = o->AddComponent<Toggle>();
        Object* mark = Box("Mark", {20, 20}, {20, 20}, o);
        // The mark covers the middle of the box, where clicks land, so it must not take the
        // pointer.
        mark->GetComponent<Image>()->raycastTarget = false;
        t->graphic = mark->GetComponent<Image>();
        if (group) t->SetGroup(group);
        // The callback keeps the name pointer, not a copy, so the string must outlive the
        // subscription; the callers pass literals.
        subs += t->onValueChanged.Subscribe(
            [this, name](bool on) { log.push_back(std::string(name) + (on ? ":on" : ":off")); });
        return t;
    }
    SubscriptionBag subs;
};

TEST_F(ToggleTest, ClickFlipsTheValueAndShowsTheMark) {
    Toggle* t = MakeToggle("T", {100, 100});
    rt.Step(1.0 / 60);
    EXPECT_EQ(t->graphic->tint.a, 0);
    driver.Click(t->object());
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(t->graphic->tint.a, 1);
    driver.Click(t->object());
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"T:on", "T:off"}));
    t->SetInteractable(false);
    driver.Click(t->object());
    EXPECT_FALSE(t->isOn());
}

TEST_F(ToggleTest, GroupKeepsOneOnAndRefusesSwitchingTheLastOff) {
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", {100, 100}, group);
    Toggle* b = MakeToggle("B", {200, 100}, group);
    driver.Click(a->object());
    driver.Click(b->object());
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    driver.Click(b->object());  // the last one on stays on
    EXPECT_TRUE(b->isOn());
    // The old toggle reports off before the new one reports on, and the refused click reports
    // nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"A:on", "A:off", "B:on"}));
    group->allowSwitchOff = true;
    driver.Click(b->object());
    EXPECT_FALSE(group->AnyTogglesOn());
}

}  // namespace
}  // namespace engine::ui::test
