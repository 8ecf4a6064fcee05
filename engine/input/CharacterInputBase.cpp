// SPDX-License-Identifier: MIT
#include "engine/input/CharacterInputBase.h"

#include "engine/input/CharacterActionNames.h"
#include "engine/input/InputRuntimeSystem.h"

namespace engine::input {

// Puts one flag, inputAllowed_, in front of the reads that a subclass supplies. Move and Look go
// through GetAxis rather than the internal reads, so blocking input brings them to zero as well.
// EnableGameplayInput changes the flag and then tells the listeners.
bool CharacterInputBase::GetButton(std::string_view name) {
    return inputAllowed_ && GetButtonInternal(name);
}

bool CharacterInputBase::GetButtonDown(std::string_view name) {
    return inputAllowed_ && GetButtonDownInternal(name);
}

bool CharacterInputBase::GetButtonUp(std::string_view name) {
    return inputAllowed_ && GetButtonUpInternal(name);
}

float CharacterInputBase::GetAxis(std::string_view name) {
    return inputAllowed_ ? GetAxisInternal(name) : 0.0f;
}

float CharacterInputBase::GetAxisRaw(std::string_view name) {
    return inputAllowed_ ? GetAxisRawInternal(name) : 0.0f;
}

Vector2 CharacterInputBase::Move() {
    return {GetAxis(CharacterActionNames::kHorizontal), GetAxis(CharacterActionNames::kVertical)};
}

Vector2 CharacterInputBase::Look() {
    // Pointer and stick add up: 0.5 and 0.25 with a sensitivity of 2 give 1.5.
    const float x =
        GetAxis(CharacterActionNames::kMouseX) + GetAxis(CharacterActionNames::kControllerX);
    const float y =
        GetAxis(CharacterActionNames::kMouseY) + GetAxis(CharacterActionNames::kControllerY);
    return {x * lookSensitivity, y * lookSensitivity};
}

bool CharacterInputBase::IsControllerConnected() const {
    // Without a scene object the answer is false and the input system is not asked.
    return gameObject() && Input(runtime()).GetGamepad() != nullptr;
}

void CharacterInputBase::EnableGameplayInput(bool enabled) {
    // The flag is stored before the event, so a listener that reads input already gets the new
    // state. The event is raised even when the value stays the same.
    inputAllowed_ = enabled;
    onEnableGameplayInput.Invoke(enabled);
}

}  // namespace engine::input
