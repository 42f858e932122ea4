// The "Spectrums" list and the menu changes it brings to the List window
// (see SpectraTable.h). Row r shows spectrum r - 1; the last row is the
// blank entry.
#include "loads/SpectraTable.h"

#include <algorithm>

#include "loads/ListEdits.h"
#include "loads/SpectrumFiles.h"
#include "loads/SpectrumLibrary.h"
#include "loads/SpectrumLibraryWindow.h"
#include "loads/SpectrumPrint.h"
#include "loads/SpectrumValuesGrid.h"
#include "model/ContextMenus.h"
#include "model/EditSteps.h"
#include "model/ListWindow.h"
#include "model/Model.h"
#include "model/UndoFiles.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"
#include "platform/Window.h"
#include "records/PointTables.h"
#include "records/Spectrum.h"
#include "services/Frame.h"
#include "services/General.h"
#include "services/ListFrameState.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/TableWindowSupport.h"

namespace {

// The edit length of the Name column; kEditLengths gives 0 for column 0 and this for column 1.
constexpr int kNameLength = 31;
// The places of the File and Options submenus in the List window's menu bar, then the command ids
// the list inserts, swaps or inserts before.
constexpr int kFilePosition = 0;
constexpr int kOptionsPosition = 3;
constexpr int kPrintCommand = 106;
constexpr int kLibraryCommand = 270;
constexpr int kReadCommand = 250;
constexpr int kExportCommand = 351;
constexpr int kSeparatorCommand = 276;
constexpr int kUnitsCommand = 431;
constexpr int kOptionsCommand = 306;

Model& M() { return TheModel(); }
// An empty list gets one blank spectrum first, so List() is never empty; List().back() and
// List().size() - 1 below rely on that.
SpectrumList& List() {
  if (M().spectra.empty()) AppendBlankSpectrum(M().spectra);
  return M().spectra;
}

// The List window's first table window may be bound to another list, so visible alone is not
// enough: it must also be bound to this table.
bool Shown(const SpectraTable& table) {
  return table.Window() != nullptr && IsWindowVisible(table.Window()) && TableOfWindow(table.Window()) == &table;
}

bool IsBlankEntry(const ResponseSpectrum& spectrum) { return spectrum.name.empty() && spectrum.points.empty(); }

// Row r is spectrum r - 1: with 3 entries, row 3 is index 2, and rows 0 and 4 give null.
ResponseSpectrum* EntryOfRow(int row) {
  SpectrumList& list = List();
  if (row < 1 || row > static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(row - 1)];
}

// While results are shown the trailing blank entry gets no row: 4 entries ending in a blank show 3
// rows; otherwise every entry, the spare included, has one.
int VisibleRows() {
  const int size = static_cast<int>(List().size());
  return TableResultsShown() && size > 0 && IsBlankEntry(List().back()) ? size - 1 : size;
}

const char* Title() { return SpectrumLibraryEditing() ? "Spectrum Library" : "Spectrums"; }

// The caption counts the spectra; a name typed into the spare entry makes
// one, before its row is entered.
void ShowCount(SpectraTable& table) {
  TableSetCountTitle(table, Title(), SpectrumCount(List()));
  if (SpectrumLibraryEditing()) ShowSpectrumLibraryTitle();
}

// Brings caption, row count and grid in line with the list after it changed; the grid is loaded
// with the current entry, or hidden when no row is left.
void Refresh(SpectraTable& table, int row) {
  ShowCount(table);
  TableSetRows(table, VisibleRows());
  TableShowFocus(table);
  // The row is clamped into the rows now shown: row 7 of 5 goes to 5, row 0 to 1; the max keeps
  // clamp's upper bound at 1 or more when there are no rows.
  TableGoTo(table, std::clamp(row, 1, std::max(table.rowCount, 1)));
  if (table.rowCount > 0)
    TheSpectrumValuesGrid().Load(SpectraTableCurrentEntry());
  else
    TheSpectrumValuesGrid().Hide();
}

// The values grid's changes go into their spectrum before the list changes.
void CommitGrid() { TheSpectrumValuesGrid().Commit(); }

// The four items the list puts before Print: Library, Read Spectrum,
// Export and a separator, which has no command to be found by; they go by
// their place, after Library.
void RemoveFileItems(HMENU file) {
  // Each deletion at the same position shifts the next item into it, so four deletions remove
  // Library and the three items after it; without Library nothing is removed.
  for (int position = 0; position < GetMenuItemCount(file); ++position) {
    if (GetMenuItemID(file, position) != static_cast<UINT>(kLibraryCommand)) continue;
    for (int item = 0; item < 4; ++item) DeleteMenu(file, static_cast<UINT>(position), MF_BYPOSITION);
    return;
  }
}

// Removing the File items before inserting them keeps each showing of the table (Prepare) from
// adding a second set.
void SetMenus(bool shown) {
  HMENU menu = ListFrame().menu;
  // The library's window has a menu of its own.
  if (menu == nullptr || SpectrumLibraryEditing()) return;
  // Shown, the Units item becomes the spectrum options command; hidden, it goes back, with its
  // Ctrl+U shortcut text.
  if (HMENU options = GetSubMenu(menu, kOptionsPosition)) {
    if (shown)
      ModifyMenu(options, kUnitsCommand, MF_BYCOMMAND | MF_STRING, kOptionsCommand, "&Spectrum...");
    else
      ModifyMenu(options, kOptionsCommand, MF_BYCOMMAND | MF_STRING, kUnitsCommand, "&Units...\tCtrl+U");
  }
  if (TableResultsShown()) return;
  if (HMENU file = GetSubMenu(menu, kFilePosition)) {
    RemoveFileItems(file);
    if (shown) {
      // Each item goes in just before Print, so they end in the order Library, Read Spectrum,
      // Export, separator.
      InsertMenu(file, kPrintCommand, MF_BYCOMMAND | MF_STRING, kLibraryCommand, "&Library...");
      InsertMenu(file, kPrintCommand, MF_BYCOMMAND | MF_STRING, kReadCommand, "&Read Spectrum...");
      InsertMenu(file, kPrintCommand, MF_BYCOMMAND | MF_STRING, kExportCommand, "&Export...");
      InsertMenu(file, kPrintCommand, MF_BYCOMMAND | MF_SEPARATOR, kSeparatorCommand, nullptr);
    }
  }
  // The menu bar is redrawn so the changed items show at once.
  if (ListFrame().window != nullptr) DrawMenuBar(ListFrame().window);
}


}  // namespace

