// SPDX-License-Identifier: MIT
#pragma once
// The character's input, read through one InputProxy: every button and axis
// read of the character goes to `inputProxy`, so the focus gate and the
// modes' switching of that proxy decide what the character sees. One per
// process: a second copy destroys its own object at wake. Main thread only.
//
// While no character reads through it (targetInputProxy absent) it switches
// the proxy off and blocks gameplay input, each frame.

#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/input/CharacterInputBase.h"
#include "engine/math/Vector.h"
#include "src/input/InputProxy.h"

namespace Velmara3D::InputManagement::InputSystem {

class ProxyInputSystem : public engine::input::CharacterInputBase {
  public:
    static ProxyInputSystem* Instance;

    bool m_DisableCursor = true;
    bool m_EnableCursorWithEscape = true;
    std::map<std::string, std::string> m_InputActionByName;
    // The proxy every read goes through.
    engine::Ref<InputProxy> inputProxy;
    engine::Vector2 _lockedMousePos;
    // The last value given to EnableGameplayInput.
    bool isInputEnabled = false;

    bool CanCheckForController() const override { return false; }
    bool IsControllerConnected() const override { return true; }
    // The proxy's pointer position; (0, 0) without a proxy.
    engine::Vector2 GetMousePosition() override;
    void EnableGameplayInput(bool enabled) override;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  protected:
    bool GetButtonInternal(std::string_view name) override;
    bool GetButtonDownInternal(std::string_view name) override;
    bool GetButtonUpInternal(std::string_view name) override;
    float GetAxisInternal(std::string_view name) override;
    float GetAxisRawInternal(std::string_view name) override { return GetAxisInternal(name); }

  private:
    bool duplicate_ = false;
};

}  // namespace Velmara3D::InputManagement::InputSystem
