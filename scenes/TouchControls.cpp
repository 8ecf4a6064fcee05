// SPDX-License-Identifier: MIT
#include "scenes/TouchControls.h"

#include "engine/core/Object.h"
#include "engine/input/InputRuntimeSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/input/touch/CreateMobileControls.h"
#include "src/input/touch/CustomComposite.h"
#include "src/ui/InterfaceTemplates.h"

namespace Velmara3D::Scenes {

void BuildTouchControls(engine::Runtime& rt) {
    CustomComposite::Register(engine::input::Input(rt).Composites());
    engine::Object* canvasObject = engine::ui::CreateUIObject("TouchControlsCanvas", nullptr);
    canvasObject->AddComponent<engine::ui::Canvas>()->SetSortingOrder(kTouchControlsSortingOrder);
    // The controls grow and shrink with the screen as the interface does.
    UI::ScaleWithScreen(*canvasObject);
    UI::Basic::CreateMobileControls(*canvasObject);
}

}  // namespace Velmara3D::Scenes
