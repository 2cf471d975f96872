/*
 * Holds the untyped half of the event registry: the header's templates ask these functions whether
 * a change is allowed, swap the key's list themselves, then have an emptied entry erased.
 */
#include "framework/event/EventCenter.h"

namespace Framework {

std::map<std::string, EventCenter::Entry, std::less<>>& EventCenter::Table() {
  // Built on first use and not destroyed, so static objects may still call in during exit.
  static auto* table = new std::map<std::string, Entry, std::less<>>();
  return *table;
}

bool EventCenter::OnListenerAdding(const std::string& eventType, std::type_index type) {
  Entry& entry = Table()[eventType];
  if (!entry.list) return true;
  if (entry.type == type) return true;
  engine::Log::Error(eventType + " 所要添加的类型不一致,无法进行添加!");
  return false;
}

bool EventCenter::OnListenerRemoving(const std::string& eventType, std::type_index type) {
  auto it = Table().find(eventType);
  if (it == Table().end()) return false;
  if (!it->second.list) {
    engine::Log::Warning("移除的事件类型为空 " + eventType);
    return false;
  }
  if (it->second.type != type) {
    engine::Log::Error(eventType + " 移除的两个事件类型不一致,无法移除");
    return false;
  }
  return true;
}

void EventCenter::OnListenerRemoved(const std::string& eventType) {
  auto it = Table().find(eventType);
  // RemoveListener nulls the list when its last listener goes; erasing the entry then makes
  // HasKey() false again.
  if (it != Table().end() && !it->second.list) Table().erase(it);
}

void EventCenter::RemoveAll() {
  for (auto& entry : Table()) (void)entry;
  Table().clear();
}

bool EventCenter::HasKey(const std::string& eventType) { return Table().count(eventType) != 0; }

std::size_t EventCenter::ListenerCount(const std::string& eventType) {
  auto it = Table().find(eventType);
  return it == Table().end() ? 0 : it->second.count;
}

}  // namespace Framework
