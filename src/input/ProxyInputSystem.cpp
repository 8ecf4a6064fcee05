// SPDX-License-Identifier: MIT
#include "src/input/ProxyInputSystem.h"

#include "engine/core/Runtime.h"

namespace Velmara3D::InputManagement::InputSystem {

// Routes the character's button, axis and pointer reads to one proxy, and shuts gameplay input
// down while no target proxy is set. OnEnable switches input on; Update switches it off when the
// target is absent. Update does not switch it back on when a target returns, so that takes another
// EnableGameplayInput(true) and the proxy's own flag.
ProxyInputSystem* ProxyInputSystem::Instance = nullptr;

engine::Vector2 ProxyInputSystem::GetMousePosition() {
    InputProxy* proxy = inputProxy.get();
    return proxy ? proxy->GetMousePosition() : engine::Vector2{0, 0};
}

void ProxyInputSystem::EnableGameplayInput(bool enabled) {
    // Stored before the base call so that Update can tell whether input still needs blocking.
    isInputEnabled = enabled;
    CharacterInputBase::EnableGameplayInput(enabled);
}

void ProxyInputSystem::Awake() {
    CharacterInputBase::Awake();
    if (Instance && Instance != this) {
        duplicate_ = true;
        runtime().Destroy(gameObject());
        return;
    }
    Instance = this;
}

void ProxyInputSystem::OnEnable() {
    if (!duplicate_) EnableGameplayInput(true);
}

void ProxyInputSystem::Update() {
    CharacterInputBase::Update();
    if (duplicate_) return;
    // Gating is the proxy's job: the base's own flag stays on.
    SetInputAllowed(true);
    if (targetInputProxy) return;
    if (InputProxy* proxy = inputProxy.get()) proxy->isInputEnabled = false;
    // The proxy's flag is cleared on every such frame, but this call happens only while input is
    // still on, so the base is not told again each frame.
    if (isInputEnabled) EnableGameplayInput(false);
}

void ProxyInputSystem::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool ProxyInputSystem::GetButtonInternal(std::string_view name) {
    InputProxy* proxy = inputProxy.get();
    return proxy && proxy->GetButton(name);
}

bool ProxyInputSystem::GetButtonDownInternal(std::string_view name) {
    InputProxy* proxy = inputProxy.get();
    return proxy && proxy->GetButtonDown(name);
}

bool ProxyInputSystem::GetButtonUpInternal(std::string_view name) {
    InputProxy* proxy = inputProxy.get();
    return proxy && proxy->GetButtonUp(name);
}

float ProxyInputSystem::GetAxisInternal(std::string_view name) {
    InputProxy* proxy = inputProxy.get();
    // The explicit 0 is what a focused but disabled proxy returns, so the character reads no
    // movement from it.
    return proxy ? proxy->GetAxis(name, 0.0f) : 0.0f;
}

}  // namespace Velmara3D::InputManagement::InputSystem
