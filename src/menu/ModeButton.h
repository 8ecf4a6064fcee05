// SPDX-License-Identifier: MIT
#pragma once
// One mode entry of the main menu's home page: it grows with its description
// while the pointer is over it, is highlighted while the local player's
// second-level mode is one of `belongingIds`, and enters `targetModeId` (or
// leaves it) through the local player's mode stack. Entering while a
// second-level mode runs asks first; No keeps everything. Scene component;
// main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"

namespace Velmara3D::Modes {
class ModesManager;
}

namespace Velmara3D::UI::Menu {

class MenuUI;

class ModeButton : public engine::Component,
                   public engine::ui::IPointerEnterHandler,
                   public engine::ui::IPointerExitHandler {
  public:
    engine::Ref<MenuUI> menuUI;
    engine::Ref<engine::Object> content;
    float posY1 = 0, posY2 = 0;  // the content's height collapsed and expanded
    engine::Ref<engine::ui::CanvasGroup> descriptionText;
    engine::Ref<engine::Object> background;
    engine::Ref<engine::ui::Image> highlightImage;
    engine::Ref<engine::Object> goBackButton, gotoButton;
    bool isHighLighted = false;
    engine::Color highlightColor{0.22f, 0.6f, 0.86f, 1};
    float duration = 0.2f;
    float backgroundMaxSize = 1.05f;
    std::string targetModeId;
    std::vector<std::string> belongingIds;
    // The local player's mode stack; empty: ModesManager::Instance().
    std::function<Modes::ModesManager*()> modesManager;

    void GotoMode();
    void QuitMode();

    void OnPointerEnter(engine::ui::PointerEventData&) override;
    void OnPointerExit(engine::ui::PointerEventData&) override;
    void Awake() override;
    void Update() override;

  private:
    Modes::ModesManager* Modes() const;
    void Expand(bool expanded);
    void CloseMenu();
    engine::Routine AskAndGo();
};

}  // namespace Velmara3D::UI::Menu
