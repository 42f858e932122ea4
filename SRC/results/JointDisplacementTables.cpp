// The joint and support displacement tables; see JointDisplacementTables.h.
#include "results/JointDisplacementTables.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "elements/ElementForces.h"
#include "elements/HingeJoint.h"
#include "kindbase/NonlinearSupports.h"
#include "model/LayoutKeywords.h"
#include "model/ListWindow.h"
#include "model/Model.h"
#include "model/ModelGeometry.h"
#include "model/Nodes.h"
#include "platform/Menu.h"
#include "printing/PrinterReport.h"
#include "printing/ReportOutput.h"
#include "results/OtherSelectors.h"
#include "resultsfile/ResultBlocks.h"
#include "resultsfile/ResultCases.h"
#include "resultsfile/ResultNavigation.h"
#include "resultsfile/ResultPrint.h"
#include "resultsfile/ResultsFile.h"
#include "resultsfile/TextMeasure.h"
#include "services/Assert.h"
#include "services/ListFrameState.h"
#include "services/NumberText.h"
#include "services/ReportMode.h"
#include "services/TableViews.h"
#include "services/TableWindow.h"
#include "services/Units.h"
#include "services/ViewRequests.h"
#include "supports/Guide.h"
#include "supports/LimitStop.h"
#include "supports/OtherSupportLists.h"

// Shows the case displacements of ball and flexible joints and of guides, hangers and limit stops
// as result tables, and prints or reports them. KindDisplacementTable gives every table its
// loading, keys and popup. JointDisplacementTable builds rows from a list of analysis elements in
// the results. SupportDisplacementTable builds rows from a row list of the model. Every cell reads
// the per-node values that LoadCaseDisplacements puts in g_CaseDisplacements, so each open, reload
// and print loads them first. g_JointResultsGlobal picks global or local components for the kinds
// that switch; ToggleJointResultsAxes flips it and reopens the table, while joint prints and
// reports force local axes.
bool g_JointResultsGlobal = false;

namespace {

// The command id given to the popup's global/local switch item.
constexpr int kGlobalLocalCommand = 288;
// Component names indexed 0 to 5: three translations, then three rotations.
constexpr const char* kGlobalNames[6] = {"X", "Y", "Z", "XX", "YY", "ZZ"};
constexpr const char* kLocalNames[6] = {"x", "y", "z", "xx", "yy", "zz"};

// Reads a node's six components from g_CaseDisplacements by node index; index 0 and any index past
// the vector give a static all-zero array, so a row with no node reads zeros.
const std::array<float, 6>& NodeValues(int node) {
  static const std::array<float, 6> none{};
  return node >= 1 && node < static_cast<int>(g_CaseDisplacements.size()) ? g_CaseDisplacements[static_cast<std::size_t>(node)]
                                                                          : none;
}

std::string DisplacementText(double value) { return FormatDisplacement(static_cast<float>(value)); }
std::string AngleText(double value) { return FormatAngle(static_cast<float>(value)); }
// Components 0 to 2 are translations and get displacement text; 3 to 5 are rotations and get angle
// text.
std::string ComponentText(double value, int component) {
  return component < 3 ? DisplacementText(value) : AngleText(value);
}
// Picks the value with NodeValues, so node 0 formats zeros.
std::string GlobalCell(int node, int component) {
  const float value = NodeValues(node)[static_cast<std::size_t>(component)];
  return component < 3 ? FormatDisplacementOrNone(value) : FormatAngleFixedOrNone(value);
}
// An axis component with 3 decimals in 8 characters; none when it is 0.
std::string AxisComponentText(double value) {
  // Below 5.0e-4 the value would print as 0.000 at three decimals, so it is left blank; for
  // example 0.0004 gives an empty cell.
  return std::fabs(value) < 5.0e-4 ? std::string() : std::string(FormatFixedWidth(value, 8, 3));
}

const AnalysisElement& ElementAt(int e) { return TheResults().elements[static_cast<std::size_t>(e)]; }

// `row` is 1-based; any row outside 1..size gives 0, which callers read as "no element".
int ListEntry(const std::vector<int>& list, int row) {
  return row >= 1 && row <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(row) - 1] : 0;
}

// Movement of node2 relative to node1, in global components and in double; for example X of 1.2 at
// node1 and 1.5 at node2 gives 0.3.
std::array<double, 6> RelativeMovement(const AnalysisElement& element) {
  const std::array<float, 6>& from = NodeValues(element.node1);
  const std::array<float, 6>& to = NodeValues(element.node2);
  std::array<double, 6> d{};
  for (std::size_t i = 0; i < 6; ++i) d[i] = static_cast<double>(to[i]) - static_cast<double>(from[i]);
  return d;
}

