// SPDX-License-Identifier: MIT
#pragma once
// What the event system knows about one pointer button while it routes an
// event: where the pointer is, where it was pressed, which objects it is over,
// pressing and dragging. One instance per button lives in the EventSystem and
// is handed (by reference, valid only during the call) to every handler.
// Positions are screen pixels, origin bottom-left, y up.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine::ui {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };
inline constexpr int kPointerButtonCount = 3;

struct PointerEventData {
    PointerButton button = PointerButton::Left;
    Vector2 position{};
    // Movement since the previous frame.
    Vector2 delta{};
    // Where the current (or last) press started.
    Vector2 pressPosition{};
    // Wheel movement of this frame (y: away from the user is positive).
    Vector2 scrollDelta{};
    // Presses in a row on the same object, each within kDoubleClickSeconds.
    int clickCount = 0;
    // Real time of the last press, seconds.
    double clickTime = -1e9;

    // The topmost object that blocks the pointer now (the hit graphic's object).
    Ref<Object> pointerCurrentRaycast;
    // The object the pointer entered last (the hit of the last enter/exit pass).
    Ref<Object> pointerEnter;
    // The object that took the press (nearest with a down or click handler).
    Ref<Object> pointerPress;
    // The object that was hit when the press began, handler or not.
    Ref<Object> rawPointerPress;
    // The object that took the previous press (for counting multi-clicks).
    Ref<Object> lastPress;
    // The object that takes drag events for this press (nearest drag handler).
    Ref<Object> pointerDrag;
    // The objects that received an enter and no exit yet, innermost first.
    std::vector<Ref<Object>> hovered;

    bool eligibleForClick = false;
    bool dragging = false;
    // Set by a handler (Use) to tell later code that it took the event; cleared
    // before every dispatch.
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0; }
};

}  // namespace engine::ui
