// GetOpenFileName and GetSaveFileName: a dialog of the layer with the folder
// shown, its list (sub-folders in brackets, then the files that match the
// chosen type), the file-name field and the type list.
//
// The typed name is taken relative to the folder shown unless it is a full
// path; a folder name (or "..") opens that folder; a name with * or ? becomes
// the list's pattern. Otherwise the default extension is added when the name
// has none, the flags' checks run (path and file must exist, overwrite
// prompt), the hook may still refuse (CDN_FILEOK), and the path goes back in
// lpstrFile with its name and extension offsets (the name alone in
// lpstrFileTitle when given), or, when either does not fit, the dialog ends
// with FALSE and FNERR_BUFFERTOOSMALL (nothing is cut).
//
// The name field keeps what is typed or pasted as a name read from the disk
// is kept: a character the program's text cannot hold is held escaped
// (FileNames.h) and shows as a stand-in per byte, so that the file gets the
// name given.
// A path longer than the file system takes, and in a save dialog a name
// with nothing before its extension, are refused with a message.
// Both '/' and '\' separate folders; patterns and extensions compare
// without regard to case.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/CommonDialog.h"
#include "platform/ControlSupport.h"
#include "platform/DialogInternal.h"
#include "platform/FileNames.h"
#include "platform/MessageBox.h"
#include "platform/ResourceTemplates.h"
#include "platform/System.h"
#include "platform/Window.h"
#include "platform/Windows1252.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// Runs an open or save dialog whose whole state is one FileDialog on RunFileDialog's stack, handed
// in through WM_INITDIALOG and kept in DWLP_USER so the procedure and the hook adapter can reach
// it. ReadFolder rebuilds entries and the list together whenever the folder, type or typed pattern
// changes, so a list index is always an index into entries. PressOk turns the field's text into a
// folder change, a new pattern or a path; a path passes Acceptable, then the hook's CDN_FILEOK,
// then Deliver. The optional hook is a child dialog that receives CDN_ notifications and reads or
// changes the dialog through CDM_ messages.
struct Filter {
  std::string description;
  std::vector<std::string> patterns;
};

// One row of the list; a folder is shown in brackets, and a selection index picks the Entry at
// that index.
struct Entry {
  std::string name;
  bool folder = false;
};

// Lives for one modal run; tooSmall is set by PressOk when Deliver fails and is read after the
// dialog ends, to report FNERR_BUFFERTOOSMALL.
struct FileDialog {
  OPENFILENAME* record = nullptr;
  bool save = false;
  std::string title;
  std::string folder;  // without a trailing separator, except the root
  std::vector<Filter> filters;
  int filterIndex = 0;  // 0-based
  std::string pattern;  // a typed pattern, replacing the type's
  std::string defaultExtension;
  std::vector<Entry> entries;
  HWND hook = nullptr;
  bool tooSmall = false;
};

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Index just past the last separator, 0 when there is none: "/a/b.txt" gives 3, "/" gives 1.
std::size_t NameOffset(const std::string& path) {
  for (std::size_t at = path.size(); at > 0; --at)
    if (IsSeparator(path[at - 1])) return at;
  return 0;
}

// Offset of the extension (after its dot) in the name part, or npos.
std::size_t ExtensionOffset(const std::string& path) {
  std::size_t name = NameOffset(path);
  // The last dot anywhere; one inside a folder part is rejected below by comparing it with the
  // name's start.
  std::size_t dot = path.rfind('.');
  // A trailing dot counts as no extension: "f." gives npos, "x.txt" gives 2, and in "/a.d/f" the
  // dot at 2 lies before the name at 5, so npos.
  if (dot == std::string::npos || dot < name || dot + 1 == path.size()) return std::string::npos;
  return dot + 1;
}

