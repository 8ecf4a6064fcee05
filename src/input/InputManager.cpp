// SPDX-License-Identifier: MIT
#include "src/input/InputManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/BindingPath.h"
#include "engine/input/InputRuntimeSystem.h"
#include "engine/input/Keyboard.h"

namespace Velmara3D::InputManagement::InputSystem {

using engine::input::InputAction;
using engine::input::InputActionMap;

// A read by action name looks first at what on-screen controls have forced, then at that action in
// the player component's current map. Held presses stay listed until cancelled, while taps and
// releases wait in two queues, where each answers one read or expires in LateUpdate. Update
// reapplies the enabled flag to the player component. LateUpdate turns the frame's cursor and
// canvas requests into state and clears them, so a caller that wants the cursor kept locked must
// ask again every frame.
InputManager* InputManager::Instance = nullptr;

namespace {
bool Holds(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

bool InputManager::GetButton(std::string_view name) {
    if (Holds(buttonForcePressed, name)) return true;
    InputAction* action = GetActionByName(name);
    if (!action) return false;
    auto control = action->ActiveControl();
    return control && control->isButton && control->isPressed;
}

// A queued tap is tested first and removed, so two queued taps of one name answer two calls, even
// within one frame. A device press is not consumed and reads true for every call in its frame.
bool InputManager::GetButtonDown(std::string_view name) {
    if (TakeOne(buttonForceDown, name)) return true;
    InputAction* action = GetActionByName(name);
    if (!action) return false;
    auto control = action->ActiveControl();
    return control && control->isButton && control->wasPressedThisFrame;
}

bool InputManager::GetButtonUp(std::string_view name) {
    if (TakeOne(buttonForceUp, name)) return true;
    InputAction* action = GetActionByName(name);
    if (!action) return false;
    // A released button is no longer the active control, so every control
    // of the action is asked.
    for (const auto& control : action->Controls())
        if (control.isButton && control.wasReleasedThisFrame) return true;
    return false;
}

float InputManager::GetAxis(std::string_view name) {
    InputAction* action = GetActionByName(name);
    return action ? action->ReadFloat() : 0.0f;
}

// The two entries live apart: GetButton sees the held one until cancelButtonForceLong removes it,
// since expiry does not touch that list, while the tap is gone after one GetButtonDown or once it
// is too old.
void InputManager::SetButtonPressedLong(std::string_view name) {
    buttonForcePressed.emplace_back(name);
    buttonForceDown.push_back(MakeForced(name));
}

void InputManager::cancelButtonForceLong(std::string_view name) {
    buttonForceUp.push_back(MakeForced(name));
    if (name.empty()) {
        buttonForcePressed.clear();
        return;
    }
    std::erase(buttonForcePressed, name);
}

std::string InputManager::GetBindingPath(std::string_view name) {
    InputAction* action = GetActionByName(name);
    if (!action || action->Bindings().empty()) return {};
    return action->Bindings().front().path;
}

std::optional<std::string> InputManager::GetKeyCode(std::string_view name) {
    const std::string path = GetBindingPath(name);
    if (path.empty() || !engine::input::Input(runtime()).GetKeyboard()) return std::nullopt;
    auto parsed = engine::input::BindingPath::Parse(path);
    // A first binding such as "<Gamepad>/buttonSouth" parses but has another layout, so it yields
    // none even if a later binding of the action is a key.
    if (!parsed || parsed->layout != "Keyboard" ||
        !engine::input::Keyboard::HasKey(parsed->control))
        return std::nullopt;
    return parsed->control;
}

engine::Vector2 InputManager::GetMousePosition() {
    if (auto position = engine::input::Input(runtime()).PointerPosition()) {
        warnedNoPointer_ = false;
        return *position;
    }
    // Asked every frame by some callers: one line per stretch without a
    // pointer, not one per frame.
    if (!warnedNoPointer_) engine::Log::Warning("No mouse or touch input available.");
    warnedNoPointer_ = true;
    return {0, 0};
}

// The flag must be stored as well as applied, because Update copies it to the player component
// every frame. The cursor state set here lasts on desktop only until LateUpdate, which sets it
// again from isCursorLocked.
void InputManager::EnableGameplayInput(bool enabled) {
    isInputEnabled = enabled;
    if (auto* player = playerInput()) player->SetEnabled(enabled);
    SetCursorLockState(enabled);
}

void InputManager::SetCursorLockState(bool locked) {
    auto& input = engine::input::Input(runtime());
    input.SetCursorVisible(!locked);
    input.SetCursorLockMode(locked ? engine::input::CursorLockMode::Locked
                                   : engine::input::CursorLockMode::None);
}

InputAction* InputManager::GetActionByName(std::string_view name) {
    auto* player = playerInput();
    InputActionMap* map = player ? player->currentActionMap() : nullptr;
    if (!map) return nullptr;
    MapCache& cache = _inputActionByName[map];
    // The cached pointers point into the map's action storage. If that storage moved or its size
    // changed they may dangle, so all names of this map are dropped before any is used.
    if (cache.actions != map->Actions().data() || cache.count != map->Actions().size()) {
        cache.byName.clear();
        cache.actions = map->Actions().data();
        cache.count = map->Actions().size();
    }
    if (auto it = cache.byName.find(name); it != cache.byName.end()) return it->second;
    InputAction* found = map->FindAction(name);
    // A null result is cached too, so a name the map lacks is not searched again on each read; it
    // is retried only after the map's storage changes.
    cache.byName.emplace(std::string(name), found);
    return found;
}

engine::input::PlayerInput* InputManager::playerInput() {
    // Found at wake; looked for again when added after the manager.
    if (!_playerInput && gameObject()) _playerInput = GetComponent<engine::input::PlayerInput>();
    return _playerInput.get();
}

void InputManager::Awake() {
    // The flag is set along with the Destroy request so that callbacks still reaching this copy do
    // nothing, and the live manager's cursor and player state stay untouched.
    if (Instance && Instance != this) {
        duplicate_ = true;
        runtime().Destroy(gameObject());
        return;
    }
    Instance = this;
    playerInput();
    // On mobile LateUpdate returns before it handles this canvas, so it is hidden once here.
    if (engine::Application::isMobilePlatform())
        if (auto* canvas = mouseReLockerCanvas.get()) canvas->SetActive(false);
}

void InputManager::Update() {
    if (duplicate_) return;
    if (auto* player = playerInput()) player->SetEnabled(isInputEnabled);
}

void InputManager::LateUpdate() {
    if (duplicate_) return;
    // Runs ahead of the mobile return because forced presses must age on that platform too.
    ExpireForced();
    if (engine::Application::isMobilePlatform()) return;
    SetCursorLockState(isCursorLocked);
    isCursorLocked = false;
    if (auto* canvas = mouseReLockerCanvas.get()) canvas->SetActive(needReLocker);
    needReLocker = false;
}

void InputManager::OnDisable() {
    if (duplicate_) return;
    if (auto* player = playerInput()) player->SetEnabled(false);
}

void InputManager::OnDestroy() {
    // A destroyed duplicate must not clear the pointer to the live manager.
    if (Instance == this) Instance = nullptr;
}

ForcedPress InputManager::MakeForced(std::string_view name) const {
    return {std::string(name), runtime().time().unscaledTime};
}

bool InputManager::TakeOne(std::vector<ForcedPress>& list, std::string_view name) {
    auto it = std::find_if(list.begin(), list.end(),
                           [name](const ForcedPress& p) { return p.name == name; });
    if (it == list.end()) return false;
    // Entries are appended as they are made, so this removes the oldest match and leaves later
    // ones for further reads.
    list.erase(it);
    return true;
}

void InputManager::ExpireForced() {
    const double now = runtime().time().unscaledTime;
    auto expired = [now](const ForcedPress& p) {
        // Strictly greater: a tap made at 10.0 s is kept when the frame clock reads 11.0 and
        // dropped at 11.02.
        return now - p.realTime > kForcedPressMaxAgeSeconds;
    };
    std::erase_if(buttonForceDown, expired);
    std::erase_if(buttonForceUp, expired);
}

}  // namespace Velmara3D::InputManagement::InputSystem
