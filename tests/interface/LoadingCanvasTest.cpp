// SPDX-License-Identifier: MIT
#include "src/ui/LoadingCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/interface/InterfaceFixture.h"

namespace Velmara3D::UI {
namespace {

// Drives the hub's loading panel through the fixture's runtime and checks what it shows as frames
// pass. Most of the panel changes over frames rather than at the call, so a test usually shows or
// sets something, steps the runtime and then reads the texts, images or state. The helpers wrap
// this cycle: one replaces the tips, one steps to a wanted state, and one runs a full show and
// hide to learn which tip was picked. Settings made early in a test still hold in its later
// rounds.
class LoadingCanvasTest : public InterfaceFixture {
protected:
    LoadingCanvas& panel() { return *hub->loadingCanvas; }
    // Show, wait until Open, hide, wait until Closed; returns the tip shown.
    std::string ShowAndHide() {
        hub->ShowLoadingPanel();
        StepUntil(LoadingPanelState::Open);
        // The tip is read while the panel is open, before hiding begins. A tip text without an id
        // comes back as an empty string, which is how a caller sees that no tip was picked.
        std::string tip = panel().tipText->text.id.value_or("");
        hub->CloseLoadingPanel();
        StepUntil(LoadingPanelState::Closed);
        return tip;
    }
    // Steps at most 120 frames of 1/60 s, so a panel that does not arrive fails after two seconds
    // instead of hanging. The assertion returns only from this helper, so the calling test carries
    // on after a failure.
    void StepUntil(LoadingPanelState s) {
        for (int i = 0; i < 120 && hub->LoadingPanelState() != s; ++i) rt.Step(1.0 / 60);
        ASSERT_EQ(hub->LoadingPanelState(), s);
    }
    void SetTips(std::vector<std::string> ids) {
        panel().loadingTipData.loadingTips.clear();
        // The image name is derived from the id, "a" giving "tip-image-a", so a test can check
        // that picture and text belong to the same tip.
        for (auto& id : ids) panel().loadingTipData.loadingTips.push_back({"tip-image-" + id, id});
    }
};

TEST_F(LoadingCanvasTest, ShowPassesOpeningToOpenAndHidePassesClosingToClosed) {
    EXPECT_EQ(hub->LoadingPanelState(), LoadingPanelState::Closed);
    std::vector<LoadingPanelState> seen;
    hub->ShowLoadingPanel();
    for (int i = 0; i < 60; ++i) {
        rt.Step(1.0 / 60);
        // Only changes are recorded, so a state lasting many frames appears once. Sampling starts
        // after the first step, which keeps the initial Closed out of the list. Opening has to
        // finish within these 60 frames, one second.
        if (seen.empty() || seen.back() != hub->LoadingPanelState()) seen.push_back(hub->LoadingPanelState());
    }
    hub->CloseLoadingPanel();
    for (int i = 0; i < 60; ++i) {
        rt.Step(1.0 / 60);
        if (seen.back() != hub->LoadingPanelState()) seen.push_back(hub->LoadingPanelState());
    }
    EXPECT_EQ(seen, (std::vector<LoadingPanelState>{LoadingPanelState::Opening, LoadingPanelState::Open,
                                                    LoadingPanelState::Closing, LoadingPanelState::Closed}));
    EXPECT_TRUE(panel().object().activeSelf());  // hiding keeps the object active
}

TEST_F(LoadingCanvasTest, ProgressShowsItsTruncatedPercentageOnTheNextFrame) {
    struct Case {
        float progress;
        const char* text;
    };
    const Case cases[] = {{0, "0%"}, {0.05f, "5%"}, {0.92f, "92%"}, {0.999f, "99%"}, {1, "100%"}, {-0.1f, "-10%"}};
    auto* percent = panel().loadingStatusBar->progressText.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        panel().SetProgress(c.progress);
        rt.StepFrames(2);
        EXPECT_EQ(TextUnder(percent->gameObject()), c.text);
        // The stored progress keeps the value as given, -0.1 included; only the bar's own value is
        // limited.
        EXPECT_FLOAT_EQ(panel().loadingStatusBar->progress, c.progress);
        float shown = panel().loadingStatusBar->progressBar->value();
        EXPECT_FLOAT_EQ(shown, c.progress < 0 ? 0 : c.progress);  // the bar stays within 0..1
    }
}

TEST_F(LoadingCanvasTest, StatusShowsTheTextOfItsIdAndAnEmptyIdClearsIt) {
    auto* status = panel().loadingStatusBar->statusText.get();
    panel().SetState("net-connection-connecting");
    rt.StepFrames(2);
    std::string shown = TextUnder(status->gameObject());
    // Without this check, two empty strings would satisfy the comparison below.
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown, Basic::Localization::LocalizationManager::GetText("net-connection-connecting"));
    panel().loadingStatusBar->statusTextId = "正在加载场景";  // no entry: shown as it stands
    rt.StepFrames(2);
    EXPECT_EQ(TextUnder(status->gameObject()), "正在加载场景");
    panel().SetState("");
    rt.StepFrames(2);
    EXPECT_EQ(TextUnder(status->gameObject()), "");
}

