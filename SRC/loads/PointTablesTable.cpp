// The names table of the named point tables; see PointTablesTable.h. Row r
// shows record r - 1; the last row is the spare record.
#include "loads/PointTablesTable.h"

#include <algorithm>

#include "loads/ListEdits.h"
#include "model/ContextMenus.h"
#include "model/EditSteps.h"
#include "model/Model.h"
#include "model/UndoFiles.h"
#include "platform/Menu.h"
#include "platform/Window.h"
#include "printing/ReportOutput.h"
#include "services/Frame.h"
#include "services/General.h"
#include "services/ListFrameState.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/TableWindowSupport.h"
#include "services/ViewRequests.h"

namespace {

// The places of the File and Edit menus in the List frame's menu bar; separators are found by
// place, because they have no command.
constexpr int kFilePosition = 0;
constexpr int kEditPosition = 1;
// The kind's File items go before this item, with a separator (this id) after them.
constexpr int kPrintCommand = 106;
constexpr int kSeparatorCommand = 276;

bool IsKindItem(const PointTablesKind& kind, UINT id) {
  return std::any_of(kind.fileItems.begin(), kind.fileItems.end(),
                     [id](const PointTablesKind::MenuItem& item) { return static_cast<UINT>(item.command) == id; });
}

// The kind's items and the separator after them, found by place: a
// separator has no command to be found by.
void RemoveFileItems(const PointTablesKind& kind, HMENU file) {
  // Finds the first of the kind's items, then deletes it and the ones after it. Each deletion
  // moves the next item into the same place, so `position` stays put. An ID of 0 right after them
  // is the separator, and it is removed as well.
  for (int position = 0; position < GetMenuItemCount(file); ++position) {
    if (!IsKindItem(kind, GetMenuItemID(file, position))) continue;
    while (position < GetMenuItemCount(file) && IsKindItem(kind, GetMenuItemID(file, position)))
      DeleteMenu(file, static_cast<UINT>(position), MF_BYPOSITION);
    if (position < GetMenuItemCount(file) && GetMenuItemID(file, position) == 0)
      DeleteMenu(file, static_cast<UINT>(position), MF_BYPOSITION);
    return;
  }
}

}  // namespace

// Ensuring the blank spare on every call keeps the mapping of row r to record r - 1 and makes the
// last row the spare.
NamedPointsList& PointTablesTable::List() const {
  NamedPointsList& list = grid_.Kind().list(TheModel());
  EnsureTrailingBlank(list);
  return list;
}

// Rows 1 .. size have records; any other row, including 0, gives null.
NamedPoints* PointTablesTable::EntryOfRow(int row) const {
  NamedPointsList& list = List();
  if (row < 1 || row > static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(row - 1)];
}

// Visible is not enough: the List window must also be showing this table and not another one.
bool PointTablesTable::Shown() const {
  return Window() != nullptr && IsWindowVisible(Window()) && TableOfWindow(Window()) == this;
}

// With the table hidden or no row current, this is the spare (last) record; otherwise the current
// row's record, never past the last.
std::size_t PointTablesTable::CurrentEntry() const {
  const std::size_t last = List().size() - 1;
  if (!Shown() || currentRow < 1) return last;
  return std::min(static_cast<std::size_t>(currentRow - 1), last);
}

// While results are shown, only saved records get rows, with no spare. The row is clamped to 1 ..
// rowCount, and to 1 when there are no rows; the grid follows the current record or is hidden.
void PointTablesTable::Refresh(int row) {
  NamedPointsList& list = List();
  const int saved = static_cast<int>(SavedPointTableCount(list));
  const int rows = TableResultsShown() ? saved : static_cast<int>(list.size());
  TableSetCountTitle(*this, kind_.title, saved);
  TableSetRows(*this, rows);
  TableShowFocus(*this);
  TableGoTo(*this, std::clamp(row, 1, std::max(rowCount, 1)));
  if (rowCount > 0)
    grid_.Load(CurrentEntry());
  else
    grid_.Hide();
}

