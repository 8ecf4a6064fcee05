// SPDX-License-Identifier: MIT
#pragma once
// The interfaces a component implements to receive interface events. The
// EventSystem calls them on components that are enabled on active objects;
// pointer events go to the nearest object at or above the hit that has the
// matching handler (enter and exit go to every object on the way). The event
// data is only valid during the call. Handlers may throw: the exception is
// logged and goes no further.

#include <string>

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

// Keyboard focus: the EventSystem's selected object gets these.
class ISelectHandler {
  public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
  public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// Editing keys delivered with typed text.
enum class EditKey { None, Backspace, Delete, Left, Right, Home, End, Enter, Escape, Tab };

// One piece of keyboard input: typed text (UTF-8, one or more characters) or
// one editing key.
struct TextInputEvent {
    std::string text;
    EditKey key = EditKey::None;
    bool control = false;  // Ctrl was held with the key
};

// Typed text and editing keys go to the selected object's handlers.
class ITextInputHandler {
  public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const TextInputEvent& input) = 0;
};

}  // namespace engine::ui
