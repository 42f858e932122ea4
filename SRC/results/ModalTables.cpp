// The modal result tables; see ModalTables.h.
#include "results/ModalTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "model/Model.h"
#include "model/Nodes.h"
#include "platform/Input.h"
#include "platform/Menu.h"
#include "platform/Window.h"
#include "printing/PrinterReport.h"
#include "printing/ReportOutput.h"
#include "results/ShapeDisplay.h"
#include "resultsfile/ResultBlocks.h"
#include "resultsfile/ResultCases.h"
#include "resultsfile/ResultNavigation.h"
#include "resultsfile/ResultPrint.h"
#include "resultsfile/ResultsFile.h"
#include "resultsfile/TextMeasure.h"
#include "services/Frame.h"
#include "services/NumberText.h"
#include "services/ReportMode.h"
#include "services/TableViews.h"
#include "services/TableWindow.h"
#include "services/Units.h"
#include "services/ViewRequests.h"

namespace {

// Command identifiers of the result frame's menus and buttons. The shape items are inserted before
// kGraphicsCommand in the View popup. The stepping items go before kResultsCommand, and
// ResultsPopup finds its popup by that same id.
constexpr int kShapeCommand = 216, kAnimationCommand = 221, kMagnificationCommand = 300, kGraphicsCommand = 253;
constexpr int kNextMode = 228, kPreviousMode = 229, kResultsCommand = 174;
// The three translation axes come first, then the three rotation axes. The frequencies heading
// uses only the first three, repeated through i % 3.
constexpr const char* kAxisNames[6] = {"X", "Y", "Z", "XX", "YY", "ZZ"};

const ModalSummary& Modal() { return TheResults().modal; }

std::string Fixed(double value, int width, int decimals) { return FormatFixedWidth(value, width, decimals); }

// Effective mass ratio of a 1-based mode in direction 0..2: the participation factor squared over
// the total mass. For example, a factor of 2.0 with a total mass of 8.0 gives 0.5. A zero total
// mass yields 0 instead of dividing.
double MassRatio(int mode, int direction) {
  const ModalSummary& modal = Modal();
  const double gamma = modal.participation[static_cast<std::size_t>(mode - 1)][static_cast<std::size_t>(direction)];
  return modal.totalMass != 0.0f ? gamma * gamma / modal.totalMass : 0.0;
}

// The mode is 1-based and not range-checked, so callers keep it within 1..ResultModeCount().
double Frequency(int mode) { return Modal().frequencies[static_cast<std::size_t>(mode - 1)]; }

// The third top-level popup of the results frame's menu, or null while the frame has no menu.
HMENU ViewPopup() { return ResultsFrame().menu != nullptr ? GetSubMenu(ResultsFrame().menu, 2) : nullptr; }

// The popup that holds "&Results...".
HMENU ResultsPopup() {
  HMENU menu = ResultsFrame().menu;
  if (menu == nullptr) return nullptr;
  // Only the top-level popups are searched, one level deep, and the first one holding
  // kResultsCommand wins.
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    HMENU popup = GetSubMenu(menu, i);
    if (popup == nullptr) continue;
    for (int j = 0; j < GetMenuItemCount(popup); ++j)
      if (GetMenuItemID(popup, j) == kResultsCommand) return popup;
  }
  return nullptr;
}

// For each id, every plain item with that id is deleted, so duplicates all go. The scan runs
// backwards because deleting by position shifts the items after it. Items that open a submenu are
// never deleted.
void RemoveItems(HMENU popup, std::initializer_list<int> ids) {
  if (popup == nullptr) return;
  for (int id : ids)
    for (int i = GetMenuItemCount(popup) - 1; i >= 0; --i)
      if (static_cast<int>(GetMenuItemID(popup, i)) == id && GetSubMenu(popup, i) == nullptr)
        DeleteMenu(popup, static_cast<UINT>(i), MF_BYPOSITION);
}

// The first position of a plain item with this command, or -1 when the popup has none.
int PositionOf(HMENU popup, int id) {
  for (int i = 0; i < GetMenuItemCount(popup); ++i)
    if (static_cast<int>(GetMenuItemID(popup, i)) == id && GetSubMenu(popup, i) == nullptr) return i;
  return -1;
}

