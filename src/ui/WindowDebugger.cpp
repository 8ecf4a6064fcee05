// SPDX-License-Identifier: MIT
#include "src/ui/WindowDebugger.h"

#include <sstream>

#include "engine/ui/RectTransform.h"

namespace Velmara3D::UI {

// Reads the observed rectangle anew each frame and rewrites the whole label from it, so the text
// follows moves and resizes without any event.
void WindowDebugger::Update() {
    if (!text) text = GetComponent<engine::ui::Text>();
    auto* rt = engine::ui::GetRectTransform(observed.get());
    // With no label or no rectangle the frame is skipped: the label keeps its last text, and the
    // next frame tries again.
    if (!text || !rt) return;
    engine::ui::Rect r = rt->rect();
    std::ostringstream s;
    s << "Window Information:\n"
      << "Rect————————————\n"
      << "x:" << r.x << ",  y:" << r.y << ",  w:" << r.width << ",  h:" << r.height << "\n"
      << "\nSizeDelta————————————\n"
      << "x:" << rt->sizeDelta().x << ",  y:" << rt->sizeDelta().y << "\n"
      << "\nAnchoredPosition————————————\n"
      << "x:" << rt->anchoredPosition().x << ",  y:" << rt->anchoredPosition().y << "\n"
      << "\nOffset————————————\n"
      << "offsetMax x:" << rt->offsetMax().x << ",  y:" << rt->offsetMax().y << "\n"
      << "offsetMin x:" << rt->offsetMin().x << ",  y:" << rt->offsetMin().y;
    text->SetText(s.str());
}

}  // namespace Velmara3D::UI
