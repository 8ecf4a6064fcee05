// SPDX-License-Identifier: MIT
#pragma once
// The interface's pointer and keyboard text from SDL events: mouse position
// (y flipped so that it counts upwards from the bottom row, like the
// interface), the left, right and middle buttons, the wheel, typed text and
// the editing keys (Backspace, Delete, arrows, Home, End, Enter, Escape,
// Tab; key repeats included). Touches reach it as the mouse events SDL makes
// from them.
//
// A button pressed and released between two reads (a quick tap on a touch
// pad) is reported held at the next read and released at the one after, so
// that the event system sees the click. SdlInputFeeder fills it; the event
// system reads it once per frame (EventSystem::SetInputSource). Main thread.

#include <array>
#include <vector>

#include "engine/ui/UiInputSource.h"

union SDL_Event;

namespace engine::automation {

class SdlUiInputSource : public ui::IUiInputSource {
  public:
    explicit SdlUiInputSource(int windowHeight) : height_(windowHeight) {}

    void SetWindowHeight(int height) { height_ = height; }
    void Handle(const SDL_Event& event);

    ui::PointerState ReadPointer() override;
    std::vector<ui::TextInputEvent> TakeTextInput() override;

  private:
    void SetButton(int sdlButton, bool down);

    int height_;
    ui::PointerState state_;
    std::array<bool, ui::kPointerButtonCount> pressedSinceRead_{};
    std::array<bool, ui::kPointerButtonCount> releasePending_{};
    std::vector<ui::TextInputEvent> text_;
};

}  // namespace engine::automation
