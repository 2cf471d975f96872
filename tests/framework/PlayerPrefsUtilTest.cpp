// How PlayerPrefsUtil encodes each kind of value, and what it does with text it did not write.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "PrefsTestScope.h"
#include "TestRecords.h"
#include "engine/core/Log.h"
#include "framework/data/PlayerPrefsUtil.h"
#include "framework/filter/SensitiveWordType.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::LogCapture;
using Framework::PlayerPrefsUtil;
using meowt_test::PrefsTestScope;

TEST(PlayerPrefsUtil, BoolIsTheTextOneOrZero) {
  PrefsTestScope prefs;
  EXPECT_TRUE(PlayerPrefsUtil::GetBool("b", true)) << "absent: the default";
  EXPECT_FALSE(PlayerPrefsUtil::GetBool("b", false));
  PlayerPrefsUtil::SetBool("b", true);
  EXPECT_EQ(prefs.Store().GetString("b"), "1");
  EXPECT_TRUE(PlayerPrefsUtil::GetBool("b", false));
  // Once a string entry exists the default no longer matters: anything but exactly 1 is false,
  // including a 1 with a space before it.
  for (const char* other : {"true", "True", " 1", "2", ""}) {
    PlayerPrefsUtil::SetString("b", other);
    EXPECT_FALSE(PlayerPrefsUtil::GetBool("b", true)) << other;
  }
  PlayerPrefsUtil::SetInt("i", 1);
  EXPECT_TRUE(PlayerPrefsUtil::GetBool("i", true)) << "an integer entry is not a string entry: the default text is read";
}

TEST(PlayerPrefsUtil, StringListsDropEmptyPieces) {
  PrefsTestScope prefs;
  PlayerPrefsUtil::SetStringList("l", {"a", "", "b"});
  // The empty element is still in the stored text and is lost only on reading, so a list of three
  // comes back as two.
  EXPECT_EQ(prefs.Store().GetString("l"), "a,,b");
  EXPECT_EQ(PlayerPrefsUtil::GetStringList("l"), (std::vector<std::string>{"a", "b"}));
  PlayerPrefsUtil::SetStringList("l", {"x,y"});
  EXPECT_EQ(PlayerPrefsUtil::GetStringList("l"), (std::vector<std::string>{"x", "y"})) << "a comma inside an element splits it";
  PlayerPrefsUtil::SetStringList("l", {});
  // The question mark would be returned for a missing key, so an empty result proves that an entry
  // was written.
  EXPECT_EQ(prefs.Store().GetString("l", "?"), "");
  EXPECT_TRUE(PlayerPrefsUtil::GetStringList("l").empty());
  EXPECT_TRUE(PlayerPrefsUtil::GetStringList("absent").empty());

  PlayerPrefsUtil::SetIntList("n", {3, -1, 2147483647});
  EXPECT_EQ(prefs.Store().GetString("n"), "3,-1,2147483647");
  // Each piece is judged alone: x is dropped, the spaces around 4 are trimmed, 2147483648 is one
  // above the 32-bit range and is dropped, -2147483648 is the lowest value and is kept, and +5
  // reads as 5.
  PlayerPrefsUtil::SetString("n", "3,x, 4 ,2147483648,-2147483648,+5");
  // The lowest value is written as a subtraction because C++ applies the minus to 2147483648,
  // which does not fit a 32-bit int.
  EXPECT_EQ(PlayerPrefsUtil::GetIntList("n"), (std::vector<std::int32_t>{3, 4, -2147483647 - 1, 5}));
}

TEST(PlayerPrefsUtil, Dictionaries) {
  PrefsTestScope prefs;
  struct Case {
    const char* stored;
    std::map<std::int32_t, std::int32_t> expected;
  };
  // Entries are split at commas and then at underscores, with empty pieces ignored, so __8__9
  // still reads as 8 and 9. In the first case x is no number and 4 has no value, so only 1_2 is
  // left; in 5_6_7 the surplus 7 is ignored.
  const Case cases[] = {
      {"1_2,x_3,4", {{1, 2}}},
      {"5_6_7", {{5, 6}}},
      {"-1_-2", {{-1, -2}}},
      {"__8__9", {{8, 9}}},
      {"1_2,1_3", {{1, 2}}},  // a key met twice keeps its first value
      {"", {}},
  };
  for (const Case& c : cases) {
    PlayerPrefsUtil::SetString("d", c.stored);
    EXPECT_EQ(PlayerPrefsUtil::GetDic("d"), c.expected) << c.stored;
  }
  EXPECT_TRUE(PlayerPrefsUtil::GetDic("absent").empty());
  PlayerPrefsUtil::SetDic("d", std::map<int, int>{});
  EXPECT_EQ(prefs.Store().GetString("d", "?"), "");
  // Pairs are written in the order given, and a vector of pairs serves as well as a map.
  PlayerPrefsUtil::SetDic("d", std::vector<std::pair<int, int>>{{3, 7}, {12, 1}});
  EXPECT_EQ(prefs.Store().GetString("d"), "3_7,12_1");
}

