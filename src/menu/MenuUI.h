// SPDX-License-Identifier: MIT
#pragma once
// The main menu: one page over the main scene, opened and closed by the
// "Menu" key (BasicInteractionInput) and by the interface hooks. Opening
// takes the input focus for the menu and switches the game camera off;
// closing gives both back. Requests while the page animates are dropped, so a
// fast double press leaves the menu as it was. The quit button asks before
// the program ends. The sticker button shows only in a multiplayer mode (never
// in a lite build).
//
// The avatar view and editor are objects of another layer: whatever is set in
// AvatarManagerView / AvatarEditor is activated with the menu and deactivated
// when it closes; `onOpened` and `onClosed` let such a layer follow the menu
// without reaching into it.
//
// Singleton scene component (`Instance`, set when it wakes). Main thread only.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "src/input/IMainMenu.h"
#include "src/ui/Hooks.h"
#include "src/ui/pages/PageAnimationManager.h"

namespace Velmara3D::UI::Menu {

class MenuUI : public engine::Component,
               public InputManagement::InputSystem::IMainMenu,
               public UI::IMainMenuHook {
  public:
    static inline MenuUI* Instance = nullptr;

    engine::Ref<Basic::PageAnimationManager> page;
    std::string questionIcon;  // picture id of the quit box's icon
    engine::ui::RectTransform* _rectTransformRoot = nullptr;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroupRoot;
    engine::Ref<engine::Object> stickerPaste;
    bool isMenuOpen = false;
    engine::Ref<engine::Object> AvatarManagerView;
    engine::Ref<engine::Object> AvatarEditor;
    engine::Ref<engine::Object> AvatarCameras;  // not used
    // Raised after the menu opened or closed (not for dropped requests).
    engine::Event<> onOpened;
    engine::Event<> onClosed;
    // Whether the program runs a multiplayer mode; empty: the interface hook.
    std::function<bool()> inMultiplayerMode;

    bool IsMenuOpen() const override { return isMenuOpen; }
    void OpenMenu() override;
    void CloseMenu() override;
    // The quit button: a box with "dialog-cancel" (nothing) and "dialog-sure"
    // (quits the program).
    void Quit();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    bool Animating() const;
    engine::Ref<engine::render::Camera> disabledCamera_;
};

}  // namespace Velmara3D::UI::Menu
