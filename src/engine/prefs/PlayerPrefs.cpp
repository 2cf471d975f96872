#include "engine/prefs/PlayerPrefs.h"

#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {
namespace {

std::shared_ptr<PrefsStore>& Current() {
  // Never destroyed: records may still be written while static objects are torn down.
  static auto* current = new std::shared_ptr<PrefsStore>(std::make_shared<MemoryPrefsStore>());
  return *current;
}

}  // namespace

PrefsStore& PlayerPrefs::Store() { return *Current(); }

std::shared_ptr<PrefsStore> PlayerPrefs::SetStore(std::shared_ptr<PrefsStore> store) {
  if (store == nullptr) store = std::make_shared<MemoryPrefsStore>();
  std::shared_ptr<PrefsStore> previous = std::move(Current());
  Current() = std::move(store);
  return previous;
}

}  // namespace engine
