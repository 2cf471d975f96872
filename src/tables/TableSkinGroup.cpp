/*
 * Fills a skin group row from two cells, the second becoming a list of integer identifiers.
 */
#include "tables/TableSkinGroup.h"

#include "tables/DataRowReader.h"
#include "tables/DataTableExtension.h"

namespace Table {

void TableSkinGroup::ParseDataRow(std::string_view input) {
  const DataRowReader row(input, Columns);
  ID = row.Text(0);
  SkinArray = row.Read(1, DataTableExtension::ParseIntArr);
}

}  // namespace Table
