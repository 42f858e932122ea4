// The values grids' shared behaviour; see PairsGrid.h.
#include "loads/PairsGrid.h"

#include <algorithm>

#include "loads/ListEdits.h"
#include "model/ContextMenus.h"
#include "platform/Menu.h"
#include "platform/Window.h"
#include "services/Frame.h"
#include "services/General.h"
#include "services/ListFrameState.h"
#include "services/NumberText.h"
#include "services/TableWindowSupport.h"

namespace {

// The most characters a value cell takes while editing; the row-number column gets 0.
constexpr int kCellLength = 14;

}  // namespace

// With 3 stored points Load makes a copy of 4 rows, and row 4 is the entry row; with results shown
// there is none.
bool PairsGrid::OnEntryRow() const {
  return !TableResultsShown() && currentRow == static_cast<int>(points_.size());
}

// Only a last pair of exact zeros counts as the entry row; cells typed as "0" hold the kept zero
// instead.
std::vector<FloatPair> PairsGrid::GivenPoints() const {
  std::vector<FloatPair> given = points_;
  if (!given.empty() && given.back().x == 0.0f && given.back().y == 0.0f) given.pop_back();
  return given;
}

// keepRow keeps the cursor row, clamped by Load to the new row count.
void PairsGrid::Reload() {
  if (Window() != nullptr && IsWindowVisible(Window())) Load(index_, true);
}

// Row r writes points_[r - 1], column 1 x and column 2 y; an empty cell stores 0, meaning not
// given. Retyping the stored value does not mark the copy changed.
void PairsGrid::StoreTyped(float typed) {
  FloatPair& point = points_[static_cast<std::size_t>(currentRow - 1)];
  const float value = typed == 0.0f && !g_EditFieldText.empty() ? kExplicitZero : typed;
  float& target = currentColumn == 1 ? point.x : point.y;
  if (value == target) return;
  target = value;
  changed_ = true;
}

// Never narrower than "0.000000", even with no points.
void PairsGrid::DefineColumns() {
  HDC dc = Dc();
  for (int column = 1; column <= 2 && column < static_cast<int>(widths.size()); ++column) {
    int width = 0;
    for (int line = 0; line < HeadingLines(); ++line) width = std::max(width, CellTextWidth(dc, HeadingText(column, line)));
    for (int row = 1; row <= static_cast<int>(points_.size()); ++row)
      width = std::max(width, CellTextWidth(dc, CellText(row, column, 0)));
    widths[static_cast<std::size_t>(column)] = std::max(width, CellTextWidth(dc, "0.000000"));
  }
}

bool PairsGrid::IsCellEditable(int row, int column) {
  return loaded_ && !TableResultsShown() && row >= 1 && (column == 1 || column == 2);
}

// Returning 0 drops the key.
int PairsGrid::FilterChar(int character) {
  if (character == ' ' || IsNotNumberChar(static_cast<char>(character))) return 0;
  return character;
}

// Enter on a stored row moves down one row. On the entry row it appends a fresh empty pair, which
// makes the typed pair a stored row, and then moves to the new entry row.
void PairsGrid::EnterRow(bool /*control*/) {
  if (currentRow < 1 || currentRow > static_cast<int>(points_.size())) return;
  const FloatPair& point = points_[static_cast<std::size_t>(currentRow - 1)];
  if (point.x == 0.0f) TableFieldRequired(RequiredField(1), 1);
  if (point.y == 0.0f) TableFieldRequired(RequiredField(2), 2);
  if (!OnEntryRow()) {
    TableGoTo(*this, currentRow + 1);
    return;
  }
  points_.push_back({0.0f, 0.0f});
  TableSetRows(*this, static_cast<int>(points_.size()));
  TableShow(*this);
  TableGoTo(*this, rowCount);
}

// For example, (2.5, 0) on row 2 of 4 waits for Enter, as does any entry row with something typed
// in it; (0, 0) never does.
bool PairsGrid::RowAwaitsEnter(int row) {
  if (!loaded_ || !editing || row < 1 || row > static_cast<int>(points_.size())) return false;
  const FloatPair& point = points_[static_cast<std::size_t>(row - 1)];
  const bool given = point.x != 0.0f || point.y != 0.0f;
  return given && (row == static_cast<int>(points_.size()) || point.x == 0.0f || point.y == 0.0f);
}

// The column is kept in returnColumn when TableLeaveRow does not let the row go.
bool PairsGrid::MustKeepFocus() {
  if (!RowAwaitsEnter(currentRow) || TableLeaveRow(*this)) return false;
  returnColumn = currentColumn;
  return true;
}

void PairsGrid::TakeBackTyping() {
  // Read before Load closes and rebuilds the table window.
  const bool focused = TableHasFocus(*this);
  // Dropped, not stored as the grid leaves the keyboard while it is shown again.
  changed_ = false;
  Load(index_, true);
  if (focused) TableShowFocus(*this);
}

