// The loads' commands of the Layout and List windows; see the header.
#include "application/LoadCommands.h"

#include "analysis/AnalysisOptionsSheet.h"
#include "editing/LayoutTable.h"
#include "loads/ForceSpectraTable.h"
#include "loads/ForceSpectrumTools.h"
#include "loads/HarmonicDialogs.h"
#include "loads/LoadCaseDialog.h"
#include "loads/PipeLoadsTable.h"
#include "loads/PointTablesTable.h"
#include "loads/SpectraTable.h"
#include "loads/StaticSeismicDialog.h"
#include "loads/TimeFunctionsTable.h"
#include "loads/TimeHistoryDialog.h"
#include "loads/WindDialog.h"
#include "model/EditSteps.h"
#include "model/ListWindow.h"
#include "model/UndoFiles.h"
#include "services/ListFrameState.h"
#include "services/TableWindowSupport.h"
#include "supports/DisplacementSets.h"

namespace {

// The relief valve tool makes a spectrum and a time function: a table of
// either shown takes them in.
void ReliefValveLoading(HWND window) {
  // Each shown table's grid commits the row being typed before the dialog opens, so what the rows
  // hold is entered before the tool adds its spectrum and time function.
  for (PointTablesTable* table : {&TheForceSpectraTable(), &TheTimeFunctionsTable()})
    if (table->Shown()) table->Grid().Commit();
  // A cancelled tool returns here, and the tables stay as they were committed.
  if (!ReliefValveLoadingDialog(window)) return;
  // Each shown table reloads but stays on the row it was on (currentRow), so the new entries
  // appear without moving the user.
  for (PointTablesTable* table : {&TheForceSpectraTable(), &TheTimeFunctionsTable()})
    if (table->Shown()) table->Refresh(table->currentRow);
}

// Maps the four wind commands to wind loads 1 to 4; for example 40045 gives 3. Any other command
// gives 0, which the caller reads as not a wind load.
int WindLoadOfCommand(int command) {
  switch (command) {
    case 233: return 1;
    case 40044: return 2;
    case 40045: return 3;
    case 40046: return 4;
    default: return 0;
  }
}

}  // namespace

bool LoadsLayoutCommand(HWND window, int command) {
  // Wind commands are caught before the switch. The lambda tells RunEdit whether the dialog
  // returned 1.
  if (const int wind = WindLoadOfCommand(command); wind != 0) {
    RunEdit(window, [&] { return WindLoadDialog(window, wind, 0) == 1; });
    return true;
  }
  // Every case below returns true, even when its dialog is cancelled, so the caller tries no other
  // handler. Only the default case passes the command on.
  switch (command) {
    case 259: AnalysisOptionsCommand(window); return true;
    case 231:
      // The row being typed is entered first, as Save enters it: the cases
      // offered follow every load the rows carry, one given on the new row
      // too (a harmonic load typed there before Enter).
      if (!CommitEveryTableWindow()) return true;
      RunEdit(window, [&] { return LoadCaseNames(window, 0) == 1; });
      return true;
    case 232: RunEdit(window, [&] { return StaticSeismicLoadDialog(window, 0) == 1; }); return true;
    case 234: RunEdit(window, [&] { return SpectrumLoadDialog(window, 0) == 1; }); return true;
    case 235: RunEdit(window, [&] { return HarmonicSettingsDialog(window, 0) == 1; }); return true;
    case 223: RunEdit(window, [&] { return TimeHistoryOptionsDialog(window, 0) == 1; }); return true;
    case 190: ShowListByOpener(OpenPipeLoadsTable); return true;
    case 251: ShowListByOpener(OpenSpectraTable); return true;
    case 252: ShowListByOpener(OpenTimeFunctionsTable); return true;
    case 376: ShowListByOpener(OpenForceSpectraTable); return true;
    case 397:
      // While results are shown, the command is still claimed but does nothing.
      if (!TableResultsShown()) ReliefValveLoading(window);
      return true;
    case 286: ListSpecifiedDisplacements(); return true;
    default: return false;
  }
}

// The same four lists as the Layout side, plus Copy and Paste of a pipe load. A false result lets
// ListCommand go on to the equipment lists.
bool LoadsListCommand(HWND window, int command) {
  switch (command) {
    case 190: ShowListByOpener(OpenPipeLoadsTable); return true;
    case 251: ShowListByOpener(OpenSpectraTable); return true;
    case 252: ShowListByOpener(OpenTimeFunctionsTable); return true;
    case 376: ShowListByOpener(OpenForceSpectraTable); return true;
    case 363: return CopyPipeLoad();
    case 364: return PastePipeLoad(window);
    default:
      // The three handlers are tried in this order, and || stops at the first one that takes the
      // command.
      return SpectraListCommand(window, command) || TimeFunctionsListCommand(window, command) ||
             ForceSpectraListCommand(window, command);
  }
}

void RegisterLoadLists() {
  RegisterListKind("&Loads", PipeLoadsOffered, OpenPipeLoadsTable);
  RegisterListKind("&Specified displ", SpecifiedDisplacementsOffered, OpenSpecifiedDisplacementsTable);
  RegisterListKind("&Spectrums", SpectraOffered, OpenSpectraTable);
  RegisterListKind("&Time Functions", TimeFunctionsOffered, OpenTimeFunctionsTable);
  RegisterListKind("&Force spectrums", ForceSpectraOffered, OpenForceSpectraTable);
}
