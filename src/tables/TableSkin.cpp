/*
 * Fills a skin row from four cells, all kept as text with no conversion.
 */
#include "tables/TableSkin.h"

#include "tables/DataRowReader.h"

namespace Table {

void TableSkin::ParseDataRow(std::string_view input) {
  const DataRowReader row(input, Columns);
  ID = row.Text(0);
  IconPath = row.Text(1);
  SpinePath = row.Text(2);
  SkinName = row.Text(3);
}

}  // namespace Table
