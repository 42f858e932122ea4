// The pipe forces tables; see PipeForcesTable.h.
#include "results/PipeForcesTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "codes/CodeStressDriver.h"
#include "codes/ElementCodeStress.h"
#include "codes/StressIndices.h"
#include "model/Model.h"
#include "model/Nodes.h"
#include "printing/ReportOutput.h"
#include "records/LoadCaseList.h"
#include "results/Bs806ForceReport.h"
#include "results/CodeStressResults.h"
#include "results/ElementForceValues.h"
#include "results/ElementForcesTable.h"
#include "results/ElementLcs.h"
#include "resultsfile/ResultBlocks.h"
#include "resultsfile/ResultCases.h"
#include "resultsfile/ResultNavigation.h"
#include "resultsfile/ResultPrint.h"
#include "resultsfile/ResultsFile.h"
#include "resultsfile/TextMeasure.h"
#include "services/LoadCaseTypes.h"
#include "services/NumberText.h"
#include "services/ReportMode.h"
#include "services/TableViews.h"
#include "services/TableWindow.h"
#include "services/Units.h"

namespace {


// Linear membership test of a case type or code in a short list.
bool InTypes(int type, std::initializer_list<int> types) {
  for (int t : types)
    if (t == type) return true;
  return false;
}

int Code() { return TheModel().options.PipingCode; }

bool IsExpansionType(int caseType) { return IsExpansionOrRangeCase(caseType); }
// Case types counted as occasional, for the stress heading and the B1/B2 columns.
bool IsOccasionalType(int caseType) {
  return InTypes(caseType, {kCaseIdStaticSeismic, kCaseIdWind, kCaseIdResponseSpectrum, kCaseIdTimeHistory,
                            kCaseIdHarmonic, kCaseIdForceSpectrum, kCaseIdWind2, kCaseIdWind3, kCaseIdWind4});
}

// The columns and heading lines of a member in the axes shown; a first
// heading line of three holds the group captions.
TableShape ShapeOf(PipeForcesMember member) {
  // Global axes use seven columns and two heading lines whatever the member. Only
  // FlexibilityFactor and VonMises carry the third line of group captions.
  if (g_ShowGlobalForces) return {7, 2, 2};
  switch (member) {
    case PipeForcesMember::FlexibilityFactor: return {14, 3, 2};
    case PipeForcesMember::VonMises: return {12, 3, 2};
    case PipeForcesMember::Bs806: return {11, 2, 2};
    default: return {10, 2, 2};
  }
}

std::string ForceText(float value) { return FormatForce(value); }
std::string MomentText(double value) { return FormatMoment(static_cast<float>(value)); }
// A flagged stress, positive or negative since the test takes its magnitude, prints kNotFiniteText
// instead of a number. A non-finite stress does the same.
std::string StressText(double value) {
  if (IsFlaggedStress(std::fabs(value)) || !std::isfinite(value)) return kNotFiniteText;
  return FormatStress(static_cast<float>(value));
}

class PipeForcesTableWindow : public ElementForcesTableWindow {
 public:
  // The layout state. member picks the columns, an empty stressHeading hides the stress column,
  // and b1b2 puts B1 and B2 in place of the SIF columns of the plain layout.
  PipeForcesMember member = PipeForcesMember::Plain;
  std::string stressHeading;
  bool b1b2 = false;

  // Rows are the code stress records in element order.
  const std::vector<int>& RowElements() const override { return TheResults().stressElements; }
  TableShape Shape() const override { return ShapeOf(member); }
  // A stress column needs both a heading for the case type and loaded code stresses (cm).
  bool StressShown() const { return !stressHeading.empty() && TheCodeStresses().cm != nullptr; }

  std::string Title() const {
    if (member == PipeForcesMember::Bs806 && !g_ShowGlobalForces) return "Pipe Forces in Local Coordinates";
    return std::string("Pipe forces in ") + (g_ShowGlobalForces ? "global" : "local") + " coordinates";
  }

