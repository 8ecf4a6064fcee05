// SPDX-License-Identifier: MIT
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui::LayoutUtility {
namespace {

// Answers a size query by asking the enabled components of an object in turn and merging their
// answers by priority. Layout elements report their own values, while a plain Text is measured on
// the spot. Nothing is cached, so a result reflects the state at the time of the call.
enum class Property { Min, Preferred, Flexible };

float TextProperty(const Text& t, Property p, int axis) {
    if (p == Property::Min) return 0;
    if (p == Property::Flexible) return -1;
    if (axis == 0) return t.PreferredSize(0).x;
    // Uses the current width, so the horizontal pass must have set it before a height is asked
    // for.
    auto* rt = GetRectTransform(t.gameObject());
    return t.PreferredSize(rt ? rt->rect().width : 0).y;
}

float ElementProperty(const ILayoutElement& e, Property p, int axis) {
    switch (p) {
        case Property::Min:
            return axis == 0 ? e.minWidth() : e.minHeight();
        case Property::Preferred:
            return axis == 0 ? e.preferredWidth() : e.preferredHeight();
        case Property::Flexible:
            return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
    }
    return -1;
}

float Get(Object& o, Property p, int axis, float fallback) {
    float value = fallback;
    int best = INT_MIN;
    auto consider = [&](int priority, float v) {
        // An element without an opinion is dropped before its priority counts, so it cannot hide a
        // lower one. Given (priority 0, 120), (1, -1) and (1, 80), the result is 80.
        if (priority < best || v < 0) return;
        if (priority > best) {
            value = v;
            best = priority;
        } else if (v > value) {
            value = v;
        }
    };
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get()))
            consider(e->layoutPriority(), ElementProperty(*e, p, axis));
        else if (auto* t = dynamic_cast<Text*>(c.get()))
            consider(0, TextProperty(*t, p, axis));
    }
    return value;
}

}  // namespace

float GetMinSize(Object& o, int axis) { return Get(o, Property::Min, axis, 0); }

// A min of 50 with a preferred size of 30 gives 50.
float GetPreferredSize(Object& o, int axis) {
    return std::max(Get(o, Property::Min, axis, 0), Get(o, Property::Preferred, axis, 0));
}

float GetFlexibleSize(Object& o, int axis) { return Get(o, Property::Flexible, axis, 0); }

}  // namespace engine::ui::LayoutUtility
