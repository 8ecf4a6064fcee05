// SPDX-License-Identifier: MIT
#pragma once
// Routes the pointer and the keyboard's text to interface objects. Once per
// frame, at the Input stage, it reads its input source (by default a
// VirtualUiInput that tests and automation drive; the program installs the
// mouse), casts the pointer into every root canvas (UiRaycaster) and sends
// enter, exit, down, up, click, begin drag, drag, end drag and scroll to the
// topmost element that blocks the pointer, bubbling each event up to the
// nearest object with a handler (enter and exit go to every object between
// the old and the new hit). A drag begins once the pointer has moved
// `dragThreshold` pixels from where it was pressed; when it begins on a
// different object than the press, the press is cancelled (no click). Typed
// text and editing keys go to the selected object (keyboard focus).
//
// One per runtime, owned by it (EventSystem::Of creates it on first use).
// Main thread only. Handlers run inside Runtime::Step.

#include <array>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/VirtualUiInput.h"

namespace engine::ui {

class EventSystem : public RuntimeSystem {
  public:
    // Default movement, pixels, before a press turns into a drag.
    static constexpr float kDefaultDragThreshold = 10;
    // Presses on one object closer than this count as one multi-click, seconds.
    static constexpr double kDoubleClickSeconds = 0.3;

    EventSystem();

    // The runtime's event system, created (and added to the runtime) on first use.
    static EventSystem& Of(Runtime& rt);
    // The event system of Runtime::Current(), or null when it has none yet.
    static EventSystem* Current();

    void OnStage(FrameStage stage, Runtime& rt) override;

    // Replaces the input source; null returns to the virtual input.
    void SetInputSource(std::shared_ptr<IUiInputSource> source);
    // The built-in virtual pointer and keyboard (always there, read only
    // while it is the input source).
    VirtualUiInput& virtualInput() { return *virtual_; }
    bool usingVirtualInput() const { return source_ == virtual_; }

    float dragThreshold = kDefaultDragThreshold;
    // False stops all routing (hovered objects get no exit).
    bool sendPointerEvents = true;

    // Keyboard focus. Selecting sends OnDeselect to the old object and
    // OnSelect to the new one; selecting the current one does nothing.
    Object* selected() const { return selected_.get(); }
    void SetSelected(Object* o);

    // The topmost blocking object under the pointer at the last frame, or null.
    Object* hoveredObject() const { return data_[0].pointerCurrentRaycast.get(); }
    bool IsPointerOverUI() const { return hoveredObject() != nullptr; }
    Vector2 pointerPosition() const { return data_[0].position; }
    // The event data of one button (for inspection in tests).
    const PointerEventData& pointerData(PointerButton b) const {
        return data_[static_cast<int>(b)];
    }

    // Processes the input now instead of at the next Input stage.
    void Process(Runtime& rt);

  private:
    // `over` is a handle: any handler may destroy the hit object.
    void ProcessPress(PointerEventData& d, const Ref<Object>& over, double now);
    void ProcessRelease(PointerEventData& d, const Ref<Object>& over);
    void ProcessDrag(PointerEventData& d);
    void HandleEnterExit(PointerEventData& d, Object* newEnter);
    void SendText();

    std::shared_ptr<VirtualUiInput> virtual_;
    std::shared_ptr<IUiInputSource> source_;
    std::array<PointerEventData, kPointerButtonCount> data_;
    std::array<bool, kPointerButtonCount> held_{};
    bool hasPosition_ = false;
    Ref<Object> selected_;
};

}  // namespace engine::ui
