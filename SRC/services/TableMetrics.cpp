// Table layout metrics (see TableMetrics.h). Text widths are measured on the
// table window's own device context, which has the table font selected.
#include "services/TableMetrics.h"

#include <algorithm>

#include "platform/Gdi.h"
#include "platform/System.h"
#include "services/TableWindow.h"

namespace {

// Measures text on the table's own device context; without one it estimates the width as length
// times charWidth, so five characters at charWidth 8 give 40.
int WidthOf(const TableWindow& table, const char* text, int length) {
  HDC dc = table.Dc();
  if (dc == nullptr) return length * table.Metrics().charWidth;
  SIZE size{0, 0};
  GetTextExtentPoint32(dc, text, length, &size);
  return size.cx;
}

// Lays out one table. x holds columnCount+2 edges: x[1] ends the row-number strip and x[c+1] =
// x[c] + width + 2 margins. DefineColumns must fill widths[1..columnCount] before the edges are
// summed. With charHeight 12, lineGap 3 and two heading lines, the heading is 24+6 = 30, plus 3
// for each gap flag.
void LayoutOne(TableWindow& table) {
  const TableFontMetrics& m = table.Metrics();
  table.headingHeight = 0;
  if (table.headingLines > 0) {
    table.headingHeight = m.charHeight * table.headingLines + 2 * m.lineGap;
    if (table.gapAfterHeading1) table.headingHeight += m.lineGap;
    if (table.gapAfterHeading2) table.headingHeight += m.lineGap;
  }
  table.rowHeight = m.charHeight * table.linesPerRow + 2 * m.lineGap;
  const auto slots = static_cast<std::size_t>(table.columnCount) + 2;
  table.widths.resize(slots - 1, 0);
  table.x.assign(slots, 0);
  table.x[1] = table.rowNumbers ? RowNumberWidth(table) + 2 * m.cellMargin : 0;
  table.DefineColumns();
  // The columns a table measures may leave out the row being made (the
  // entry row past the records) that a library or a shape filled without
  // typing: its texts widen their columns now, not after Enter.
  if (table.editable)
    for (const int row : {table.currentRow, table.rowCount}) {
      // Skips a current row of 0, the same row seen twice only re-measures, and wide rows are not
      // measured against the columns.
      if (row < 1 || row > table.rowCount || (table.wideRows && table.IsWideRow(row))) continue;
      for (int c = 1; c <= table.columnCount; ++c) {
        int& width = table.widths[static_cast<std::size_t>(c)];
        // A column of width zero is hidden and stays hidden; its edge repeats the previous one.
        if (width == 0) continue;
        for (int line = 0; line < table.linesPerRow; ++line) {
          const std::string text = table.CellText(row, c, line);
          width = std::max(width, WidthOf(table, text.data(), static_cast<int>(text.size())));
        }
      }
    }
  for (int c = 1; c <= table.columnCount; ++c) {
    const int width = table.widths[static_cast<std::size_t>(c)];
    table.x[static_cast<std::size_t>(c) + 1] =
        table.x[static_cast<std::size_t>(c)] + (width == 0 ? 0 : width + 2 * m.cellMargin);
  }
  table.totalWidth = table.x[static_cast<std::size_t>(table.columnCount) + 1];
}

int ScrollBarWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

}  // namespace

// Derives spacing from the font: charWidth 8 and charHeight 12 give cellMargin 6, lineGap 3 and
// rowHeight 18.
TableFontMetrics MakeTableFontMetrics(int charWidth, int charHeight, int descent) {
  TableFontMetrics m;
  m.charWidth = charWidth;
  m.charHeight = charHeight;
  m.descent = descent;
  m.cellMargin = charWidth / 2 + 2;
  m.lineGap = charHeight / 12 + 2;
  m.rowHeight = charHeight + 2 * m.lineGap;
  return m;
}

void TableLayoutHeadings(TableWindow& table) {
  // Follows the chain of following tables, stopping at a null or when the chain comes back to the
  // first, so a ring is laid out once.
  for (TableWindow* t = &table; t != nullptr; t = t->followingTable) {
    LayoutOne(*t);
    if (t->followingTable == &table) break;
  }
}

int TableRowTextHeight(const TableWindow& table, int kind) {
  const TableFontMetrics& m = table.Metrics();
  // Integer arithmetic: with lineGap 3, kind 1 is 4 + charHeight and kind 2 is 7 + 2·charHeight;
  // any other kind is 0.
  if (kind == 1) return m.lineGap * 3 / 2 + m.charHeight;
  if (kind == 2) return m.lineGap * 5 / 2 + 2 * m.charHeight;
  return 0;
}

int NodeColumnWidth(const TableWindow& table) { return WidthOf(table, "0000A", 5); }

int RowNumberWidth(const TableWindow& table) {
  // The strip widens with the digits of rowCount: up to 99 rows it fits two digits.
  if (table.rowCount > 999) return WidthOf(table, "0000", 4);
  if (table.rowCount > 99) return WidthOf(table, "000", 3);
  return WidthOf(table, "00", 2);
}

// The top of a row; TableRowY gives its bottom, which is the next row's top.
int TableRowTopY(const TableWindow& table, int row) {
  return table.rowHeight * (row - 1) + table.headingHeight;
}

int TableRowY(const TableWindow& table, int row) { return table.rowHeight * row + table.headingHeight; }

int TableRowsBottomY(const TableWindow& table) {
  return table.rowHeight * table.rowCount + table.headingHeight;
}

int TableRightX(const TableWindow& table) {
  const int right = table.x[static_cast<std::size_t>(table.columnCount) + 1];
  return table.alwaysScroll ? right + ScrollBarWidth() : right;
}

int TableColumnX(const TableWindow& table, int visibleRows) {
  const int right = table.x[static_cast<std::size_t>(table.columnCount) + 1];
  // The scroll bar's width is added only when rows overflow the visible ones or the table always
  // scrolls.
  return table.rowCount > visibleRows || table.alwaysScroll ? right + ScrollBarWidth() : right;
}

int TableVisibleRowsFor(const TableWindow& table, int height) {
  if (table.rowHeight <= 0) return 1;
  // At least one row: height 200, heading 30 and rowHeight 18 give 9.
  return std::max(1, (height - table.headingHeight) / table.rowHeight);
}

int TableFitRows(TableWindow& table, int height) {
  table.visibleRows = TableVisibleRowsFor(table, height);
  return TableColumnX(table, table.visibleRows);
}

int TableEditCaretX(const TableWindow& table, int position) {
  // The caret position is clamped to the edit text and measured from the current column's left
  // edge.
  const int count = std::clamp(position, 0, table.EditLength());
  const int width = count < 1 ? 0 : WidthOf(table, table.editBuffer.data(), count);
  return width + table.x[static_cast<std::size_t>(table.currentColumn)];
}
