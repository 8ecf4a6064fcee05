// SPDX-License-Identifier: MIT
#include "src/ui/function_bar/FunctionBar.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/PointerDriver.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/Hooks.h"
#include "src/ui/InterfaceTemplates.h"
#include "src/ui/function_bar/FunctionBarTemplates.h"
#include "src/ui/function_bar/FunctionButton.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/ui/pages/PageAnimationManager.h"

namespace Velmara3D::UI {
namespace {

using engine::Object;
using engine::Vector2;

// Tool window content that records what the bar tells it.
class RecordingContent : public engine::Component, public IControlTargetConnection {
public:
    // Calls are appended in order and not cleared by this class, so a test can compare the whole
    // sequence and can tell from the size whether a window was initialised a second time.
    std::vector<std::string> calls;
    Object* target = nullptr;
    void SetController(Object* controlTarget) override {
        target = controlTarget;
        calls.push_back("SetController");
    }
    void OnTargetInitialize() override { calls.push_back("OnTargetInitialize"); }
};

// A network mode the test sets.
class FixedNetworkMode : public INetworkModeHook {
public:
    // Read afresh on each query, so a test can change the mode while the hook stays installed.
    Multiplayer::NetworkMode mode = Multiplayer::NetworkMode::SinglePlayerHost;
    Multiplayer::NetworkMode CurrentNetworkMode() const override { return mode; }
};

// Each test gets its own runtime, interface hub and bar, and drives them with a simulated pointer.
// The helpers look things up by unit name, so tests don't hold on to buttons, which a rebuild may
// replace.
class FunctionBarTest : public ::testing::Test {
protected:
    FunctionBarTest() {
        // The hub must come first, because the bar is created on the hub's canvas.
        hub = CreateInterfaceHub(rt);
        bar = CreateFunctionBar(*hub->uiCanvas->gameObject());
        // The content component goes on the window's content part, not on its root, so the tests
        // reach it with GetComponentInChildren.
        rt.RegisterTemplate("ToolWindow", [](Object& root) {
            ToolWindowParts parts = BuildToolWindow(root, {.size = {300, 200}});
            parts.content->AddComponent<RecordingContent>();
        });
        // A proper tool window whose content has no IControlTargetConnection, for the error path
        // in BrokenWindowTemplatesAreReported.
        rt.RegisterTemplate("BareWindow", [](Object& root) { BuildToolWindow(root, {.size = {300, 200}}); });
        // The root gets a name of its own so that a test can look for a leftover instance by that
        // name.
        rt.RegisterTemplate("NotAToolWindow", [](Object& root) { root.SetName("Plain"); });
        rt.StepFrames(2);
    }
    // The hook is set through a static call and not through the runtime, so it would outlast the
    // test and point at a mode object that is gone. The destructor body runs before the members
    // are destroyed, so the hook is cleared while the runtime and the bar still exist.
    ~FunctionBarTest() override { Hooks::SetNetworkMode(nullptr); }

    // Makes one unit per name and uses the name as both the icon and the key in units_. Names must
    // be unique within a test: a second unit of the same name replaces the first in units_, and
    // ButtonOf and WindowOf then find only the later one.
    std::shared_ptr<FunctionGroup> Group(std::string id, std::vector<std::string> units,
                                         std::string windowTemplate = "ToolWindow") {
        auto g = std::make_shared<FunctionGroup>();
        g->groupId = std::move(id);
        for (auto& name : units) {
            auto u = std::make_shared<FunctionUnit>();
            u->icon = name;
            u->functionWindow = windowTemplate;
            // Each unit has a target of its own, so a test can check that the window was handed
            // the right one.
            u->controlTarget = rt.CreateObject("Target " + name);
            g->functions.push_back(u);
            units_[name] = u;
        }
        return g;
    }