// One table for the whole program, made on the first call.
SpectraTable& TheSpectraTable() {
  static SpectraTable table;
  return table;
}

// The Name column is at least three widths of "Name" and widens to the longest spectrum name;
// widths[1] is only set when that column exists.
void SpectraTable::DefineColumns() {
  HDC dc = Dc();
  auto measure = [dc](const std::string& text) { return CellTextWidth(dc, text); };
  int width = 3 * measure("Name");
  for (const ResponseSpectrum& spectrum : List()) width = std::max(width, measure(spectrum.name));
  if (widths.size() > 1) widths[1] = width;
}

std::string SpectraTable::HeadingText(int column, int line) { return column == 1 && line == 0 ? "Name" : ""; }

std::string SpectraTable::CellText(int row, int column, int /*line*/) {
  const ResponseSpectrum* spectrum = EntryOfRow(row);
  return spectrum != nullptr && column == 1 ? spectrum->name : std::string();
}

// A space typed into an empty field gives 0 in its place, so a name cannot start with a space.
int SpectraTable::FilterChar(int character) { return character == ' ' && EditLength() == 0 ? 0 : character; }

void SpectraTable::StoreCell() {
  ResponseSpectrum* spectrum = EntryOfRow(currentRow);
  if (spectrum == nullptr) return;
  // The checks run in order: required, control characters, a name another row has, then an
  // unchanged name, which stores nothing and makes no edit.
  const std::string name = KeptTableName(g_EditFieldText);
  if (name.empty()) TableFieldRequired("Name", 1);
  // Shown with the character made visible: a line end or a tab would break
  // the message where it stands.
  if (HoldsControlCharacter(name))
    throw FormatFieldError("Spectrum", VisibleText(g_EditFieldText), "may not hold a control character");
  const int other = FindSpectrum(List(), name);
  // The row's own spectrum (index currentRow - 1) having this name is no duplicate.
  if (other >= 0 && other != currentRow - 1) ThrowFieldError("Spectrum", "is already defined");
  if (name == spectrum->name) return;
  // A named spectrum is renamed through RenameSpectrum, which also carries the name into the
  // spectrum load; a declined confirmation returns false, so the edit counts as no change.
  RunEdit(frame, [&] {
    if (!spectrum->name.empty()) {
      if (!ConfirmChange(frame, "Spectrum name", spectrum->name, name)) return false;
      RenameSpectrum(M().spectra, M().spectrumLoad, spectrum->name, name);
      return true;
    }
    spectrum->name = name;
    return true;
  }, EditMessage::GoesOn, EditRefusal::Thrown);
  ShowCount(*this);
  // A spectrum just named takes points in the grid.
  SpectrumValuesGrid& grid = TheSpectrumValuesGrid();
  if (grid.Loaded() && grid.Index() == static_cast<std::size_t>(currentRow - 1)) grid.Load(grid.Index(), true);
}

