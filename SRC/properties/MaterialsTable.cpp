// The "Materials" list (see MaterialsTable.h). A cell store is bracketed by
// an undo snapshot that is dropped when the store changes nothing; a
// refused value throws the same field message as the material dialog and
// leaves the record as it was.
#include "properties/MaterialsTable.h"
#include "properties/PropertyTables.h"

#include <algorithm>
#include <cctype>

#include "model/ContextMenus.h"
#include "model/EditSteps.h"
#include "model/ListWindow.h"
#include "model/Model.h"
#include "model/UndoFiles.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/Toolbar.h"
#include "platform/Window.h"
#include "printing/ReportOutput.h"
#include "properties/MaterialDialog.h"
#include "properties/MaterialLibrary.h"
#include "properties/MaterialPropertyTable.h"
#include "properties/PropertyEdits.h"
#include "records/Material.h"
#include "services/ErrorRecords.h"
#include "services/Frame.h"
#include "services/General.h"
#include "services/ListFrameState.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ProgramContext.h"
#include "services/TableWindowSupport.h"
#include "services/Units.h"
#include "services/ViewRequests.h"
#include "services/WindowUtilities.h"

namespace {

// Runs the "Materials" table of the List window, and of the library window when that is open, over
// the model's material records. Each record has a row, and a spare row after the last becomes a
// record when it is entered or left with a name and description. Which columns show, and their
// headings, depend on the piping code and on whether the library is shown. Cell stores, Enter,
// insert, delete and paste each run through RunEdit as one undo step. The property pane beside the
// table follows the current row, and Prepare and Close add and remove the material commands of the
// list's menus and toolbars.
constexpr int kColumns = 8;
constexpr int kEditCommand = 113;

// The column predicates below read the piping code afresh on each call.
Model& M() { return TheModel(); }
int Code() { return M().options.PipingCode; }
bool SwedishOrNorwegian() { return Code() == 18 || Code() == 13 || Code() == 14; }
bool Pipeline() { return Code() == 19 || Code() == 20 || Code() == 22; }
bool ShowsType() { return Code() != 17 && !Pipeline(); }
bool YieldStrength() { return Code() == 3 || Pipeline(); }
bool TensileStrength() { return Code() == 17 || SwedishOrNorwegian() || Code() == 21 || Code() == 16; }
// One strength column serves both kinds; its heading reads Yield when YieldStrength holds and
// Tensile otherwise.
bool ShowsStrength() { return YieldStrength() || TensileStrength(); }

// The library window shows the library's materials, which have no names.
bool InLibrary() { return MaterialLibraryWindowOpen(); }
// The title given to the table on open and after each change of record count.
const char* Title() { return InLibrary() ? "Material Library" : "Materials"; }

// Column 1 (Name) is hidden in the library, 3 (Type) when ShowsType fails, 7 (Circ. factor)
// outside the SwedishOrNorwegian codes and 8 (strength) when neither strength applies; columns 2,
// 4, 5 and 6 always show.
bool Shown(int column) {
  switch (column) {
    case 1: return !InLibrary();
    case 3: return ShowsType();
    case 7: return SwedishOrNorwegian();
    case 8: return ShowsStrength();
    default: return column >= 1 && column <= kColumns;
  }
}


// A factor of 0 shows empty; any other is five characters wide with two decimals.
std::string Joint(float value) { return value != 0.0f ? FormatFixedWidth(value, 5, 2) : ""; }

// The record behind a row: the spare row after the last record has room
// made for it so that typing into it builds the next record.
Material& RecordOf(int row) {
  ModelRecordTable<Material>& table = M().materials;
  // Capacity grows in steps of four when the row lies past it.
  if (row > table.capacity) ModelRecordTableGrow(table, table.capacity + 4);
  return table[row];
}

// The copied values: a copy, never a reference into the table, which may
// move before the paste.
struct CopiedMaterial {
  bool held = false;
  Material values;
};
CopiedMaterial& Copied() {
  static CopiedMaterial copied;
  return copied;
}


void CheckNameAndDescription(const Material& m) {
  // The CI names the column to go to: 1 for the name, 2 for the description. The library asks for
  // no name.
  if (m.name.empty() && !InLibrary()) throw CI{"Name is required", 1};
  if (m.description.empty()) throw CI{"Description is required", 2};
}


// A joint factor: empty gives 1.0; a typed one keeps the rule of `which`.
float ParseJoint(const std::string& text, const Material& m, MaterialRuled which) {
  // An empty text stores 1.0 without any rule check; a typed value must parse and pass the rule
  // for `which`.
  if (text.empty()) return 1.0f;
  float value = 0.0f;
  if (ParseReal(text, value) != 0) ThrowInvalidField(kMaterialRules[which].label);
  CheckFieldRule(kMaterialRules[which], value, m);
  return value;
}

}  // namespace