// The movement shown for a joint: global differences or local components.
std::array<double, 6> ShownMovement(int e) {
  const AnalysisElement& element = ElementAt(e);
  const std::array<double, 6> d = RelativeMovement(element);
  // The local conversion returns all zeros for a hinge without an axis.
  return g_JointResultsGlobal ? d : JointRelativeDisplacementToLocal(TheModel(), element, d);
}

// Lower-case for joint captions, capitalised for the support captions.
std::string Axes() { return g_JointResultsGlobal ? "global coord" : "local coord"; }
std::string AxesCapital() { return g_JointResultsGlobal ? "Global Coord" : "Local Coord"; }

// What every table here shares: its rows, caption, keys, items and popup.
class KindDisplacementTable : public ResultTableWindow {
 public:
  // `switches` decides whether the popup offers the global/local item and, for supports, whether
  // local cells are possible at all.
  explicit KindDisplacementTable(ResultOpener opener, bool switches) : opener_(opener), switches_(switches) {
    linesPerRow = 1;
  }
  virtual int Rows() const = 0;
  virtual std::string Caption() const = 0;
  // The kind's columns, one heading line and one line a row: the table is
  // laid out in them when it opens and when it prints, shown or not.
  virtual int Columns() const = 0;
  // Columns, one heading line, one line per row.
  TableShape Shape() const { return {Columns(), 1, 1}; }

  // Loads the current case's node values before the title, so every cell that follows reads this
  // case.
  void Load() {
    LoadCaseDisplacements(TheModel());
    ShowResultsTitle(Caption());
  }
  void Reload() override {
    Load();
    RefreshShownTable(*this);
  }
  bool Switches() const { return switches_; }
  ResultOpener Opener() const { return opener_; }
  void KeyDown(UINT key) override {
    // Result-table keys are tried first; the generic table handling sees only keys they do not
    // take.
    if (!ResultTableKey(*this, key)) TableKeyDown(*this, key);
  }
  void Prepare() override { AddDisplacementNavigationMenu(); }
  // Undoes Prepare: removes the navigation menu and clears the layout highlight.
  void Close() override {
    RemoveDisplacementNavigationMenu();
    HideHighlight();
  }
  // Popup order: displacement items, the axes switch (only for switching kinds), load case items
  // only with more than one case, then results items, each group closed by a separator.
  void ContextMenu() override {
    HMENU popup = CreatePopupMenu();
    AppendDisplacementMenuItems(popup);
    AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
    if (switches_) {
      // The item names the other axes: while global it offers "Local".
      AppendMenu(popup, MF_STRING, kGlobalLocalCommand,
                 g_JointResultsGlobal ? "Local &Displacements" : "Global &Displacements");
      AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
    }
    if (TheResultCases().count > 1) {
      AppendLoadCaseMenuItems(popup);
      AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
    }
    AppendResultsMenuItems(popup);
    TrackResultTablePopup(*this, popup);
  }

 private:
  ResultOpener opener_;
  bool switches_;
};

// Prints or reports with local components, whatever the screen shows.
void WithLocalAxes(const std::function<void()>& write) {
  // Saves the flag, clears it for the write and restores it, so the screen table keeps its axes
  // after printing.
  const bool global = g_JointResultsGlobal;
  g_JointResultsGlobal = false;
  write();
  g_JointResultsGlobal = global;
}

// A report's rows under their heading: the title centred up to `width`,
// the column headings between rules, again at the top of every page the
// rows run onto, and a rule under the last row unless it ended a page.
void WriteReportRows(const std::string& title, int width, int rows, const std::function<void()>& headings,
                     const std::function<void(int row)>& cells) {
  // Heading block: the title centred from column 6 to `width`, a rule, the column headings,
  // another rule.
  auto heading = [&] {
    ReportPutCentred(title, 6, width);
    ReportNewLine();
    ReportRule();
    headings();
    ReportNewLine();
    ReportRule();
  };
  // With fewer than five lines left the heading block could not fit with a row, so a new page
  // starts first.
  if (ReportLinesLeft() < 5) ReportNewPage();
  heading();
  for (int row = 1; row <= rows; ++row) {
    // Reaching the body's first line means the previous row ended a page, so the heading repeats
    // at the top.
    if (g_ReportLine == kReportBodyLine) heading();
    cells(row);
    ReportNewLine();
  }
  if (g_ReportLine != kReportBodyLine) ReportRule();
}

