// The FRP forces table; see FrpForcesTable.h.
#include "results/FrpForcesTable.h"

#include <algorithm>
#include <array>
#include <string>

#include "codes/CodeModel.h"
#include "codes/CodeStressDriver.h"
#include "codes/ElementCodeStress.h"
#include "model/Model.h"
#include "model/Nodes.h"
#include "platform/Menu.h"
#include "printing/ReportOutput.h"
#include "results/CodeStressResults.h"
#include "results/ElementForceRows.h"
#include "results/ElementForceValues.h"
#include "results/ElementLcs.h"
#include "results/OtherSelectors.h"
#include "resultsfile/ResultBlocks.h"
#include "resultsfile/ResultCases.h"
#include "resultsfile/ResultNavigation.h"
#include "resultsfile/ResultPrint.h"
#include "resultsfile/ResultsFile.h"
#include "resultsfile/TextMeasure.h"
#include "services/NumberText.h"
#include "services/ReportMode.h"
#include "services/TableViews.h"
#include "services/TableWindow.h"
#include "services/Units.h"
#include "services/ViewRequests.h"

namespace {

// These are the value headings of columns 2-7: lower case for local axes, upper case for global
// axes.
constexpr const char* kLocalNames[6] = {"fx", "fy", "fz", "mx", "my", "mz"};
constexpr const char* kGlobalNames[6] = {"FX", "FY", "FZ", "MX", "MY", "MZ"};

// This count is also the number of table rows and report rows.
int FrpCount() { return static_cast<int>(TheResults().frpElements.size()); }
std::string Axes() { return g_ShowGlobalForces ? "global" : "local"; }
// There is no range check; `e` must be an element the results hold.
const AnalysisElement& ElementAt(int e) { return TheResults().elements[static_cast<std::size_t>(e)]; }

// In global axes the table has the node and six values. In local axes it has either the node, six
// values and one SIF column (8), or the node, axial, two shears, torque and two moment-and-SIF
// pairs (9).
int Columns() { return g_ShowGlobalForces ? 7 : InOutPlaneSifs() ? 9 : 8; }
// The layout in the axes set now, shown and printed: the in-plane and
// out-of-plane moments take a first heading line of captions.
TableShape Shape() { return {Columns(), !g_ShowGlobalForces && InOutPlaneSifs() ? 3 : 2, 2}; }

// Elements outside the SIF tables give null. `line` indexes the ends unchecked, so it must be 0 or
// 1, as CellText ensures before calling.
const EndSifs* SifsOf(int e, int line) {
  const SifTables& sifs = TheCodeStresses().sifs;
  if (e < 1 || e >= static_cast<int>(sifs.elements.size())) return nullptr;
  return &sifs.elements[static_cast<std::size_t>(e)].ends[static_cast<std::size_t>(line)];
}

// An element without a SIF entry shows an empty cell.
std::string SifText(int e, int line, bool inPlane) {
  const EndSifs* s = SifsOf(e, line);
  return s != nullptr ? FormatSif(inPlane ? s->inPlane : s->outPlane) : "";
}

// This table keeps its own global-value cache, keyed like ElementForcesTableWindow's, and adds the
// SIF columns, the heading groups and the element-axes display.
class FrpForcesTableWindow : public ResultTableWindow {
 public:
  FrpForcesTableWindow() {
    linesPerRow = 2;
    nodePair = true;
  }

