// SPDX-License-Identifier: MIT
#pragma once
// How gameplay code reads input: by action name, through the scene's
// InputManager, behind a gate. A read passes when the proxy's interaction
// type is Super or equals the manager's focus, the proxy is enabled, and
// (supportCursorLock is off or isCursorLocked is set). A closed gate reads
// false / 0 and consumes no forced press. One proxy per consumer, on the
// consumer's object; main thread only.
//
// Reading through a proxy while no InputManager exists is a setup error: it
// reads false / 0 and logs once per proxy.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/input/InteractionType.h"

namespace Velmara3D::InputManagement::InputSystem {

class InputManager;

class InputProxy : public engine::Component {
  public:
    // Modes switch their proxies off and on as they lose and regain input.
    bool isInputEnabled = true;
    // Cleared at Start, so the cursor clause of the gate never closes it.
    bool supportCursorLock = false;
    // When set, the pointer position is followed only while isCursorLocked.
    bool requireRelocker = false;
    bool isCursorLocked = false;
    bool checkUI = false;
    bool temporaryBlockEscapeForUnlock = false;
    InteractionType interactionType = InteractionType::Game;
    // The last pointer position this proxy let through (screen pixels).
    engine::Vector2 _lockedMousePosition;

    // Type Super, or equal to the manager's focus (false without a manager
    // unless Super).
    bool InFocus() const;
    bool GateOpen() const;

    bool GetButton(std::string_view name);
    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);
    // The manager's value when the gate is open. When closed: 0 out of focus,
    // else `defaultValue` when the proxy is disabled, else 0.
    float GetAxis(std::string_view name, float defaultValue = 0.0f);
    // Follows the pointer (mouse, else the primary touch while it is down)
    // while the proxy is enabled and in focus and (not requireRelocker or
    // isCursorLocked); returns the last position it let through, so a proxy
    // out of focus sees the pointer frozen where it last saw it.
    engine::Vector2 GetMousePosition();
    // The topmost interface object that blocks the pointer at
    // GetMousePosition(), or null when none does.
    engine::Object* GetClickedUIObject();

    void Start() override { supportCursorLock = false; }

  private:
    // The manager, or null after logging the setup error once.
    InputManager* Manager();

    bool reportedNoManager_ = false;
};

}  // namespace Velmara3D::InputManagement::InputSystem
