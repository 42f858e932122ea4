// The material property tables (see MaterialPropertyTable.h).
#include "properties/MaterialPropertyTable.h"
#include "properties/PropertyTables.h"

#include <algorithm>

#include "model/EditSteps.h"
#include "model/Model.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"
#include "platform/Window.h"
#include "printing/TablePrint.h"
#include "records/Material.h"
#include "services/Frame.h"
#include "services/General.h"
#include "services/ListFrameState.h"
#include "services/NumberText.h"
#include "services/ProgramContext.h"
#include "services/TableWindowSupport.h"
#include "services/Units.h"
#include "services/WindowUtilities.h"

namespace {

// Shows and edits material property rows in three places through one table class: a pane in the
// List window beside the materials table, a modal dialog over a material dialog's buffer, and
// printing. PropertyRowsTable turns its buffer into headings, cells and edits through the row
// functions of MaterialPropertyRows, so cell edits touch only the buffer. The pane is one static
// object. LoadMaterialPropertyPane fills it from one material record and links it to the materials
// table. StoreMaterialPropertyPane writes the sorted rows back as one model edit when the pane
// loses focus, is hidden or changes record. The dialog edits a copy and hands rows back only on OK
// after a change.
constexpr int kInsertCommand = 128;
constexpr int kDeleteCommand = 126;

// Read on each call, so headings and columns follow the model's current piping code.
int Code() { return TheModel().options.PipingCode; }


// The columns of a printed or shown table: the widest of the headings and
// the cells, 0 for a column the code does not use.
template <typename Measure>
void PropertyWidths(const PropertyRowsBuffer& buffer, int rows, std::vector<int>& widths, Measure measure) {
  // Also stops at widths.size()-1, since widths is indexed from 1. Each shown column is as wide as
  // its heading, its unit label and every cell in rows 1..rows.
  for (int c = 1; c <= kPropertyColumns && c < static_cast<int>(widths.size()); ++c) {
    const PropertyColumnInfo info = PropertyColumnLayout(c, buffer.frp, Code());
    int width = 0;
    if (info.shown && info.field >= 0) {
      width = std::max(measure(info.heading), measure(UnitLabel(info.unit)));
      for (int r = 1; r <= rows; ++r) width = std::max(width, measure(PropertyCellText(buffer, r, c, Code())));
    }
    widths[static_cast<std::size_t>(c)] = width;
  }
}

// --- the dialog ----------------------------------------------------------------

struct PropertiesRun {
  // The caller's buffer, written only when OK stores rows; `table` works on its own copy.
  PropertyRowsBuffer* target = nullptr;
  PropertyRowsTable table;
};

// Values typed on the entry row and never entered are still the user's:
// OK enters the row by its own rules, as Return would (a refusal shows why
// and keeps the dialog open), rather than drop what the table shows.
bool EnterTypedEntryRow(PropertyRowsTable& table) {
  // The entry row is the last one, buffer.count. If all its values are zero nothing was typed, and
  // OK goes on.
  const MaterialTempRow& entry = table.buffer.rows[static_cast<std::size_t>(table.buffer.count)];
  if (std::all_of(entry.values.begin(), entry.values.end(), [](float value) { return value == 0.0f; })) return true;
  if (table.currentRow != table.buffer.count) TableGoTo(table, table.buffer.count);
  // Its result is this function's: false keeps the dialog open.
  return TableCommitCell(table, false);
}

INT_PTR PropertiesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // The PropertiesRun passed to DialogBoxParam arrives in lParam and is kept in DWLP_USER for
      // later messages.
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      auto& run = *reinterpret_cast<PropertiesRun*>(lParam);
      PropertyRowsTable& table = run.table;
      table.inDialog = true;
      table.menuOwner = dialog;
      // Per-column lengths, passed only while results are not shown.
      const std::vector<int> lengths(kPropertyColumns + 1, 12);
      CreateDialogTable(dialog, table, kPropertyColumns, 2, TableResultsShown() ? nullptr : &lengths);
      table.editable = !TableResultsShown();
      LayoutDialogTable(dialog, table, table.buffer.count, 1, 10, 20, {{IDOK, 8}, {IDCANCEL, 56}});
      MoveCursorToItem(dialog, IDOK);
      // FALSE because MoveCursorToItem has already placed the focus.
      return FALSE;
    }
    case WM_COMMAND: {
      auto& run = *reinterpret_cast<PropertiesRun*>(GetWindowLongPtr(dialog, DWLP_USER));
      PropertyRowsTable& table = run.table;
      switch (LOWORD(wParam)) {
        case IDOK:
          if (TableResultsShown()) {
            EndDialog(dialog, 0);
            return TRUE;
          }
          // A refused edit, or an entry row whose typed values Enter refuses, keeps the dialog
          // open with the refusal shown.
          if (TableEndEdit(table) || !EnterTypedEntryRow(table)) {  // refused: stay
            DialogTableRefused(table);
            return TRUE;
          }
          if (table.buffer.changed) {
            // count - 1 leaves out the empty entry row that follows the last committed row.
            const std::vector<MaterialTempRow> kept = SortedPropertyRows(table.buffer, table.buffer.count - 1);
            // The rows handed back are renumbered from 1 in temperature order, with no entry row,
            // and changed is set so the caller sees the store.
            PropertyRowsBuffer stored;
            stored.frp = table.buffer.frp;
            stored.changed = true;
            stored.count = static_cast<int>(kept.size());
            for (std::size_t i = 0; i < kept.size(); ++i) stored.rows[i + 1] = kept[i];
            *run.target = stored;
            EndDialog(dialog, 1);
          } else {
            EndDialog(dialog, 0);
          }
          return TRUE;
        case IDCANCEL:
          // Cancel drops every edit: the copy is discarded and `target` is never written.
          table.buffer.changed = false;
          EndDialog(dialog, 0);
          return TRUE;
        case kInsertCommand: table.InsertRow(); return TRUE;
        case kDeleteCommand: table.DeleteRow(); return TRUE;
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}

}  // namespace