// The bounds test comes first, so a position past the end, such as at + 1 after the last item,
// counts as no separator.
bool IsSeparator(HMENU popup, int position) {
  return position >= 0 && position < GetMenuItemCount(popup) && GetSubMenu(popup, position) == nullptr &&
         (GetMenuState(popup, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR) != 0;
}

// A group inserted before another item ends with its separator. A separator
// keeps no command to be found by, so it goes by its place: right after
// the group's last item, before the items themselves go.
void RemoveGroup(HMENU popup, std::initializer_list<int> ids, int last) {
  if (popup == nullptr) return;
  const int at = PositionOf(popup, last);
  // When the last item is absent, at is -1 and nothing is deleted by position, so a separator
  // belonging to another group stays.
  if (at >= 0 && IsSeparator(popup, at + 1)) DeleteMenu(popup, static_cast<UINT>(at + 1), MF_BYPOSITION);
  RemoveItems(popup, ids);
}

// The stepping items share their commands with the load-case items; only
// the mode items are the modal tables' to remove.
bool HoldsModeItems(HMENU popup) {
  // GetMenuString returns 0 when the command is absent. The rfind at position 0 is a prefix test
  // on the item's text.
  char text[64] = {};
  return popup != nullptr && GetMenuString(popup, kNextMode, text, sizeof text, MF_BYCOMMAND) > 0 &&
         std::string(text).rfind("Next mode", 0) == 0;
}

}  // namespace