MaterialsTable& TheMaterialsTable() {
  static MaterialsTable table;
  return table;
}

std::string MaterialCellText(const Model& model, int record, int column) {
  // Also accepts the spare row count+1, but only when the records vector has room for it.
  if (record < 1 || record > model.materials.count + 1 || static_cast<std::size_t>(record) >= model.materials.records.size())
    return {};
  const Material& m = model.materials[record];
  switch (column) {
    case 1: return m.name;
    case 2: return m.description;
    case 3: return m.type;
    case 4: return m.density != 0.0f ? FormatDensity(m.density) : "";
    case 5: return m.nu != 0.0f ? FormatG3(m.nu) : "";
    case 6: return Joint(m.jointFactor);
    case 7: return Joint(m.circJointFactor);
    case 8: return m.strength != 0.0f ? FormatStress(m.strength) : "";
    default: return {};
  }
}

std::string MaterialsTable::PrintName() { return InLibrary() ? "Material Library" : "Pipe Materials"; }

// A column is never narrower than the texts it shows: a density or a
// strength may read longer than its sample in some units (1.235E+019), and
// the spare row may hold a record being typed.
void MaterialsTable::DefineColumns() {
  HDC dc = Dc();
  const Model& model = M();
  // The samples set a minimum width per column; slots 0 and 8 are empty.
  const char* samples[kColumns + 1] = {"", "MMMMM", "Description   ", "CS", "Density", "1.234", "12345", "12345", ""};
  for (int c = 1; c <= kColumns; ++c) {
    int width = 0;
    if (Shown(c)) {
      // Each column is as wide as the largest of its sample, both heading lines and every cell
      // shown.
      width = std::max({DcTextWidth(dc, samples[c]), DcTextWidth(dc, HeadingText(c, 0)), DcTextWidth(dc, HeadingText(c, 1))});
      for (int r = 1; r <= rowCount; ++r) width = std::max(width, DcTextWidth(dc, MaterialCellText(model, r, c)));
    }
    widths[static_cast<std::size_t>(c)] = width;
  }
}

std::string MaterialsTable::HeadingText(int column, int line) {
  if (!Shown(column)) return {};
  switch (column) {
    case 1: return line == 0 ? "Name" : "";
    case 2: return line == 0 ? "Description" : "";
    case 3: return line == 0 ? "Ty" : "pe";
    case 4: return line == 0 ? "Density" : UnitLabel(kUnitDensity);
    case 5: return line == 0 ? "Nu" : "";
    case 6: return line == 0 ? (SwedishOrNorwegian() ? "Long." : "Joint") : "factor";
    case 7: return line == 0 ? "Circ." : "factor";
    case 8: return line == 0 ? (YieldStrength() ? "Yield" : "Tensile") : UnitLabel(kUnitStress);
    default: return {};
  }
}

std::string MaterialsTable::CellText(int row, int column, int) { return Shown(column) ? MaterialCellText(M(), row, column) : ""; }

bool MaterialsTable::IsCellEditable(int, int column) { return Shown(column) && !TableResultsShown(); }

int MaterialsTable::FilterChar(int c) {
  // The description takes any key. Elsewhere a space gives 0 and letters are upper-cased. The name
  // accepts letters, digits, '-' and '/', the type letters only, and the numeric columns what
  // IsNotNumberChar lets through.
  if (currentColumn == 2) return c;
  if (c == ' ') return 0;
  const int upper = std::toupper(c);
  if (currentColumn == 1) return std::isalnum(c) || c == '-' || c == '/' ? upper : 0;
  if (currentColumn == 3) return std::isalpha(c) ? upper : 0;
  return IsNotNumberChar(static_cast<char>(c)) ? 0 : upper;
}

