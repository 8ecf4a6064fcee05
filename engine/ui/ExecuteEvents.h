// SPDX-License-Identifier: MIT
#pragma once
// Sends one event to the components of an object that implement a handler
// interface. Only components that are enabled on an active object take
// events. A handler that throws is logged; the others still run. Components
// destroyed by an earlier handler of the same dispatch are skipped.

#include <exception>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine::ui {

// True when `o` has an enabled component implementing H on an active object.
template <class H>
bool HasEventHandler(const Object* o) {
    if (!o || !o->activeInHierarchy()) return false;
    for (auto* h : o->GetComponents<H>()) {
        auto* c = dynamic_cast<Component*>(h);
        if (c && c->enabled()) return true;
    }
    return false;
}

// The nearest object at or above `o` that takes H, or null.
template <class H>
Object* GetEventHandler(Object* o) {
    for (Object* cur = o; cur; cur = cur->parent())
        if (HasEventHandler<H>(cur)) return cur;
    return nullptr;
}

// Calls `call(H&)` on every enabled H of `o`. True when at least one ran.
template <class H, class F>
bool Execute(Object* o, F&& call) {
    if (!o || !o->activeInHierarchy()) return false;
    std::vector<std::pair<Ref<Component>, H*>> targets;
    for (auto* h : o->GetComponents<H>())
        if (auto* c = dynamic_cast<Component*>(h)) targets.emplace_back(Ref<Component>(c), h);
    bool any = false;
    for (auto& [ref, h] : targets) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        any = true;
        try {
            call(*h);
        } catch (const std::exception& e) {
            Log::Exception("[EventSystem]", e);
        } catch (...) {
            Log::Error("[EventSystem] an event handler threw a non-standard exception");
        }
    }
    return any;
}

// Sends to the nearest handler at or above `o`; returns that object (a handle:
// the handler may have destroyed it) or none.
template <class H, class F>
Ref<Object> ExecuteHierarchy(Object* o, F&& call) {
    Ref<Object> target = GetEventHandler<H>(o);
    if (target) Execute<H>(target.get(), std::forward<F>(call));
    return target;
}

}  // namespace engine::ui