// --- the shared table ---------------------------------------------------------------

void PropertyRowsTable::DefineColumns() {
  HDC dc = Dc();
  // Measures with the window's device context; rowCount includes the entry row.
  PropertyWidths(buffer, rowCount, widths, [dc](const std::string& text) { return DcTextWidth(dc, text); });
}

std::string PropertyRowsTable::HeadingText(int column, int line) {
  const PropertyColumnInfo info = PropertyColumnLayout(column, buffer.frp, Code());
  if (!info.shown || info.field < 0) return {};
  // Two heading lines: the column name, then its unit label.
  return line == 0 ? info.heading : std::string(UnitLabel(info.unit));
}

std::string PropertyRowsTable::CellText(int row, int column, int) { return PropertyCellText(buffer, row, column, Code()); }

bool PropertyRowsTable::IsCellEditable(int, int column) {
  const PropertyColumnInfo info = PropertyColumnLayout(column, buffer.frp, Code());
  return info.shown && info.field >= 0 && !TableResultsShown();
}

int PropertyRowsTable::FilterChar(int character) {
  // In the dialog, and in the temperature column, keys pass unchanged. Elsewhere a space gives 0
  // and lower-case letters are upper-cased.
  if (inDialog || currentColumn == 1) return character;
  if (character == ' ') return 0;
  return character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character;
}

// The cells fill the buffer only: the material takes it when the pane is
// stored (StoreMaterialPropertyPane), which is the edit of the model.
void PropertyRowsTable::StoreCell() {
  // The result is not used; whether anything changed is read later from buffer.changed.
  StorePropertyCell(buffer, currentRow, currentColumn, g_EditFieldText, Code());
}

// CommitPropertyRow throws before any table state changes. Only a grown count resets the table's
// rows, and the whole window is repainted since Enter may move to a new row.
void PropertyRowsTable::EnterRow(bool) {
  const int before = rowCount;
  const int next = CommitPropertyRow(buffer, currentRow);
  if (buffer.count != before) TableSetRows(*this, buffer.count);
  TableGoTo(*this, next);
  InvalidateRect(Window(), nullptr, FALSE);
}

void PropertyRowsTable::InsertRow() {
  // Beeps while results are shown or when InsertPropertyRow refuses (entry row, row without
  // temperature, 40 rows).
  if (TableResultsShown() || !InsertPropertyRow(buffer, currentRow)) {
    ErrorBeep();
    return;
  }
  TableSetRows(*this, buffer.count);
  TableShow(*this);
}