// Example: 3 spectra and the spare give 4 rows; Enter on row 2 moves to row 3, while Enter on row
// 4, once named and given points, appends a new spare and refreshes at row 5.
void SpectraTable::EnterRow(bool /*control*/) {
  const ResponseSpectrum* spectrum = EntryOfRow(currentRow);
  // The blank entry after the last spectrum, untouched: nothing to enter.
  if (spectrum == nullptr || (currentRow == static_cast<int>(List().size()) && IsBlankEntry(*spectrum))) return;
  if (spectrum->name.empty()) TableFieldRequired("Name", 1);
  if (spectrum->points.empty()) throw std::string("Spectrum values are required");
  const int row = currentRow;
  if (row < rowCount) {
    TableGoTo(*this, row + 1);
    return;
  }
  // Only a non-blank last entry gets a spare after it, so no two blanks end the list.
  if (!IsBlankEntry(List().back())) AppendBlankSpectrum(List());
  Refresh(*this, row + 1);
}

// The spare row and unnamed rows take no insert and beep; the grid is committed first, as the
// indices shift.
void SpectraTable::InsertRow() {
  const ResponseSpectrum* spectrum = EntryOfRow(currentRow);
  if (spectrum == nullptr || spectrum->name.empty()) {
    ErrorBeep();
    return;
  }
  CommitGrid();
  const int row = currentRow;
  // The blank copies the interpolations, abscissa kind and ordinate unit of the spectrum it goes
  // before, and takes its index, so it stays on the current row and the named one moves down.
  RunEdit(frame, [&] {
    ResponseSpectrum blank;
    blank.logInterpolation1 = spectrum->logInterpolation1;
    blank.logInterpolation2 = spectrum->logInterpolation2;
    blank.periodAbscissa = spectrum->periodAbscissa;
    blank.ordinateUnit = spectrum->ordinateUnit;
    List().insert(List().begin() + (row - 1), blank);
    return true;
  }, EditMessage::GoesOn, EditRefusal::Thrown);
  Refresh(*this, row);
}

void SpectraTable::DeleteRow() {
  ResponseSpectrum* spectrum = EntryOfRow(currentRow);
  if (spectrum == nullptr) return;
  CommitGrid();
  // A library's spectra are used by no spectrum load.
  if (!SpectrumLibraryEditing() && IsSpectrumInUse(M().spectrumLoad, spectrum->name)) {
    ErrorBeep();
    ShowErrorMessage(frame, "Spectrum " + spectrum->name + " is in use, it cannot be deleted");
    return;
  }
  const int row = currentRow;
  // The last entry is cleared, not erased, so the list keeps its spare; the edit reports a change
  // only if it held a name or points. Other rows are erased, and Refresh clamps the row.
  RunEdit(frame, [&] {
    if (row == static_cast<int>(List().size())) {
      const bool changed = !spectrum->name.empty() || !spectrum->points.empty();
      spectrum->name.clear();
      spectrum->points.clear();
      return changed;
    }
    List().erase(List().begin() + (row - 1));
    return true;
  }, EditMessage::GoesOn, EditRefusal::Thrown);
  Refresh(*this, row);
}

// The spectrum's points are edited in the values grid that comes with the
// spectrum library; the list itself has nothing more to open.
void SpectraTable::EditCurrentItem() {}

// Nothing is done when the grid already holds this entry and is the List window's second table;
// otherwise the old entry's edits are committed before the new one is loaded.
void SpectraTable::CurrentRowChanged() {
  if (!Shown(*this) || rowCount < 1) return;
  SpectrumValuesGrid& grid = TheSpectrumValuesGrid();
  const std::size_t entry = SpectraTableCurrentEntry();
  if (grid.Loaded() && grid.Index() == entry && TableOfWindow(ListTableWindow(1)) == &grid) return;
  grid.Commit();
  grid.Load(entry);
}

bool SpectraTable::RowAwaitsEnter(int row) {
  const ResponseSpectrum* spectrum = EntryOfRow(row);
  // Only while editing and with results not shown does a row wait for Enter.
  if (!editing || spectrum == nullptr || TableResultsShown()) return false;
  // The blank entry after the last is the spare row until something is
  // typed into it; Enter then takes it and makes the next.
  if (row == static_cast<int>(List().size())) return !IsBlankEntry(*spectrum);
  return spectrum->name.empty() || spectrum->points.empty();
}

