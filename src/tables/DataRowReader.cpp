#include "tables/DataRowReader.h"

#include <algorithm>

namespace Table {

DataRowReader::DataRowReader(std::string_view line, std::span<const std::string_view> columns, std::size_t required) : m_Columns(columns) {
  required = std::min(required, columns.size());
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    m_Cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (m_Cells.size() < required) {
    throw DataTableException("missing; the line has " + std::to_string(m_Cells.size()) + " cell" + (m_Cells.size() == 1 ? "" : "s") +
                             ", the row type reads " + std::to_string(required))
        .AtCell(static_cast<int>(m_Cells.size()), columns[m_Cells.size()]);
  }
}

}  // namespace Table