// The name without its folder and extension.
std::string BaseName(const std::string& path) {
  std::size_t nameAt = NameOffset(path), extensionAt = ExtensionOffset(path);
  // "/a/b.txt": name at 3, extension at 6, length 6-1-3 = 2... wait, the extension starts after
  // the dot at 5, so the length is 5-1-3 = 1 and the result is "b"; ".txt" gives "".
  return path.substr(nameAt, extensionAt == std::string::npos ? std::string::npos : extensionAt - 1 - nameAt);
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // A folder already ending in a separator, such as the root "/", gets no second one, so "/" and
  // "x" give "/x".
  return IsSeparator(folder.back()) ? folder + name : folder + "/" + name;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Recursive glob match: '*' first tries matching nothing, then consumes one character of the name;
// '?' takes any one character; all other characters compare without regard to case.
bool Matches(const char* pattern, const char* name) {
  if (*pattern == '\0') return *name == '\0';
  if (*pattern == '*') return Matches(pattern + 1, name) || (*name != '\0' && Matches(pattern, name + 1));
  if (*name == '\0') return false;
  if (*pattern != '?' && std::tolower(static_cast<unsigned char>(*pattern)) != std::tolower(static_cast<unsigned char>(*name)))
    return false;
  return Matches(pattern + 1, name + 1);
}

std::vector<std::string> SplitPatterns(const std::string& text) {
  std::vector<std::string> patterns;
  std::size_t start = 0;
  // The <= test lets the piece after a final ';' be read; it is empty and dropped, and start
  // passing size ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    std::string pattern = text.substr(start, end - start);
    while (!pattern.empty() && pattern.front() == ' ') pattern.erase(pattern.begin());
    // "*.*" becomes "*" because Matches would otherwise require a dot, leaving out names that have
    // none.
    if (!pattern.empty()) patterns.push_back(pattern == "*.*" ? "*" : pattern);
    start = end + 1;
  }
  return patterns;
}

// The text is pairs of zero-terminated strings, a description and then its patterns, ended by an
// empty string.
std::vector<Filter> ParseFilters(LPCSTR text) {
  std::vector<Filter> filters;
  while (text != nullptr && *text != '\0') {
    Filter filter;
    filter.description = text;
    text += filter.description.size() + 1;
    filter.patterns = SplitPatterns(text);
    text += std::strlen(text) + 1;
    filters.push_back(filter);
  }
  // With no filters there is always one, so filterIndex 0 stays valid.
  if (filters.empty()) filters.push_back(Filter{"All files", {"*"}});
  return filters;
}

bool MatchesType(const FileDialog& dialog, const std::string& name) {
  // A typed pattern replaces the type's patterns entirely rather than adding to them.
  std::vector<std::string> patterns =
      dialog.pattern.empty() ? dialog.filters[static_cast<std::size_t>(dialog.filterIndex)].patterns
                             : std::vector<std::string>{dialog.pattern};
  for (const std::string& pattern : patterns)
    if (Matches(pattern.c_str(), name.c_str())) return true;
  return false;
}

void ReadFolder(HWND window, FileDialog* dialog) {
  dialog->entries.clear();
  // ".." comes first in every folder except the root.
  if (dialog->folder != "/") dialog->entries.push_back(Entry{"..", true});
  std::vector<Entry> found;
  std::error_code error;
  // An error opening or reading the folder ends the listing early; the list then holds only what
  // was read so far.
  for (fs::directory_iterator it(FileSystemPath(dialog->folder), error), end; !error && it != end;
       it.increment(error)) {
    std::string name = ProgramNameOf(it->path().filename());
    // Names beginning with a dot are hidden, which also drops "." and "..".
    if (name.empty() || name[0] == '.') continue;
    std::error_code ignored;
    bool folder = it->is_directory(ignored);
    // Folders are listed whatever the type; files only when they match it.
    if (folder || MatchesType(*dialog, name)) found.push_back(Entry{name, folder});
  }
  std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
    // Folders sort before files, then names compare case-insensitively.
    if (a.folder != b.folder) return a.folder;
    return Lower(a.name) < Lower(b.name);
  });
  dialog->entries.insert(dialog->entries.end(), found.begin(), found.end());
  HWND list = GetDlgItem(window, lst1);
  // The list is rebuilt in the order of entries, keeping its indices aligned with them.
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  for (const Entry& entry : dialog->entries) {
    std::string shown = entry.folder ? "[" + entry.name + "]" : entry.name;
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
  }
  SetDlgItemText(window, cmb2, dialog->folder.c_str());
}

