/*
 * Fills a prop row by cell position, converting the type and count; an index changed here must
 * change in Columns too.
 */
#include "tables/TableProp.h"

#include "tables/DataRowReader.h"
#include "tables/DataTableExtension.h"

namespace Table {

void TableProp::ParseDataRow(std::string_view input) {
  const DataRowReader row(input, Columns);
  ID = row.Text(0);
  Name = row.Text(1);
  PropType = row.Read(2, DataTableExtension::ParseEnum<PropTypeEnum>);
  Icon = row.Text(3);
  ShowIcon = row.Text(4);
  ClearCount = row.Read(5, DataTableExtension::ParseInt);
}

}  // namespace Table
