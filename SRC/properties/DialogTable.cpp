// Tables in dialogs (see DialogTable.h).
#include "properties/DialogTable.h"

#include <algorithm>

#include "platform/Dialog.h"
#include "platform/System.h"
#include "platform/Window.h"
#include "services/WindowUtilities.h"

namespace {

constexpr int kMargin = 6;  // pixels around the table

// A table of one column fills the client width that the title or the
// buttons give the dialog: widened by `extra` pixels, never an empty band
// beside a narrow list.
void FillClientWidth(DialogTableWindow& table, int extra) {
  if (table.columnCount != 1 || extra <= 0) return;
  table.widths[1] += extra;
  table.x[2] += extra;
  table.totalWidth += extra;
  table.place.right += extra;
  TableFitWindow(table);
}

}  // namespace

HWND CreateDialogTable(HWND dialog, DialogTableWindow& table, int columns, int headingLines,
                       const std::vector<int>* editLengths) {
  HWND window = TableWindowCreate(dialog);
  TableSetColumns(table, &DialogTableWindowRecord(), nullptr, columns, headingLines, editLengths);
  table.rowNumbers = false;
  table.place = RECT{kMargin, kMargin, kMargin + 200, kMargin + 100};
  return window;
}

namespace {

// The table's place for its columns and `rows` rows (between the layout's
// limits), the buttons in one row under it and the dialog around both;
// false when all stand as they are.
bool PlaceTableAndButtons(DialogTableWindow& table, int rows) {
  const DialogTableWindow::Layout& layout = table.layout;
  HWND dialog = layout.dialog;
  const int shown = std::clamp(rows, layout.minRows, layout.maxRows);
  const bool scrolls = rows > shown;
  const int edgeX = 2 * GetSystemMetrics(SM_CXEDGE), edgeY = 2 * GetSystemMetrics(SM_CYEDGE);
  const int width = table.totalWidth + (scrolls ? GetSystemMetrics(SM_CXVSCROLL) : 1) + edgeX;
  const int height = table.headingHeight + shown * table.rowHeight + edgeY;
  const RECT place{kMargin, kMargin, kMargin + width, kMargin + height};
  if (place.left == table.place.left && place.top == table.place.top && place.right == table.place.right &&
      place.bottom == table.place.bottom)
    return false;
  table.place = place;

  RECT unit{0, 0, 4, 8};
  MapDialogRect(dialog, &unit);
  const int top = kMargin + height + unit.bottom / 8 + kMargin / 2;
  int right = kMargin + width, bottom = top;
  for (const auto& [item, x] : layout.buttons) {
    HWND button = GetDlgItem(dialog, item);
    if (button == nullptr) continue;
    RECT box{};
    GetWindowRect(button, &box);
    const int left = x * unit.right / 4;
    SetWindowPos(button, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    right = std::max(right, left + (box.right - box.left));
    bottom = std::max(bottom, top + (box.bottom - box.top));
  }
  // Wide enough for the whole caption in the window manager's title bar.
  char title[256] = "";
  GetWindowText(dialog, title, sizeof title);
  const int caption = TitleBarWidth(title);
  right = std::max(right + kMargin, caption) - kMargin;
  FillClientWidth(table, right - (kMargin + width));
  RECT frame{0, 0, right + kMargin, bottom + kMargin};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLong(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLong(dialog, GWL_EXSTYLE)));
  SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
  return true;
}

}  // namespace

void DialogTableWindow::AdjustClientRect(RECT& area) {
  if (editable && layout.dialog != nullptr && !following_ && IsWindow(layout.dialog)) {
    following_ = true;
    if (PlaceTableAndButtons(*this, rowCount)) {
      // A dialog grown past the screen's edge comes back onto it.
      RECT box{};
      GetWindowRect(layout.dialog, &box);
      const RECT work = WorkArea();
      const int dx = std::min(work.right - box.right, 0), dy = std::min(work.bottom - box.bottom, 0);
      if (dx != 0 || dy != 0)
        SetWindowPos(layout.dialog, nullptr, std::max(box.left + dx, work.left), std::max(box.top + dy, work.top), 0,
                     0, SWP_NOSIZE | SWP_NOZORDER);
    }
    following_ = false;
  }
  area = place;
}

void LayoutDialogTable(HWND dialog, DialogTableWindow& table, int rows, int current, int minRows, int maxRows,
                       const std::vector<std::pair<int, int>>& buttons) {
  TableReset(table);
  TableSetRows(table, rows);
  table.currentRow = std::clamp(current, rows > 0 ? 1 : 0, rows);
  table.layout = DialogTableWindow::Layout{dialog, minRows, maxRows, buttons};
  TableShow(table);  // lays out the headings: widths, heading and row heights
  table.place = RECT{};
  PlaceTableAndButtons(table, rows);
  TableFitWindow(table);
  CenterWindowOnParent(dialog, 0);
  TableGoTo(table, table.currentRow);
  if (table.Window() != nullptr) SetFocus(table.Window());
}

void DialogTableRefused(TableWindow& table) {
  HWND window = table.Window();
  if (window == nullptr || !IsWindowVisible(window)) return;
  if (GetFocus() != window) SetFocus(window);
  TablePlaceCaret(table);
}
