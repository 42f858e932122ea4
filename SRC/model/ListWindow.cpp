// The list menu, its dialog and the showing of lists (see ListWindow.h).
#include "model/ListWindow.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "model/Model.h"
#include "model/Regenerate.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Window.h"
#include "services/Frame.h"
#include "services/ListFrameState.h"
#include "services/TableWindow.h"
#include "services/TableWindowSupport.h"
#include "services/WindowUtilities.h"

namespace {

// Every list in menu order.
constexpr const char* kListLabels[] = {
    "&Anchors", "&Allowables", "&Ball joints", "&Beam loads", "&Beam materials", "&Beam sections",
    "&Beams", "&Bellows", "&Bends", "&Branch points", "&Branch SIFs", "&Compressors",
    "&Concen. masses", "&Coordinates", "&Cut pipes", "&Elastic elements", "&Flanges", "&Forces",
    "&Force spectrums", "&Force sp loads", "&Guides", "&Hangers", "&Harmonic loads", "&Hinge joints",
    "&Jacket connections", "&Jacketed pipes", "&Limit stops", "&Loads", "&Materials", "&Miter bends",
    "&Nozzles", "&Nozzle stiffnesses", "&Pumps", "&Reducers", "&Restraints", "&Rigid elements",
    "&Sections", "&Skewed restraints", "&Slip joints", "&Snubbers", "&Soils", "&Specified displ",
    "&Spectrums", "&Threaded joints", "&Tie rods", "&Time Functions", "&Time Varying Loads", "&Turbines",
    "&User SIFs", "&Valves", "&Welds", "&Valve Library", "&Generic supports",
};
constexpr int kLabelCount = static_cast<int>(std::size(kListLabels));

// Each label's registration is stored at that label's index. A null opener means the label was
// never registered, and BuildListMenu skips it. A null condition means the list is always offered.
struct ListKind {
  ListCondition condition = nullptr;
  ListOpener opener = nullptr;
};

// `kinds` is indexed like kListLabels. `entries` is the menu as BuildListMenu last built it, with
// 1-based positions used as dialog results. `templateName` starts at the template
// ListDialogTemplateName picks for up to 3 entries. `current` is the opener of the list shown,
// null when none.
struct ListMenuState {
  std::array<ListKind, kLabelCount> kinds{};
  std::vector<ListMenuEntry> entries;
  std::string templateName = "LIST_DIALOG3";
  ListOpener current = nullptr;
};

// The state is created on first use and shared by every function here; ForgetListKinds replaces it
// whole, `current` included.
ListMenuState& State() {
  static ListMenuState state;
  return state;
}

// Entry k (1-based) is the radio button with id kFirstListButton + k - 1; every id range and
// dialog result below relies on this.
constexpr int kFirstListButton = 1401;

// The label must match exactly, ampersand included. An unknown label stores nothing and leaves
// `found` false; a label registered again replaces its earlier kind.
void SetKind(const std::string& label, const ListKind& kind, bool& found) {
  found = false;
  for (int i = 0; i < kLabelCount; ++i) {
    if (label != kListLabels[i]) continue;
    State().kinds[static_cast<std::size_t>(i)] = kind;
    found = true;
    return;
  }
}

// Returns the 1-based position of `opener` in the menu, or 0 when it is not there. Since
// BuildListMenu never adds a null opener, a null `current` also gives 0.
int EntryOfOpener(ListOpener opener) {
  const auto& entries = State().entries;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].opener == opener) return static_cast<int>(i) + 1;
  return 0;
}

// Labels and shows one button per entry, stopping at the first id the template lacks. When
// `current` is not in the menu, the first entry is checked. The max with 1 keeps the radio range
// valid for an empty menu.
void ListDialogInit(HWND dialog) {
  const auto& entries = State().entries;
  const int count = static_cast<int>(entries.size());
  for (int i = 0; i < count; ++i) {
    HWND button = GetDlgItem(dialog, kFirstListButton + i);
    if (button == nullptr) break;
    SetWindowText(button, entries[static_cast<std::size_t>(i)].label.c_str());
    ShowWindow(button, SW_SHOW);
  }
  // For example, if current is the third entry, shown is 3 and button 1403 is checked and focused.
  const int shown = std::max(EntryOfOpener(State().current), 1);
  CheckRadioButton(dialog, kFirstListButton, kFirstListButton + std::max(count, 1) - 1, kFirstListButton + shown - 1);
  HWND owner = GetWindow(dialog, GW_OWNER);
  if (owner != nullptr) CenterWindowOnWindow(dialog, owner);
  if (HWND button = GetDlgItem(dialog, kFirstListButton + shown - 1)) SetFocus(button);
}