  // Rows are 1-based over the results' FRP element list; 0 means no element.
  int ElementOfRow(int row) const {
    const auto& frp = TheResults().frpElements;
    return row >= 1 && row <= static_cast<int>(frp.size()) ? frp[static_cast<std::size_t>(row) - 1] : 0;
  }
  // The cache is dropped after the forces are loaded, so global cells are made from the new
  // records.
  void Load() {
    LoadCaseElementForces();
    cachedElement_ = 0;
    ShowResultsTitle("FRP forces in " + Axes() + " coordinates");
  }
  void Reload() override {
    Load();
    RefreshShownTable(*this);
  }
  std::string PrintName() override { return "FRP forces"; }
  // Columns are measured on screen, then given the same width rules as the printed grid.
  void DefineColumns() override {
    widths = MeasureTableColumns(*this, rowCount, ScreenTextWidth(*this));
    Equalize(widths, ScreenTextWidth(*this));
  }
  // Without the split, columns 2-7 share the widest width. With the split, columns 2-5 share the
  // widest width, and the two moment columns and the two SIF columns are matched. If the
  // out-of-plane caption is wider than columns 6 and 7 together, column 6 takes the shortfall and
  // column 8 copies it: a caption of 90 over widths 40 and 30 makes columns 6 and 8 both 60.
  static void Equalize(std::vector<int>& w, const TextWidthFunction& width) {
    if (g_ShowGlobalForces || !InOutPlaneSifs()) {
      SpreadMaxWidth(w, 2, 7);
      return;
    }
    SpreadMaxWidth(w, 2, 5);
    EqualizePairWidth(w, 6, 8);
    EqualizePairWidth(w, 7, 9);
    const int outplane = width(std::string("Outpln") + UnitLabel(kUnitMoment));
    if (outplane > w[6] + w[7]) {
      w[6] += outplane - (w[6] + w[7]);
      w[8] = w[6];
    }
  }
  // The groups exist only in the local split layout, with one caption over each moment-and-SIF
  // pair.
  std::vector<HeadingGroup> Groups() const {
    if (g_ShowGlobalForces || !InOutPlaneSifs()) return {};
    const std::string moment = UnitLabel(kUnitMoment);
    return {{6, 7, "Inplane" + moment}, {8, 9, "Outplane" + moment}};
  }
  std::string HeadingText(int column, int line) override {
    // The in-plane/out-of-plane set keeps its first line for the groups.
    const bool grouped = !g_ShowGlobalForces && InOutPlaneSifs();
    if (grouped) {
      if (line == 0) return {};
      --line;
    }
    if (column == 1) return line == 1 ? "Node" : "";
    if (g_ShowGlobalForces || !grouped) {
      if (column >= 2 && column <= 7) {
        if (line == 0) return (g_ShowGlobalForces ? kGlobalNames : kLocalNames)[column - 2];
        return UnitLabel(column <= 4 ? kUnitForce : kUnitMoment);
      }
      // In local axes without the split, the eighth column is the SIF.
      if (column == 8 && !g_ShowGlobalForces) return line == 1 ? "SIF" : "";
      return {};
    }
    // The list is indexed by column, so its first two entries only fill the places of columns 0
    // and 1.
    static const char* const kNames[] = {"", "", "Axial", "y Shear", "z Shear", "Torque"};
    if (column >= 2 && column <= 5) return line == 0 ? kNames[column] : UnitLabel(column <= 4 ? kUnitForce : kUnitMoment);
    if (column == 6 || column == 8) return line == 1 ? "Moment" : "";
    if (column == 7 || column == 9) return line == 1 ? "SIF" : "";
    return {};
  }
  std::string CellText(int row, int column, int line) override {
    const int e = ElementOfRow(row);
    // An empty cell is returned for a row without an element, an element beyond the loaded
    // records, or a line outside 0-1.
    if (e == 0 || e >= static_cast<int>(g_CaseElementForces.size()) || line < 0 || line > 1) return {};
    const AnalysisElement& element = ElementAt(e);
    if (column == 1) return NodeNumberText(TheModel().nodes[line == 0 ? element.node1 : element.node2].id);
    const std::array<float, 12>& record = g_CaseElementForces[static_cast<std::size_t>(e)];
    // Global cells use the same per-element, per-case cache as
    // ElementForcesTableWindow::GlobalCell. Columns past 7 give the empty text through
    // FormatPipeForce's range check.
    if (g_ShowGlobalForces) {
      if (cachedElement_ != e || cachedCase_ != g_ResultCase) {
        global_ = ElementGlobalForces(e);
        cachedElement_ = e;
        cachedCase_ = g_ResultCase;
      }
      return FormatPipeForce(global_, column, line, 0, GlobalForcesAreMagnitudes());
    }
    if (!InOutPlaneSifs()) {
      if (column >= 2 && column <= 7) return FormatLocalForce(record, column, line, 2);
      // In the unsplit layout the single SIF column shows the in-plane SIF.
      return column == 8 ? SifText(e, line, true) : "";
    }
    if (column >= 2 && column <= 5) return FormatLocalForce(record, column, line, 2);
    if (column == 6 || column == 8) {
      double inPlane = 0.0, outPlane = 0.0;
      // Both moments of the end are worked out, but only the one for this column is shown.
      EndBendingMoments(e, line, inPlane, outPlane);
      return FormatMoment(static_cast<float>(column == 6 ? inPlane : outPlane));
    }
    if (column == 7 || column == 9) return SifText(e, line, column == 7);
    return {};
  }
  void RowNodes(int row, std::int32_t& from, std::int32_t& to) override {
    from = to = 0;
    if (const int e = ElementOfRow(row)) {
      from = TheModel().nodes[ElementAt(e).node1].id;
      to = TheModel().nodes[ElementAt(e).node2].id;
    }
  }
  void KeyDown(UINT key) override {
    if (!ResultTableKey(*this, key)) TableKeyDown(*this, key);
  }
  // The element axes are stored only in local axes, where they explain the values shown.
  void CurrentRowChanged() override {
    const int e = ElementOfRow(currentRow);
    if (e == 0) return;
    HighlightElementRow(ElementAt(e).row);
    if (!g_ShowGlobalForces) StoreElementLcs(e);
  }
  // The cache is dropped, and the element-axes menu item is added only in local axes.
  void Prepare() override {
    cachedElement_ = 0;
    AddForceNavigationMenu(MultipleForceKinds());
    if (!g_ShowGlobalForces) AddElementLcsItem();
  }
  // The element-axes display is closed together with the highlight and the navigation menu.
  void Close() override {
    HideHighlight();
    RemoveForceNavigationMenu();
    CloseElementLcs();
  }
  // The group captions are painted over the heading; without groups nothing extra is drawn.
  void PaintExtra() override { PaintHeadingGroups(*this, Groups()); }
  void DrawColumnRule(int column) override {
    // The group helper draws the rule when it handles the column; otherwise the default rule is
    // drawn.
    if (!DrawGroupColumnRule(*this, Groups(), column)) ResultTableWindow::DrawColumnRule(column);
  }
  void ContextMenu() override {
    HMENU popup = CreatePopupMenu();
    if (MultipleForceKinds()) {
      AppendMenu(popup, MF_STRING, 287, "&Other forces...");
      AppendMenu(popup, MF_STRING, 330, "Next force");
      AppendMenu(popup, MF_STRING, 331, "Previous force");
    }
    AppendMenu(popup, MF_STRING, 288, g_ShowGlobalForces ? "Local &forces" : "Global &forces");
    AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
    if (TheResultCases().count > 1) {
      AppendLoadCaseMenuItems(popup);
      AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
    }
    AppendResultsMenuItems(popup);
    TrackResultTablePopup(*this, popup);
  }
  // The report written follows the axes shown.
  void WriteText() override {
    if (g_ShowGlobalForces) FrpGlobalForcesText();
    else PrintFrpForces();
  }

