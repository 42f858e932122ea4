// The valve library window and its file commands; see ValveLibraryWindow.h.
#include "properties/LibraryWindows.h"
#include "model/EditSteps.h"
#include "properties/ValveLibraryWindow.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/CommonDialog.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/Paint.h"
#include "platform/Window.h"
#include "printing/PrinterReport.h"
#include "printing/ReportOutput.h"
#include "printing/TablePrint.h"
#include "properties/PropertyTables.h"
#include "properties/ValveLibrary.h"
#include "services/Assert.h"
#include "services/FileDialogs.h"
#include "services/Frame.h"
#include "services/FramePlacements.h"
#include "services/General.h"
#include "services/ListFrameState.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ProgramContext.h"
#include "services/ReportMode.h"
#include "services/Settings.h"
#include "services/TableWindow.h"
#include "services/TableWindowSupport.h"
#include "services/Units.h"

namespace {

// Columns are numbered 1 to kColumns by Column, so every array indexed by column below holds
// kColumns + 1 entries and leaves index 0 unused.
constexpr int kColumns = 7;
enum Column { kDescription = 1, kNominalSize, kDiameter, kRating, kConnection, kLength, kWeight };
constexpr const char* kTitle = "Valve Library";
// The filter is a label and its pattern, each ended by a zero byte, with the literal's own
// terminator closing the list.
constexpr const char* kFilter = "Valve Library files (*.val)\0*.val\0";

ValveLibrary& Library() { return TheValveLibrary(); }

// Copies, then strips blanks with TrimBlanks, so a formatted number shows in its cell without
// surrounding blanks.
std::string TrimmedCopy(const char* text) {
  std::string result = text;
  TrimBlanks(result);
  return result;
}

std::string Heading(int column, int line) {
  static const char* const kFirst[kColumns + 1] = {"", "Description", "Nom", "OD", "Rating", "Connection", "Length",
                                                   "Weight"};
  if (column < 1 || column > kColumns) return {};
  if (line == 0) return kFirst[column];
  switch (column) {
    case kNominalSize: return "Dia";
    case kDiameter: return UnitLabel(kUnitDimension);
    case kConnection: return "Type";
    case kLength: return UnitLabel(kUnitLength);
    case kWeight: return UnitLabel(kUnitWeight);
    default: return {};
  }
}

// Entries are 1-based. Any entry outside 1..count gives empty cells, including the spare empty row
// at count + 1. A numeric field that is exactly zero shows blank rather than a formatted zero, so
// an unset length reads as empty.
std::string Cell(int entry, int column) {
  const ValveLibrary& library = Library();
  if (entry < 1 || entry > library.entries.count) return {};
  const ValveLibraryEntry& valve = library.entries[entry];
  // The formatted text is built at the call even when the value is zero; only the result is
  // dropped.
  auto value = [](float v, const char* text) { return v != 0.0f ? TrimmedCopy(text) : std::string(); };
  switch (column) {
    case kDescription: return valve.description;
    case kNominalSize: return valve.nominalSize;
    case kDiameter: return value(valve.outsideDiameter, FormatDimension(valve.outsideDiameter));
    case kRating: return valve.rating;
    case kConnection: return valve.connectionType;
    case kLength: return value(valve.length, FormatLength(valve.length));
    case kWeight: return value(valve.weight, FormatWeight(valve.weight));
    default: return {};
  }
}

// The field lengths a cell takes (the file's widths; the description as
// the dialog lets it be typed, the connection type as a user words it).
const std::vector<int>& EditLengths() {
  // Indexed by column like the headings, so the leading 0 is a placeholder for the unused index.
  // OpenValveLibraryWindow copies this vector into the table's editLengths.
  static const std::vector<int> lengths = {0, 25, 8, 16, 6, kValveConnectionTypingRoom, 16, 16};
  return lengths;
}

void SetWindowTitleFromLibrary() {
  Frame& frame = ListFrame();
  if (frame.window == nullptr) return;
  const std::string& path = Library().path;
  std::string file = FileNameOf(path);
  if (file.empty()) file = "Untitled";
  else AppendFolderInParens(file, path.substr(0, path.size() - FileNameOf(path).size()));
  const std::string title = ProgramTitle + " : " + kTitle + "  (" + std::to_string(Library().entries.count) + ") -  [" +
                            file + "]";
  SetWindowText(frame.window, title.c_str());
}

// The column of the first field Enter asks of the valve of `row` and it
// lacks; 0 when it has them, or the row holds no valve.
int MissingColumn(int row) {
  const ValveLibrary& library = Library();
  // While results are shown, or on the spare row, nothing is required. Description is tested
  // before nominal size, so a valve lacking both reports Description.
  if (TableResultsShown() || row < 1 || row > library.entries.count) return 0;
  const ValveLibraryEntry& valve = library.entries[row];
  if (valve.description.empty()) return kDescription;
  return valve.nominalSize.empty() ? kNominalSize : 0;
}

// Writes only when the value differs, which lets StoreCell tell whether the library really
// changed. Floats are compared with ==.
template <typename Value>
bool StoreChanged(Value& field, const Value& value) {
  if (field == value) return false;
  field = value;
  return true;
}

class LibraryTable : public ItemListTableWindow {
 public:
  // Each column's width is the widest of its two heading lines and of every valve's cell, measured
  // in the table's device context.
  void DefineColumns() override {
    HDC dc = Dc();
    for (int column = 1; column <= kColumns; ++column) {
      int width = std::max(DcTextWidth(dc, Heading(column, 0)), DcTextWidth(dc, Heading(column, 1)));
      for (int row = 1; row <= Library().entries.count; ++row) width = std::max(width, DcTextWidth(dc, Cell(row, column)));
      // Room to type a description on the empty line.
      if (column == kDescription) width = std::max(width, DcTextWidth(dc, "MMMMMMMMMMMMMMMM"));
      widths[static_cast<std::size_t>(column)] = width;
    }
  }
  std::string HeadingText(int column, int line) override { return Heading(column, line); }
  std::string CellText(int row, int column, int) override { return Cell(row, column); }
  std::string PrintName() override { return kTitle; }
  bool IsCellEditable(int, int) override { return !TableResultsShown(); }