TEST(PlayerPrefsUtil, DateTimesKeepTheirTicksButNoKind) {
  PrefsTestScope prefs;
  const DateTime local = (*DateTime::FromParts(2025, 3, 7, 14, 5, 0) + DateTime::Duration(1)).WithKind(DateTimeKind::Local);
  PlayerPrefsUtil::SetDateTime("t", local);
  // The entry is the bare tick count in decimal. It has no room for the kind, which is why a local
  // time comes back with none and the caller must know which it stored.
  EXPECT_EQ(prefs.Store().GetString("t"), std::to_string(local.Ticks()));
  const DateTime read = PlayerPrefsUtil::GetDateTime("t");
  EXPECT_EQ(read.Ticks(), local.Ticks());
  EXPECT_EQ(read.Kind(), DateTimeKind::None);

  const DateTime fallback = *DateTime::FromParts(2020, 1, 1);
  EXPECT_EQ(PlayerPrefsUtil::GetDateTime("absent"), DateTime::MinValue());
  // These fail as a word, a fraction, a negative count, a count one tick past the last moment of
  // the year 9999, and a number too large for 64 bits. Each gives the fallback, not a clamped
  // date.
  for (const char* bad : {"soon", "12.5", "-1", "3155378976000000000", "99999999999999999999"}) {
    PlayerPrefsUtil::SetString("t", bad);
    EXPECT_EQ(PlayerPrefsUtil::GetDateTime("t", fallback), fallback) << bad;
  }
}

TEST(PlayerPrefsUtil, DecimalsAndEnumerations) {
  PrefsTestScope prefs;
  // The values used here have exact binary forms, so comparing doubles for equality is sound.
  PlayerPrefsUtil::SetDecimal("m", -1234.5);
  EXPECT_EQ(prefs.Store().GetString("m"), "-1234.5");
  EXPECT_EQ(PlayerPrefsUtil::GetDecimal("m", 0), -1234.5);
  EXPECT_EQ(PlayerPrefsUtil::GetDecimal("absent", 0.25), 0.25);
  PlayerPrefsUtil::SetString("m", "1e5");
  EXPECT_EQ(PlayerPrefsUtil::GetDecimal("m", 7), 7) << "only plain decimal text";

  using Framework::SensitiveWordType;
  PlayerPrefsUtil::SetEnum("e", SensitiveWordType::Pornography);
  EXPECT_EQ(prefs.Store().GetString("e"), "Pornography");
  EXPECT_EQ(PlayerPrefsUtil::GetEnum("e", SensitiveWordType::Abuse), SensitiveWordType::Pornography);
  // An enumeration is stored by name, but a number is accepted too: 4 reads as Other.
  PlayerPrefsUtil::SetString("e", "4");
  EXPECT_EQ(PlayerPrefsUtil::GetEnum("e", SensitiveWordType::Abuse), SensitiveWordType::Other);
  PlayerPrefsUtil::SetString("e", "other");
  EXPECT_EQ(PlayerPrefsUtil::GetEnum("e", SensitiveWordType::Abuse), SensitiveWordType::Abuse) << "names are case-sensitive";
  EXPECT_EQ(PlayerPrefsUtil::GetEnum("absent", SensitiveWordType::Politics), SensitiveWordType::Politics);
  // A value without a name is stored as its number, so writing it loses nothing.
  PlayerPrefsUtil::SetEnum("e", static_cast<SensitiveWordType>(42));
  EXPECT_EQ(prefs.Store().GetString("e"), "42");
}

