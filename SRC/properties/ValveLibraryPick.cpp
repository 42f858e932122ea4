// Picking a library valve by diameter; see ValveLibraryPick.h.
#include "properties/ValveLibraryPick.h"

#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/FileNames.h"
#include "platform/Paint.h"
#include "platform/Rect.h"
#include "platform/Window.h"
#include "properties/DialogTable.h"
#include "properties/PropertyTables.h"
#include "properties/ValveLibraryWindow.h"
#include "records/PipeDimensions.h"
#include "services/General.h"
#include "services/Message.h"
#include "services/ProgramContext.h"
#include "services/Settings.h"
#include "services/Units.h"

namespace {

// Control IDs of the pick dialog. The table shows at most kVisibleRows rows at a time.
constexpr int kSizeText = 1501, kLibraryButton = 1001;
constexpr int kColumns = 5;
constexpr int kVisibleRows = 8;

std::string Trimmed(const char* text) {
  std::string result = text;
  TrimBlanks(result);
  return result;
}

// Keeps the file name after the last slash or backslash. When there is a folder, it is added by
// AppendFolderInParens.
std::string LibraryTitle(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\");
  std::string text = separator == std::string::npos ? path : path.substr(separator + 1);
  if (separator != std::string::npos) AppendFolderInParens(text, path.substr(0, separator + 1));
  return "Valve Library - [" + text + "]";
}

// The nominal size with the inch mark (the table's names carry it) and the
// Dimension unit label.
// The size a pipe's diameter stands for: the nominal pipe size of its row in
// the pipe table, an inch designation in any units (6", as the flange
// picker says it); else the diameter itself in the Dimension unit with its
// label.
std::string SizeText(float diameter) {
  // NominalSizeOfDiameter falls back to the trimmed formatted diameter when no pipe row matches.
  // Equality with that text therefore means no nominal size, and the Dimension unit label is added
  // instead.
  const std::string nominal = NominalSizeOfDiameter(diameter);
  if (nominal.empty() || nominal == Trimmed(FormatDimension(diameter)))
    return Trimmed(FormatDimension(diameter)) + " " + UnitLabel(kUnitDimension);
  return nominal.back() == '"' ? nominal : nominal + '"';
}

// The valves matching `diameter`, in library order. Table row n shows valves[n - 1], and the
// chosen row number indexes this vector.
struct PickRun {
  float diameter = 0.0f;
  std::vector<ValveLibraryEntry> valves;
};

class PickTable : public DialogTableWindow {
 public:
  explicit PickTable(const PickRun& run) : run_(run) {}
  // Each column (1..kColumns) is as wide as its widest text, the heading or any cell, measured in
  // the table's device context.
  void DefineColumns() override {
    HDC dc = Dc();
    for (int column = 1; column <= kColumns; ++column) {
      int width = DcTextWidth(dc, HeadingText(column, 0));
      for (int row = 1; row <= rowCount; ++row) width = std::max(width, DcTextWidth(dc, CellText(row, column, 0)));
      widths[static_cast<std::size_t>(column)] = width;
    }
  }
  std::string HeadingText(int column, int) override {
    static const char* const kHeadings[kColumns + 1] = {"", "Valves Description", "Weight", "Length", "Ctype",
                                                         "Rating"};
    return column >= 1 && column <= kColumns ? kHeadings[column] : "";
  }
  std::string CellText(int row, int column, int) override {
    // Rows outside 1..valve count show nothing. A zero weight or length shows as an empty cell.
    if (row < 1 || row > static_cast<int>(run_.valves.size())) return {};
    const ValveLibraryEntry& valve = run_.valves[static_cast<std::size_t>(row) - 1];
    switch (column) {
      case 1: return valve.description;
      case 2: return valve.weight != 0.0f ? Trimmed(FormatWeight(valve.weight)) : std::string();
      case 3: return valve.length != 0.0f ? Trimmed(FormatLength(valve.length)) : std::string();
      case 4: return valve.connectionType;
      case 5: return valve.rating;
      default: return {};
    }
  }
  // A double click acts as OK, so the dialog ends with the current row.
  void DoubleClick() override {
    if (HWND dialog = GetParent(Window())) PostMessage(dialog, WM_COMMAND, IDOK, 0);
  }

