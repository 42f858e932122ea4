// The beam section library window; see BeamLibraryWindow.h.
#include "properties/BeamLibraryWindow.h"
#include "model/EditSteps.h"
#include "properties/LibraryWindows.h"

#include <algorithm>
#include <vector>

#include "model/Model.h"
#include "platform/CommonDialog.h"
#include "platform/Window.h"
#include "properties/BeamLibrary.h"
#include "properties/BeamSectionsTable.h"
#include "services/Assert.h"
#include "services/FileDialogs.h"
#include "services/Frame.h"
#include "services/FramePlacements.h"
#include "services/General.h"
#include "services/ListFrameState.h"
#include "services/Message.h"
#include "services/ProgramCommands.h"
#include "services/ProgramContext.h"
#include "services/TableWindow.h"
#include "services/Units.h"

namespace {

// The filter is a description and a pattern separated by a NUL; the literal's own terminating NUL
// supplies the second NUL that ends the list.
constexpr const char* kFilter = "Beam Section Library files (*.bli)\0*.bli\0";
// The order matches library.units: LoadBeamLibraryIntoEditor copies units[i] into the setting of
// kUnitKinds[i], so index 0 is the dimension, 1 the area and 2 the moment of inertia.
constexpr int kUnitKinds[3] = {kUnitDimension, kUnitArea, kUnitMomentOfInertia};

// Open refuses any path failing this test, while Save As appends ".bli" to it instead.
bool IsBliExtension(const std::string& path) { return LowerExtension(path) == "bli"; }

// One function-local static shared by every function here; its open flag is what
// BeamLibraryWindowOpen reports and what RefreshWindow and CloseWindow test before doing anything.
TakenListFrame& Taken() {
  static TakenListFrame taken;
  return taken;
}

// The same static placement object goes to both TakeListFrame and ReleaseListFrame, so it persists
// from one opening of the window to the next.
WINDOWPLACEMENT& LibraryPlacement() {
  static WINDOWPLACEMENT placement{};
  return LibraryWindowPlacement(placement);
}

// The folder passed on is the path minus its file name, e.g. "C:\libs\steel.bli" gives file
// "steel.bli" and folder "C:\libs\"; an empty path gives "Untitled". The count is read from the
// model's table, which holds the library while the window is open.
void TitleFromLibrary() {
  Frame& frame = ListFrame();
  if (frame.window == nullptr) return;
  const std::string& path = BeamLibraryPath();
  std::string file = FileNameOf(path);
  if (file.empty()) file = "Untitled";
  else AppendFolderInParens(file, path.substr(0, path.size() - FileNameOf(path).size()));
  const std::string title = ProgramTitle + " : Beam Section Library  (" +
                            std::to_string(TheModel().beamSections.count) + ") -  [" + file + "]";
  SetWindowText(frame.window, title.c_str());
}

// The library read into the table the window edits, with the file's units.
void LoadBeamLibraryIntoEditor() {
  BeamLibraryContents& library = BeamLibraryTable();
  Model& model = TheModel();
  // The sections are moved, not copied, and the library's table is reset right after, so only the
  // model holds them from here on.
  model.beamSections = std::move(library.sections);
  library.sections = ModelRecordTable<BeamSection>{};
  for (std::size_t i = 0; i < 3; ++i) g_UnitsSettings.unit[kUnitKinds[i]] = library.units[i];
  // Loading counts as no change, so the save question stays silent until the user edits something.
  model.modified = false;
}

// Callers treat an empty result as a cancel; the default name is the current library's file name,
// empty while untitled.
std::string AskLibraryPath(HWND owner, const char* title, bool save) {
  FilePathQuestion question;
  question.title = title;
  question.filter = kFilter;
  question.defaultExtension = "bli";
  question.name = FileNameOf(BeamLibraryPath());
  question.save = save;
  return AskFilePath(owner, question);
}

// The row is clamped to 1..count+1, the last being the entry row: with 5 sections a request for
// row 9 lands on row 6.
void RefreshWindow(int row) {
  BeamSectionsTable& table = TheBeamSectionsTable();
  if (!Taken().open) return;
  OpenBeamSectionsTable();
  TableGoTo(table, std::clamp(row, 1, TheModel().beamSections.count + 1));
  ShowBeamLibraryTitle();
}

// Open from inside the window: another library in its place.
void OpenAnother(HWND window) {
  // The save question comes first, so a cancel leaves the library in the table untouched.
  if (QuerySaveBeamLibrary(window) == IDCANCEL) return;
  const std::string path = AskLibraryPath(window, "Open Beam Library", false);
  if (path.empty()) return;
  if (!IsBliExtension(path)) {
    ShowErrorMessage(window, "File extension must be : bli");
    return;
  }
  // BeamLibraryOpen reads from BeamLibraryPath, hence the swap; on failure the old path comes back
  // so the title and Save still match the sections still shown.
  const std::string old = BeamLibraryPath();
  SetBeamLibraryPath(path);
  if (!BeamLibraryOpen(window)) {
    SetBeamLibraryPath(old);
    return;
  }
  LoadBeamLibraryIntoEditor();
  RefreshWindow(1);
}

void CloseCommand(HWND window) { LeaveBeamLibraryWindow(window); }

bool LibraryCommand(HWND window, int id) {
  switch (id) {
    // Every true return ends the command here, the default case included; the false returns are
    // the ids this window lets through.
    case 101: return false;  // the New chooser, which leaves the library first
    case 102: OpenAnother(window); return true;
    case 103: LeaveBeamLibraryWindow(window); return true;
    case 104: SaveBeamLibrary(window); return true;
    case 105: SaveBeamLibraryAs(window); return true;
    case 110:
      ExitFromLibrary(window, LeaveBeamLibraryWindow);
      return true;
    // The table's own commands and the AISC and library imports of its rows.
    case 106:
    case 113:
    case 126:
    case 128:
    case 244:
    case 270:
    case 411:
    case 900:
    case 903: return false;
    case 431: ProgramCommands().chooseUnits(window); return true;
    default: return true;  // nothing else belongs to the library
  }
}

// The static tool is refilled on each call and the same object returned; showAgain returns to the
// table's current row rather than row 1.
ListFrameTool& Tool() {
  static ListFrameTool tool;
  tool.command = LibraryCommand;
  tool.close = CloseCommand;
  tool.leave = LeaveBeamLibraryWindow;
  tool.showAgain = [] { RefreshWindow(TheBeamSectionsTable().currentRow); };
  return tool;
}

void OpenWindow() {
  Frame& frame = ListFrame();
  if (frame.window == nullptr) return;
  TakenListFrame& taken = Taken();
  // The menu and accelerators are taken once; calling this again while open only shows and
  // refreshes.
  if (!taken.open) {
    TakeListFrame(taken, "BEAMLIB_MENU", "BEAMLIB_ACCEL", Tool(), LibraryPlacement());
  }
  // Library mode is set before RefreshWindow opens the table, so the table and the section dialog
  // see it from the start.
  SetBeamLibraryMode(true);
  FrameShow(frame);
  RefreshWindow(1);
  ActiveWindow = frame.window;
  ActiveAccelerators = taken.accelerators;
}

// The placement is kept on release, then the mode, path and sections are cleared and the flag
// reset, so no library data remains in the model when the main window returns.
void CloseWindow() {
  TakenListFrame& taken = Taken();
  if (!taken.open) return;
  ReleaseListFrame(taken, LibraryPlacement());
  SetBeamLibraryMode(false);
  ForgetBeamLibrary();
  Model& model = TheModel();
  ModelRecordTableReset(model.beamSections);
  model.modified = false;
  ShowMainWindowAgain();
}

}  // namespace