// A joint's row is an analysis element of the kind's list: its two nodes,
// and its layout row highlighted. The tables, their prints and their
// reports are all in local axes; the kinds differ in the columns after the
// two nodes and in how their report lays them out.
class JointDisplacementTable : public KindDisplacementTable {
 public:
  // `elements` is the kind's list of elements in the results.
  JointDisplacementTable(ResultOpener opener, const char* name, std::vector<int> ResultsFileContents::*elements,
                         void (*equalize)(std::vector<int>&))
      : KindDisplacementTable(opener, true), name_(name), elements_(elements), equalize_(equalize) {
    nodePair = true;
  }
  // Rows come from the kind's element list in the results file, not from the model.
  int Rows() const override { return static_cast<int>(Elements().size()); }
  std::string Caption() const override { return std::string(name_) + " joint displacements in " + Axes(); }
  std::string PrintName() override { return std::string(name_) + " joint displacements"; }
  int ElementOfRow(int row) const { return ListEntry(Elements(), row); }
  // Widths are measured on screen text, then the kind's equalize function evens out its column
  // groups.
  void DefineColumns() override {
    widths = MeasureTableColumns(*this, rowCount, ScreenTextWidth(*this));
    equalize_(widths);
  }
  std::string HeadingText(int column, int line) override {
    if (line != 0) return {};
    if (column == 1) return "From";
    if (column == 2) return "To";
    return KindHeading(column, g_JointResultsGlobal ? kGlobalNames : kLocalNames);
  }
  // Node numbers are the model ids of the element's node indices; an out-of-range row gives an
  // empty row.
  std::string CellText(int row, int column, int /*line*/) override {
    const int e = ElementOfRow(row);
    if (e == 0) return {};
    const AnalysisElement& element = ElementAt(e);
    if (column == 1) return NodeNumberText(TheModel().nodes[element.node1].id);
    if (column == 2) return NodeNumberText(TheModel().nodes[element.node2].id);
    return KindCell(e, element, column);
  }
  void RowNodes(int row, std::int32_t& from, std::int32_t& to) override {
    // Both are 0 for a row with no element.
    from = to = 0;
    if (const int e = ElementOfRow(row)) {
      from = TheModel().nodes[ElementAt(e).node1].id;
      to = TheModel().nodes[ElementAt(e).node2].id;
    }
  }
  void CurrentRowChanged() override {
    // Highlights the layout row that produced the element.
    if (const int e = ElementOfRow(currentRow)) HighlightElementRow(ElementAt(e).row);
  }
  void WriteText() override {
    // Nothing is printed for an empty list.
    if (Rows() == 0) return;
    // Reloads node values, since printing can happen without the table open.
    LoadCaseDisplacements(TheModel());
    WithLocalAxes([this] {
      if (!g_ReportFileOpen) {
        ResultPrintTable grid(*this, Shape(), Rows());
        grid.equalize = equalize_;
        // Printed title: "<name> joint displacements: <case title>".
        PrintResultGrid(grid, "", PrintName() + ": " + CurrentCaseTitle(), Rows());
      } else {
        WriteReport();
      }
      // Inside the local-axes scope, so tables written after this one are local too.
      WriteFollowingTables();
    });
  }

 protected:
  // The heading and cell of a column after the two nodes.
  virtual std::string KindHeading(int column, const char* const* names) = 0;
  virtual std::string KindCell(int e, const AnalysisElement& element, int column) = 0;
  // The comma-separated heading line, and the report's heading and row
  // between the rules (the node columns included).
  virtual std::string CsvHeading() const = 0;
  virtual void ReportHeading() = 0;
  virtual void ReportRow(int row) = 0;
  virtual void WriteFollowingTables() {}

 private:
  // With a report file: CSV when reporting to file, else a paged text report 78 characters wide.
  void WriteReport() {
    const int rows = Rows();
    const std::string caseTitle = CurrentCaseTitle();
    if (g_ReportToFile) {
      // "(local)" holds because WriteText calls this under WithLocalAxes.
      ReportAppendLine(CsvQuoted(caseTitle + ": " + PrintName() + " (local)"));
      ReportNewLine();
      ReportAppendLine(CsvHeading());
      ReportNewLine();
      for (int row = 1; row <= rows; ++row) {
        std::vector<std::string> cells;
        for (int c = 1; c <= Columns(); ++c) cells.push_back(CellText(row, c, 0));
        WriteCsvCells(cells);
      }
      return;
    }
    BeginReportSection(PrintName(), 0);
    ReportSetTitle(caseTitle + ": " + PrintName() + " (local)");
    WriteReportRows(PrintName() + " in local coordinates: " + caseTitle, 78, rows, [this] { ReportHeading(); },
                    [this](int row) { ReportRow(row); });
  }

