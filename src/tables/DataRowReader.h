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
  // has fewer cells than the first `required` columns (all of `columns` by default). The
  // columns after those are optional: a line that stops before them reads them as empty.
  DataRowReader(std::string_view line, std::span<const std::string_view> columns, std::size_t required);
  DataRowReader(std::string_view line, std::span<const std::string_view> columns) : DataRowReader(line, columns, columns.size()) {}

  // Whether the line has cell `cell` (an optional column may be left out).
  bool Has(std::size_t cell) const { return cell < m_Cells.size(); }
  // Cell `cell` unchanged; an optional cell the line leaves out is empty.
  std::string Text(std::size_t cell) const { return std::string(Cell(cell)); }
  // Cell `cell` read by `read` (a DataTableExtension reader); a throw is located at the cell.
  template <class Reader>
  auto Read(std::size_t cell, Reader&& read) const -> decltype(read(std::string_view{})) {
    try {
      return std::forward<Reader>(read)(Cell(cell));
    } catch (DataTableException& e) {
      e.AtCell(static_cast<int>(cell), m_Columns[cell]);
      throw;
    }
  }

private:
  std::string_view Cell(std::size_t cell) const { return cell < m_Cells.size() ? m_Cells[cell] : std::string_view{}; }

  std::vector<std::string_view> m_Cells;
  std::span<const std::string_view> m_Columns;
};

}  // namespace Table
