// What the library windows that take over the List frame share (the beam
// section and the valve library): where they open the first time, the
// main window brought back when they close, the save question on leaving,
// the Exit command and the toolbars of a library file. Each library keeps its own file, table and texts;
// only the way a library window behaves around them is here, so that the
// libraries answer alike.
#pragma once

#include <functional>
#include <string>

#include "platform/Types.h"
#include "platform/Window.h"


// `placement` set to the library windows' rectangle when it was never set.
WINDOWPLACEMENT& LibraryWindowPlacement(WINDOWPLACEMENT& placement);

// The main window shown and in front again, with its accelerators.
void ShowMainWindowAgain();

// The save question on leaving a library: IDNO when it is not modified;
// otherwise the answer about the file `path` ("Untitled" without one),
// a Yes saved (Save As when there is no path yet) and IDCANCEL when that
// failed.
// The tables' typed contents are stored first (IDCANCEL when refused), so
// `modified` is read after them.
int QuerySaveLibrary(HWND owner, const bool& modified, const std::string& path, bool (*save)(HWND),
                     bool (*saveAs)(HWND));

// Writes a library file with `write`; a fault it throws is shown. True
// when written.
bool WriteLibraryShowingFault(HWND owner, const std::function<void()>& write);

// Leaving an open library window: the save question asked (which stores
// what the tables show first; a refusal or Cancel keeps the window), then
// `close`. True when the window is gone or was never open.
bool LeaveLibraryWindow(HWND owner, bool open, int (*querySave)(HWND), void (*close)());

// Exit from a library window: the library is left (which may ask to save
// it), then the program closes.
void ExitFromLibrary(HWND window, bool (*leave)(HWND));

// The toolbars of a library that holds the List frame with a file of its
// own (the material and valve libraries): New, Open and Save in place of
// the List window's model buttons while it holds the frame; the List
// window's come back with the frame. Made once, kept hidden in between.
struct LibraryToolbars {
  HWND listSmall = nullptr, listLarge = nullptr;
  HWND toolSmall = nullptr, toolLarge = nullptr;
};
void ShowLibraryToolbars(LibraryToolbars& toolbars);
void GiveBackListToolbars(LibraryToolbars& toolbars);