 private:
  // Zero means no cached element, since element numbers start at 1 and row 0 is never an element.
  int cachedElement_ = 0;
  int cachedCase_ = 0;
  std::array<double, 12> global_{};
};

// One static table is shared by the open, toggle, print and report functions below.
FrpForcesTableWindow& TheTable() {
  static FrpForcesTableWindow table;
  return table;
}

// The printed grid in the axes set now; the table's own shape (it may be
// shown in the other axes) comes back afterwards.
void PrintGrid(const std::string& axes) {
  // Shape() and Groups() read the axes flag as the caller set it, which may differ from the shown
  // table. Widths in the grid follow print text widths under the same rules as on screen.
  FrpForcesTableWindow& t = TheTable();
  const int rows = FrpCount();
  ResultPrintTable grid(t, Shape(), rows, t.Groups());
  grid.equalize = [](std::vector<int>& w) {
    FrpForcesTableWindow::Equalize(w, [](const std::string& text) { return PrintTable::TextWidth(text); });
  };
  PrintResultGrid(grid, "FRP forces (" + axes + " coordinates)", "FRP forces in " + axes + " coordinates: " + CurrentCaseTitle(),
                  rows);
}

// The heading texts are fixed, and each unit is centred under its value column. The split layout
// has one extra line carrying the in-plane and out-of-plane captions.
void LocalTextHeading() {
  ReportPutCentred("FRP forces in local coordinates: " + CurrentCaseTitle(), 6, 78);
  ReportNewLine();
  const std::string force = UnitLabel(kUnitForce), moment = UnitLabel(kUnitMoment);
  if (!InOutPlaneSifs()) {
    ReportRule();
    ReportPutText("fx      fy      fz       mx       my       mz", 16);
    ReportNewLine();
    ReportPutText("Node", 6);
    for (const auto& [a, b] : {std::pair{15, 18}, {23, 26}, {31, 34}}) ReportPutCentred(force, a, b);
    for (const auto& [a, b] : {std::pair{39, 45}, {48, 54}, {57, 63}}) ReportPutCentred(moment, a, b);
    ReportPutText("SIF", 67);
  } else {
    ReportPutText("---------------------------------------...In plane... .Out of plane..------", 4);
    ReportNewLine();
    ReportPutText("Axial  y shear z shear Torque  Bend.Moment    Bend.Moment", 14);
    ReportNewLine();
    ReportPutText("Node", 6);
    for (const auto& [a, b] : {std::pair{15, 18}, {23, 26}, {31, 34}}) ReportPutCentred(force, a, b);
    for (const auto& [a, b] : {std::pair{37, 43}, {45, 51}, {60, 66}}) ReportPutCentred(moment, a, b);
    ReportPutText("SIF", 54);
    ReportPutText("SIF", 69);
  }
  ReportNewLine();
  ReportRule();
}

// The two lines of an element in local axes (the columns of the element
// force report's pipe rows).
void LocalTextRow(int row) {
  // Rows use the table's own cell texts, so the caller must have set local axes. The unsplit
  // layout ends seven columns (2-8); the split layout ends eight (2-9) in table order, each moment
  // followed by its SIF.
  FrpForcesTableWindow& t = TheTable();
  static constexpr int kPlainEnds[7] = {18, 26, 34, 44, 53, 62, 70};
  static constexpr int kSplitEnds[8] = {18, 26, 34, 42, 50, 56, 65, 71};
  for (int line = 0; line < 2; ++line) {
    ReportPutText(t.CellText(row, 1, line), 6);
    if (!InOutPlaneSifs())
      for (int c = 2; c <= 8; ++c) ReportPutTextRight(t.CellText(row, c, line), kPlainEnds[c - 2]);
    else
      for (int c = 2; c <= 9; ++c) ReportPutTextRight(t.CellText(row, c, line), kSplitEnds[c - 2]);
    ReportNewLine();
  }
  ReportNewLine();
}

// Global values are laid out by WriteGlobalForceTextRow without a type column; this heading
// centres each name and unit over those value columns.
void GlobalTextHeading() {
  ReportPutCentred("FRP forces in global coordinates: " + CurrentCaseTitle(), 4, 78);
  ReportNewLine();
  ReportRule();
  ReportNewLine();
  ReportRule();
  ReportPutText("Node", 5);
  const std::string force = UnitLabel(kUnitForce), moment = UnitLabel(kUnitMoment);
  ReportPutCentred("FX " + force, 13, 19);
  ReportPutCentred("FY " + force, 23, 29);
  ReportPutCentred("FZ " + force, 33, 39);
  ReportPutCentred("MX " + moment, 44, 52);
  ReportPutCentred("MY " + moment, 56, 64);
  ReportPutCentred("MZ " + moment, 68, 76);
  ReportNewLine();
  ReportRule();
}

// The pages of a text sub-section: the heading at the top of each page.
void TextPages(const std::string& pageTitle, void (*heading)(), void (*row)(int)) {
  // All rows are written, one element each.
  const int rows = FrpCount();
  // With fewer than 8 lines left, the sub-section starts on a new page.
  if (ReportLinesLeft() < 8) ReportNewPage();
  ReportSetTitle(pageTitle);
  for (int r = 1; r <= rows; ++r) {
    // The heading is written before the first row and again at the top of each new page's body.
    if (r == 1 || g_ReportLine == kReportBodyLine) heading();
    row(r);
    // Each row takes three lines (two ends and a blank), so a page is broken when fewer than 3
    // remain. No break follows the last row.
    if (r < rows && ReportLinesLeft() < 3) ReportNewPage();
  }
  // A closing rule is written unless a page has only just begun.
  if (g_ReportLine != kReportBodyLine) ReportRule();
}

}  // namespace

