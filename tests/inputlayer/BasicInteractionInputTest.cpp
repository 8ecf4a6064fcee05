// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "src/input/BasicInteractionInput.h"
#include "tests/inputlayer/InputLayerFixture.h"

namespace Velmara3D::InputManagement::InputSystem::testing {
namespace {

using IT = InteractionType;

// A main menu that sets the focus as the real one does.
class FakeMenu : public engine::Component, public IMainMenu {
  public:
    bool open = false;
    // Counts opening and closing together, so a test can tell that each tap led to just one call.
    int requests = 0;
    bool IsMenuOpen() const override { return open; }
    void OpenMenu() override {
        ++requests;
        open = true;
        InputManager::Instance->currentInteractionType = IT::Menu;
    }
    void CloseMenu() override {
        ++requests;
        open = false;
        InputManager::Instance->currentInteractionType = IT::Game;
    }
};

// Puts the component under test, its proxy and the fake menu on one object and connects them by
// hand.
class BasicInteractionInputTest : public InputLayerFixture {
  protected:
    BasicInteractionInputTest() {
        auto* object = engine::Object::Create("BasicInteraction");
        basic = object->AddComponent<BasicInteractionInput>();
        menu = object->AddComponent<FakeMenu>();
        basic->mainProxy = object->AddComponent<InputProxy>();
        // The menu key must also be read while the focus is on the menu, or a second tap could not
        // close it.
        basic->mainProxy->interactionType = IT::Super;
        // The reference pairs the interface pointer with the handle block of the component that
        // implements it.
        basic->menuUI = engine::Ref<IMainMenu>(menu, menu->handleBlock());
        // Runs one frame with the parts connected before a test sends any key.
        rt.Step(kFrame);
    }
    // Takes two frames, one for the press and one for the release.
    void Tap(const std::string& key) {
        PressKey(key);
        ReleaseKey(key);
    }

    BasicInteractionInput* basic = nullptr;
    FakeMenu* menu = nullptr;
};

// Only Game changes, to InGameUI; the other two focus values must come through the key press
// untouched.
TEST_F(BasicInteractionInputTest, EscapeHandsTheFocusToTheInterfaceOnlyFromTheGame) {
    struct Case {
        IT before;
        IT after;
    };
    for (Case c : {Case{IT::Game, IT::InGameUI}, Case{IT::InGameUI, IT::InGameUI},
                   Case{IT::Menu, IT::Menu}}) {
        SCOPED_TRACE(static_cast<int>(c.before));
        manager->currentInteractionType = c.before;
        Tap("escape");
        EXPECT_EQ(manager->currentInteractionType, c.after);
    }
}

TEST_F(BasicInteractionInputTest, MenuKeyOpensAndClosesTheMenuWhateverTheFocus) {
    Tap("tab");
    EXPECT_TRUE(menu->open);
    EXPECT_EQ(manager->currentInteractionType, IT::Menu);
    Tap("tab");
    EXPECT_FALSE(menu->open);
    EXPECT_EQ(manager->currentInteractionType, IT::Game);
    // Two taps span four frames but make two requests, so a key is not acted on again while held
    // or on release.
    EXPECT_EQ(menu->requests, 2);
}

TEST_F(BasicInteractionInputTest, AnOnScreenMenuButtonWorksLikeTheKey) {
    // Press and release both happen before a frame runs, so the tap has to wait in the queue to be
    // seen at all.
    manager->SetButtonPressedLong("Menu");
    manager->cancelButtonForceLong("Menu");
    rt.Step(kFrame);
    EXPECT_TRUE(menu->open);
    rt.Step(kFrame);
    EXPECT_TRUE(menu->open);  // the tap was read once
}

TEST_F(BasicInteractionInputTest, WithoutAMenuTheMenuKeyDoesNothing) {
    // An empty reference stands for a scene without a menu; the key must then leave the focus
    // alone.
    basic->menuUI = {};
    Tap("tab");
    EXPECT_EQ(manager->currentInteractionType, IT::Game);
}

}  // namespace
}  // namespace Velmara3D::InputManagement::InputSystem::testing
