#pragma once

#include <string_view>

#include "engine/input/PointerEventData.h"

namespace engine {

// Pointer, focus, key and text handlers. A component takes events by deriving from the
// handlers it wants; the event system delivers each event to active, enabled components
// only. Pointer down, up, click and move go up the parent chain from the object under the
// pointer to the first object with a handler of that kind (every such handler on that object
// receives it). Enter and exit go to each object of the chain that the pointer enters or
// leaves. Drag events go to the object found for IDragHandler when the pointer went down.
// Key and text events go to the selected object (EventSystem::GetSelected).

// Receives the pointer going down over the object or a child.
class IPointerDownHandler {
public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

// Receives the release of a pointer that this object took down (wherever it is released).
class IPointerUpHandler {
public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// Receives a click: down and up over the same handler, with no drag in between.
class IPointerClickHandler {
public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// Receives the pointer coming over the object or one of its children.
class IPointerEnterHandler {
public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

// Receives the pointer leaving the object and all of its children.
class IPointerExitHandler {
public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

// Receives pointer movement while no pointer is pressed (hover; the mouse on desktop).
class IPointerMoveHandler {
public:
  virtual ~IPointerMoveHandler() = default;
  virtual void OnPointerMove(const PointerEventData& eventData) = 0;
};

// Receives, at pointer down, notice that a drag may follow (a scroll view stops its inertia).
class IInitializePotentialDragHandler {
public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(const PointerEventData& eventData) = 0;
};

// Receives the start of a drag: the pointer moved past the drag threshold while pressed.
class IBeginDragHandler {
public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

// Receives every pointer movement of a drag (the first one with the begin).
class IDragHandler {
public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

// Receives the end of a drag (the pointer released or cancelled).
class IEndDragHandler {
public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

// Receives the object becoming the selected one (text fields take keyboard focus here).
class ISelectHandler {
public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};

// Receives the object ceasing to be the selected one (a press elsewhere, another selection).
class IDeselectHandler {
public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

// Receives key presses (and their repeats) while the object is selected.
class IKeyHandler {
public:
  virtual ~IKeyHandler() = default;
  virtual void OnKeyDown(int key, bool repeat) = 0;
};

// Receives committed text and the IME composition while the object is selected.
class ITextInputHandler {
public:
  virtual ~ITextInputHandler() = default;
  // Committed UTF-8 text (one or more characters).
  virtual void OnTextInput(std::string_view utf8) = 0;
  // The IME's uncommitted composition (empty when it ends) and the caret within it in code points.
  virtual void OnTextEditing(std::string_view utf8, int caret) = 0;
};

}  // namespace engine