  // Refills the per-case state: the forces, the stress heading (none for BS 806) and the B1/B2
  // switch (plain layout only). Resetting bs806Element_ makes the next BS 806 cell recompute its
  // cache.
  void Load() override {
    LoadCaseElementForces();
    stressHeading = member == PipeForcesMember::Bs806 ? std::string() : PipeForcesStressHeading();
    b1b2 = member == PipeForcesMember::Plain && PipeForcesShowB1B2();
    ForgetGlobalForces();
    bs806Element_ = 0;
    // The flexibility factors are those of the case shown, made for it.
    if (member == PipeForcesMember::FlexibilityFactor) flexFactors_ = CurrentCaseFlexibilityFactors();
    ShowResultsTitle(Title());
  }
  std::string PrintName() override { return "Pipe forces"; }
  // Screen widths are measured and then put through the same rules as the printed table.
  void DefineColumns() override {
    widths = MeasureTableColumns(*this, rowCount, ScreenTextWidth(*this));
    Equalize(widths, ScreenTextWidth(*this));
  }

  // The width rules of the printed table, applied on screen too.
  void Equalize(std::vector<int>& w, const TextWidthFunction& width) const {
    if (g_ShowGlobalForces) {
      SpreadMaxWidth(w, 2, 7);
      return;
    }
    switch (member) {
      case PipeForcesMember::FlexibilityFactor: {
        SpreadMaxWidth(w, 2, 4);
        EqualizePairWidth(w, 5, 6);
        EqualizePairWidth(w, 7, 8);
        EqualizePairWidth(w, 9, 10);
        EqualizePairWidth(w, 11, 13);
        const int outplane = width(std::string("Outpln") + UnitLabel(kUnitMoment));
        if (outplane > w[6] + w[7]) {
          w[6] += outplane - (w[6] + w[7]);
          w[8] = w[6];
        }
        if (!StressShown()) w[14] = 0;
        break;
      }
      case PipeForcesMember::VonMises: SpreadMaxWidth(w, 2, 7); break;
      case PipeForcesMember::Bs806:
        SpreadMaxWidth(w, 2, 4);
        EqualizePairWidth(w, 5, 8);
        EqualizePairWidth(w, 9, 11);
        break;
      default:
        SpreadMaxWidth(w, 2, 7);
        // A zero width hides a column: the B2 column without b1b2, and the stress column when no
        // stress is shown. WriteForcesReport reads zero widths the same way.
        if (b1b2)
          EqualizePairWidth(w, 8, 9);
        else
          w[9] = 0;
        if (!StressShown()) w[10] = 0;
        break;
    }
  }

  // Only local axes have groups. The ranges are inclusive, and the captions carry the moment or
  // stress unit.
  std::vector<HeadingGroup> Groups() const {
    if (g_ShowGlobalForces) return {};
    const std::string moment = UnitLabel(kUnitMoment);
    if (member == PipeForcesMember::FlexibilityFactor)
      return {{5, 6, "Torsion" + moment}, {7, 8, "Inplane" + moment}, {9, 10, "Outplane" + moment},
              {11, 13, "Flex. Factors"}};
    if (member == PipeForcesMember::VonMises) return {{10, 12, std::string("Stress ") + UnitLabel(kUnitStress)}};
    return {};
  }

