// SPDX-License-Identifier: MIT
#pragma once
// Helpers for the input tests: an input system with one keyboard, mouse and
// gamepad and an asset parsed from inline text, stepped frame by frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/input/LoadInputActionAsset.h"

namespace engine::input::testing {

class InputFixture : public ::testing::Test {
  protected:
    InputFixture()
        : keyboard(input.AddKeyboard()), mouse(input.AddMouse()), gamepad(input.AddGamepad()) {}

    // Parses `json` as an action file, adds it and enables every map.
    InputActionAsset& Load(const std::string& json) {
        InputAssetLoadResult result = ParseInputActionAsset(json, input.Composites());
        EXPECT_TRUE(result.asset) << result.error;
        if (!result.asset) result.asset.emplace("empty");
        InputActionAsset& asset = input.AddAsset(std::move(*result.asset));
        asset.Enable();
        return asset;
    }

    // One frame: begin, inject, update.
    void Frame(const std::function<void()>& inject = {}) {
        time += 1.0 / 60;
        input.BeginFrame(time);
        if (inject) inject();
        input.Update();
    }

    InputAction& Action(std::string_view name) {
        InputAction* action = input.FindAction(name);
        EXPECT_NE(action, nullptr) << name;
        static InputAction none("none", ActionType::Value);
        return action ? *action : none;
    }

    InputSystem input;
    Keyboard& keyboard;
    Mouse& mouse;
    Gamepad& gamepad;
    double time = 0;
};

}  // namespace engine::input::testing
