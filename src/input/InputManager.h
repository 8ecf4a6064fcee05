// SPDX-License-Identifier: MIT
#pragma once
// The one input manager of the scene: reads actions by name from the
// player-input component on its object (its current map), holds the input
// focus, carries the presses that on-screen controls force by action name,
// and owns the cursor. Gameplay code never calls it directly but reads
// through an InputProxy, which adds the focus gate.
//
// While one manager exists a second copy destroys its own object at wake.
// `Instance` is the live manager (null when none). Main thread only; forced
// presses arrive from pointer callbacks of the same thread, and the order of
// a frame decides whether one is seen in the frame it was made.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/PlayerInput.h"
#include "engine/math/Vector.h"
#include "src/input/ForcedPress.h"
#include "src/input/InteractionType.h"

namespace Velmara3D::InputManagement::InputSystem {

class InputManager : public engine::Component {
  public:
    // A forced tap or release that nobody reads expires at the first
    // LateUpdate at which it is older than this (seconds of real time), so a
    // tap made while nobody listens cannot fire minutes later and the waiting
    // lists stay short. The clock moves once per frame, so every Update of
    // the frame after the tap still sees it, however long that frame was.
    static constexpr double kForcedPressMaxAgeSeconds = 1.0;

    static InputManager* Instance;

    engine::Ref<engine::Object> mainEventSystem;  // the scene's interface event system
    // The input focus. Written by the main menu (Menu / Game), dialogs
    // (InGameUI / Game), BasicInteractionInput and ReLockMouseToGame.
    InteractionType currentInteractionType = InteractionType::Game;
    // Offers to take the mouse back into the game; its button calls
    // ReLockMouseToGame. Shown in a frame exactly when needReLocker was set.
    engine::Ref<engine::Object> mouseReLockerCanvas;
    bool needReLocker = false;  // one-frame request, cleared at LateUpdate
    // Presses forced by on-screen controls, by action name (duplicates
    // allowed): held, pressed and not yet read, released and not yet read.
    std::vector<std::string> buttonForcePressed;
    std::vector<ForcedPress> buttonForceDown;
    std::vector<ForcedPress> buttonForceUp;
    bool isCursorLocked = false;  // one-frame request to lock and hide the cursor
    engine::Vector2 _lockedMousePos;
    // Whether the player-input component runs (its current map is enabled).
    bool isInputEnabled = false;

    // Whether the action is held: a held forced press, or the action's active
    // control is a pressed button. False for a missing action.
    bool GetButton(std::string_view name);
    // Consumes one forced tap of `name` if there is one (true), else whether
    // the action's active control is a button pressed this frame.
    bool GetButtonDown(std::string_view name);
    // Consumes one forced release of `name` if there is one (true), else
    // whether any control of the action is a button released this frame.
    bool GetButtonUp(std::string_view name);
    // The action's value as a float (the length for vectors); 0 when missing.
    float GetAxis(std::string_view name);

    // Holds `name` and queues one tap of it.
    void SetButtonPressedLong(std::string_view name);
    // Queues one release of `name`, then stops holding it (every copy); the
    // empty name stops holding every action.
    void cancelButtonForceLong(std::string_view name);

    // The path of the action's first binding ("<Keyboard>/f"); empty when the
    // action is missing or has no bindings.
    std::string GetBindingPath(std::string_view name);
    // The keyboard key named by GetBindingPath ("f"); none when the path is
    // empty or not a key of the keyboard, or no keyboard is present.
    std::optional<std::string> GetKeyCode(std::string_view name);
    // The mouse position, else the primary touch while it is down, else
    // (0, 0) with the warning "No mouse or touch input available." (once
    // until a pointer is seen again).
    engine::Vector2 GetMousePosition();

    void EnableGameplayInput(bool enabled);
    // Cursor visible exactly when not `locked`; lock mode Locked or None.
    void SetCursorLockState(bool locked);
    void ReLockMouseToGame() { currentInteractionType = InteractionType::Game; }

    // The current map's action of this name, or null. Each name is searched
    // once per map; a change of current map searches again.
    engine::input::InputAction* GetActionByName(std::string_view name);
    // The player-input component on this object, or null.
    engine::input::PlayerInput* playerInput();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // Lookup cache of one map. `actions` identifies the map's action storage
    // so that a map replaced at the same address is not trusted.
    struct MapCache {
        const engine::input::InputAction* actions = nullptr;
        std::size_t count = 0;
        std::map<std::string, engine::input::InputAction*, std::less<>> byName;
    };
    ForcedPress MakeForced(std::string_view name) const;
    static bool TakeOne(std::vector<ForcedPress>& list, std::string_view name);
    void ExpireForced();

    engine::Ref<engine::input::PlayerInput> _playerInput;
    std::map<const engine::input::InputActionMap*, MapCache> _inputActionByName;
    bool duplicate_ = false;
    bool warnedNoPointer_ = false;
};

}  // namespace Velmara3D::InputManagement::InputSystem