bool InOutPlaneSifs() {
  // The split layout is chosen only for the listed values of the model's piping code option; any
  // other value gives the single SIF column.
  const int code = TheModel().options.PipingCode;
  return code == 2 || code == 3 || code == 4 || code == 5 || code == 6 || code == 16;
}

void EndBendingMoments(int element, int end, double& inPlane, double& outPlane) {
  // This passes straight through to the current case's end moments, for end 0 or 1.
  CurrentCaseEndMoments(element, end, inPlane, outPlane);
}

void OpenFrpForcesTable() {
  // Nothing opens when the results hold no FRP elements.
  const int rows = FrpCount();
  if (rows == 0) return;
  EnterForceKind(OpenFrpForcesTable);
  FrpForcesTableWindow& table = TheTable();
  const TableShape shape = Shape();
  // The extra gap is set only for the three-line grouped heading, and before binding, which lays
  // the heading out.
  table.gapAfterHeading1 = shape.headingLines == 3;
  if (!BindResultsTable(table, shape.columns, shape.headingLines)) return;
  TableSetRows(table, rows);
  table.Load();
  TableShowFocus(table);
  table.CurrentRowChanged();
}

void ToggleFrpForcesLcs() {
  // The toggle works only while this table is shown in local axes.
  if (ShownResultTable() != &TheTable() || g_ShowGlobalForces) return;
  ToggleElementLcs(TheTable().ElementOfRow(TheTable().currentRow));
}