  // Description keeps characters as typed; Nom, Rating and Connection upper-case them. Length
  // drops what IsNotLengthChar refuses. The remaining columns, OD and Weight, drop what
  // IsNotNumberChar refuses and upper-case the rest.
  int FilterChar(int character) override {
    if (currentColumn == kDescription) return character;
    if (currentColumn == kNominalSize || currentColumn == kRating || currentColumn == kConnection)
      return std::toupper(character);
    const char c = static_cast<char>(character);
    if (currentColumn == kLength) return IsNotLengthChar(c) ? 0 : character;
    return IsNotNumberChar(c) ? 0 : std::toupper(character);
  }

  // Rows 1..count are valves and count + 1 is the spare row. For example, with 3 valves, text
  // typed on row 4 appends a fourth valve, while an empty field on row 4 stores nothing.
  void StoreCell() override {
    ValveLibrary& library = Library();
    const int row = currentRow;
    if (row < 1 || row > library.entries.count + 1) return;
    const std::string text = g_EditFieldText;
    // A number or a connection type is read before anything changes, so
    // that a refused one appends no valve on the empty line.
    float value = 0.0f;
    std::string connection;
    switch (currentColumn) {
      // A refused field ends StoreCell before the library is touched, so the spare row stays
      // empty.
      case kConnection: connection = ValveConnectionType(text); break;
      case kDiameter:
        if (ParseFieldNonNegativeDimension(value) != 0) ThrowInvalidField("Outside Diameter");
        break;
      case kLength:
        if (ParseFieldLength(value) != 0 || value < 0.0f) ThrowInvalidField("Length");
        break;
      case kWeight:
        if (ParseFieldWeight(value) != 0 || value < 0.0f) ThrowInvalidField("Weight");
        break;
      default: break;
    }
    // InsertValveEntry at row count + 1 adds the new valve, and the switch below then fills its
    // one field.
    const bool appended = row > library.entries.count;
    if (appended) {
      // An empty cell on the spare row neither appends a valve nor sets the modified flag.
      if (text.empty()) return;
      InsertValveEntry(library, row);
    }
    ValveLibraryEntry& valve = library.entries[row];
    bool changed = false;
    switch (currentColumn) {
      case kDescription: changed = StoreChanged(valve.description, text); break;
      case kNominalSize: changed = StoreChanged(valve.nominalSize, text); break;
      // The rating is compared in its padded form, so retyping an unchanged rating does not mark
      // the library modified.
      case kRating: changed = StoreChanged(valve.rating, PaddedValveRating(text)); break;
      case kConnection: changed = StoreChanged(valve.connectionType, connection); break;
      case kDiameter: changed = StoreChanged(valve.outsideDiameter, value); break;
      case kLength: changed = StoreChanged(valve.length, value); break;
      case kWeight: changed = StoreChanged(valve.weight, value); break;
      default: break;
    }
    // With neither a new valve nor a different value, the modified flag keeps whatever it was.
    if (!changed && !appended) return;
    library.modified = true;
    // The row and the column stay where they are, so that Tab and the
    // arrows go on from this cell: showing the table again would put the
    // caret back in the row's first cell.
    if (appended) {
      // The row count grows by one so a spare row still follows the last valve; the title shows
      // the new count.
      TableSetRows(*this, library.entries.count + 1);
      TableFitWindow(*this);
      SetWindowTitleFromLibrary();
    }
    TableDrawRow(*this, row);
  }