// Returns 0 without a hook; otherwise the hook's answer, which for CDN_FILEOK is nonzero to refuse
// the file.
LRESULT NotifyHook(HWND window, FileDialog* dialog, UINT code) {
  if (dialog->hook == nullptr) return 0;
  OFNOTIFY notify{{window, 0, code}, dialog->record, nullptr};
  return SendMessage(dialog->hook, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

void OpenFolder(HWND window, FileDialog* dialog, const std::string& path) {
  std::error_code error;
  // weakly_canonical resolves "." and "..", so joining ".." onto the folder yields its parent; on
  // error the path is kept as given.
  fs::path normal = fs::weakly_canonical(FileSystemPath(path), error);
  dialog->folder = error ? path : ProgramNameOf(normal);
  // Keeps the folder field's rule: no trailing separator, except for the root itself.
  if (dialog->folder.size() > 1 && IsSeparator(dialog->folder.back())) dialog->folder.pop_back();
  ReadFolder(window, dialog);
  NotifyHook(window, dialog, CDN_FOLDERCHANGE);
}

std::string FileNameText(HWND window) {
  std::string name = controls::TextOf(GetDlgItem(window, edt1));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  return name;
}

// Always false, so a check can return it directly; selecting the whole field lets the next typing
// replace it.
bool Refuse(HWND window, const FileDialog& dialog, const std::string& text) {
  MessageBox(window, text.c_str(), dialog.title.c_str(), MB_OK | MB_ICONWARNING);
  SetFocus(GetDlgItem(window, edt1));
  SendDlgItemMessage(window, edt1, EM_SETSEL, 0, -1);
  return false;
}

// The checks of the flags on the chosen path; false keeps the dialog open.
bool Acceptable(HWND window, const FileDialog& dialog, const std::string& path) {
  DWORD flags = dialog.record->Flags;
  std::size_t nameAt = NameOffset(path);
  // The folder part keeps the root: "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives "".
  std::string folder = nameAt > 1 ? path.substr(0, nameAt - 1) : path.substr(0, nameAt);
  // Only the name part is checked for these characters, and only without OFN_NOVALIDATE.
  if ((flags & OFN_NOVALIDATE) == 0 && path.substr(nameAt).find_first_of("*?\"<>|") != std::string::npos)
    return Refuse(window, dialog, path + "\nThe file name is not valid.");
  if (!FitsFileSystem(path))
    return Refuse(window, dialog,
                  path + "\nThe path is too long: the file system takes at most " + std::to_string(kLongestPathBytes) +
                      " bytes in a path and " + std::to_string(kLongestNameBytes) +
                      " in a name (a character shown as ? is one byte).");
  // The base name is empty or only dots and spaces: ".txt" gives "" and "..txt" gives ".", so both
  // are refused.
  if (dialog.save && BaseName(path).find_first_not_of(". ") == std::string::npos)
    return Refuse(window, dialog, path + "\nThe file name is not valid: it has no name before its extension.");
  // The folder is checked only when the path has one.
  if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !folder.empty() && !IsFolder(folder))
    return Refuse(window, dialog, path + "\nPath does not exist.\nCheck the path and try again.");
  if ((flags & OFN_FILEMUSTEXIST) && !FileExists(path))
    return Refuse(window, dialog, path + "\nFile not found.\nCheck the file name and try again.");
  if (dialog.save && (flags & OFN_OVERWRITEPROMPT) && FileExists(path)) {
    std::string question = path + " already exists.\nDo you want to replace it?";
    // Answering No keeps the dialog open, with focus back on the field but its text left
    // unselected.
    if (MessageBox(window, question.c_str(), dialog.title.c_str(), MB_YESNO | MB_ICONWARNING) != IDYES) {
      SetFocus(GetDlgItem(window, edt1));
      return false;
    }
  }
  return true;
}

// Puts the chosen path (and its name, when asked) into the caller's record;
// false, with nothing written, when either does not fit.
bool Deliver(FileDialog* dialog, const std::string& path) {
  OPENFILENAME* record = dialog->record;
  std::size_t nameAt = NameOffset(path);
  std::string title = path.substr(nameAt);
  // nMaxFile counts the terminator; the 0xFFFF limit keeps the name and extension offsets within
  // their WORD fields.
  if (record->lpstrFile == nullptr || path.size() + 1 > record->nMaxFile || path.size() > 0xFFFF) return false;
  bool wantsTitle = record->lpstrFileTitle != nullptr && record->nMaxFileTitle > 0;
  // Both sizes are checked before anything is copied, so the caller's buffers are either filled
  // together or left untouched.
  if (wantsTitle && title.size() + 1 > record->nMaxFileTitle) return false;
  std::memcpy(record->lpstrFile, path.c_str(), path.size() + 1);
  if (wantsTitle) std::memcpy(record->lpstrFileTitle, title.c_str(), title.size() + 1);
  std::size_t extensionAt = ExtensionOffset(path);
  record->nFileOffset = static_cast<WORD>(nameAt);
  record->nFileExtension = static_cast<WORD>(extensionAt == std::string::npos ? 0 : extensionAt);
  // The record's type index is 1-based.
  record->nFilterIndex = static_cast<DWORD>(dialog->filterIndex + 1);
  return true;
}

void PressOk(HWND window, FileDialog* dialog) {
  std::string name = FileNameText(window);
  // With an empty field, the selected entry opens when it is a folder; anything else only beeps.
  if (name.empty()) {
    int selected = static_cast<int>(SendDlgItemMessage(window, lst1, LB_GETCURSEL, 0, 0));
    if (selected >= 0 && selected < static_cast<int>(dialog->entries.size()) &&
        dialog->entries[static_cast<std::size_t>(selected)].folder)
      OpenFolder(window, dialog, Join(dialog->folder, dialog->entries[static_cast<std::size_t>(selected)].name));
    else
      MessageBeep(0);
    return;
  }
  // Only a leading separator makes a full path; "a/b" is taken relative to the folder shown.
  std::string path = IsSeparator(name[0]) ? name : Join(dialog->folder, name);
  // A folder is checked before patterns, so a folder whose name contains '*' or '?' still opens.
  if (IsFolder(path)) {
    SetDlgItemText(window, edt1, "");
    OpenFolder(window, dialog, path);
    return;
  }
  // A wildcard with a separator in the name is not a pattern; it goes on as a path, and Acceptable
  // refuses it unless OFN_NOVALIDATE is set.
  if (name.find_first_of("*?") != std::string::npos && name.find_first_of("/\\") == std::string::npos) {
    dialog->pattern = name;
    ReadFolder(window, dialog);
    return;
  }
  if (!dialog->defaultExtension.empty() && ExtensionOffset(path) == std::string::npos) {
    // A name typed with a dot and no extension after it gets the extension
    // after that dot, not after a second one.
    while (path.size() > NameOffset(path) + 1 && path.back() == '.') path.pop_back();
    path += "." + dialog->defaultExtension;
  }
  if (!Acceptable(window, *dialog, path)) return;
  // A hook's refusal keeps the dialog open with nothing written.
  if (NotifyHook(window, dialog, CDN_FILEOK) != 0) return;
  // A buffer too small ends the dialog as if cancelled; tooSmall tells RunFileDialog to report
  // FALSE with FNERR_BUFFERTOOSMALL.
  if (!Deliver(dialog, path)) {
    dialog->tooSmall = true;
    EndDialog(window, IDCANCEL);
    return;
  }
  EndDialog(window, IDOK);
}

// A single selection copies a file's name into the field and notifies CDN_SELCHANGE; folders open
// only on a double click, and a double click on a file also presses OK.
void ChooseEntry(HWND window, FileDialog* dialog, bool open) {
  int selected = static_cast<int>(SendDlgItemMessage(window, lst1, LB_GETCURSEL, 0, 0));
  if (selected < 0 || selected >= static_cast<int>(dialog->entries.size())) return;
  const Entry entry = dialog->entries[static_cast<std::size_t>(selected)];
  if (entry.folder) {
    if (open) OpenFolder(window, dialog, Join(dialog->folder, entry.name));
    return;
  }
  SetDlgItemText(window, edt1, entry.name.c_str());
  NotifyHook(window, dialog, CDN_SELCHANGE);
  if (open) PressOk(window, dialog);
}

void ChangeType(HWND window, FileDialog* dialog) {
  int selected = static_cast<int>(SendDlgItemMessage(window, cmb1, CB_GETCURSEL, 0, 0));
  // Reselecting the current type does nothing, so the typed pattern survives.
  if (selected < 0 || selected == dialog->filterIndex) return;
  dialog->filterIndex = selected;
  // A new type drops the typed pattern, and the record's 1-based index is updated at once so the
  // hook sees the new type when notified.
  dialog->pattern.clear();
  dialog->record->nFilterIndex = static_cast<DWORD>(selected + 1);
  ReadFolder(window, dialog);
  NotifyHook(window, dialog, CDN_TYPECHANGE);
}

// CDM_ messages: the hook's way to read and change the dialog.
LRESULT CopyOut(const std::string& text, WPARAM size, LPARAM buffer) {
  if (buffer != 0 && size > 0) {
    std::size_t length = OutsideEscapedCharacter(text, std::min<std::size_t>(text.size(), size - 1), false);
    std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), length);
    reinterpret_cast<char*>(buffer)[length] = '\0';
  }
  return static_cast<LRESULT>(text.size() + 1);
}