void MaterialsTable::StoreCell() {
  Model& model = M();
  const int row = currentRow;
  // Copied before the edit because the name case rewrites g_EditFieldText with the trimmed name.
  const std::string text = g_EditFieldText;
  // Each case returns true only when it changed the record.
  RunEdit(frame, [&]() -> bool {
    Material& m = RecordOf(row);
    switch (currentColumn) {
      case 1: {
        std::string name = text;
        TrimBlanks(name);
        // A blank or unchanged name stores nothing; the trimmed name goes back into the edit text.
        if (name.empty() || name == m.name) return false;
        g_EditFieldText = name;
        CheckMaterialName(model, name, row);
        // Renaming a stored, already named record to an unused name asks first and goes through
        // RenameMaterial. Naming the spare row, or a record that had no name, just sets it.
        if (!m.name.empty() && row <= model.materials.count && FindMaterialByName(model.materials, name) == 0) {
          if (!ConfirmChange(frame, "Material name", m.name, name)) return false;
          RenameMaterial(model, row, name);
          return true;
        }
        m.name = name;
        return true;
      }
      case 2: {
        if (text == m.description) return false;
        // Stored cut to 31 characters, the column's length in OpenMaterialsTable; the comparison
        // above uses the uncut text.
        m.description = text.substr(0, 31);
        return true;
      }
      case 3: {
        // Only a known type code is accepted. This check comes before the unchanged test, so an
        // unknown text is always reported.
        const int index = FindMaterialTypeIndex(text);
        if (index < 0) ThrowInvalidField("Type");
        if (text == m.type) return false;
        // Poisson's ratio of a fibre-reinforced plastic may be one no other
        // type keeps.
        Material retyped = m;
        // The current Nu is checked against a retyped copy, so a refusal throws before the record
        // itself is retyped.
        SetMaterialType(retyped, text);
        CheckFieldRule(kMaterialRules[kMaterialNuRule], m.nu, retyped);
        const bool wasFrp = m.isFrp != 0;
        SetMaterialType(m, text);
        // A change to or from FRP changes the pane's columns, so a stored record's pane is
        // reloaded.
        if ((m.isFrp != 0) != wasFrp && row <= model.materials.count) LoadMaterialPropertyPane(row);
        return true;
      }
      case 4: {
        // Density and Nu must parse and pass their rules before StoreFloat sees them.
        float value = 0.0f;
        if (ParseDensity(text, value) != 0) ThrowInvalidField("Density");
        CheckFieldRule(kMaterialRules[kMaterialDensityRule], value, m);
        return StoreFloat(m.density, value);
      }
      case 5: {
        float value = 0.0f;
        if (ParseReal(text, value) != 0) ThrowInvalidField("Nu");
        CheckFieldRule(kMaterialRules[kMaterialNuRule], value, m);
        return StoreFloat(m.nu, value);
      }
      case 6: return StoreFloat(m.jointFactor, ParseJoint(text, m, kMaterialJointRule));
      case 7: return StoreFloat(m.circJointFactor, ParseJoint(text, m, kMaterialCircJointRule));
      case 8: {
        float value = 0.0f;
        const char* label = YieldStrength() ? "Yield strength" : "Tensile strength";
        if (ParseStress(text, value) != 0) ThrowInvalidField(label);
        // The label follows the heading, Yield or Tensile strength, in both the parse and rule
        // messages.
        CheckFieldRule(kMaterialRules[kMaterialStrengthRule], value, m, label);
        return StoreFloat(m.strength, value);
      }
      default: return false;
    }
  }, EditMessage::GoesOn, EditRefusal::Thrown);
  // Redrawn so the row shows what was stored, such as a trimmed name or a cut description.
  TableDrawRow(*this, row);
}

