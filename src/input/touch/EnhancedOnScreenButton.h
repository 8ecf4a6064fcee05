// SPDX-License-Identifier: MIT
#pragma once
// An on-screen button that presses an input action by name through the input
// manager's forced presses ("press" is SetButtonPressedLong, "release" is
// cancelButtonForceLong). A plain button holds the action while the finger is
// down; a toggle button with `sustainKey` holds it from one press to the
// next; a toggle button without it flips its state at each press and holds
// the action while the finger is down. The image shows `buttonIconPressed`
// while `toggleState` is on, else `buttonIcon`.
//
// Disabling the button (or hiding its object) while it holds its action
// releases the action (and turns `toggleState` off where it stands for the
// hold: a plain button, a sustained toggle), so a control set that is hidden
// mid-press never leaves an action held. Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"

namespace Velmara3D::UI::Basic {

class EnhancedOnScreenButton : public engine::Component,
                               public engine::ui::IPointerDownHandler,
                               public engine::ui::IPointerUpHandler {
  public:
    std::string m_ButtonAction;  // the action the button presses ("Action", "TakeOff")
    bool isToggleButton = false;
    bool toggleState = false;
    bool sustainKey = false;
    engine::Ref<engine::ui::Image> buttonImage;  // found on this object at start when unset
    std::string buttonIcon;                      // picture while toggleState is off
    std::string buttonIconPressed;               // picture while toggleState is on

    // Whether the button currently holds its action in the input manager.
    bool holding() const { return holding_; }

    void Start() override;
    void OnDisable() override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;

  private:
    void Press();
    void Release();
    void ShowState();

    bool holding_ = false;
};

}  // namespace Velmara3D::UI::Basic