  // The pointer to member picks the kind's list, such as ballJoints, in the results.
  const std::vector<int>& Elements() const { return TheResults().*elements_; }

  const char* name_;
  std::vector<int> ResultsFileContents::*elements_;
  void (*equalize_)(std::vector<int>&);
};

// --- ball joints ----------------------------------------------------------------------

void EqualizeBallJoints(std::vector<int>& w) {
  // Groups the node columns 1 and 2, and the three rotation columns 3 to 5.
  SpreadMaxWidth(w, 1, 2);
  SpreadMaxWidth(w, 3, 5);
}

class BallJointTable : public JointDisplacementTable {
 public:
  BallJointTable()
      : JointDisplacementTable(OpenBallJointDisplacementsTable, "Ball", &ResultsFileContents::ballJoints,
                               EqualizeBallJoints) {}
  // From, To, three rotations, bending.
  int Columns() const override { return 6; }

 protected:
  std::string KindHeading(int column, const char* const* names) override {
    // Column 3 is the first rotation, so names[column] picks index 3 to 5 directly: column 3 gives
    // "xx" or "XX".
    if (column >= 3 && column <= 5) return std::string(names[column]) + " " + UnitLabel(kUnitAngle);
    if (column == 6) return std::string("Bending ") + UnitLabel(kUnitAngle);
    return {};
  }
  std::string KindCell(int e, const AnalysisElement& /*element*/, int column) override {
    // Column equals the component index, so column 3 shows rotation component 3.
    if (column >= 3 && column <= 5) return AngleText(ShownMovement(e)[static_cast<std::size_t>(column)]);
    if (column == 6) return AngleText(Bending(e));
    return {};
  }
  std::string CsvHeading() const override {
    const std::string angle = UnitLabel(kUnitAngle);
    return "From,To,xx " + angle + ",yy " + angle + ",zz " + angle + ",Bending " + angle;
  }
  // Each heading starts at the given character column.
  void ReportHeading() override {
    const std::string angle = UnitLabel(kUnitAngle);
    ReportPutText("From   To", 5);
    ReportPutText("xx" + angle, 17);
    ReportPutText("yy" + angle, 26);
    ReportPutText("zz" + angle, 35);
    ReportPutText("Bending" + angle, 44);
  }
  void ReportRow(int row) override {
    // Right ends of the three rotation columns and the bending column.
    constexpr int kEnds[4] = {23, 32, 41, 52};
    ReportPutText(CellText(row, 1, 0), 5);
    ReportPutText(CellText(row, 2, 0), 11);
    for (int c = 0; c < 4; ++c) ReportPutTextRight(CellText(row, c + 3, 0), kEnds[c]);
  }

 private:
  // The bending rotation is the same in both axes: from the local yy and zz.
  static double Bending(int e) {
    const AnalysisElement& element = ElementAt(e);
    const std::array<double, 6> local = JointRelativeDisplacementToLocal(TheModel(), element, RelativeMovement(element));
    return std::sqrt(local[4] * local[4] + local[5] * local[5]);
  }
};

// One table for the program, built on first use.
BallJointTable& TheBallJoints() {
  static BallJointTable table;
  return table;
}

// --- flexible joints --------------------------------------------------------------------

void EqualizeFlexJoints(std::vector<int>& w) {
  // Pairs the node columns 1 and 2 and groups the six component columns 4 to 9.
  EqualizePairWidth(w, 1, 2);
  SpreadMaxWidth(w, 4, 9);
}

class FlexJointTable : public JointDisplacementTable {
 public:
  FlexJointTable()
      : JointDisplacementTable(OpenFlexJointDisplacementsTable, "Flex", &ResultsFileContents::flexibleJoints,
                               EqualizeFlexJoints) {}
  // From, To, Type and six components.
  int Columns() const override { return 9; }