// Holds the focus on a row without a name, except the untouched spare, and says why in the table.
bool SpectraTable::MustKeepFocus() {
  const ResponseSpectrum* spectrum = EntryOfRow(currentRow);
  if (spectrum == nullptr || TableResultsShown() || !spectrum->name.empty()) return false;
  if (currentRow == static_cast<int>(List().size()) && IsBlankEntry(*spectrum)) return false;
  ShowTableMessage(Window(), "Name is required", TableMessageKind::Error);
  return true;
}

// Insert and Delete are offered only while results are not shown, and List only outside the
// library window; the chosen command goes to the frame.
void SpectraTable::ContextMenu() {
  if (frame == nullptr) return;
  HMENU menu = CreatePopupMenu();
  if (!TableResultsShown()) {
    AppendMenu(menu, MF_STRING, kInsertItemCommand, "&Insert");
    AppendMenu(menu, MF_STRING, kDeleteItemCommand, "&Delete");
  }
  AppendMenu(menu, MF_STRING, kOptionsCommand, "&Options...");
  if (!SpectrumLibraryEditing()) AppendMenu(menu, MF_STRING, kListCommand, "List");
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, popupPoint.x, popupPoint.y, 0, frame, nullptr);
  DestroyMenu(menu);
}

void SpectraTable::UpdateMenu() {
  UpdateTableEditMenu(*this);
  // With menuMode 1 and a frame menu, Edit is greyed after the usual update.
  if (menuMode == 1 && frameMenu != nullptr) EnableMenuItem(frameMenu, kEditItemCommand, MF_BYCOMMAND | MF_GRAYED);
}

void SpectraTable::Prepare() { SetMenus(true); }

void SpectraTable::Close() {
  // The grid's edits are stored before it is hidden.
  CommitGrid();
  TheSpectrumValuesGrid().Hide();
  SetMenus(false);
}

void SpectraTable::WriteText() { PrintSpectra(); }

std::string SpectraTable::PrintName() { return Title(); }

bool SpectraOffered(const Model& model) { return HasSpectra(model.spectra); }

// Any table in the List window's first table window is closed before this one is bound to it; the
// opener is recorded, and the table is shown at its last row, at least 1.
void OpenSpectraTable() {
  HWND window = ListTableWindow(0);
  TableWindowRecord* record = RecordOfWindow(window);
  if (record == nullptr) return;
  SpectraTable& table = TheSpectraTable();
  TableWindowClose(window);
  static const std::vector<int> kEditLengths{0, kNameLength};
  TableSetColumns(table, record, ListFrame().window, 1, 1, &kEditLengths);
  table.editable = true;
  SetCurrentListOpener(OpenSpectraTable);
  Refresh(table, std::max(table.currentRow, 1));
}

std::size_t SpectraTableCurrentEntry() {
  SpectraTable& table = TheSpectraTable();
  // Not shown, or before any row, the last index is given, which is the spare when one ends the
  // list; otherwise the row is clamped: row 6 with 4 entries gives 3.
  if (!Shown(table) || table.currentRow < 1) return List().size() - 1;
  return std::min(static_cast<std::size_t>(table.currentRow - 1), List().size() - 1);
}

bool SpectraListCommand(HWND window, int command) {
  SpectraTable& table = TheSpectraTable();
  if (!Shown(table)) return false;
  switch (command) {
    case kReadCommand:
      // With results shown the read is still reported handled, but nothing is read.
      if (TableResultsShown()) return true;
    {
      CommitGrid();
      // The list shows what was read before the message telling of it: the
      // grid paints its own copy of the values, which only a refresh renews.
      RunEdit(window, [&] { return ReadSpectrumFromTextFile(window, [&] { Refresh(table, table.currentRow); }); });
      return true;
    }
    case kExportCommand: ExportSpectra(window); return true;
    case kLibraryCommand:
      if (TableResultsShown() || SpectrumLibraryEditing()) return true;
      CommitGrid();
      // A library spectrum goes into the current entry; only a spectrum taken refreshes the list
      // and its grid.
      if (UseLibrarySpectrum(window, SpectraTableCurrentEntry())) Refresh(table, table.currentRow);
      return true;
    case kOptionsCommand:
      // Options need a current row; the focus returns to the table either way.
      if (table.currentRow >= 1) SpectrumOptionsDialog(window, static_cast<std::size_t>(table.currentRow - 1));
      TableShowFocus(table);
      return true;
    default: return false;
  }
}
