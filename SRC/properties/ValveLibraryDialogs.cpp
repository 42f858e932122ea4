// The valve library window's two dialogs (see ValveLibraryWindow.h):
// VALVE_LIBRARY_DIALOGNEW, one valve of the library, and FINDANDREPLACE,
// the descriptions replaced in the whole library.
//
// The valve dialog offers the nominal sizes and ratings of the standard
// whose radio button is on; the radio shows the valve's own standard
// (0 is ANSI, not "none"), and a new or blank entry the standard chosen
// last in the dialog. OK reads the fields in order, refuses a valve that another
// entry already defines ("Valve is already defined."), and stores; the
// dialog stays open on every refusal.
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Window.h"
#include "properties/ValveLibrary.h"
#include "properties/ValveLibraryWindow.h"
#include "records/PipeDimensions.h"
#include "services/DialogHelper.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ProgramContext.h"
#include "services/TableWindow.h"
#include "services/TableWindowSupport.h"
#include "services/Units.h"
#include "services/WindowUtilities.h"

namespace {

// The find-and-replace IDs reuse the numbers of the valve dialog's IDs (1301, 1302, 1401). Each
// set is looked up only in its own dialog template.
constexpr int kDescription = 1301, kLength = 1302, kWeight = 1303, kDiameter = 1304;
constexpr int kNominalSize = 1201, kRating = 1202, kConnection = 1203, kValveType = 1204;
constexpr int kAnsi = 1401, kIso = 1404;
constexpr int kLengthUnit = 1602, kWeightUnit = 1603, kDiameterUnit = 1604;
constexpr int kFind = 1301, kReplace = 1302, kReplaceAll = 1401, kPrompt = 1402;

// Kept for the whole run of the program. It is set by every click on a standard radio button and
// by every accepted OK, and it seeds the radio for a new or blank entry.
int g_LastStandard = 0;  // the standard chosen last in the valve dialog

// One opening of the valve dialog. `entry` is the 1-based library number, and a number past the
// count means a new valve. `values` is the entry as it was when opened and is the base that
// ReadEntryDialog starts from.
struct EntryDialog {
  DialogHelper helper;
  int entry = 0;
  ValveLibraryEntry values;
};

// Resetting a combo box clears its edit text, so the typed size and rating are read first and put
// back afterwards. Switching the standard changes the lists offered but keeps what was typed. The
// size list takes the table's rows from row 1 up, leaving out row 0.
void FillStandardLists(EntryDialog& run, int standard) {
  DialogHelper& h = run.helper;
  const std::string size = h.DialogReadItemText(kNominalSize);
  const std::string rating = h.DialogReadItemText(kRating);
  h.DialogComboReset(kNominalSize);
  const PipeDimensionStandard& table = DimensionStandard(standard);
  for (int row = 1; row < table.RowCount(); ++row) h.DialogComboAddString(table.rows[static_cast<std::size_t>(row)].name);
  h.DialogComboReset(kRating);
  for (int index = 0; index < kValveRatingCount; ++index) h.DialogComboAddString(ValveRating(standard, index));
  h.DialogSetItemText(kNominalSize, size);
  h.DialogSetItemText(kRating, rating);
}

// An entry number outside 1..count leaves `values` default, so the dialog opens blank. A valve
// with neither description nor nominal size counts as blank and gets g_LastStandard instead of its
// own standard. Radio IDs 1401..1404 are kAnsi plus the standard 0..3.
void InitEntryDialog(EntryDialog& run, HWND dialog) {
  DialogHelper& h = run.helper;
  h.DialogBind(dialog);
  const ValveLibrary& library = TheValveLibrary();
  if (run.entry >= 1 && run.entry <= library.entries.count) run.values = library.entries[run.entry];
  const ValveLibraryEntry& v = run.values;
  h.DialogSetUnitLabel(kDiameterUnit, kUnitDimension);
  h.DialogSetUnitLabel(kLengthUnit, kUnitLength);
  h.DialogSetUnitLabel(kWeightUnit, kUnitWeight);
  h.DialogComboReset(kConnection);
  for (const char* type : kValveConnectionTypes) h.DialogComboAddString(type);
  h.DialogComboReset(kValveType);
  for (const char* type : kValveTypeNames) h.DialogComboAddString(type);
  const bool blank = v.description.empty() && v.nominalSize.empty();
  const int standard = blank ? g_LastStandard : v.standard;
  h.DialogCheckRadio(kAnsi, kIso, kAnsi + standard);
  FillStandardLists(run, standard);
  // Typing is held to 25 characters, one below the 26-byte file field.
  h.DialogSetItemTextAndLimit(kDescription, v.description, static_cast<int>(kValveDescriptionBytes) - 1);
  h.DialogSetItemText(kNominalSize, v.nominalSize);
  // CB_LIMITTEXT limits the combo's edit part to the file widths: 8 characters for the size, 6 for
  // the rating.
  SendDlgItemMessage(dialog, kNominalSize, CB_LIMITTEXT, kValveNominalSizeBytes, 0);
  // Zero values leave the field empty instead of showing a zero.
  if (v.outsideDiameter != 0.0f) h.DialogSetItemText(kDiameter, FormatDimension(v.outsideDiameter));
  h.DialogSetItemText(kRating, v.rating);
  SendDlgItemMessage(dialog, kRating, CB_LIMITTEXT, kValveRatingBytes, 0);
  h.DialogSetItemText(kConnection, v.connectionType);
  // The limit is at least 16 characters, or the stored text's length if that is longer. This way a
  // stored connection type is never cut when shown.
  SendDlgItemMessage(dialog, kConnection, CB_LIMITTEXT,
                     std::max<std::size_t>(kValveConnectionTypingRoom, v.connectionType.size()), 0);
  // An out-of-range stored type selects the nearest end of the 0..7 list instead of nothing.
  h.DialogComboSetSel(kValveType, std::clamp(v.valveType, 0, kValveTypeCount - 1));
  if (v.length != 0.0f) h.DialogSetItemText(kLength, FormatLength(v.length));
  if (v.weight != 0.0f) h.DialogSetItemText(kWeight, FormatWeight(v.weight));
  // While results are shown the dialog only views: fields are read-only, lists and radios are
  // disabled, and OkEntryDialog closes without storing.
  if (TableResultsShown()) {
    for (int item : {kDescription, kDiameter, kLength, kWeight}) h.DialogSetReadOnly(item);
    for (int item : {kNominalSize, kRating, kConnection, kValveType, kAnsi, kAnsi + 1, kAnsi + 2, kIso})
      h.DialogDisableItem(item);
    h.DialogFocusItem(IDOK);
  } else {
    h.DialogSelectAndFocus(kDescription);
  }
  CenterWindowOnParent(dialog, 0);
}

// Strips leading and trailing blanks and leaves the case alone. "  150 " gives first = 2 and last
// = 4, so it returns "150". An all-blank text gives empty.
std::string UpperTrimmed(DialogHelper& h, int item) {
  std::string text = h.DialogReadItemText(item);
  const std::size_t first = text.find_first_not_of(' ');
  text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
  return text;
}

// Reads every field into `values`; throws the first fault.
void ReadEntryDialog(EntryDialog& run, ValveLibraryEntry& values) {
  DialogHelper& h = run.helper;
  // The reads go in dialog order, so the first faulty field is the one reported and focused.
  values = run.values;
  h.DialogReadFieldTrimmed(kDescription);
  if (g_EditFieldText.empty()) ThrowRequiredField("Description");
  values.description = g_EditFieldText;
  values.standard = h.DialogCheckedRadio(kAnsi, kIso);
  h.DialogReadFieldTrimmed(kNominalSize);
  if (g_EditFieldText.empty()) ThrowRequiredField("Nominal Size");
  values.nominalSize = g_EditFieldText;
  h.DialogGetItemText(kDiameter);
  // A nonzero return means the text did not parse. The non-negative parse also refuses a value
  // below zero.
  if (ParseFieldNonNegativeDimension(values.outsideDiameter) != 0) ThrowInvalidField("Outside Diameter");
  values.rating = PaddedValveRating(UpperTrimmed(h, kRating));
  // A connection type read from a file that the rule would refuse stays
  // as it is while the user leaves it.
  h.errorItem = kConnection;
  // errorItem is set just before this, so a refusal from ValveConnectionType focuses the
  // connection box. An unchanged text skips the rule and keeps the value copied from run.values.
  const std::string connection = UpperTrimmed(h, kConnection);
  if (connection != run.values.connectionType) values.connectionType = ValveConnectionType(connection);
  // No selection (-1) is stored as 0, the blank type.
  values.valveType = std::max(h.DialogComboGetSel(kValveType), 0);
  h.DialogGetItemText(kLength);
  if (ParseFieldLength(values.length) != 0 || values.length < 0.0f) ThrowInvalidField("Length");
  h.DialogGetItemText(kWeight);
  if (ParseFieldWeight(values.weight) != 0 || values.weight < 0.0f) ThrowInvalidField("Weight");
}

// Result 1 means the library changed, and 0 means nothing was stored (view-only, or OK on an
// unchanged valve). Refusals keep the dialog open. The duplicate search skips the valve's own
// number, so re-saving it is not a duplicate. g_LastStandard changes only after every check
// passes.
void OkEntryDialog(EntryDialog& run, HWND dialog) {
  if (TableResultsShown()) {
    EndDialog(dialog, 0);
    return;
  }
  ValveLibraryEntry values;
  try {
    ReadEntryDialog(run, values);
  } catch (const std::string& message) {
    run.helper.DialogFocusInvalid(message);
    return;
  }
  ValveLibrary& library = TheValveLibrary();
  if (FindDuplicateValve(library, values, run.entry) != 0) {
    run.helper.errorItem = kDescription;
    run.helper.DialogFocusInvalid("Valve is already defined.");
    return;
  }
  g_LastStandard = values.standard;
  // A new valve is appended as an empty entry at count + 1 and then filled by the store below.
  if (run.entry > library.entries.count) {
    InsertValveEntry(library, library.entries.count + 1);
    run.entry = library.entries.count;
  } else {
    const ValveLibraryEntry& old = library.entries[run.entry];
    // Every field is compared exactly, standard and valve type included. OK on an unchanged valve
    // then ends with 0 and leaves the modified flag as it was.
    const bool same = old.description == values.description && old.nominalSize == values.nominalSize &&
                      old.rating == values.rating && old.connectionType == values.connectionType &&
                      old.length == values.length && old.weight == values.weight &&
                      old.outsideDiameter == values.outsideDiameter && old.standard == values.standard &&
                      old.valveType == values.valveType;
    if (same) {
      EndDialog(dialog, 0);
      return;
    }
  }
  library.entries[run.entry] = values;
  library.modified = true;
  EndDialog(dialog, 1);
}

// The EntryDialog arrives as DialogBoxParam's lParam and is kept in DWLP_USER so that WM_COMMAND
// can reach it. WM_INITDIALOG returns FALSE because InitEntryDialog has already set the focus.
INT_PTR EntryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      InitEntryDialog(*reinterpret_cast<EntryDialog*>(lParam), dialog);
      return FALSE;
    case WM_COMMAND: {
      auto& run = *reinterpret_cast<EntryDialog*>(GetWindowLongPtr(dialog, DWLP_USER));
      const int id = LOWORD(wParam);
      if (id == IDOK) OkEntryDialog(run, dialog);
      else if (id == IDCANCEL) EndDialog(dialog, 0);
      else if (id >= kAnsi && id <= kIso && HIWORD(wParam) == BN_CLICKED) {
        // The choice is remembered at the click, so it holds even if the dialog is then cancelled.
        g_LastStandard = id - kAnsi;
        FillStandardLists(run, id - kAnsi);
      } else {
        return FALSE;
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

// --- find and replace ----------------------------------------------------------------

struct ReplaceRun {
  DialogHelper helper;
  // Kept in a static in FindAndReplaceValveDescriptions, so the texts and the prompt choice carry
  // over to the next opening.
  std::string find, replace;
  bool prompt = false;
};

INT_PTR ReplaceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      auto& run = *reinterpret_cast<ReplaceRun*>(lParam);
      run.helper.DialogBind(dialog);
      // Both texts get the description's typing limit, since the replacement becomes a
      // description.
      const int limit = static_cast<int>(kValveDescriptionBytes) - 1;
      run.helper.DialogSetItemTextAndLimit(kFind, run.find, limit);
      run.helper.DialogSetItemTextAndLimit(kReplace, run.replace, limit);
      run.helper.DialogCheckRadio(kReplaceAll, kPrompt, run.prompt ? kPrompt : kReplaceAll);
      run.helper.DialogSelectAndFocus(kFind);
      CenterWindowOnParent(dialog, 0);
      return FALSE;
    }
    case WM_COMMAND: {
      auto& run = *reinterpret_cast<ReplaceRun*>(GetWindowLongPtr(dialog, DWLP_USER));
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      if (LOWORD(wParam) != IDOK) return FALSE;
      try {
        // Both texts are required. A missing one focuses its field and the dialog stays open. The
        // prompt choice is read only once both are valid.
        run.helper.DialogReadLongFieldTrimmed(kFind);
        if (g_EditFieldText.empty()) ThrowRequiredField("Find String");
        run.find = g_EditFieldText;
        run.helper.DialogReadLongFieldTrimmed(kReplace);
        if (g_EditFieldText.empty()) ThrowRequiredField("Replace String");
        run.replace = g_EditFieldText;
      } catch (const std::string& text) {
        run.helper.DialogFocusInvalid(text);
        return TRUE;
      }
      run.prompt = run.helper.DialogIsChecked(kPrompt);
      EndDialog(dialog, 1);
      return TRUE;
    }
    default: return FALSE;
  }
}