 protected:
  std::string KindHeading(int column, const char* const* names) override {
    if (column == 3) return "Type";
    if (column >= 4 && column <= 9) {
      // c runs 0 to 5; the first three are translations in displacement units.
      const int c = column - 4;
      return std::string(names[c]) + " " + UnitLabel(c < 3 ? kUnitDisplacement : kUnitAngle);
    }
    return {};
  }
  std::string KindCell(int e, const AnalysisElement& element, int column) override {
    // The element's kind, read as an ElementType, names the joint type.
    if (column == 3) return ElementTypeMessageName(static_cast<ElementType>(element.kind));
    if (column >= 4 && column <= 9) return ComponentText(ShownMovement(e)[static_cast<std::size_t>(column - 4)], column - 4);
    return {};
  }
  std::string CsvHeading() const override {
    const std::string displacement = UnitLabel(kUnitDisplacement), angle = UnitLabel(kUnitAngle);
    return "From,To,Type,x " + displacement + ",y " + displacement + ",z " + displacement + ",xx " + angle + ",yy " +
           angle + ",zz " + angle;
  }
  void ReportHeading() override {
    const std::string displacement = UnitLabel(kUnitDisplacement), angle = UnitLabel(kUnitAngle);
    ReportPutText("From   To    Type", 5);
    // Start and end columns between which each component heading is centred.
    constexpr int kSpans[6][2] = {{26, 32}, {35, 41}, {44, 50}, {53, 59}, {62, 68}, {71, 77}};
    for (int c = 0; c < 6; ++c)
      ReportPutCentred(std::string(kLocalNames[c]) + (c < 3 ? displacement : angle), kSpans[c][0], kSpans[c][1]);
  }
  void ReportRow(int row) override {
    // Right ends of the six component columns.
    constexpr int kEnds[6] = {32, 41, 50, 59, 68, 77};
    ReportPutText(CellText(row, 1, 0), 5);
    ReportPutText(CellText(row, 2, 0), 11);
    ReportPutText(CellText(row, 3, 0), 17);
    for (int c = 0; c < 6; ++c) ReportPutTextRight(CellText(row, c + 4, 0), kEnds[c]);
  }
  // The ball joints follow the flexible joints they are part of.
  void WriteFollowingTables() override {
    // Skipped when there are no ball joints; the ball table's own local scope restores false, so
    // the outer scope still restores the screen setting.
    if (!TheResults().ballJoints.empty()) TheBallJoints().WriteText();
  }
};

FlexJointTable& TheFlexJoints() {
  static FlexJointTable table;
  return table;
}

// --- guides, hangers and limit stops ---------------------------------------------------

class SupportDisplacementTable : public KindDisplacementTable {
 public:
  // A kind built with `switches` false never shows local cells.
  SupportDisplacementTable(ResultOpener opener, bool switches, RowListKind kind, const char* name,
                           ListOpener list)
      : KindDisplacementTable(opener, switches), kind_(kind), name_(name), list_(list) {
    nodeSearch = true;
  }
  // Rows come from the model's row list for the kind, not from the results.
  int Rows() const override { return TheModel().lists[kind_].count; }
  // 1-based; any row outside 1..count gives layout row 0.
  int LayoutRowOf(int row) const {
    const RowIndexList& list = TheModel().lists[kind_];
    return row >= 1 && row <= list.count ? RowListEntry(list, row) : 0;
  }
  int NodeOfRow(int row) const {
    const int layoutRow = LayoutRowOf(row);
    // Values are read at the layout row's endNode, while column 1 shows its node field.
    return layoutRow != 0 ? TheModel().row(layoutRow).endNode : 0;
  }
  std::string Caption() const override {
    // The axes suffix appears only for kinds that switch.
    return "Displacements at " + std::string(name_) + (Switches() ? " in " + AxesCapital() : std::string());
  }
  std::string PrintName() override { return "Displacements at " + std::string(name_); }
  // Local only when the kind switches and the flag is not global.
  bool Local() const { return Switches() && !g_JointResultsGlobal; }
  // At least the room of a node and of eight or nine digits, and as wide as
  // the widest heading and value: a small local movement ("-7.8703e-005")
  // is wider than the digits and would run into the next column.
  void DefineColumns() override {
    const TextWidthFunction width = ScreenTextWidth(*this);
    widths = MeasureTableColumns(*this, rowCount, width);
    // Column 1 is at least as wide as the text of node 99999.
    widths[1] = std::max(widths[1], width(NodeNumberText(99999)));
    // Switching kinds reserve eight digits, the others "12345.6789"; any wider measured value or
    // heading keeps its width.
    const int other = width(Switches() ? "12345678" : "12345.6789");
    for (int c = 2; c <= columnCount; ++c) widths[static_cast<std::size_t>(c)] = std::max(other, widths[static_cast<std::size_t>(c)]);
    // Hide runs last so a zero width for a hidden column is not raised back.
    Hide(widths);
  }
  // Global guide tables have seven columns of their eight.
  virtual void Hide(std::vector<int>& /*w*/) const {}
  // Column 1 is the node, columns 2 to 4 the global translations and 5 to 7 the rotations.
  std::string GlobalHeading(int column) const {
    if (column == 1) return "Node";
    if (column >= 2 && column <= 7)
      return std::string(kGlobalNames[column - 2]) + " " + UnitLabel(column <= 4 ? kUnitDisplacement : kUnitAngle);
    return {};
  }
  std::string CellText(int row, int column, int /*line*/) override {
    const int layoutRow = LayoutRowOf(row);
    if (layoutRow == 0) return {};
    if (column == 1) return NodeNumberText(TheModel().row(layoutRow).node);
    // Global cells exist for columns 2 to 7 only, taken at the row's endNode.
    if (!Local()) return column >= 2 && column <= 7 ? GlobalCell(NodeOfRow(row), column - 2) : std::string();
    return LocalCell(layoutRow, column);
  }
  virtual std::string LocalCell(int layoutRow, int column) = 0;
  std::int32_t RowNode(int row) override {
    const int layoutRow = LayoutRowOf(row);
    // The row's node field, or 0 for a row outside the list.
    return layoutRow != 0 ? TheModel().row(layoutRow).node : 0;
  }
  void CurrentRowChanged() override {
    const int layoutRow = LayoutRowOf(currentRow);
    if (layoutRow == 0) return;
    HighlightRowDataItem(layoutRow);
    // The kind's list in the List window follows the row (both run in the
    // model's list order).
    if (CurrentListOpener() == list_)
      if (HWND window = ListTableWindow(0); window != nullptr && IsWindowVisible(window)) TableWindowGoTo(window, currentRow);
  }
  void WriteText() override;

