// SPDX-License-Identifier: MIT
#pragma once
// A runtime with a manual clock, the runtime's input system with a keyboard
// and a mouse, the character action file loaded, and an input manager whose
// player-input component uses the "Gameplay" map. Input for a frame is queued
// so that it lands between the frame's BeginFrame and Update, as the
// platform's events do.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputRuntimeSystem.h"
#include "engine/input/PlayerInput.h"
#include "src/input/InputManager.h"
#include "src/input/InputProxy.h"

namespace Velmara3D::InputManagement::InputSystem::testing {

inline constexpr double kFrame = 1.0 / 60;

// Runs a callback in its Update: a consumer that reads input in the frame.
class FrameReader : public engine::Component {
  public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class InputLayerFixture : public ::testing::Test {
  protected:
    InputLayerFixture() {
        auto& input = engine::input::Input(rt);
        keyboard = &input.AddKeyboard();
        mouse = &input.AddMouse();
        std::string error;
        asset = input.LoadAsset(
            std::string(VELMARA_SOURCE_DIR) + "/assets/input/CharacterInput.json", &error);
        EXPECT_NE(asset, nullptr) << error;
        managerObject = engine::Object::Create("InputManager");
        player = managerObject->AddComponent<engine::input::PlayerInput>();
        player->defaultActionMap = "Gameplay";
        player->SetActions(asset);
        manager = managerObject->AddComponent<InputManager>();
        manager->isInputEnabled = true;
        rt.Step(kFrame);
    }

    // A proxy on its own object.
    InputProxy* MakeProxy(InteractionType type, const std::string& name = "Proxy") {
        auto* proxy = engine::Object::Create(name)->AddComponent<InputProxy>();
        proxy->interactionType = type;
        return proxy;
    }

    // One frame; `inject` runs between its BeginFrame and Update.
    void Frame(std::function<void(engine::input::InputSystem&)> inject = {}) {
        if (inject) engine::input::InputRuntime(rt).QueueInput(std::move(inject));
        rt.Step(kFrame);
    }
    void PressKey(const std::string& key) {
        Frame([this, key](auto&) { keyboard->Press(key); });
    }
    void ReleaseKey(const std::string& key) {
        Frame([this, key](auto&) { keyboard->Release(key); });
    }
    void MoveMouse(engine::Vector2 to) {
        Frame([this, to](auto&) { mouse->InjectMoveTo(to); });
    }

    engine::Runtime rt;
    engine::input::Keyboard* keyboard = nullptr;
    engine::input::Mouse* mouse = nullptr;
    engine::input::InputActionAsset* asset = nullptr;
    engine::Object* managerObject = nullptr;
    engine::input::PlayerInput* player = nullptr;
    InputManager* manager = nullptr;
};

}  // namespace Velmara3D::InputManagement::InputSystem::testing