// Each item goes in before the Graphics item, so they end up in call order with the separator
// right after Magnification, where RemoveGroup looks for it. The ResultsMenuHas test keeps a
// second Prepare from adding the group twice.
void InsertModeShapeItems() {
  HMENU view = ViewPopup();
  if (view == nullptr || ResultsMenuHas(kShapeCommand)) return;
  InsertMenu(view, kGraphicsCommand, MF_BYCOMMAND | MF_STRING, kShapeCommand, ShapeItemText().c_str());
  InsertMenu(view, kGraphicsCommand, MF_BYCOMMAND | MF_STRING, kAnimationCommand, AnimationItemText().c_str());
  InsertMenu(view, kGraphicsCommand, MF_BYCOMMAND | MF_STRING, kMagnificationCommand, "&Magnification...");
  InsertMenu(view, kGraphicsCommand, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
}

// Same scheme as the shape items: Next and Previous go before the Results item, followed by the
// separator that RemoveGroup finds right after Previous.
void InsertModeSteppingItems() {
  HMENU popup = ResultsPopup();
  if (popup == nullptr || ResultsMenuHas(kNextMode)) return;
  InsertMenu(popup, kResultsCommand, MF_BYCOMMAND | MF_STRING, kNextMode, "Next mode\tRight Arrow");
  InsertMenu(popup, kResultsCommand, MF_BYCOMMAND | MF_STRING, kPreviousMode, "Previous mode\tLeft Arrow");
  InsertMenu(popup, kResultsCommand, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
}

// The shape goes with its switches (see RemoveShapeItems of the
// displacements).
void RemoveModeShapeItems() {
  HideShapesOnClose();
  RemoveGroup(ViewPopup(), {kShapeCommand, kAnimationCommand, kMagnificationCommand}, kMagnificationCommand);
}

void RemoveModeSteppingItems() {
  HMENU popup = ResultsPopup();
  // The popup is checked first, so load-case stepping items that use the same two commands are
  // left in place.
  if (HoldsModeItems(popup)) RemoveGroup(popup, {kNextMode, kPreviousMode}, kPreviousMode);
}

// Builds a new context popup on each call. Magnification is offered only while a mode shape is
// shown or animating. The stepping items appear only when stepping is true, which the mode-shape
// table passes and the frequencies table does not. The common result items come last.
HMENU ModeShapePopup(bool stepping) {
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, kShapeCommand, ShapeItemText().c_str());
  AppendMenu(popup, MF_STRING, kAnimationCommand, AnimationItemText().c_str());
  if (ModeShapeShown() || AnimationRunning()) AppendMenu(popup, MF_STRING, kMagnificationCommand, "&Magnification...");
  AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
  if (stepping) {
    AppendMenu(popup, MF_STRING, kNextMode, "Next Mode");
    AppendMenu(popup, MF_STRING, kPreviousMode, "Previous Mode");
    AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
  }
  AppendResultsMenuItems(popup);
  return popup;
}

namespace {

// --- the frequencies table -------------------------------------------------------------

class FrequenciesTableWindow : public ResultTableWindow {
 public:
  std::string PrintName() override { return "Frequencies"; }
  // Widths are measured from the screen text. The mass-ratio group is then widened to the measured
  // width of its caption text.
  void DefineColumns() override {
    std::vector<int> w = MeasureTableColumns(*this, rowCount, ScreenTextWidth(*this));
    Equalize(w, ScreenTextWidth(*this)("Modal mass/Total mas"));
    widths = w;
  }
  // Columns 3 to 5 and 6 to 8 each take their group's widest width. If the three ratio columns
  // together are narrower than groupCaption, each gains a third of the shortfall. For a caption of
  // 120 and ratio columns of 30 each, the excess is 30 and each becomes 40. Integer division drops
  // the remainder, so an excess of 31 still adds 10 each. A caption of 0 never widens anything.
  static void Equalize(std::vector<int>& w, int groupCaption) {
    SpreadMaxWidth(w, 3, 5);
    SpreadMaxWidth(w, 6, 8);
    const int excess = groupCaption - (w[6] + w[7] + w[8]);
    if (excess > 0)
      for (int c = 6; c <= 8; ++c) w[static_cast<std::size_t>(c)] += excess / 3;
  }
  std::string HeadingText(int column, int line) override {
    if (line == 0) {
      if (column == 1) return "Frequency";
      if (column == 2) return "Period";
      return {};
    }
    static const char* const kSecond[9] = {"", "(Hz)", "(second)", "X", "Y", "Z", "X", "Y", "Z"};
    return column >= 1 && column <= 8 ? kSecond[column] : "";
  }
  // Rows 1 to modes are the modes, and row modes + 1 is the totals row. It has Total in column 5
  // and the summed mass ratios under columns 6 to 8. The period is 1 / f, so 2.5 Hz gives 0.4000
  // s. A zero frequency passes HUGE_VAL instead of dividing.
  std::string CellText(int row, int column, int /*line*/) override {
    const int modes = ResultModeCount();
    if (row < 1 || row > modes + 1) return {};
    if (row == modes + 1) {
      if (column == 5) return "Total";
      if (column >= 6 && column <= 8) return Fixed(Modal().massSums[static_cast<std::size_t>(column - 6)], 10, 4);
      return {};
    }
    const double f = Frequency(row);
    switch (column) {
      case 1: return Fixed(f, 10, 3);
      case 2: return Fixed(f != 0.0 ? 1.0 / f : HUGE_VAL, 10, 4);
      case 3:
      case 4:
      case 5: return Fixed(Modal().participation[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 3)], 10, 4);
      case 6:
      case 7:
      case 8: return Fixed(MassRatio(row, column - 6), 10, 4);
      default: return {};
    }
  }
  // Tab moves to another result table, backwards with Shift held (GetKeyState is negative while
  // the key is down). Other keys go to the common table key handling.
  void KeyDown(UINT key) override {
    if (key == VK_TAB) {
      CycleResultTable(GetKeyState(VK_SHIFT) < 0);
      return;
    }
    TableKeyDown(*this, key);
  }
  // The totals row is skipped, so g_CurrentMode only ever takes a real mode number before
  // ModeChanged runs.
  void CurrentRowChanged() override {
    if (currentRow < 1 || currentRow > ResultModeCount()) return;
    g_CurrentMode = currentRow;
    ModeChanged();
  }
  // Prepare and Close show and hide the same button set. The shape items added here are the ones
  // Close removes.
  void Prepare() override {
    InsertModeShapeItems();
    ShowResultsButtons({296, kShapeCommand, kAnimationCommand}, true);
  }
  void Close() override {
    RemoveModeShapeItems();
    ShowResultsButtons({296, kShapeCommand, kAnimationCommand}, false);
    HideHighlight();
  }
  void PaintExtra() override { PaintHeadingGroups(*this, Groups()); }
  // DrawGroupColumnRule returns false for a column it does not draw itself, and that column then
  // gets the ordinary rule.
  void DrawColumnRule(int column) override {
    if (!DrawGroupColumnRule(*this, Groups(), column)) ResultTableWindow::DrawColumnRule(column);
  }
  void ContextMenu() override { TrackResultTablePopup(*this, ModeShapePopup(false)); }
  void WriteText() override;

  // Column ranges are inclusive and match the two groups that Equalize spreads.
  static std::vector<HeadingGroup> Groups() {
    return {{3, 5, "Participation factors"}, {6, 8, "Modal mass / Total mass"}};
  }
};

// A single window for the program, built on first use and reused by every open.
FrequenciesTableWindow& TheFrequencies() {
  static FrequenciesTableWindow table;
  return table;
}

// Fixed-column heading for the text report. The axis letters X Y Z are written twice, over the
// participation columns and over the mass-ratio columns, at the positions in kLetters.
void FrequenciesTextHeading() {
  ReportPutText("Frequency  Period    Participation factors    Modal mass / Total mass", 10);
  ReportNewLine();
  ReportPutText("Mode", 5);
  ReportPutText("(Hz)", 13);
  ReportPutText("(sec)", 22);
  constexpr int kLetters[6] = {32, 41, 50, 59, 67, 75};
  for (int i = 0; i < 6; ++i) ReportPutText(kAxisNames[i % 3], kLetters[i]);
  ReportNewLine();
  ReportRule();
}

// Three outputs. With no report file open, it prints a grid whose rows include the totals. When
// g_ReportToFile is set, it writes CSV. Otherwise it writes fixed-column text. The CSV gives
// frequencies four decimals, where the screen and the text report use three.
void FrequenciesTableWindow::WriteText() {
  const int modes = ResultModeCount();
  if (modes == 0) return;
  if (!g_ReportFileOpen) {
    ResultPrintTable grid(*this, modes + 1, Groups());
    // A caption width of 0 keeps only the spreading of each group's widest width.
    grid.equalize = [](std::vector<int>& w) { Equalize(w, 0); };
    PrintResultGrid(grid, "Frequencies", "Frequencies", modes + 1);
    return;
  }
  if (g_ReportToFile) {
    ReportAppendLine("Frequencies");
    ReportNewLine();
    ReportAppendLine(",Frequency,Period,Participation factors,,,Modal mass/Total mass,,");
    ReportNewLine();
    ReportAppendLine("Mode,(Hz),(sec),X,Y,Z,X,Y,Z");
    ReportNewLine();
    for (int m = 1; m <= modes; ++m) {
      const double f = Frequency(m);
      std::vector<std::string> cells{std::to_string(m), Fixed(f, 10, 4), Fixed(f != 0.0 ? 1.0 / f : HUGE_VAL, 10, 4)};

      for (int d = 0; d < 3; ++d)
        cells.push_back(Fixed(Modal().participation[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(d)], 10, 4));
      for (int d = 0; d < 3; ++d) cells.push_back(Fixed(MassRatio(m, d), 7, 4));
      WriteCsvCells(cells);
    }
    std::vector<std::string> total{"", "", "", "", "", "Total"};
    for (int d = 0; d < 3; ++d) total.push_back(Fixed(Modal().massSums[static_cast<std::size_t>(d)], 7, 4));
    WriteCsvCells(total);
    return;
  }
  ReportSetTitle("Frequencies");
  // When fewer than six lines remain, a new page starts and its heading comes from the loop's test
  // of kReportBodyLine. Otherwise the heading is written here.
  if (ReportLinesLeft() < 6) ReportNewPage();
  else FrequenciesTextHeading();
  // Right edges of the three mass-ratio columns. The participation columns end at 35, 44 and 53,
  // from 35 + 9 * d.
  constexpr int kRatioEnds[3] = {62, 70, 78};
  for (int m = 1; m <= modes; ++m) {
    if (g_ReportLine == kReportBodyLine) FrequenciesTextHeading();
    const double f = Frequency(m);
    ReportPutTextRight(std::to_string(m), 6);
    ReportPutTextRight(Fixed(f, 10, 3), 17);
    ReportPutTextRight(Fixed(f != 0.0 ? 1.0 / f : HUGE_VAL, 10, 4), 26);
    for (int d = 0; d < 3; ++d)
      ReportPutTextRight(Fixed(Modal().participation[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(d)], 10, 4),
                         35 + 9 * d);
    for (int d = 0; d < 3; ++d) ReportPutTextRight(Fixed(MassRatio(m, d), 7, 4), kRatioEnds[d]);
    ReportNewLine();
  }
  ReportRuleBetween(48, 78);
  ReportNewLine();  // the totals stand under their rule, not on it
  ReportPutText("Total", 49);
  for (int d = 0; d < 3; ++d) ReportPutTextRight(Fixed(Modal().massSums[static_cast<std::size_t>(d)], 7, 4), kRatioEnds[d]);
  ReportNewLine();
  // No closing rule is drawn when the line is back at the body's first line.
  if (g_ReportLine != kReportBodyLine) ReportRule();
}

// --- the mode shapes table ---------------------------------------------------------------

int ResultNodeOfRow(int row) {
  const auto& nodes = TheResults().resultNodes;
  return row >= 1 && row <= static_cast<int>(nodes.size()) ? nodes[static_cast<std::size_t>(row) - 1] : 0;
}

// Node indices address the case displacement records directly. Index 0 or an index past the end
// gets a static default-initialised record, so a reference can still be returned.
const std::array<float, 6>& ValuesOf(int node) {
  static const std::array<float, 6> none{};
  return node >= 1 && node < static_cast<int>(g_CaseDisplacements.size()) ? g_CaseDisplacements[static_cast<std::size_t>(node)]
                                                                          : none;
}

// The current mode's shape is loaded even with no results window, so the displacement records
// follow g_CurrentMode. Only the caption needs the window and at least one mode. Mode 3 at 4.5 Hz
// gives "Mode  3:  4.50 Hz", spaced wider than CurrentModeTitle's text.
void FillModeShapeTitle() {
  LoadModeShape(TheModel());
  if (ResultsFrame().window == nullptr || ResultModeCount() == 0) return;
  char title[64];
  std::snprintf(title, sizeof title, "Mode  %d:  %.2f Hz", g_CurrentMode, Frequency(g_CurrentMode));
  FrameSetTitle(ResultsFrame(), title);
}

class ModeShapeTableWindow : public ResultTableWindow {
 public:
  std::string PrintName() override { return CurrentModeTitle(); }
  // The title and shape are reloaded before the refresh so the cells read the current mode's
  // displacements.
  void Reload() override {
    FillModeShapeTitle();
    RefreshKeepingShapes(*this);
  }
  void DefineColumns() override {
    std::vector<int> w = MeasureTableColumns(*this, rowCount, ScreenTextWidth(*this));
    // The six value columns share their widest width.
    SpreadMaxWidth(w, 2, 7);
    widths = w;
  }
  // A single heading line: Node, then each axis with its unit. The three translations use the
  // displacement unit and the three rotations the angle unit.
  std::string HeadingText(int column, int line) override {
    if (line != 0) return {};
    if (column == 1) return "Node";
    if (column >= 2 && column <= 7) {
      const int c = column - 2;
      return ValueWithUnitLabel(kAxisNames[c], c < 3 ? kUnitDisplacement : kUnitAngle);
    }
    return {};
  }
  // Column 1 shows the model id of the row's node. Columns 2 to 4 are displacements and 5 to 7
  // rotations, read from the loaded mode shape by node index.
  std::string CellText(int row, int column, int /*line*/) override {
    const int node = ResultNodeOfRow(row);
    if (node == 0) return {};
    if (column == 1) return NodeNumberText(TheModel().nodes[node].id);
    if (column < 2 || column > 7) return {};
    const float value = ValuesOf(node)[static_cast<std::size_t>(column - 2)];
    return column <= 4 ? FormatDisplacementOrNone(value) : FormatAngle(value);
  }
  // Returns the node's model id rather than its index, or 0 for a row with no node.
  std::int32_t RowNode(int row) override {
    const int node = ResultNodeOfRow(row);
    return node != 0 ? TheModel().nodes[node].id : 0;
  }
  void KeyDown(UINT key) override {
    if (key == VK_TAB) {
      CycleResultTable(GetKeyState(VK_SHIFT) < 0);
      return;
    }
    // Left and Right step one mode back or forward with wrap-around. The rows then refresh with
    // the new mode's values.
    if (key == VK_LEFT || key == VK_RIGHT) {
      StepMode(key == VK_RIGHT ? 1 : -1);
      RefreshKeepingShapes(*this);
      return;
    }
    TableKeyDown(*this, key);
  }
  void CurrentRowChanged() override {
    // While an animation or a paint is running, a row change moves no highlight.
    if (AnimationRunning() || PaintInProgress()) return;
    const int node = ResultNodeOfRow(currentRow);
    if (node != 0) HighlightNode(node);
  }
  // The mode-shape table adds both menu groups. The ids 295 and 296 are passed to the button bar
  // as they stand, alongside the stepping and shape commands.
  void Prepare() override {
    InsertModeShapeItems();
    InsertModeSteppingItems();
    ShowResultsButtons({295, kPreviousMode, kNextMode, 296, kShapeCommand, kAnimationCommand}, true);
  }
  void Close() override {
    // The highlight goes before the menu items and buttons are removed.
    HideHighlight();
    RemoveModeShapeItems();
    RemoveModeSteppingItems();
    ShowResultsButtons({295, kPreviousMode, kNextMode, 296, kShapeCommand, kAnimationCommand}, false);
  }
  void ContextMenu() override { TrackResultTablePopup(*this, ModeShapePopup(true)); }
  void WriteText() override;
};

ModeShapeTableWindow& TheModeShapes() {
  static ModeShapeTableWindow table;
  return table;
}

// Heading of one mode's text page: the mode title centred, then Node and the six value captions.
// Each caption is centred over eight characters starting at kFirst.
void ModeShapeTextHeading() {
  ReportPutCentred(CurrentModeTitle(), 6, 78);
  ReportNewLine();
  ReportRule();
  ReportPutText("Node", 6);
  const std::string displacement = std::string(" ") + UnitLabel(kUnitDisplacement);
  const std::string angle = std::string(" ") + UnitLabel(kUnitAngle);
  constexpr int kFirst[6] = {15, 26, 37, 48, 59, 70};
  for (int c = 0; c < 6; ++c)
    ReportPutCentred(kAxisNames[c] + (c < 3 ? displacement : angle), kFirst[c], kFirst[c] + 7);
  ReportNewLine();
  ReportRule();
}

// Writes the mode named by g_CurrentMode, whose shape the caller has already loaded. The output is
// the printed grid, a CSV file or the text report. The CSV and text rows come from CellText, so
// they carry the screen's formatting.
void WriteOneModeShape(ModeShapeTableWindow& t, int rows) {
  const std::string title = CurrentModeTitle();
  if (!g_ReportFileOpen) {
    ResultPrintTable grid(t, rows);
    grid.equalize = [](std::vector<int>& w) { SpreadMaxWidth(w, 2, 7); };
    BeginReportSection(title, 1);
    PrintResultGrid(grid, "", title, rows);
    return;
  }
  if (g_ReportToFile) {
    ReportAppendLine(CsvQuoted(title + ": Mode shape"));
    ReportNewLine();
    std::vector<std::string> heading{"Node"};
    for (int c = 0; c < 6; ++c)
      heading.push_back(std::string(kAxisNames[c]) + " " + UnitLabel(c < 3 ? kUnitDisplacement : kUnitAngle));
    WriteCsvCells(heading);
    for (int row = 1; row <= rows; ++row) {
      std::vector<std::string> cells;
      for (int column = 1; column <= 7; ++column) cells.push_back(t.CellText(row, column, 0));
      WriteCsvCells(cells);
    }
    return;
  }
  // A table needs at least five lines left, else it starts on a new page.
  if (ReportLinesLeft() < 5) ReportNewPage();
  ReportSetTitle(title + ": Mode shape");
  // The heading is printed here only if the page body has already begun. At the body's first line
  // the loop prints it instead, so it never appears twice.
  if (g_ReportLine != kReportBodyLine) ModeShapeTextHeading();
  // Right edges of the six value columns, eleven characters apart.
  constexpr int kEnds[6] = {21, 32, 43, 54, 65, 76};
  for (int row = 1; row <= rows; ++row) {
    if (g_ReportLine == kReportBodyLine) ModeShapeTextHeading();
    ReportPutText(t.CellText(row, 1, 0), 6);
    for (int c = 0; c < 6; ++c) ReportPutTextRight(t.CellText(row, c + 2, 0), kEnds[c]);
    ReportNewLine();
  }
  if (g_ReportLine != kReportBodyLine) ReportRule();
}

// Writes every mode in turn by moving g_CurrentMode and loading each shape. It then restores the
// mode shown and reloads it. For example, viewing mode 2 of 4 writes modes 1 to 4 and leaves mode
// 2 loaded. Nothing is written without modes or result nodes.
void ModeShapeTableWindow::WriteText() {
  const int modes = ResultModeCount();
  const int rows = static_cast<int>(TheResults().resultNodes.size());
  if (modes == 0 || rows == 0) return;
  if (!g_ReportFileOpen) BeginReportSection("Mode shapes", 0);
  const int kept = g_CurrentMode;
  for (int m = 1; m <= modes; ++m) {
    g_CurrentMode = m;
    LoadModeShape(TheModel());
    WriteOneModeShape(*this, rows);
  }
  g_CurrentMode = kept;
  LoadModeShape(TheModel());
}

}  // namespace