ResultTableWindow& FrpForcesTable() { return TheTable(); }
void RegisterFrpForcesTable() { RegisterResultTableView(TheTable()); }

void PrintFrpForces() {
  if (FrpCount() == 0) return;
  // Local axes are forced for the report and the shown axes are restored at the end. Forces are
  // loaded after the switch. Output goes to a printed grid without a report file, to
  // comma-separated lines for a report to file, and to text pages otherwise.
  const bool shown = g_ShowGlobalForces;
  g_ShowGlobalForces = false;
  LoadCaseElementForces();
  if (!g_ReportFileOpen) {
    PrintGrid("local");
  } else if (g_ReportToFile) {
    FrpForcesTableWindow& t = TheTable();
    ReportAppendLine(CsvQuoted("FRP forces in local coordinates: " + CurrentCaseTitle()));
    ReportNewLine();
    ReportNewLine();
    const std::string force = UnitLabel(kUnitForce), moment = UnitLabel(kUnitMoment);
    std::vector<std::string> units{"Node", force, force, force, moment, moment, moment};
    if (!InOutPlaneSifs()) {
      WriteCsvCells({"", "fx", "fy", "fz", "mx", "my", "mz"});
      units.push_back("SIF");
    } else {
      WriteCsvCells({"", "", "", "", "", "In plane", "Out plane", "In plane", "Out plane"});
      WriteCsvCells({"", "Axial", "y shear", "z shear", "Torque", "Moment", "Moment", "SIF", "SIF"});
    }
    WriteCsvCells(units);
    ReportNewLine();
    for (int row = 1; row <= FrpCount(); ++row)
      for (int line = 0; line < 2; ++line) {
        // Each end becomes one comma-separated line that starts with its node.
        std::vector<std::string> cells{t.CellText(row, 1, line)};
        if (!InOutPlaneSifs()) {
          for (int c = 2; c <= 8; ++c) cells.push_back(t.CellText(row, c, line));
        } else {
          // Forces, torque, both moments, then both SIFs.
          for (int c : {2, 3, 4, 5, 6, 8, 7, 9}) cells.push_back(t.CellText(row, c, line));
        }
        WriteCsvCells(cells);
      }
    ReportNewLine();
  } else {
    TextPages(CurrentCaseTitle() + ": FRP forces (local)", LocalTextHeading, LocalTextRow);
  }
  g_ShowGlobalForces = shown;
}

void FrpGlobalForcesText() {
  if (FrpCount() == 0) return;
  const bool shown = g_ShowGlobalForces;
  // Global axes are forced in the same way. Rows come from the shared global rows without a type
  // column and do not use the table's cache.
  g_ShowGlobalForces = true;
  LoadCaseElementForces();
  if (!g_ReportFileOpen) {
    PrintGrid("global");
  } else if (g_ReportToFile) {
    ReportAppendLine(CsvQuoted(CurrentCaseTitle() + ": FRP forces in global coordinates"));
    ReportNewLine();
    ReportNewLine();
    ReportAppendLine("Node,FX,FY,FZ,MX,MY,MZ");
    ReportNewLine();
    const std::string force = UnitLabel(kUnitForce), moment = UnitLabel(kUnitMoment);
    WriteCsvCells({"", force, force, force, moment, moment, moment});
    ReportNewLine();
    for (int row = 1; row <= FrpCount(); ++row) WriteGlobalForceCsvRow(TheTable().ElementOfRow(row), false);
  } else {
    // This lambda captures nothing, so it converts to the plain function pointer that TextPages
    // takes.
    TextPages(CurrentCaseTitle() + ": FRP forces in global coordinates", GlobalTextHeading,
              [](int row) { WriteGlobalForceTextRow(TheTable().ElementOfRow(row), false); });
  }
  // The axes shown before the report are put back.
  g_ShowGlobalForces = shown;
}