    // The bar's row as text: "|" for a separator, the unit's icon for a button, left to right.
    std::string Row() {
        // Built from positions on screen and not from the order of the children, so it checks the
        // layout as well. Pairs sort by x first; buttons at x 10 and 90 with a separator at 50
        // read as "B1 | A1". Frames must be stepped after a change before the positions can be
        // relied on.
        std::vector<std::pair<float, std::string>> items;
        for (Object* child : bar->layoutRoot->children()) {
            if (!child->activeSelf()) continue;  // on its way out
            auto* fb = child->GetComponent<FunctionButton>();
            float x = engine::ui::PointerDriver::CenterOf(*child).x;
            items.emplace_back(x, fb ? fb->relatedFunctionUnit->icon : "|");
        }
        std::sort(items.begin(), items.end());
        std::string row;
        for (auto& [x, name] : items) row += (row.empty() ? "" : " ") + name;
        return row;
    }
    // Gives nullptr when the unit has no active button, as for a hidden group. Units are compared
    // by identity, not by icon.
    Object* ButtonOf(const std::string& unit) {
        for (Object* child : bar->layoutRoot->children())
            if (auto* fb = child->GetComponent<FunctionButton>(); fb && child->activeSelf() &&
                                                                   fb->relatedFunctionUnit == units_[unit])
                return child;
        return nullptr;
    }
    // Closed windows stay in loadedWindows, so a result other than nullptr means the window was
    // created, not that it is open.
    ToolWindow* WindowOf(const std::string& unit) {
        for (auto& w : bar->loadedWindows)
            if (w.targetFunctionUnit == units_[unit]) return w.window.get();
        return nullptr;
    }
    // ASSERT_NE needs a function that returns void, and a failure leaves only this helper: the
    // calling test goes on.
    void ClickButton(const std::string& unit) {
        Object* b = ButtonOf(unit);
        ASSERT_NE(b, nullptr) << unit;
        pointer.Click(*b);
        rt.StepSeconds(0.5);  // page animations finish
    }
    // The animation's state is kept apart from the window's isOpen flag, so tests check both. The
    // window must not be null.
    static Basic::PageState PageOf(ToolWindow* w) {
        return w->GetComponent<Basic::PageAnimationManager>()->pageState;
    }

    // Must stay declared before pointer, which is built from it; members are also destroyed in
    // reverse order, so the runtime outlives the driver.
    engine::Runtime rt;
    engine::ui::PointerDriver pointer{rt};
    UIInterfaceManager* hub = nullptr;
    FunctionBar* bar = nullptr;
    std::map<std::string, std::shared_ptr<FunctionUnit>> units_;
};

// Registration order decides the order of groups, while the units inside a group keep theirs. Two
// groups of two units give four buttons and one separator.
TEST_F(FunctionBarTest, NewestGroupFirstWithASeparatorBetweenGroups) {
    bar->RegisterFunctionGroup(Group("a", {"A1", "A2"}));
    bar->RegisterFunctionGroup(Group("b", {"B1", "B2"}));
    rt.StepFrames(2);
    EXPECT_EQ(Row(), "B1 B2 | A1 A2");
    EXPECT_EQ(bar->_buttons.size(), 4u);
    EXPECT_EQ(bar->_lines.size(), 1u);
    EXPECT_EQ(ButtonOf("A1")->Find("Icon")->GetComponent<engine::ui::Image>()->sprite, "A1");
}

TEST_F(FunctionBarTest, HoveringAButtonShowsTheUnitsNameAsTip) {
    auto a = Group("a", {"A1"});
    a->functions[0]->functionName = "function-a1";
    bar->RegisterFunctionGroup(a);
    rt.StepFrames(2);
    pointer.MoveTo(engine::ui::PointerDriver::CenterOf(*ButtonOf("A1")));
    rt.StepFrames(1);
    auto tips = rt.FindObjectsOfType<Basic::Localization::LocalizedText>();
    // The canvas may hold other localized texts, so the tip is picked by the name of its parent,
    // the root of the tip template.
    Object* tip = nullptr;
    for (auto* t : tips)
        if (t->object().parent() && t->object().parent()->name() == kFloatingTipTemplate) tip = t->gameObject();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetComponent<Basic::Localization::LocalizedText>()->text.id, "function-a1");
    EXPECT_EQ(tip->parent()->parent(), hub->uiCanvas->gameObject());
    // A point away from the button ends the hover, and one frame later no tip object may be left.
    pointer.MoveTo({5, 5});
    rt.StepFrames(1);
    EXPECT_EQ(rt.FindObject(kFloatingTipTemplate), nullptr);
}

// The empty group is registered last and so takes first place. It has no buttons, yet C1's group
// is then no longer the first and gets its separator.
TEST_F(FunctionBarTest, AnEmptyFirstGroupGivesASeparatorBeforeTheSecond) {
    bar->RegisterFunctionGroup(Group("c", {"C1"}));
    bar->RegisterFunctionGroup(Group("empty", {}));
    rt.StepFrames(2);
    EXPECT_EQ(Row(), "| C1");
}

TEST_F(FunctionBarTest, MultiplayerGroupsShowAfterTheNextRebuildInAMultiplayerMode) {
    FixedNetworkMode network;
    Hooks::SetNetworkMode(&network);
    bar->RegisterFunctionGroup(Group("person", {"P1"}));
    bar->RegisterFunctionGroup(Group(kMultiplayerGroupId, {"Chat"}));
    rt.StepFrames(2);
    EXPECT_EQ(Row(), "P1");  // a single-player host shows no buttons and no separator for it

    struct Case {
        Multiplayer::NetworkMode mode;
        const char* row;
    };
    const Case cases[] = {{Multiplayer::NetworkMode::MultiplayerClient, "Chat | P1"},
                          {Multiplayer::NetworkMode::MultiplayerHost, "Chat | P1"},
                          {Multiplayer::NetworkMode::MultiplayerServer, "Chat | P1"},
                          {Multiplayer::NetworkMode::Disconnected, "P1"},
                          {Multiplayer::NetworkMode::SinglePlayerHost, "P1"}};
    // Each case starts from the row the previous one left. In the first, the row is "P1" and stays
    // so for a frame although the mode is already MultiplayerClient; only UpdateListView turns it
    // into "Chat | P1". The last two cases check that the group disappears again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        std::string before = Row();
        network.mode = c.mode;
        rt.StepFrames(1);
        EXPECT_EQ(Row(), before);  // a change of network mode alone does not rebuild
        bar->UpdateListView();
        rt.StepFrames(2);
        EXPECT_EQ(Row(), c.row);
    }
}