// False when the table is not shown, so the command is left to others. A read while results are
// shown is swallowed (true) and does nothing.
bool PointTablesTable::ListCommand(HWND window, int command) {
  if (!Shown()) return false;
  if (command == kind_.readCommand) {
    if (TableResultsShown()) return true;
    // Points typed in the grid are committed first, so that the read works on the list as edited.
    grid_.Commit();
    // The table shows what was read before the message telling of it: the
    // grid paints its own copy of the points, which only a refresh renews.
    RunEdit(window, [&] { return kind_.readTextFile(window, CurrentEntry(), [&] { Refresh(currentRow); }); });
    return true;
  }
  if (command == kind_.exportCommand) {
    grid_.Commit();
    // Committed first, so the export holds the grid's latest points.
    kind_.exportAll(window);
    return true;
  }
  return false;
}

void PointTablesTable::Open() {
  HWND window = ListTableWindow(0);
  TableWindowRecord* record = RecordOfWindow(window);
  if (record == nullptr) return;
  TableWindowClose(window);
  // Indexed by column: column 1, the name, is limited to kPointTableNameLength characters.
  static const std::vector<int> kEditLengths{0, static_cast<int>(kPointTableNameLength)};
  TableSetColumns(*this, record, ListFrame().window, 1, 1, &kEditLengths);
  editable = true;
  SetCurrentListOpener(opener_);
  // Reopens on the row it was on, at least row 1.
  Refresh(std::max(currentRow, 1));
}

void PointTablesTable::DefineColumns() {
  HDC dc = Dc();
  // At least three times the heading's width (a heading 30 wide gives 90), widened to the longest
  // name.
  int width = 3 * CellTextWidth(dc, "Name");
  for (const NamedPoints& record : List()) width = std::max(width, CellTextWidth(dc, record.name));
  if (widths.size() > 1) widths[1] = width;
}

std::string PointTablesTable::HeadingText(int column, int line) { return column == 1 && line == 0 ? "Name" : ""; }

std::string PointTablesTable::CellText(int row, int column, int /*line*/) {
  const NamedPoints* record = EntryOfRow(row);
  return record != nullptr && column == 1 ? record->name : std::string();
}

// Only the name column of real rows can be edited, and nothing while results are shown.
bool PointTablesTable::IsCellEditable(int row, int column) {
  return !TableResultsShown() && column == 1 && row >= 1;
}

void PointTablesTable::StoreCell() {
  NamedPoints* record = EntryOfRow(currentRow);
  if (record == nullptr) return;
  const std::string name = KeptTableName(g_EditFieldText);
  if (name.empty()) TableFieldRequired("Name", 1);
  // Shown with the character made visible: a line end or a tab would break
  // the message where it stands.
  if (HoldsControlCharacter(name))
    throw FormatFieldError(kind_.fieldName, VisibleText(g_EditFieldText), "may not hold a control character");
  // The record's own row is not counted as a duplicate, so storing a name unchanged in case or
  // spacing still passes.
  const int other = FindPointTable(List(), name);
  if (other >= 0 && other != currentRow - 1) ThrowFieldError(kind_.fieldName, "is already defined");
  // An unchanged name makes no edit step.
  if (name == record->name) return;
  RunEdit(frame, [&] {
    // Only a record that already had a name asks first and carries the new name into its
    // references; naming the spare asks nothing.
    if (!record->name.empty()) {
      if (!ConfirmChange(frame, kind_.renameLabel, record->name, name)) return false;
      kind_.renameReferences(TheModel(), record->name, name);
    }
    record->name = name;
    return true;
  }, EditMessage::GoesOn, EditRefusal::Thrown);
  // A record just named takes points in the grid.
  if (!record->name.empty() && grid_.Index() == static_cast<std::size_t>(currentRow - 1)) grid_.Load(grid_.Index(), true);
  // A name typed into the spare record makes a record before its row is
  // left (the list as it is: the spare's successor comes with the row).
  TableSetCountTitle(*this, kind_.title, static_cast<int>(SavedPointTableCount(grid_.Kind().list(TheModel()))));
}

