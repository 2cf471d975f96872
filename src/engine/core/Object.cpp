/*
 * Gives each Object a slot and generation in one shared, unlocked table, so a stale handle can be
 * told from a live one after its slot is reused.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  // Starts at 1, so the 0 in an empty Ref does not match a new slot.
  std::uint32_t generation = 1;
  bool alive = false;
};

struct SlotTable {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
};

SlotTable& Table() {
  static SlotTable* table = new SlotTable();  // outlives every static object
  return *table;
}

}  // namespace

Object::Object() {
  SlotTable& t = Table();
  if (!t.free.empty()) {
    m_Slot = t.free.back();
    t.free.pop_back();
  } else {
    m_Slot = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  Slot& s = t.slots[m_Slot];
  s.alive = true;
  m_Generation = s.generation;
  ++t.live;
}

Object::~Object() {
  SlotTable& t = Table();
  Slot& s = t.slots[m_Slot];
  s.alive = false;
  // If slot 5 held generation 1, its next owner gets 2, and handles carrying 1 stay dead.
  ++s.generation;
  t.free.push_back(m_Slot);
  --t.live;
}

bool Object::IsAlive(std::uint32_t slot, std::uint32_t generation) {
  const SlotTable& t = Table();
  return slot < t.slots.size() && t.slots[slot].alive && t.slots[slot].generation == generation;
}

std::size_t Object::LiveCount() { return Table().live; }

}  // namespace engine