TEST_F(FunctionBarTest, FirstOpeningCreatesTheWindowAndInitialisesItOnce) {
    bar->RegisterFunctionGroup(Group("a", {"A1"}));
    rt.StepFrames(2);
    ClickButton("A1");
    ToolWindow* w = WindowOf("A1");
    ASSERT_NE(w, nullptr);
    auto* content = w->object().GetComponentInChildren<RecordingContent>();
    // The target has to be handed over before initialisation, and each call comes exactly once.
    EXPECT_EQ(content->calls, (std::vector<std::string>{"SetController", "OnTargetInitialize"}));
    EXPECT_EQ(content->target, units_["A1"]->controlTarget.get());
    EXPECT_EQ(w->ControlTargetConnection, content);
    EXPECT_TRUE(w->isOpen);
    EXPECT_EQ(w->windowPositionMode, ToolWindowPositionMode::Docked);
    EXPECT_FALSE(w->mainWindow->canMove);
    EXPECT_TRUE(w->dockArrow->activeSelf());
    // The icon shows what a click would do, not the present state: a docked window shows the
    // detach icon.
    EXPECT_EQ(w->dockOrDetachButton->Find("Icon")->GetComponent<engine::ui::Image>()->sprite, w->detachIcon);
    // Docked: the button's position plus the delta.
    engine::Vector3 expected = ButtonOf("A1")->transform().position() + w->dockingPositionDelta;
    EXPECT_NEAR(w->transform().position().x, expected.x, 1e-3);
    EXPECT_NEAR(w->transform().position().y, expected.y, 1e-3);

    ClickButton("A1");  // an open docked window stays open
    EXPECT_EQ(PageOf(w), Basic::PageState::Open);
    // Closing keeps the window in loadedWindows, which is what lets the next click reuse it.
    w->CloseWindow();
    rt.StepSeconds(0.5);
    ClickButton("A1");  // reopening reuses the window
    EXPECT_EQ(WindowOf("A1"), w);
    EXPECT_EQ(PageOf(w), Basic::PageState::Open);
    // Still the two calls of the first opening: neither the second click nor the reopening
    // initialises the content again.
    EXPECT_EQ(content->calls.size(), 2u);
    EXPECT_EQ(bar->loadedWindows.size(), 1u);
}

