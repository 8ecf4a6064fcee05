// SPDX-License-Identifier: MIT
#pragma once
// Turns the "Escape" and "Menu" actions into focus changes: "Escape" in the
// game hands the focus to the in-game interface (other foci stay), "Menu"
// opens the main menu or closes it (the menu sets the focus itself). The
// proxy must be of type Super so that the menu key works both ways. Main
// thread only.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/input/IMainMenu.h"
#include "src/input/InputProxy.h"

namespace Velmara3D::InputManagement::InputSystem {

class BasicInteractionInput : public engine::Component {
  public:
    static constexpr std::string_view kEscapeAction = "Escape";
    static constexpr std::string_view kMenuAction = "Menu";

    engine::Ref<InputProxy> mainProxy;
    // The main menu; a component that implements IMainMenu.
    engine::Ref<IMainMenu> menuUI;

    void Update() override;
};

}  // namespace Velmara3D::InputManagement::InputSystem
