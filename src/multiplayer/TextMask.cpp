// SPDX-License-Identifier: MIT
#include "src/multiplayer/TextMask.h"

#include "engine/core/Object.h"

namespace Velmara3D::Multiplayer {

// Copies text one way each frame; nothing happens when the source or the object's own text is
// missing, or both are the same component.
void TextMask::Update() {
    engine::ui::Text* source = from.get();
    if (!source) return;
    if (auto* own = object().GetComponent<engine::ui::Text>(); own && own != source)
        own->SetText(source->text());
}

}  // namespace Velmara3D::Multiplayer