// Shows the question passed as lParam in item 1500 and ends with the ID of the button pressed:
// IDYES, IDNO or IDCANCEL.
INT_PTR QuestionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgItemText(dialog, 1500, reinterpret_cast<const char*>(lParam));
      CenterWindowOnParent(dialog, IDYES);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDYES || LOWORD(wParam) == IDNO || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

// Whole-text equality ignoring case: "gate" matches "GATE" but not "GATE 2". The unsigned char
// cast keeps std::toupper defined for characters above 127.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

// Returns true only when the dialog stored a valve. An entry number past the count adds a new one.
bool EditValveLibraryEntry(HWND owner, int entry) {
  EntryDialog run;
  run.entry = entry;
  return DialogBoxParam(InstanceHandle, "VALVE_LIBRARY_DIALOGNEW", owner, EntryDialogProc,
                        reinterpret_cast<LPARAM>(&run)) == 1;
}

// Only descriptions equal to the find text as a whole, in any case, are replaced, and they get the
// replace text exactly as typed. With prompting on, No skips one valve and Cancel stops the loop,
// but replacements already made stay. The modified flag is set once if anything changed.
bool FindAndReplaceValveDescriptions(HWND owner) {
  static ReplaceRun run;  // the texts are proposed again the next time
  if (DialogBoxParam(InstanceHandle, "FINDANDREPLACE", owner, ReplaceDialogProc, reinterpret_cast<LPARAM>(&run)) != 1)
    return false;
  ValveLibrary& library = TheValveLibrary();
  TableWindow& table = ValveLibraryTable();
  bool replaced = false;
  for (int entry = 1; entry <= library.entries.count; ++entry) {
    ValveLibraryEntry& valve = library.entries[entry];
    if (!SameIgnoringCase(valve.description, run.find)) continue;
    if (run.prompt) {
      // The table is moved to the valve only when the library window is open.
      if (table.Window() != nullptr) TableGoTo(table, entry);
      const std::string question =
          "Do you want to change valve description from " + valve.description + " to " + run.replace;
      const INT_PTR answer = DialogBoxParam(InstanceHandle, "VALVE_REPLACE_DIALOG", owner, QuestionProc,
                                            reinterpret_cast<LPARAM>(question.c_str()));
      if (answer == IDCANCEL) break;
      if (answer != IDYES) continue;
    }
    valve.description = run.replace;
    replaced = true;
  }
  if (replaced) library.modified = true;
  return replaced;
}
