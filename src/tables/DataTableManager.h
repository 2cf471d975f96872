#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/Assets.h"
#include "framework/core/TypeName.h"
#include "tables/DataRowType.h"
#include "tables/DataTable.h"
#include "tables/DataTableBase.h"
#include "tables/IData.h"

namespace Table {

// Finds the table texts and builds one DataTable per row type at its first lookup.
//
// Table texts are the files of "assets/Resources/TableData/" under the content root whose
// name ends in ".txt", ".tsv" or ".bytes"; the file name without extension names the row type
// (Decorate.txt holds TableDecorate rows) and a file whose name maps to no registered row type
// is ignored. Loading is lazy: Init only lists the folder. A text with a data error is logged
// once with its file, line and cell ("LoadDataTable Error:..."), and the table then counts as
// missing: its lookups give none, without a message, until Init or LoadAllTable runs again.
// Main thread only.
class DataTableManager {
public:
  // The resource folder under the assets folder that holds the engine's built-in resources.
  static constexpr std::string_view ResourcesFolder = "Resources";
  // The folder of table texts inside the resource folder.
  static constexpr std::string_view dataTableParentPath = "TableData";
  // The prefix of every row type's short name.
  static constexpr std::string_view dataCodePrefix = "Table";
  // The namespace of the row types, as their full names spell it.
  static constexpr std::string_view DataTableNameSpace = "Table.";

  // The single manager of the game, made on first use with the eight game row types
  // registered and the table folder listed; it lives until the process ends.
  static DataTableManager& Inst();

  // A manager with the eight game row types registered and nothing discovered yet (tests
  // make their own; the game uses Inst()).
  DataTableManager();
  DataTableManager(const DataTableManager&) = delete;
  DataTableManager& operator=(const DataTableManager&) = delete;

  // Lists the table folder and records, for each registered row type not yet known, the first
  // asset (in file-name order) whose name maps to it; loads no table. Forgets earlier failures.
  void Init();

  // The table of row type T, loaded on first request; none when it is missing or broken.
  template <class T>
  std::shared_ptr<DataTable<T>> GetDataTable() {
    if (!LoadTableOf(typeid(T))) return nullptr;
    return std::dynamic_pointer_cast<DataTable<T>>(tableDic.at(typeid(T)));
  }
  // The row of type T with identifier `id`; none when the table or the row is missing.
  template <class T>
  std::shared_ptr<const T> GetDataTableByID(std::string_view id) {
    const std::shared_ptr<DataTable<T>> table = GetDataTable<T>();
    return table ? table->GetData(id) : nullptr;
  }
  // Whether the table of T is loaded, loading it now when an asset for T was found.
  template <class T>
  bool LoadDataTable() {
    return LoadTableOf(typeid(T));
  }
  // Builds the table of `dataType` from `textAsset` and registers it; false (with the error
  // log of the fault, or silently for an empty text) when it cannot be built.
  bool LoadDataTable(const DataRowType* dataType, const std::shared_ptr<engine::TextAsset>& textAsset);
  // Reads every row of `textAsset` with rows made by `info`: lines end at CR LF, LF or CR,
  // empty lines are skipped, a leading UTF-8 byte-order mark is ignored, and a duplicate
  // identifier keeps the first row and logs the duplicate-id error. Throws DataTableException
  // located at the file and line of the first row that does not read.
  DataRowList ParseData(const DataRowType& type, const std::function<std::shared_ptr<IData>()>& info,
                        const engine::TextAsset& textAsset) const;
  // Lists the table folder again and loads every table that is not loaded yet.
  void LoadAllTable();
  // Forgets every table and every found asset; nothing loads until Init runs again.
  void ReleaseAllTable();

  // Adds row type T (in namespace Table, default-constructible) to the types that assets may
  // map to; takes effect at the next Init.
  template <class T>
  void RegisterRowType() {
    static_assert(std::is_base_of_v<IData, T>, "a row type implements IData");
    DataRowType rowType;
    rowType.type = typeid(T);
    rowType.fullName = Framework::TypeName<T>();
    rowType.shortName = rowType.fullName.substr(rowType.fullName.rfind('.') + 1);
    if constexpr (std::is_default_constructible_v<T>) rowType.info = [] { return std::make_shared<T>(); };
    rowType.makeTable = [] { return std::make_shared<DataTable<T>>(); };
    m_RowTypes[rowType.type] = std::move(rowType);
  }
  // The registered row type with full name `fullName` ("Table.TableProp"), or none.
  const DataRowType* FindRowType(std::string_view fullName) const;
  // The asset address found for row type `type`, or empty.
  std::string GetAssetAddress(std::type_index type) const;

private:
  bool LoadTableOf(std::type_index type);

  std::map<std::type_index, DataRowType> m_RowTypes;
  std::unordered_map<std::type_index, std::shared_ptr<DataTableBase>> tableDic;
  std::unordered_map<std::type_index, std::string> textAssetDic;
  std::unordered_set<std::type_index> m_FailedTables;
};

}  // namespace Table
