// The Preferences sheet and its backup and fonts pages (see
// PreferencesSheet.h). Start reading at PreferencesSheet, then
// StoreBackupPage, the validation of the backup page.
#include "application/PreferencesSheet.h"

#include <unistd.h>

#include <cmath>

#include "application/LayoutWindow.h"
#include "files/AutoSave.h"
#include "platform/CommonDialog.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/FileNames.h"
#include "platform/Paint.h"
#include "platform/PropertySheet.h"
#include "platform/Window.h"
#include "results/FitPath.h"
#include "services/AppFonts.h"
#include "services/DialogHelper.h"
#include "services/Frame.h"
#include "services/ListFrameState.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ProgramContext.h"
#include "services/Settings.h"
#include "services/TableWindow.h"
#include "services/ViewRequests.h"
#include "services/WindowUtilities.h"

namespace {

// The interval field takes at most 3 characters (up to 999). The range check then caps the value
// at kLongestInterval.
constexpr int kIntervalLength = 3;
constexpr int kDefaultInterval = 10;
constexpr int kLongestInterval = 120;
constexpr int kDefaultStartNode = 10;
constexpr int kLargestStartNode = 99999;
// The folder text fits 138 horizontal dialog units (138/4 average widths).
constexpr int kFolderTextUnits = 138;
// The sheet's top-left corner is placed this many pixels right of and below the owner's client
// origin.
constexpr int kSheetOffset = 52;
constexpr const char* kDefaultFolderText = "< Default >";

// The backup page's folder while the sheet is open; stored with the page.
std::string& PageFolder() {
  // Function-local static: InitBackupPage loads it, the folder button replaces it, and
  // StoreBackupPage copies it into the preferences.
  static std::string folder;
  return folder;
}

// A single helper serves the page; every handler rebinds it with DialogBind before use.
DialogHelper& BackupHelper() {
  static DialogHelper helper;
  return helper;
}

void ShowFolder(HWND page) {
  HWND text = GetDlgItem(page, kFolderText);
  if (PageFolder().empty()) {
    SetWindowText(text, kDefaultFolderText);
    return;
  }
  // MapDialogRect turns 138 dialog units into pixels. The resulting right edge is the width the
  // path is shortened to fit.
  RECT width{0, 0, kFolderTextUnits, 0};
  MapDialogRect(page, &width);
  SetWindowText(text, FitPathToWidth(PageFolder(), text, width.right).c_str());
}

void EnableFolder(DialogHelper& h, bool enable) {
  h.DialogEnableItem(kFolderButton, enable);
  h.DialogEnableItem(kFolderText, enable);
}

void InitBackupPage(HWND page) {
  DialogHelper& h = BackupHelper();
  h.DialogBind(page);
  const Preferences& p = ProgramPreferences();
  // The folder is copied, so browsing changes nothing in the preferences until the page is stored.
  PageFolder() = p.backupDirectory;
  h.DialogSetCheck(kBackupCheck, p.createBackup != 0);
  h.DialogSetCheck(kGraphicsEditingCheck, p.disableGraphicEditing != 0);
  h.DialogSetCheck(kRenumberCheck, p.automaticRenumbering != 0);
  h.DialogLimitItemText(kIntervalField, kIntervalLength);
  h.DialogSetCheck(kAutoSaveCheck, p.automaticSave != 0);
  // The interval is shown only when automatic save is on and the interval is nonzero; otherwise
  // the field stays empty.
  if (p.automaticSave != 0 && p.saveInterval != 0) h.DialogSetItemText(kIntervalField, IntegerToText(p.saveInterval));
  h.DialogEnableItem(kIntervalField, p.automaticSave != 0);
  if (p.automaticRenumbering != 0 && p.startingNodeNumber != 0)
    h.DialogSetItemText(kStartNodeField, IntegerToText(p.startingNodeNumber));
  h.DialogEnableItem(kStartNodeField, p.automaticRenumbering != 0);
  ShowFolder(page);
  // Both backups and automatic saves use the folder, so it is enabled when either one is on.
  EnableFolder(h, p.createBackup != 0 || p.automaticSave != 0);
}

// A check box and the field it enables: switched on, the field shows the
// default when it is empty or 0; switched off, it is cleared.
void SwitchField(DialogHelper& h, int check, int field, int defaultValue) {
  const bool on = h.DialogIsChecked(check);
  const std::string text = h.DialogReadItemText(field);
  // A field reading "0" is replaced as well. For example, switching automatic save on over "0"
  // shows 10.
  if (on && (text.empty() || text == "0")) h.DialogSetItemText(field, IntegerToText(defaultValue));
  if (!on) h.DialogSetItemEmpty(field);
  h.DialogEnableItem(field, on);
}

bool CanReadAndWrite(const std::string& folder) {
  // IsFolder rejects paths that are not folders. access then requires read, write and search
  // (X_OK) permission together.
  return platform::IsFolder(folder) && access(platform::ToFileSystemName(folder).c_str(), R_OK | W_OK | X_OK) == 0;
}

void OnFolderButton(HWND page) {
  std::string folder = PageFolder();
  // BrowseForFolder sets folder to "" when nothing is chosen. Cancelling the browser therefore
  // also leaves the page showing the default folder.
  const bool chosen = BrowseForFolder(page, folder);
  if (chosen && !CanReadAndWrite(folder)) {
    ShowErrorMessage(page, "Backup folder : " + folder +
                               "\ndoes not have write permission.\nDefault folder will be used.");
    folder.clear();
  }
  PageFolder() = folder;
  ShowFolder(page);
}

// Reads, checks and only then stores every field of the page; a refused
// field throws its message with the field as the error item. A field left
// as shown keeps what the settings hold: an interval of 0 (no timer) and a
// starting number of 0 (renumbering from 10) are the user's, not blanks.
void StoreBackupPage(DialogHelper& h) {
  const Preferences& held = ProgramPreferences();
  const bool backup = h.DialogIsChecked(kBackupCheck);
  const bool autoSave = h.DialogIsChecked(kAutoSaveCheck);
  const bool noEditing = h.DialogIsChecked(kGraphicsEditingCheck);
  const bool renumber = h.DialogIsChecked(kRenumberCheck);
  // Starts from the held value, which is kept when the field is unchanged (FieldAsShown).
  float interval = static_cast<float>(held.saveInterval);
  if (autoSave && !FieldAsShown(h.dialog, kIntervalField)) {
    interval = 0.0f;
    // This puts the field's text in g_EditFieldText, which the emptiness test reads.
    h.DialogGetItemText(kIntervalField);
    if (!g_EditFieldText.empty()) {
      // A nonzero return from the parse, or a negative value, is refused.
      if (ParseFieldReal(interval) != 0 || interval < 0.0f) ThrowInvalidField("Save interval");
      // For example, 150 is refused, while 120 passes.
      if (interval > kLongestInterval) h.DialogThrowItemError(kIntervalField, "Save interval should be <= 120 minutes");
    }
    // An empty field or a typed 0 becomes the default of 10 minutes.
    if (interval == 0.0f) interval = kDefaultInterval;
  }
  std::int32_t startNode = held.startingNodeNumber;
  if (renumber && !FieldAsShown(h.dialog, kStartNodeField)) {
    h.DialogGetItemText(kStartNodeField);
    // Unlike the interval, an empty starting number is refused outright.
    if (g_EditFieldText.empty()) ThrowRequiredField("Starting node number");
    if (ParseFieldInteger(startNode) != 0 || startNode < 0) ThrowInvalidField("Node number");
    if (startNode > kLargestStartNode) h.DialogThrowItemError(kStartNodeField, "Node number should be <= 99999");
  }
  // Nothing is written until every check has passed, so a thrown message leaves the preferences
  // unchanged.
  Preferences& p = ProgramPreferences();
  p.automaticSave = autoSave ? 1 : 0;
  p.createBackup = backup ? 1 : 0;
  p.disableGraphicEditing = noEditing ? 1 : 0;
  // Truncated, so 12.7 is stored as 12. With automatic save off, the old interval is kept.
  if (autoSave) p.saveInterval = static_cast<std::int32_t>(std::trunc(interval));
  p.automaticRenumbering = renumber ? 1 : 0;
  if (renumber) p.startingNodeNumber = startNode;
  // The folder is stored even when backups and automatic save are both off.
  p.backupDirectory = PageFolder();
}

// True when the page may be left (its fields were stored).
bool LeaveBackupPage(HWND page) {
  DialogHelper& h = BackupHelper();
  h.DialogBind(page);
  try {
    StoreBackupPage(h);
    return true;
  } catch (const std::string& message) {
    h.DialogFocusInvalid(message);
    return false;
  }
}

INT_PTR AnswerNotify(HWND page, const NMHDR* header) {
  switch (header->code) {
    // Both switching pages and Cancel (such as the Escape key) run the validation and store the
    // fields. TRUE in DWLP_MSGRESULT keeps the page active or blocks the cancel.
    case PSN_KILLACTIVE:
    case PSN_QUERYCANCEL:
      SetWindowLongPtr(page, DWLP_MSGRESULT, LeaveBackupPage(page) ? FALSE : TRUE);
      // Returning TRUE makes the sheet read the answer from DWLP_MSGRESULT.
      return TRUE;
    default: return FALSE;
  }
}

void OnBackupCommand(HWND page, int id) {
  DialogHelper& h = BackupHelper();
  h.DialogBind(page);
  switch (id) {
    case kBackupCheck: EnableFolder(h, h.DialogIsChecked(kBackupCheck) || h.DialogIsChecked(kAutoSaveCheck)); break;
    case kAutoSaveCheck:
      // SwitchField first fills and enables the interval field; the folder's state then follows
      // both checks.
      SwitchField(h, kAutoSaveCheck, kIntervalField, kDefaultInterval);
      EnableFolder(h, h.DialogIsChecked(kBackupCheck) || h.DialogIsChecked(kAutoSaveCheck));
      break;
    case kRenumberCheck: SwitchField(h, kRenumberCheck, kStartNodeField, kDefaultStartNode); break;
    case kFolderButton: OnFolderButton(page); break;
    default: break;
  }
}

void ShowFontCaptions(HWND page) {
  SetDlgItemText(page, kTextFontCaption, FontCaptionText(TextFont()).c_str());
  SetDlgItemText(page, kGraphicsFontCaption, FontCaptionText(GraphicsFont()).c_str());
}

// The tables draw in the text font: each takes the new one.
void ReselectTableFonts() {
  // The layout table and both list tables are updated; windows not yet created are null and
  // skipped.
  for (HWND table : {LayoutTableWindow(), ListTableWindow(0), ListTableWindow(1)})
    if (table != nullptr) TableWindowReselectFont(table);
}

void OnFontButton(HWND page, int id) {
  // Requested before either font dialog opens, so the dialog appears at the owner's corner.
  RequestFontDialogAtOwnerCorner();
  // Tables reselect their font only when a font was actually chosen.
  if (id == kTextFontButton && ChooseTextFont(page)) ReselectTableFonts();
  if (id == kGraphicsFontButton && ChooseGraphicsFont(page))
    if (HWND graphics = GraphicsWindowHandle()) InvalidateRect(graphics, nullptr, FALSE);
  ShowFontCaptions(page);
}

// The sheet's own procedure, put in place when it exists: it offers one
// button, "Close", and opens near its owner's top-left corner.
WNDPROC& SheetProcedure() {
  static WNDPROC procedure = nullptr;
  return procedure;
}

LRESULT SheetSubclass(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
  // Every other message goes to the sheet's original procedure, saved at PSCB_INITIALIZED. Only
  // DM_REPOSITION is answered here.
  if (message != DM_REPOSITION) return CallWindowProc(SheetProcedure(), sheet, message, wParam, lParam);
  // Close takes Cancel's place at the right end of the button row.
  HWND close = GetDlgItem(sheet, IDOK);
  HWND cancel = GetDlgItem(sheet, IDCANCEL);
  SetWindowText(close, "Close");
  RECT slot{};
  GetWindowRect(cancel, &slot);
  // A null source maps screen coordinates into the sheet's client area; 2 converts both corners of
  // the RECT.
  MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&slot), 2);
  MoveWindow(close, slot.left, slot.top, slot.right - slot.left, slot.bottom - slot.top, TRUE);
  ShowWindow(cancel, SW_HIDE);
  if (HWND owner = GetWindow(sheet, GW_OWNER)) {
    POINT corner{kSheetOffset, kSheetOffset};
    ClientToScreen(owner, &corner);
    SetWindowPos(sheet, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  // The cursor is moved onto the Close button.
  MoveCursorToItem(sheet, IDOK);
  return 0;
}

int SheetCallback(HWND sheet, UINT message, LPARAM) {
  // By PSCB_INITIALIZED the sheet window exists. SetWindowLongPtr returns the previous procedure,
  // which is kept for SheetSubclass.
  if (message == PSCB_INITIALIZED)
    SheetProcedure() =
        reinterpret_cast<WNDPROC>(SetWindowLongPtr(sheet, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SheetSubclass)));
  return 0;
}

