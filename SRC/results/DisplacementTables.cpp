// The displacement tables; see DisplacementTables.h.
#include "results/DisplacementTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "model/Model.h"
#include "model/Nodes.h"
#include "numeric/RunState.h"
#include "platform/Menu.h"
#include "platform/Window.h"
#include "printing/PrinterReport.h"
#include "printing/ReportOutput.h"
#include "results/OtherSelectors.h"
#include "results/ShapeDisplay.h"
#include "resultsfile/ResultBlocks.h"
#include "resultsfile/ResultCases.h"
#include "resultsfile/ResultNavigation.h"
#include "resultsfile/ResultPrint.h"
#include "resultsfile/ResultsFile.h"
#include "resultsfile/TextMeasure.h"
#include "services/BinaryFile.h"
#include "services/Frame.h"
#include "services/NumberText.h"
#include "services/ReportMode.h"
#include "services/TableViews.h"
#include "services/TableWindow.h"
#include "services/Units.h"
#include "services/ViewRequests.h"

// Flipped by ToggleDeformedCoordinates. It decides whether columns 8 to 10 are measured, headed
// and written, and which text the menu item shows.
bool g_ShowDeformedCoordinates = false;

namespace {

// Node, six displacement components, and the three deformed coordinates.
constexpr int kColumns = 10;
constexpr const char* kAxisNames[6] = {"X", "Y", "Z", "XX", "YY", "ZZ"};
constexpr int kShapeCommand = 216, kAnimationCommand = 221, kMagnificationCommand = 300, kDeformedCommand = 217;
constexpr int kGraphicsCommand = 253, kHangerSelectionCommand = 218;

// Table rows are 1-based, while the result node list is 0-based. A row outside the list gives node
// 0, which every caller treats as no row.
int ResultNodeOfRow(int row) {
  const auto& nodes = TheResults().resultNodes;
  return row >= 1 && row <= static_cast<int>(nodes.size()) ? nodes[static_cast<std::size_t>(row) - 1] : 0;
}

const std::array<float, 6>& ValuesOf(int node) {
  // A static zero record, so the returned reference stays valid for nodes that have no
  // displacement record.
  static const std::array<float, 6> none{};
  return node >= 1 && node < static_cast<int>(g_CaseDisplacements.size()) ? g_CaseDisplacements[static_cast<std::size_t>(node)]
                                                                          : none;
}

std::string ComponentText(float value, int component) {
  // Components 0 to 2 are translations; 3 to 5 are rotations, shown as angles.
  return component < 3 ? FormatDisplacementOrNone(value) : FormatAngleFixedOrNone(value);
}

// The View popup is the results menu's third submenu; with no menu there is none.
HMENU ViewPopup() { return ResultsFrame().menu != nullptr ? GetSubMenu(ResultsFrame().menu, 2) : nullptr; }

const char* DeformedItemText() {
  return g_ShowDeformedCoordinates ? "Hide deformed state coordinates" : "Show deformed state coordinates";
}

// The shape items in the View popup before "&Graphics", with their separator.
void InsertShapeItems(bool withDeformed) {
  HMENU view = ViewPopup();
  // Checked on the shape command, so a second call does not add the items twice.
  if (view == nullptr || ResultsMenuHas(kShapeCommand)) return;
  InsertMenu(view, kGraphicsCommand, MF_BYCOMMAND | MF_STRING, kShapeCommand, "&Show deflected shape\t Ctrl+D");
  InsertMenu(view, kGraphicsCommand, MF_BYCOMMAND | MF_STRING, kAnimationCommand,
             "&Show animated deflected shape\t Ctrl+Shift+A");
  InsertMenu(view, kGraphicsCommand, MF_BYCOMMAND | MF_STRING, kMagnificationCommand, "&Magnification...");
  if (withDeformed) InsertMenu(view, kGraphicsCommand, MF_BYCOMMAND | MF_STRING, kDeformedCommand, DeformedItemText());
  InsertMenu(view, kGraphicsCommand, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
  // Magnification always starts greyed.
  EnableMenuItem(view, kMagnificationCommand, MF_BYCOMMAND | MF_GRAYED);
}

// The shape goes with its switches: no shape is left on the picture, nor
// an animation moving, that no item or button could take away.
void RemoveShapeItems() {
  HideShapesOnClose();
  HMENU view = ViewPopup();
  if (view == nullptr || !ResultsMenuHas(kShapeCommand)) return;
  const int count = GetMenuItemCount(view);
  // Looks for the separator that sits just before the Graphics item, where InsertShapeItems put
  // it. It is deleted only if it really is a separator: no command and no submenu.
  for (int i = 0; i + 1 < count; ++i) {
    if (GetMenuItemID(view, i + 1) != kGraphicsCommand) continue;
    if (GetMenuItemID(view, i) == 0 && GetSubMenu(view, i) == nullptr) DeleteMenu(view, static_cast<UINT>(i), MF_BYPOSITION);
    break;
  }
  for (int id : {kShapeCommand, kAnimationCommand, kMagnificationCommand, kDeformedCommand})
    if (ResultsMenuHas(id)) DeleteMenu(view, static_cast<UINT>(id), MF_BYCOMMAND);
}

void HighlightRowNode(int node) {
  // Skips node 0, and any highlight during a paint.
  if (node == 0 || PaintInProgress()) return;
  HighlightNode(node);
}

HMENU DisplacementPopup(bool shapeItems) {
  HMENU popup = CreatePopupMenu();
  if (shapeItems) {
    AppendMenu(popup, MF_STRING, kShapeCommand, "&Show deflected shape");
    AppendMenu(popup, MF_STRING, kAnimationCommand, "&Show animated deflected shape");
    AppendMenu(popup, MF_STRING, kDeformedCommand, DeformedItemText());
    AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
  }
  AppendDisplacementMenuItems(popup);
  AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
  // The load case items appear only when there is more than one case to choose from.
  if (TheResultCases().count > 1) {
    AppendLoadCaseMenuItems(popup);
    AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
  }
  AppendResultsMenuItems(popup);
  return popup;
}

// The hanger displacement file of the results shown; empty when their run
// wrote none (or another run came since).
std::string HangerDisplacementsFile() { return HangerDisplacementsFileFor(ResultsPathOf(TheModel().path)); }

bool ModelHasHangers(const Model& model) {
  for (int row = 1; row <= model.rowCount; ++row)
    if (model.row(row).dataType == DataType::Hanger) return true;
  return false;
}

// The sustained displacements of the hanger selection into the case's
// displacement records: a file whose node count or node ids are not the
// results' own, or that is short or damaged, changes nothing.
bool ReadHangerDisplacements(const std::string& path) {
  const Model& model = TheModel();
  BinaryFile file;
  // The file must hold an int32 node count, then count records of an int32 node id and six floats
  // (28 bytes each). For example, 50 nodes need exactly 1400 bytes after the count, and the
  // product is formed in 64 bits.
  if (path.empty() || !BinaryFileOpenRead(file, path)) return false;
  BinaryFileRequireFinite(file);
  std::int32_t count = 0;
  BinaryFileReadInt(file, count);
  constexpr std::int64_t kRecord = 4 + 6 * 4;
  if (count < 1 || count > model.nodes.count || BinaryFileBytesLeft(file) != count * kRecord) return false;
  // Read into a separate array first, so a file that fails partway leaves the case's records
  // untouched. Index 0 is unused, as in g_CaseDisplacements.
  std::vector<std::array<float, 6>> read(static_cast<std::size_t>(count) + 1);
  for (int node = 1; node <= count; ++node) {
    std::int32_t id = 0;
    BinaryFileReadInt(file, id);
    BinaryFileReadFloats(file, read[static_cast<std::size_t>(node)].data(), 6);
    // The nodes must come in the model's order: the first id that differs rejects the whole file.
    if (id != model.nodes[node].id) return false;
  }
  if (BinaryFileReadFailed(file) || BinaryFileNonFiniteAt(file) >= 0) return false;
  // The case records are only ever grown, never shrunk, before the file's nodes are copied over
  // them.
  if (g_CaseDisplacements.size() < read.size()) g_CaseDisplacements.resize(read.size());
  for (int node = 1; node <= count; ++node)
    g_CaseDisplacements[static_cast<std::size_t>(node)] = read[static_cast<std::size_t>(node)];
  return true;
}

// --- the displacements table ---------------------------------------------------------

class DisplacementsTableWindow : public ResultTableWindow {
 public:
  DisplacementsTableWindow() { linesPerRow = 1; }

  void Load() {
    // Loading a case ends the hanger view first, so the shape items and buttons come back with the
    // case's own displacements.
    LeaveHangerView();
    LoadCaseDisplacements(TheModel());
    ShowResultsTitle("Displacements");
  }
  void Reload() override {
    Load();
    RefreshShownTable(*this);
  }
  // The sustained displacements during hanger selection, until the next
  // load of a case: without the shape items, which show the case.
  void ShowHangerView() {
    // Set before the items are removed, so Prepare and ContextMenu leave out the shape items while
    // this view lasts.
    hangerView_ = true;
    RemoveShapeItems();
    ShowResultsButtons({297, kShapeCommand, kAnimationCommand}, false);
    ReadHangerDisplacements(HangerDisplacementsFile());
    if (ResultsFrame().window != nullptr)
      FrameSetTitle(ResultsFrame(), "Sustained Load Displacements during Hanger Selection");
    RefreshShownTable(*this);
  }
  void LeaveHangerView() {
    // Does nothing outside the hanger view, so a plain case load leaves the menu alone.
    if (!hangerView_) return;
    hangerView_ = false;
    InsertShapeItems(true);
    ShowResultsButtons({297, kShapeCommand, kAnimationCommand}, true);
  }
  std::string PrintName() override { return "Displacements"; }
  void DefineColumns() override {
    const TextWidthFunction width = ScreenTextWidth(*this);
    // Hidden coordinate columns are made 0 wide whatever they hold: their
    // cells are not written.
    const int last = g_ShowDeformedCoordinates ? 10 : 7;
    // Only column 1 is measured here; the value columns are filled in one by one below.
    std::vector<int> measured = MeasureTableColumns(*this, rowCount, width, 1, 1);
    const bool byShape = DigitsShareWidth(width);
    for (int column = 2; column <= last; ++column) {
      // The fast width is tried only for columns 2 to 7, and only when the digits share one
      // advance. The deformed coordinates are always measured cell by cell.
      const std::optional<int> fast = column <= 7 && byShape ? ValueColumnWidth(column, width) : std::nullopt;
      measured[static_cast<std::size_t>(column)] =
          fast ? *fast : MeasureTableColumns(*this, rowCount, width, column, column)[static_cast<std::size_t>(column)];
    }
    Equalize(measured);
    widths = measured;
  }
  // The width of a displacement or rotation column (2 .. 7) from its
  // heading and two cells, when the digits share one advance. Widths are
  // sums of character advances, so a fixed-decimal text is as wide as its
  // sign and its count of whole digits make it. Both formats scale the
  // value, zero the tiniest and round to fixed decimals, and each step
  // keeps the order of the values: among the texts of one sign, the one of
  // the largest magnitude has the most whole digits, and it is the text of
  // the smallest or of the largest value. None when a value is absent or
  // not finite, or an extreme's text leaves the fixed form (then a value
  // between them may too): the column is measured cell by cell.
  std::optional<int> ValueColumnWidth(int column, const TextWidthFunction& width) {
    // Columns 2 to 7 map to components 0 to 5. Rows with no node are skipped, and an absent or
    // non-finite value anywhere sends the whole column to cell-by-cell measuring.
    const int component = column - 2;
    bool any = false;
    float least = 0.0f, most = 0.0f;
    for (int row = 1; row <= rowCount; ++row) {
      const int node = ResultNodeOfRow(row);
      if (node == 0) continue;
      const float value = ValuesOf(node)[static_cast<std::size_t>(component)];
      if (!std::isfinite(value) || IsAbsentValue(value)) return std::nullopt;
      least = any ? std::min(least, value) : value;
      most = any ? std::max(most, value) : value;
      any = true;
    }
    int w = 0;
    for (int line = 0; line < headingLines; ++line) {
      const std::string heading = HeadingText(column, line);
      if (!heading.empty()) w = std::max(w, width(heading));
    }
    // With no values at all, the heading alone sets the width.
    if (!any) return w;
    for (float extreme : {least, most}) {
      const std::string text = ComponentText(extreme, component);
      // Any character outside digits, '-' and '.' (such as an exponent's 'E' or '+') means the
      // text has left the fixed form. For example, least -12.345 and most 3.2 measure "-12.345",
      // and no text between them is wider.
      if (text.find_first_not_of("-.0123456789") != std::string::npos) return std::nullopt;
      w = std::max(w, width(text));
    }
    return w;
  }
  void Equalize(std::vector<int>& w) const {
    SpreadMaxWidth(w, 2, g_ShowDeformedCoordinates ? 10 : 7);
    // Done after the spread, so the hidden coordinate columns end up with zero width.
    if (!g_ShowDeformedCoordinates) w[8] = w[9] = w[10] = 0;
  }
  std::string HeadingText(int column, int line) override {
    if (line != 1) return {};
    if (column == 1) return "Node";
    if (column >= 2 && column <= 7) {
      const int c = column - 2;
      return ValueWithUnitLabel(kAxisNames[c], c < 3 ? kUnitDisplacement : kUnitAngle);
    }
    if (column >= 8 && column <= 10) return ValueWithUnitLabel(kAxisNames[column - 8], kUnitLength);
    return {};
  }
  std::string CellText(int row, int column, int /*line*/) override {
    const int node = ResultNodeOfRow(row);
    if (node == 0) return {};
    if (column == 1) return NodeNumberText(TheModel().nodes[node].id);
    const auto& values = ValuesOf(node);
    if (column >= 2 && column <= 7) return ComponentText(values[static_cast<std::size_t>(column - 2)], column - 2);
    if (column >= 8 && column <= 10) {
      const NodeRecord& record = TheModel().nodes[node];
      const float coordinate = column == 8 ? record.x : column == 9 ? record.y : record.z;
      // The deformed coordinate is the node's model coordinate plus its translation. For example,
      // x 1000 and X 2.5 show 1002.5.
      return FormatLength(coordinate + values[static_cast<std::size_t>(column - 8)]);
    }
    return {};
  }
  std::int32_t RowNode(int row) override {
    const int node = ResultNodeOfRow(row);
    return node != 0 ? TheModel().nodes[node].id : 0;
  }
  void KeyDown(UINT key) override {
    // The result table keys are tried first; only keys they do not take go to the general table
    // handling.
    if (!ResultTableKey(*this, key)) TableKeyDown(*this, key);
  }
  void CurrentRowChanged() override { HighlightRowNode(ResultNodeOfRow(currentRow)); }
  void Prepare() override {
    // Outside the hanger view the shape items are added and the buttons shown. Inside it both stay
    // away, since they would show the case instead.
    if (!hangerView_) InsertShapeItems(true);
    AddDisplacementNavigationMenu();
    ShowResultsButtons({297, kShapeCommand, kAnimationCommand}, !hangerView_);
  }
  void Close() override {
    RemoveShapeItems();
    RemoveDisplacementNavigationMenu();
    ShowResultsButtons({297, kShapeCommand, kAnimationCommand}, false);
    HideHighlight();
  }
  void PaintExtra() override { PaintHeadingGroups(*this, Groups()); }
  void DrawColumnRule(int column) override {
    if (!DrawGroupColumnRule(*this, Groups(), column)) ResultTableWindow::DrawColumnRule(column);
  }
  void ContextMenu() override {
    HMENU popup = DisplacementPopup(!hangerView_);
    // The hanger item is offered only when the model has a hanger row and a hanger displacement
    // file exists for these results.
    if (ModelHasHangers(TheModel()) && !HangerDisplacementsFile().empty()) {
      AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
      AppendMenu(popup, MF_STRING, kHangerSelectionCommand, "Show sust. disp. during hanger selection");
    }
    TrackResultTablePopup(*this, popup);
  }
  void WriteText() override;

  static std::vector<HeadingGroup> Groups() {
    // The first group always covers columns 2 to 7; the second is added only while the deformed
    // coordinates are shown.
    std::vector<HeadingGroup> groups{{2, 7, "Displacements (global)"}};
    if (g_ShowDeformedCoordinates) groups.push_back({8, 10, "Deformed state coordinates"});
    return groups;
  }

 private:
  // True from ShowHangerView until the next Load; it switches off the shape items and buttons.
  bool hangerView_ = false;
};

DisplacementsTableWindow& TheDisplacements() {
  static DisplacementsTableWindow table;
  return table;
}

void TextHeading(const std::string& caseTitle) {
  // The heading's columns match the right edges used in WriteText's text report.
  ReportPutCentred("Displacements: " + caseTitle, 6, 78);
  ReportNewLine();
  ReportRule();
  ReportPutText("Node", 6);
  const std::string displacement = std::string(" ") + UnitLabel(kUnitDisplacement);
  const std::string angle = UnitLabel(kUnitAngle);
  ReportPutCentred("X" + displacement, 15, 22);
  ReportPutCentred("Y" + displacement, 26, 33);
  ReportPutCentred("Z" + displacement, 37, 44);
  ReportPutCentred("XX" + angle, 48, 55);
  ReportPutCentred("YY" + angle, 59, 66);
  ReportPutCentred("ZZ" + angle, 70, 77);
  ReportNewLine();
  ReportRule();
}

void DisplacementsTableWindow::WriteText() {
  DisplacementsTableWindow& t = *this;
  const int rows = static_cast<int>(TheResults().resultNodes.size());
  const std::string caseTitle = CurrentCaseTitle();
  // Three outputs. With no report file open, a printed grid is made. With output going to a file,
  // CSV rows are written. Otherwise a fixed-column text report is written, and it leaves out the
  // deformed coordinates.
  if (!g_ReportFileOpen) {
    ResultPrintTable grid(t, rows, Groups());
    grid.equalize = [&t](std::vector<int>& w) { t.Equalize(w); };
    BeginReportSection("Displacements", 0);
    PrintResultGrid(grid, "", "Displacements: " + caseTitle, rows);
    return;
  }
  if (g_ReportToFile) {
    ReportAppendLine(CsvQuoted(caseTitle + ": Displacements"));
    ReportNewLine();
    const bool deformed = g_ShowDeformedCoordinates;
    // The group titles sit in the fourth cell. With the deformed coordinates, the second group
    // title is placed over their first column.
    WriteCsvCells(deformed ? std::vector<std::string>{"", "", "", "Displacements (global)", "", "", "",
                                                      "Deformed state coordinates", "", ""}
                           : std::vector<std::string>{"", "", "", "Displacements (global)", "", ""});
    std::vector<std::string> names{"", "X", "Y", "Z", "XX", "YY", "ZZ"};
    if (deformed) names.insert(names.end(), {"X", "Y", "Z"});
    WriteCsvCells(names);
    // The units row opens with "Node", since the names row above leaves the node cell empty.
    std::vector<std::string> units{"Node"};
    for (int c = 0; c < 6; ++c) units.push_back(UnitLabel(c < 3 ? kUnitDisplacement : kUnitAngle));
    if (deformed)
      for (int c = 0; c < 3; ++c) units.push_back(UnitLabel(kUnitLength));
    WriteCsvCells(units);
    for (int row = 1; row <= rows; ++row) {
      std::vector<std::string> cells;
      for (int column = 1; column <= (deformed ? 10 : 7); ++column) cells.push_back(t.CellText(row, column, 0));
      WriteCsvCells(cells);
    }
    return;
  }
  // Fewer than five lines left would split the title and headings from the first rows, so a new
  // page starts first.
  if (ReportLinesLeft() < 5) ReportNewPage();
  ReportSetTitle(caseTitle + ": Displacements");
  TextHeading(caseTitle);
  // The right edges of the six value columns in the text report.
  constexpr int kEnds[6] = {21, 32, 43, 54, 65, 76};
  for (int row = 1; row <= rows; ++row) {
    // Back at the top of a page body, the heading is written again before the next row.
    if (g_ReportLine == kReportBodyLine) TextHeading(caseTitle);
    ReportPutText(t.CellText(row, 1, 0), 6);
    for (int c = 0; c < 6; ++c) ReportPutTextRight(t.CellText(row, c + 2, 0), kEnds[c]);
    ReportNewLine();
  }
  // No closing rule is written at the top of an empty page body.
  if (g_ReportLine != kReportBodyLine) ReportRule();
}

// --- the minimum and maximum table ---------------------------------------------------

class MinMaxTableWindow : public ResultTableWindow {
 public:
  void Load() {
    LoadCaseDisplacements(TheModel());
    ShowResultsTitle("Minimum & Maximum Displacements");
  }
  void Reload() override {
    Load();
    RefreshShownTable(*this);
  }
  std::string PrintName() override { return "Minimum & Maximum Displacements"; }
  // At least the room of "Direction" and of "123.45678", and as wide as
  // the widest text: a large movement shows in exponent form
  // ("-8.889E+009"), wider than the digits, and would run into the node.
  void DefineColumns() override {
    const TextWidthFunction width = ScreenTextWidth(*this);
    widths = MeasureTableColumns(*this, rowCount, width);
    widths[1] = std::max(widths[1], width("Direction"));
    const int other = width("123.45678");
    // Columns 2 to 4 are at least as wide as "123.45678".
    for (std::size_t c = 2; c <= 4; ++c) widths[c] = std::max(other, widths[c]);
  }
  std::string HeadingText(int column, int line) override {
    if (line != 0) return {};
    // Entry 0 is empty, so a column number indexes the list directly.
    static const char* const kHeadings[5] = {"", "Direction", "Type", "Value", "Node"};
    return column >= 1 && column <= 4 ? kHeadings[column] : "";
  }
  std::string CellText(int row, int column, int /*line*/) override {
    // Twelve rows, two per component: odd rows hold the minimum and even rows the maximum. For
    // example, row 3 is component (3 - 1) / 2 = 1 (Y), minimum.
    if (row < 1 || row > 12) return {};
    const int component = (row - 1) / 2;
    const bool maximum = row % 2 == 0;
    const DisplacementExtreme& extreme = g_DisplacementExtremes[static_cast<std::size_t>(component)];
    switch (column) {
      // The minimum row shows the axis name and the maximum row the unit, so each direction's name
      // and unit stand on its two rows.
      case 1: return maximum ? UnitLabel(component < 3 ? kUnitDisplacement : kUnitAngle) : kAxisNames[component];
      case 2: return maximum ? "Maximum" : "Minimum";
      case 3: {
        const int node = maximum ? extreme.maximumNode : extreme.minimumNode;
        // A node of 0 means no extreme was found, and the value stays blank.
        return node == 0 ? std::string() : ComponentText(maximum ? extreme.maximum : extreme.minimum, component);
      }
      case 4: {
        const int node = maximum ? extreme.maximumNode : extreme.minimumNode;
        return node != 0 ? NodeNumberText(TheModel().nodes[node].id) : "";
      }
      default: return {};
    }
  }
  int NodeOfRow(int row) const {
    if (row < 1 || row > 12) return 0;
    const DisplacementExtreme& extreme = g_DisplacementExtremes[static_cast<std::size_t>((row - 1) / 2)];
    return row % 2 == 0 ? extreme.maximumNode : extreme.minimumNode;
  }
  std::int32_t RowNode(int row) override {
    const int node = NodeOfRow(row);
    return node != 0 ? TheModel().nodes[node].id : 0;
  }
  void KeyDown(UINT key) override {
    if (!ResultTableKey(*this, key)) TableKeyDown(*this, key);
  }
  void CurrentRowChanged() override { HighlightRowNode(NodeOfRow(currentRow)); }
  void Prepare() override { AddDisplacementNavigationMenu(); }
  void Close() override {
    RemoveDisplacementNavigationMenu();
    HideHighlight();
  }
  void ContextMenu() override { TrackResultTablePopup(*this, DisplacementPopup(false)); }
  void WriteText() override {
    const std::string caseTitle = CurrentCaseTitle();
    // The same three outputs as the displacements table: a printed grid, CSV rows, or a
    // fixed-column text report.
    if (!g_ReportFileOpen) {
      ResultPrintTable grid(*this, 12);
      BeginReportSection("Minimum & Maximum Displacements", 0);
      PrintResultGrid(grid, "", "Minimum & Maximum Displacements: " + caseTitle, 12);
      return;
    }
    if (g_ReportToFile) {
      ReportAppendLine(CsvQuoted(caseTitle + ": Minimum & Maximum Displacements"));
      ReportNewLine();
      WriteCsvCells({"Direction", "Type", "Value", "Node"});
      for (int row = 1; row <= 12; ++row) WriteCsvCells({CellText(row, 1, 0), CellText(row, 2, 0), CellText(row, 3, 0), CellText(row, 4, 0)});
      return;
    }
    if (ReportLinesLeft() < 5) ReportNewPage();
    ReportSetTitle(caseTitle + ": Minimum & Maximum Displacements");
    ReportPutCentred("Minimum & Maximum Displacements: " + caseTitle, 6, 78);
    ReportNewLine();
    ReportRule();
    ReportPutText("Direction", 6);
    ReportPutText("Type", 18);
    ReportPutTextRight("Value", 40);
    ReportPutTextRight("Node", 50);
    ReportNewLine();
    ReportRule();
    for (int row = 1; row <= 12; ++row) {
      ReportPutText(CellText(row, 1, 0), 6);
      ReportPutText(CellText(row, 2, 0), 18);
      ReportPutTextRight(CellText(row, 3, 0), 40);
      ReportPutTextRight(CellText(row, 4, 0), 50);
      ReportNewLine();
    }
    ReportRule();
  }
};

MinMaxTableWindow& TheMinMax() {
  static MinMaxTableWindow table;
  return table;
}

template <typename Table>
void ShowTable(Table& table, int columns, int headingLines, int rows, bool groupGap) {
  // If the table cannot be bound, nothing more happens. Otherwise the rows are set before Load
  // reads the case, and then the current row's node is highlighted.
  if (!BindResultsTable(table, columns, headingLines)) return;
  table.gapAfterHeading1 = groupGap;
  table.nodeSearch = true;
  TableSetRows(table, rows);
  table.Load();
  TableShowFocus(table);
  table.CurrentRowChanged();
}

}  // namespace

void OpenDisplacementsTable() {
  const int rows = static_cast<int>(TheResults().resultNodes.size());
  // No result nodes means no table is opened.
  if (rows == 0) return;
  // Recorded as the displacement kind to reopen before the table is shown.
  EnterDisplacementKind(OpenDisplacementsTable);
  ShowTable(TheDisplacements(), kColumns, 2, rows, true);
}

void OpenMinMaxDisplacementsTable() {
  EnterDisplacementKind(OpenMinMaxDisplacementsTable);
  ShowTable(TheMinMax(), 4, 1, 12, false);
}

void ShowHangerSelectionDisplacements() {
  if (TheResults().resultNodes.empty()) return;
  // Opening loads the case and leaves any earlier hanger view, so the hanger view always starts
  // from a fresh load.
  OpenDisplacementsTable();
  TheDisplacements().ShowHangerView();
}

void ToggleDeformedCoordinates() {
  g_ShowDeformedCoordinates = !g_ShowDeformedCoordinates;
  // Reopened so the columns are measured again and the menu item's text changes with the flag.
  OpenDisplacementsTable();
}

ResultTableWindow& DisplacementsTable() { return TheDisplacements(); }
ResultTableWindow& MinMaxDisplacementsTable() { return TheMinMax(); }

void RegisterDisplacementTables() {
  RegisterResultTableView(TheDisplacements());
  RegisterResultTableView(TheMinMax());
}
