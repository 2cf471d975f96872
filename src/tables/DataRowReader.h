#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tables/DataTableException.h"

namespace Table {

// The cells of one table line as a row type reads them: the line split at every tab, empty
// cells kept, cells beyond the row type's columns ignored. Made on the stack inside a row's
// ParseDataRow; it views the line, so it must not outlive it.
class DataRowReader {
public:
  // Splits `line`; throws DataTableException naming the first missing column when the line
  // has fewer cells than `columns` names.
  DataRowReader(std::string_view line, std::span<const std::string_view> columns);

  // Cell `cell` unchanged.
  std::string Text(std::size_t cell) const { return std::string(m_Cells[cell]); }
  // Cell `cell` read by `read` (a DataTableExtension reader); a throw is located at the cell.
  template <class Reader>
  auto Read(std::size_t cell, Reader&& read) const -> decltype(read(std::string_view{})) {
    try {
      return std::forward<Reader>(read)(m_Cells[cell]);
    } catch (DataTableException& e) {
      e.AtCell(static_cast<int>(cell), m_Columns[cell]);
      throw;
    }
  }
private:
  std::vector<std::string_view> m_Cells;
  std::span<const std::string_view> m_Columns;
};

}  // namespace Table
