// SPDX-License-Identifier: MIT
#pragma once
// What the third-person character reads its input through: buttons and axes
// by action name (CharacterActionNames.h), the pointer position, and whether
// gameplay input is allowed. A subclass supplies the reads (the *Internal
// functions); the base blocks them while gameplay input is not allowed and
// tells listeners when that changes. Lives on a scene object; main thread
// only.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine::input {

class CharacterInputBase : public Component {
  public:
    // Multiplies the look axes (Look()); 1 leaves them as read.
    float lookSensitivity = 1.0f;
    // The character component that currently reads through this input; set
    // by the character when it takes this input, cleared (or destroyed) when
    // it lets go. Absent while no character uses it.
    Ref<Component> targetInputProxy;
    // Raised by EnableGameplayInput with the new value.
    Event<bool> onEnableGameplayInput;

    // Reads by action name. While gameplay input is not allowed, buttons
    // read false and axes 0.
    bool GetButton(std::string_view name);
    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);
    float GetAxis(std::string_view name);
    float GetAxisRaw(std::string_view name);
    // Pointer position in screen pixels (origin bottom left); read whether or
    // not gameplay input is allowed.
    virtual Vector2 GetMousePosition() = 0;

    // (Horizontal, Vertical), each -1..1.
    Vector2 Move();
    // (Mouse X + Controller X, Mouse Y + Controller Y) times lookSensitivity.
    Vector2 Look();

    // Whether the input may look for a controller being plugged in or out;
    // whether one is connected (base: a gamepad is present in the runtime's
    // input system).
    virtual bool CanCheckForController() const { return true; }
    virtual bool IsControllerConnected() const;

    // Allows or blocks the character's input and raises onEnableGameplayInput.
    virtual void EnableGameplayInput(bool enabled);
    bool gameplayInputAllowed() const { return inputAllowed_; }

  protected:
    virtual bool GetButtonInternal(std::string_view name) = 0;
    virtual bool GetButtonDownInternal(std::string_view name) = 0;
    virtual bool GetButtonUpInternal(std::string_view name) = 0;
    virtual float GetAxisInternal(std::string_view name) = 0;
    virtual float GetAxisRawInternal(std::string_view name) = 0;
    // Sets the allowed flag without notifying (a subclass that gates input
    // elsewhere keeps it on).
    void SetInputAllowed(bool allowed) { inputAllowed_ = allowed; }

  private:
    bool inputAllowed_ = true;
};

}  // namespace engine::input