LRESULT OnControlMessage(HWND window, FileDialog* dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // cmb13 and edt1 both name the file-name field here.
  int id = static_cast<int>(wParam) == cmb13 ? edt1 : static_cast<int>(wParam);
  switch (message) {
    case CDM_GETSPEC: return CopyOut(FileNameText(window), wParam, lParam);
    case CDM_GETFILEPATH: return CopyOut(Join(dialog->folder, FileNameText(window)), wParam, lParam);
    case CDM_GETFOLDERPATH: return CopyOut(dialog->folder, wParam, lParam);
    case CDM_SETCONTROLTEXT: SetDlgItemText(window, id, reinterpret_cast<LPCSTR>(lParam)); return 0;
    case CDM_HIDECONTROL: ShowWindow(GetDlgItem(window, id), SW_HIDE); return 0;
    case CDM_SETDEFEXT: dialog->defaultExtension = lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : ""; return 0;
    default: return 0;
  }
}

// The hook runs as a dialog procedure of a child dialog; this passes the
// messages on to the caller's hook procedure.
INT_PTR HookAdapter(HWND hook, UINT message, WPARAM wParam, LPARAM lParam) {
  // The FileDialog is found through the parent's DWLP_USER; messages arriving before it is set are
  // answered FALSE.
  auto* dialog = reinterpret_cast<FileDialog*>(GetWindowLongPtr(GetParent(hook), DWLP_USER));
  if (dialog == nullptr || dialog->record->lpfnHook == nullptr) return FALSE;
  return static_cast<INT_PTR>(dialog->record->lpfnHook(hook, message, wParam, lParam));
}

