// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/widgets/BriskoImageSelector.h"
#include "src/ui/widgets/BriskoSwitcher.h"
#include "src/ui/widgets/OpenURL.h"

namespace Brisko::BriskoUI {
namespace {

using engine::Object;
using engine::ui::CreateUIObject;

// Drives three widgets inside a live runtime: an image selector, an animated switch and a link
// opener. The fixture registers a cell template and builds a selector that instantiates its cells
// from it, so the template has to exist before the first frames are stepped. The other two tests
// create their own runtime and objects. Input arrives through fields, clicks or direct calls, and
// results are read from subscribed events, component state or captured log entries.
class ImageSelector : public ::testing::Test {
protected:
    ImageSelector() {
        rt.RegisterTemplate("Cell", [](Object& root) {
            root.ReplaceTransform(std::make_unique<engine::ui::RectTransform>(root));
            root.AddComponent<engine::ui::Image>();
            root.AddComponent<engine::ui::Button>();
            auto* cell = root.AddComponent<BriskoImageSelectingCell>();
            cell->tick = CreateUIObject("Tick", &root);
            cell->image = root.GetComponent<engine::ui::Image>();
            cell->text = CreateUIObject("Caption", &root)->AddComponent<engine::ui::Text>();
        });
        Object* root = CreateUIObject("Selector", nullptr);
        cells = CreateUIObject("Cells", root);
        selector = root->AddComponent<BriskoImageSelector>();
        selector->instance = "Cell";
        selector->parent = cells;
        selector->options = {{"Short", "hair/short"}, {"Long", "hair/long"}, {"Bun", "hair/bun"}};
        // Set before the first frame, so index 1 is the starting selection and not a change: the
        // counter is still 0 after the two frames below.
        selector->value = 1;
        sub = selector->onSelectionChanged.Subscribe([this] { ++changes; });
        rt.StepFrames(2);
    }
    // Returns one flag per cell in cell order, so a single comparison proves both that the chosen
    // cell is marked and that the others are not.
    std::vector<bool> Ticks() const {
        std::vector<bool> out;
        for (auto& c : selector->instantiations)
            out.push_back(c->GetComponent<BriskoImageSelectingCell>()->tick->activeSelf());
        return out;
    }
    engine::Runtime rt;
    Object* cells = nullptr;
    BriskoImageSelector* selector = nullptr;
    int changes = 0;
    // Declared last and therefore destroyed first, before the counter its callback writes to.
    engine::Subscription sub;
};

TEST_F(ImageSelector, MarksOnlyTheChosenCellAndReportsACodeChangeOnceOnTheNextFrame) {
    ASSERT_EQ(selector->instantiations.size(), 3u);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, false}));
    auto* cell = selector->instantiations[2]->GetComponent<BriskoImageSelectingCell>();
    EXPECT_EQ(cell->text->text(), "Bun");
    EXPECT_EQ(cell->image->sprite, "hair/bun");
    EXPECT_EQ(changes, 0);
    selector->value = 2;
    // The assignment alone reports nothing. The report comes from the stepped frames, and three of
    // them still give just one.
    EXPECT_EQ(changes, 0);
    rt.StepFrames(3);
    EXPECT_EQ(changes, 1);
    selector->instantiations[0]->GetComponent<engine::ui::Button>()->onClick.Invoke();
    // The ticks have moved before any frame is stepped, while the event count is read only after
    // two more frames.
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, false}));
    rt.StepFrames(2);
    EXPECT_EQ(changes, 2);
    selector->RefreshView();
    // No frame is stepped after the rebuild, so the old cells must already be gone from the
    // parent; otherwise the count would be 6.
    EXPECT_EQ(cells->childCount(), 3u) << "a rebuild replaces the cells";
}

TEST(BriskoSwitcherTest, AStartedOnSwitchReportsTrueOnItsFirstFrameAndMovesItsKnob) {
    engine::Runtime rt;
    Object* root = CreateUIObject("Switch", nullptr);
    Object* knob = CreateUIObject("Knob", root);
    auto* sw = root->AddComponent<BriskoSwitcher>();
    sw->handler = knob;
    sw->handlerPositionLeft = 20;
    sw->smoothTime = 0.1f;
    sw->isOn = true;
    std::vector<bool> reports;
    auto sub = sw->onChanged.Subscribe([&](bool on) { reports.push_back(on); });
    // Three times smoothTime, so the knob has come to rest before its position is compared.
    rt.StepSeconds(0.3);
    EXPECT_EQ(reports, (std::vector<bool>{true}));
    // The on position mirrors the left one: handlerPositionLeft is 20, so the knob rests at -20
    // when on and at 20 when off.
    EXPECT_FLOAT_EQ(engine::ui::GetRectTransform(knob)->anchoredPosition().x, -20);
    sw->Toggle();
    rt.StepSeconds(0.3);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(engine::ui::GetRectTransform(knob)->anchoredPosition().x, 20);
}

TEST(OpenURLTest, OpensTheConfiguredAddressesAndNothingForAnEmptyOne) {
    engine::Runtime rt;
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto* links = Object::Create("Links")->AddComponent<OpenURL>();
    {
        engine::ScopedLogCapture capture;
        links->OpenRegisterURL();
        EXPECT_EQ(capture.Count("openedUrl"), 2);
    }
    links->OpenHelpURL();
    EXPECT_EQ(opened, (std::vector<std::string>{kDefaultRegisterUrl, kDefaultHelpUrl}));
    EXPECT_NE(std::string(kDefaultRegisterUrl).find("/user/register"), std::string::npos);
    links->registerUrl.clear();
    links->helpUrl.clear();
    {
        engine::ScopedLogCapture capture;
        links->OpenRegisterURL();
        // An empty address still leaves one match in the log, against two for an address that is
        // opened.
        EXPECT_EQ(capture.Count("openedUrl"), 1);
    }
    links->OpenHelpURL();
    // This address is not empty, so it tests the kind of address and not just its presence.
    links->registerUrl = "file:///etc/passwd";
    links->OpenRegisterURL();
    EXPECT_EQ(opened.size(), 2u) << "empty and non-web addresses open nothing";
    // The opener is set through a static function and captures a local vector by reference, so it
    // is removed before that vector goes out of scope.
    engine::Application::SetUrlOpener(nullptr);
}

}  // namespace
}  // namespace Brisko::BriskoUI