// Zero when the results hold no modal summary; otherwise one mode per stored frequency.
int ResultModeCount() { return Modal().present ? static_cast<int>(Modal().frequencies.size()) : 0; }

// An out-of-range mode, such as a g_CurrentMode of 0, gives plain "Mode".
std::string CurrentModeTitle() {
  if (g_CurrentMode < 1 || g_CurrentMode > ResultModeCount()) return "Mode";
  char title[64];
  std::snprintf(title, sizeof title, "Mode %d: %.2f Hz", g_CurrentMode, Frequency(g_CurrentMode));
  return title;
}

// Eight columns and two heading lines, with one row per mode plus the totals row. The reopen
// command is set before binding. The current row is the current mode clamped to the modes, so 0
// becomes 1 and 9 with 5 modes becomes 5.
void OpenFrequenciesTable() {
  const int modes = ResultModeCount();
  if (modes == 0) return;
  SetResultsReopenCommand(OpenFrequenciesTable);
  FrequenciesTableWindow& table = TheFrequencies();
  if (!BindResultsTable(table, 8, 2)) return;
  table.gapAfterHeading1 = true;
  TableSetRows(table, modes + 1);
  table.currentRow = std::clamp(g_CurrentMode, 1, modes);
  if (ResultsFrame().window != nullptr) FrameSetTitle(ResultsFrame(), "Frequencies");
  TableShowFocus(table);
}