int BrowseCallback(HWND dialog, UINT message, LPARAM, LPARAM data) {
  const auto* folder = reinterpret_cast<const std::string*>(data);
  // TRUE tells the browser that lParam is a path string, so it opens on the current folder. An
  // empty folder leaves its default selection.
  if (message == BFFM_INITIALIZED && folder != nullptr && !folder->empty())
    SendMessage(dialog, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(folder->c_str()));
  return 0;
}

}  // namespace

INT_PTR BackupPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitBackupPage(page); return TRUE;
    case WM_COMMAND: OnBackupCommand(page, LOWORD(wParam)); return TRUE;
    case WM_NOTIFY: return AnswerNotify(page, reinterpret_cast<const NMHDR*>(lParam));
    default: return FALSE;
  }
}

INT_PTR FontsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: ShowFontCaptions(page); return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == kTextFontButton || LOWORD(wParam) == kGraphicsFontButton)
        OnFontButton(page, LOWORD(wParam));
      return TRUE;
    default: return FALSE;
  }
}

bool BrowseForFolder(HWND owner, std::string& folder) {
  // This buffer receives only the display name; the full path comes from the ID list below.
  char name[MAX_PATH] = "";
  BROWSEINFO info{};
  info.hwndOwner = owner;
  info.pszDisplayName = name;
  info.lpszTitle = "Select folder for backup and save files";
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
  info.lpfn = BrowseCallback;
  info.lParam = reinterpret_cast<LPARAM>(&folder);
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolder(&info);
  char path[MAX_PATH] = "";
  // SHGetPathFromIDList fails for items outside the file system. The folder then becomes "" and
  // false is returned.
  const bool hasPath = chosen != nullptr && SHGetPathFromIDList(chosen, path);
  // The ID list is freed whether or not a path was found.
  if (chosen != nullptr) CoTaskMemFree(chosen);
  folder = hasPath ? path : "";
  return hasPath;
}