// Opening A2 closes A1 but does not destroy it, so WindowOf still finds A1 and its closed state
// can be read.
TEST_F(FunctionBarTest, OnlyOneDockedWindowIsOpenAtATime) {
    bar->RegisterFunctionGroup(Group("a", {"A1", "A2"}));
    rt.StepFrames(2);
    ClickButton("A1");
    ClickButton("A2");
    EXPECT_FALSE(WindowOf("A1")->isOpen);
    EXPECT_EQ(PageOf(WindowOf("A1")), Basic::PageState::Closed);
    EXPECT_TRUE(WindowOf("A2")->isOpen);
    EXPECT_EQ(PageOf(WindowOf("A2")), Basic::PageState::Open);
}

TEST_F(FunctionBarTest, FreeWindowsStayOpenAndAnyButtonClosesTheDockedOne) {
    bar->RegisterFunctionGroup(Group("a", {"A1", "A2", "A3"}));
    rt.StepFrames(2);
    ClickButton("A1");
    // The same control switches both ways: here from docked to free, and near the end of the test
    // back to docked.
    pointer.Click(*WindowOf("A1")->dockOrDetachButton);  // A1 becomes free
    EXPECT_EQ(WindowOf("A1")->windowPositionMode, ToolWindowPositionMode::Free);
    EXPECT_TRUE(WindowOf("A1")->mainWindow->canMove);
    EXPECT_FALSE(WindowOf("A1")->dockArrow->activeSelf());
    // Out of the way of the docked windows, which open below their buttons.
    WindowOf("A1")->mainWindow->rectTransform()->SetAnchoredPosition({-400, 0});
    ClickButton("A3");
    ClickButton("A2");  // docked A2 closes docked A3; free A1 stays open
    EXPECT_TRUE(WindowOf("A1")->isOpen);
    EXPECT_FALSE(WindowOf("A3")->isOpen);
    EXPECT_TRUE(WindowOf("A2")->isOpen);

    ClickButton("A1");  // the button of a free window closes the docked one and replays A1
    EXPECT_FALSE(WindowOf("A2")->isOpen);
    EXPECT_TRUE(WindowOf("A1")->isOpen);
    EXPECT_EQ(PageOf(WindowOf("A1")), Basic::PageState::Open);

    // A2 is docked and open again at this point, so docking A1 has a window to displace.
    ClickButton("A2");
    pointer.Click(*WindowOf("A1")->dockOrDetachButton);  // docking A1 closes docked A2
    rt.StepSeconds(0.5);
    EXPECT_EQ(WindowOf("A1")->windowPositionMode, ToolWindowPositionMode::Docked);
    EXPECT_FALSE(WindowOf("A2")->isOpen);
    EXPECT_TRUE(WindowOf("A1")->isOpen);
}

TEST_F(FunctionBarTest, AWindowClosedByItsOwnControlCountsAsClosed) {
    bar->RegisterFunctionGroup(Group("a", {"A1"}));
    rt.StepFrames(2);
    ClickButton("A1");
    // This path depends on the object names in the built window and has to change with them. The
    // click goes to the window itself, not to a bar button.
    pointer.Click(*WindowOf("A1")->object().Find("CaptionBar/Right/CloseButton"));
    rt.StepSeconds(0.5);
    EXPECT_FALSE(WindowOf("A1")->isOpen);
    EXPECT_EQ(PageOf(WindowOf("A1")), Basic::PageState::Closed);
}

