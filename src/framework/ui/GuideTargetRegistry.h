#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/Singleton.h"

namespace Framework {

// What the tutorial points at: the control whose place the overlay's click area takes, and the
// control's own handler that the click area runs. A null node: the target is not there.
struct GuideTarget {
  engine::GameObject* node = nullptr;
  std::function<void()> handler;
};

// A handler that runs `press` on `owner` while the owner lives, and does nothing after.
template <class T>
std::function<void()> BindGuideHandler(T* owner, void (T::*press)()) {
  engine::Ref<T> ref(owner);
  return [ref, press] {
    if (T* o = ref.Get()) (o->*press)();
  };
}

// One view's entry in GuideTargetRegistry: held by the view, it takes the entry out when it is
// reset, replaced or destroyed. Move-only.
class GuideTargetRegistration {
public:
  GuideTargetRegistration() = default;
  GuideTargetRegistration(GuideTargetRegistration&& other) noexcept;
  GuideTargetRegistration& operator=(GuideTargetRegistration&& other) noexcept;
  GuideTargetRegistration(const GuideTargetRegistration&) = delete;
  GuideTargetRegistration& operator=(const GuideTargetRegistration&) = delete;
  ~GuideTargetRegistration();

  // Takes the entry out of the registry now (nothing when there is none).
  void Reset();
  // Whether the entry is in the registry.
  bool IsRegistered() const { return m_Key != 0; }

private:
  friend class GuideTargetRegistry;
  explicit GuideTargetRegistration(std::uint64_t key) : m_Key(key) {}
  std::uint64_t m_Key = 0;
};

// The controls that the tutorial's table rows name, by target id. A view registers its own
// controls ("home.cat-house", "decorate.color", a board cat by its guide tag) with the node to
// point at and the handler a press runs, and keeps the registration while it shows them; the
// tutorial looks a row's target up here and never reaches into the view's class. A target is
// written "id" or "id:argument"; the argument goes to the view's resolver (a list's item id).
// Several views may register one id (the board's guide blocks): the first registered whose
// node is shown wins, else the first with a node at all (there but hidden). Main thread only.
class GuideTargetRegistry : public Singleton<GuideTargetRegistry> {
public:
  // Finds a view's target for the argument of a lookup; a null node when it has none.
  using Resolver = std::function<GuideTarget(std::string_view argument)>;

  // Registers `resolver` under `id` until the returned registration goes.
  [[nodiscard]] GuideTargetRegistration Register(std::string id, Resolver resolver);
  // Registers the fixed control `node` with its `handler` under `id` (any argument is ignored).
  [[nodiscard]] GuideTargetRegistration Register(std::string id, engine::GameObject* node, std::function<void()> handler);
  // The target `target` ("id" or "id:argument") names now; a null node when no view has it.
  GuideTarget Find(std::string_view target) const;

private:
  friend class Singleton<GuideTargetRegistry>;
  friend class GuideTargetRegistration;
  GuideTargetRegistry() = default;
  void Unregister(std::uint64_t key);

  struct Entry {
    std::uint64_t key = 0;
    std::string id;
    Resolver resolver;
  };
  std::vector<Entry> m_Entries;
  std::uint64_t m_NextKey = 1;
};

}  // namespace Framework
