// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/CharacterActionNames.h"
#include "src/input/ProxyInputSystem.h"
#include "tests/inputlayer/InputLayerFixture.h"

namespace Velmara3D::InputManagement::InputSystem::testing {
namespace {

namespace names = engine::input::CharacterActionNames;

// Checks the adapter through which a character reads its input. The fixture puts a proxy and the
// adapter on one object, joins them, names a character and steps once; the tests then change the
// focus, the character or the number of adapters. Button and move reads go from the adapter to the
// proxy and pass its gate, and notified records the adapter's gameplay-input events in order.
class ProxyInputSystemTest : public InputLayerFixture {
  protected:
    ProxyInputSystemTest() {
        auto* object = engine::Object::Create("CharacterInput");
        proxy = object->AddComponent<InputProxy>();
        adapter = object->AddComponent<ProxyInputSystem>();
        adapter->inputProxy = proxy;
        subscription = adapter->onEnableGameplayInput.Subscribe(
            [this](bool enabled) { notified.push_back(enabled); });
        character = engine::Object::Create("Character")->AddComponent<FrameReader>();
        // Set before the first step, because an adapter without a character switches its proxy
        // off.
        adapter->targetInputProxy = character;
        rt.Step(kFrame);
    }

    InputProxy* proxy = nullptr;
    ProxyInputSystem* adapter = nullptr;
    FrameReader* character = nullptr;
    std::vector<bool> notified;
    // Declared after notified and so destroyed first, while the vector that its handler writes to
    // still exists.
    engine::Subscription subscription;
};

TEST_F(ProxyInputSystemTest, TheCharacterReadsThroughTheProxyGate) {
    Frame([this](auto&) {
        keyboard->Press("space");
        keyboard->Press("w");
        mouse->InjectMotion({50, 60}, {10, 4});
    });
    EXPECT_TRUE(adapter->GetButtonDown(names::kJump));
    EXPECT_TRUE(adapter->GetButton(names::kJump));
    EXPECT_EQ(adapter->Move(), engine::Vector2(0, 1));
    adapter->lookSensitivity = 2;
    EXPECT_EQ(adapter->Look(), engine::Vector2(10, 4));  // delta scaled by 0.5, then by 2
    EXPECT_EQ(adapter->GetMousePosition(), engine::Vector2(50, 60));

    manager->currentInteractionType = InteractionType::Menu;
    EXPECT_FALSE(adapter->GetButton(names::kJump));
    EXPECT_EQ(adapter->Move(), engine::Vector2(0, 0));
    // The controller queries still answer with the gate closed.
    EXPECT_TRUE(adapter->IsControllerConnected());
    EXPECT_FALSE(adapter->CanCheckForController());
}

TEST_F(ProxyInputSystemTest, GameplayInputBlockedByTheBaseIsForcedBackOnEachFrame) {
    EXPECT_EQ(notified, (std::vector<bool>{}));  // subscribed after OnEnable
    EXPECT_TRUE(adapter->isInputEnabled);
    adapter->EnableGameplayInput(false);
    EXPECT_EQ(notified, (std::vector<bool>{false}));
    // The frame run here is where the adapter allows gameplay input again, so the press already
    // reads as held.
    PressKey("space");
    EXPECT_TRUE(adapter->gameplayInputAllowed());
    EXPECT_TRUE(adapter->GetButton(names::kJump));
}

TEST_F(ProxyInputSystemTest, WithoutACharacterTheProxyIsSwitchedOffAndInputBlockedOnce) {
    engine::Runtime::Current()->DestroyImmediate(&character->object());
    PressKey("space");
    EXPECT_FALSE(proxy->isInputEnabled);
    EXPECT_FALSE(adapter->isInputEnabled);
    EXPECT_FALSE(adapter->GetButton(names::kJump));
    // More frames without a character must not repeat the event; it marks the change to blocked.
    rt.StepFrames(3);
    EXPECT_EQ(notified, (std::vector<bool>{false}));
}

TEST_F(ProxyInputSystemTest, ASecondAdapterRemovesItsOwnObject) {
    // Held by Ref, which reads as empty once the object is destroyed; a raw pointer would dangle.
    engine::Ref<engine::Object> second = engine::Object::Create("Second");
    second->AddComponent<ProxyInputSystem>();
    rt.Step(kFrame);
    EXPECT_FALSE(second);
    EXPECT_EQ(ProxyInputSystem::Instance, adapter);
}

}  // namespace
}  // namespace Velmara3D::InputManagement::InputSystem::testing