  std::string HeadingText(int column, int line) override {
    // Three-line headings keep their first line for the group captions.
    if (Shape().headingLines == 3) {
      if (line == 0) return {};
      --line;
    }
    // Column 1 names the node on the first line that remains after any caption line.
    if (column == 1) return line == 0 ? "Node" : "";
    if (g_ShowGlobalForces) {
      return ForceValueHeading(column - 2, line, true);
    }
    switch (member) {
      case PipeForcesMember::FlexibilityFactor: return FlexibilityHeading(column, line);
      case PipeForcesMember::VonMises: return VonMisesHeading(column, line);
      case PipeForcesMember::Bs806: return Bs806Heading(column, line);
      default: return PlainHeading(column, line);
    }
  }
  // An invalid element or line gives an empty cell. Global axes use GlobalCell for every member.
  // BS 806 cells are read from their own stresses rather than from the force record.
  std::string CellText(int row, int column, int line) override {
    const int e = ElementOfRow(row);
    if (e == 0 || e >= static_cast<int>(g_CaseElementForces.size()) || line < 0 || line > 1) return {};
    if (column == 1) return NodeCell(e, line);
    const std::array<float, 12>& record = g_CaseElementForces[static_cast<std::size_t>(e)];
    if (g_ShowGlobalForces) return GlobalCell(e, column, line, 0);
    switch (member) {
      case PipeForcesMember::FlexibilityFactor: return FlexibilityCell(row, e, record, column, line);
      case PipeForcesMember::VonMises: return VonMisesCell(row, e, record, column, line);
      case PipeForcesMember::Bs806: return Bs806Cell(e, column, line);
      default: return PlainCell(row, e, record, column, line);
    }
  }
  // Rows without an element change nothing. Otherwise the base handling runs and the element's
  // frame is stored for the LCS display.
  void CurrentRowChanged() override {
    if (ElementOfRow(currentRow) == 0) return;
    ElementForcesTableWindow::CurrentRowChanged();
    StoreFrameOfRow();
  }
  // The LCS menu item is added only in local axes, and Close always closes the LCS display.
  void Prepare() override {
    ElementForcesTableWindow::Prepare();
    if (!g_ShowGlobalForces) AddElementLcsItem();
  }
  void Close() override {
    ElementForcesTableWindow::Close();
    CloseElementLcs();
  }
  void PaintExtra() override { PaintHeadingGroups(*this, Groups()); }
  void DrawColumnRule(int column) override {
    if (!DrawGroupColumnRule(*this, Groups(), column)) ResultTableWindow::DrawColumnRule(column);
  }
  void WriteText() override;

  // The end-1 frame of the current row's element, for the LCS display.
  void StoreFrameOfRow() {
    if (!g_ShowGlobalForces) StoreElementLcs(ElementOfRow(currentRow));
  }

 private:
  // Column 8 is B1 or SIF, and column 9 is B2 only with b1b2. The stress column's unit line shows
  // only while stresses are shown.
  std::string PlainHeading(int column, int line) const {
    if (column >= 2 && column <= 7) return ForceValueHeading(column - 2, line, false);
    if (column == 8) return line == 0 ? (b1b2 ? "B1" : "SIF") : "";
    if (column == 9) return line == 0 && b1b2 ? "B2" : "";
    if (column == 10) return line == 0 ? stressHeading : StressShown() ? UnitLabel(kUnitStress) : "";
    return {};
  }
  // Names are indexed by column. The force columns carry their unit on the second line, while the
  // moment units of columns 5 to 13 are in the group captions.
  std::string FlexibilityHeading(int column, int line) const {
    static const char* const names[] = {"", "Node", "Axial", "y Shear", "z Shear", "Moment", "SIF", "Moment",
                                        "SIF", "Moment", "SIF", "FFi", "FFo", "FFt"};
    if (column >= 2 && column <= 4) return line == 0 ? names[column] : UnitLabel(kUnitForce);
    if (column >= 5 && column <= 13) return line == 0 ? names[column] : "";
    if (column == 14) return line == 0 ? stressHeading : StressShown() ? UnitLabel(kUnitStress) : "";
    return {};
  }
  std::string VonMisesHeading(int column, int line) const {
    if (column >= 2 && column <= 7) return ForceValueHeading(column - 2, line, false);
    switch (column) {
      case 8: return line == 0 ? "Inplane" : "SIF";
      case 9: return line == 0 ? "Outplane" : "SIF";
      case 10: return line == 0 ? "Von Mises" : "";
      case 11: return line == 0 ? "Maximum" : "";
      case 12: return line == 0 ? "Minimum" : "";
      default: return {};
    }
  }