TEST_F(FunctionBarTest, RemovingAGroupDestroysItsWindowsAndRegisteringAgainStartsAnew) {
    auto a = Group("a", {"A1"});
    auto b = Group("b", {"B1"});
    bar->RegisterFunctionGroup(a);
    bar->RegisterFunctionGroup(b);
    rt.StepFrames(2);
    ClickButton("A1");
    ClickButton("B1");
    // A Ref turns empty when its object is destroyed, which a raw pointer could not show.
    engine::Ref<ToolWindow> first = WindowOf("A1");
    bar->RemoveFunctionGroup(a);
    EXPECT_FALSE(first);  // destroyed at once
    EXPECT_EQ(WindowOf("A1"), nullptr);
    ASSERT_NE(WindowOf("B1"), nullptr);
    // B1 must still be tied to a button after the rebuild that the removal causes.
    EXPECT_TRUE(WindowOf("B1")->dockCenter);
    rt.StepFrames(2);
    EXPECT_EQ(Row(), "B1");

    bar->RemoveFunctionGroup(a);  // not registered: only rebuilds
    bar->RegisterFunctionGroup(a);
    rt.StepFrames(2);
    ClickButton("A1");
    ToolWindow* again = WindowOf("A1");
    ASSERT_NE(again, nullptr);
    // A new window brings new content with its own list, so two calls mean one fresh
    // initialisation, not a carried-over count.
    EXPECT_EQ(again->object().GetComponentInChildren<RecordingContent>()->calls.size(), 2u);
}

TEST_F(FunctionBarTest, ADockedWindowWhoseUnitHasNoButtonStaysPutUntilTheNextRebuild) {
    // The unit's group is hidden (multiplayer in single-player), yet code opens it.
    auto hidden = Group(kMultiplayerGroupId, {"Chat"});
    bar->RegisterFunctionGroup(hidden);
    rt.StepFrames(2);
    // With no button to click, the window is opened directly through the bar. It has no button to
    // dock to, so dockCenter is empty and the arrow stays hidden.
    bar->OpenWindow(hidden, hidden->functions[0]);
    ToolWindow* w = WindowOf("Chat");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->dockCenter);
    engine::Vector3 before = w->transform().position();
    rt.StepSeconds(0.5);
    EXPECT_TRUE(w->isOpen);
    EXPECT_FALSE(w->dockArrow->activeSelf());
    EXPECT_NEAR(w->transform().position().x, before.x, 1e-3);
    // Taken before the rebuild, because UpdateListView destroys the window at once and w must not
    // be used after it.
    engine::Ref<ToolWindow> ref = w;
    bar->UpdateListView();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(bar->loadedWindows.empty());
}

TEST_F(FunctionBarTest, BrokenWindowTemplatesAreReported) {
    // Declared first so that it captures everything logged from registration onwards.
    engine::ScopedLogCapture log;
    bar->RegisterFunctionGroup(Group("x", {"Bare"}, "BareWindow"));
    bar->RegisterFunctionGroup(Group("y", {"Plain"}, "NotAToolWindow"));
    rt.StepFrames(2);
    // A missing connection is only logged: the window is kept and opens.
    ClickButton("Bare");
    EXPECT_TRUE(log.Contains("has no IControlTargetConnection"));
    ASSERT_NE(WindowOf("Bare"), nullptr);
    EXPECT_TRUE(WindowOf("Bare")->isOpen);
    // Without a ToolWindow nothing is kept: there is no entry in loadedWindows, and the instance,
    // whose root the template named "Plain", must be gone too.
    ClickButton("Plain");
    EXPECT_TRUE(log.Contains("has no ToolWindow"));
    EXPECT_EQ(WindowOf("Plain"), nullptr);
    EXPECT_EQ(rt.FindObject("Plain"), nullptr);
}

// One free and one docked window are open, so both kinds are covered.
TEST_F(FunctionBarTest, CheckDestroyingWindowRemovesEveryWindow) {
    bar->RegisterFunctionGroup(Group("a", {"A1", "A2"}));
    rt.StepFrames(2);
    ClickButton("A1");
    pointer.Click(*WindowOf("A1")->dockOrDetachButton);
    ClickButton("A2");
    engine::Ref<ToolWindow> a1 = WindowOf("A1"), a2 = WindowOf("A2");
    bar->CheckDestroyingWindow();
    EXPECT_TRUE(bar->loadedWindows.empty());
    // The list is empty straight away, but the objects are only checked after a frame.
    rt.StepFrames(1);
    EXPECT_FALSE(a1);
    EXPECT_FALSE(a2);
}

}  // namespace
}  // namespace Velmara3D::UI
