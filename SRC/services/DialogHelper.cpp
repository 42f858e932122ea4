// The dialog-control operations (see DialogHelper.h).
#include "services/DialogHelper.h"

#include <algorithm>

#include "platform/Controls.h"
#include "platform/Window.h"
#include "services/AppFonts.h"
#include "services/General.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ShownNumbers.h"
#include "services/WindowUtilities.h"

namespace {

// Read limits in characters. ReadCut's buffer is sized for kLongRead, so no read may ask for more.
constexpr int kShortRead = 39;
constexpr int kLongRead = 79;
// The end of the selection set on the field in error; it covers more than the kShortRead
// characters a short read takes.
constexpr int kSelectedOnError = 40;

// The one display-only edit that passes the focus on: its replaced procedure
// and the window that takes the focus.
WNDPROC g_SubclassedEditProc = nullptr;
// Shared by every dialog: subclassing a second edit replaces both values, so only one edit at a
// time can pass its focus on.
HWND g_FocusTarget = nullptr;

// The focus goes straight to the target, and WM_SETFOCUS is not passed to the edit's own
// procedure. With no target the edit behaves as before.
LRESULT PassFocusProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFOCUS && g_FocusTarget != nullptr) {
    SetFocus(g_FocusTarget);
    return 0;
  }
  return CallWindowProc(g_SubclassedEditProc, window, message, wParam, lParam);
}

// GetDlgItemText's count includes the terminator, so limit + 1 yields at most `limit` characters.
// Longer text is cut, and an empty control gives "" because the buffer starts zeroed.
std::string ReadCut(HWND dialog, int item, int limit) {
  char buffer[kLongRead + 1] = {};
  GetDlgItemText(dialog, item, buffer, limit + 1);
  return buffer;
}


}  // namespace

// Stores the dialog, then maps a 4 by 8 dialog-unit rectangle to pixels, which by the Windows
// definition gives the average character width (unitsX) and height (unitsY). Every other method
// uses `dialog`, so this must run first. DialogMoveItem and the button row scale x by unitsX/16:
// with unitsX 8, an x of 160 gives 80 pixels.
void DialogHelper::DialogBind(HWND dialogWindow) {
  dialog = dialogWindow;
  WatchDialogFilling(dialog);
  RECT units{0, 0, 4, 8};
  MapDialogRect(dialog, &units);
  unitsX = units.right;
  unitsY = units.bottom;
}

// Also makes the item current, which DialogComboAddString and DialogCurrentListAddString add to;
// the reset methods go through here for that reason.
HWND DialogHelper::DialogGetItem(int item) {
  currentItem = GetDlgItem(dialog, item);
  return currentItem;
}

void DialogHelper::DialogSetItemText(int item, const std::string& text) {
  SetDlgItemText(dialog, item, text.c_str());
  BindShownText(dialog, item, text);
}

void DialogHelper::DialogSetNumberText(int item, const std::string& text, int kind, double value) {
  SetDlgItemText(dialog, item, text.c_str());
  BindShownNumber(dialog, item, kind, value, text);
}

void DialogHelper::DialogLimitItemText(int item, int limit) {
  SendDlgItemMessage(dialog, item, EM_LIMITTEXT, limit, 0);
}

// Through DialogGetItem, so this item becomes the current one as well.
void DialogHelper::DialogSetItemTextAndLimit(int item, const std::string& text, int limit) {
  DialogSetItemText(item, text);
  SendMessage(DialogGetItem(item), EM_LIMITTEXT, limit, 0);
}

// Position and size are in dialog units, mapped to pixels. The item is shown even if it was
// hidden.
void DialogHelper::DialogSetItemTextAt(int item, const std::string& text, int x, int y, int w, int h) {
  DialogSetItemText(item, text);
  RECT rect{x, y, x + w, y + h};
  MapDialogRect(dialog, &rect);
  HWND window = GetDlgItem(dialog, item);
  MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  ShowWindow(window, SW_SHOW);
}

void DialogHelper::DialogSetUnitLabel(int item, UnitKind kind) { DialogSetItemText(item, UnitLabel(kind)); }

void DialogHelper::DialogSetPressureText(int item, float value) { DialogSetItemText(item, FormatPressure(value)); }

void DialogHelper::DialogSetItemEmpty(int item) { DialogSetItemText(item, ""); }

void DialogHelper::DialogSelectAndFocus(int item) {
  HWND window = GetDlgItem(dialog, item);
  SendMessage(window, EM_SETSEL, 0, -1);
  SetFocus(window);
}

