/*
 * Fills a parameter row from two cells, keeping the identifier as text and converting the value.
 */
#include "tables/TableGlobalParams.h"

#include "tables/DataRowReader.h"
#include "tables/DataTableExtension.h"

namespace Table {

void TableGlobalParams::ParseDataRow(std::string_view input) {
  const DataRowReader row(input, Columns);
  ID = row.Text(0);
  m_Param = row.Read(1, DataTableExtension::ParseInt);
}

}  // namespace Table
