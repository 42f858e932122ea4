// The "Beam sections" list and its report; see BeamSectionsTable.h.
#include "properties/BeamSectionsTable.h"

#include <algorithm>

#include "model/ListWindow.h"
#include "model/MakeModel.h"
#include "model/Model.h"
#include "platform/Menu.h"
#include "platform/Toolbar.h"
#include "platform/Window.h"
#include "printing/PrinterReport.h"
#include "printing/ReportOutput.h"
#include "printing/TablePrint.h"
#include "properties/AiscShapeDialogs.h"
#include "properties/BeamLibrary.h"
#include "properties/BeamLibraryWindow.h"
#include "properties/BeamLibraryPick.h"
#include "properties/BeamRecordEdits.h"
#include "properties/BeamSectionDialog.h"
#include "properties/PropertyTables.h"
#include "services/ErrorRecords.h"
#include "services/Frame.h"
#include "services/General.h"
#include "services/ListFrameState.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ReportMode.h"
#include "services/TableWindowSupport.h"
#include "services/Units.h"
#include "services/ViewRequests.h"

namespace {

// Columns are numbered 1 to 10, so each array indexed by column has kColumns + 1 entries and
// leaves index 0 unused.
constexpr int kColumns = 10;
// The same command IDs are used by the File menu items, the context menu items and the toolbar
// buttons that this file shows and hides.
constexpr int kLibraryCommand = 270;
constexpr int kAiscCommand = 244;

Model& M() { return TheModel(); }
ModelRecordTable<BeamSection>& Records() { return M().beamSections; }

// Columns 3, 7 and 8 (the axial area and the two shear areas) are areas, and 4 to 6 (both inertias
// and the torsional constant) are moments of inertia. Every other column falls to a dimension, and
// in the shown calls that means only 9 and 10.
UnitKind UnitOf(int column) {
  if (column == 3 || column == 7 || column == 8) return kUnitArea;
  if (column >= 4 && column <= 6) return kUnitMomentOfInertia;
  return kUnitDimension;
}

std::string Heading(int column, int line) {
  static const char* const kSecond[kColumns + 1] = {"",      "Name",     "Description", "area",  "Major", "Minor",
                                                    "constant", "Major", "Minor",       "Depth", "Width"};
  if (column < 1 || column > kColumns) return {};
  if (line == 0) return column == 3 ? "Axial" : column == 6 ? "Torsional" : "";
  if (line == 1) return kSecond[column];
  return column >= 3 ? UnitLabel(UnitOf(column)) : "";
}

// Gives the field name used in error messages. Any column that is not 3 to 9 ends up as "Width",
// so callers pass only 3..10.
const char* ValueField(int column) {
  if (column == 3 || column == 7 || column == 8) return "Area";
  if (column == 4 || column == 5) return "Moment of inertia";
  if (column == 6) return "Torsional inertia";
  return column == 9 ? "Depth" : "Width";
}

// Maps columns 3..10 in order onto the section's fields: column 3 gives A and column 10 gives
// fields[7], the width. Any other column gives null. The pointer points into `s`.
float* ValueOf(BeamSection& s, int column) {
  float* const fields[] = {&s.A, &s.Imaj, &s.Imin, &s.J, &s.Asmaj, &s.Asmin, &s.depth, &s.width};
  return column >= 3 && column <= 10 ? fields[column - 3] : nullptr;
}

// A section's depth or width sizes its beams in the picture.
void DrawAgainAfterSizeChange() {
  Model& model = M();
  // Nothing is redrawn in library mode, or when the model has no rows.
  if (BeamLibraryMode() || model.rowCount == 0) return;
  // A refresh failure arrives as a thrown string and is shown over the List frame, so it does not
  // escape the edit that caused it.
  try {
    RefreshAfterModelEdit(model);
  } catch (const std::string& message) {
    ShowErrorMessage(ListFrame().window, message);
  }
}

// Both buttons are hidden and disabled together on the small and the large toolbar, and a toolbar
// that does not exist is skipped. TB_HIDEBUTTON hides on TRUE, so the flag is inverted for it.
void ShowToolButtons(bool shown) {
  for (HWND toolbar : {ListFrame().smallToolbar, ListFrame().largeToolbar}) {
    if (toolbar == nullptr) continue;
    for (int button : {kLibraryCommand, kAiscCommand}) {
      SendMessage(toolbar, TB_HIDEBUTTON, button, shown ? FALSE : TRUE);
      SendMessage(toolbar, TB_ENABLEBUTTON, button, shown ? TRUE : FALSE);
    }
  }
}

}  // namespace

