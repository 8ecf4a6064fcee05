// SPDX-License-Identifier: MIT
#pragma once
// The main menu as the menu key sees it: open or closed, and requests to open
// or close it. The menu sets the input focus itself (Menu on opening, Game on
// closing) and ignores requests while its page animates. Implemented by a
// component (BasicInteractionInput keeps a Ref to it).

namespace Velmara3D::InputManagement::InputSystem {

class IMainMenu {
  public:
    virtual ~IMainMenu() = default;
    virtual bool IsMenuOpen() const = 0;
    virtual void OpenMenu() = 0;
    virtual void CloseMenu() = 0;
};

}  // namespace Velmara3D::InputManagement::InputSystem
