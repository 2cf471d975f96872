#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Graphic;
class ITextInputService;

// The frame's input step: turns the queued raw events (InputQueue, window pixels) into
// pointer, key and text events for the scene's handlers (see ui/EventHandlers.h). The App
// loop calls Process() once per frame after Time::BeginFrame and before World::Tick.
//
// The pointer: a press goes to the topmost raycast target under it (reverse draw order;
// canvas groups that do not block raycasts and clippers such as RectMask are honoured). A
// click needs down and up over the same click handler with no movement past the drag
// threshold; past it the click is off and, if a drag handler was under the press, a drag
// begins. Only one pointer at a time: another pointer's events are ignored while one is
// pressed (multi-touch off). Key and text events go to the selected object.
// All state lives here and in Input; Reset() forgets it (tests). Main thread only.
class EventSystem {
public:
  // Runs the input step: takes every queued event (and the next frame of a scripted drag)
  // and delivers it. Handlers may create, move or destroy objects.
  static void Process();
  // Forgets the pointer, the hover chain, the selection, the text input service, the drag
  // threshold, the Input state and pending scripted input. Sends no events.
  static void Reset();

  // The topmost graphic that catches pointer input at `worldPoint`, or null.
  static Graphic* Raycast(Vec2 worldPoint);

  // The selected object (a focused text field), or null.
  static GameObject* GetSelected();
  // Selects `object` (null clears): the old one gets OnDeselect, then the new one OnSelect.
  static void SetSelected(GameObject* object);

  // The platform's text entry used by text fields (not owned; null = none, text fields then
  // still take events but nothing turns the platform's keyboard on).
  static void SetTextInputService(ITextInputService* service);
  static ITextInputService* GetTextInputService();

  // How far, in window pixels, a pressed pointer moves before a drag begins (default 10).
  static void SetDragThreshold(float pixels);
  static float GetDragThreshold();

  // Ends the current press without a click (the window lost focus): up and end-drag are
  // sent, and the hover chain is left.
  static void CancelPointer();
  // The object that took the current press (or the click handler under it), or null.
  static GameObject* GetPressedObject();
  // Whether the current press has become a drag.
  static bool IsDragging();
};

}  // namespace engine
