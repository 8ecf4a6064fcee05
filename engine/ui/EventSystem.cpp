// SPDX-License-Identifier: MIT
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine::ui {
namespace {

// Objects from `o` up to (not including) `stop`, innermost first.
std::vector<Ref<Object>> ChainUpTo(Object* o, const Object* stop) {
    // A null `stop` takes the chain up to the root. Handles are stored because event handlers run
    // while the list is walked and may destroy objects in it.
    std::vector<Ref<Object>> out;
    for (Object* cur = o; cur && cur != stop; cur = cur->parent()) out.emplace_back(cur);
    return out;
}

// The nearest common ancestor of `a` and `b` (either may be null).
Object* CommonRoot(Object* a, Object* b) {
    // Walking up from `a` makes the first match the nearest ancestor. With either object null the
    // result is null, which the caller treats as nothing in common.
    for (Object* x = a; x; x = x->parent())
        if (b && b->IsChildOf(x)) return x;
    return nullptr;
}

}  // namespace

// Both pointers start on the same object, which is what usingVirtualInput() compares. virtual_ is
// declared before source_, so it is already set when source_ copies it.
EventSystem::EventSystem() : virtual_(std::make_shared<VirtualUiInput>()), source_(virtual_) {
    // Each slot's index is the numeric value of its button; pointerData() relies on that when it
    // casts a button to an index.
    for (int i = 0; i < kPointerButtonCount; ++i) data_[i].button = static_cast<PointerButton>(i);
}

EventSystem& EventSystem::Of(Runtime& rt) {
    if (auto* s = rt.GetSystem<EventSystem>()) return *s;
    auto s = std::make_shared<EventSystem>();
    rt.AddSystem(s);
    return *s;
}

EventSystem* EventSystem::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->GetSystem<EventSystem>() : nullptr;
}

void EventSystem::SetInputSource(std::shared_ptr<IUiInputSource> source) {
    source_ = source ? std::move(source) : virtual_;
}

void EventSystem::OnStage(FrameStage stage, Runtime& rt) {
    if (stage == FrameStage::Input) Process(rt);
}

