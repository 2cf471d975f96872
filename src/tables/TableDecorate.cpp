/*
 * Fills a decoration row by cell position, converting the slot and default flag and keeping the
 * rest as text; the indexes must follow the order of Columns.
 */
#include "tables/TableDecorate.h"

#include "tables/DataRowReader.h"
#include "tables/DataTableExtension.h"

namespace Table {

void TableDecorate::ParseDataRow(std::string_view input) {
  const DataRowReader row(input, Columns);
  ID = row.Text(0);
  DecorateType = row.Read(1, DataTableExtension::ParseEnum<DecorateTypeEnum>);
  DecorateName = row.Text(2);
  Desc = row.Text(3);
  Group = row.Text(4);
  IsDefault = row.Read(5, DataTableExtension::ParseBool);
  IconPath = row.Text(6);
  ResPath = row.Text(7);
}

}  // namespace Table
