/*
 * Finds the table assets in the content folder, matches each to a registered row type and turns
 * its text into a shared table when asked. Row types are registered in the constructor, Init then
 * fills textAssetDic with addresses, and LoadTableOf takes a type through LoadDataTable and
 * ParseData into tableDic. Types whose load failed are kept in m_FailedTables, so they are not
 * tried again until Init or ReleaseAllTable clears that set.
 */
#include "tables/DataTableManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tables/DataTableException.h"
#include "tables/TableDecorate.h"
#include "tables/TableDecorateGroup.h"
#include "tables/TableGlobalParams.h"
#include "tables/TableGuide.h"
#include "tables/TableLevel.h"
#include "tables/TableProp.h"
#include "tables/TableSkin.h"
#include "tables/TableSkinGroup.h"

namespace Table {
namespace {

// Serves both as the folder below "assets" on disk and as the start of the address given to
// engine::Assets, so both must keep the same layout.
std::string TableFolderAddress() {
  return std::string(DataTableManager::ResourcesFolder) + "/" + std::string(DataTableManager::dataTableParentPath) + "/";
}

// The comparison is case-sensitive: "Level.TXT" is not taken as a table.
bool IsTextAssetFile(const std::filesystem::path& name) {
  const std::string ext = name.extension().string();
  return ext == ".txt" || ext == ".tsv" || ext == ".bytes";
}

}  // namespace

// The static's initialiser runs once, even when several threads make the first call together, and
// includes Init, so callers get a manager that already knows its assets.
DataTableManager& DataTableManager::Inst() {
  static DataTableManager* inst = [] {
    auto* manager = new DataTableManager();  // never deleted: rows may be read during exit
    manager->Init();
    return manager;
  }();
  return *inst;
}

// Must run before Init, which skips any file whose row type is not registered.
DataTableManager::DataTableManager() {
  RegisterRowType<TableDecorate>();
  RegisterRowType<TableDecorateGroup>();
  RegisterRowType<TableGlobalParams>();
  RegisterRowType<TableGuide>();
  RegisterRowType<TableLevel>();
  RegisterRowType<TableProp>();
  RegisterRowType<TableSkin>();
  RegisterRowType<TableSkinGroup>();
}

// May run again: addresses already in textAssetDic stay, new ones are added and failed types get
// another try. A missing folder sets `ec`, so the loop is skipped and no table is found.
void DataTableManager::Init() {
  namespace fs = std::filesystem;
  m_FailedTables.clear();
  const std::string folderAddress = TableFolderAddress();
  const fs::path folder = fs::path(engine::Application::ContentRoot()) / "assets" / folderAddress;
  std::vector<fs::path> names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  while (!ec && it != fs::directory_iterator()) {
    // A separate error code, so an entry whose type cannot be read is passed over without ending
    // the scan.
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename());
    it.increment(ec);
  }
  // Directory order differs between machines; file-name order makes "the first wins" stable.
  std::sort(names.begin(), names.end());
  for (const fs::path& name : names) {
    if (!IsTextAssetFile(name)) continue;
    const std::string fullName = std::string(DataTableNameSpace) + std::string(dataCodePrefix) + name.stem().string();
    const DataRowType* rowType = FindRowType(fullName);
    if (rowType == nullptr) continue;
    // Keeps the first address of a type: with both "Guide.bytes" and "Guide.txt", the ".bytes"
    // file sorts first and wins.
    textAssetDic.try_emplace(rowType->type, folderAddress + name.string());
  }
}

// Compares whole names with exact letter case and returns a pointer into m_RowTypes, not a copy.
const DataRowType* DataTableManager::FindRowType(std::string_view fullName) const {
  for (const auto& [type, rowType] : m_RowTypes)
    if (rowType.fullName == fullName) return &rowType;
  return nullptr;
}

std::string DataTableManager::GetAssetAddress(std::type_index type) const {
  const auto it = textAssetDic.find(type);
  return it == textAssetDic.end() ? std::string() : it->second;
}

