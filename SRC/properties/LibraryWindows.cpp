// The library windows' shared behaviour; see LibraryWindows.h.
#include "properties/LibraryWindows.h"

#include "model/EditSteps.h"
#include "platform/Dialog.h"
#include "platform/Toolbar.h"
#include "platform/Window.h"
#include "services/FramePlacements.h"
#include "services/Frame.h"
#include "services/FrameWindow.h"
#include "services/General.h"
#include "services/Message.h"
#include "services/ProgramContext.h"
#include "services/TableWindow.h"

// A length of 0 marks an unset placement, which is filled from LibraryWindowRect. A set placement
// is returned untouched.
WINDOWPLACEMENT& LibraryWindowPlacement(WINDOWPLACEMENT& placement) {
  if (placement.length == 0)
    InitWindowPlacement(placement, LibraryWindowRect.left, LibraryWindowRect.top, LibraryWindowRect.right,
                        LibraryWindowRect.bottom);
  return placement;
}

void ShowMainWindowAgain() {
  // Without a main window this does nothing. Otherwise the main window becomes the active one
  // again, with its accelerators.
  if (HWND main = MainFrame().window) {
    ShowWindow(main, SW_SHOW);
    SetForegroundWindow(main);
    ActiveWindow = main;
    ActiveAccelerators = MainAccelerators;
  }
}

int QuerySaveLibrary(HWND owner, const bool& modified, const std::string& path, bool (*save)(HWND),
                     bool (*saveAs)(HWND)) {
  // The question is about what the tables show: what they hold typed is
  // stored first, which may mark the library.
  if (!CommitTablesSettled(owner)) return IDCANCEL;
  if (!modified) return IDNO;
  std::string name = FileNameOf(path);
  if (name.empty()) name = "Untitled";
  const int answer = AskSaveChanges(owner, name);
  if (answer != IDYES) return answer;
  // A library with no path goes through saveAs. A save that fails returns IDCANCEL, so the caller
  // stays put.
  const bool saved = path.empty() ? saveAs(owner) : save(owner);
  return saved ? IDYES : IDCANCEL;
}

// A thrown string is shown and gives false. Other exceptions pass through.
bool WriteLibraryShowingFault(HWND owner, const std::function<void()>& write) {
  try {
    write();
  } catch (const std::string& message) {
    ShowErrorMessage(owner, message);
    return false;
  }
  return true;
}

bool LeaveLibraryWindow(HWND owner, bool open, int (*querySave)(HWND), void (*close)()) {
  // A window that is not open can always be left. A cancelled save question keeps it open.
  if (!open) return true;
  if (querySave(owner) == IDCANCEL) return false;
  close();
  return true;
}

void ExitFromLibrary(HWND window, bool (*leave)(HWND)) {
  // The main frame is closed only after the library window has been left.
  if (leave(window) && MainFrame().window != nullptr) PostMessage(MainFrame().window, WM_CLOSE, 0, 0);
}

namespace {

constexpr int kSmallToolToolbar = 103, kLargeToolToolbar = 104;
constexpr int kImageNew = 0, kImageOpen = 1, kImageSave = 2;

HWND CreateLibraryToolbar(HWND window, int id, int strip, int cell) {
  // There are three buttons, with commands 101, 102 and 104 over the new, open and save images.
  TBBUTTON buttons[] = {
      {kImageNew, 101, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
      {kImageOpen, 102, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
      {kImageSave, 104, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
  };
  return CreateFrameToolbar(window, id, strip, cell, buttons, sizeof buttons / sizeof buttons[0], 3);
}

}  // namespace

void ShowLibraryToolbars(LibraryToolbars& toolbars) {
  Frame& frame = ListFrame();
  if (frame.window == nullptr) return;
  // The List frame's own toolbars are kept so GiveBackListToolbars can restore them, which means
  // this call must come first. The tool toolbars are built once, and built again if destroyed.
  toolbars.listSmall = frame.smallToolbar;
  toolbars.listLarge = frame.largeToolbar;
  if (toolbars.toolSmall == nullptr || !IsWindow(toolbars.toolSmall)) {
    toolbars.toolSmall = CreateLibraryToolbar(frame.window, kSmallToolToolbar, 1801, 16);
    toolbars.toolLarge = CreateLibraryToolbar(frame.window, kLargeToolToolbar, 1802, 32);
  }
  for (HWND toolbar : {toolbars.listSmall, toolbars.listLarge})
    if (toolbar != nullptr) ShowWindow(toolbar, SW_HIDE);
  FrameSetToolbars(frame, toolbars.toolSmall, toolbars.toolLarge);
}

void GiveBackListToolbars(LibraryToolbars& toolbars) {
  Frame& frame = ListFrame();
  if (frame.window == nullptr) return;
  // The library toolbars are hidden and the List frame gets back the toolbars saved when they were
  // shown.
  for (HWND toolbar : {toolbars.toolSmall, toolbars.toolLarge})
    if (toolbar != nullptr) ShowWindow(toolbar, SW_HIDE);
  FrameSetToolbars(frame, toolbars.listSmall, toolbars.listLarge);
}

