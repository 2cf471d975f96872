#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Entries carry outside text; each row is a text an attacker or a broken file could supply.
TEST(LogSafeTextTest, ControlCharactersAreEscapedAndOtherTextStays) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"plain ASCII", "level 12 saved", "level 12 saved"},
      {"Chinese", "存档已损坏，已恢复 3 条记录", "存档已损坏，已恢复 3 条记录"},
      {"emoji (four bytes)", "✅ 场景加载成功：😺", "✅ 场景加载成功：😺"},
      {"newline forging a second entry", "name=a\n2026-01-01 00:00:00.000 [ERROR] fake", "name=a\\n2026-01-01 00:00:00.000 [ERROR] fake"},
      {"carriage return and tab", "a\rb\tc", "a\\rb\\tc"},
      {"terminal escape", "\x1b[2J\x1b[31mred", "\\x1b[2J\\x1b[31mred"},
      {"NUL inside", std::string("before\0after", 12), "before\\x00after"},
      {"DEL", "a\x7f", "a\\x7f"},
      {"C1 control sequence introducer",
       "a\xc2\x9b"
       "31m",
       "a\\u009b31m"},
      {"Unicode line separator",
       "a\xe2\x80\xa8"
       "b",
       "a\\u2028b"},
      {"stray continuation byte", "ok\x80ok", "ok\\x80ok"},
      {"truncated three-byte sequence at the end", "猫\xe7\x8c", "猫\\xe7\\x8c"},
      {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
  };
  for (const Case& c : cases) EXPECT_EQ(Log::SafeText(c.in), c.out) << c.name;
}

TEST(LogSafeTextTest, LongTextLosesItsMiddleBetweenCharacters) {
  const std::string url = "https://example.invalid/" + std::string(120 * 1024, 'a') + "?end=1";
  const std::string cut = Log::SafeText(url);
  EXPECT_LE(cut.size(), Log::MaxEntryBytes + 40);
  EXPECT_EQ(cut.substr(0, 24), "https://example.invalid/");
  EXPECT_EQ(cut.substr(cut.size() - 6), "?end=1") << "the end of the entry is kept";
  EXPECT_NE(cut.find(" …[cut, 122910 bytes in all]… "), std::string::npos);

  // Chinese characters are three bytes: of 12 bytes, 9 go to the start and 3 to the end.
  EXPECT_EQ(Log::SafeText("猫一二三四", 12), "猫一二 …[cut, 15 bytes in all]… 四");
  // An escape is never split either: "\\x1b" does not fit in the 6 bytes of the start.
  EXPECT_EQ(Log::SafeText("abcde\x1b"
                          "fgh",
                          8),
            "abcde …[cut, 9 bytes in all]… gh");
  EXPECT_EQ(Log::SafeText("12345", 5), "12345") << "exactly the limit is not cut";
}

// What reaches the file and the sinks is the safe text: a forged record stays one line.
TEST(LogSafeTextTest, AForgedRecordStaysOneLineInTheFileAndTheSinks) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("meowt_log_safe_text-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const std::string path = (dir / "meowt.log").string();
  Log::SetStderrEnabled(false);
  ASSERT_TRUE(Log::OpenFile(path));
  {
    LogCapture capture;
    const char record[] = "bad record: {\"name\":\"x\n[ERROR] 存档丢失\0\"}";
    Log::Warning(std::string(record, sizeof record - 1));
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].text, "bad record: {\"name\":\"x\\n[ERROR] 存档丢失\\x00\"}");
  }
  Log::CloseFile();
  Log::SetStderrEnabled(true);
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_EQ(text.find('\0'), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
