// SPDX-License-Identifier: MIT
#include "src/modes/PersonViewMode/SimpleInteractionPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/WindowFrameBuilder.h"

namespace Velmara3D::Modes::PersonViewMode {

// Builds the one-label panel in code and hands the label to the panel component, through which its
// text is set later.
void RegisterSimpleInteractionPanelTemplate(engine::Runtime& rt) {
    rt.RegisterTemplate(kSimpleInteractionPanelTemplate, [](engine::Object& root) {
        UI::MakeInterfaceObject(root);
        // Anchored at the centre with the pivot on its top edge, the strip covers 40 to 80 units
        // below the centre.
        engine::ui::Place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {320, 40}, {0, -40});
        auto* back = root.AddComponent<engine::ui::Image>();
        back->color = {0.08f, 0.09f, 0.11f, 0.8f};
        // Neither the strip nor its text takes pointer hits, so the panel does not block what lies
        // behind it.
        back->raycastTarget = false;
        auto* panel = root.AddComponent<SimpleInteractionPanel>();
        engine::Object* label = engine::ui::CreateUIObject("Label", &root);
        engine::ui::GetRectTransform(label)->Stretch();
        auto* text = label->AddComponent<engine::ui::Text>();
        text->fontSize = 20;
        text->alignment = engine::ui::TextAnchor::MiddleCenter;
        text->raycastTarget = false;
        panel->label = label->AddComponent<UI::Basic::Localization::LocalizedText>();
    });
}

}  // namespace Velmara3D::Modes::PersonViewMode
