/*
 * Throws random and damaged text at the table readers on three levels: single cells, whole lines
 * and whole table texts. `Garbage` produces the input, either from scratch or by damaging a
 * well-formed seed, and `Guard` turns an unexpected standard exception into a test failure. Parsed
 * values are not compared; what counts is that bad input ends in a value, a data error or, in the
 * loader, a false result with a log message. The generators have fixed seeds, so a failing input
 * comes up again on the next run with the same standard library.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tables/DataTableExtension.h"
#include "tables/DataTableManager.h"
#include "tables/DecorateTypeEnum.h"
#include "tables/PropTypeEnum.h"
#include "tables/TableDecorate.h"
#include "tables/TableDecorateGroup.h"
#include "tables/TableGlobalParams.h"
#include "tables/TableGuide.h"
#include "tables/TableLevel.h"
#include "tables/TableProp.h"
#include "tables/TableSkin.h"
#include "tables/TableSkinGroup.h"

using Table::DataTableException;
using X = Table::DataTableExtension;

namespace {

// Garbage made of the pieces that matter to the readers: digits, signs, separators, names,
// line ends, stray and multi-byte UTF-8, NUL, out-of-range numbers.
class Garbage {
public:
  explicit Garbage(unsigned seed) : m_Random(seed) {}

  // Joins between 0 and `maxPieces` pieces, so the empty string is among the possible results.
  std::string Next(std::size_t maxPieces = 24) {
    // The NUL piece is built with an explicit length, because a plain literal would end at its
    // first NUL and give an empty string. Several numbers lie just outside a type's range, such as
    // 2147483648 for 32 bits, to reach the overflow checks.
    static const std::vector<std::string> pieces = {"0",
                                                    "1",
                                                    "7",
                                                    "9",
                                                    "-",
                                                    "+",
                                                    ".",
                                                    ",",
                                                    "e",
                                                    "E",
                                                    "|",
                                                    ";",
                                                    "\t",
                                                    " ",
                                                    "x",
                                                    "Bg",
                                                    "Head",
                                                    "True",
                                                    "false",
                                                    "\r",
                                                    "\n",
                                                    "\r\n",
                                                    "\xE7\x8C\xAB",
                                                    "\x80",
                                                    "\xFF",
                                                    std::string(1, '\0'),
                                                    "2147483648",
                                                    "-9223372036854775809",
                                                    "1e39",
                                                    "1e-400",
                                                    "nan",
                                                    "inf",
                                                    "0x1p3",
                                                    "1,000",
                                                    "\xEF\xBB\xBF"};
    std::string out;
    // The upper bound of `Pick` is exclusive, so one is added to make `maxPieces` itself
    // reachable.
    const std::size_t count = Pick(maxPieces + 1);
    for (std::size_t i = 0; i < count; ++i) out += pieces[Pick(pieces.size())];
    return out;
  }
  // `text` with a few bytes replaced, dropped or inserted.
  std::string Mutate(std::string text) {
    // Makes one to four edits, each working on the result of the one before. An edit may change
    // nothing, for example when it inserts an empty piece.
    const std::size_t edits = 1 + Pick(4);
    for (std::size_t i = 0; i < edits; ++i) {
      // Earlier edits can have erased everything, so an empty text is given position 0, where only
      // the insertion has an effect.
      const std::size_t at = text.empty() ? 0 : Pick(text.size());
      switch (Pick(3)) {
        case 0:
          // Any byte value may be written, including NUL and bytes that break a multi-byte
          // character apart.
          if (!text.empty()) text[at] = static_cast<char>(Pick(256));
          break;
        case 1:
          // One to three bytes are asked for; `erase` stops at the end of the string when fewer
          // remain.
          if (!text.empty()) text.erase(at, 1 + Pick(3));
          break;
        default: text.insert(at, Next(2)); break;
      }
    }
    return text;
  }

private:
  // Gives an index from 0 to n - 1. Zero is handled apart because n - 1 would wrap round to the
  // largest `size_t`.
  std::size_t Pick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(m_Random); }
  std::mt19937 m_Random;
};

// Runs `fn`; a data error is a fine answer, anything else thrown is a fault.
void Guard(const std::string& what, const std::string& input, const std::function<void()>& fn) {
  // Handlers are tried in order, so the data error has to be caught before the general one. An
  // exception not derived from `std::exception` passes through both and reaches the test
  // framework.
  try {
    fn();
  } catch (const DataTableException&) {
  } catch (const std::exception& e) {
    // The input goes through `Quote` because it can hold control bytes and long runs of text that
    // would make the failure message unreadable.
    ADD_FAILURE() << what << " threw " << e.what() << " for " << X::Quote(input);
  }
}

// Runs one cell through 32 reader calls and drops the results. The lambdas hold `cell` by
// reference, which is fine because they are used only before this function returns.
void FeedEveryCellReader(const std::string& cell) {
  const std::vector<std::function<void()>> readers = {[&] { X::ParseInt(cell); },
                                                      [&] { X::ParseLong(cell); },
                                                      [&] { X::ParseFloat(cell); },
                                                      [&] { X::ParseDouble(cell); },
                                                      [&] { X::ParseBool(cell); },
                                                      [&] { X::ParseEnum<Table::DecorateTypeEnum>(cell); },
                                                      [&] { X::ParseStringArr(cell); },
                                                      [&] { X::ParseStringDoubleArr(cell); },
                                                      [&] { X::ParseEnumArr<Table::PropTypeEnum>(cell); },
                                                      [&] { X::ParseEnumDoubleArr<Table::DecorateTypeEnum>(cell); },
                                                      [&] { X::ParseIntArr(cell); },
                                                      [&] { X::ParseIntDoubleArr(cell); },
                                                      [&] { X::ParseLongArr(cell); },
                                                      [&] { X::ParseLongDoubleArr(cell); },
                                                      [&] { X::ParseFloatArr(cell); },
                                                      [&] { X::ParseFloatDoubleArr(cell); },
                                                      [&] { X::ParseDoubleArr(cell); },
                                                      [&] { X::ParseDoubleDoubleArr(cell); },
                                                      [&] { X::ParseBoolArr(cell); },
                                                      [&] { X::ParseBoolDoubleArr(cell); },
                                                      [&] { X::ParseVector2(cell); },
                                                      [&] { X::ParseVector2Arr(cell); },
                                                      [&] { X::ParseVector2DoubleArr(cell); },
                                                      [&] { X::ParseVector2Int(cell); },
                                                      [&] { X::ParseVector2IntArr(cell); },
                                                      [&] { X::ParseVector2IntDoubleArr(cell); },
                                                      [&] { X::ParseVector3(cell); },
                                                      [&] { X::ParseVector3Arr(cell); },
                                                      [&] { X::ParseVector3DoubleArr(cell); },
                                                      [&] { X::ParseVector3Int(cell); },
                                                      [&] { X::ParseVector3IntArr(cell); },
                                                      [&] { X::ParseVector3IntDoubleArr(cell); }};
  // Each reader gets its own guard, so a throw in one does not keep the others from seeing the
  // same cell.
  for (const auto& read : readers) Guard("a cell reader", cell, read);
  // The vector and enumeration-array readers promise never to throw at all.
  EXPECT_NO_THROW({
    X::ParseVector2IntDoubleArr(cell);
    X::ParseVector3DoubleArr(cell);
    X::ParseEnumDoubleArr<Table::DecorateTypeEnum>(cell);
  }) << X::Quote(cell);
}

// Builds a fresh row for each line, so nothing left by a failed parse can affect the next one. The
// row is parsed directly, without the loader.
template <class T>
void FeedRow(const std::string& line) {
  Guard("ParseDataRow", line, [&] {
    T row;
    row.ParseDataRow(line);
  });
}

// One well-formed line per row type, as mutation seeds.
const std::vector<std::pair<std::string, std::string>>& Seeds() {
  // The first string is the name that `FindRowType` looks up, the second a tab-separated line for
  // that type. A new row type needs an entry here and a call in `FeedEveryRowType` to be covered
  // on both levels.
  static const std::vector<std::pair<std::string, std::string>> seeds = {
      {"Table.TableDecorate", "3001\tColor\t橘猫\t胖\t1001\tFalse\tAssets/i.png\tAssets/c.prefab"},
      {"Table.TableDecorateGroup", "1001\t名\t述\t3\t3001|4001|5001\t5006\tAssets/g.png"},
      {"Table.TableGlobalParams", "1005\t10"},
      {"Table.TableGuide", "2003\t点一下\t3\t2\tTrue\t300,120"},
      {"Table.TableLevel", "7\t8001\t1007|1002"},
      {"Table.TableProp", "1002\t洗牌\tShuffle\tAssets/p.png\tAssets/s.png\t5"},
      {"Table.TableSkin", "1004\tAssets/k.png\tAssets/Spine/Cat/CatBoard.prefab\tcalico"},
      {"Table.TableSkinGroup", "1001\t1001|1005|1004"},
  };
  return seeds;
}

// A line goes to all the row types listed, not only to the one it was written for, so a good line
// for one type also serves as a malformed line for the others.
void FeedEveryRowType(const std::string& line) {
  FeedRow<Table::TableDecorate>(line);
  FeedRow<Table::TableDecorateGroup>(line);
  FeedRow<Table::TableGlobalParams>(line);
  FeedRow<Table::TableGuide>(line);
  FeedRow<Table::TableLevel>(line);
  FeedRow<Table::TableProp>(line);
  FeedRow<Table::TableSkin>(line);
  FeedRow<Table::TableSkinGroup>(line);
}

class TableFuzzTest : public ::testing::Test {
protected:
  // Broken input can produce a great many log lines, so they are kept off stderr while a test
  // runs. The test that checks messages reads them through `LogCapture`.
  void SetUp() override { engine::Log::SetStderrEnabled(false); }
  // Output is switched on again here because the setting belongs to the log and would outlast this
  // fixture.
  void TearDown() override { engine::Log::SetStderrEnabled(true); }
};

// Tries 3000 cells of pure garbage and 200 damaged copies of each of six seeds, 4200 cells in
// total. The seeds matter because damaged good text gets further into the readers than random
// pieces usually do.
TEST_F(TableFuzzTest, CellReadersAnswerGarbageWithValuesOrDataErrorsOnly) {
  Garbage garbage(20240611);
  for (int i = 0; i < 3000; ++i) FeedEveryCellReader(garbage.Next());
  for (const char* seed : {"1;2|3", "1.5,-2", "1,2,3|4,5,6", "True|False", "Bg;Toy", "-2147483648"})
    for (int i = 0; i < 200; ++i) FeedEveryCellReader(garbage.Mutate(seed));
}

TEST_F(TableFuzzTest, RowTypesAnswerGarbageLinesWithDataErrorsOnly) {
  Garbage garbage(7);
  // Lines get up to 40 pieces instead of 24, since a tab is only one of the 35 pieces and a row
  // needs several cells.
  for (int i = 0; i < 1500; ++i) FeedEveryRowType(garbage.Next(40));
  for (const auto& [type, line] : Seeds())
    for (int i = 0; i < 400; ++i) FeedEveryRowType(garbage.Mutate(line));
}

// Builds 150 texts for each of the eight seeds and passes them straight to the loader, so no
// folder or `Init` is involved.
TEST_F(TableFuzzTest, WholeTextsNeverEscapeTheLoader) {
  Garbage garbage(99);
  Table::DataTableManager tables;
  engine::LogCapture log;
  int loaded = 0;
  for (const auto& [typeName, seed] : Seeds()) {
    const Table::DataRowType* type = tables.FindRowType(typeName);
    // Stops the test at once, because without the row type the loads below would not exercise the
    // parser.
    ASSERT_NE(type, nullptr) << typeName;
    for (int i = 0; i < 150; ++i) {
      std::string text;
      // Even rounds use damaged seeds and odd rounds pure garbage. The pieces include line ends,
      // so a text can hold more than the six lines joined here.
      for (int line = 0; line < 6; ++line) text += (i % 2 == 0 ? garbage.Mutate(seed) : garbage.Next(30)) + "\n";
      auto asset = std::make_shared<engine::TextAsset>(engine::TextAsset{"Resources/TableData/Fuzz.txt", text});
      // Declared outside the macro so it can be counted afterwards; it stays false if the load
      // throws.
      bool ok = false;
      EXPECT_NO_THROW(ok = tables.LoadDataTable(type, asset)) << X::Quote(text);
      loaded += ok ? 1 : 0;
    }
  }
  // Guards against a hollow pass: if no text loaded, only the failure path would have been tested.
  EXPECT_GT(loaded, 0) << "some mutated texts still read";
  // Searching backwards from position 0 can match only at the very start, so this is a prefix test
  // that does not scan the rest of the message.
  for (const auto& entry : log.Entries())
    EXPECT_EQ(entry.text.rfind("LoadDataTable Error", 0), 0u) << "every failure is a loader message: " << entry.text;
}

}  // namespace
