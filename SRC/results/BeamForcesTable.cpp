// The beam forces table; see BeamForcesTable.h.
#include "results/BeamForcesTable.h"

#include <array>
#include <string>

#include "printing/ReportOutput.h"
#include "results/ElementForceValues.h"
#include "results/ElementForcesTable.h"
#include "resultsfile/ResultBlocks.h"
#include "resultsfile/ResultCases.h"
#include "resultsfile/ResultNavigation.h"
#include "resultsfile/ResultPrint.h"
#include "resultsfile/ResultsFile.h"
#include "resultsfile/TextMeasure.h"
#include "services/ReportMode.h"
#include "services/TableViews.h"
#include "services/Units.h"

namespace {

// Column 1 is the node; columns 2 to 7 are the six force and moment values.
constexpr int kColumns = 7;

// PrintBeamForces prints nothing when this is 0.
int BeamCount() { return static_cast<int>(TheResults().beamElements.size()); }

class BeamForcesTableWindow : public ElementForcesTableWindow {
 public:
  const std::vector<int>& RowElements() const override { return TheResults().beamElements; }
  TableShape Shape() const override { return {kColumns, 2, 2}; }
  // The case's element forces are loaded before the title is set, and CellText reads them.
  void Load() override {
    LoadCaseElementForces();
    ShowResultsTitle("Beam forces in " + ForceAxesName() + " coordinates");
  }
  std::string PrintName() override { return "Beam forces"; }
  // The wider of the local and the global measure, so that switching the
  // mode keeps the columns.
  void DefineColumns() override { widths = BothAxesWidths(ScreenTextWidth(*this), 2, 7); }
  std::string HeadingText(int column, int line) override {
    if (column == 1) return line == 0 ? "" : "Node";
    // Columns 2 to 7 become value indices 0 to 5.
    return ForceValueHeading(column - 2, line, g_ShowGlobalForces);
  }
  std::string CellText(int row, int column, int line) override {
    const int e = ElementOfRow(row);
    // Element 0, or an element with no loaded force record, gives empty cells instead of reading
    // past g_CaseElementForces.
    if (e == 0 || e >= static_cast<int>(g_CaseElementForces.size())) return {};
    if (column == 1) return NodeCell(e, line);
    const std::array<float, 12>& record = g_CaseElementForces[static_cast<std::size_t>(e)];
    // Local mode formats the twelve stored values directly; global mode goes through GlobalCell.
    if (!g_ShowGlobalForces) return FormatLocalForce(record, column, line, 2);
    return GlobalCell(e, column, line, 0);
  }
  void WriteText() override { PrintBeamForces(); }
};

// A function-local static, so opening, registering and printing all share one table, built on
// first use.
BeamForcesTableWindow& TheTable() {
  static BeamForcesTableWindow table;
  return table;
}

// The six values of one end in the text report's columns.
void PutValues(BeamForcesTableWindow& t, int row, int line, int first, int step) {
  // Example: local mode, first 18, step 8 puts columns 2 to 4 at 18, 26 and 34, and column 5 at 18
  // + 24 + 2 = 44; the extra 2 sets the moments apart from the forces.
  for (int c = 2; c <= kColumns; ++c) ReportPutTextRight(t.CellText(row, c, line), first + step * (c - 2) + (c >= 5 ? 2 : 0));
}

void WriteTextReport(BeamForcesTableWindow& t, int rows) {
  const std::string caseTitle = CurrentCaseTitle();
  const bool global = g_ShowGlobalForces;
  const std::string title = "Beam forces in " + ForceAxesName() + " coordinates: " + caseTitle;
  const int nodeColumn = global ? 4 : 6;
  auto heading = [&] {
    ReportPutCentred(title, global ? 4 : 6, 78);
    ReportNewLine();
    ReportRule();
    if (!global) {
      ReportPutText("fx      fy      fz       mx       my       mz", 16);
      ReportNewLine();
      ReportPutText("Node", 6);
      for (const auto& [a, b] : {std::pair{15, 18}, {23, 26}, {31, 34}}) ReportPutCentred(UnitLabel(kUnitForce), a, b);
      for (const auto& [a, b] : {std::pair{39, 45}, {48, 54}, {57, 63}}) ReportPutCentred(UnitLabel(kUnitMoment), a, b);
    } else {
      ReportPutText("Node", 5);
      const int spans[6][2] = {{13, 19}, {23, 29}, {33, 39}, {44, 52}, {56, 64}, {68, 76}};
      for (int i = 0; i < 6; ++i)
        ReportPutCentred(ForceValueHeading(i, 0, true) + " " + UnitLabel(i < 3 ? kUnitForce : kUnitMoment), spans[i][0],
                         spans[i][1]);
    }
    ReportNewLine();
    ReportRule();
  };
  // Fewer than 8 lines left starts a new page, so the title and heading are not stranded at the
  // foot of a page.
  if (ReportLinesLeft() < 8) ReportNewPage();
  ReportSetTitle(caseTitle + (global ? ": Beam forces in global coordinates" : ": Beam forces (local)"));
  heading();
  for (int row = 1; row <= rows; ++row) {
    // Each row takes three lines, one per end and then a blank.
    if (ReportLinesLeft() < 3) ReportNewPage();
    // The heading is repeated when writing is at the first body line, as after a new page.
    if (g_ReportLine == kReportBodyLine) heading();
    for (int line = 0; line < 2; ++line) {
      ReportPutText(t.CellText(row, 1, line), nodeColumn);
      PutValues(t, row, line, global ? 19 : 18, global ? 11 : 8);
      ReportNewLine();
    }
    ReportNewLine();
  }
}

void WriteCsvReport(BeamForcesTableWindow& t, int rows) {
  const std::string caseTitle = CurrentCaseTitle();
  const bool global = g_ShowGlobalForces;
  ReportAppendLine(CsvQuoted(caseTitle + (global ? ": Beam forces in global coordinates" : ": Beam forces (local)")));
  ReportNewLine();
  // In local mode the first heading cell is empty, above the node column.
  ReportAppendLine(global ? "Node,FX,FY,FZ,MX,MY,MZ" : ",fx,fy,fz,mx,my,mz");
  ReportNewLine();
  WriteForceUnitsCsv({"Node"});
  for (int row = 1; row <= rows; ++row) WriteForceRowCsv(t, row, kColumns);
}

}  // namespace

void OpenBeamForcesTable() { OpenElementForcesTable(TheTable(), OpenBeamForcesTable); }

ResultTableWindow& BeamForcesTable() { return TheTable(); }
void RegisterBeamForcesTable() { RegisterResultTableView(TheTable()); }

void PrintBeamForces() {
  const int rows = BeamCount();
  if (rows == 0) return;
  LoadCaseElementForces();
  BeamForcesTableWindow& table = TheTable();
  // Without an open report file the table is printed as a grid, its widest width spread over
  // columns 2 to 7. Otherwise g_ReportToFile chooses the CSV form or the text form.
  if (!g_ReportFileOpen) {
    PrintForcesGrid(table, rows, "Beam forces", [](std::vector<int>& w) { SpreadMaxWidth(w, 2, 7); });
    return;
  }
  if (g_ReportToFile) WriteCsvReport(table, rows);
  else WriteTextReport(table, rows);
}