void DialogHelper::DialogSetReadOnly(int item) { SendDlgItemMessage(dialog, item, EM_SETREADONLY, TRUE, 0); }
void DialogHelper::DialogClearReadOnly(int item) { SendDlgItemMessage(dialog, item, EM_SETREADONLY, FALSE, 0); }
void DialogHelper::DialogFocusItem(int item) { SetFocus(GetDlgItem(dialog, item)); }

// Records the item as the one in error, so a later DialogFocusInvalid selects it. The text, at
// most 39 characters, is stripped of blanks and uppercased into the shared g_EditFieldText, which
// the caller then parses.
void DialogHelper::DialogGetItemText(int item) {
  errorItem = item;
  g_EditFieldText = ReadCut(dialog, item, kShortRead);
  StripBlanksUpper(g_EditFieldText);
  ArmShownNumber(dialog, item, g_EditFieldText);
}

void DialogHelper::DialogReadFieldTrimmed(int item) {
  errorItem = item;
  g_EditFieldText = ReadCut(dialog, item, kShortRead);
  TrimBlanks(g_EditFieldText);
  ArmShownNumber(dialog, item, g_EditFieldText);
}

// The long read takes up to 79 characters and is not armed as a shown number.
void DialogHelper::DialogReadLongFieldTrimmed(int item) {
  errorItem = item;
  g_EditFieldText = ReadCut(dialog, item, kLongRead);
  TrimBlanks(g_EditFieldText);
}

// Reads the whole text without a cut. The buffer holds length + 1 for the terminator and is then
// resized to drop it; a negative length counts as 0.
std::string DialogHelper::DialogReadItemText(int item) {
  const int length = GetWindowTextLength(GetDlgItem(dialog, item));
  std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
  GetDlgItemText(dialog, item, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(length, 0)));
  return text;
}

// The message is shown whether or not the dialog is visible. Only a visible dialog has its
// errorItem selected and focused, and nothing happens if that item does not exist.
void DialogHelper::DialogFocusInvalid(const std::string& message) {
  ShowErrorMessage(dialog, message);
  if (!IsWindowVisible(dialog)) return;
  HWND item = GetDlgItem(dialog, errorItem);
  if (item == nullptr) return;
  SendMessage(item, EM_SETSEL, 0, kSelectedOnError);
  SetFocus(item);
}

// The message is thrown as a std::string. errorItem is set first so that DialogFocusInvalid later
// selects this item.
void DialogHelper::DialogThrowItemError(int item, const std::string& message) {
  errorItem = item;
  throw message;
}

void DialogHelper::DialogSetCheck(int item, bool state) { CheckDlgButton(dialog, item, state ? BST_CHECKED : 0); }
bool DialogHelper::DialogIsChecked(int item) { return IsDlgButtonChecked(dialog, item) == BST_CHECKED; }
void DialogHelper::DialogCheckRadio(int first, int last, int item) { CheckRadioButton(dialog, first, last, item); }

// Returns the checked button's offset from `first`: with 101 to 103 and 102 checked, 1. When none
// is checked it returns 0, the same as for `first`.
int DialogHelper::DialogCheckedRadio(int first, int last) {
  for (int item = first; item <= last; ++item)
    if (DialogIsChecked(item)) return item - first;
  return 0;
}

void DialogHelper::DialogEnableItem(int item, bool enable) { EnableWindow(GetDlgItem(dialog, item), enable); }
void DialogHelper::DialogDisableItem(int item) { DialogEnableItem(item, false); }
bool DialogHelper::DialogIsItemEnabled(int item) { return IsWindowEnabled(GetDlgItem(dialog, item)) != 0; }
void DialogHelper::DialogShowItem(int item) { ShowWindow(GetDlgItem(dialog, item), SW_SHOW); }
void DialogHelper::DialogHideItem(int item) { ShowWindow(GetDlgItem(dialog, item), SW_HIDE); }