void PropertyRowsTable::DeleteRow() {
  // DeletePropertyRow ignores rows outside 1..count; either way the table is reset and redrawn.
  if (TableResultsShown()) return;
  DeletePropertyRow(buffer, currentRow);
  TableSetRows(*this, buffer.count);
  TableShow(*this);
}

void PropertyRowsTable::ContextMenu() {
  if (TableResultsShown() && !inDialog) return;
  // Commands go to menuOwner: the dialog, where PropertiesProc handles them, or the list window
  // for the pane; frame is used only when no owner was set.
  HWND owner = menuOwner != nullptr ? menuOwner : frame;
  if (owner == nullptr) return;
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, kInsertCommand, "&Insert");
  AppendMenu(menu, MF_STRING, kDeleteCommand, "&Delete");
  POINT point = popupPoint;
  // Without TPM_RETURNCMD the chosen command reaches `owner` as WM_COMMAND.
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, owner, nullptr);
  DestroyMenu(menu);
}

// --- the pane -----------------------------------------------------------------------

MaterialPropertyPane& TheMaterialPropertyPane() {
  // One pane for the program, created on first use.
  static MaterialPropertyPane pane;
  return pane;
}

// Beside the materials table: from its right edge to the client's.
void MaterialPropertyPane::AdjustClientRect(RECT& area) {
  // Acts only while the materials table (the list's first window) is visible; otherwise the area
  // is left whole. The left edge goes at most to area.right, so the rectangle never turns inside
  // out.
  HWND first = ListTableWindow(0);
  if (first == nullptr || !IsWindowVisible(first)) return;
  RECT box{};
  GetWindowRect(first, &box);
  POINT corner{box.right, box.top};
  ScreenToClient(GetParent(first), &corner);
  area.left = std::min(corner.x + 4, area.right);
}

// Leaving the pane commits its buffered rows to the material.
void MaterialPropertyPane::LostFocus() { StoreMaterialPropertyPane(); }

bool MaterialPropertyPane::RowAwaitsEnter(int row) {
  // Nothing awaits Enter while not editing or while results are shown. The entry row awaits it
  // once any value is typed; other rows await it while they lack what CommitPropertyRow checks.
  if (!editing || TableResultsShown() || row < 1 || row > buffer.count) return false;
  if (row == buffer.count) return PropertyRowTyped(buffer, row);
  return !PropertyRowLack(buffer, row).message.empty();
}

bool MaterialPropertyPane::MustKeepFocus() {
  // Focus may leave when no row awaits Enter or TableLeaveRow lets it go; otherwise the column is
  // remembered and focus stays.
  if (!RowAwaitsEnter(currentRow) || TableLeaveRow(*this)) return false;
  returnColumn = currentColumn;
  return true;
}

void LoadMaterialPropertyPane(int record, bool keepRow) {
  MaterialPropertyPane& pane = TheMaterialPropertyPane();
  Model& model = TheModel();
  HWND window = ListTableWindow(1);
  if (window == nullptr) return;
  // A record number outside the model's materials, such as 0 after the last material is deleted,
  // hides the pane instead.
  if (record < 1 || record > model.materials.count) {
    HideMaterialPropertyPane();
    return;
  }
  // Read before TableReset so keepRow can restore it, clamped below because the new material may
  // have fewer rows.
  const int row = pane.currentRow;
  pane.record = record;
  const std::vector<int> lengths(kPropertyColumns + 1, 12);
  TableWindowClose(window);
  TableSetColumns(pane, RecordOfWindow(window), ListFrame().window, kPropertyColumns, 2,
                  TableResultsShown() ? nullptr : &lengths);
  pane.editable = !TableResultsShown();
  pane.rowNumbers = true;
  pane.menuOwner = window;
  // The entry row is added only while editable.
  LoadPropertyRows(pane.buffer, model.materials[record], !TableResultsShown());
  TableReset(pane);
  TableSetRows(pane, pane.buffer.count);
  pane.currentRow = keepRow ? std::clamp(row, 1, pane.buffer.count) : 1;
  HWND list = ListTableWindow(0);
  // The materials table points at the pane both as the table that follows it and as its partner,
  // which MustKeepFocus answers for.
  if (TableWindow* materials = list != nullptr ? TableOfWindow(list) : nullptr) {
    materials->followingTable = &pane;
    materials->partnerTable = &pane;
  }
  TableShow(pane);
  if (list != nullptr) TableWindowFit(list);
}