// The empty pair goes before the cursor row, which keeps its number: at row 2 of 3 points, the old
// rows 2 and 3 become rows 3 and 4.
void PairsGrid::InsertRow() {
  const auto row = static_cast<std::size_t>(currentRow);
  if (TableResultsShown() || OnEntryRow() || row < 1 || row > points_.size() || points_[row - 1].x == 0.0f) {
    ErrorBeep();
    return;
  }
  points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(row - 1), FloatPair{0.0f, 0.0f});
  changed_ = true;
  TableSetRows(*this, static_cast<int>(points_.size()));
  TableShow(*this);
  TableGoTo(*this, currentRow);
}

void PairsGrid::DeleteRow() {
  const auto row = static_cast<std::size_t>(currentRow);
  // Refused silently; the entry row always stays, so the copy never empties.
  if (TableResultsShown() || OnEntryRow() || row < 1 || row > points_.size()) return;
  points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(row - 1));
  changed_ = true;
  TableSetRows(*this, static_cast<int>(points_.size()));
  TableShow(*this);
  TableGoTo(*this, std::min(currentRow, rowCount));
}

void PairsGrid::ContextMenu() {
  if (TableResultsShown() || frame == nullptr) return;
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, kInsertItemCommand, "&Insert");
  AppendMenu(menu, MF_STRING, kDeleteItemCommand, "&Delete");
  // Without TPM_RETURNCMD the chosen command reaches the frame window as WM_COMMAND.
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, popupPoint.x, popupPoint.y, 0, frame, nullptr);
  DestroyMenu(menu);
}

void PairsGrid::UpdateMenu() {
  if (menuMode != 1 || frameMenu == nullptr) return;
  const UINT state = MF_BYCOMMAND | (TableResultsShown() ? MF_GRAYED : MF_ENABLED);
  EnableMenuItem(frameMenu, kEditItemCommand, MF_BYCOMMAND | MF_GRAYED);
  EnableMenuItem(frameMenu, kInsertItemCommand, state);
  EnableMenuItem(frameMenu, kDeleteItemCommand, state);
}

void PairsGrid::AdjustClientRect(RECT& area) {
  HWND first = ListTableWindow(0);
  // A hidden names table leaves the area as it is; the min keeps left from passing right.
  if (first == nullptr || !IsWindowVisible(first)) return;
  RECT box{};
  GetWindowRect(first, &box);
  POINT corner{box.right, box.top};
  ScreenToClient(GetParent(first), &corner);
  area.left = std::min(corner.x + 4, area.right);
}

void PairsGrid::Load(std::size_t index, bool keepRow) {
  HWND window = ListTableWindow(1);
  if (window == nullptr) return;
  std::string name;
  std::vector<FloatPair> points;
  if (!Record(index, name, points)) {
    Hide();
    return;
  }
  const int row = currentRow;
  index_ = index;
  loaded_ = true;
  changed_ = false;
  points_ = std::move(points);
  if (!TableResultsShown()) points_.push_back({0.0f, 0.0f});
  static const std::vector<int> kLengths{0, kCellLength, kCellLength};
  // A nameless record shows read-only with no edit lengths: its points can be typed only once it
  // has a name.
  const bool editing = !TableResultsShown() && !name.empty();
  TableWindowClose(window);
  TableSetColumns(*this, RecordOfWindow(window), ListFrame().window, 2, HeadingLines(), editing ? &kLengths : nullptr);
  editable = editing;
  rowNumbers = true;
  TableReset(*this);
  TableSetRows(*this, static_cast<int>(points_.size()));
  // A cursor on row 5, with 2 new points plus the entry row, lands on row 3; the max keeps the
  // upper bound at least 1.
  currentRow = keepRow ? std::clamp(row, 1, std::max(rowCount, 1)) : 1;
  HWND names = ListTableWindow(0);
  // The two tables are linked both ways, so Tab runs between the names table and the grid.
  if (TableWindow* table = names != nullptr ? TableOfWindow(names) : nullptr) {
    table->followingTable = this;
    followingTable = table;
    table->partnerTable = this;
  }
  TableShow(*this);
  if (names != nullptr) TableWindowFit(names);
}

void PairsGrid::Hide() {
  loaded_ = false;
  changed_ = false;
  points_.clear();
  followingTable = nullptr;
  HWND names = ListTableWindow(0);
  if (TableWindow* table = names != nullptr ? TableOfWindow(names) : nullptr) {
    // Links and windows that another grid holds are left alone.
    if (table->followingTable == this) table->followingTable = nullptr;
    if (table->partnerTable == this) table->partnerTable = nullptr;
  }
  if (HWND window = ListTableWindow(1)) {
    if (TableOfWindow(window) == this) TableWindowClose(window);
    ShowWindow(window, SW_HIDE);
  }
}