bool MaterialsTable::MustKeepFocus() {
  Model& model = M();
  // Leaving is never held past the spare row, while results are shown, or on a spare row still
  // without name and description.
  if (currentRow > model.materials.count + 1 || TableResultsShown()) return false;
  Material& m = RecordOf(currentRow);
  const bool spare = currentRow == model.materials.count + 1;
  if (spare && m.name.empty() && m.description.empty()) return false;
  const bool nameMissing = m.name.empty() && !InLibrary();
  const char* missing = nameMissing ? "Name is required" : m.description.empty() ? "Description is required" : nullptr;
  // A missing name (outside the library) or description keeps the focus on the row, with the
  // cursor on the empty column.
  if (missing != nullptr) {
    ShowTableMessage(Window(), missing, TableMessageKind::Error);
    TableSetColumn(*this, nameMissing ? 1 : 2);
    return true;
  }
  // The defaults filled in, and the entry row made a record, are one undo
  // step (none when nothing changed).
  RunEdit(frame, [&] {
    if (spare) {
      FillMaterialDefaults(m);
      ++model.materials.count;
    }
    return spare;
  }, EditMessage::GoesOn, EditRefusal::Thrown);
  if (spare) {
    // The record made shows its rows beside it at once, as Enter's does,
    // and Tab past its last cell goes on into them.
    TableSetRowsTitled(*this, Title(), model.materials.count);
    TableShow(*this);
    LoadMaterialPropertyPane(currentRow);
  }
  // Once the row is complete, leaving is always allowed.
  return false;
}

bool MaterialsTable::RowAwaitsEnter(int row) {
  // Beyond the base rules, in the library a stored record also awaits Enter while it lacks a
  // description or has no temperature rows.
  if (ItemListTableWindow::RowAwaitsEnter(row)) return true;
  const Model& model = M();
  if (!InLibrary() || !editing || TableResultsShown() || row < 1 || row > model.materials.count) return false;
  return model.materials[row].description.empty() || model.materials[row].numtemps < 1;
}

// The spare row is not counted as stored.
int MaterialsTable::StoredRows() { return M().materials.count; }

void MaterialsTable::EnterRow(bool) {
  Model& model = M();
  // Does nothing while results are shown, past the spare row, or on a spare row not typed into.
  if (TableResultsShown() || currentRow > model.materials.count + 1 || TableOnUntouchedSpareRow(*this)) return;
  Material& m = RecordOf(currentRow);
  // Throws before any edit, so a missing name or description leaves the spare row as it is.
  CheckNameAndDescription(m);
  const bool entry = currentRow == model.materials.count + 1;
  // One undo step, kept when something changed: "Properties are required"
  // below follows it and the record stays. The defaults fill a new record
  // only: a stored 0 of Nu, density or joint factor already means the
  // default (MaterialNu ...), and Enter on its line changes no byte.
  RunEdit(frame, [&] {
    if (entry) {
      FillMaterialDefaults(m);
      ++model.materials.count;
    }
    return entry;
  }, EditMessage::GoesOn, EditRefusal::Thrown);
  if (entry) {
    TableSetRowsTitled(*this, Title(), model.materials.count);
    TableShowFocus(*this);
    TableGoTo(*this, currentRow);
    LoadMaterialPropertyPane(currentRow);
  }
  // The rows are typed in the pane beside the table: the keyboard goes to
  // its first cell (a column of -1 names the following table).
  const MaterialPropertyPane& pane = TheMaterialPropertyPane();
  const bool paneShown = followingTable == &pane && pane.record == currentRow && pane.Window() != nullptr &&
                         IsWindowVisible(pane.Window());
  // Thrown after the record is stored. The CI sends the cursor to the pane's first cell when the
  // pane shows this record, and to the description otherwise.
  if (RecordOf(currentRow).numtemps < 1) throw CI{"Properties are required", paneShown ? -1 : 2};
  // Moves on only when a next row exists.
  if (currentRow < rowCount) TableGoTo(*this, currentRow + 1);
}

bool MaterialsTable::CanInsert() {
  const Model& model = M();
  // A library's materials have no names to keep in order: its spare row
  // takes an insert too, the only way in to an empty library but typing.
  const int last = model.materials.count + (InLibrary() ? 1 : 0);
  if (TableResultsShown() || currentRow < 1 || currentRow > last) return false;
  if (InLibrary()) return true;
  // Elsewhere an insert needs a named current row and a named row above it; for example, row 3 is
  // refused while row 2 has no name.
  return !model.materials[currentRow].name.empty() &&
         (currentRow == 1 || !model.materials[currentRow - 1].name.empty());
}

bool MaterialsTable::CanDelete() {
  // A material used by the model cannot be deleted.
  return !TableResultsShown() && !IsMaterialInUse(M(), currentRow);
}