// The one table serves both the model and library mode. It is built on first use.
BeamSectionsTable& TheBeamSectionsTable() {
  static BeamSectionsTable table;
  return table;
}

std::string BeamSectionsTable::Title() { return BeamLibraryMode() ? "Beam Section Library" : "Beams"; }
void BeamSectionsTable::TitleForDocument() {
  if (BeamLibraryMode()) ShowBeamLibraryTitle();
}
int BeamSectionsTable::RecordCount() { return Records().count; }
std::string BeamSectionsTable::RecordKey(int record) {
  const BeamSection& s = BeamRecordAt(Records(), record);
  return BeamLibraryMode() ? s.description : s.name;
}
int BeamSectionsTable::KeyColumn() { return BeamLibraryMode() ? 2 : 1; }
void BeamSectionsTable::InsertRecord(int row) { InsertRecordAt(Records(), row); }
void BeamSectionsTable::RemoveRecord(int row) { RemoveRecordAt(Records(), row); }
void BeamSectionsTable::ClearRecord(int row) { InitBeamSection(BeamRecordAt(Records(), row)); }
// The record one past the count is reached through BeamRecordAt before the count is raised to
// include it.
void BeamSectionsTable::AppendEntryRecord() {
  BeamRecordAt(Records(), Records().count + 1);
  ++Records().count;
}
// In library mode no section counts as in use, so deleting one is never refused here.
bool BeamSectionsTable::RecordInUse(int record) { return !BeamLibraryMode() && IsBeamSectionInUse(M(), record); }
std::string BeamSectionsTable::InUseMessage(int record) {
  return "Beam section " + Records()[record].name + " is in use, it cannot be deleted";
}
int BeamSectionsTable::RunDialog(int record, SnapshotToken token) { return BeamSectionDialog(frame, record, token); }
BeamRecordTable::RecordHighlighter BeamSectionsTable::Highlighter() { return HighlightBeamSection; }
bool BeamSectionsTable::InsertAllowedAnywhere() { return BeamLibraryMode(); }

// Checks run in order: the key first, then area (column 3), major inertia (4) and minor inertia
// (5). The first gap found is the one reported. The torsional constant, the shear areas, depth and
// width may stay zero.
void BeamSectionsTable::CheckRequired(int row) {
  const BeamSection& s = BeamRecordAt(Records(), row);
  if (BeamLibraryMode() ? s.description.empty() : s.name.empty())
    TableFieldRequired(BeamLibraryMode() ? "Description" : "Name", KeyColumn());
  if (s.A == 0.0f) throw CI{"Area is required", 3};
  if (s.Imaj == 0.0f) throw CI{"Moment of inertia is required", 4};
  if (s.Imin == 0.0f) throw CI{"Moment of inertia is required", 5};
}

bool BeamSectionsTable::RowAwaitsEnter(int row) {
  if (BeamRecordTable::RowAwaitsEnter(row)) return true;
  // The extra check runs only in library mode, while editing, with results hidden and the row
  // inside 1..RecordCount. A row whose CheckRequired throws CI awaits Enter.
  if (!BeamLibraryMode() || !editing || TableResultsShown() || row < 1 || row > RecordCount()) return false;
  try {
    CheckRequired(row);
  } catch (const CI&) {
    return true;
  }
  return false;
}

// Each column is as wide as the widest of its three heading lines and its cells. The name column
// is at least five "M"s wide and the description column is at least as wide as its label plus
// blanks.
void BeamSectionsTable::DefineColumns() {
  HDC dc = Dc();
  for (int c = 1; c <= kColumns; ++c) {
    int width = 0;
    for (int line = 0; line < 3; ++line) width = std::max(width, DcTextWidth(dc, Heading(c, line)));
    for (int r = 1; r <= RecordCount(); ++r) width = std::max(width, DcTextWidth(dc, BeamSectionCellText(M(), r, c)));
    if (c == 1) width = std::max(width, DcTextWidth(dc, "MMMMM"));
    if (c == 2) width = std::max(width, DcTextWidth(dc, "Description    "));
    widths[static_cast<std::size_t>(c)] = width;
  }
  // When "Moment of inertia" is wider than columns 4 and 5 together, the excess is split, with any
  // odd pixel going to 5. For example, a title of 120 over widths 50 and 55 gives an excess of 15,
  // so 4 grows by 7 and 5 by 8.
  const int group = DcTextWidth(dc, "Moment of inertia");
  const int excess = group - widths[4] - widths[5];
  if (excess > 0) {
    widths[4] += excess / 2;
    widths[5] += excess - excess / 2;
  }
  // The library hides the name column by giving it zero width, after it has been measured.
  if (BeamLibraryMode()) widths[1] = 0;
}

