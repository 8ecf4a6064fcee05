// SPDX-License-Identifier: MIT
#include "src/ui/widgets/InputFieldExtension.h"

#include "engine/core/Object.h"

namespace Velmara3D::UI::Basic {

// Pushes the public fields onto the image, texts and underline each frame, so a changed field
// shows at the next Update without a setter. The background image is looked up once, on this same
// object, and a target that is absent is skipped.
void InputFieldExtension::Start() { _image = GetComponent<engine::ui::Image>(); }

void InputFieldExtension::Update() {
    engine::ui::Image* image = _image.get();
    if (image) image->color = color;
    if (auto* t = textHolder.get()) t->color = textColor;
    if (auto* p = placeHolderTextDisplay.get()) p->color = placeHolderColor;
    engine::Object* underline = line.get();
    switch (style) {
        case InputFieldStyle::Line:
            if (underline) underline->SetActive(true);
            if (image) image->SetEnabled(false);
            break;
        case InputFieldStyle::Hollow:
        case InputFieldStyle::Solid:
            if (image) {
                image->sprite = style == InputFieldStyle::Hollow ? hollowSprite : solidSprite;
                // Needed after a switch from Line, which turned the image off.
                image->SetEnabled(true);
            }
            if (underline) underline->SetActive(false);
            break;
    }
    if (auto* p = placeHolder.get()) p->text = placeHolderText;
}

}  // namespace Velmara3D::UI::Basic
