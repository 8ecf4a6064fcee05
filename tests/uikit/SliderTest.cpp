// SPDX-License-Identifier: MIT
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "tests/uikit/UiTestScene.h"

namespace engine::ui::test {
namespace {

// A 200 px wide track from x = 100 to 300 at y = 100, with a fill and a
// 20 px handle in a full-size handle area.
class SliderTest : public UiScene {
  protected:
    SliderTest() {
        track = Box("Slider", {200, 100}, {200, 20});
        slider = track->AddComponent<Slider>();
        Object* fillArea = CreateUIObject("Fill Area", track);
        GetRectTransform(fillArea)->Stretch();
        Object* fill = CreateUIObject("Fill", fillArea);
        GetRectTransform(fill)->SetSizeDelta({0, 0});
        fill->AddComponent<Image>()->raycastTarget = false;
        Object* area = CreateUIObject("Handle Slide Area", track);
        GetRectTransform(area)->Stretch();
        handle = CreateUIObject("Handle", area);
        GetRectTransform(handle)->SetSizeDelta({20, 0});
        handle->AddComponent<Image>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->SetRange(0, 10);
        sub = slider->onValueChanged.Subscribe([this](float v) { values.push_back(v); });
        rt.Step(1.0 / 60);
    }
    Object* track;
    Object* handle;
    Slider* slider;
    std::vector<float> values;
    Subscription sub;
};

TEST_F(SliderTest, PressingTheTrackJumpsAndDraggingFollowsThePointer) {
    driver.ClickAt({150, 100});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    EXPECT_FLOAT_EQ(PointerDriver::CenterOf(*handle).x, 150);
    driver.Drag({150, 100}, {250, 100}, 4);
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    // Past the end the value stays at the maximum.
    driver.Drag({250, 100}, {600, 100}, 4);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_FLOAT_EQ(values.back(), 10);
    auto* fill = GetRectTransform(slider->fillRect.get());
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1);
}

TEST_F(SliderTest, GrabbingTheHandleKeepsTheOffsetAndWholeNumbersRound) {
    slider->SetValue(5);
    values.clear();
    driver.Drag({205, 100}, {226, 100}, 3);  // grabbed 5 px right of the handle's centre
    EXPECT_NEAR(slider->value(), 6.05f, 1e-4);
    slider->SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider->value(), 6);
}

TEST_F(SliderTest, ScrollbarPagesBesideTheHandleAndDragsIt) {
    Object* bar = Box("Bar", {200, 300}, {200, 20});
    auto* sb = bar->AddComponent<Scrollbar>();
    Object* area = CreateUIObject("Sliding Area", bar);
    GetRectTransform(area)->Stretch();
    Object* h = CreateUIObject("Handle", area);
    GetRectTransform(h)->SetSizeDelta({0, 0});
    h->AddComponent<Image>();
    sb->handleRect = h;
    sb->SetSize(0.25f);
    rt.Step(1.0 / 60);
    // The handle covers x 100..150; a press at 280 pages right by one size.
    driver.ClickAt({280, 300});
    EXPECT_FLOAT_EQ(sb->value(), 0.25f);
    // Drag the handle (now at 137.5..187.5) by 75 px: 75 / 150 of travel.
    driver.Drag({162.5f, 300}, {237.5f, 300}, 5);
    EXPECT_FLOAT_EQ(sb->value(), 0.75f);
}

}  // namespace
}  // namespace engine::ui::test