std::string BeamSectionsTable::HeadingText(int column, int line) { return Heading(column, line); }
std::string BeamSectionsTable::CellText(int row, int column, int) { return BeamSectionCellText(M(), row, column); }
bool BeamSectionsTable::IsCellEditable(int, int column) {
  // With results shown nothing is editable. In library mode the hidden name column is excluded as
  // well.
  return !TableResultsShown() && column >= (BeamLibraryMode() ? 2 : 1) && column <= kColumns;
}

void BeamSectionsTable::PaintExtra() {
  TableHeadingCentred(*this, 4, 5, 0, "Moment of inertia");
  TableHeadingRule(*this, 4, 5, 2);
  TableHeadingCentred(*this, 7, 8, 0, "Shear area");
  TableHeadingRule(*this, 7, 8, 2);
}

// The rule between the two columns of a group stops under its heading.
void BeamSectionsTable::DrawColumnRule(int column) {
  if (column != 5 && column != 8) {
    BeamRecordTable::DrawColumnRule(column);
    return;
  }
  const TableFontMetrics& m = Metrics();
  SelectColumnPen(column);
  // Columns 5 and 8 get their rule drawn from a start point of lineGap·3/2 + charHeight, below the
  // first heading line, so it does not cross the centred group title. With lineGap 4 and
  // charHeight 16 the rule starts at 22.
  TableVerticalLine(*this, x[static_cast<std::size_t>(column)], m.lineGap * 3 / 2 + m.charHeight, clientHeight);
}

void BeamSectionsTable::StoreCell() {
  Model& model = M();
  // Row, column and typed text are captured before RunEdit, and the lambda works on these copies.
  // The lambda returns false for "no change".
  const int row = currentRow;
  const int column = currentColumn;
  const std::string text = g_EditFieldText;
  bool sized = false;
  RunEdit(frame, [&]() -> bool {
    BeamSection& s = BeamRecordAt(Records(), row);
    // Any value other than the key needs the key to be present first.
    if (column != KeyColumn()) RequireKeyFirst(row);
    // The name is trimmed. An empty name, or one equal to the current name, counts as no change.
    // The trimmed text is put back into the edit field, then checked against the model.
    if (column == 1) {
      std::string name = text;
      TrimBlanks(name);
      if (name.empty() || name == s.name) return false;
      g_EditFieldText = name;
      CheckBeamSectionName(model, name, row);
      // A record that already has a name and lies within the count is renamed only after the user
      // confirms, and the rename goes through RenameBeamSectionInRows. A new record simply takes
      // the name.
      if (!s.name.empty() && row <= model.beamSections.count) {
        if (!ConfirmChange(frame, "Section name", s.name, name)) return false;
        RenameBeamSectionInRows(model, row, name);
        return true;
      }
      s.name = name;
      return true;
    }
    if (column == 2) {
      // The description is cut to 15 characters, the same as its edit length. It is trimmed only
      // in the library, where it is the key, and there an empty one is dropped as no change.
      std::string description = text.substr(0, 15);
      if (BeamLibraryMode()) TrimBlanks(description);
      if (description == s.description) return false;
      if (BeamLibraryMode() && description.empty()) return false;
      s.description = description;
      return true;
    }
    float value = 0.0f;
    // Columns 3, 7 and 8 parse as areas, 4 to 6 as moments of inertia, and 9 and 10 as
    // non-negative dimensions. Any nonzero parse result makes the field invalid.
    const int parsed = column <= 8 ? (column == 3 || column >= 7 ? ParseArea(text, value) : ParseMomentOfInertia(text, value))
                                   : ParseNonNegativeDimension(text, value);
    if (parsed != 0) ThrowInvalidField(ValueField(column));
    // An empty cell clears the value; a typed one keeps its field's rule.
    if (!text.empty()) CheckFieldRule(kBeamSectionRules[column - 3], value, s, ValueField(column));
    // kBeamSectionRules and ValueOf are both indexed from column 3. A false result from StoreFloat
    // ends the edit as no change.
    if (!StoreFloat(*ValueOf(s, column), value)) return false;
    // Only depth and width mark the section as resized.
    sized = column >= 9;
    return true;
  }, EditMessage::GoesOn, EditRefusal::Thrown);
  // The row is redrawn whatever the edit did. The model is redrawn only after a size change.
  TableDrawRow(*this, row);
  if (sized) DrawAgainAfterSizeChange();
}

