#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// An ordered list of callbacks (a button's click, a text field's edits). AddListener returns
// an id for RemoveListener. Invoke calls a snapshot of the list, so a listener may add or
// remove listeners, or destroy the list's owner, while it runs. Main thread only.
template <class... Args>
class ListenerList {
public:
  using Listener = std::function<void(Args...)>;

  // Appends `listener` (an empty function is refused and gets id 0); returns its id.
  int AddListener(Listener listener) {
    if (!listener) return 0;
    const int id = ++m_NextId;
    m_Entries.push_back({id, std::move(listener)});
    return id;
  }
  // Removes the listener with this id; false when there is none.
  bool RemoveListener(int id) {
    for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it)
      if (it->id == id) {
        m_Entries.erase(it);
        return true;
      }
    return false;
  }
  // Removes every listener.
  void RemoveAllListeners() { m_Entries.clear(); }
  // Number of listeners.
  std::size_t GetListenerCount() const { return m_Entries.size(); }
  // Calls every listener, oldest first.
  void Invoke(Args... args) const {
    const std::vector<Entry> snapshot = m_Entries;  // `this` may die inside a listener
    for (const Entry& e : snapshot) e.listener(args...);
  }

private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> m_Entries;
  int m_NextId = 0;
};

}  // namespace engine
