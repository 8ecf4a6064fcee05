// SPDX-License-Identifier: MIT
#include "src/drone/ui/HUD.h"

#include "engine/ui/RectTransform.h"
#include "src/drone/Utility.h"

namespace Tolvik::VavodIdudazore {

// Shifts and turns the ladder from the drone's local Euler angles, each passed through
// Utility::Inferiorize first. Without a rectangle the ladder still turns, but does not shift.
void HUD::Update() {
    engine::Object* body = drone.get();
    engine::Object* ladder = dynamic.get();
    if (!body || !ladder) return;
    const engine::Vector3 e = body->transform().localEulerAngles();
    if (auto* rect = engine::ui::GetRectTransform(ladder))
        rect->SetAnchoredPosition({0, Utility::Inferiorize(e.x) * ku});
    ladder->transform().SetLocalEulerAngles({0, 0, Utility::Inferiorize(e.z)});
}

}  // namespace Tolvik::VavodIdudazore