  // line selects the end, 0 or 1. Element 0, or one outside the SIF tables, gives null, which the
  // cells show as empty.
  static const EndSifs* SifsOf(int e, int line) {
    const SifTables& sifs = TheCodeStresses().sifs;
    if (e < 1 || e >= static_cast<int>(sifs.elements.size())) return nullptr;
    return &sifs.elements[static_cast<std::size_t>(e)].ends[static_cast<std::size_t>(line)];
  }
  // Empty when no stress is shown or the current case has no stress for this row and end. b1b2 is
  // passed through unchanged.
  std::string StressCell(int row, int line) const {
    double stress = 0.0;
    if (!StressShown() || !CurrentCaseEndStress(row, line, b1b2, stress)) return {};
    return StressText(stress);
  }
  // With b1b2, the B1 and B2 indices of the end are printed 7 wide with 2 decimals. Otherwise
  // column 8 holds the in-plane SIF, and column 9, hidden by its zero width, stays empty.
  std::string PlainCell(int row, int e, const std::array<float, 12>& record, int column, int line) const {
    if (column >= 2 && column <= 7) return FormatLocalForce(record, column, line, 2);
    if (column == 8 || column == 9) {
      if (b1b2) {
        const CodeStressResults& r = TheCodeStresses();
        if (r.cm == nullptr) return {};
        const StressIndices indices = ElementEndStressIndices(*r.cm, r.sifs, e);
        return FormatFixedWidth(column == 8 ? indices.B1[line] : indices.B2[line], 7, 2);
      }
      const EndSifs* s = SifsOf(e, line);
      return column == 8 && s != nullptr ? std::string(FormatSif(s->inPlane)) : std::string();
    }
    if (column == 10) return StressCell(row, line);
    return {};
  }
  // The 12-value record holds end 1 in entries 0 to 5 and end 2 in 6 to 11, so line picks the
  // base. Forces sit at base + 0..2 and torsion at base + 3. The in-plane and out-of-plane moments
  // of columns 7 and 9 are worked out per end, with each SIF in the column beside its moment.
  std::string FlexibilityCell(int row, int e, const std::array<float, 12>& record, int column, int line) const {
    const std::size_t base = line == 0 ? 0 : 6;
    const EndSifs* s = SifsOf(e, line);
    switch (column) {
      case 2: case 3: case 4: return ForceText(record[base + static_cast<std::size_t>(column - 2)]);
      case 5: return MomentText(record[base + 3]);
      case 6: return s != nullptr ? FormatSif(s->torsion) : "";
      case 7: case 9: {
        double inPlane = 0.0, outPlane = 0.0;
        CurrentCaseEndMoments(e, line, inPlane, outPlane);
        return MomentText(column == 7 ? inPlane : outPlane);
      }
      case 8: return s != nullptr ? FormatSif(s->inPlane) : "";
      case 10: return s != nullptr ? FormatSif(s->outPlane) : "";
      case 11: case 12: case 13: return FactorCell(e, column);
      case 14: return StressCell(row, line);
      default: return {};
    }
  }
  // Factors are per element, not per end, so both lines show the same value. Column 11 is
  // in-plane, 12 out-of-plane and 13 torsion, each printed 6 wide with 2 decimals.
  std::string FactorCell(int e, int column) const {
    if (e < 1 || e >= static_cast<int>(flexFactors_.size())) return {};
    const ElementFlexFactors& k = flexFactors_[static_cast<std::size_t>(e)];
    const double value = column == 11 ? k.inPlane : column == 12 ? k.outPlane : k.torsion;
    if (!std::isfinite(value)) return kNotFiniteText;
    return FormatFixedWidth(value, 6, 2);
  }
  // The first line comes from first[]. The second line is the moment unit for columns 2 to 4, the
  // stress unit for 9 to 11, and otherwise second[].
  std::string Bs806Heading(int column, int line) const {
    static const char* const first[] = {"", "Node", "Mi", "Mo", "Mt", "FTi", "FTo", "FLi", "FLo", "F,fB", "fs", "fc"};
    static const char* const second[] = {"", "", "", "", "", "Br.J", "m", "Bi", "Bo", "", "", ""};
    if (column < 1 || column > 11) return {};
    if (line == 0) return first[column];
    if (column >= 2 && column <= 4) return UnitLabel(kUnitMoment);
    if (column >= 9) return UnitLabel(kUnitStress);
    return second[column];
  }
  // The stresses of both ends are computed once per element and case and then cached, so the two
  // lines and eleven columns of a row share one computation. A change of element or of
  // g_ResultCase recomputes them. If the computation fails, the stress columns show kNotFiniteText
  // and the rest are empty.
  std::string Bs806Cell(int e, int column, int line) {
    if (bs806Element_ != e || bs806Case_ != g_ResultCase) {
      bs806Valid_ = CurrentCaseBs806Stresses(e, bs806_);
      bs806Element_ = e;
      bs806Case_ = g_ResultCase;
    }
    if (!bs806Valid_) return column >= 9 ? kNotFiniteText : "";
    const Bs806EndStress& s = bs806_[static_cast<std::size_t>(line)];
    auto factor = [](double value) { return std::string(FormatFixedWidth(value, 6, 2)); };
    switch (column) {
      case 2: return MomentText(s.Ma);
      case 3: return MomentText(s.Mb);
      case 4: return MomentText(s.Mt);
      // Columns 5 to 8 hold the branch-junction factors, or else the bend factors, or else
      // nothing.
      case 5: return s.branch ? "Br.J" : s.bend ? factor(s.ca) : "";
      case 6: return s.branch ? factor(s.m) : s.bend ? factor(s.cb) : "";
      case 7: return s.branch ? factor(s.ii) : s.bend ? factor(s.la) : "";
      case 8: return s.branch ? factor(s.io) : s.bend ? factor(s.lb) : "";
      case 9: return StressText(s.sigma);
      case 10: return StressText(s.tau);
      case 11: return StressText(s.S);
      default: return {};
    }
  }
  std::string VonMisesCell(int row, int e, const std::array<float, 12>& record, int column, int line) const {
    if (column >= 2 && column <= 7) return FormatLocalForce(record, column, line, 2);
    const EndSifs* s = SifsOf(e, line);
    if (column == 8) return s != nullptr ? FormatSif(s->inPlane) : "";
    if (column == 9) return s != nullptr ? FormatSif(s->outPlane) : "";
    const CodeStressResults& r = TheCodeStresses();
    // Rows past the code stress records give empty stress cells. kValue maps columns 10, 11 and 12
    // to entries 2, 0 and 1 of the end's uncoded values.
    if (column < 10 || column > 12 || row > r.RecordCount()) return {};
    // Von Mises (the equivalent stress), maximum and minimum principal.
    static constexpr std::size_t kValue[3] = {2, 0, 1};
    return StressText(r.Record(row).uncoded[static_cast<std::size_t>(line)][kValue[column - 10]]);
  }
  // Flexibility factors by element index, then the BS 806 cache together with the element and case
  // it was computed for.
  std::vector<ElementFlexFactors> flexFactors_;
  std::array<Bs806EndStress, 2> bs806_{};
  int bs806Element_ = 0, bs806Case_ = 0;
  bool bs806Valid_ = false;
};

PipeForcesTableWindow& TheTable() {
  static PipeForcesTableWindow table;
  return table;
}

// --- printing ---------------------------------------------------------------------------

// The file road writes the table as it stands: a title, the heading lines
// (the first line of three carrying the group captions, as the printed
// grid has them) and two lines per element, each column right-aligned at
// the end of its widest text, or comma-separated with each caption over
// the first column of its group.
void WriteForcesReport(PipeForcesTableWindow& t, int rows) {
  // The text and CSV layouts are measured in characters (string size) with the same Equalize
  // rules. A column hidden by a zero width on screen is therefore left out here too.
  const TableShape shape = t.Shape();
  LentTableShape lent(t, shape, rows);
  const std::string caseTitle = CurrentCaseTitle();
  const int columns = shape.columns;
  const auto characters = [](const std::string& text) { return static_cast<int>(text.size()); };
  std::vector<int> measured = MeasureTableColumns(t, rows, characters);
  t.Equalize(measured, characters);
  std::vector<bool> shown(static_cast<std::size_t>(columns) + 1, false);
  for (int c = 1; c <= columns; ++c) shown[static_cast<std::size_t>(c)] = measured[static_cast<std::size_t>(c)] > 0;
  const std::vector<HeadingGroup> groups = t.Groups();
  // A heading text, the caption of a group standing over its first column
  // shown on the captions' line.
  auto headingText = [&](int column, int line) {
    if (line == 0 && shape.headingLines == 3)
      for (const HeadingGroup& group : groups) {
        // Captions skip hidden leading columns. If every column of the group is hidden, first
        // stops at last.
        int first = group.first;
        while (first < group.last && !shown[static_cast<std::size_t>(first)]) ++first;
        if (column == first) return group.text;
      }
    return t.HeadingText(column, line);
  };
  if (g_ReportToFile) {
    ReportAppendLine(CsvQuoted(caseTitle + ": Pipe forces (" + ForceAxesName() + " coordinates)"));
    ReportNewLine();
    // Each CSV line holds only the shown columns.
    auto line = [&](const std::function<std::string(int)>& text) {
      std::vector<std::string> cells;
      for (int c = 1; c <= columns; ++c)
        if (shown[static_cast<std::size_t>(c)]) cells.push_back(text(c));
      WriteCsvCells(cells);
    };
    for (int l = 0; l < shape.headingLines; ++l) line([&](int c) { return headingText(c, l); });
    for (int row = 1; row <= rows; ++row)
      for (int l = 0; l < 2; ++l) line([&](int c) { return t.CellText(row, c, l); });
    return;
  }
  // Columns are laid out from position 5. Each shown column is at least 5 wide for Node and 8
  // otherwise, and starts 3 after the running position. The running position then moves by width +
  // 2 to the column's right edge. A column 1 measuring 4 becomes 5 wide and ends at 12; a next
  // column of 9 then ends at 23.
  std::vector<int> starts(static_cast<std::size_t>(columns) + 1, 0), ends(starts);
  int at = 5;
  for (int c = 1; c <= columns; ++c) {
    if (!shown[static_cast<std::size_t>(c)]) continue;
    const int width = std::max(measured[static_cast<std::size_t>(c)], c == 1 ? 5 : 8);
    starts[static_cast<std::size_t>(c)] = at + 3;
    at += width + 2;
    ends[static_cast<std::size_t>(c)] = at;
  }
  // last is clipped to the page width, while the title is centred over at least 78 columns.
  const int last = std::min(at, kReportPageColumns);
  auto heading = [&] {
    ReportPutCentred("Pipe forces in " + ForceAxesName() + " coordinates: " + caseTitle, 6, std::max(last, 78));
    ReportNewLine();
    ReportRule();
    for (int line = 0; line < shape.headingLines; ++line) {
      if (line == 0 && shape.headingLines == 3) {
        // Each caption centred over its group's columns.
        for (const HeadingGroup& group : groups) {
          int first = group.first, end = group.last;
          while (first < end && !shown[static_cast<std::size_t>(first)]) ++first;
          while (end > first && !shown[static_cast<std::size_t>(end)]) --end;
          // A group whose columns are all hidden gets no caption.
          if (shown[static_cast<std::size_t>(first)])
            ReportPutCentred(group.text, starts[static_cast<std::size_t>(first)], ends[static_cast<std::size_t>(end)]);
        }
      } else {
        for (int c = 1; c <= columns; ++c)
          if (shown[static_cast<std::size_t>(c)]) ReportPutTextRight(t.HeadingText(c, line), ends[static_cast<std::size_t>(c)]);
      }
      ReportNewLine();
    }
    ReportRule();
  };
  // A table needs eight lines left to start, and each element's two lines need three left.
  // Otherwise a new page begins, and its heading comes at the body's first line.
  if (ReportLinesLeft() < 8) ReportNewPage();
  ReportSetTitle(caseTitle + ": Pipe forces (" + ForceAxesName() + " coordinates)");
  heading();
  for (int row = 1; row <= rows; ++row) {
    if (ReportLinesLeft() < 3) ReportNewPage();
    if (g_ReportLine == kReportBodyLine) heading();
    for (int line = 0; line < 2; ++line) {
      for (int c = 1; c <= columns; ++c)
        if (shown[static_cast<std::size_t>(c)]) ReportPutTextRight(t.CellText(row, c, line), ends[static_cast<std::size_t>(c)]);
      ReportNewLine();
    }
  }
  if (g_ReportLine != kReportBodyLine) ReportRule();
}

void PipeForcesTableWindow::WriteText() {
  const int rows = static_cast<int>(TheResults().stressElements.size());
  if (rows == 0) return;
  // The member is the piping code's whether or not the table was opened.
  member = ChosenPipeForcesMember();
  Load();
  if (!g_ReportFileOpen) {
    // The printed grid measures with the printer's text widths and carries the group captions.
    PrintForcesGrid(
        *this, rows, "Pipe forces",
        [this](std::vector<int>& w) { Equalize(w, [](const std::string& text) { return PrintTable::TextWidth(text); }); },
        Groups());
    return;
  }
  // BS 806 has its own report layout of the local forces.
  if (member == PipeForcesMember::Bs806 && !g_ShowGlobalForces) {
    WriteBs806PipeForcesLocal();
    return;
  }
  WriteForcesReport(*this, rows);
}

}  // namespace

