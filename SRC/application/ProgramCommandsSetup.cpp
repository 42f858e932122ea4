// The table of the program's commands, filled from the windows and
// commands that carry them.
#include "application/ProgramCommandsSetup.h"

#include "analysis/AnalysisWindow.h"
#include "application/Application.h"
#include "application/LayoutWindow.h"
#include "application/MainWindow.h"
#include "editing/DeleteRows.h"
#include "editing/LayoutEditors.h"
#include "editing/LayoutTable.h"
#include "editing/NewDocument.h"
#include "editing/UndoRedo.h"
#include "editing/UnitsDialog.h"
#include "elements/FlangeList.h"
#include "elements/KindDetailsText.h"
#include "elements/RowObjectFactory.h"
#include "evaluations/FlangeReport.h"
#include "files/FileCommands.h"
#include "files/ModelFile.h"
#include "files/ModelIntake.h"
#include "files/SaveQuestion.h"
#include "graphics/GraphicsPrinter.h"
#include "model/EditSteps.h"
#include "model/FindNodeDialog.h"
#include "model/ListWindow.h"
#include "model/Model.h"
#include "model/ModelRules.h"
#include "model/UndoFiles.h"
#include "printing/PrinterReport.h"
#include "printing/PrinterSettings.h"
#include "printing/RowDetails.h"
#include "properties/JacketClearance.h"
#include "records/AnalysisOptions.h"
#include "results/PrintSelection.h"
#include "results/ResultsMode.h"
#include "services/Message.h"
#include "services/ProgramCommands.h"
#include "services/TableWindowSupport.h"
#include "services/Units.h"

// Builds the command table as a local, assigns every entry from the application, editing, file,
// model and printing code, and hands it over once with SetProgramCommands. The remaining setters
// then install the model-rule doors, row kinds, flange follower, details writer, report hooks and
// graphics page recorder, none of which read the table.
void InstallProgramCommands() {
  ProgramCommandTable commands;
  commands.showMainWindow = ShowMainWindow;
  commands.exitProgram = ExitProgram;
  commands.shutDownBeforeExit = ShutDownBeforeExit;
  commands.modelSaveCheck = ModelSaveCheck;
  commands.openTutorialDocument = OpenTutorialDocument;
  commands.newDocumentDialog = NewDocumentDialog;
  commands.openModelDialog = OpenModelDialog;
  commands.openResultsDialog = OpenResultsDialog;
  commands.closeModel = CloseModel;
  commands.saveModelAs = SaveModelAs;
  commands.querySaveModelChanges = QuerySaveModelChanges;
  commands.modelHasUnsavedChanges = ModelHasUnsavedChanges;
  commands.analyzeModel = AnalyzeModel;
  commands.openResults = OpenResults;
  commands.leaveResultsMode = LeaveResultsMode;
  commands.inResultsMode = InResultsMode;
  // Returns a reference into TheModel(), so each call yields the path of the model open at that
  // moment, not at install time.
  commands.openModelPath = []() -> const std::string& { return TheModel().path; };
  // Reading and writing pass the same four objects in the same order under the given registry key,
  // so what one writes the other reads back.
  commands.readStoredOptions = [](HKEY version) {
    ReadAnalysisOptions(version, ProgramAnalysisOptions(), g_UnitsSettings, ProgramOptionsGraphicsSettings());
  };
  commands.writeStoredOptions = [](HKEY version) {
    WriteAnalysisOptions(version, ProgramAnalysisOptions(), g_UnitsSettings, ProgramOptionsGraphicsSettings());
  };
  commands.readStoredPrinters = LoadPrinterSettings;
  commands.writeStoredPrinters = SavePrinterSettings;
  commands.writeModelStream = WriteModelStream;
  // Undo reads its snapshots with the model reader: whatever the reader
  // throws reaches it as the message the other roads show. A snapshot
  // comes back as it was written, whatever numbers the model held.
  commands.readModelFileInto = [](const std::string& path, Model& model) {
    std::string heldValueFault;
    // CatchModelRead returns an empty text on success; any other text is thrown as a std::string,
    // so the undo code that calls this must catch std::string.
    const std::string failure =
        CatchModelRead(path, [&] { ReadModelFileInto(path, model, nullptr, heldValueFault); });
    if (!failure.empty()) throw failure;
  };
  commands.modelWriteFault = ModelWriteFault;
  // These two calls take no part of the table; they install their own hooks alongside it.
  SetEditRefusalDoor(ShowModelAfterRefusedEdit);
  InstallUserActionEdits();
  commands.askNodeToFind = [](HWND owner, std::int32_t& node, std::string& text) {
    // Only a dialog result of 1 counts as found; on any other result node and text are left as the
    // caller passed them.
    if (AskFindNode(owner) != 1) return false;
    node = g_LastFoundNode;
    text = FoundNodeText();
    return true;
  };
  commands.setCurrentLayoutRow = [](int row) { SetCurrentLayoutRow(row); };
  commands.chooseUnits = ChooseUnits;
  commands.openListMenuDialog = OpenListMenuDialog;
  commands.showList = ShowList;
  commands.layoutTableWindow = LayoutTableWindow;
  commands.updateLayoutTitle = UpdateLayoutTitle;
  // Entries filled above take effect only from here; the table is not touched again.
  SetProgramCommands(commands);
  // The rules of the whole model that live with the deletion checks and
  // the sections, asked where every edit is settled.
  ModelRuleDoors doors;
  // Two rules are installed: node references not yet made, and the jacket clearance refusal of a
  // row.
  doors.unmadeNodeReferences = UnmadeNodeReferences;
  doors.rowRefusal = JacketRowClearanceRule;
  SetModelRuleDoors(doors);
  SetRowKinds(TheRowKinds());
  SetFlangeRowFollower(FlangeReportFollowRow);
  SetRowDetailsWriter(PutKindDetailsText);
  ModelReportHooks report;
  // Chooses the sheet when it is asked for: the results sheet while table results are shown,
  // otherwise the model's print sheet.
  report.showSheet = [](HWND owner) {
    if (TableResultsShown()) PrintResultsSheet(owner);
    else ShowModelPrintSheet(owner);
  };
  report.preparePages = PrepareModelReportPages;
  report.write = PrintLayoutReport;
  SetModelReportHooks(report);
  SetGraphicsPageRecorder(RecordGraphicsPage);
}
