// SPDX-License-Identifier: MIT
#pragma once
// A small sign-in screen for script tests: a root canvas "Canvas" of
// 1280x720 pixels with a "LoginWindow" holding a "Username" field and an "Ok"
// button (whose click writes "Hello, <name>" to "Status"), a "Cover" that can
// hide the button, a draggable "Handle", a drop target "Bin" and a "Popup"
// that a test can make appear after some frames; and the input actions
// "Gameplay/Jump" (space key) and "Gameplay/Fire" (the gamepad's south
// button), counted by a recorder.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/automation/ParseScript.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputRuntimeSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::automation::test {

// Counts the frames in which the actions went down or were held.
class ActionRecorder : public Component {
  public:
    int jumpPresses = 0, jumpHeldFrames = 0, firePresses = 0;
    void Update() override {
        input::InputSystem& in = input::Input(runtime());
        if (input::InputAction* jump = in.FindAction("Gameplay/Jump")) {
            jumpPresses += jump->WasPressedThisFrame();
            jumpHeldFrames += jump->IsPressed();
        }
        if (input::InputAction* fire = in.FindAction("Gameplay/Fire"))
            firePresses += fire->WasPressedThisFrame();
    }
};

// Where a drag began and ended, in screen pixels.
class DragRecorder : public Component,
                     public ui::IBeginDragHandler,
                     public ui::IDragHandler,
                     public ui::IEndDragHandler {
  public:
    bool began = false, ended = false;
    Vector2 pressedAt{}, endedAt{};
    void OnBeginDrag(ui::PointerEventData& d) override {
        began = true;
        pressedAt = d.pressPosition;
    }
    void OnDrag(ui::PointerEventData&) override {}
    void OnEndDrag(ui::PointerEventData& d) override {
        ended = true;
        endedAt = d.position;
    }
};

// Activates `target` in its `frames`-th Update.
class ShowLater : public Component {
  public:
    ShowLater(Object* target, int frames) : target_(target), frames_(frames) {}
    void Update() override {
        if (--frames_ == 0 && target_) target_->SetActive(true);
    }

  private:
    Ref<Object> target_;
    int frames_;
};

class ScriptScene : public ::testing::Test {
  public:
    ScriptScene();

    Object* Box(std::string name, Vector2 center, Vector2 size, Object* parent, bool image = true);
    ui::Text* Label(std::string name, Vector2 center, Object* parent, std::string text = {});

    // Parses `steps` (the inside of the "steps" array), runs the script and
    // steps frames of 1/60 s until it finishes or `maxFrames` have passed.
    ScriptRunner& Run(const std::string& steps, int maxFrames = 3000);

    Runtime rt;
    Object* canvas = nullptr;
    Object* loginWindow = nullptr;
    Object* cover = nullptr;
    Object* popup = nullptr;
    ui::InputField* username = nullptr;
    ui::Text* status = nullptr;
    DragRecorder* handle = nullptr;
    ActionRecorder* actions = nullptr;
    std::vector<std::string> endEdits;
    SubscriptionBag subs;
    std::shared_ptr<ScriptRunner> runner;
    int framesRun = 0;
};

}  // namespace engine::automation::test
