// SPDX-License-Identifier: MIT
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <memory>

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Turns layout marks into rebuilds, at most one per queued root in a batch. A mark climbs to the
// topmost group of an unbroken chain and waits in the pending list until the Render or EndOfFrame
// stage. A rebuild then measures and places horizontally, and after that vertically. Components
// are looked up afresh in each pass, so disabled ones drop out.
template <class T>
std::vector<T*> Enabled(Object& o) {
    std::vector<T*> out;
    for (auto& c : o.components())
        if (c->enabled())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// Accepts null, which ends the climb in MarkLayoutForRebuild at the top of the hierarchy.
bool IsLayoutGroup(Object* o) { return o && !Enabled<ILayoutGroup>(*o).empty(); }

// Elements report sizes bottom-up; a subtree without elements or groups has
// nothing to report (its own controllers are their own roots).
void Calculate(Object& o, bool horizontal) {
    if (!o.activeInHierarchy() || !GetRectTransform(&o)) return;
    auto elements = Enabled<ILayoutElement>(o);
    if (elements.empty() && !IsLayoutGroup(&o)) return;
    for (Object* child : o.children()) Calculate(*child, horizontal);
    for (auto* e : elements) {
        if (horizontal)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

// Controllers set sizes top-down: fitters of an object before its groups.
void Control(Object& o, bool horizontal) {
    if (!o.activeInHierarchy() || !GetRectTransform(&o)) return;
    auto controllers = Enabled<ILayoutController>(o);
    // The descent ends here; controllers further down are not reached from this root and need
    // their own mark.
    if (controllers.empty()) return;
    // Stable, so controllers of the same kind keep their component order.
    std::stable_partition(controllers.begin(), controllers.end(), [](ILayoutController* c) {
        return dynamic_cast<ILayoutSelfController*>(c) != nullptr;
    });
    for (auto* c : controllers) {
        if (horizontal)
            c->SetLayoutHorizontal();
        else
            c->SetLayoutVertical();
    }
    for (Object* child : o.children()) Control(*child, horizontal);
}

int Depth(const Object* o) {
    int d = 0;
    for (; o; o = o->parent()) ++d;
    return d;
}

}  // namespace

// The order matters: widths must be set before heights are measured, because the height of wrapped
// text depends on its width.
void LayoutRebuilder::Rebuild(Object& root) {
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
}

// Starts at `o` without climbing to its layout root, and leaves an existing mark pending.
void LayoutRebuilder::ForceRebuild(Object& o) { Rebuild(o); }

LayoutRebuilder& LayoutRebuilder::Of(Runtime& rt) {
    if (auto* s = rt.GetSystem<LayoutRebuilder>()) return *s;
    auto s = std::make_shared<LayoutRebuilder>();
    rt.AddSystem(s);
    return *s;
}

void LayoutRebuilder::MarkLayoutForRebuild(Object& o) {
    if (!GetRectTransform(&o)) return;
    // For a text in a row group inside a column group, the column becomes the root.
    Object* root = &o;
    while (IsLayoutGroup(root->parent())) root = root->parent();
    if (root == &o && Enabled<ILayoutController>(o).empty()) return;
    auto& self = Of(o.runtime());
    for (auto& r : self.pending_)
        if (r.get() == root) return;
    self.pending_.emplace_back(root);
}

void LayoutRebuilder::OnStage(FrameStage stage, Runtime&) {
    if (stage != FrameStage::Render && stage != FrameStage::EndOfFrame) return;
    if (pending_.empty()) return;
    // Taken out first, so marks made during these rebuilds land in the emptied list for the next
    // stage instead of disturbing the loop.
    std::vector<Ref<Object>> batch = std::move(pending_);
    pending_.clear();
    std::stable_sort(batch.begin(), batch.end(), [](const Ref<Object>& a, const Ref<Object>& b) {
        return Depth(a.get()) < Depth(b.get());
    });
    for (auto& r : batch)
        if (Object* o = r.get()) Rebuild(*o);
}

}  // namespace engine::ui