void BeamSectionsTable::AddFileMenuItems() {
  // In library mode only the toolbar buttons are shown, and no menu items are added.
  if (BeamLibraryMode()) {
    ShowToolButtons(true);
    return;
  }
  HMENU file = GetSubMenu(ListFrame().menu, 0);
  // GetMenuState returns -1 when the command is absent, so a repeated call does not add the items
  // twice. They go at the top of the first menu, followed by a separator.
  if (file != nullptr && GetMenuState(file, kLibraryCommand, MF_BYCOMMAND) == static_cast<UINT>(-1)) {
    InsertMenu(file, 0, MF_BYPOSITION | MF_STRING, kLibraryCommand, "Beam &Library...");
    InsertMenu(file, 1, MF_BYPOSITION | MF_STRING, kAiscCommand, "&AISC Beam Library...");
    InsertMenu(file, 2, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  }
  ShowToolButtons(true);
}

void BeamSectionsTable::RemoveFileMenuItems() {
  // The buttons are hidden in both modes before the menu is touched. The items are removed only if
  // they are present.
  ShowToolButtons(false);
  if (BeamLibraryMode()) return;
  HMENU file = GetSubMenu(ListFrame().menu, 0);
  if (file == nullptr || GetMenuState(file, kLibraryCommand, MF_BYCOMMAND) == static_cast<UINT>(-1)) return;
  DeleteMenu(file, kLibraryCommand, MF_BYCOMMAND);
  DeleteMenu(file, kAiscCommand, MF_BYCOMMAND);
  // Once the two commands are deleted, the separator inserted at position 2 has moved to position
  // 0.
  DeleteMenu(file, 0, MF_BYPOSITION);  // the separator that followed them
}

void BeamSectionsTable::AddContextItems(HMENU menu) {
  // The two items are appended in either mode.
  AppendMenu(menu, MF_STRING, kLibraryCommand, "Beam &Library...");
  AppendMenu(menu, MF_STRING, kAiscCommand, "&AISC Beam Library...");
}

void OpenBeamSectionsTable() {
  BeamSectionsTable& table = TheBeamSectionsTable();
  Model& model = M();
  HWND window = ListTableWindow(0);
  // Without the list table window or the List frame, nothing opens.
  if (window == nullptr || ListFrame().window == nullptr) return;
  TableWindowClose(window);
  // Index 0 is unused. The name gets 5 characters, the description 15 and each value 12.
  const std::vector<int> lengths{0, 5, 15, 12, 12, 12, 12, 12, 12, 12, 12};
  TableSetColumns(table, RecordOfWindow(window), ListFrame().window, kColumns, 3, &lengths);
  table.editable = true;
  table.rowNumbers = true;
  // This function is recorded as the current list's opener.
  SetCurrentListOpener(OpenBeamSectionsTable);
  int row = 1;
  if (!BeamLibraryMode()) {
    const LayoutRow& current = model.row(model.currentRow);
    const int found = current.elementType == ElementType::Beam ? FindBeamSectionByName(Records(), current.section) : 0;
    // In the model, the table opens at the record of the current Layout row's section when that
    // row is a beam. Otherwise it opens at the table's previous row, clamped to 1..count+1, where
    // count+1 is the entry row: with 4 records, a previous row of 9 becomes 5. In library mode the
    // table opens at row 1.
    row = found != 0 ? found : std::clamp(table.currentRow, 1, Records().count + 1);
  }
  TableOpenAt(table, table.Title(), Records().count, row, 0);
  table.TitleForDocument();
}

namespace {

// The current record of the shown table taking `source`'s description and
// values, keeping its name; true when it changed.
bool TakeValues(BeamSectionsTable& table, const BeamSection& source) {
  const int row = table.currentRow;
  // The current row may be any record or the entry row one past the count.
  if (row < 1 || row > Records().count + 1) return false;
  bool sized = false;
  RunEdit(table.frame, [&] {
    BeamSection& target = BeamRecordAt(Records(), row);
    const std::string name = target.name;
    // The size change is judged before the overwrite. The record's own name is then put back into
    // the copy, so only the description and values change.
    sized = target.depth != source.depth || target.width != source.width;
    BeamSection copy = source;
    copy.name = name;
    target = copy;
    return true;
  });
  // After the edit the row count and title are set again, and the table is shown at the same row.
  TableSetRowsTitled(table, table.Title(), Records().count);
  table.TitleForDocument();
  TableShow(table);
  TableGoTo(table, row);
  if (sized) DrawAgainAfterSizeChange();
  return true;
}

}  // namespace

void UseAiscShape(HWND owner) {
  BeamSectionsTable& table = TheBeamSectionsTable();
  // Nothing happens while results are shown, or when TableEndEdit returns true.
  if (TableResultsShown() || TableEndEdit(table)) return;
  if (!AiscShapeFamilyDialog(owner)) return;
  TakeValues(table, AiscWorkRecord());
}

void BeamLibraryImport(HWND owner) {
  BeamSectionsTable& table = TheBeamSectionsTable();
  if (TableResultsShown() || TableEndEdit(table)) return;
  const int chosen = ChooseBeamLibrarySection(owner);
  // A zero means no section was chosen.
  if (chosen == 0) return;
  const BeamSection source = BeamLibraryTable().sections[chosen];
  const int row = table.currentRow;
  if (row < 1 || row > Records().count + 1) return;
  const BeamSection& current = BeamRecordAt(Records(), row);
  // The user is asked only when the record already has a different, non-empty description. An
  // empty or equal description is replaced without a question.
  if (!current.description.empty() && current.description != source.description &&
      !ConfirmChange(owner, "Beam Section", current.description, source.description))
    return;
  TakeValues(table, source);
}

// --- the report -------------------------------------------------------------------

void PrintBeamSections() {
  const Model& model = TheModel();
  const int count = model.beamSections.count;
  // An empty table prints nothing. Otherwise the output is a printed grid when no report file is
  // open, comma-separated lines when the report goes to a file, and fixed-position text in every
  // other case.
  if (count == 0) return;
  BeamSectionsTable& table = TheBeamSectionsTable();
  if (!g_ReportFileOpen) {
    BeginReportSection("Beam sections", 0);
    BeamListPrint grid(table, kColumns, 3, count);
    TablePrint(grid, "Beam sections", count);
    return;
  }
  if (g_ReportToFile) {
    ReportAppendLine("Beam sections");
    ReportNewLine();
    ReportAppendLine(",,Axial,Moment of inertia,,Torsional,Shear area,,,");
    ReportNewLine();
    ReportAppendLine("Name,Description,area,Major,Minor,constant,Major,Minor,Depth,Width");
    ReportNewLine();
    // The units line starts with empty name and description fields. Each line drops its last
    // character, the separator left after the final field.
    g_LineText = ",,";
    for (int c = 3; c <= kColumns; ++c) ReportPutUnits(UnitOf(c));
    ReportAppendLine(g_LineText.substr(0, g_LineText.size() - 1));
    ReportNewLine();
    for (int r = 1; r <= count; ++r) {
      g_LineText.clear();
      for (int c = 1; c <= kColumns; ++c) ReportPutCell(BeamSectionCellText(model, r, c));
      ReportAppendLine(g_LineText.substr(0, g_LineText.size() - 1));
      ReportNewLine();
    }
    return;
  }
  // These are the print positions of columns 1 to 10. Index 0 is unused, and the group titles are
  // centred over 39–60 and 72–93.
  constexpr int kAt[kColumns + 1] = {0, 4, 11, 28, 39, 50, 61, 72, 83, 94, 104};
  auto heading = [&] {
    ReportPutText("Axial", kAt[3]);
    ReportPutCentred("Moment of inertia", kAt[4], kAt[6] - 1);
    ReportPutText("Torsional", kAt[6]);
    ReportPutCentred("Shear area", kAt[7], kAt[9] - 1);
    ReportNewLine();
    for (int c = 1; c <= kColumns; ++c) ReportPutText(Heading(c, 1), kAt[c]);
    ReportNewLine();
    for (int c = 3; c <= kColumns; ++c) ReportPutText(UnitLabel(UnitOf(c)), kAt[c]);
    ReportNewLine();
    ReportRule();
  };
  // With fewer than 6 lines left, a new page keeps the heading's three lines, its rule and a first
  // row together.
  if (ReportLinesLeft() < 6) ReportNewPage();
  ReportSetTitle("Beam sections");
  for (int r = 1; r <= count; ++r) {
    // The heading is printed before the first row and again whenever a row starts at the first
    // body line of a page.
    if (r == 1 || g_ReportLine == kReportBodyLine) heading();
    for (int c = 1; c <= kColumns; ++c) ReportPutText(BeamSectionCellText(model, r, c), kAt[c]);
    ReportNewLine();
  }
  ReportRule();
}

void BeamSectionsTable::WriteText() { PrintBeamSections(); }
