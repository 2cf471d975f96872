// Fuzzes the data-table reader: the first byte picks one of the eight row types, the rest is a
// whole table text. Reading must give a table or a logged data error and nothing else (no
// other exception, no memory or undefined-behaviour error); every line of the text must read
// as a row or throw the table's own data error; and a table that loads must find each of its
// rows that has an identifier by that identifier.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "tables/DataTableException.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"
#include "tables/TableDecorateGroup.h"
#include "tables/TableGlobalParams.h"
#include "tables/TableGuide.h"
#include "tables/TableLevel.h"
#include "tables/TableProp.h"
#include "tables/TableSkin.h"
#include "tables/TableSkinGroup.h"

namespace {

template <class T>
void FeedLines(std::string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (!line.empty()) {
      T row;
      try {
        row.ParseDataRow(line);
      } catch (const Table::DataTableException&) {
      }
    }
    start = end + 1;
  }
}

template <class T>
void FeedTable(Table::DataTableManager& tables, std::string_view text) {
  FeedLines<T>(text);
  const Table::DataRowType* type = tables.FindRowType(Framework::TypeName<T>());
  if (type == nullptr) std::abort();
  auto asset = std::make_shared<engine::TextAsset>(engine::TextAsset{"Resources/TableData/Fuzz.txt", std::string(text)});
  if (!tables.LoadDataTable(type, asset)) return;
  const std::shared_ptr<Table::DataTable<T>> table = tables.GetDataTable<T>();
  if (!table) std::abort();
  // (A row whose identifier cell is empty loads but is found by no lookup.)
  for (const std::shared_ptr<const T>& row : table->GetAllData())
    if (!row->GetID().empty() && table->GetData(row->GetID()) == nullptr) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  Table::DataTableManager tables;
  switch (data[0] % 8) {
    case 0: FeedTable<Table::TableDecorate>(tables, text); break;
    case 1: FeedTable<Table::TableDecorateGroup>(tables, text); break;
    case 2: FeedTable<Table::TableGlobalParams>(tables, text); break;
    case 3: FeedTable<Table::TableGuide>(tables, text); break;
    case 4: FeedTable<Table::TableLevel>(tables, text); break;
    case 5: FeedTable<Table::TableProp>(tables, text); break;
    case 6: FeedTable<Table::TableSkin>(tables, text); break;
    default: FeedTable<Table::TableSkinGroup>(tables, text); break;
  }
  return 0;
}