// The grid is committed first, so that points just typed count in the check for points below.
void PointTablesTable::EnterRow(bool /*control*/) {
  grid_.Commit();
  const NamedPoints* record = EntryOfRow(currentRow);
  // The blank record after the last one, untouched: nothing to enter.
  if (record == nullptr || (currentRow == static_cast<int>(List().size()) && IsBlankPointTable(*record))) return;
  if (record->name.empty()) TableFieldRequired("Name", 1);
  if (record->points.empty()) throw std::string(kind_.valuesRequired);
  const int row = currentRow;
  // Rows before the last just move down; on the last row the list is refreshed with a fresh spare
  // after it.
  if (row < rowCount) {
    TableGoTo(*this, row + 1);
    return;
  }
  EnsureTrailingBlank(List());
  Refresh(row + 1);
}

// Unnamed rows, the blank spare among them, cannot have a record inserted before them. The new
// blank record takes the current row, and the record that was there moves down.
void PointTablesTable::InsertRow() {
  const NamedPoints* record = EntryOfRow(currentRow);
  if (TableResultsShown() || record == nullptr || record->name.empty()) {
    ErrorBeep();
    return;
  }
  grid_.Commit();
  const int row = currentRow;
  RunEdit(frame, [&] {
    List().insert(List().begin() + (row - 1), NamedPoints{});
    return true;
  }, EditMessage::GoesOn, EditRefusal::Thrown);
  Refresh(row);
}

void PointTablesTable::DeleteRow() {
  NamedPoints* record = EntryOfRow(currentRow);
  if (TableResultsShown() || record == nullptr) return;
  grid_.Commit();
  // A record used elsewhere in the model is refused with a message, and the list stays as it was.
  if (kind_.inUse(TheModel(), record->name)) {
    ErrorBeep();
    ShowTableMessage(Window(), std::string(kind_.fieldName) + " " + record->name + " is in use, it cannot be deleted",
                     TableMessageKind::Error);
    return;
  }
  const int row = currentRow;
  RunEdit(frame, [&] {
    // The last row is the spare: it is cleared, not erased, and the edit reports a change only if
    // it held something.
    if (row == static_cast<int>(List().size())) {
      const bool changed = !IsBlankPointTable(*record);
      *record = NamedPoints{};
      return changed;
    }
    List().erase(List().begin() + (row - 1));
    return true;
  }, EditMessage::GoesOn, EditRefusal::Thrown);
  // The cursor stays on the same row, which now shows the next record.
  Refresh(row);
}

// The points are edited in the grid beside the table; the names table has
// nothing more to open.
void PointTablesTable::EditCurrentItem() {}

// Loading is skipped when the grid already holds this record and is the table in the second List
// window.
void PointTablesTable::CurrentRowChanged() {
  HideHighlight();
  if (!Shown() || rowCount < 1) return;
  const std::size_t entry = CurrentEntry();
  if (grid_.Index() == entry && TableOfWindow(ListTableWindow(1)) == &grid_) return;
  // The points of the record being left are committed before the grid loads another one.
  grid_.Commit();
  grid_.Load(entry);
}

// A row the user has begun, neither blank nor finished: it lacks a name or points.
bool PointTablesTable::RowAwaitsEnter(int row) {
  const NamedPoints* record = EntryOfRow(row);
  if (!editing || record == nullptr || TableResultsShown() || IsBlankPointTable(*record)) return false;
  return record->name.empty() || record->points.empty();
}