void StoreMaterialPropertyPane() {
  MaterialPropertyPane& pane = TheMaterialPropertyPane();
  Model& model = TheModel();
  // Nothing is stored without a change, or for a record no longer in the model.
  if (!pane.buffer.changed || pane.record < 1 || pane.record > model.materials.count) return;
  RunEdit(pane.frame, [&] {
    // The count includes the entry row, but an empty entry row has no modulus, so
    // SortedPropertyRows drops it.
    StorePropertyRows(pane.buffer, pane.buffer.count, model.materials[pane.record]);
    return true;
  });
  pane.buffer.changed = false;
  // Reloaded while visible so the rows show in stored order, without dropped duplicates, on the
  // same row.
  if (ListTableWindow(1) != nullptr && IsWindowVisible(ListTableWindow(1))) LoadMaterialPropertyPane(pane.record, true);
}

void HideMaterialPropertyPane() {
  MaterialPropertyPane& pane = TheMaterialPropertyPane();
  // Stored first, while pane.record still names the material.
  StoreMaterialPropertyPane();
  pane.record = 0;
  HWND list = ListTableWindow(0);
  if (TableWindow* materials = list != nullptr ? TableOfWindow(list) : nullptr) {
    // Unlinked only where the links still point at this pane.
    if (materials->followingTable == &pane) materials->followingTable = nullptr;
    if (materials->partnerTable == &pane) materials->partnerTable = nullptr;
  }
  if (HWND window = ListTableWindow(1)) {
    TableWindowClose(window);
    ShowWindow(window, SW_HIDE);
  }
}

int MaterialPropertiesDialog(HWND owner, PropertyRowsBuffer& buffer, bool frp) {
  PropertiesRun run;
  run.target = &buffer;
  // The dialog works on a copy; changed is cleared so only edits made in the dialog count.
  run.table.buffer = buffer;
  run.table.buffer.frp = frp;
  run.table.buffer.changed = false;
  // The dialog shows the rows and, while editable, the entry row.
  if (!TableResultsShown()) run.table.buffer.count = std::min(buffer.count + 1, 40);
  // At least one row, even for an empty buffer while results are shown.
  run.table.buffer.count = std::max(run.table.buffer.count, 1);
  const INT_PTR result = DialogBoxParam(InstanceHandle, "MATERIAL_PROPERTIES_DIALOG", owner, PropertiesProc,
                                        reinterpret_cast<LPARAM>(&run));
  // Any other result, including a failed dialog, reads as 0.
  return result == 1 ? 1 : 0;
}

// --- printing -------------------------------------------------------------------------

namespace {

// Prints from a buffer it does not own, so that buffer must outlive the print.
class PropertyRowsPrint : public PrintTable {
 public:
  explicit PropertyRowsPrint(const PropertyRowsBuffer& rows) : rows_(rows) {}
  void DefineColumns() override {
    SetColumns(kPropertyColumns);
    PropertyWidths(rows_, rows_.count, widths, [](const std::string& text) { return TextWidth(text); });
  }
  std::string HeadingText(int column, int line) override {
    const PropertyColumnInfo info = PropertyColumnLayout(column, rows_.frp, Code());
    if (!info.shown || info.field < 0) return {};
    return line == 0 ? info.heading : std::string(UnitLabel(info.unit));
  }
  std::string CellText(int row, int column, int) override { return PropertyCellText(rows_, row, column, Code()); }

 private:
  const PropertyRowsBuffer& rows_;
};

}  // namespace

void PrintMaterialPropertyRows(const Material& material, bool headingBar) {
  // A material with no rows prints nothing.
  if (material.numtemps < 1) return;
  PropertyRowsBuffer rows;
  // Loaded without the entry row, so only the stored rows print.
  LoadPropertyRows(rows, material, false);
  PropertyRowsPrint table(rows);
  table.headingLines = 2;
  TablePrint(table, headingBar ? "Pipe material " + material.name + ": " + material.description : std::string(),
             rows.count);
}
