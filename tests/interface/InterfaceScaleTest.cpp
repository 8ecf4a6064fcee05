// SPDX-License-Identifier: MIT
// The interface on a small screen: the hub's canvases scale from the
// reference resolution, so what is laid out for it fits an 800 x 600 window,
// and the loading percentage stays legible on the bar whatever the progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "src/ui/LoadingCanvas.h"
#include "src/ui/MessageBox.h"
#include "src/ui/WindowFrameBuilder.h"
#include "tests/interface/InterfaceFixture.h"

namespace Velmara3D::UI {
namespace {

// The screen size for one test; the usual size again afterwards.
struct SmallScreen {
    SmallScreen() {
        engine::Screen::width = 800;
        engine::Screen::height = 600;
    }
    ~SmallScreen() {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
    }
};

class InterfaceScaleTest : public InterfaceFixture {
protected:
    void SetUp() override { rt.StepFrames(2); }
    SmallScreen screen_;
};

bool Inside(const engine::ui::Rect& r, float width, float height) {
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= width + 0.5f && r.y + r.height <= height + 0.5f;
}

TEST_F(InterfaceScaleTest, ADialogLaidOutForTheReferenceFitsAnEightHundredBySixHundredScreen) {
    // The largest dialog the reference allows, with a margin: 1200 x 680 canvas units.
    rt.RegisterTemplate("big-dialog", [](engine::Object& root) {
        MakeInterfaceObject(root);
        engine::ui::Place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1200, 680});
        root.AddComponent<engine::ui::Image>();
    });
    engine::Object* dialog = hub->ShowCustomDialog("big-dialog");
    MessageBox* box = hub->MessageBox({"content", nullptr, "title", nullptr, "", {{"确定", nullptr, nullptr}}, 0});
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(box, nullptr);
    rt.StepFrames(30);
    for (engine::Object* o : {dialog, box->window->gameObject()}) {
        SCOPED_TRACE(o->name());
        engine::ui::Rect r = WorldRect(o);
        EXPECT_TRUE(Inside(r, 800, 600)) << "at " << r.x << ", " << r.y << " size " << r.width << " x " << r.height;
    }
    EXPECT_LT(hub->uiCanvas->scaleFactor(), 1);
    EXPECT_FLOAT_EQ(hub->loadingCanvas->GetComponent<engine::ui::Canvas>()->scaleFactor(),
                    hub->uiCanvas->scaleFactor());
}

// Relative luminance and contrast ratio of two opaque colours (sRGB).
float Luminance(engine::Color c) {
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
float Contrast(engine::Color a, engine::Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
engine::Color Over(engine::Color top, engine::Color below) {
    return engine::Color::LerpUnclamped(below, top, top.a).WithAlpha(1);
}

TEST_F(InterfaceScaleTest, TheLoadingPercentageIsLegibleOnTheTrackAndOnTheFill) {
    LoadingCanvas& panel = *hub->loadingCanvas;
    engine::Object* bar = panel.loadingBar.get();
    ASSERT_NE(bar, nullptr);
    auto* percent = panel.loadingStatusBar->progressText->GetComponent<engine::ui::Text>();
    engine::Object* fill = bar->Find("Fill");
    ASSERT_NE(fill, nullptr);
    engine::Color panelColour = panel.object().Find("Background")->GetComponent<engine::ui::Image>()->DrawColor();
    engine::Color track = Over(bar->GetComponent<engine::ui::Image>()->DrawColor(), panelColour);
    hub->ShowLoadingPanel();
    for (float progress : {0.0f, 0.5f, 0.92f, 1.0f}) {
        SCOPED_TRACE(progress);
        panel.SetProgress(progress);
        rt.StepFrames(2);
        // What lies under the middle of the percentage: the fill once it has passed the middle.
        engine::ui::Rect label = WorldRect(percent->gameObject());
        engine::ui::Rect filled = WorldRect(fill);
        const float middle = label.x + label.width / 2;
        const bool onFill = fill->activeInHierarchy() && filled.width > 0 && middle <= filled.x + filled.width;
        engine::Color under = onFill ? Over(fill->GetComponent<engine::ui::Image>()->DrawColor(), track) : track;
        EXPECT_EQ(onFill, progress >= 0.5f);
        EXPECT_GE(Contrast(percent->DrawColor(), under), 4.5f);
        // At least 12 pixels high on this screen.
        EXPECT_GE(percent->fontSize * hub->loadingCanvas->GetComponent<engine::ui::Canvas>()->scaleFactor(), 12);
    }
}

}  // namespace
}  // namespace Velmara3D::UI