  void EnterRow(bool control) override {
    // The first missing field, with its column, is handed to TableFieldRequired before the base
    // class handles Enter.
    if (const int missing = MissingColumn(currentRow); missing != 0)
      TableFieldRequired(missing == kDescription ? "Description" : "Nominal Size", missing);
    ItemListTableWindow::EnterRow(control);
  }

  // A valve is kept from its first stored cell on, so the row that lacks
  // what Enter asks is a valve of the library, not the spare row: every
  // road that leaves it or writes the file enters it first.
  bool RowAwaitsEnter(int row) override { return editing && MissingColumn(row) != 0; }

  // An edit in progress is committed first; when TableCommitEdit returns true, the dialog is not
  // opened. Row count + 1 passes to the dialog as a new valve.
  void EditCurrentItem() override {
    if (TableResultsShown() || currentRow < 1 || currentRow > Library().entries.count + 1) return;
    if (TableCommitEdit(*this)) return;
    if (EditValveLibraryEntry(frame, currentRow)) RefreshValveLibraryWindow(currentRow);
    TableShowFocus(*this);
  }

  // Inserting on the spare row (count + 1) adds the valve at the end; the refresh then resizes the
  // table.
  void InsertRow() override {
    ValveLibrary& library = Library();
    InsertValveEntry(library, currentRow);
    library.modified = true;
    RefreshValveLibraryWindow(currentRow);
  }

  // The caret keeps its row number, clamped to the new spare row. For example, deleting valve 5 of
  // 5 leaves 4 valves and moves to row 5, the spare row.
  void DeleteRow() override {
    ValveLibrary& library = Library();
    if (currentRow < 1 || currentRow > library.entries.count) return;
    DeleteValveEntry(library, currentRow);
    library.modified = true;
    RefreshValveLibraryWindow(std::min(currentRow, library.entries.count + 1));
  }

  void UpdateMenu() override {
    if (frameMenu == nullptr) return;
    // Menu item 126 is enabled only on a valve row, and only while results are not shown.
    const bool entry = currentRow >= 1 && currentRow <= Library().entries.count && !TableResultsShown();
    EnableMenuItem(frameMenu, 126, MF_BYCOMMAND | (entry ? MF_ENABLED : MF_GRAYED));
  }