void InitialPlace(HWND window, FileDialog* dialog) {
  OPENFILENAME* record = dialog->record;
  // A path in lpstrFile gives both the starting folder and the name in the field: "/data/in.txt"
  // gives the folder "/data" and the name "in.txt".
  std::string initial = record->lpstrFile != nullptr ? record->lpstrFile : "";
  std::size_t nameAt = NameOffset(initial);
  std::string folder = nameAt > 0 ? initial.substr(0, nameAt) : "";
  if (folder.empty() && record->lpstrInitialDir != nullptr) folder = record->lpstrInitialDir;
  // A starting folder that does not exist falls back to the current folder, as does having none.
  if (folder.empty() || !IsFolder(folder)) folder = CurrentFolder();
  dialog->folder = folder;
  if (dialog->folder.size() > 1 && IsSeparator(dialog->folder.back())) dialog->folder.pop_back();
  SetDlgItemText(window, edt1, initial.substr(nameAt).c_str());
}

void FillTypes(HWND window, FileDialog* dialog) {
  HWND types = GetDlgItem(window, cmb1);
  for (const Filter& filter : dialog->filters)
    SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter.description.c_str()));
  SendMessage(types, CB_SETCURSEL, static_cast<WPARAM>(dialog->filterIndex), 0);
}

INT_PTR OnInitDialog(HWND window, FileDialog* dialog) {
  // Stored first, so that the hook adapter and later messages can find the state.
  SetWindowLongPtr(window, DWLP_USER, reinterpret_cast<LONG_PTR>(dialog));
  controls::MakeFileNameField(GetDlgItem(window, edt1));
  FillTypes(window, dialog);
  // The folder must be set before ReadFolder lists it.
  InitialPlace(window, dialog);
  ReadFolder(window, dialog);
  OPENFILENAME* record = dialog->record;
  if ((record->Flags & OFN_ENABLEHOOK) && record->lpfnHook != nullptr) {
    DialogTemplate child;
    child.name = dialog->title + " hook";
    child.style = WS_CHILD | DS_CONTROL;
    dialog->hook = CreateDialogFromTemplate(record->hInstance, child, window, HookAdapter,
                                            reinterpret_cast<LPARAM>(record), false);
  }
  FocusDialogControl(GetDlgItem(window, edt1));
  NotifyHook(window, dialog, CDN_INITDONE);
  // FALSE, because focus has already been placed on the file-name field.
  return FALSE;
}