bool BeamLibraryWindowOpen() { return Taken().open; }

void ShowBeamLibraryTitle() { TitleFromLibrary(); }

// The same path swap as OpenAnother, without moving the sections into the model;
// OpenBeamLibraryWindow does that.
bool ReadBeamLibraryForWindow(HWND owner, const std::string& path) {
  const std::string old = BeamLibraryPath();
  SetBeamLibraryPath(path);
  if (BeamLibraryOpen(owner)) return true;
  SetBeamLibraryPath(old);
  return false;
}

// The sections must reach the model before OpenWindow refreshes the table, or the table would show
// the model's old contents.
void OpenBeamLibraryWindow() {
  LoadBeamLibraryIntoEditor();
  OpenWindow();
}

void NewBeamLibrary() {
  ForgetBeamLibrary();
  ModelRecordTableReset(TheModel().beamSections);
  TheModel().modified = false;
  OpenWindow();
}

bool LeaveBeamLibraryWindow(HWND owner) {
  return LeaveLibraryWindow(owner, Taken().open, QuerySaveBeamLibrary, CloseWindow);
}

int QuerySaveBeamLibrary(HWND owner) {
  return QuerySaveLibrary(owner, TheModel().modified, BeamLibraryPath(), SaveBeamLibrary, SaveBeamLibraryAs);
}

// CommitTablesSettled runs first so a cell still being typed reaches the sections before they are
// written; an untitled library falls through to Save As.
bool SaveBeamLibrary(HWND owner) {
  if (!CommitTablesSettled(owner)) return false;
  if (BeamLibraryPath().empty()) return SaveBeamLibraryAs(owner);
  // A failed write leaves the modified flag set, so the save question still appears later.
  if (!WriteLibraryShowingFault(owner, [] { WriteBeamLibraryFile(BeamLibraryPath(), TheModel().beamSections); }))
    return false;
  TheModel().modified = false;
  ShowInfoMessage(owner, "Beam Library saved");
  return true;
}

bool SaveBeamLibraryAs(HWND owner) {
  if (!CommitTablesSettled(owner)) return false;
  std::string path = AskLibraryPath(owner, "Save Beam Library As", true);
  if (path.empty()) return false;
  // "steel" becomes "steel.bli"; "steel.txt" becomes "steel.txt.bli".
  if (!IsBliExtension(path)) path += ".bli";
  if (!WriteLibraryShowingFault(owner, [&] { WriteBeamLibraryFile(path, TheModel().beamSections); })) return false;
  // The path is adopted only after a successful write, so a failed Save As keeps the previous file
  // as the library's.
  SetBeamLibraryPath(path);
  TheModel().modified = false;
  ShowInfoMessage(owner, "Beam Library saved");
  ShowBeamLibraryTitle();
  return true;
}
