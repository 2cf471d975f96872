#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "framework/event/Callback.h"

namespace Framework {

// The process-wide, string-keyed event registry. Each key holds an ordered list of
// listeners of one signature (the exact callback type of its first listener). Broadcast
// calls the listeners held when it began, in order of addition. Main thread only; its
// messages go straight to the engine log in every build.
class EventCenter {
public:
  // Appends a listener to `eventType` after the signature check.
  template <class... Args>
  static void AddListener(const std::string& eventType, Callback<Args...> callback);
  // Removes the last registration of the same listener after the signature check.
  template <class... Args>
  static void RemoveListener(const std::string& eventType, Callback<Args...> callback);
  // Calls every listener of `eventType` whose signature is exactly Args....
  template <class... Args>
  static void Broadcast(const std::string& eventType, Args... args);
  // Empties the whole table.
  static void RemoveAll();

  // Whether the table has an entry for `eventType` (tests).
  static bool HasKey(const std::string& eventType);
  // Number of listeners under `eventType` (tests).
  static std::size_t ListenerCount(const std::string& eventType);

private:
  // One key's value: an immutable list, replaced on every change, so a broadcast in
  // progress keeps the list it started with.
  struct Entry {
    std::type_index type = typeid(void);
    std::shared_ptr<const void> list;  // std::vector<Callback<Args...>> of `type`, or null
    std::size_t count = 0;
  };
  template <class... Args>
  using List = std::vector<Callback<Args...>>;

  static std::map<std::string, Entry, std::less<>>& Table();
  static bool OnListenerAdding(const std::string& eventType, std::type_index type);
  static bool OnListenerRemoving(const std::string& eventType, std::type_index type);
  static void OnListenerRemoved(const std::string& eventType);
};

template <class... Args>
void EventCenter::AddListener(const std::string& eventType, Callback<Args...> callback) {
  const std::type_index type = typeid(Callback<Args...>);
  if (!OnListenerAdding(eventType, type)) return;
  Entry& entry = Table()[eventType];
  auto next = std::make_shared<List<Args...>>();
  if (entry.list) *next = *std::static_pointer_cast<const List<Args...>>(entry.list);
  next->push_back(std::move(callback));
  entry.type = type;
  entry.count = next->size();
  entry.list = std::move(next);
}

template <class... Args>
void EventCenter::RemoveListener(const std::string& eventType, Callback<Args...> callback) {
  const std::type_index type = typeid(Callback<Args...>);
  if (!OnListenerRemoving(eventType, type)) return;
  Entry& entry = Table().find(eventType)->second;
  const auto& current = *std::static_pointer_cast<const List<Args...>>(entry.list);
  for (std::size_t i = current.size(); i-- > 0;) {
    if (!current[i].IsSameListener(callback)) continue;
    auto next = std::make_shared<List<Args...>>(current);
    next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
    entry.count = next->size();
    entry.list = next->empty() ? nullptr : std::shared_ptr<const void>(std::move(next));
    break;
  }
  OnListenerRemoved(eventType);
}

template <class... Args>
void EventCenter::Broadcast(const std::string& eventType, Args... args) {
  auto it = Table().find(eventType);
  if (it == Table().end() || !it->second.list) return;
  if (it->second.type != std::type_index(typeid(Callback<Args...>))) return;
  // Hold the list for the whole broadcast: listeners that add or remove change only the
  // next broadcast.
  const auto snapshot = std::static_pointer_cast<const List<Args...>>(it->second.list);
  for (const auto& listener : *snapshot) listener(args...);
}

}  // namespace Framework