// Returns the 1-based entry of the first checked button, or 0 when none is checked, which
// ListDialogProc returns as it does for Cancel.
int CheckedEntry(HWND dialog) {
  const int count = static_cast<int>(State().entries.size());
  for (int i = 0; i < count; ++i)
    if (IsDlgButtonChecked(dialog, kFirstListButton + i) == BST_CHECKED) return i + 1;
  return 0;
}

// Opens the list of `opener`. The list shown opened again loads its cells
// afresh: what the user typed in one and has not stored yet stays in its
// cell, as typed, for him to store or drop.
void OpenAgain(ListOpener opener) {
  // Typed text is held only when the same list is reopened. For a different list, both slots stay
  // default as they are given back.
  std::array<HeldTypedText, 2> typed{};
  if (opener == State().current)
    for (int which = 0; which < 2; ++which)
      if (TableWindow* table = TableOfWindow(ListTableWindow(which)))
        typed[static_cast<std::size_t>(which)] = TableHoldTypedText(*table);
  opener();
  for (const HeldTypedText& held : typed) TableGiveBackTypedText(held);
}

}  // namespace

// Returns false when `label` is not one of the menu labels.
bool RegisterListKind(const std::string& label, ListCondition condition, ListOpener opener) {
  bool found = false;
  SetKind(label, {condition, opener}, found);
  return found;
}

void ForgetListKinds() {
  State() = ListMenuState{};
}

// Sizes are checked from the largest down and the first `n > above` wins. For n = 25, 25 > 24
// picks "LIST_DIALOG30". Any n up to 3, zero included, gets "LIST_DIALOG3".
std::string ListDialogTemplateName(int n) {
  static const std::array<std::pair<int, int>, 11> kSteps{
      {{40, 52}, {30, 40}, {24, 30}, {21, 24}, {18, 21}, {14, 18}, {12, 14}, {10, 12}, {8, 10}, {6, 8}, {3, 6}}};
  for (const auto& [above, size] : kSteps)
    if (n > above) return "LIST_DIALOG" + std::to_string(size);
  return "LIST_DIALOG3";
}

int BuildListMenu() {
  Model& model = TheModel();
  // Items are recounted first so each condition judges the model as it is now.
  RecountModelItems(model);
  ListMenuState& state = State();
  state.entries.clear();
  for (int i = 0; i < kLabelCount; ++i) {
    const ListKind& kind = state.kinds[static_cast<std::size_t>(i)];
    if (kind.opener == nullptr) continue;
    const bool offered = kind.condition == nullptr || kind.condition(model);
    // The list shown stays in the menu even when its condition fails, so EntryOfOpener still finds
    // it for next and previous.
    if (offered || kind.opener == state.current) state.entries.push_back({kListLabels[i], kind.opener});
  }
  state.templateName = ListDialogTemplateName(static_cast<int>(state.entries.size()));
  return static_cast<int>(state.entries.size());
}

const std::vector<ListMenuEntry>& ListMenuEntries() { return State().entries; }
const std::string& ListDialogTemplate() { return State().templateName; }
ListOpener CurrentListOpener() { return State().current; }
void SetCurrentListOpener(ListOpener opener) {
  State().current = opener;
  // The label is kept in the model so RestoreListWindow can find the list again by name; an
  // unregistered opener stores an empty name.
  TheModel().listName = CurrentListLabel();
}

std::string CurrentListLabel() {
  const ListMenuState& state = State();
  if (state.current == nullptr) return {};
  for (int i = 0; i < kLabelCount; ++i)
    if (state.kinds[static_cast<std::size_t>(i)].opener == state.current) return kListLabels[i];
  return {};
}