 private:
  RowListKind kind_;
  const char* name_;
  ListOpener list_;
};

class GuideTable : public SupportDisplacementTable {
 public:
  GuideTable() : SupportDisplacementTable(OpenGuideDisplacementsTable, true, RowListKind::Guides, "Guides", OpenGuidesList) {}
  // Local: node, x, xx, yy, zz and the axis components; global uses seven and hides the eighth.
  int Columns() const override { return 8; }
  void Hide(std::vector<int>& w) const override {
    // Width 0 hides column 8 in global axes; the report leaves it out the same way.
    if (!Local()) w[8] = 0;
  }
  std::string HeadingText(int column, int line) override {
    if (line != 0) return {};
    if (!Local()) return GlobalHeading(column);
    static const char* const kNames[] = {"", "Node", "x", "xx", "yy", "zz", "X comp", "Y comp", "Z comp"};
    if (column == 2) return std::string("x ") + UnitLabel(kUnitDisplacement);
    if (column >= 3 && column <= 5) return std::string(kNames[column]) + " " + UnitLabel(kUnitAngle);
    return column >= 1 && column <= 8 ? kNames[column] : "";
  }
  // Empty when the row's item is not a Guide or GuideLocalAxes refuses it.
  std::string LocalCell(int layoutRow, int column) override {
    const LayoutRow& row = TheModel().row(layoutRow);
    auto* guide = dynamic_cast<Guide*>(row.item.get());
    if (guide == nullptr || !GuideLocalAxes(*guide, layoutRow)) return {};
    const std::array<float, 6>& v = NodeValues(row.endNode);
    const Direction3* axes[3] = {&guide->axis, &guide->lateral1, &guide->lateral2};
    // Dot product of an axis with three node components starting at `first`.
    auto dot = [&v](const Direction3& a, std::size_t first) {
      return a[0] * v[first] + a[1] * v[first + 1] + a[2] * v[first + 2];
    };
    // Translation along the guide axis: axis (0,0,1) with movement (0.1,0.2,0.3) gives 0.3.
    if (column == 2) return DisplacementText(dot(guide->axis, 0));
    // Columns 3 to 5 are the rotations about the axis and the two lateral directions.
    if (column >= 3 && column <= 5) return AngleText(dot(*axes[column - 3], 3));
    // Columns 6 to 8 show the guide axis direction itself, blank where a component is near zero.
    if (column >= 6 && column <= 8) return AxisComponentText(guide->axis[static_cast<std::size_t>(column - 6)]);
    return {};
  }
};

class HangerTable : public SupportDisplacementTable {
 public:
  // Not switching, so Local() stays false and LocalCell is never reached.
  HangerTable() : SupportDisplacementTable(OpenHangerDisplacementsTable, false, RowListKind::Hangers, "Hangers", OpenHangersList) {}
  int Columns() const override { return 7; }
  std::string HeadingText(int column, int line) override { return line == 0 ? GlobalHeading(column) : ""; }
  std::string LocalCell(int /*layoutRow*/, int /*column*/) override { return {}; }
};