void PreferencesSheet(HWND owner) {
  PROPSHEETPAGE pages[3] = {
      {sizeof(PROPSHEETPAGE), PSP_DEFAULT, InstanceHandle, "BACKUP_DIALOG", nullptr, nullptr, BackupPageProc, 0,
       nullptr, nullptr},
      {sizeof(PROPSHEETPAGE), PSP_DEFAULT, InstanceHandle, "FONTS_DIALOG", nullptr, nullptr, FontsPageProc, 0,
       nullptr, nullptr},
      {sizeof(PROPSHEETPAGE), PSP_DEFAULT, InstanceHandle, "TOOLBAR_DIALOG", nullptr, nullptr, ToolbarPageProc, 0,
       nullptr, nullptr},
  };
  // PSH_NOAPPLYNOW hides the Apply button. PSH_USECALLBACK makes the sheet call SheetCallback,
  // which installs the subclass.
  PROPSHEETHEADER header{sizeof(PROPSHEETHEADER), PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_USECALLBACK, owner,
                         InstanceHandle, nullptr, "Preferences", 3, 0, pages, SheetCallback};
  // The sheet is modal; this returns only after it closes.
  PropertySheet(&header);
  // Runs after the sheet closes, once any stored interval and automatic-save setting are in the
  // preferences.
  RestartAutomaticSave();
}