// selected_ changes before either handler runs, so a handler that asks for the selection sees the
// new object. InputField::OnSelect depends on this: it finds itself selected already and does not
// select again.
void EventSystem::SetSelected(Object* o) {
    Object* old = selected_.get();
    if (old == o) return;
    selected_ = o;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have selected something else meanwhile.
    if (o && selected_.get() == o)
        Execute<ISelectHandler>(o, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process(Runtime& rt) {
    PointerState s = source_->ReadPointer();
    double now = rt.time().unscaledTime;
    // All buttons share one position, so slot 0 stands for the last frame's. This must be read
    // before the loop below overwrites it, and the first reading gives no movement.
    Vector2 delta = hasPosition_ ? s.position - data_[0].position : Vector2{};
    hasPosition_ = true;
    // The held state is still recorded while routing is off, so a button that went down meanwhile
    // is not taken for a new press when routing resumes. Typed text is delivered either way.
    if (!sendPointerEvents) {
        for (int i = 0; i < kPointerButtonCount; ++i) held_[i] = s.held[i];
        for (auto& d : data_) d.position = s.position;
        SendText();
        return;
    }
    std::vector<RaycastHit> hits = RaycastAll(rt, s.position);
    Ref<Object> over = hits.empty() ? nullptr : hits.front().object;
    for (auto& d : data_) {
        d.position = s.position;
        d.delta = delta;
        d.scrollDelta = {};
        d.pointerCurrentRaycast = over;
    }
    for (int i = 0; i < kPointerButtonCount; ++i) {
        PointerEventData& d = data_[i];
        // Presses and releases are changes against the last frame's held_, which is updated before
        // any handler runs.
        bool pressed = s.held[i] && !held_[i];
        bool released = !s.held[i] && held_[i];
        held_[i] = s.held[i];
        // Hovering is tracked in the first button's data only. It runs ahead of the press, so an
        // object gets its enter before its down.
        if (i == 0) HandleEnterExit(d, over.get());
        if (pressed) ProcessPress(d, over, now);
        // The release clears `dragging` and the drag target, so no OnDrag follows OnEndDrag in the
        // same frame.
        if (released) ProcessRelease(d, over);
        if (s.held[i] || d.dragging) ProcessDrag(d);
    }
    PointerEventData& left = data_[0];
    if (s.scroll.SqrMagnitude() > 0) {
        left.scrollDelta = s.scroll;
        left.used = false;
        ExecuteHierarchy<IScrollHandler>(over.get(), [&](IScrollHandler& h) { h.OnScroll(left); });
    }
    SendText();
}

void EventSystem::ProcessPress(PointerEventData& d, const Ref<Object>& over, double now) {
    d.eligibleForClick = true;
    // The movement of this frame led up to the press and is not part of it.
    d.delta = {};
    d.dragging = false;
    d.used = false;
    d.pressPosition = d.position;
    // Pressing outside the selected object's selectable area drops the focus.
    if (d.button == PointerButton::Left &&
        GetEventHandler<ISelectHandler>(over.get()) != selected_.get())
        SetSelected(nullptr);
    Ref<Object> press = ExecuteHierarchy<IPointerDownHandler>(
        over.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles clicks but not downs still has to become the pressed object, or the
    // release would find nothing to click.
    if (!press) press = GetEventHandler<IPointerClickHandler>(over.get());
    // Each press restarts the clock. Presses on one object at 1.00, 1.25 and 1.50 s count 1, 2 and
    // 3; another at 1.85 s comes 0.35 s later and counts 1 again.
    if (press && press == d.lastPress.get() && now - d.clickTime < kDoubleClickSeconds)
        ++d.clickCount;
    else
        d.clickCount = 1;
    // These fields are written after the down handler ran, so OnPointerDown still sees the click
    // count of the press before.
    d.clickTime = now;
    d.pointerPress = press;
    d.lastPress = press;
    d.rawPointerPress = over;
    // The drag target is fixed at the press and stays the same when the pointer leaves it.
    d.pointerDrag = GetEventHandler<IDragHandler>(over.get());
}

void EventSystem::ProcessRelease(PointerEventData& d, const Ref<Object>& over) {
    d.used = false;
    // The up event goes to the pressed object wherever the pointer is now.
    if (Object* press = d.pointerPress.get())
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Looked up after the up handler, which may have destroyed the object. A click needs the
    // pressed object itself to be the click handler under the pointer: if a child took the down
    // and only its parent handles clicks, none is sent.
    Object* clickTarget = GetEventHandler<IPointerClickHandler>(over.get());
    if (d.pointerPress.get() && d.pointerPress.get() == clickTarget && d.eligibleForClick) {
        d.used = false;
        Execute<IPointerClickHandler>(clickTarget,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging && d.pointerDrag.get()) {
        d.used = false;
        Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    d.eligibleForClick = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
    d.dragging = false;
    d.pointerDrag.reset();
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    Object* drag = d.pointerDrag.get();
    if (!drag || !d.IsPointerMoving()) return;
    // Squared lengths are compared, which needs no square root. With a threshold of 10, a move of
    // (6, 8) gives 100 >= 100 and starts the drag; OnDrag then follows OnBeginDrag in the same
    // frame.
    if (!d.dragging &&
        (d.pressPosition - d.position).SqrMagnitude() >= dragThreshold * dragThreshold) {
        d.used = false;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        drag = d.pointerDrag.get();  // a begin-drag handler may have destroyed it
    }
    if (!d.dragging || !drag) return;
    // The press ends when another object takes the drag (a button inside a
    // scroll view does not click after the view was dragged).
    if (Object* press = d.pointerPress.get(); press && press != drag) {
        d.used = false;
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.reset();
        d.rawPointerPress.reset();
    }
    // Read again because the up handler above may have destroyed the target.
    if (Object* target = d.pointerDrag.get()) {
        d.used = false;
        Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::HandleEnterExit(PointerEventData& d, Object* newEnter) {
    // A null pointerEnter can also mean that the hovered object was destroyed. Its ancestors may
    // then still be in `hovered` and need their exit, so leaving early with no new object requires
    // that list to be empty.
    if (newEnter == d.pointerEnter.get() && (newEnter || d.hovered.empty())) return;
    // Going from a child A of a panel to its sibling B gives the panel: A exits, B enters, the
    // panel hears nothing. If the old object was destroyed there is no common root, so surviving
    // ancestors exit and may enter again.
    Object* common = CommonRoot(d.pointerEnter.get(), newEnter);
    // Sort the hovered objects before any handler runs (handlers may destroy
    // objects): the common ancestors stay hovered, the rest exit.
    std::vector<Ref<Object>> keep, leave;
    for (auto& ref : d.hovered) {
        Object* o = ref.get();
        if (!o) continue;
        bool above = newEnter && common && (o == common || common->IsChildOf(o));
        (above ? keep : leave).push_back(ref);
    }
    std::vector<Ref<Object>> entered;
    if (newEnter) entered = ChainUpTo(newEnter, common);
    d.pointerEnter = newEnter;
    // All exits are sent before the first enter, and pointerEnter already names the new object
    // during both.
    for (auto& ref : leave) {
        d.used = false;
        Execute<IPointerExitHandler>(ref.get(),
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    }
    for (auto& ref : entered) {
        d.used = false;
        Execute<IPointerEnterHandler>(ref.get(),
                                      [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    }
    // Innermost first, then the kept ancestors.
    entered.insert(entered.end(), keep.begin(), keep.end());
    d.hovered = std::move(entered);
}

void EventSystem::SendText() {
    std::vector<TextInputEvent> input = source_->TakeTextInput();
    for (const TextInputEvent& e : input) {
        // The selection is read for each piece of input because a handler may move the focus: what
        // follows an Enter goes to the newly selected object, or is dropped when there is none.
        Object* target = selected_.get();
        if (!target) continue;
        Execute<ITextInputHandler>(target, [&](ITextInputHandler& h) { h.OnTextInput(e); });
    }
}

}  // namespace engine::ui
