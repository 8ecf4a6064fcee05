// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Touchscreen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/input/InputProxy.h"
#include "tests/inputlayer/InputLayerFixture.h"

namespace Velmara3D::InputManagement::InputSystem::testing {
namespace {

using IT = InteractionType;

// Checks when an input proxy lets its readers see input. The table crosses interaction type, focus
// and the enabled flag; the parameterized test puts one row's state in place, injects keys and a
// forced tap in one frame, and compares the reads with the row. Later tests build proxies by hand
// for the cursor clause, the pointer, the touch fallback and a missing manager. Focus is the
// manager's currentInteractionType, which its proxies share, so a test moves it to open one
// proxy's gate and close another's.
struct GateCase {
    IT type;
    IT focus;
    bool proxyEnabled;
    bool passes;
    // Tells three cases apart: 1 when the gate is open and the held key counts, 5 when the type is
    // in focus but the proxy is disabled, so the caller's default comes back, and 0 out of focus,
    // enabled or not. Game under Game gives 1 or 5, Game under Menu gives 0 twice.
    float axisWithDefault5;  // GetAxis("Horizontal", 5) while D is held
};

// Interaction type x focus x proxy enabled.
constexpr GateCase kGateCases[] = {
    {IT::Menu, IT::Menu, true, true, 1},         {IT::Menu, IT::Menu, false, false, 5},
    {IT::Menu, IT::InGameUI, true, false, 0},    {IT::Menu, IT::InGameUI, false, false, 0},
    {IT::Menu, IT::Game, true, false, 0},        {IT::Menu, IT::Game, false, false, 0},
    {IT::InGameUI, IT::Menu, true, false, 0},    {IT::InGameUI, IT::Menu, false, false, 0},
    {IT::InGameUI, IT::InGameUI, true, true, 1}, {IT::InGameUI, IT::InGameUI, false, false, 5},
    {IT::InGameUI, IT::Game, true, false, 0},    {IT::InGameUI, IT::Game, false, false, 0},
    {IT::Game, IT::Menu, true, false, 0},        {IT::Game, IT::Menu, false, false, 0},
    {IT::Game, IT::InGameUI, true, false, 0},    {IT::Game, IT::InGameUI, false, false, 0},
    {IT::Game, IT::Game, true, true, 1},         {IT::Game, IT::Game, false, false, 5},
    {IT::Super, IT::Menu, true, true, 1},        {IT::Super, IT::Menu, false, false, 5},
    {IT::Super, IT::InGameUI, true, true, 1},    {IT::Super, IT::InGameUI, false, false, 5},
    {IT::Super, IT::Game, true, true, 1},        {IT::Super, IT::Game, false, false, 5},
};

class InputProxyGateTest : public InputLayerFixture,
                           public ::testing::WithParamInterface<GateCase> {};

TEST_P(InputProxyGateTest, ReadsPassOnlyInFocusAndEnabled) {
    const GateCase& c = GetParam();
    InputProxy* proxy = MakeProxy(c.type);
    rt.Step(kFrame);  // the proxy starts
    manager->currentInteractionType = c.focus;
    proxy->isInputEnabled = c.proxyEnabled;
    manager->SetButtonPressedLong("Action");
    Frame([this](auto&) {
        keyboard->Press("space");
        keyboard->Press("d");
    });

    EXPECT_EQ(proxy->GateOpen(), c.passes);
    EXPECT_EQ(proxy->GetButtonDown("Jump"), c.passes);
    EXPECT_EQ(proxy->GetButton("Jump"), c.passes);
    // This read rests on the forced tap, since only space and d were pressed. An open gate uses
    // the tap up here, which is why the size check below must follow this read.
    EXPECT_EQ(proxy->GetButtonDown("Action"), c.passes);
    EXPECT_FLOAT_EQ(proxy->GetAxis("Horizontal", 5), c.axisWithDefault5);
    // A closed gate leaves the forced tap for a reader in focus.
    EXPECT_EQ(manager->buttonForceDown.size(), c.passes ? 0u : 1u);

    // The release gets a frame of its own, so the up edge is fresh when it is read; it is gated
    // like the presses.
    Frame([this](auto&) { keyboard->Release("space"); });
    EXPECT_EQ(proxy->GetButtonUp("Jump"), c.passes);
}

const char* Name(IT type) {
    switch (type) {
        case IT::Menu:
            return "Menu";
        case IT::InGameUI:
            return "InGameUI";
        case IT::Game:
            return "Game";
        case IT::Super:
            return "Super";
    }
    return "Unknown";
}

// Makes one test per row, 24 in total. gtest wants names that are unique and alphanumeric; the
// three fields give both, as in MenuProxyInMenuEnabled for the first row.
INSTANTIATE_TEST_SUITE_P(EveryTypeFocusAndEnabled, InputProxyGateTest,
                         ::testing::ValuesIn(kGateCases),
                         [](const ::testing::TestParamInfo<GateCase>& info) {
                             const GateCase& c = info.param;
                             return std::string(Name(c.type)) + "ProxyIn" + Name(c.focus) +
                                    (c.proxyEnabled ? "Enabled" : "Disabled");
                         });

class InputProxyTest : public InputLayerFixture {};

TEST_F(InputProxyTest, CursorClauseIsClearedAtStartAndOtherwiseGatesAfterFocusAndEnabled) {
    InputProxy* proxy = MakeProxy(IT::Game);
    proxy->supportCursorLock = true;
    // The proxy has not started yet, so the flag set above still counts, and without a locked
    // cursor the gate is closed.
    EXPECT_FALSE(proxy->GateOpen());
    rt.Step(kFrame);
    EXPECT_FALSE(proxy->supportCursorLock);
    EXPECT_TRUE(proxy->GateOpen());

    // Set again later, the cursor clause closes the gate; the axis reads 0,
    // or the default when the proxy is also disabled.
    proxy->supportCursorLock = true;
    PressKey("d");
    EXPECT_FALSE(proxy->GateOpen());
    EXPECT_FLOAT_EQ(proxy->GetAxis("Horizontal", 5), 0);
    // The disabled check comes ahead of the cursor clause: with both failing, the axis gives the
    // default 5 and not 0.
    proxy->isInputEnabled = false;
    EXPECT_FLOAT_EQ(proxy->GetAxis("Horizontal", 5), 5);
    proxy->isInputEnabled = true;
    // With the lock held the clause is met, and d is still down from PressKey, so the axis reads
    // 1.
    proxy->isCursorLocked = true;
    EXPECT_FLOAT_EQ(proxy->GetAxis("Horizontal", 5), 1);
}

TEST_F(InputProxyTest, GamePointerFreezesUnderTheMenuWhileSuperFollows) {
    InputProxy* game = MakeProxy(IT::Game, "Game");
    InputProxy* super = MakeProxy(IT::Super, "Super");
    MoveMouse({100, 50});
    EXPECT_EQ(game->GetMousePosition(), engine::Vector2(100, 50));
    EXPECT_EQ(super->GetMousePosition(), engine::Vector2(100, 50));

    manager->currentInteractionType = IT::Menu;
    MoveMouse({300, 200});
    EXPECT_EQ(game->GetMousePosition(), engine::Vector2(100, 50));
    EXPECT_EQ(super->GetMousePosition(), engine::Vector2(300, 200));

    manager->currentInteractionType = IT::Game;
    MoveMouse({310, 210});
    EXPECT_EQ(game->GetMousePosition(), engine::Vector2(310, 210));
}

TEST_F(InputProxyTest, PointerNeedsTheCursorLockWhenTheProxyRequiresTheReLocker) {
    InputProxy* proxy = MakeProxy(IT::Game);
    proxy->requireRelocker = true;
    MoveMouse({40, 30});
    EXPECT_EQ(proxy->GetMousePosition(), engine::Vector2(0, 0));
    // No frame runs between the two reads, so the second one takes the current mouse position at
    // the call itself.
    proxy->isCursorLocked = true;
    EXPECT_EQ(proxy->GetMousePosition(), engine::Vector2(40, 30));
}

TEST_F(InputProxyTest, ClickedInterfaceObjectIsTheTopmostUnderTheProxysPointer) {
    auto* canvas = engine::ui::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<engine::ui::Canvas>();
    auto* button = engine::ui::CreateUIObject("Button", canvas);
    auto* rect = engine::ui::GetRectTransform(button);
    // Anchors and pivot at the lower-left corner place the button at 0 to 100 on both axes, so x
    // 50 hits it and x 150 misses.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({100, 100});
    button->AddComponent<engine::ui::Image>();
    InputProxy* proxy = MakeProxy(IT::Game);

    MoveMouse({50, 50});
    EXPECT_EQ(proxy->GetClickedUIObject(), button);
    MoveMouse({150, 50});
    EXPECT_EQ(proxy->GetClickedUIObject(), nullptr);
    // Out of focus the proxy still looks where it last saw the pointer.
    MoveMouse({50, 50});
    EXPECT_EQ(proxy->GetClickedUIObject(), button);
    manager->currentInteractionType = IT::Menu;
    MoveMouse({150, 50});
    EXPECT_EQ(proxy->GetClickedUIObject(), button);
}

TEST(InputProxyTouchTest, WithoutAMouseThePointerIsThePrimaryTouchWhileItIsDown) {
    engine::Runtime rt;
    // Built without the fixture, which brings a mouse; here the touchscreen is the only device
    // added.
    auto& touchscreen = engine::input::Input(rt).AddTouchscreen();
    engine::Object::Create("InputManager")->AddComponent<InputManager>();
    auto* proxy = engine::Object::Create("Proxy")->AddComponent<InputProxy>();
    proxy->interactionType = IT::Game;
    auto frame = [&](auto inject) {
        engine::input::InputRuntime(rt).QueueInput(inject);
        rt.Step(kFrame);
    };
    frame([&](auto&) { touchscreen.InjectTouch(1, engine::input::TouchPhase::Began, {20, 30}); });
    EXPECT_EQ(proxy->GetMousePosition(), engine::Vector2(20, 30));
    frame([&](auto&) { touchscreen.InjectTouch(1, engine::input::TouchPhase::Moved, {22, 33}); });
    EXPECT_EQ(proxy->GetMousePosition(), engine::Vector2(22, 33));
    // Lifted: the proxy keeps the last position it saw.
    frame([&](auto&) { touchscreen.InjectTouch(1, engine::input::TouchPhase::Ended, {90, 90}); });
    // A further frame without a touch: neither it nor the lift at (90, 90) may replace (22, 33).
    frame([](auto&) {});
    EXPECT_EQ(proxy->GetMousePosition(), engine::Vector2(22, 33));
}

TEST(InputProxyNoManagerTest, ReadsGiveNothingAndTheSetupErrorIsLoggedOnce) {
    engine::Runtime rt;
    engine::ScopedLogCapture log;
    auto* proxy = engine::Object::Create("Lonely")->AddComponent<InputProxy>();
    proxy->interactionType = IT::Super;
    EXPECT_FALSE(proxy->GetButton("Jump"));
    EXPECT_FALSE(proxy->GetButtonDown("Jump"));
    // Without a manager the axis gives 0, not the default 5 that a disabled proxy in focus
    // returns.
    EXPECT_FLOAT_EQ(proxy->GetAxis("Horizontal", 5), 0);
    // Three reads have come up empty by now, but the error may appear only once.
    EXPECT_EQ(log.Count("No InputManager exists"), 1);
    EXPECT_TRUE(log.Contains("\"Lonely\""));
}

}  // namespace
}  // namespace Velmara3D::InputManagement::InputSystem::testing
