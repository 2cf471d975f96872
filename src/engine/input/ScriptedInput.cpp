/*
 * Turns scripted gestures given in world space into raw pixel events. Taps, presses, moves, text
 * and keys go straight onto the InputQueue, whereas a drag is stored in Frames as a series of
 * one-event frames. Each Pump call releases the oldest stored frame, so a drag plays out over as
 * many calls as it has frames.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputQueue.h"

namespace engine {
namespace {

std::deque<std::vector<InputEvent>>& Frames() {
  static std::deque<std::vector<InputEvent>> frames;
  return frames;
}

// The conversion to pixels happens when the event is made, so the waiting steps of a drag keep the
// pixels computed at the time of the DragFromTo call.
InputEvent PointerEvent(InputEvent::Type type, Vec2 world, int pointerId) {
  InputEvent e;
  e.type = type;
  e.pixel = Screen::WorldToPixel(world);
  e.pointerId = pointerId;
  return e;
}

}  // namespace

void ScriptedInput::TapAt(Vec2 world, int pointerId) {
  PressAt(world, pointerId);
  ReleaseAt(world, pointerId);
}

bool ScriptedInput::TapOn(const GameObject* object, int pointerId) {
  if (object == nullptr || object->IsDestroying()) {
    Log::Warning("ScriptedInput::TapOn: no object to tap");
    return false;
  }
  TapAt(GetCenter(*object), pointerId);
  return true;
}

void ScriptedInput::PressAt(Vec2 world, int pointerId) { InputQueue::Push(PointerEvent(InputEvent::Type::PointerDown, world, pointerId)); }

void ScriptedInput::ReleaseAt(Vec2 world, int pointerId) { InputQueue::Push(PointerEvent(InputEvent::Type::PointerUp, world, pointerId)); }

void ScriptedInput::MoveTo(Vec2 world, int pointerId) { InputQueue::Push(PointerEvent(InputEvent::Type::PointerMove, world, pointerId)); }

void ScriptedInput::DragFromTo(Vec2 from, Vec2 to, int steps, int pointerId) {
  // A zero or negative count becomes one, so at least one move reaches `to` before the release.
  steps = std::max(steps, 1);
  auto& frames = Frames();
  frames.push_back({PointerEvent(InputEvent::Type::PointerDown, from, pointerId)});
  // With steps = 4 the moves use the fractions 0.25, 0.5, 0.75 and 1, and the whole drag fills six
  // frames: the press, four moves and the release.
  for (int i = 1; i <= steps; ++i)
    frames.push_back({PointerEvent(InputEvent::Type::PointerMove, Vec2::Lerp(from, to, static_cast<float>(i) / steps), pointerId)});
  frames.push_back({PointerEvent(InputEvent::Type::PointerUp, to, pointerId)});
}

void ScriptedInput::TypeText(std::string_view utf8) {
  InputEvent e;
  e.type = InputEvent::Type::TextInput;
  e.text = std::string(utf8);
  InputQueue::Push(std::move(e));
}

void ScriptedInput::ComposeText(std::string_view utf8, int caret) {
  InputEvent e;
  e.type = InputEvent::Type::TextEditing;
  e.text = std::string(utf8);
  e.editStart = caret;
  InputQueue::Push(std::move(e));
}

void ScriptedInput::PressKey(int key) {
  InputEvent down;
  down.type = InputEvent::Type::KeyDown;
  down.key = key;
  InputQueue::Push(down);
  // Copying the down event carries the same key code over to the release, which is queued right
  // behind it.
  InputEvent up = down;
  up.type = InputEvent::Type::KeyUp;
  InputQueue::Push(up);
}

Vec2 ScriptedInput::GetCenter(const GameObject& object) {
  const RectTransform& rect = object.GetRect();
  return rect.LocalToWorld(rect.GetRect().Center());
}

bool ScriptedInput::IsIdle() { return Frames().empty(); }

void ScriptedInput::Clear() { Frames().clear(); }

void ScriptedInput::Pump() {
  auto& frames = Frames();
  // Calling front() on an empty deque is undefined, so a step without a waiting drag has to stop
  // here.
  if (frames.empty()) return;
  std::vector<InputEvent> next = std::move(frames.front());
  frames.pop_front();
  for (InputEvent& e : next) InputQueue::Push(std::move(e));
}

}  // namespace engine