// An unnamed row keeps the focus with a message, unless it is the untouched spare, which may be
// left freely.
bool PointTablesTable::MustKeepFocus() {
  NamedPoints* record = EntryOfRow(currentRow);
  if (record == nullptr || TableResultsShown()) return false;
  if (record->name.empty()) {
    if (currentRow == static_cast<int>(List().size()) && IsBlankPointTable(*record)) return false;
    ShowTableMessage(Window(), "Name is required", TableMessageKind::Error);
    return true;
  }
  // A named spare record becomes a record of its own with a new spare after it.
  if (currentRow == static_cast<int>(List().size())) {
    EnsureTrailingBlank(List());
    TableSetCountTitle(*this, kind_.title, static_cast<int>(SavedPointTableCount(List())));
    TableSetRows(*this, static_cast<int>(List().size()));
  }
  return false;
}

// The chosen command goes to the frame, which runs it as it would the menu's Insert or Delete.
void PointTablesTable::ContextMenu() {
  if (frame == nullptr || TableResultsShown()) return;
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, kInsertItemCommand, "&Insert");
  AppendMenu(menu, MF_STRING, kDeleteItemCommand, "&Delete");
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, popupPoint.x, popupPoint.y, 0, frame, nullptr);
  DestroyMenu(menu);
}

void PointTablesTable::UpdateMenu() {
  UpdateTableEditMenu(*this);
  // The points are edited in the grid and EditCurrentItem does nothing, so the Edit item is greyed
  // here.
  if (menuMode == 1 && frameMenu != nullptr) EnableMenuItem(frameMenu, kEditItemCommand, MF_BYCOMMAND | MF_GRAYED);
}

// The kind's items are removed first, so that calling this again never doubles them. The items on
// offer then go before Print, followed by a separator. Insert is added to Edit only when
// GetMenuState reports it missing (-1).
void PointTablesTable::SetMenus(bool shown) {
  HMENU menu = ListFrame().menu;
  if (menu == nullptr) return;
  if (HMENU file = GetSubMenu(menu, kFilePosition)) {
    RemoveFileItems(kind_, file);
    if (shown) {
      const Model& model = TheModel();
      for (const PointTablesKind::MenuItem& item : kind_.fileItems)
        if (item.offered == nullptr || item.offered(model))
          InsertMenu(file, kPrintCommand, MF_BYCOMMAND | MF_STRING, static_cast<UINT_PTR>(item.command), item.text);
      InsertMenu(file, kPrintCommand, MF_BYCOMMAND | MF_SEPARATOR, kSeparatorCommand, nullptr);
    }
  }
  if (HMENU edit = GetSubMenu(menu, kEditPosition)) {
    if (shown && GetMenuState(edit, kInsertItemCommand, MF_BYCOMMAND) == static_cast<UINT>(-1))
      InsertMenu(edit, kDeleteItemCommand, MF_BYCOMMAND | MF_STRING, kInsertItemCommand, "&Insert\tCtrl+Ins");
    EnableMenuItem(edit, kEditItemCommand, MF_BYCOMMAND | (shown ? MF_GRAYED : MF_ENABLED));
  }
  // Export proposes the kind's file name only while this table is shown.
  g_CsvExportDefaultName = shown ? kind_.csvName : "";
  if (ListFrame().window != nullptr) DrawMenuBar(ListFrame().window);
}

// While results are shown, the File and Edit menus are left as they are.
void PointTablesTable::Prepare() {
  if (!TableResultsShown()) SetMenus(true);
}

// The grid's points are committed before it hides, and the menus get back the items this table
// changed.
void PointTablesTable::Close() {
  grid_.Commit();
  grid_.Hide();
  SetMenus(false);
}

// Gives the title and the saved count, with no layout rows to highlight.
bool PointTablesTable::RowOfCurrentLayoutRow(ItemListEntries& entries) {
  entries.title = kind_.title;
  entries.count = static_cast<int>(SavedPointTableCount(List()));
  entries.layoutRows.clear();
  return false;
}