// The limit stop's local axes: x its direction made unit, y and z by the
// local-frame rule; false without a direction.
bool LimitStopAxes(const LimitStop& stop, int node, LocalFrame& frame) {
  const Direction3 d = LimitStopShownDirection(stop, node);
  const double length = Length3(d);
  // The negated test also rejects a NaN length.
  if (!(length >= 1.0e-12)) return false;
  // For example direction (3,0,4) has length 5 and gives x = (0.6, 0, 0.8).
  for (std::size_t i = 0; i < 3; ++i) frame.x[i] = static_cast<float>(d[i] / length);
  // y and z are built from x according to whether the model's Z is vertical.
  BuildLocalFrame(frame, TheModel().options.ZVertical != 0);
  return true;
}

class LimitStopTable : public SupportDisplacementTable {
 public:
  LimitStopTable()
      : SupportDisplacementTable(OpenLimitStopDisplacementsTable, true, RowListKind::LimitStops, "Limit stops",
                                 OpenLimitStopsList) {}
  // Local: node, x, y, z translations and the three components of the stop direction.
  int Columns() const override { return 7; }
  std::string HeadingText(int column, int line) override {
    if (line != 0) return {};
    if (!Local()) return GlobalHeading(column);
    static const char* const kNames[] = {"", "Node", "x", "y", "z", "X comp", "Y comp", "Z comp"};
    if (column >= 2 && column <= 4) return std::string(kNames[column]) + " " + UnitLabel(kUnitDisplacement);
    return column >= 1 && column <= 7 ? kNames[column] : "";
  }
  std::string LocalCell(int layoutRow, int column) override {
    const Model& model = TheModel();
    const LayoutRow& row = model.row(layoutRow);
    const auto* stop = dynamic_cast<const LimitStop*>(row.item.get());
    LocalFrame frame;
    if (stop == nullptr || !LimitStopAxes(*stop, row.endNode, frame)) return {};
    // Columns 5 to 7 show the unit direction, blank where a component is near zero.
    if (column >= 5 && column <= 7) return AxisComponentText(frame.x[static_cast<std::size_t>(column - 5)]);
    if (column < 2 || column > 4) return {};
    // Columns 2 to 4 project the translation onto x, y and z of the frame.
    const Vector3& axis = column == 2 ? frame.x : column == 3 ? frame.y : frame.z;
    auto along = [&axis](int node) {
      const std::array<float, 6>& v = NodeValues(node);
      return static_cast<double>(axis[0]) * v[0] + static_cast<double>(axis[1]) * v[1] + static_cast<double>(axis[2]) * v[2];
    };
    double value = along(row.endNode);
    // With a connected node the stop holds the movement relative to it.
    if (stop->connectedNode != 0)
      if (const int connected = SupportNodeIndex(model, stop->connectedNode)) value -= along(connected);
    return DisplacementText(value);
  }
};

GuideTable& TheGuides() {
  static GuideTable table;
  return table;
}
HangerTable& TheHangers() {
  static HangerTable table;
  return table;
}
LimitStopTable& TheLimitStops() {
  static LimitStopTable table;
  return table;
}

// The report writes the columns shown (a hidden one not at all), each
// right-aligned at the end of its widest text, or comma-separated.
void SupportDisplacementTable::WriteText() {
  const int rows = Rows();
  if (rows == 0) return;
  LoadCaseDisplacements(TheModel());
  const std::string caseTitle = CurrentCaseTitle();
  const std::string title = Caption();
  // Kept until the function returns, through printing or reporting.
  const LentTableShape lent(*this, Shape(), rows);
  if (!g_ReportFileOpen) {
    ResultPrintTable grid(*this, rows);
    // The printed grid uses the same hiding as the screen.
    grid.equalize = [this](std::vector<int>& w) { Hide(w); };
    PrintResultGrid(grid, "", title + ": " + caseTitle, rows);
    return;
  }
  // The report measures in characters, not screen width.
  std::vector<int> measured = MeasureTableColumns(*this, rows, [](const std::string& text) { return static_cast<int>(text.size()); });
  Hide(measured);
  std::vector<int> shown;
  for (int c = 1; c <= columnCount; ++c)
    if (measured[static_cast<std::size_t>(c)] > 0 || c == 1) shown.push_back(c);
  if (g_ReportToFile) {
    ReportAppendLine(CsvQuoted(caseTitle + ": " + title));
    ReportNewLine();
    std::vector<std::string> heading;
    for (int c : shown) heading.push_back(HeadingText(c, 0));
    WriteCsvCells(heading);
    for (int row = 1; row <= rows; ++row) {
      std::vector<std::string> cells;
      for (int c : shown) cells.push_back(CellText(row, c, 0));
      WriteCsvCells(cells);
    }
    return;
  }
  std::vector<int> ends;
  // Right ends: from column 4 each column adds its width, at least 5 for the node and 8 otherwise,
  // plus 2; a node of 5 then one of 10 give ends 11 and 23.
  int at = 4;
  for (int c : shown) {
    at += std::max(measured[static_cast<std::size_t>(c)], c == 1 ? 5 : 8) + 2;
    ends.push_back(at);
  }
  BeginReportSection(PrintName(), 0);
  ReportSetTitle(caseTitle + ": " + title);
  WriteReportRows(
      title + ": " + caseTitle, std::max(78, at), rows,
      [&] {
        for (std::size_t i = 0; i < shown.size(); ++i) ReportPutTextRight(HeadingText(shown[i], 0), ends[i]);
      },
      [&](int row) {
        for (std::size_t i = 0; i < shown.size(); ++i) ReportPutTextRight(CellText(row, shown[i], 0), ends[i]);
      });
}

