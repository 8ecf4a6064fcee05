// SPDX-License-Identifier: MIT
#pragma once
// A pointer and keyboard driven from code: tests and automation set the
// position and the held buttons and queue text; the EventSystem reads it
// like a mouse. Button presses shorter than a frame are not seen: set a
// button, step a frame, release it.

#include <string>
#include <utility>

#include "engine/ui/UiInputSource.h"

namespace engine::ui {

class VirtualUiInput : public IUiInputSource {
  public:
    void SetPosition(Vector2 p) { state_.position = p; }
    Vector2 position() const { return state_.position; }
    void SetButton(PointerButton b, bool held) { state_.held[static_cast<int>(b)] = held; }
    void AddScroll(Vector2 d) { state_.scroll += d; }
    void TypeText(std::string utf8) { text_.push_back({std::move(utf8), EditKey::None}); }
    void PressKey(EditKey k, bool control = false) { text_.push_back({{}, k, control}); }

    PointerState ReadPointer() override {
        PointerState s = state_;
        state_.scroll = {};
        return s;
    }
    std::vector<TextInputEvent> TakeTextInput() override { return std::exchange(text_, {}); }

  private:
    PointerState state_;
    std::vector<TextInputEvent> text_;
};

}  // namespace engine::ui
