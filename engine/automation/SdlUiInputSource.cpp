// SPDX-License-Identifier: MIT
#include "engine/automation/SdlUiInputSource.h"

#include <SDL2/SDL_events.h>

#include <utility>

#include "engine/automation/SdlKeyNames.h"

namespace engine::automation {
namespace {

// Collects SDL events between reads into a pointer state and a queue of text input, which the
// reader then takes. Handle updates the position, adds up the wheel and queues text, and passes
// button events to SetButton, which uses this mapping and drops buttons that map to -1.
// ReadPointer hands out the state and then applies the releases that SetButton had put off, so the
// two must agree on the per-button flags.
int ButtonIndex(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return static_cast<int>(ui::PointerButton::Left);
        case SDL_BUTTON_RIGHT:
            return static_cast<int>(ui::PointerButton::Right);
        case SDL_BUTTON_MIDDLE:
            return static_cast<int>(ui::PointerButton::Middle);
        default:
            return -1;
    }
}

}  // namespace

void SdlUiInputSource::SetButton(int sdlButton, bool down) {
    int i = ButtonIndex(sdlButton);
    if (i < 0) return;
    if (down) {
        state_.held[i] = true;
        pressedSinceRead_[i] = true;
        // A new press cancels a put-off release, so down, up, down before one read leaves the
        // button held after it.
        releasePending_[i] = false;
    } else if (pressedSinceRead_[i]) {
        releasePending_[i] = true;  // keep it held for one read, or the click is lost
    } else {
        state_.held[i] = false;
    }
}

void SdlUiInputSource::Handle(const SDL_Event& e) {
    // SDL counts rows from the top: in a window 720 high, y 0 becomes 719 and y 719 becomes 0.
    auto flip = [this](int x, int y) {
        return Vector2{static_cast<float>(x), static_cast<float>(height_ - 1 - y)};
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            state_.position = flip(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            state_.position = flip(e.button.x, e.button.y);
            SetButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: {
            // SDL reports a flipped wheel with its values negated, so the sign turns them back to
            // one convention.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // Added up rather than assigned, since several wheel events can arrive before one
            // read.
            state_.scroll +=
                Vector2{sign * static_cast<float>(e.wheel.x), sign * static_cast<float>(e.wheel.y)};
            break;
        }
        case SDL_TEXTINPUT:
            text_.push_back({e.text.text, ui::EditKey::None});
            break;
        case SDL_KEYDOWN:
            if (ui::EditKey k = EditKeyOf(e.key.keysym.sym); k != ui::EditKey::None)
                text_.push_back({{}, k, (e.key.keysym.mod & KMOD_CTRL) != 0});
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) height_ = e.window.data2;
            break;
        default:
            break;
    }
}

ui::PointerState SdlUiInputSource::ReadPointer() {
    // Copied before the changes below, so this read still shows the scroll and any button whose
    // release is waiting.
    ui::PointerState read = state_;
    state_.scroll = {};
    for (int i = 0; i < ui::kPointerButtonCount; ++i) {
        if (releasePending_[i]) state_.held[i] = false;
        releasePending_[i] = false;
        pressedSinceRead_[i] = false;
    }
    return read;
}

std::vector<ui::TextInputEvent> SdlUiInputSource::TakeTextInput() {
    // Leaves the queue empty, so each entry is handed out once.
    return std::exchange(text_, {});
}

}  // namespace engine::automation
