// Fuzzes the saved-record reader: JSON text as found under a preference key (or in a cloud
// archive) read into records of every supported kind, and the list, dictionary, date-time and
// enumeration decoders of PlayerPrefsUtil. Besides memory and undefined-behaviour errors it
// checks that reading is stable: whatever a text reads as, writing that record and reading
// it again gives the same record and the same text.
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/DateTime.h"
#include "framework/data/PlayerPrefsUtil.h"
#include "framework/data/SettingState.h"
#include "framework/filter/SensitiveWordType.h"
#include "framework/json/JsonUtil.h"
#include "platform/cloud/ArchiveLocalFile.h"

namespace {

struct Paw {
  std::int32_t m_Toes = 4;
  std::string m_Tag = "x";
  MEOWT_RECORD(Paw, MEOWT_FIELD(m_Toes), MEOWT_FIELD(m_Tag));
};

struct Everything {
  bool m_Flag = false;
  std::int32_t m_Int = 1;
  std::int64_t m_Long = 2;
  std::uint32_t m_Unsigned = 3;
  float m_Float = 0.5f;
  double m_Double = 0.25;
  std::string m_Text = "t";
  Framework::SensitiveWordType m_Type = Framework::SensitiveWordType::Other;
  engine::DateTime m_When = engine::DateTime::MaxValue();
  std::vector<std::int32_t> m_Numbers;
  std::list<std::string> m_Names;
  std::vector<float> m_Floats;
  std::vector<bool> m_Bits;
  std::vector<Paw> m_Paws;
  std::map<std::string, std::int32_t> m_Counts;
  std::map<std::int32_t, std::int32_t> m_IntDic;
  std::map<Framework::SensitiveWordType, std::vector<std::string>> m_ByType;
  Paw m_Front;
  std::optional<Paw> m_Spare;
  std::shared_ptr<Paw> m_Shared;
  std::optional<engine::DateTime> m_Maybe;
  MEOWT_RECORD(Everything, MEOWT_FIELD(m_Flag), MEOWT_FIELD(m_Int), MEOWT_FIELD(m_Long), MEOWT_FIELD(m_Unsigned), MEOWT_FIELD(m_Float),
               MEOWT_FIELD(m_Double), MEOWT_FIELD(m_Text), MEOWT_FIELD(m_Type), MEOWT_FIELD(m_When), MEOWT_FIELD(m_Numbers),
               MEOWT_FIELD(m_Names), MEOWT_FIELD(m_Floats), MEOWT_FIELD(m_Bits), MEOWT_FIELD(m_Paws), MEOWT_FIELD(m_Counts),
               MEOWT_FIELD(m_IntDic), MEOWT_FIELD(m_ByType), MEOWT_FIELD(m_Front), MEOWT_FIELD(m_Spare), MEOWT_FIELD(m_Shared),
               MEOWT_FIELD(m_Maybe));
};

// Recursive on purpose: the reader must bound its own depth.
struct Tree {
  std::string m_Name;
  std::vector<Tree> m_Kids;
  MEOWT_RECORD(Tree, MEOWT_FIELD(m_Name), MEOWT_FIELD(m_Kids));
};

template <class T>
void CheckStable(std::string_view text) {
  const std::optional<T> first = Framework::JsonUtil::DeserializeJsonToObj<T>(text);
  if (!first) return;
  const std::string written = Framework::JsonUtil::SerializeObjToJson(*first);
  const std::optional<T> second = Framework::JsonUtil::DeserializeJsonToObj<T>(written);
  if (!second) __builtin_trap();  // our own text must always read back
  if (Framework::JsonUtil::SerializeObjToJson(*second) != written) __builtin_trap();
}

void CheckPrefsDecoders(std::string_view text) {
  using Framework::PlayerPrefsUtil;
  engine::PlayerPrefs::SetString("k", text);
  (void)PlayerPrefsUtil::GetBool("k", true);
  (void)PlayerPrefsUtil::GetStringList("k");
  (void)PlayerPrefsUtil::GetIntList("k");
  (void)PlayerPrefsUtil::GetDecimal("k", 1.0);
  (void)PlayerPrefsUtil::GetEnum("k", Framework::SensitiveWordType::Abuse);
  const engine::DateTime when = PlayerPrefsUtil::GetDateTime("k");
  if (when.Ticks() < 0 || when.Ticks() > engine::DateTime::MaxTicks) __builtin_trap();
  // A dictionary read back from what it stores is the same dictionary.
  const std::map<std::int32_t, std::int32_t> dic = PlayerPrefsUtil::GetDic("k");
  PlayerPrefsUtil::SetDic("k", dic);
  if (PlayerPrefsUtil::GetDic("k") != dic) __builtin_trap();
  // A date-time's text form reads back as the same reading.
  if (const std::optional<engine::DateTime> parsed = engine::DateTime::ParseIso(text)) {
    const std::optional<engine::DateTime> again = engine::DateTime::ParseIso(parsed->ToIsoString());
    if (!again || again->Ticks() != parsed->Ticks()) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);  // bad input is logged on purpose; keep the run fast
  engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPrefsStore>());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 6) {
    case 0: CheckStable<Everything>(text); break;
    case 1: CheckStable<Tree>(text); break;
    case 2: CheckStable<Framework::SettingState>(text); break;
    case 3: CheckStable<meowt::ArchiveLocalFile>(text); break;
    case 4: CheckStable<std::vector<std::map<std::string, std::optional<double>>>>(text); break;
    default: CheckPrefsDecoders(text); break;
  }
  return 0;
}
