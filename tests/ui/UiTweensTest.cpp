// SPDX-License-Identifier: MIT
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

TEST(UiTweens, RunOnTheFrameLoopAndDieWithTheirTarget) {
    Runtime rt;
    Object* o = CreateUIObject("page", nullptr);
    auto* group = o->AddComponent<CanvasGroup>();
    group->alpha = 0;
    TweenAlpha(*group, 1, 0.5f, {.ease = EaseType::Linear});
    TweenScale(*o, {2, 2, 2}, 0.5f, {.ease = EaseType::Linear, .clock = TweenClock::Real});
    rt.time().timeScale = 0.5;
    rt.StepSeconds(0.5, 0.05);
    // Half a second at scale 0.5 is 0.25 game seconds, half of the tween's 0.5.
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3) << "game clock at half speed";
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 2) << "real clock ignores the time scale";
    rt.Destroy(o);
    // The alpha tween still had half its time to run, so a count of zero shows that losing the
    // target ended it.
    rt.StepFrames(2);
    EXPECT_EQ(Tweens(rt).ActiveCount(), 0u);
}
