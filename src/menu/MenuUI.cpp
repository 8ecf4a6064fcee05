// SPDX-License-Identifier: MIT
#include "src/menu/MenuUI.h"

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "src/app/ApplicationVersionController.h"
#include "src/app/CameraActivationManager.h"
#include "src/input/InputManager.h"
#include "src/ui/UIInterfaceManager.h"

namespace Velmara3D::UI::Menu {
namespace {

using InputManagement::InputSystem::InputManager;
using InputManagement::InputSystem::InteractionType;

// Opens and closes the menu page and keeps the input focus, the game camera and the avatar objects
// in step with it. OpenMenu remembers the camera it switched off so that CloseMenu can switch the
// same one on again, and both raise their event last, when the other state is already set. Awake
// registers the component as the instance and as the interface hook, and OnDestroy takes both
// back.
void SetFocus(InteractionType type) {
    if (InputManager* input = InputManager::Instance) input->currentInteractionType = type;
}

void SetActive(const engine::Ref<engine::Object>& o, bool active) {
    if (engine::Object* obj = o.get()) obj->SetActive(active);
}

}  // namespace

// Without a page nothing counts as animating, so opening and closing still switch focus, camera
// and avatar objects.
bool MenuUI::Animating() const {
    const Basic::PageAnimationManager* p = page.get();
    return p && p->InAnimation;
}

void MenuUI::OpenMenu() {
    if (Animating()) return;
    if (auto* p = page.get()) p->OpenPage();
    SetFocus(InteractionType::Menu);
    isMenuOpen = true;
    if (auto* cameras = CameraManagements::CameraActivationManager::Instance)
        if (engine::render::Camera* camera = cameras->CurrentCamera()) {
            camera->SetEnabled(false);
            // Kept because the current camera may be a different one by the time the menu closes.
            disabledCamera_ = camera;
        }
    SetActive(AvatarManagerView, true);
    SetActive(AvatarEditor, true);
    onOpened.Invoke();
}

void MenuUI::CloseMenu() {
    if (Animating()) return;
    SetFocus(InteractionType::Game);
    if (auto* p = page.get()) p->ClosePage();
    isMenuOpen = false;
    if (engine::render::Camera* camera = disabledCamera_.get()) camera->SetEnabled(true);
    // Forgotten after use, so a second close does not enable the camera again.
    disabledCamera_ = nullptr;
    SetActive(AvatarManagerView, false);
    SetActive(AvatarEditor, false);
    onClosed.Invoke();
}

// Only shows the question; the program ends from the action of the second option. Without an
// interface manager the click does nothing.
void MenuUI::Quit() {
    UIInterfaceManager* hub = UIInterfaceManager::Instance;
    if (!hub) return;
    MessageBoxProperties box("dialog-quit-text", nullptr, "dialog-quit-title", nullptr, questionIcon,
                             {MessageBoxOptionsProperties("dialog-cancel", nullptr, {}),
                              MessageBoxOptionsProperties("dialog-sure", nullptr,
                                                          [] { engine::Application::Quit(0); },
                                                          engine::Color{0.8f, 0.4f, 0.4f, 1})},
                             0);
    hub->MessageBox(box);
}

void MenuUI::Awake() {
    Instance = this;
    UI::Hooks::SetMainMenu(this);
}

void MenuUI::Start() {
    _rectTransformRoot = engine::ui::GetRectTransform(&object());
    _canvasGroupRoot = object().GetComponent<engine::ui::CanvasGroup>();
}

void MenuUI::Update() {
    const auto* version = ApplicationManagement::ApplicationVersionController::Instance;
    if (version && version->isLite) return;
    engine::Object* sticker = stickerPaste.get();
    if (!sticker) return;
    // A callback set on this component takes precedence over the interface hook.
    const bool multiplayer = inMultiplayerMode ? inMultiplayerMode() : UI::Hooks::NetworkMode().InMultiplayerMode();
    if (sticker->activeSelf() != multiplayer) sticker->SetActive(multiplayer);
}

void MenuUI::OnDestroy() {
    // Clears the hook only if it still points here, so a menu that registered later keeps its
    // place. The cast gives the address of the hook base, which can differ from `this` under
    // multiple inheritance.
    if (&UI::Hooks::MainMenu() == static_cast<UI::IMainMenuHook*>(this)) UI::Hooks::SetMainMenu(nullptr);
    if (Instance == this) Instance = nullptr;
}

}  // namespace Velmara3D::UI::Menu