INT_PTR FileDialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return OnInitDialog(window, reinterpret_cast<FileDialog*>(lParam));
  auto* dialog = reinterpret_cast<FileDialog*>(GetWindowLongPtr(window, DWLP_USER));
  if (dialog == nullptr) return FALSE;
  // CDM_ results are returned through DWLP_MSGRESULT, as a dialog procedure requires.
  if (message >= CDM_FIRST && message <= CDM_SETDEFEXT) {
    SetWindowLongPtr(window, DWLP_MSGRESULT, OnControlMessage(window, dialog, message, wParam, lParam));
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK: PressOk(window, dialog); return TRUE;
    case IDCANCEL: EndDialog(window, IDCANCEL); return TRUE;
    case lst1:
      if (HIWORD(wParam) == LBN_SELCHANGE) ChooseEntry(window, dialog, false);
      if (HIWORD(wParam) == LBN_DBLCLK) ChooseEntry(window, dialog, true);
      return TRUE;
    case cmb1:
      if (HIWORD(wParam) == CBN_SELCHANGE) ChangeType(window, dialog);
      return TRUE;
    default: return FALSE;
  }
}

DialogTemplate FileTemplate(const FileDialog& dialog) {
  DialogTemplate form;
  form.name = dialog.title;
  form.caption = dialog.title;
  form.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  form.cx = 260;
  form.cy = 157;
  const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  form.items = {
      {stc4, "STATIC", "Look &in:", 7, 9, 40, 8, SS_LEFT, 0},
      {cmb2, "EDIT", "", 50, 7, 203, 12, WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, 0},
      {lst1, "LISTBOX", "", 7, 24, 246, 90, WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0},
      {stc3, "STATIC", "File &name:", 7, 121, 50, 8, SS_LEFT, 0},
      {edt1, "EDIT", "", 60, 119, 140, 12, edit, 0},
      {stc2, "STATIC", "Files of &type:", 7, 139, 52, 8, SS_LEFT, 0},
      {cmb1, "COMBOBOX", "", 60, 137, 140, 100, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
      {IDOK, "BUTTON", dialog.save ? "&Save" : "&Open", 205, 118, 48, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
      {IDCANCEL, "BUTTON", "Cancel", 205, 136, 48, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
  };
  return form;
}

BOOL RunFileDialog(OPENFILENAME* record, bool save) {
  SetCommonDialogError(0);
  // A wrong structure size fails before any window is created.
  if (record == nullptr || record->lStructSize != sizeof(OPENFILENAME)) {
    SetCommonDialogError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  FileDialog dialog;
  dialog.record = record;
  dialog.save = save;
  dialog.title = record->lpstrTitle != nullptr ? record->lpstrTitle : save ? "Save As" : "Open";
  dialog.filters = ParseFilters(record->lpstrFilter);
  int index = static_cast<int>(record->nFilterIndex) - 1;
  // An nFilterIndex of 0 or out of range starts at the first type.
  dialog.filterIndex = index >= 0 && index < static_cast<int>(dialog.filters.size()) ? index : 0;
  dialog.defaultExtension = record->lpstrDefExt != nullptr ? record->lpstrDefExt : "";
  INT_PTR result = RunCommonDialog(FileTemplate(dialog), record->hwndOwner, FileDialogProcedure,
                                   reinterpret_cast<LPARAM>(&dialog));
  if (result == -1) {
    SetCommonDialogError(CDERR_DIALOGFAILURE);
    return FALSE;
  }
  if (dialog.tooSmall) {
    SetCommonDialogError(FNERR_BUFFERTOOSMALL);
    return FALSE;
  }
  // A cancel returns FALSE with the error left at 0.
  return result == IDOK ? TRUE : FALSE;
}

}  // namespace

}  // namespace platform

BOOL GetOpenFileName(OPENFILENAME* record) { return platform::RunFileDialog(record, false); }
BOOL GetSaveFileName(OPENFILENAME* record) { return platform::RunFileDialog(record, true); }