void MaterialsTable::InsertRow() {
  Model& model = M();
  if (!CanInsert()) {
    ErrorBeep();
    return;
  }
  // The pane is stored before the insert, while its record number still names the material it was
  // loaded from.
  StoreMaterialPropertyPane();
  ModelRecordTable<Material>& table = model.materials;
  RunEdit(frame, [&] {
    InsertRecordAt(table, currentRow);
    return true;
  });
  TableSetRowsTitled(*this, Title(), table.count);
  TableShowFocus(*this);
  // The pane now follows the record at the current row.
  LoadMaterialPropertyPane(currentRow);
}

void MaterialsTable::DeleteRow() {
  Model& model = M();
  ModelRecordTable<Material>& table = model.materials;
  if (TableResultsShown() || currentRow < 1) return;
  if (currentRow > table.count) {
    // The spare row is only cleared, outside any undo step, since it is not a record.
    RecordOf(currentRow) = Material{};
    TableDrawRow(*this, currentRow);
    return;
  }
  if (IsMaterialInUse(model, currentRow)) {
    ErrorBeep();
    ShowTableMessage(Window(), "Material " + table[currentRow].name + " is in use, it cannot be deleted",
                     TableMessageKind::Error);
    return;
  }
  // The pane's unstored edits are dropped, since its record is being removed.
  TheMaterialPropertyPane().buffer.changed = false;
  RunEdit(frame, [&] {
    RemoveRecordAt(table, currentRow);
    return true;
  });
  TableSetRowsTitled(*this, Title(), table.count);
  TableShowFocus(*this);
  // Shows the record now at this row, or the previous one when the last was deleted; with none
  // left the number is 0 and the pane is hidden.
  LoadMaterialPropertyPane(std::min(currentRow, table.count));
}

void MaterialsTable::EditCurrentItem() {
  Model& model = M();
  const auto spareInLibrary = [&] {
    return InLibrary() && !TableResultsShown() && currentRow == model.materials.count + 1;
  };
  if (currentRow < 1 || (currentRow > model.materials.count && !spareInLibrary())) return;
  // A pending cell edit that is refused keeps the dialog from opening.
  if (TableEndEdit(*this)) return;
  StoreMaterialPropertyPane();
  const int row = currentRow;
  // In a library the spare row opens as a new material, kept when OK
  // stores it: an empty library is filled this way as the valve library is.
  const bool added = spareInLibrary();
  // The snapshot is taken before any insert, so the new record and the dialog's changes form one
  // undo step, which SettleEdit settles.
  const SnapshotToken token = TakeUndoSnapshot(frame);
  if (added) InsertRecordAt(model.materials, row);
  const bool stored = MaterialDialog(frame, row, token) == 1;
  // A new library material that was not stored is removed again.
  if (added && !stored) RemoveRecordAt(model.materials, row);
  if (!SettleEdit(frame, token) || !stored) return;
  if (added) TableSetRowsTitled(*this, Title(), model.materials.count);
  TableShowFocus(*this);
  TableGoTo(*this, row);
  LoadMaterialPropertyPane(row);
}

void MaterialsTable::CurrentRowChanged() {
  // Only a change of record stores and reloads the pane; staying on the same record leaves its
  // edits buffered.
  if (TheMaterialPropertyPane().record != currentRow) {
    StoreMaterialPropertyPane();
    LoadMaterialPropertyPane(currentRow);
  }
  HighlightListRecord(HighlightMaterial, currentRow, M().materials.count);
}

void MaterialsTable::UpdateMenu() { UpdateTableEditMenu(*this); }

namespace {

void ShowLibraryButton(bool shown) {
  // Both toolbar sizes carry the button with the "&Library..." command id; hiding it also disables
  // it.
  for (HWND toolbar : {ListFrame().smallToolbar, ListFrame().largeToolbar}) {
    if (toolbar == nullptr) continue;
    SendMessage(toolbar, TB_HIDEBUTTON, 270, shown ? FALSE : TRUE);
    SendMessage(toolbar, TB_ENABLEBUTTON, 270, shown ? TRUE : FALSE);
  }
}

bool IsSeparatorAt(HMENU menu, int position) {
  // Position -1, which PositionOf returns for a missing item, reads as no separator.
  return position >= 0 && (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR) != 0;
}

int PositionOf(HMENU menu, UINT command) {
  // A linear scan by command id; -1 when absent.
  for (int position = 0; position < GetMenuItemCount(menu); ++position)
    if (GetMenuItemID(menu, position) == command) return position;
  return -1;
}

}  // namespace

