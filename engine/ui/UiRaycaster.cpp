// SPDX-License-Identifier: MIT
#include "engine/ui/UiRaycaster.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Collects the graphics under a screen point and sorts them topmost first. RaycastAll starts a
// Walk at each enabled root canvas, or at the one requested, and Visit descends from there. The
// clip flag and sorting order are passed by value, so they reach descendants but not siblings,
// while the depth counter is shared by the whole walk. PassesClipping instead checks a single
// object by climbing through its parents.
bool InsideRectMask(const RectMask2D& m, const RectTransform& rt, Vector2 p) {
    Vector3 local = rt.InverseTransformPoint({p.x, p.y, 0});
    Rect r = rt.rect();
    // Padding insets each side: x 0 and width 100 with left 10 and right 20 leave 10 to 80.
    // Negative padding widens the area.
    r.x += m.paddingLeft;
    r.y += m.paddingBottom;
    r.width -= m.paddingLeft + m.paddingRight;
    r.height -= m.paddingBottom + m.paddingTop;
    return r.Contains({local.x, local.y});
}

struct Walk {
    Vector2 point;
    Canvas* root = nullptr;
    int depth = 0;
    std::vector<RaycastHit>* out = nullptr;

    void Visit(Object& o, bool clippedOut, int order) {
        // Returning here also skips the children, so an inactive object or one without a
        // RectTransform hides its whole subtree from the hit test.
        if (!o.activeInHierarchy()) return;
        auto* rt = GetRectTransform(&o);
        if (!rt) return;
        // One pass over the components (no lists built): this runs for every
        // interface object once per frame.
        int inside = -1;  // unknown until asked
        auto contains = [&] {
            if (inside < 0) inside = rt->ContainsWorldPoint(point) ? 1 : 0;
            return inside == 1;
        };
        // Canvases and masks are settled in this first loop, so they apply to the object's own
        // graphics whatever the order of its components.
        for (auto& comp : o.components()) {
            Component* c = comp.get();
            if (!c->enabled()) continue;
            if (auto* canvas = dynamic_cast<Canvas*>(c)) {
                if (canvas->overrideSorting && &o != root->gameObject())
                    order = canvas->sortingOrder();
            } else if (dynamic_cast<Mask*>(c)) {
                // A mask whose rectangle misses the point clips everything below.
                if (!contains()) clippedOut = true;
            } else if (auto* m = dynamic_cast<RectMask2D*>(c)) {
                if (!InsideRectMask(*m, *rt, point)) clippedOut = true;
            }
        }
        for (auto& comp : o.components()) {
            auto* g = dynamic_cast<Graphic*>(comp.get());
            if (!g) continue;
            // Counted before the filters, so depth is the place in drawing order and not among the
            // hits. If only the second of three graphics is hit, its depth is 1.
            int d = depth++;
            if (clippedOut || !g->enabled() || !g->raycastTarget || !contains()) continue;
            if (!EffectiveGroupState(&o).blocksRaycasts) continue;
            out->push_back({g, &o, root, order, d});
        }
        for (Object* child : o.children()) Visit(*child, clippedOut, order);
    }
};

// The order in force at a nested canvas: the nearest overriding canvas at or
// above it, else the root's.
int SortingOrderAt(const Canvas& nested, const Canvas& root) {
    for (const Object* o = nested.gameObject(); o && o != root.gameObject(); o = o->parent())
        for (auto* c : o->GetComponents<Canvas>())
            if (c->enabled() && c->overrideSorting) return c->sortingOrder();
    return root.sortingOrder();
}

}  // namespace

bool PassesClipping(const Object& o, Vector2 p) {
    auto* own = GetRectTransform(const_cast<Object*>(&o));
    if (!own || !own->ContainsWorldPoint(p)) return false;
    // Starts at the object itself, so a mask on it counts too, and ends at the first ancestor
    // without a RectTransform.
    for (const Object* cur = &o; cur; cur = cur->parent()) {
        auto* rt = GetRectTransform(const_cast<Object*>(cur));
        if (!rt) break;
        for (auto* m : cur->GetComponents<Mask>())
            if (m->enabled() && !rt->ContainsWorldPoint(p)) return false;
        for (auto* m : cur->GetComponents<RectMask2D>())
            if (m->enabled() && !InsideRectMask(*m, *rt, p)) return false;
    }
    return true;
}

std::vector<RaycastHit> RaycastAll(Runtime& rt, Vector2 screenPoint, const Canvas* only) {
    std::vector<RaycastHit> hits;
    Walk walk{screenPoint, nullptr, 0, &hits};
    for (Canvas* c : rt.FindObjectsOfType<Canvas>()) {
        if (!c->isRootCanvas() || !c->enabled()) continue;
        walk.root = c;
        if (only && only != c) {
            if (!only->gameObject()->IsChildOf(c->gameObject())) continue;
            // Only the asked canvas's subtree, clipped by the masks above it.
            bool clipped = false;
            // PassesClipping also requires the point to be inside the object's own rectangle, so
            // it is asked only for parents that carry a mask component. A plain parent would
            // otherwise clip children that stick out of it.
            for (Object* p = only->gameObject()->parent(); p && !clipped; p = p->parent())
                if ((p->GetComponent<Mask>() || p->GetComponent<RectMask2D>()) &&
                    !PassesClipping(*p, screenPoint))
                    clipped = true;
            walk.Visit(*only->gameObject(), clipped, SortingOrderAt(*only, *c));
            continue;
        }
        walk.Visit(c->object(), false, c->sortingOrder());
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        // Sorting order outranks depth: order 5 at depth 2 comes before order 0 at depth 9. Depth
        // is not reset between roots, so at equal orders the root visited later wins.
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return hits;
}

}  // namespace engine::ui