INT_PTR ListDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    // Returning FALSE keeps the focus ListDialogInit set on the checked button.
    case WM_INITDIALOG: ListDialogInit(dialog); return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      const int count = static_cast<int>(State().entries.size());
      if (id >= kFirstListButton && id < kFirstListButton + count) {
        // Focus moving onto a button checks it without closing; only a click ends the dialog,
        // returning that button's 1-based entry.
        if (code != BN_SETFOCUS && code != BN_CLICKED) return FALSE;
        CheckRadioButton(dialog, kFirstListButton, kFirstListButton + count - 1, id);
        if (code == BN_CLICKED) EndDialog(dialog, id - kFirstListButton + 1);
        return TRUE;
      }
      if (id == IDOK) {
        EndDialog(dialog, CheckedEntry(dialog));
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    }
    default: return FALSE;
  }
}

int OpenListMenuDialog(HWND owner) {
  // While table results are shown, the menu built last is offered unchanged.
  if (!TableResultsShown()) BuildListMenu();
  if (State().entries.empty()) return 0;
  const INT_PTR result = DialogBoxParam(nullptr, State().templateName.c_str(), owner, ListDialogProc, 0);
  // A cancel (0) and a failed dialog (negative) both come back as 0.
  return result > 0 ? static_cast<int>(result) : 0;
}

void ShowListByOpener(ListOpener opener) {
  if (opener == nullptr) return;
  // The list's own menu and accelerators come back before it shows.
  if (opener != State().current && !LeaveListFrameTool(ListFrame().window)) return;
  // Another list leaves the one shown: what it shows is stored first.
  if (opener != State().current && !CommitEveryTableWindow(true)) return;
  Frame& frame = ListFrame();
  if (frame.window != nullptr) FrameShow(frame);
  OpenAgain(opener);
}

void ShowList(int entry) {
  const auto& entries = State().entries;
  // `entry` is 1-based; out-of-range values are ignored.
  if (entry < 1 || entry > static_cast<int>(entries.size())) return;
  ShowListByOpener(entries[static_cast<std::size_t>(entry) - 1].opener);
}

void ShowNextList() {
  const int count = BuildListMenu();
  if (count == 0) return;
  const int at = EntryOfOpener(State().current);
  // Wraps around: with 5 entries and the fifth shown, the first comes next. A current list not in
  // the menu (at = 0) also leads to the first.
  ShowList(at >= count ? 1 : at + 1);
}

void ShowPreviousList() {
  const int count = BuildListMenu();
  if (count == 0) return;
  const int at = EntryOfOpener(State().current);
  // With the first entry shown or none found (at 0 or 1), the last entry comes next.
  ShowList(at <= 1 ? count : at - 1);
}

void SwitchListWindow(ListOpener opener) {
  HWND window = ListFrame().window;
  // Only a visible list frame already showing `opener` is reloaded; anything else does nothing.
  if (window == nullptr || !IsWindowVisible(window) || State().current != opener || opener == nullptr) return;
  HWND focus = GetFocus();
  OpenAgain(opener);
  // The reload may move or destroy the focused control, so focus goes back only if that window
  // still exists.
  if (focus != nullptr && IsWindow(focus)) SetFocus(focus);
}

void RefreshListWindow() { SwitchListWindow(State().current); }

bool RestoreListWindow() {
  const std::string saved = TheModel().listName;
  if (saved.empty()) return false;
  BuildListMenu();
  for (const ListMenuEntry& entry : State().entries) {
    if (entry.label != saved) continue;
    ShowListByOpener(entry.opener);
    // False when the saved label is not offered now, or the show was refused and another list
    // stayed current.
    return CurrentListOpener() == entry.opener;
  }
  return false;
}

void ResetListWindow() {
  for (int which = 0; which < 2; ++which)
    if (HWND table = ListTableWindow(which)) TableWindowClose(table);
  if (ListFrame().window != nullptr) ShowWindow(ListFrame().window, SW_HIDE);
  // Clearing both the opener and the saved name means next and previous restart from the first
  // entry, and RestoreListWindow finds nothing.
  State().current = nullptr;
  TheModel().listName.clear();
}

// Only the saved name goes; the current opener and the windows stay.
void ForgetShownListName() { TheModel().listName.clear(); }