void MaterialsTable::Prepare() {
  g_CsvExportDefaultName = "Materials.csv";
  HMENU menu = ListFrame().menu;
  // Only the model's editable list gets these items; results and the library window leave the
  // menus alone.
  if (menu == nullptr || TableResultsShown() || InLibrary()) return;
  ShowListGraphicsButtons(true);
  ShowLibraryButton(true);
  HMENU file = GetSubMenu(menu, 0);
  // Added once: GetMenuState returns -1 for a missing command, so a second Prepare inserts
  // nothing. Each insert goes before Print (106), giving Library, Export, separator, Print.
  if (file != nullptr && GetMenuState(file, 270, MF_BYCOMMAND) == static_cast<UINT>(-1)) {
    InsertMenu(file, 106, MF_BYCOMMAND | MF_STRING, 270, "&Library...");
    if (GetMenuState(file, 351, MF_BYCOMMAND) == static_cast<UINT>(-1))
      InsertMenu(file, 106, MF_BYCOMMAND | MF_STRING, 351, "&Export...");
    InsertMenu(file, 106, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
  }
  HMENU edit = GetSubMenu(menu, 1);
  // Insert goes before the Delete command (126) when it is not already present.
  if (edit != nullptr && GetMenuState(edit, 128, MF_BYCOMMAND) == static_cast<UINT>(-1))
    InsertMenu(edit, 126, MF_BYCOMMAND | MF_STRING, 128, "&Insert\tCtrl+Ins");
}

void MaterialsTable::Close() {
  // The pane is stored and hidden in every case, library included.
  HideMaterialPropertyPane();
  g_CsvExportDefaultName.clear();
  if (InLibrary()) return;
  ShowListGraphicsButtons(false);
  ShowLibraryButton(false);
  HMENU menu = ListFrame().menu;
  if (menu == nullptr) return;
  if (HMENU file = GetSubMenu(menu, 0)) {
    // Read before deleting, so the separator is removed only when Prepare's items were there.
    const bool added = GetMenuState(file, 270, MF_BYCOMMAND) != static_cast<UINT>(-1);
    DeleteMenu(file, 270, MF_BYCOMMAND);
    DeleteMenu(file, 351, MF_BYCOMMAND);
    // The separator Prepare put before Print, when the one above it remains.
    const int print = PositionOf(file, 106);
    // Removed only when two separators sit just above Print, so the menu's own separator remains.
    if (added && IsSeparatorAt(file, print - 1) && IsSeparatorAt(file, print - 2))
      DeleteMenu(file, static_cast<UINT>(print - 1), MF_BYPOSITION);
  }
  if (HMENU edit = GetSubMenu(menu, 1)) DeleteMenu(edit, 128, MF_BYCOMMAND);
}

void MaterialsTable::CellContextMenu(int column) {
  // Column 3 with types shown opens the chooser; any other column, or the results view, gets the
  // table's menu.
  if (column != 3 || TableResultsShown() || !ShowsType()) {
    ContextMenu();
    return;
  }
  if (currentRow > M().materials.count + 1) return;
  // A type text that is no known code selects nothing rather than the
  // empty type, which OK would store over it.
  const int chosen = MaterialTypesDialog(frame, FindMaterialTypeIndex(RecordOf(currentRow).type));
  if (chosen < 0) return;
  TableSetColumn(*this, 3);
  // The chosen code goes through StoreCell as if typed, with its checks and undo step.
  g_EditFieldText = MaterialTypeCode(chosen);
  try {
    StoreCell();
  } catch (const std::string& message) {
    ShowTableMessage(Window(), message, TableMessageKind::Error);
  }
  // An open edit field is refilled with the stored value.
  if (editing) TableLoadEditBuffer(*this);
}

void MaterialsTable::ContextMenu() {
  // Results get the list menu. Otherwise Insert and Delete appear only when allowed, and the
  // library window gets no Library or List entries.
  if (TableResultsShown()) {
    TablePopupListMenu(*this);
    return;
  }
  if (frame == nullptr) return;
  HMENU menu = CreatePopupMenu();
  if (CanInsert()) AppendMenu(menu, MF_STRING, 128, "&Insert");
  if (CanDelete()) AppendMenu(menu, MF_STRING, 126, "&Delete");
  AppendMenu(menu, MF_STRING, kEditCommand, "&Edit");
  if (!InLibrary()) {
    AppendMenu(menu, MF_STRING, 270, "&Library...");
    AppendMenu(menu, MF_STRING, 302, "List...");
  }
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, popupPoint.x, popupPoint.y, 0, frame, nullptr);
  DestroyMenu(menu);
}

