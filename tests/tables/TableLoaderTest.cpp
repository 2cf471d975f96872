/*
 * Tests the table manager from files on disk to rows handed to callers. A test usually writes
 * table files, calls `Init` so the manager learns which files belong to which row types, and then
 * looks a table up, which is when its text is parsed. `Init` therefore has to follow the writing,
 * and a `LogCapture` meant to see parse errors has to exist before the first lookup. A broken
 * table is missing as a whole, and `ReleaseAllTable` followed by `Init` starts over with the files
 * then present.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/ContentFixture.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"
#include "tables/TableGlobalParams.h"
#include "tables/TableGuide.h"
#include "tables/TableLevel.h"
#include "tables/TableProp.h"
#include "tables/TableSkin.h"

using engine::LogCapture;
using engine::LogLevel;
using Table::DataTableManager;
using Table::TableGlobalParams;
using Table::TableLevel;
using Table::TableProp;
using Table::TableSkin;

namespace {

// The framework creates a new fixture object for each test, so each one begins with its own
// manager and no loaded tables.
class TableLoaderTest : public meowt::test::ContentTest {
protected:
  // Puts a table text into the table folder.
  void WriteTable(const std::string& file, const std::string& text) { Write("Resources/TableData/" + file, text); }
  // The identifiers of every row of T, in table order.
  template <class T>
  std::vector<std::string> Ids() {
    // A table that is missing or broken gives an empty list, the same as one without rows. The
    // lookup itself may load the table and so write to the log.
    std::vector<std::string> ids;
    if (auto table = m_Tables.GetDataTable<T>())
      for (const auto& row : table->GetAllData()) ids.push_back(row->ID);
    return ids;
  }
  // Error entries written so far.
  static std::vector<std::string> Errors(const LogCapture& log) {
    // Keeps only the error level, so entries of other levels do not disturb the exact counts and
    // lists compared in the tests.
    std::vector<std::string> out;
    for (const auto& e : log.Entries())
      if (e.level == LogLevel::Error) out.push_back(e.text);
    return out;
  }

  DataTableManager m_Tables;
};

TEST_F(TableLoaderTest, EveryLineEndAndBlankLinesGiveTheSameRows) {
  struct Case {
    const char* name;
    const char* text;
  };
  // The byte-order mark is a separate literal because a hex escape takes in all the hex digits
  // after it, and would swallow the "1001" that follows.
  const Case cases[] = {
      {"LF", "1001\t7\n1002\t8\n1003\t9\n"},
      {"CR LF", "1001\t7\r\n1002\t8\r\n1003\t9\r\n"},
      {"CR only", "1001\t7\r1002\t8\r1003\t9"},
      {"mixed", "1001\t7\r\n1002\t8\n1003\t9\r"},
      {"blank lines between", "\n\n1001\t7\r\n\r\n\r1002\t8\n\n\n1003\t9\n\n"},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "1001\t7\n1002\t8\n1003\t9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    // Drops the rows of the previous case; the same file is then overwritten and listed again, so
    // the identifiers seen below come from this case's text.
    m_Tables.ReleaseAllTable();
    WriteTable("GlobalParams.txt", c.text);
    m_Tables.Init();
    EXPECT_EQ(Ids<TableGlobalParams>(), (std::vector<std::string>{"1001", "1002", "1003"}));
    // The last row's line end differs most between the cases: LF, CR LF, a single CR, or none at
    // all. Its value must be 9 in each of them.
    const auto row = m_Tables.GetDataTableByID<TableGlobalParams>("1003");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_Param, 9);
    EXPECT_TRUE(Errors(log).empty());
  }
}

TEST_F(TableLoaderTest, TrailingTabMakesAnEmptyLastCell) {
  // Skin reads four cells: a trailing tab supplies the fourth, empty; without it the row is short.
  WriteTable("Skin.txt", "1\ticon.png\tcat.prefab\t\n2\ticon.png\tcat.prefab\tgrey\t\t\n");
  // GlobalParams reads two cells: the extra empty cell is ignored.
  WriteTable("GlobalParams.txt", "1001\t5\t\n");
  m_Tables.Init();
  const auto skin = m_Tables.GetDataTableByID<TableSkin>("1");
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->SkinName, "");
  EXPECT_EQ(m_Tables.GetDataTableByID<TableSkin>("2")->SkinName, "grey");
  EXPECT_EQ(m_Tables.GetDataTableByID<TableGlobalParams>("1001")->m_Param, 5);

  LogCapture log;
  // The same line without its final tab has three cells, which makes the fourth missing rather
  // than empty.
  WriteTable("Skin.txt", "1\ticon.png\tcat.prefab\n");
  m_Tables.ReleaseAllTable();
  m_Tables.Init();
  // The short line costs the whole table and not just its own row.
  EXPECT_EQ(m_Tables.GetDataTable<TableSkin>(), nullptr);
  // Cells are numbered from zero, so cell 3 is the fourth, while the counts in the same message
  // are ordinary totals.
  EXPECT_TRUE(log.Contains("cell 3 (SkinName): missing; the line has 3 cells, the row type reads 4"));
}

// A repeated identifier is logged as an error but does not spoil the table, unlike a cell that
// cannot be read.
TEST_F(TableLoaderTest, DuplicateIdKeepsTheFirstRowAndLogsTheTypeAndId) {
  WriteTable("GlobalParams.txt", "5\t1\n6\t2\n5\t3\n");
  m_Tables.Init();
  // Capturing can begin after `Init` because the duplicate is noticed only when the lookup below
  // parses the text.
  LogCapture log;
  const auto table = m_Tables.GetDataTable<TableGlobalParams>();
  ASSERT_NE(table, nullptr);
  // The first line gives "5" the value 1; the third line's 3 is dropped, and its row does not
  // appear in the list either.
  EXPECT_EQ(table->GetData("5")->m_Param, 1);
  EXPECT_EQ(Ids<TableGlobalParams>(), (std::vector<std::string>{"5", "6"}));
  EXPECT_EQ(Errors(log), (std::vector<std::string>{"LoadDataTable Error:There is a duplicate id. typeName:TableGlobalParams,data.Id:5."}));
}

TEST_F(TableLoaderTest, DataErrorLogsFileLineAndCellAndLeavesTheTableMissing) {
  struct Case {
    const char* file;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"Level.txt", "1\t3001\t1001\n2\t0\t1001||1002\n",
       "LoadDataTable Error:Resources/TableData/Level.txt:2: TableLevel cell 2 (SkinGroupArray): element 2 of "
       "\"1001||1002\": \"\" is not a decimal 32-bit integer"},
      {"Level.txt", "1\t0\t1\r\n\r\n3\tx\t1\r\n",
       "LoadDataTable Error:Resources/TableData/Level.txt:3: TableLevel cell 1 (RewardId): \"x\" is not a decimal "
       "32-bit integer"},
      {"Decorate.txt", "1001\tBg\t名\t述\t\tFalse\ti.png\tr.png\n1002\tbg\t名\t述\t\tFalse\ti.png\tr.png\n",
       "LoadDataTable Error:Resources/TableData/Decorate.txt:2: TableDecorate cell 1 (DecorateType): \"bg\" is "
       "neither a name nor a number of DecorateTypeEnum"},
      {"Decorate.txt", "1001\tBg\t名\t述\t\tyes\ti.png\tr.png\n",
       "Decorate.txt:1: TableDecorate cell 5 (IsDefault): \"yes\" is neither True nor False"},
      {"Prop.txt", "1001\t消除\tClear\n", "Prop.txt:1: TableProp cell 3 (Icon): missing; the line has 3 cells, the row type reads 6"},
      {"Guide.txt", "1001\t你好\t1\tone\tFalse\t0,0\n", "Guide.txt:1: TableGuide cell 3 (Step): \"one\" is not"},
      {"GlobalParams.txt", "1001\t5\n   \n",
       "GlobalParams.txt:2: TableGlobalParams cell 1 (m_Param): missing; the line has 1 cell, the row type reads 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    m_Tables.ReleaseAllTable();
    WriteTable(c.file, c.text);
    m_Tables.Init();
    LogCapture log;
    // Only this case's file is in the folder, so the lookups for the other types find nothing and
    // log nothing. The single error therefore comes from the file under test.
    std::vector<std::string> ids = Ids<TableLevel>();
    EXPECT_EQ(m_Tables.GetDataTableByID<Table::TableDecorate>("1001"), nullptr);
    EXPECT_EQ(m_Tables.GetDataTable<TableProp>(), nullptr);
    EXPECT_EQ(m_Tables.GetDataTable<Table::TableGuide>(), nullptr);
    EXPECT_EQ(m_Tables.GetDataTable<TableGlobalParams>(), nullptr);
    EXPECT_TRUE(ids.empty());
    const std::vector<std::string> errors = Errors(log);
    // Ends the test on a wrong count, since the next line reads the first entry and needs it to
    // exist.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    // Releasing tables does not touch the disk, so the file is removed here; otherwise the next
    // case would find two broken tables and count two errors.
    std::filesystem::remove(m_Root / "assets/Resources/TableData" / c.file);
  }
}

// A failed load is remembered. Three different ways of asking for the table add no second message,
// and a corrected file is noticed only after the folder is listed again.
TEST_F(TableLoaderTest, BrokenTableIsLoggedOnceUntilTheFolderIsListedAgain) {
  WriteTable("Level.txt", "1\tx\t1\n");
  m_Tables.Init();
  LogCapture log;
  EXPECT_EQ(m_Tables.GetDataTable<TableLevel>(), nullptr);
  EXPECT_EQ(m_Tables.GetDataTableByID<TableLevel>("1"), nullptr);
  EXPECT_FALSE(m_Tables.LoadDataTable<TableLevel>());
  EXPECT_EQ(Errors(log).size(), 1u) << "later lookups find the table missing without parsing it again";

  WriteTable("Level.txt", "1\t3001\t1001|1002\n");
  // Lists the folder again without a release or a new `Init`, which gives the failed table another
  // chance.
  m_Tables.LoadAllTable();
  const auto level = m_Tables.GetDataTableByID<TableLevel>("1");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->SkinGroupArray, (std::vector<int>{1001, 1002}));
  // The count is still the one from the first failure, so the second load added no error.
  EXPECT_EQ(Errors(log).size(), 1u);
}

TEST_F(TableLoaderTest, AssetNameRuleDecidesWhichFilesLoad) {
  // ".tsv" comes before ".txt" because "s" sorts before "x". The clear counts 7 and 3 differ so
  // that the loaded row shows which file was used.
  WriteTable("Prop.tsv", "1001\t消除\tClear\ta.png\tb.png\t7\n");  // sorts first: the first asset of a name wins
  WriteTable("Prop.txt", "1001\t消除\tClear\ta.png\tb.png\t3\n");
  WriteTable("TableProp.txt", "x\n");  // would be "Table.TableTableProp"
  WriteTable("prop.txt", "x\n");       // names are case-sensitive
  WriteTable("Unknown.txt", "x\n");
  WriteTable("Level.json", "x\n");  // not a text-table file
  WriteTable("Level.txt.bak", "x\n");
  // The extension ".bytes" is accepted for a table as well, and the address check below expects
  // this file for `TableLevel`.
  WriteTable("Level.bytes", "1\t0\t1\n");
  LogCapture log;
  m_Tables.Init();
  // The address is known from listing the folder and is available before the table has been
  // loaded.
  EXPECT_EQ(m_Tables.GetAssetAddress(typeid(TableProp)), "Resources/TableData/Prop.tsv");
  EXPECT_EQ(m_Tables.GetAssetAddress(typeid(TableLevel)), "Resources/TableData/Level.bytes");
  EXPECT_EQ(m_Tables.GetDataTableByID<TableProp>("1001")->ClearCount, 7);
  EXPECT_NE(m_Tables.GetDataTable<TableLevel>(), nullptr);
  // Loads all the listed tables at once. A lone "x" is too short a line for these row types, so
  // parsing an ignored file would leave an error in the log.
  m_Tables.LoadAllTable();
  EXPECT_TRUE(Errors(log).empty()) << "the ignored files are never parsed";
}

TEST_F(TableLoaderTest, TablesLoadLazilyAtTheirFirstLookup) {
  // The bad number serves as a marker: it causes an error as soon as this file is parsed, and so
  // reveals when that happens.
  WriteTable("Level.txt", "1\tnot a number\t1\n");
  WriteTable("GlobalParams.txt", "1001\t5\n");
  LogCapture log;
  m_Tables.Init();
  EXPECT_TRUE(Errors(log).empty()) << "Init reads no table text";
  // A count of zero shows that `Init` keeps no reference to the text asset, only what it needs to
  // find it later.
  EXPECT_EQ(engine::Assets::RefCount<engine::TextAsset>("Resources/TableData/GlobalParams.txt"), 0);
  EXPECT_NE(m_Tables.GetDataTable<TableGlobalParams>(), nullptr);
  EXPECT_TRUE(Errors(log).empty()) << "loading one table leaves the others unread";
  // The first lookup of this table finally parses it, and the error expected since the start of
  // the test appears.
  EXPECT_EQ(m_Tables.GetDataTable<TableLevel>(), nullptr);
  EXPECT_EQ(Errors(log).size(), 1u);
}

TEST_F(TableLoaderTest, MissingOrEmptyAssetsGiveNoneWithoutAMessage) {
  // An existing file without content is treated like a file that is not there: no table, and no
  // complaint.
  WriteTable("Prop.txt", "");
  LogCapture log;
  m_Tables.Init();
  EXPECT_EQ(m_Tables.GetDataTable<TableProp>(), nullptr);
  EXPECT_EQ(m_Tables.GetDataTableByID<TableProp>("1001"), nullptr);
  EXPECT_EQ(m_Tables.GetDataTable<TableLevel>(), nullptr);
  EXPECT_EQ(m_Tables.GetDataTableByID<TableLevel>("1"), nullptr);
  // Checks entries of all levels, not just errors, so even a warning would fail the test.
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TableLoaderTest, LookupsKeepLineOrderAndShareRows) {
  // The identifiers are out of order on purpose; a table that sorted its rows would return 1, 2, 3
  // instead of 3, 1, 2.
  WriteTable("GlobalParams.txt", "3\t30\n1\t10\n2\t20\n");
  m_Tables.Init();
  const auto table = m_Tables.GetDataTable<TableGlobalParams>();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Name(), "TableGlobalParams");
  EXPECT_EQ(Ids<TableGlobalParams>(), (std::vector<std::string>{"3", "1", "2"}));
  // Compares addresses rather than contents, which shows that a second lookup returns the same
  // rows and does not build new ones.
  EXPECT_EQ(&table->GetAllData(), &m_Tables.GetDataTable<TableGlobalParams>()->GetAllData());
  // Index 1 is the second line, whose identifier is "1". Both ways of reaching it must give the
  // same row object.
  EXPECT_EQ(m_Tables.GetDataTableByID<TableGlobalParams>("1"), table->GetAllData()[1]);
  EXPECT_EQ(table->GetData(""), nullptr);
  EXPECT_EQ(table->GetData("4"), nullptr);
  EXPECT_EQ(table->GetData("1 "), nullptr) << "identifiers compare exactly";
  EXPECT_FALSE(table->ContainsData(""));
  EXPECT_TRUE(table->ContainsData("2"));
  EXPECT_EQ(table->Count(), 3u);
}

// After a release a lookup does not load the table again by itself, even though the file is still
// there; `Init` has to list the folder first.
TEST_F(TableLoaderTest, ReleaseForgetsEverythingUntilInitRunsAgain) {
  WriteTable("GlobalParams.txt", "1001\t5\n");
  m_Tables.Init();
  // This pointer shares ownership of the row, which is why its value can still be read after the
  // manager has let go of the table.
  const auto kept = m_Tables.GetDataTableByID<TableGlobalParams>("1001");
  m_Tables.ReleaseAllTable();
  EXPECT_EQ(m_Tables.GetDataTable<TableGlobalParams>(), nullptr);
  EXPECT_EQ(kept->m_Param, 5) << "rows a caller holds outlive the release";
  m_Tables.Init();
  EXPECT_NE(m_Tables.GetDataTable<TableGlobalParams>(), nullptr);
}

TEST_F(TableLoaderTest, LoadDataTableRejectsWhatItCannotBuild) {
  const Table::DataRowType* prop = m_Tables.FindRowType("Table.TableProp");
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(m_Tables.FindRowType("Table.TableNothing"), nullptr);
  // The asset is built in memory, so this test needs neither a file nor `Init`. Its third cell
  // gives the prop type by number, and the last check expects `Clear` for it.
  auto text = std::make_shared<engine::TextAsset>(engine::TextAsset{"Resources/TableData/Prop.txt", "1\tn\t1\ta\tb\t2\n"});
  // The broken variants are copies, which leaves the registered type intact for the successful
  // load at the end.
  Table::DataRowType noConstructor = *prop;
  noConstructor.info = nullptr;
  Table::DataRowType noTable = *prop;
  // Stands for a row type whose table cannot be created: the function exists, but what it returns
  // is null.
  noTable.makeTable = [] { return std::shared_ptr<Table::DataTableBase>(); };
  struct Case {
    const Table::DataRowType* type;
    std::shared_ptr<engine::TextAsset> asset;
    const char* message;
  };
  for (const Case& c :
       {Case{nullptr, text, "LoadDataTable Error.dataType = null"}, Case{prop, nullptr, "LoadDataTable Error.textAsset = null"},
        Case{&noConstructor, text, "LoadDataTable Error.info = null"}, Case{&noTable, text, "LoadDataTable Error.table = null"}}) {
    // A new capture for each case lets the check demand exactly one message, with nothing carried
    // over from the case before.
    LogCapture log;
    EXPECT_FALSE(m_Tables.LoadDataTable(c.type, c.asset));
    EXPECT_EQ(Errors(log), std::vector<std::string>{c.message});
  }
  // The same type and text that took part in the failures above now load, so a rejected call
  // leaves nothing behind that blocks a later one.
  EXPECT_TRUE(m_Tables.LoadDataTable(prop, text));
  EXPECT_EQ(m_Tables.GetDataTableByID<TableProp>("1")->PropType, Table::PropTypeEnum::Clear);
}

}  // namespace