  void WriteText() override;
};

LibraryTable& Table() {
  // One table object serves both the window and ValveLibraryTable().
  static LibraryTable table;
  return table;
}

// Printed counterpart of LibraryTable: same headings and cells, with widths measured by the print
// TextWidth and no typing room for the description.
class LibraryPrint : public PrintTable {
 public:
  void DefineColumns() override {
    SetColumns(kColumns);
    headingLines = 2;
    for (int column = 1; column <= kColumns; ++column) {
      int width = std::max(TextWidth(Heading(column, 0)), TextWidth(Heading(column, 1)));
      for (int row = 1; row <= Library().entries.count; ++row) width = std::max(width, TextWidth(Cell(row, column)));
      widths[static_cast<std::size_t>(column)] = width;
    }
  }
  std::string HeadingText(int column, int line) override { return Heading(column, line); }
  std::string CellText(int row, int column, int) override { return Cell(row, column); }
};

// Has three outputs. With no report file open, a new report section prints the table through
// TablePrint. A report going to a file gets comma-separated lines. Otherwise the output is
// fixed-column text. An empty library writes nothing in any of them.
void LibraryTable::WriteText() {
  const int count = Library().entries.count;
  if (count == 0) return;
  if (!g_ReportFileOpen) {
    BeginReportSection(kTitle, 0);
    LibraryPrint table;
    table.countInTitle = true;
    TablePrint(table, kTitle, count);
    return;
  }
  if (g_ReportToFile) {
    ReportAppendLine(kTitle);
    ReportNewLine();
    g_LineText = "Description,Nominal Size,OD,Rating,Connection Type,Length,Weight";
    ReportAppendLine(g_LineText);
    ReportNewLine();
    // The units line counts the separator each put leaves behind. ",," leaves fields 1 and 2 empty
    // so the dimension unit lands in field 3 (OD). The second ",," skips Rating and Connection, so
    // length and weight land in fields 6 and 7.
    g_LineText = ",,";
    ReportPutUnits(kUnitDimension);
    g_LineText += ",,";
    ReportPutUnits(kUnitLength);
    ReportPutUnits(kUnitWeight);
    ReportAppendLine(g_LineText.substr(0, g_LineText.size() - 1));
    ReportNewLine();
    for (int row = 1; row <= count; ++row) {
      g_LineText.clear();
      for (int column = 1; column <= kColumns; ++column) ReportPutCell(Cell(row, column));
      // Dropping the last character removes the separator left after the final field.
      ReportAppendLine(g_LineText.substr(0, g_LineText.size() - 1));
      ReportNewLine();
    }
    return;
  }
  // Start position of each column in the fixed-width report; index 0 is unused. For example,
  // Description starts at 4 and Weight at 74.
  static const int kAt[kColumns + 1] = {0, 4, 31, 40, 50, 58, 64, 74};
  ReportSetTitle(kTitle);
  for (int row = 1; row <= count; ++row) {
    // The title and two heading lines are repeated before the first row and whenever g_ReportLine
    // equals kReportBodyLine.
    if (row == 1 || g_ReportLine == kReportBodyLine) {
      ReportPutCentred(kTitle, 6, 78);
      ReportNewLine();
      ReportRule();
      for (int line = 0; line < 2; ++line) {
        for (int column = 1; column <= kColumns; ++column) ReportPutText(Heading(column, line), kAt[column]);
        ReportNewLine();
      }
      ReportRule();
    }
    for (int column = 1; column <= kColumns; ++column) ReportPutText(Cell(row, column), kAt[column]);
    ReportNewLine();
  }
  ReportRule();
}

// --- the window --------------------------------------------------------------------

TakenListFrame& Taken() {
  // Its open flag records whether this window holds the List frame; every entry point below tests
  // it.
  static TakenListFrame taken;
  return taken;
}

LibraryToolbars& Toolbars() {
  static LibraryToolbars toolbars;
  return toolbars;
}

WINDOWPLACEMENT& LibraryPlacement() {
  // Static storage for the placement, handed to both TakeListFrame and ReleaseListFrame.
  static WINDOWPLACEMENT placement{};
  return LibraryWindowPlacement(placement);
}

// The library file's path, from a file dialog of `title` (Open or Save As).
std::string AskLibraryPath(HWND owner, const char* title, bool save) {
  // The dialog starts in the folder remembered by ChooseLibraryPath, with the current file's name.
  // Callers treat an empty result as cancelled.
  FilePathQuestion question;
  question.title = title;
  question.filter = kFilter;
  question.defaultExtension = "val";
  question.name = FileNameOf(Library().path);
  question.folder = ValveLibraryDialogFolder().folder;
  question.save = save;
  return AskFilePath(owner, question);
}

// The chosen file becomes the library path, its folder where the next
// dialog starts.
void ChooseLibraryPath(const std::string& path) {
  // Setting the preference is what makes ReadValveLibrary read this file next time.
  ProgramPreferences().valveLibraryPath = path;
  SetFolderFromPath(path, ValveLibraryDialogFolder());
}

// Save As appends ".val" when this is false; Open refuses the file.
bool IsValExtension(const std::string& path) { return LowerExtension(path) == "val"; }

// ReadValveLibraryFile reports failure by throwing a std::string, which is shown over owner.
// Exceptions of any other type pass through.
bool ReadInto(HWND owner, const std::string& path) {
  try {
    ReadValveLibraryFile(path, Library());
  } catch (const std::string& message) {
    ShowErrorMessage(owner, message);
    return false;
  }
  return true;
}

void CloseCommand(HWND window) { LeaveValveLibraryWindow(window); }

// Returns false for the commands the List frame handles itself, and true for commands handled or
// swallowed here.
bool LibraryCommand(HWND window, int id) {
  switch (id) {
    // New is the List frame's chooser, which leaves the library first.
    case 101: return false;
    case 102:
      // Cancel at the save question stops Open. Yes or No goes on to the file dialog, and a
      // successful read refreshes the table at row 1.
      if (QuerySaveValveLibrary(window) == IDCANCEL) return true;
      if (OpenValveLibraryFile(window)) RefreshValveLibraryWindow(1);
      return true;
    case 103: LeaveValveLibraryWindow(window); return true;
    case 104: SaveValveLibrary(window); return true;
    case 105: SaveValveLibraryAs(window); return true;
    case 110:
      ExitFromLibrary(window, LeaveValveLibraryWindow);
      return true;
    case 40022:
      // Pending edits in every table are committed first; if that fails, the command stops. A
      // replacement refreshes the table at the current row.
      if (!CommitEveryTableWindow()) return true;
      if (FindAndReplaceValveDescriptions(window)) RefreshValveLibraryWindow(Table().currentRow);
      return true;
    // Edit, Delete, Insert, Print, Units, Font, Help and About are the List
    // frame's own, on the table this window shows.
    case 106:
    case 113:
    case 126:
    case 128:
    case 411:
    case 431:
    case 900:
    case 903: return false;
    default: return true;  // nothing else belongs to the library
  }
}

ListFrameTool& Tool() {
  static ListFrameTool tool;
  // The tool is static; its callbacks are reassigned with the same values on every call.
  tool.command = LibraryCommand;
  tool.close = CloseCommand;
  tool.leave = LeaveValveLibraryWindow;
  tool.showAgain = [] {
    LibraryTable& table = Table();
    // Redisplays only while the window still shows this table. The row kept is clamped to
    // 1..rowCount, and the upper bound is at least 1, so an empty table still goes to row 1.
    if (table.Window() == nullptr || TableOfWindow(table.Window()) != &table) return;
    const int row = table.currentRow;
    TableShow(table);
    TableGoTo(table, std::clamp(row, 1, std::max(table.rowCount, 1)));
    InvalidateRect(table.Window(), nullptr, FALSE);
  };
  return tool;
}

}  // namespace