 private:
  // A reference to the run, which must live as long as the table. In PickValveByDiameter both are
  // locals of the same call.
  const PickRun& run_;
};

// Passed as the dialog's lParam and kept in DWLP_USER so that PickProc can reach the run and the
// table.
struct DialogState {
  PickRun* run = nullptr;
  PickTable* table = nullptr;
};

// Lays the table out under the size line and the buttons under the table.
void LayOut(HWND dialog, PickTable& table, int rows) {
  LayoutDialogTable(dialog, table, rows, 1, 1, kVisibleRows, {{IDOK, 8}, {IDCANCEL, 56}, {kLibraryButton, 104}});
  RECT line{};
  GetWindowRect(GetDlgItem(dialog, kSizeText), &line);
  // The table, the three buttons and the dialog's height are all shifted by the size line's height
  // plus 6.
  const int shift = (line.bottom - line.top) + 6;
  OffsetRect(&table.place, 0, shift);
  TableFitWindow(table);
  for (int item : {IDOK, IDCANCEL, kLibraryButton}) {
    HWND button = GetDlgItem(dialog, item);
    RECT box{};
    GetWindowRect(button, &box);
    // GetWindowRect gives screen coordinates. SetWindowPos of a child needs the dialog's client
    // coordinates.
    POINT at{box.left, box.top};
    ScreenToClient(dialog, &at);
    SetWindowPos(button, nullptr, at.x, at.y + shift, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  RECT frame{};
  GetWindowRect(dialog, &frame);
  SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + shift,
               SWP_NOMOVE | SWP_NOZORDER);
  InvalidateRect(dialog, nullptr, TRUE);
}

// Refreshes the title, the size line and the table layout. It runs at the start and again after
// another library is opened.
void ShowLibrary(HWND dialog, DialogState& state) {
  SetWindowText(dialog, LibraryTitle(TheValveLibrary().path).c_str());
  SetDlgItemText(dialog, kSizeText, ("Size = " + SizeText(state.run->diameter)).c_str());
  LayOut(dialog, *state.table, static_cast<int>(state.run->valves.size()));
}

void NoValvesMessage(HWND owner, float diameter) {
  ShowErrorMessage(owner, " Valve data not available for this diameter: " + SizeText(diameter));
}

INT_PTR PickProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      auto& state = *reinterpret_cast<DialogState*>(lParam);
      CreateDialogTable(dialog, *state.table, kColumns, 1);
      ShowLibrary(dialog, state);
      return FALSE;
    }
    case WM_COMMAND: {
      auto& state = *reinterpret_cast<DialogState*>(GetWindowLongPtr(dialog, DWLP_USER));
      switch (LOWORD(wParam)) {
        // The dialog's result is the current table row, which PickValveByDiameter checks against
        // the valve count.
        case IDOK: EndDialog(dialog, state.table->currentRow); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kLibraryButton: {
          // After another file is opened, a library with no valve for this diameter leaves the
          // list shown as it was. Otherwise the list is replaced and laid out again.
          if (!OpenValveLibraryFile(dialog)) return TRUE;
          std::vector<ValveLibraryEntry> valves = ValvesOfDiameter(TheValveLibrary(), state.run->diameter);
          if (valves.empty()) {
            NoValvesMessage(dialog, state.run->diameter);
            return TRUE;
          }
          state.run->valves = std::move(valves);
          ShowLibrary(dialog, state);
          return TRUE;
        }
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}

// A library in memory, else the preference's file, else one the user opens.
bool LoadLibrary(HWND owner) {
  const ValveLibrary& library = TheValveLibrary();
  // A path or at least one entry counts as a library in memory, so no file is read.
  if (!library.path.empty() || library.entries.count > 0) return true;
  const std::string& path = ProgramPreferences().valveLibraryPath;
  if (!path.empty() && platform::IsRegularFile(path)) return ReadValveLibrary(owner);
  return OpenValveLibraryFile(owner);
}

}  // namespace

// Copies, in library order, every entry whose diameter prints the same as the pipe's with "%.3f".
std::vector<ValveLibraryEntry> ValvesOfDiameter(const ValveLibrary& library, float outsideDiameter) {
  std::vector<ValveLibraryEntry> valves;
  for (int index = 1; index <= library.entries.count; ++index)
    if (ValveDiameterMatches(library.entries[index].outsideDiameter, outsideDiameter))
      valves.push_back(library.entries[index]);
  return valves;
}

// Searches only standard 0 (ANSI), from row 1 up, and returns the first row that matches. With no
// match it returns the trimmed formatted diameter.
std::string NominalSizeOfDiameter(float outsideDiameter) {
  const PipeDimensionStandard& table = DimensionStandard(0);
  for (int row = 1; row < table.RowCount(); ++row) {
    const PipeSizeRow& size = table.rows[static_cast<std::size_t>(row)];
    if (ValveDiameterMatches(size.outsideDiameter, outsideDiameter)) return size.name;
  }
  return Trimmed(FormatDimension(outsideDiameter));
}

std::optional<ValveLibraryEntry> PickValveByDiameter(HWND owner, float outsideDiameter) {
  if (!LoadLibrary(owner)) return std::nullopt;
  ValveLibrary& library = TheValveLibrary();
  // An empty library clears both the preference and the library, so the next call asks for a file
  // again.
  if (library.entries.count == 0) {
    ShowErrorMessage(owner, "There are no valves in \n" + library.path);
    ProgramPreferences().valveLibraryPath.clear();
    ClearValveLibrary(library);
    return std::nullopt;
  }
  PickRun run;
  run.diameter = outsideDiameter;
  run.valves = ValvesOfDiameter(library, outsideDiameter);
  if (run.valves.empty()) {
    NoValvesMessage(owner, outsideDiameter);
    return std::nullopt;
  }
  PickTable table(run);
  DialogState state{&run, &table};
  const INT_PTR chosen = DialogBoxParam(InstanceHandle, "VALVE_LIBRARY_USE_DIALOG", owner, PickProc,
                                        reinterpret_cast<LPARAM>(&state));
  // Cancel ends with 0, and any other result outside 1..count also gives no valve. Otherwise a
  // copy of the chosen valve is returned.
  if (chosen < 1 || chosen > static_cast<INT_PTR>(run.valves.size())) return std::nullopt;
  return run.valves[static_cast<std::size_t>(chosen) - 1];
}
