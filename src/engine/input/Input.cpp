/*
 * Keeps one process-wide record of keys and the pointer, which the Record functions write and the
 * Get functions read. Presses, releases, taken keys and the pointer's down and up flags last until
 * BeginFrame clears them, while held keys, the pressed flag and the pointer position carry over
 * from frame to frame. BeginFrame therefore has to run before a frame's first Record call, or it
 * would wipe what that call stored.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct InputState {
  std::vector<int> held;
  std::vector<int> downThisFrame;
  std::vector<int> upThisFrame;
  std::vector<int> takenThisFrame;
  bool pointerDown = false;
  bool pointerUp = false;
  bool pointerPressed = false;
  Vec2 pointer;
};

InputState& State() {
  static InputState s;
  return s;
}

bool Has(const std::vector<int>& v, int key) { return std::find(v.begin(), v.end(), key) != v.end(); }

// Stores a key at most once, so a held key that keeps repeating does not grow its list.
void Add(std::vector<int>& v, int key) {
  if (!Has(v, key)) v.push_back(key);
}

void Drop(std::vector<int>& v, int key) { v.erase(std::remove(v.begin(), v.end(), key), v.end()); }

}  // namespace

bool Input::GetKeyDown(int key) { return Has(State().downThisFrame, key); }
bool Input::GetKeyDownUntaken(int key) { return Has(State().downThisFrame, key) && !Has(State().takenThisFrame, key); }
bool Input::GetKeyUp(int key) { return Has(State().upThisFrame, key); }
bool Input::GetKey(int key) { return Has(State().held, key); }
bool Input::GetPointerDown() { return State().pointerDown; }
bool Input::GetPointerUp() { return State().pointerUp; }
bool Input::IsPointerPressed() { return State().pointerPressed; }
Vec2 Input::GetPointerPosition() { return State().pointer; }

void Input::Reset() { State() = InputState(); }

void Input::BeginFrame() {
  InputState& s = State();
  s.downThisFrame.clear();
  s.upThisFrame.clear();
  s.takenThisFrame.clear();
  s.pointerDown = s.pointerUp = false;
}

void Input::RecordKeyTaken(int key) { Add(State().takenThisFrame, key); }

// A press and release within one frame leave the key in both the down and up lists but not in
// `held`, so GetKeyDown and GetKeyUp are true while GetKey is false.
void Input::RecordKey(int key, bool down, bool repeat) {
  InputState& s = State();
  if (down) {
    // A repeat whose first press came before a Reset still counts as held.
    if (!repeat) Add(s.downThisFrame, key);
    Add(s.held, key);
  } else {
    Add(s.upThisFrame, key);
    Drop(s.held, key);
  }
}

void Input::RecordPointer(Vec2 world, int change) {
  InputState& s = State();
  s.pointer = world;
  if (change > 0) {
    s.pointerDown = true;
    s.pointerPressed = true;
  } else if (change < 0) {
    s.pointerUp = true;
    s.pointerPressed = false;
  }
}

}  // namespace engine
