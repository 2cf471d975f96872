#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Input for tests and the headless game that travels the player's path: each call pushes
// raw InputEvents in window pixels (Screen::WorldToPixel) onto the InputQueue, so the next
// EventSystem::Process raycasts and routes them exactly as it does a real touch. Calls take
// effect at the next input step, in call order; DragFromTo spreads over later frames.
class ScriptedInput {
public:
  // A press and release at `world` (same frame).
  static void TapAt(Vec2 world, int pointerId = 0);
  // A tap at the centre of `object`'s rectangle in world space; false (and a warning) when
  // the object is null or being destroyed.
  static bool TapOn(const GameObject* object, int pointerId = 0);
  // The pointer going down at `world`.
  static void PressAt(Vec2 world, int pointerId = 0);
  // The pointer coming up at `world`.
  static void ReleaseAt(Vec2 world, int pointerId = 0);
  // The pointer moving to `world` (a drag step when pressed, hover otherwise).
  static void MoveTo(Vec2 world, int pointerId = 0);
  // A press at `from` at the next input step, then one move per frame in `steps` equal steps
  // to `to`, and the release at `to` one frame after the last move. Queued behind an
  // unfinished scripted drag.
  static void DragFromTo(Vec2 from, Vec2 to, int steps = 10, int pointerId = 0);
  // Committed text, as the platform delivers it after a key or an IME commit.
  static void TypeText(std::string_view utf8);
  // An IME composition (not committed) with the caret at code point `caret` within it.
  static void ComposeText(std::string_view utf8, int caret);
  // A key going down and up.
  static void PressKey(int key);

  // The centre of `object`'s rectangle in world space.
  static Vec2 GetCenter(const GameObject& object);
  // Whether no scripted drag waits for a later frame.
  static bool IsIdle();
  // Drops the scripted frames still waiting (EventSystem::Reset calls it).
  static void Clear();

private:
  friend class EventSystem;
  // Moves the next waiting frame onto the InputQueue (start of each input step).
  static void Pump();
};

}  // namespace engine