template <typename Table>
void ShowTable(Table& table) {
  const int rows = table.Rows();
  if (rows == 0) return;
  EnterDisplacementKind(table.Opener());
  if (!BindResultsTable(table, table.Columns(), 1)) return;
  TableSetRows(table, rows);
  table.Load();
  TableShowFocus(table);
  table.CurrentRowChanged();
}

bool HasRows(const Model& model, RowListKind kind) { return model.lists[kind].count > 0; }

}  // namespace

// Projects a global relative movement onto the element's end-1 frame: translations onto x, y, z
// and rotations likewise; x axis (0,1,0) with translation (0.2,0.5,0) gives local x 0.5. A hinge
// with a zero axis gives all zeros, and any element type that is not a joint asserts and also
// gives zeros.
std::array<double, 6> JointRelativeDisplacementToLocal(const Model& model, const AnalysisElement& element,
                                                       const std::array<double, 6>& d) {
  const auto type = static_cast<ElementType>(element.kind);
  switch (type) {
    case ElementType::Bellows:
    case ElementType::SlipJoint:
    case ElementType::BallJoint:
    case ElementType::Elastic: break;
    case ElementType::HingeJoint: {
      // A hinge without an axis has no local frame to show values in.
      const auto* hinge = dynamic_cast<const HingeJoint*>(model.row(element.row).element.get());
      if (hinge == nullptr || (hinge->axis[0] == 0.0f && hinge->axis[1] == 0.0f && hinge->axis[2] == 0.0f)) return {};
      break;
    }
    default: QV_ASSERT(false && "joint displacements of an element that is no joint"); return {};
  }
  const ElementAxes axes = ComputeElementEndFrames(model, type, element.row, element.node1, element.node2).end1;
  const Vector3d t{d[0], d[1], d[2]}, r{d[3], d[4], d[5]};
  return {Dot(axes.x, t), Dot(axes.y, t), Dot(axes.z, t), Dot(axes.x, r), Dot(axes.y, r), Dot(axes.z, r)};
}

// Each opener shows its singleton table through ShowTable.
void OpenBallJointDisplacementsTable() { ShowTable(TheBallJoints()); }
void OpenFlexJointDisplacementsTable() { ShowTable(TheFlexJoints()); }
// An empty list opens nothing (the selector never offers it).
void OpenGuideDisplacementsTable() { ShowTable(TheGuides()); }
void OpenHangerDisplacementsTable() { ShowTable(TheHangers()); }
void OpenLimitStopDisplacementsTable() { ShowTable(TheLimitStops()); }

// True when the model's row list of the kind has any row.
bool ModelHasGuideRows(const Model& model) { return HasRows(model, RowListKind::Guides); }
bool ModelHasHangerRows(const Model& model) { return HasRows(model, RowListKind::Hangers); }
bool ModelHasLimitStopRows(const Model& model) { return HasRows(model, RowListKind::LimitStops); }

// Hangers do not switch axes; the answer follows the displacement table opened last.
bool DisplacementKindSwitchesAxes() {
  const ResultOpener last = DisplacementFamily().last;
  return last == OpenBallJointDisplacementsTable || last == OpenFlexJointDisplacementsTable ||
         last == OpenGuideDisplacementsTable || last == OpenLimitStopDisplacementsTable;
}

// Does nothing for a kind that does not switch; reopening rebuilds headings, widths and caption in
// the new axes.
void ToggleJointResultsAxes() {
  if (!DisplacementKindSwitchesAxes()) return;
  g_JointResultsGlobal = !g_JointResultsGlobal;
  ReopenResultTable();
}

// Registers the five singletons as result table views.
void RegisterJointDisplacementTables() {
  RegisterResultTableView(TheBallJoints());
  RegisterResultTableView(TheFlexJoints());
  RegisterResultTableView(TheGuides());
  RegisterResultTableView(TheHangers());
  RegisterResultTableView(TheLimitStops());
}