bool MaterialsTable::RowOfCurrentLayoutRow(ItemListEntries& entries) {
  const Model& model = M();
  entries.title = "Materials";
  // Fills in the title and record count with no layout rows, and returns false.
  entries.count = model.materials.count;
  entries.layoutRows.clear();
  return false;
}

void OpenMaterialsTable() {
  MaterialsTable& table = TheMaterialsTable();
  Model& model = M();
  HWND window = ListTableWindow(0);
  if (window == nullptr || ListFrame().window == nullptr) return;
  TableWindowClose(window);
  // Lengths by column, index 0 unused; 31 for the description matches the cut in StoreCell.
  const std::vector<int> lengths{0, 5, 31, 2, 12, 12, 12, 12, 12};
  TableSetColumns(table, RecordOfWindow(window), ListFrame().window, kColumns, 2, &lengths);
  table.editable = true;
  table.rowNumbers = true;
  SetCurrentListOpener(OpenMaterialsTable);
  // Opens on the material of the model's current row when the table names it. Otherwise it opens
  // on the table's last row kept within 1..count+1, so row 0 on a first open becomes 1.
  const int found = InLibrary() ? 0 : FindMaterialByName(model.materials, model.row(model.currentRow).material);
  const int row = found != 0 ? found : std::min(std::max(table.currentRow, 1), model.materials.count + 1);
  TableOpenAt(table, Title(), model.materials.count, row, 0);
  // The pane follows the row the table opened on.
  LoadMaterialPropertyPane(table.currentRow);
  TableWindowFit(window);
}


void CopyMaterial() {
  const Model& model = M();
  const int row = TheMaterialsTable().currentRow;
  // Only stored records can be copied, not the spare row.
  if (row < 1 || row > model.materials.count) return;
  Copied() = {true, model.materials[row]};
}

bool MaterialCopied() { return Copied().held; }

void PasteMaterial() {
  Model& model = M();
  MaterialsTable& table = TheMaterialsTable();
  const int row = table.currentRow;
  // Pasting into the spare row is allowed and fills it with the copied values.
  if (!Copied().held || row < 1 || row > model.materials.count + 1) return;
  RunEdit(table.frame, [&] {
    Material& target = RecordOf(row);
    const std::string name = target.name;
    target = Copied().values;
    // The target keeps its own name, so only the other values are copied; a circumferential factor
    // of 0 becomes 1.0.
    target.name = name;
    if (target.circJointFactor == 0.0f) target.circJointFactor = 1.0f;
    return true;
  });
  // The copy is used once; after a paste MaterialCopied is false.
  Copied() = {};
  TableDrawRow(table, row);
  // The spare row has no pane to reload.
  if (row <= model.materials.count) LoadMaterialPropertyPane(row);
}

// --- the type chooser --------------------------------------------------------------

namespace {

constexpr int kTypeList = 1701;

INT_PTR TypesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      HWND list = GetDlgItem(dialog, kTypeList);
      for (int index = 0; index < kMaterialTypeCount; ++index)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(index == 0 ? " " : MaterialTypeName(index)));
      SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(lParam), 0);
      CenterWindowOnParent(dialog, IDOK);
      SetFocus(list);
      return FALSE;
    }
    case WM_COMMAND:
      // OK and a double-click both return the selection; no selection (negative) returns -1, as
      // Cancel does.
      if (LOWORD(wParam) == IDOK || (LOWORD(wParam) == kTypeList && HIWORD(wParam) == LBN_DBLCLK)) {
        const LRESULT selected = SendMessage(GetDlgItem(dialog, kTypeList), LB_GETCURSEL, 0, 0);
        EndDialog(dialog, selected < 0 ? -1 : selected);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, -1);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

int MaterialTypesDialog(HWND owner, int selected) {
  const INT_PTR result = DialogBoxParam(InstanceHandle, "MATERIAL_TYPES_DIALOG", owner, TypesProc, selected);
  // Anything outside 0..kMaterialTypeCount-1, such as -1 from Cancel or from a failed dialog box,
  // becomes -1.
  return result >= 0 && result < kMaterialTypeCount ? static_cast<int>(result) : -1;
}