TEST_F(LoadingCanvasTest, OneTipIsShownEveryTime) {
    SetTips({"only"});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ShowAndHide(), "only");
}

TEST_F(LoadingCanvasTest, TwoTipsAlternate) {
    SetTips({"a", "b"});
    std::string last = ShowAndHide();
    for (int i = 0; i < 4; ++i) {
        std::string now = ShowAndHide();
        EXPECT_NE(now, last);
        last = now;
    }
}

TEST_F(LoadingCanvasTest, SeveralTipsNeverRepeatBackToBack) {
    SetTips({"a", "b", "c", "d"});
    // A fixed seed keeps the picks the same from run to run.
    panel().SeedTips(7);
    std::string last;
    for (int i = 0; i < 12; ++i) {
        std::string now = ShowAndHide();
        EXPECT_NE(now, last);
        EXPECT_EQ(panel().tipImage->sprite, "tip-image-" + now);
        last = now;
    }
}

TEST_F(LoadingCanvasTest, ShowWhileOpeningOrOpenKeepsTheTip) {
    SetTips({"a", "b", "c"});
    hub->ShowLoadingPanel();
    rt.StepFrames(2);
    ASSERT_EQ(hub->LoadingPanelState(), LoadingPanelState::Opening);
    int tip = panel().currentTip;
    hub->ShowLoadingPanel();
    EXPECT_EQ(panel().currentTip, tip);
    StepUntil(LoadingPanelState::Open);
    hub->ShowLoadingPanel();
    EXPECT_EQ(panel().currentTip, tip);
}

TEST_F(LoadingCanvasTest, WithoutTipsThePanelShowsWithoutOne) {
    SetTips({});
    EXPECT_EQ(ShowAndHide(), "");
    EXPECT_EQ(panel().currentTip, -1);
    EXPECT_FALSE(panel().tipImage->enabled()) << "no picture box without a tip";
    SetTips({"with-picture"});
    ShowAndHide();
    EXPECT_TRUE(panel().tipImage->enabled());
}

TEST_F(LoadingCanvasTest, TheBarsFollowShowLoadingBar) {
    panel().showLoadingBar = false;
    rt.StepFrames(1);
    EXPECT_FALSE(panel().loadingBar->activeSelf());
    EXPECT_FALSE(panel().tipBar->activeSelf());
    panel().showLoadingBar = true;
    rt.StepFrames(1);
    EXPECT_TRUE(panel().loadingBar->activeSelf());
    EXPECT_TRUE(panel().tipBar->activeSelf());
}

TEST_F(LoadingCanvasTest, AClosedPanelLetsThePointerThrough) {
    EXPECT_FALSE(panel().canvasGroup->blocksRaycasts);
    hub->ShowLoadingPanel();
    StepUntil(LoadingPanelState::Open);
    EXPECT_TRUE(panel().canvasGroup->blocksRaycasts);
    EXPECT_FLOAT_EQ(panel().canvasGroup->alpha, 1);
}

}  // namespace
}  // namespace Velmara3D::UI