// Code 0 gives VonMises and code 12 BS 806. Codes 2, 3, 4, 5, 6, 16 and 21, or UseB31J set, give
// FlexibilityFactor. Any other code is Plain; for example, code 7 is Plain with UseB31J 0 and
// FlexibilityFactor with UseB31J 1.
PipeForcesMember ChosenPipeForcesMember() {
  const AnalysisOptions& options = TheModel().options;
  const int code = options.PipingCode;
  if (code == 0) return PipeForcesMember::VonMises;
  if (code == 12) return PipeForcesMember::Bs806;
  const bool separateSifs = InTypes(code, {2, 3, 4, 5, 6, 16});
  if (!separateSifs && options.UseB31J == 0 && code != 21) return PipeForcesMember::Plain;
  return PipeForcesMember::FlexibilityFactor;
}

// The stress column's name follows the current case type. Types not listed give an empty name,
// which hides the stress column. Outside the alternate names, sustained and hydrotest give SL,
// expansion SE, operating Sopr, settlement SS and occasional SL+SO.
std::string PipeForcesStressHeading() {
  const int type = CurrentResultCaseType(), code = Code();
  const PipeForcesMember member = ChosenPipeForcesMember();
  const bool en = member == PipeForcesMember::Plain && (code == 21 || code == 16);
  if (type == kCaseIdSustained || type == kCaseIdHydrotest) return en ? "S1" : "SL";
  if (IsExpansionType(type)) return en ? "S3" : "SE";
  if (type == kCaseIdOperating) return "Sopr";
  if (type == kCaseIdSettlement) return en ? (code == 21 ? "S6" : "SS") : "SS";
  if (IsOccasionalType(type)) return en ? "S2" : "SL+SO";
  return {};
}

// B1 and B2 are shown for class 2 or 3 codes in sustained, hydrotest or occasional cases.
bool PipeForcesShowB1B2() {
  const int caseType = CurrentResultCaseType();
  return IsClass2Or3Code(Code()) &&
         (caseType == kCaseIdSustained || caseType == kCaseIdHydrotest || IsOccasionalType(caseType));
}

// No table opens without stress elements. The member is chosen first because the shape, and with
// it the gap under the caption line, depends on it.
void OpenPipeForcesTable() {
  PipeForcesTableWindow& table = TheTable();
  if (table.RowElements().empty()) return;
  table.member = ChosenPipeForcesMember();
  table.gapAfterHeading1 = table.Shape().headingLines == 3;
  OpenElementForcesTable(table, OpenPipeForcesTable);
}

ResultTableWindow& PipeForcesTable() { return TheTable(); }
void RegisterPipeForcesTable() { RegisterResultTableView(TheTable()); }

// Acts only while this table is the one shown and in local axes, and toggles the LCS of the
// current row's element.
void TogglePipeForcesLcs() {
  if (ShownResultTable() != &TheTable() || g_ShowGlobalForces) return;
  ToggleElementLcs(TheTable().ElementOfRow(TheTable().currentRow));
}