bool DataTableManager::LoadTableOf(std::type_index type) {
  if (tableDic.contains(type)) return true;
  if (m_FailedTables.contains(type)) return false;
  const auto asset = textAssetDic.find(type);
  // A type without an asset is not marked as failed, and nothing is logged for it.
  if (asset == textAssetDic.end()) return false;
  const auto rowType = m_RowTypes.find(type);
  const std::string address = asset->second;
  const std::shared_ptr<engine::TextAsset> text = engine::Assets::Load<engine::TextAsset>(address);
  const bool loaded = LoadDataTable(rowType == m_RowTypes.end() ? nullptr : &rowType->second, text);
  // The rows now hold everything the game needs; the text need not stay cached.
  if (text) engine::Assets::Release<engine::TextAsset>(address);
  if (!loaded) m_FailedTables.insert(type);
  return loaded;
}

// Stores the table only after all its rows are parsed, so a failed load leaves no partly filled
// table in tableDic.
bool DataTableManager::LoadDataTable(const DataRowType* dataType, const std::shared_ptr<engine::TextAsset>& textAsset) {
  if (dataType == nullptr) {
    engine::Log::Error("LoadDataTable Error.dataType = null");
    return false;
  }
  if (!textAsset) {
    engine::Log::Error("LoadDataTable Error.textAsset = null");
    return false;
  }
  // Empty text fails without a log entry, yet LoadTableOf still marks the type as failed.
  if (textAsset->text.empty()) return false;
  if (!dataType->info) {
    engine::Log::Error("LoadDataTable Error.info = null");
    return false;
  }
  const std::shared_ptr<DataTableBase> table = dataType->makeTable ? dataType->makeTable() : nullptr;
  if (!table) {
    engine::Log::Error("LoadDataTable Error.table = null");
    return false;
  }
  try {
    table->Init(dataType->shortName, dataType->type, ParseData(*dataType, dataType->info, *textAsset));
  } catch (const DataTableException& e) {
    engine::Log::Error(std::string("LoadDataTable Error:") + e.what());
    return false;
  } catch (const std::exception& e) {
    engine::Log::Error("LoadDataTable Error:" + textAsset->address + ": " + e.what());
    return false;
  }
  tableDic[dataType->type] = table;
  return true;
}

DataRowList DataTableManager::ParseData(const DataRowType& type, const std::function<std::shared_ptr<IData>()>& info,
                                        const engine::TextAsset& textAsset) const {
  std::string_view text = textAsset.text;
  // Removes a UTF-8 byte order mark, which would otherwise become part of the first row's
  // identifier.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  DataRowList rows;
  std::unordered_set<std::string> ids;
  int lineNumber = 0;
  std::size_t start = 0;
  while (true) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    const std::string_view line = text.substr(start, end - start);
    // Counts empty lines too, so the numbers in messages match the line numbers of the text.
    ++lineNumber;
    if (!line.empty()) {
      std::shared_ptr<IData> row = info ? info() : nullptr;
      if (!row) throw DataTableException("no row could be made").AtLine(textAsset.address, lineNumber, type.shortName);
      try {
        // `line` is a view into the asset's text, so a row must copy what it keeps. A throw here
        // abandons the whole table.
        row->ParseDataRow(line);
      } catch (DataTableException& e) {
        e.AtLine(textAsset.address, lineNumber, type.shortName);
        throw;
      }
      // A fault the row reports this way is only logged, and the row stays in the table. It is
      // copied because AtLine changes the exception.
      if (const DataTableException* fault = row->GetRowFault()) {
        DataTableException located = *fault;
        located.AtLine(textAsset.address, lineNumber, type.shortName);
        engine::Log::Error(std::string("LoadDataTable Error:") + located.what());
      }
      if (ids.insert(row->GetID()).second) {
        rows.push_back(std::move(row));
      } else {
        engine::Log::Error("LoadDataTable Error:There is a duplicate id. typeName:" + type.shortName + ",data.Id:" + row->GetID() + ".");
      }
    }
    if (end >= text.size()) break;
    // Takes "\r\n" as one break: in "a\r\nb" the next line starts at 3. Otherwise each such break
    // would count as an extra empty line.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  return rows;
}

void DataTableManager::LoadAllTable() {
  Init();
  // The types are copied first, so the loop does not walk textAssetDic while tables load. A table
  // that fails does not stop the others.
  std::vector<std::type_index> types;
  for (const auto& [type, address] : textAssetDic) types.push_back(type);
  for (std::type_index type : types) LoadTableOf(type);
}

// Rows that callers still hold through shared_ptr stay alive. The addresses go too, and
// LoadAllTable finds them again through Init.
void DataTableManager::ReleaseAllTable() {
  tableDic.clear();
  textAssetDic.clear();
  m_FailedTables.clear();
}

}  // namespace Table