// Through DialogGetItem, so the next DialogComboAddString calls fill this combo.
void DialogHelper::DialogComboReset(int item) { SendMessage(DialogGetItem(item), CB_RESETCONTENT, 0, 0); }
void DialogHelper::DialogComboAddString(const std::string& text) {
  SendMessage(currentItem, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
void DialogHelper::DialogCurrentComboSetSel(int index) { SendMessage(currentItem, CB_SETCURSEL, index, 0); }
void DialogHelper::DialogComboSetSel(int item, int index) { SendDlgItemMessage(dialog, item, CB_SETCURSEL, index, 0); }
int DialogHelper::DialogComboGetSel(int item) {
  return static_cast<int>(SendDlgItemMessage(dialog, item, CB_GETCURSEL, 0, 0));
}

void DialogHelper::DialogListReset(int item) { SendMessage(DialogGetItem(item), LB_RESETCONTENT, 0, 0); }
void DialogHelper::DialogCurrentListAddString(const std::string& text) {
  SendMessage(currentItem, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
void DialogHelper::DialogListSetSel(int item, int index) { SendDlgItemMessage(dialog, item, LB_SETCURSEL, index, 0); }
int DialogHelper::DialogListGetSel(int item) {
  return static_cast<int>(SendDlgItemMessage(dialog, item, LB_GETCURSEL, 0, 0));
}

void DialogHelper::DialogSetItemIcon(int item, HICON icon) {
  SendDlgItemMessage(dialog, item, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
}
void DialogHelper::DialogSetItemBitmap(int item, HBITMAP bitmap) {
  SendDlgItemMessage(dialog, item, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
}

// x and y are dialog units, whereas DialogMoveItem takes x in sixteenths of unitsX and y in plain
// pixels.
void DialogHelper::DialogPlaceItem(int item, int x, int y) {
  RECT rect{x, y, x, y};
  MapDialogRect(dialog, &rect);
  SetWindowPos(GetDlgItem(dialog, item), nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void DialogHelper::DialogMoveItem(int item, int x, int y) {
  SetWindowPos(GetDlgItem(dialog, item), nullptr, x * unitsX / 16, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// w and h are the client size in dialog units; AdjustWindowRectEx grows them by the frame the
// window's styles give, with no menu.
void DialogHelper::DialogSizeForClient(int w, int h) {
  RECT rect{0, 0, w, h};
  MapDialogRect(dialog, &rect);
  // The frame the window has round its client area, whatever draws it.
  AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLong(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLong(dialog, GWL_EXSTYLE)));
  SetWindowPos(dialog, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top, SWP_NOMOVE | SWP_NOZORDER);
}

// Keeps the edit's previous procedure so that PassFocusProc can hand every other message on to it.
void DialogHelper::DialogSubclassEdit(int item, HWND target) {
  g_FocusTarget = target;
  g_SubclassedEditProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(GetDlgItem(dialog, item), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PassFocusProc)));
}

void DialogHelper::PlaceCursorOnItem(int item) { MoveCursorToItem(dialog, item); }

// The row takes its top and height from the OK button in client coordinates. The width uses the
// x*unitsX/16 scale. It must run before DialogPlaceInButtonRow and DialogAddButtonInRow.
void DialogHelper::DialogBeginButtonRow(HWND dialogWindow, int width) {
  DialogBind(dialogWindow);
  RECT ok{};
  GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
  POINT corner{ok.left, ok.top};
  ScreenToClient(dialog, &corner);
  buttonTop = corner.y;
  buttonHeight = ok.bottom - ok.top;
  buttonWidth = width * unitsX / 16;
}

void DialogHelper::DialogPlaceInButtonRow(int item, int x) {
  MoveWindow(GetDlgItem(dialog, item), x * unitsX / 16, buttonTop, buttonWidth, buttonHeight, TRUE);
}

// `id` becomes the control ID through the HMENU argument. The button is created with no size and
// then placed, so it gets the row's height and width.
void DialogHelper::DialogAddButtonInRow(int id, const std::string& text, int x) {
  HWND button = CreateWindowEx(0, "BUTTON", text.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 0, dialog,
                               reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
  SendMessage(button, WM_SETFONT, reinterpret_cast<WPARAM>(SmallFont().handle), TRUE);
  DialogPlaceInButtonRow(id, x);
}

// Reads the three items from `first` to first + 2 as X, Y and Z. A nonzero return from
// ParseFieldReal refuses that component by its label. A direction of all zeros is refused on the X
// item.
void CheckDirectionInput(DialogHelper& helper, int first, float& x, float& y, float& z) {
  static const char* const kLabels[3] = {"X comp", "Y comp", "Z comp"};
  float* components[3] = {&x, &y, &z};
  for (int i = 0; i < 3; ++i) {
    helper.DialogGetItemText(first + i);
    if (ParseFieldReal(*components[i]) != 0) ThrowInvalidField(kLabels[i]);
  }
  if (x == 0.0f && y == 0.0f && z == 0.0f) helper.DialogThrowItemError(first, "Direction is invalid");
}