TableWindow& ValveLibraryTable() { return Table(); }

// Does nothing unless the window is open. The table gets count + 1 rows for the spare row, and the
// requested row is clamped into them.
void RefreshValveLibraryWindow(int row) {
  LibraryTable& table = Table();
  if (!Taken().open || table.Window() == nullptr) return;
  TableSetRows(table, Library().entries.count + 1);
  TableShowFocus(table);
  TableGoTo(table, std::clamp(row, 1, table.rowCount));
  SetWindowTitleFromLibrary();
}

bool ValveLibraryWindowOpen() { return Taken().open; }

// The first call takes the List frame (menu, accelerators, placement) and the toolbars. A later
// call while the window is open only re-binds and reopens the table. The function stops early when
// the frame has no window or no table can be bound.
void OpenValveLibraryWindow(HWND /*owner*/) {
  Frame& frame = ListFrame();
  if (frame.window == nullptr) return;
  TakenListFrame& taken = Taken();
  if (!taken.open) {
    TakeListFrame(taken, "VALVLIB_MENU", "VALVLIB_ACCEL", Tool(), LibraryPlacement());
    ShowLibraryToolbars(Toolbars());
  }
  LibraryTable& table = Table();
  if (!BindFirstListTable(table, kColumns)) return;
  table.headingLines = 2;
  table.editLengths = EditLengths();
  table.editable = true;
  table.nodeSearch = false;
  TableReset(table);
  // Submenu 1 of the tool menu becomes the table's menu, or nullptr when there is no tool menu.
  TableWindowSetMenu(table, taken.toolMenu != nullptr ? GetSubMenu(taken.toolMenu, 1) : nullptr, 1);
  TableOpenAt(table, kTitle, Library().entries.count, 1, 0);
  FrameShow(frame);
  TableShowFocus(table);
  SetWindowTitleFromLibrary();
  // Set last, so keys reach this window's accelerators only once the table is shown.
  ActiveWindow = frame.window;
  ActiveAccelerators = taken.accelerators;
}

