// SPDX-License-Identifier: MIT
#include "src/ui/widgets/UiObjects.h"

#include "engine/core/Runtime.h"

namespace Velmara3D::UI::Basic {

// Deactivates and detaches each child before queuing its destruction, so that it is already out of
// use while it waits for the frame's end.
void DestroyChildren(engine::Object& parent) {
    for (engine::Object* child : parent.children()) {
        child->SetActive(false);
        child->SetParent(nullptr, false);
        parent.runtime().Destroy(child);
    }
}

}  // namespace Velmara3D::UI::Basic