TEST(PlayerPrefsUtil, RecordsAreJson) {
  PrefsTestScope prefs;
  using meowt_test::CombatProgress;
  CombatProgress fallback;
  // The fallback must differ from the record's own default level of 1, or the next check could not
  // tell which of the two was returned.
  fallback.m_GameLevel = 9;
  EXPECT_EQ(PlayerPrefsUtil::Get<CombatProgress>("GameCombatData", fallback)->m_GameLevel, 9) << "absent: the given default";
  EXPECT_FALSE(prefs.Store().HasKey("GameCombatData")) << "reading never writes";

  CombatProgress progress;
  progress.m_GameLevel = 71;
  EXPECT_TRUE(PlayerPrefsUtil::Set("GameCombatData", progress));
  EXPECT_EQ(
      prefs.Store().GetString("GameCombatData"),
      R"({"m_GameLevel":71,"m_GameShowLevel":1,"m_LevelLoop":1,"m_ClearCount":1,"m_ShuffleCount":1,"m_GrabCount":1,"m_FlipCount":1})");
  EXPECT_EQ(PlayerPrefsUtil::Get<CombatProgress>("GameCombatData", fallback)->m_GameLevel, 71);

  PlayerPrefsUtil::SetString("GameCombatData", "null");
  EXPECT_FALSE(PlayerPrefsUtil::Get<CombatProgress>("GameCombatData", fallback)) << "null text is no record, not the default";
  // Only a missing key yields the fallback. An entry that exists but cannot be read gives no
  // record, so callers must handle an empty result even when they pass a default.
  PlayerPrefsUtil::SetInt("GameCombatData", 3);
  EXPECT_FALSE(PlayerPrefsUtil::Get<CombatProgress>("GameCombatData", fallback)) << "a non-string entry reads as empty text";

  LogCapture log;
  // The text breaks off inside a member name. The level 71 before the break is not salvaged: the
  // result is no record at all.
  PlayerPrefsUtil::SetString("GameCombatData", "{\"m_GameLevel\":71,\"m_Gam");
  EXPECT_FALSE(PlayerPrefsUtil::Get<CombatProgress>("GameCombatData", fallback));
  EXPECT_TRUE(log.Contains("{\"m_GameLevel\":71,\"m_Gam")) << "the unreadable text is kept in the log";
}

// An entry of another kind than its reader expects reads as the default, like unreadable text,
// and is logged with its value once (not at every read of a getter that retries), and again
// after the key was written and went wrong once more.
TEST(PlayerPrefsUtil, AnEntryOfTheWrongKindIsLoggedOnceWithItsValue) {
  PrefsTestScope prefs;
  using meowt_test::CombatProgress;
  // Each case pairs a raw entry with a getter that expects another kind. readsAsDefault returns
  // true when the getter falls back, and logged is the part of the message that must show the
  // stored kind and value.
  struct Case {
    const char* name;
    engine::PrefsValue stored;
    std::function<bool()> readsAsDefault;
    const char* logged;
  };
  // The defaults differ from the stored values, so a getter that converted the entry would be
  // caught: 12 against -1, 7 against 0.5, and for the bool 1 against false.
  const Case cases[] = {
      {"record stored as an integer", std::int32_t{30}, [] { return !PlayerPrefsUtil::Get<CombatProgress>("WrongKind1", {}).has_value(); },
       "an integer: 30"},
      {"integer stored as text", std::string("12"), [] { return PlayerPrefsUtil::GetInt("WrongKind2", -1) == -1; }, "text: 12"},
      {"float stored as an integer", std::int32_t{7}, [] { return PlayerPrefsUtil::GetFloat("WrongKind3", 0.5f) == 0.5f; },
       "an integer: 7"},
      {"text stored as a float", 2.5f, [] { return PlayerPrefsUtil::GetString("WrongKind4", "x") == "x"; }, "a float: 2.5"},
      {"bool stored as an integer", std::int32_t{1}, [] { return !PlayerPrefsUtil::GetBool("WrongKind5", false); }, "an integer: 1"},
  };
  // The keys are built by counting the cases, while the lambdas name WrongKind1 to WrongKind5
  // outright. A case inserted or moved must have its number adjusted to its position.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string key = "WrongKind" + std::to_string(++n);
    // The value goes straight into the store, since a setter of PlayerPrefsUtil would write the
    // kind that its own getter expects.
    prefs.Store().Write(key, c.stored);
    LogCapture log;
    EXPECT_TRUE(c.readsAsDefault());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Entries()[0].text.find(key), std::string::npos);
    EXPECT_NE(log.Entries()[0].text.find(c.logged), std::string::npos) << log.Entries()[0].text;
    // This second read has no write before it: it must fall back again but leave the log at one
    // entry.
    EXPECT_TRUE(c.readsAsDefault());
    EXPECT_EQ(log.Entries().size(), 1u) << "logged once";
    // The key is written and then spoilt again with no read in between, so the second log entry
    // belongs to the read that follows.
    PlayerPrefsUtil::SetString(key, "written");
    prefs.Store().Write(key, c.stored);
    EXPECT_TRUE(c.readsAsDefault());
    EXPECT_EQ(log.Entries().size(), 2u) << "wrong again after a write: logged again";
  }
}

}  // namespace