// Seven columns with one heading line, one row per result node, with node search on.
// CurrentRowChanged is called directly so the first row's node is highlighted as the table opens.
void OpenModeShapeTable() {
  const int rows = static_cast<int>(TheResults().resultNodes.size());
  if (rows == 0 || ResultModeCount() == 0) return;
  SetResultsReopenCommand(OpenModeShapeTable);
  ModeShapeTableWindow& table = TheModeShapes();
  if (!BindResultsTable(table, 7, 1)) return;
  table.nodeSearch = true;
  TableSetRows(table, rows);
  FillModeShapeTitle();
  TableShowFocus(table);
  table.CurrentRowChanged();
}

// Steps wrap around the ends: +1 from mode 4 of 4 gives 1, and -1 from mode 1 gives 4. An
// out-of-range result goes to the far end rather than by modulo, which suits steps of one. With
// one mode or none, nothing changes. Animation and painting stop before the mode moves, and the
// shape is redrawn if shown. An animation that was running restarts on the new mode.
void StepMode(int step) {
  const int modes = ResultModeCount();
  if (modes <= 1) return;
  const bool animated = AnimationRunning();
  StopAnimation();
  StopPainting();
  g_CurrentMode += step;
  if (g_CurrentMode < 1) g_CurrentMode = modes;
  if (g_CurrentMode > modes) g_CurrentMode = 1;
  FillModeShapeTitle();
  if (ModeShapeShown()) ShowModeShape();
  if (animated) StartAnimation();
}

ResultTableWindow& FrequenciesTable() { return TheFrequencies(); }
ResultTableWindow& ModeShapeTable() { return TheModeShapes(); }

void RegisterModalTables() {
  RegisterResultTableView(TheFrequencies());
  RegisterResultTableView(TheModeShapes());
}
