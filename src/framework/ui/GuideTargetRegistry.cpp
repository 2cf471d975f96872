#include "framework/ui/GuideTargetRegistry.h"

#include <algorithm>
#include <utility>

namespace Framework {

namespace {

// "id:argument" split at its first colon; no colon gives an empty argument.
std::pair<std::string_view, std::string_view> SplitTarget(std::string_view target) {
  const std::size_t colon = target.find(':');
  if (colon == std::string_view::npos) return {target, {}};
  return {target.substr(0, colon), target.substr(colon + 1)};
}

}  // namespace

GuideTargetRegistration::GuideTargetRegistration(GuideTargetRegistration&& other) noexcept : m_Key(std::exchange(other.m_Key, 0)) {}

GuideTargetRegistration& GuideTargetRegistration::operator=(GuideTargetRegistration&& other) noexcept {
  if (this != &other) {
    Reset();
    m_Key = std::exchange(other.m_Key, 0);
  }
  return *this;
}

GuideTargetRegistration::~GuideTargetRegistration() { Reset(); }

void GuideTargetRegistration::Reset() {
  if (m_Key == 0) return;
  GuideTargetRegistry::Instance().Unregister(std::exchange(m_Key, 0));
}

GuideTargetRegistration GuideTargetRegistry::Register(std::string id, Resolver resolver) {
  if (id.empty() || !resolver) return {};
  const std::uint64_t key = m_NextKey++;
  m_Entries.push_back({key, std::move(id), std::move(resolver)});
  return GuideTargetRegistration(key);
}

GuideTargetRegistration GuideTargetRegistry::Register(std::string id, engine::GameObject* node, std::function<void()> handler) {
  if (node == nullptr) return {};
  engine::Ref<engine::GameObject> ref(node);
  return Register(std::move(id), [ref, handler = std::move(handler)](std::string_view) { return GuideTarget{ref.Get(), handler}; });
}

void GuideTargetRegistry::Unregister(std::uint64_t key) {
  std::erase_if(m_Entries, [key](const Entry& e) { return e.key == key; });
}

GuideTarget GuideTargetRegistry::Find(std::string_view target) const {
  const auto [id, argument] = SplitTarget(target);
  if (id.empty()) return {};
  // A resolver may build what it is asked for (a list scrolls its item in) and so register or
  // unregister views: it runs on a copy of the matching entries.
  std::vector<Resolver> resolvers;
  for (const Entry& e : m_Entries)
    if (e.id == id) resolvers.push_back(e.resolver);
  GuideTarget hidden;
  for (const Resolver& resolve : resolvers) {
    GuideTarget found = resolve(argument);
    if (found.node == nullptr) continue;
    if (found.node->IsActiveInHierarchy()) return found;
    if (hidden.node == nullptr) hidden = std::move(found);
  }
  return hidden;
}

}  // namespace Framework