// Gives back the toolbars, releases the frame with its placement, empties the library and shows
// the main window, in that order. No save question is asked here.
void CloseValveLibraryWindow() {
  TakenListFrame& taken = Taken();
  if (!taken.open) return;
  GiveBackListToolbars(Toolbars());
  ReleaseListFrame(taken, LibraryPlacement());
  ClearValveLibrary(Library());
  ShowMainWindowAgain();
}

bool LeaveValveLibraryWindow(HWND owner) {
  return LeaveLibraryWindow(owner, Taken().open, QuerySaveValveLibrary, CloseValveLibraryWindow);
}

void NewValveLibrary(HWND owner) {
  ClearValveLibrary(Library());
  OpenValveLibraryWindow(owner);
}

// The path is chosen only after a successful read, so a failed read leaves the preference and the
// folder as they were.
bool ReadValveLibraryIntoMemory(HWND owner, const std::string& path) {
  if (!ReadInto(owner, path)) return false;
  ChooseLibraryPath(path);
  return true;
}

// Unlike ReadValveLibraryIntoMemory, changes neither the preference nor the dialog folder.
bool ReadValveLibrary(HWND owner) {
  const std::string& path = ProgramPreferences().valveLibraryPath;
  QV_ASSERT(!path.empty() && "valvlib_file_path");
  return ReadInto(owner, path);
}

bool SaveValveLibrary(HWND owner) {
  // Pending table edits are committed first; a false result stops the save. An untitled library
  // goes to Save As.
  if (!CommitTablesSettled(owner)) return false;
  ValveLibrary& library = Library();
  if (library.path.empty()) return SaveValveLibraryAs(owner);
  // The saved message is shown only when the write succeeds.
  if (!WriteLibraryShowingFault(owner, [&] { WriteValveLibraryFile(library, library.path); })) return false;
  ShowInfoMessage(owner, "Valve Library saved");
  return true;
}

bool SaveValveLibraryAs(HWND owner) {
  if (!CommitTablesSettled(owner)) return false;
  std::string path = AskLibraryPath(owner, "Save Valve Library As", true);
  if (path.empty()) return false;
  // For example, "pumps" becomes "pumps.val" and "a.txt" becomes "a.txt.val".
  if (!IsValExtension(path)) path += ".val";
  ValveLibrary& library = Library();
  if (!WriteLibraryShowingFault(owner, [&] { WriteValveLibraryFile(library, path); })) return false;
  // The new path is chosen only after the write succeeds, and then the title is redrawn.
  ChooseLibraryPath(path);
  ShowInfoMessage(owner, "Valve Library saved");
  SetWindowTitleFromLibrary();
  return true;
}

bool OpenValveLibraryFile(HWND owner) {
  const std::string path = AskLibraryPath(owner, "Open Valve Library", false);
  if (path.empty()) return false;
  // Unlike Save As, a wrong extension is refused with a message rather than corrected.
  if (!IsValExtension(path)) {
    ShowErrorMessage(owner, "File extension must be : val");
    return false;
  }
  if (!ReadInto(owner, path)) return false;
  ChooseLibraryPath(path);
  return true;
}

int QuerySaveValveLibrary(HWND owner) {
  const ValveLibrary& library = Library();
  // Both save functions are passed so that a Yes answer can save, through Save As when the path is
  // empty.
  return QuerySaveLibrary(owner, library.modified, library.path, SaveValveLibrary, SaveValveLibraryAs);
}
