// SPDX-License-Identifier: MIT
// The input layer as the main scene builds it, fed through the keyboard
// device as the platform's events and a script's key steps are.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputRuntimeSystem.h"
#include "engine/input/PlayerInput.h"
#include "scenes/InputLayer.h"
#include "src/app/ObjectInfo.h"
#include "src/input/InputManager.h"
#include "src/input/ProxyInputSystem.h"

namespace Velmara3D::Scenes {
namespace {

using InputManagement::InputSystem::IMainMenu;
using InputManagement::InputSystem::InputManager;
using InputManagement::InputSystem::InteractionType;
using InputManagement::InputSystem::ProxyInputSystem;

// Checks who holds the focus after Escape and Tab, and how the layer is wired. The fixture builds
// the layer, puts FakeMenu in as its menu and steps once; Tap then sends a key through the device
// queue. FakeMenu writes the focus into the shared InputManager::Instance, where the tests read it
// back. The other tests look at the active map, the labelled adapter and the asset's lifetime.
constexpr double kFrame = 1.0 / 60;

// A main menu that sets the focus as the real one does.
class FakeMenu : public engine::Component, public IMainMenu {
  public:
    bool open = false;
    bool IsMenuOpen() const override { return open; }
    void OpenMenu() override {
        open = true;
        InputManager::Instance->currentInteractionType = InteractionType::Menu;
    }
    void CloseMenu() override {
        open = false;
        InputManager::Instance->currentInteractionType = InteractionType::Game;
    }
};

class MainSceneInputLayer : public ::testing::Test {
  protected:
    MainSceneInputLayer() {
        // Set before the layer is built, since its action file is read from the assets.
        engine::Application::SetAssetsPath(std::string(VELMARA_SOURCE_DIR) + "/assets");
        keyboard = &engine::input::Input(rt).AddKeyboard();
        keys = BuildInputLayer(rt);
        menu = engine::Object::Create("Menu")->AddComponent<FakeMenu>();
        // The handle block comes from the component side of FakeMenu and goes with the interface
        // pointer, so the link follows that component's lifetime.
        keys->menuUI = engine::Ref<IMainMenu>(menu, menu->handleBlock());
        rt.Step(kFrame);
    }
    // The path is static and outlives the fixture, so it is reset for later tests.
    ~MainSceneInputLayer() override { engine::Application::SetAssetsPath({}); }

    // Uses two frames, one with the key down and one with it up, so a second Tap of the same key
    // is a new press. The key is captured by copy, because the injector runs later, in Step.
    void Tap(const std::string& key) {
        for (bool down : {true, false}) {
            engine::input::InputRuntime(rt).QueueInput([this, key, down](auto&) {
                down ? keyboard->Press(key) : keyboard->Release(key);
            });
            rt.Step(kFrame);
        }
    }

    engine::Runtime rt;
    engine::input::Keyboard* keyboard = nullptr;
    InputManagement::InputSystem::BasicInteractionInput* keys = nullptr;
    FakeMenu* menu = nullptr;
};

TEST_F(MainSceneInputLayer, EscapeHandsTheFocusToTheInterfaceAndTabOpensAndClosesTheMenu) {
    InputManager* manager = InputManager::Instance;
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->currentInteractionType, InteractionType::Game);
    Tap("escape");
    EXPECT_EQ(manager->currentInteractionType, InteractionType::InGameUI);
    manager->ReLockMouseToGame();
    Tap("tab");
    EXPECT_TRUE(menu->open);
    EXPECT_EQ(manager->currentInteractionType, InteractionType::Menu);
    Tap("tab");
    EXPECT_FALSE(menu->open) << "the menu key listens in the menu's focus too";
    EXPECT_EQ(manager->currentInteractionType, InteractionType::Game);
}

TEST_F(MainSceneInputLayer, ReadsTheGameplayMapAndOffersTheCharacterItsAdapterByLabel) {
    auto* player = InputManager::Instance->playerInput();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->currentActionMap(), nullptr) << "the action file was not loaded";
    EXPECT_EQ(player->currentActionMap()->Name(), kGameplayMap);

    ProxyInputSystem* adapter = nullptr;
    // The label sits in ObjectInfo and the adapter beside it on the same object, so the search
    // goes through the label.
    for (auto* info : rt.FindObjectsOfType<Utility::ObjectInfo>())
        if (info->info1 == kCharacterInputLabel)
            adapter = info->object().GetComponent<ProxyInputSystem>();
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter, ProxyInputSystem::Instance);
    ASSERT_TRUE(adapter->inputProxy);
    EXPECT_EQ(adapter->inputProxy->interactionType, InteractionType::Game);
    EXPECT_FALSE(adapter->inputProxy->isInputEnabled) << "no character reads through it yet";
}

TEST_F(MainSceneInputLayer, TheActionFileLeavesWithTheScene) {
    auto& input = engine::input::Input(rt);
    // Without this count, an asset that was never loaded would pass the checks below.
    ASSERT_EQ(input.Assets().size(), 1u);
    rt.Destroy(InputManager::Instance->gameObject());
    // Gives the destruction a frame to take effect before the asset list is read.
    rt.Step(kFrame);
    EXPECT_TRUE(input.Assets().empty());
    EXPECT_EQ(input.FindAction("Gameplay/Escape"), nullptr);
}

}  // namespace
}  // namespace Velmara3D::Scenes
