// SPDX-License-Identifier: MIT
#pragma once
// A runtime with a manual clock, a 1280 x 720 screen, a root canvas, the
// event system's virtual pointer (PointerDriver) and an input manager, for
// driving on-screen controls the way a finger does.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDriver.h"
#include "engine/ui/RectTransform.h"
#include "src/input/InputManager.h"

namespace touch_testing {

class TouchFixture : public ::testing::Test {
  protected:
    TouchFixture() {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        canvasObject = engine::ui::CreateUIObject("Canvas", nullptr);
        canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        manager = engine::Object::Create("InputManager")
                      ->AddComponent<Velmara3D::InputManagement::InputSystem::InputManager>();
        rt.Step(1.0 / 60);
    }
    ~TouchFixture() override {
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    }

    // An interface object under the canvas that blocks the pointer.
    engine::Object* Panel(const char* name, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                          engine::Vector2 size = {}, engine::Vector2 position = {},
                          engine::Object* parent = nullptr) {
        engine::Object* o = engine::ui::CreateUIObject(name, parent ? parent : canvasObject);
        engine::ui::Place(o, anchorMin, anchorMax, {0.5f, 0.5f}, size, position);
        o->AddComponent<engine::ui::Image>();
        return o;
    }

    engine::Runtime rt;
    engine::ui::PointerDriver pointer{rt};
    engine::Object* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    Velmara3D::InputManagement::InputSystem::InputManager* manager = nullptr;
};

}  // namespace touch_testing
