// SPDX-License-Identifier: MIT
#include "src/ui/UIInterfaceManager.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "src/ui/FPSDisplay.h"
#include "tests/interface/InterfaceFixture.h"

namespace Velmara3D::UI {
namespace {

// Drives the interface hub through a stepped test runtime and checks that one hub exists however
// often it is created or scenes are loaded, that scene loads run behind the loading panel, and
// that dialogs and the frame-rate readout behave. The tests share the hub and runtime set up by
// the fixture. Time moves only when a test steps frames or seconds, so a check on a later state
// needs a step before it.
class UIInterfaceManagerTest : public InterfaceFixture {};

TEST_F(UIInterfaceManagerTest, ASecondHubRemovesItselfAndTheFirstStays) {
    ASSERT_EQ(UIInterfaceManager::Instance, hub);
    UIInterfaceManager* returned = CreateInterfaceHub(rt);
    EXPECT_EQ(returned, hub);
    // The duplicate has to be gone by the end of this frame, so the count below is taken after the
    // step.
    rt.StepFrames(1);
    EXPECT_EQ(rt.FindObjectsOfType<UIInterfaceManager>().size(), 1u);
    EXPECT_EQ(UIInterfaceManager::Instance, hub);
}

TEST_F(UIInterfaceManagerTest, TheHubSurvivesASceneLoad) {
    rt.RegisterScene(1, "Other", [](engine::Scene&, engine::Runtime& r) { r.CreateObject("OtherRoot"); });
    rt.LoadSceneNow(1);
    rt.StepFrames(1);
    EXPECT_EQ(UIInterfaceManager::Instance, hub);
    EXPECT_EQ(rt.FindObjectsOfType<UIInterfaceManager>().size(), 1u);
    EXPECT_NE(rt.FindObject("OtherRoot"), nullptr);
}

TEST_F(UIInterfaceManagerTest, LoadSceneRunsBehindTheLoadingPanel) {
    bool built = false;
    rt.RegisterScene(1, "Next", [&](engine::Scene&, engine::Runtime& r) {
        // The panel is fully shown before the scene is built.
        built = hub->LoadingPanelState() == LoadingPanelState::Open;
        r.CreateObject("NextRoot");
    });
    hub->LoadScene("Next");
    rt.StepFrames(1);
    EXPECT_EQ(hub->loadingCanvas->loadingStatusBar->statusTextId, "正在加载场景");
    EXPECT_NE(hub->LoadingPanelState(), LoadingPanelState::Closed);
    // LoadScene only starts the work. Two seconds are enough for the panel to open, the scene to
    // be built and the panel to close again.
    rt.StepSeconds(2);
    EXPECT_TRUE(built);
    EXPECT_NE(rt.FindObject("NextRoot"), nullptr);
    EXPECT_FLOAT_EQ(hub->loadingCanvas->loadingStatusBar->progress, 1);
    EXPECT_EQ(hub->LoadingPanelState(), LoadingPanelState::Closed);
}

TEST_F(UIInterfaceManagerTest, LoadSceneOfAnUnknownNameClosesThePanelAgain) {
    hub->LoadScene("NoSuchScene");
    rt.StepSeconds(2);
    EXPECT_EQ(hub->LoadingPanelState(), LoadingPanelState::Closed);
    // Progress ends at 1 here too, so a full bar does not prove that a scene was loaded.
    EXPECT_FLOAT_EQ(hub->loadingCanvas->loadingStatusBar->progress, 1);
}

TEST_F(UIInterfaceManagerTest, CustomDialogsGoUnderTheInterfaceCanvas) {
    rt.RegisterTemplate("Dialog", [](engine::Object& root) { root.SetName("Dialog"); });
    engine::Object* dialog = hub->ShowCustomDialog("Dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parent(), hub->uiCanvas->gameObject());
    EXPECT_EQ(hub->ShowCustomDialog("NoSuchTemplate"), nullptr);
}

TEST_F(UIInterfaceManagerTest, FrameRateReadoutShowsTheRefreshingFrame) {
    hub->fpsDisplay->SetActive(true);
    auto* fps = hub->fpsDisplay->GetComponent<FPSDisplay>();
    fps->refreshRate = 0.5f;
    for (int i = 0; i < 6; ++i) rt.Step(0.1);  // the 6th frame passes 0.5 s
    rt.Step(0.04);                             // not yet refreshed again
    // The refreshing frame lasted 0.1 s and 1 / 0.1 gives 10.0. The later 0.04 s frame would give
    // 25.0, so the readout has kept its earlier value.
    EXPECT_EQ(fps->display->text(), "10.0");
}

}  // namespace
}  // namespace Velmara3D::UI
