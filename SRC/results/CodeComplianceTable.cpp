// The code compliance table; see CodeComplianceTable.h.
#include "results/CodeComplianceTable.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "codes/CodeStressDriver.h"
#include "elements/DerivedElementData.h"
#include "model/Drawing2D.h"
#include "model/Model.h"
#include "model/Nodes.h"
#include "platform/Gdi.h"
#include "platform/Input.h"
#include "platform/Menu.h"
#include "platform/Window.h"
#include "printing/PrinterReport.h"
#include "printing/TablePrint.h"
#include "results/CodeComplianceReport.h"
#include "results/ResultViewItems.h"
#include "resultsfile/ResultNavigation.h"
#include "resultsfile/ResultPrint.h"
#include "services/Frame.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/TableViews.h"
#include "services/TableWindow.h"
#include "services/TableWindowSupport.h"
#include "services/Units.h"
#include "services/ViewRequests.h"

namespace {

// Column 1 holds the node numbers and column 2 the pressures; the seven groups of three (stress,
// allowable, ratio) fill columns 3 to 23.
constexpr int kColumns = 23;
constexpr int kGroups = 7;
// The command of the show/hide ratios item: it goes into the View menu in Prepare, is taken out in
// Close, and heads the context menu.
constexpr int kRatiosCommand = 374;
// Indexed by group, in the same order as the enum below, so kCategories[kOccasional] is the
// occasional category.
constexpr CodeStressCategory kCategories[kGroups] = {
    CodeStressCategory::Sustained,  CodeStressCategory::Expansion, CodeStressCategory::Combined,
    CodeStressCategory::Occasional, CodeStressCategory::Settlement, CodeStressCategory::Creep,
    CodeStressCategory::Buried};
enum { kSustained = 0, kExpansion, kCombined, kOccasional, kSettlement, kCreep, kBuried };

const CodeStressResults& Stresses() { return TheCodeStresses(); }
// With no code model loaded this gives code 0, so the title and symbol lookups still get a value.
int Code() { return Stresses().cm != nullptr ? Stresses().cm->settings.code : 0; }
bool Pipeline() { return IsPipelineCode(Code()); }

// The occasional group is never shown for a pipeline code, because ValuesOf puts that code's
// sustained plus occasional check in the sustained group.
bool GroupPresent(int group) {
  const CategoryPresence& p = Stresses().presence;
  switch (group) {
    case kSustained: return p.sustained;
    case kExpansion: return p.expansion;
    case kCombined: return p.combined;
    case kOccasional: return p.occasional && !Pipeline();
    case kSettlement: return p.settlement;
    case kCreep: return p.creep;
    case kBuried: return p.buried;
    default: return false;
  }
}

// Each group takes three columns from column 3 on. For example, kCombined (2) starts at 9 and
// holds 9, 10 and 11; PartOf(10) = 7 % 3 = 1, the allowable.
int FirstColumn(int group) { return 3 + 3 * group; }
// 0 stress, 1 allowable, 2 ratio.
int PartOf(int column) { return (column - 3) % 3; }

// What a group shows at one end: the stress S, the allowable A and the
// ratio R (stored, or S / A for the sustained group).
struct GroupValues {
  // A ratio of -1 means none was formed: the sustained group only gets one when its allowable is
  // positive.
  double S = 0.0, A = 0.0, R = -1.0;
};

// Index 0 is the element's first end and 1 its second. The sustained group builds S and A from the
// record's SL (or SI for Class 2/3 codes) and SH, and divides them itself. For example, SL 10000
// over SH 20000 gives R 0.5. The other groups take the stored check as it is.
GroupValues ValuesOf(const CodeStressRecord& record, int group, int end) {
  const auto e = static_cast<std::size_t>(end);
  auto stored = [](const StressCheck& check) { return GroupValues{check.stress, check.allowable, check.ratio}; };
  switch (group) {
    case kSustained: {
      GroupValues v{record.SL[e], record.SH[e], -1.0};
      if (IsClass2Or3Code(Code())) v.S = record.SI[e];
      // The pipeline codes show the sustained plus occasional check here.
      if (Pipeline() && Stresses().presence.occasional) v = {record.occasional[e].stress, record.occasional[e].allowable, -1.0};
      if (v.A > 0.0) v.R = v.S / v.A;
      return v;
    }
    case kExpansion: return stored(record.expansion[e]);
    case kCombined: return stored(record.combined[e]);
    case kOccasional: return stored(record.occasional[e]);
    case kSettlement: return stored(record.settlement[e]);
    case kCreep: return stored(record.creep[e]);
    case kBuried: return stored(record.buried[e]);
    default: return {};
  }
}

// A stress that could not be formed shows as such, never as a number.
std::string StressText(double value) {
  // A flagged or non-finite stress becomes the not-finite marker, so a failed formula is never
  // mistaken for a real value.
  if (IsFlaggedStress(value) || !std::isfinite(value)) return kNotFiniteText;
  return FormatStress(static_cast<float>(value));
}
// Allowables are not screened for flags here: GroupCell only formats one that is above 2.0.
std::string AllowableText(double value) { return FormatStress(static_cast<float>(value)); }
std::string RatioText(double value) { return FormatRatio(value); }

// Sets `highlight` for the cell it returns. A group counts only when its allowable is above 2.0.
// In the sustained group a stress over its allowable turns stress and ratio red, and the allowable
// too on the second end. In the other groups only the stored ratio above 1.0 turns stress and
// ratio red. For example, an expansion check of S 30000, A 25000, R 1.2 shows all three values,
// with the stress and the ratio red.
std::string GroupCell(const CodeStressRecord& record, int group, int part, int line, bool& highlight) {
  const GroupValues v = ValuesOf(record, group, line);
  const bool counted = v.A > 2.0;
  if (group == kSustained) {
    // An allowable of 2.0 or less was not computed: it is never shown.
    const bool over = counted && v.S > v.A;
    // A negative sustained stress means none for this end: all three cells stay blank.
    if (v.S < 0.0) return {};
    if (part == 0) {
      highlight = over;
      return StressText(v.S);
    }
    // When no allowable was computed, the stress still shows. The allowable and ratio cells show
    // the marker only if AllowableMissing reports it for this stress and allowable, and are blank
    // otherwise.
    if (!counted) return AllowableMissing(v.S, v.A) ? kNotFiniteText : std::string();
    if (part == 1) {
      highlight = over && line == 1;
      return AllowableText(v.A);
    }
    highlight = over;
    return RatioText(v.R);
  }
  bool shown = counted;
  // An expansion stress of zero still shows, but a combined stress must be positive; a negative
  // expansion stress leaves the cells blank.
  if (group == kExpansion) shown = counted && v.S >= 0.0;
  if (group == kCombined) shown = counted && v.S > 0.0;
  if (!shown) {
    // A check that is not shown and has no missing allowable stays blank. One with a missing
    // allowable keeps its stress and shows the marker in the allowable and ratio cells.
    if (!AllowableMissing(v.S, v.A)) return {};
    return part == 0 ? StressText(v.S) : kNotFiniteText;
  }
  const bool over = v.R > 1.0;
  if (part == 0) {
    highlight = over;
    return StressText(v.S);
  }
  if (part == 1) return AllowableText(v.A);
  highlight = over;
  return RatioText(v.R);
}

// Rows are 1-based record numbers up to RecordCount. Each record names its analysis element in the
// code model, and a row outside the range or with no code model gives null.
const AnalysisElement* ElementOf(int row) {
  const CodeStressResults& r = Stresses();
  if (r.cm == nullptr || row < 1 || row > r.RecordCount()) return nullptr;
  return &r.cm->Element(r.Record(row).element);
}

// The pressures are indexed by the row number itself. A row at or past the vector's end gives 0.0,
// which PressureCell shows as blank.
double AllowablePressureOf(int row) {
  const auto& pressures = Stresses().allowablePressure;
  return row >= 1 && row < static_cast<int>(pressures.size()) ? pressures[static_cast<std::size_t>(row)] : 0.0;
}

std::string PressureCell(int row, int line, bool& highlight) {
  const AnalysisElement* e = ElementOf(row);
  if (e == nullptr) return {};
  const double allowable = AllowablePressureOf(row);
  if (line == 0) {
    const float design = ElementDesignPressure(TheModel(), *e);
    highlight = allowable != 0.0 && allowable < design;
    return FormatPressure(design);
  }
  if (std::isnan(allowable)) return kNotFiniteText;
  return allowable != 0.0 ? FormatPressure(static_cast<float>(allowable)) : std::string();
}

// --- layout --------------------------------------------------------------------------

std::string GroupTitle(int group) { return CategoryTitle(Code(), kCategories[group]); }

// The shown columns of a group: stress and allowable, and the ratio when
// the ratios are shown (the settlement group widens only its first two).
std::vector<int> WidenedColumns(int group) {
  // The settlement group never widens its ratio column, even while the ratios are shown.
  const int first = FirstColumn(group);
  std::vector<int> columns{first, first + 1};
  if (Stresses().showRatios && group != kSettlement) columns.push_back(first + 2);
  return columns;
}

// Visibility and the group titles' room, on widths measured with `width`.
void FitComplianceColumns(std::vector<int>& widths, const TextWidthFunction& width) {
  // Hidden columns are zeroed first, so only the widths that will be drawn are set against a
  // group's title. Excess = title width - 2 blanks - the group's shown widths, and it is shared
  // out by integer division. For example, title 120, blank 5 and widths 30 + 30 leave 50, which
  // adds 25 to each column; any remainder is dropped.
  for (int column = 1; column <= kColumns; ++column)
    if (!ComplianceColumnShown(column)) widths[static_cast<std::size_t>(column)] = 0;
  const int blank = width(" ");
  for (int group = 0; group < kGroups; ++group) {
    if (!GroupPresent(group)) continue;
    const std::vector<int> columns = WidenedColumns(group);
    int excess = width(GroupTitle(group)) - 2 * blank;
    int shownCount = 0;
    for (int column = FirstColumn(group); column <= FirstColumn(group) + 2; ++column)
      if (widths[static_cast<std::size_t>(column)] > 0) excess -= widths[static_cast<std::size_t>(column)];
    for (int column : columns)
      if (widths[static_cast<std::size_t>(column)] > 0) ++shownCount;
    // Nothing changes when the columns already cover the title, or when none of the widened
    // columns is shown.
    if (excess <= 0 || shownCount == 0) continue;
    for (int column : columns)
      if (widths[static_cast<std::size_t>(column)] > 0) widths[static_cast<std::size_t>(column)] += excess / shownCount;
  }
}

std::vector<HeadingGroup> ShownGroups() {
  std::vector<HeadingGroup> groups;
  for (int group = 0; group < kGroups; ++group) {
    if (!GroupPresent(group)) continue;
    const int first = FirstColumn(group);
    // The heading spans the ratio column only when the ratios are shown.
    groups.push_back({first, first + (Stresses().showRatios ? 2 : 1), GroupTitle(group)});
  }
  return groups;
}

// A rule at a group boundary runs the full height in the group pen.
bool IsBoundaryRule(int column) {
  // With the ratios hidden, each ratio column is zero wide, and DrawColumnRule skips any rule
  // whose left neighbour has zero width. So the boundaries move to the ratio columns' left edges
  // (5, 8, 11, ...) instead of 6, 9, 12.
  if (column == 2 || column == 3) return true;
  if (Stresses().showRatios) return column >= 6 && (column - 3) % 3 == 0;
  return column >= 5 && (column - 5) % 3 == 0;
}

HPEN GroupRulePen() {
  // Created once on first use and kept for the rest of the run; every call returns the same pen.
  static HPEN pen = CreatePen(PS_SOLID, 2, RGB(192, 0, 0));
  return pen;
}

const char* RatiosItemText() { return Stresses().showRatios ? "&Hide Ratios" : "&Show Ratios"; }

// --- the table window --------------------------------------------------------------

class CodeComplianceTableWindow : public ResultTableWindow {
 public:
  CodeComplianceTableWindow() {
    linesPerRow = 2;
    nodePair = true;
    gapAfterHeading1 = true;
    gapAfterHeading2 = true;
  }

  std::string PrintName() override { return "Code compliance"; }
  void DefineColumns() override {
    // Measured first, then fitted, so the hidden columns are zeroed before the titles' room is
    // added.
    widths = MeasureTableColumns(*this, rowCount, ScreenTextWidth(*this));
    FitComplianceColumns(widths, ScreenTextWidth(*this));
  }
  std::string HeadingText(int column, int line) override { return ComplianceHeadingText(column, line); }
  std::string CellText(int row, int column, int line) override {
    bool highlight = false;
    return ComplianceCellText(row, column, line, highlight);
  }
  // Forms the cell again only to learn its highlight. When the cell is flagged, the text colour
  // becomes red and textColourChanged records that it was changed.
  void DrawCellCustom(int row, int column, int line, int& /*x*/, int& /*y*/, const std::string& /*text*/) override {
    bool highlight = false;
    ComplianceCellText(row, column, line, highlight);
    if (!highlight) return;
    SetTextColor(Dc(), RGB(255, 0, 0));
    textColourChanged = true;
  }
  void RowNodes(int row, std::int32_t& from, std::int32_t& to) override {
    // Both are cleared first, so a row with no element reports node 0 at each end.
    from = to = 0;
    const AnalysisElement* e = ElementOf(row);
    if (e == nullptr) return;
    from = TheModel().nodes[e->node1].id;
    to = TheModel().nodes[e->node2].id;
  }
  void KeyDown(UINT key) override {
    // Tab moves to another result table, and true is passed while Shift is held down.
    if (key == VK_TAB)
      CycleResultTable(GetKeyState(VK_SHIFT) < 0);
    else
      TableKeyDown(*this, key);
  }
  void CurrentRowChanged() override {
    // Highlights the model row of the element that the current record belongs to.
    if (const AnalysisElement* e = ElementOf(currentRow)) HighlightElementRow(e->row);
  }
  // The ratios item is added when the table opens and taken out again in Close, with its text set
  // for the current state.
  void Prepare() override { InsertViewItems({{kRatiosCommand, RatiosItemText()}}); }
  void Close() override {
    RemoveViewItems({kRatiosCommand});
    HideHighlight();
  }
  void PaintExtra() override {
    PaintHeadingGroups(*this, ShownGroups());
    // The fraction bar of each ratio column between its symbol and its
    // allowable label.
    const TableFontMetrics& m = Metrics();
    // The height of the bar: three line gaps and two text lines down, then half a gap more. That
    // places it between the symbol line and the allowable-label line of the heading.
    const int y = 3 * m.lineGap + 2 * m.charHeight + m.lineGap / 2;
    SelectObject(Dc(), TableDrawing().black);
    // The loop only runs while the ratios are shown, so no bar is drawn over columns of zero
    // width.
    for (int group = 0; group < kGroups && Stresses().showRatios; ++group) {
      const auto column = static_cast<std::size_t>(FirstColumn(group) + 2);
      if (widths[column] == 0) continue;
      TableHorizontalLine(*this, x[column] + m.cellMargin, x[column + 1] - m.cellMargin, y);
    }
  }
  void DrawColumnRule(int column) override {
    // A rule whose left neighbour is zero wide would double the rule before it, so it is skipped.
    if (widths[static_cast<std::size_t>(column) - 1] == 0) return;
    const int at = x[static_cast<std::size_t>(column)];
    if (IsBoundaryRule(column)) {
      SelectObject(Dc(), GroupRulePen());
      TableVerticalLine(*this, at, 0, clientHeight);
      return;
    }
    const TableFontMetrics& m = Metrics();
    SelectObject(Dc(), TableDrawing().black);
    // Inner rules start below the group title line, so the title runs unbroken across its group.
    TableVerticalLine(*this, at, m.lineGap * 3 / 2 + m.charHeight, clientHeight);
  }
  void ContextMenu() override {
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, kRatiosCommand, RatiosItemText());
    AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
    AppendResultsMenuItems(popup);
    TrackResultTablePopup(*this, popup);
  }
  void WriteText() override { PrintCodeCompliance(); }
};

CodeComplianceTableWindow& TheTable() {
  // One window for the whole run, shared by the screen table and the printout.
  static CodeComplianceTableWindow table;
  return table;
}

// --- the printout ----------------------------------------------------------------------

class CodeCompliancePrintout : public ResultPrintTable {
 public:
  // Prints the screen table's own texts and groups. Widths are fitted with printer text widths,
  // and a cell is flagged exactly when the screen would draw it red.
  explicit CodeCompliancePrintout(int rows) : ResultPrintTable(TheTable(), rows, ShownGroups()) {
    gapAfterHeading1 = true;
    gapAfterHeading2 = true;
    equalize = [](std::vector<int>& w) { FitComplianceColumns(w, [](const std::string& t) { return TextWidth(t); }); };
    flagged = [](int row, int column, int line) {
      bool highlight = false;
      ComplianceCellText(row, column, line, highlight);
      return highlight;
    };
  }
  void SelectColumnPen(int column) override {
    const PrinterPageObjects& objects = PrinterObjects();
    // The table's right edge (columnCount + 1) and the group boundaries use the point pen; all
    // other rules use the thin pen.
    SelectObject(g_PrinterDc, column == columnCount + 1 || IsBoundaryRule(column) ? objects.pointPen : objects.thinPen);
  }
  // Rules inside a group start under its title; the group boundaries run
  // the grid's height.
  void PrintColumnRule(int column) override {
    SelectColumnPen(column);
    const bool inside = column > 2 && column <= columnCount && !IsBoundaryRule(column);
    // Clamped so that no rule is drawn past the printed page's right edge.
    const int at = std::min(lefts[static_cast<std::size_t>(column)], rightEdge);
    MoveToEx(g_PrinterDc, at, inside ? UnderTitles() : originY, nullptr);
    LineTo(g_PrinterDc, at, pageRowsBottom);
  }
  void PrintExtra() override {
    ResultPrintTable::PrintExtra();
    // The rule under the group titles halfway between the title's descent
    // and the symbols' tops, and each ratio's fraction bar halfway between
    // its symbol and its allowable label (the heading lines of the grid lie
    // as the table printer places them with both gaps).
    const int under = UnderTitles();
    // The height of the fraction bar: two text lines, two descents and 5.5 gaps below the grid's
    // top, between a ratio column's two heading lines.
    const int bar = originY + 2 * height + 2 * descent + 11 * gap / 2;
    SelectObject(g_PrinterDc, PrinterObjects().thinPen);
    for (const HeadingGroup& group : ShownGroups()) {
      const auto first = static_cast<std::size_t>(group.first);
      if (widths[first] == 0) continue;
      // Each shown group gets a rule under its title, from its first column's left edge to the
      // right edge of its last column.
      HorizontalLine(lefts[first], lefts[static_cast<std::size_t>(group.last) + 1], under);
      if (!Stresses().showRatios) continue;
      const auto ratio = static_cast<std::size_t>(group.last);
      HorizontalLine(lefts[ratio] + cellMargin, lefts[ratio + 1] - cellMargin, bar);
    }
  }

 private:
  // The title line plus its descent and 2.75 gaps: the height of the rule that runs under each
  // group title.
  int UnderTitles() const { return originY + height + descent + 11 * gap / 4; }
  static void HorizontalLine(int left, int right, int y) {
    MoveToEx(g_PrinterDc, left, y, nullptr);
    LineTo(g_PrinterDc, right, y);
  }
};

}  // namespace

std::string ComplianceTitle() { return PipingCodeTitle(Code()) + " Code Compliance"; }

// Columns 3 to 23 map to groups 0 to 6; for example, (23 - 3) / 3 = 6. Columns 1, 2 and any other
// column give -1.
int ComplianceGroupOf(int column) { return column >= 3 && column <= kColumns ? (column - 3) / 3 : -1; }

bool ComplianceColumnShown(int column) {
  if (column == 1 || column == 2) return true;
  const int group = ComplianceGroupOf(column);
  if (group < 0 || !GroupPresent(group)) return false;
  // A ratio column (part 2) shows only while the ratios are shown.
  return PartOf(column) < 2 || Stresses().showRatios;
}

std::string ComplianceHeadingText(int column, int line) {
  if (line == 0) return column == 2 ? "Press." : "";
  if (column == 1) return line == 1 ? "Node" : "";
  if (column == 2) return line == 1 ? "Allow." : UnitLabel(kUnitPressure);
  const int group = ComplianceGroupOf(column);
  if (group < 0 || Stresses().cm == nullptr) return {};
  const CategorySymbols symbols =
      ComplianceSymbols(Stresses().cm->settings, kCategories[group], Stresses().presence.occasional);
  switch (PartOf(column)) {
    case 0: return line == 1 ? symbols.stress : UnitLabel(kUnitStress);
    case 1: return line == 1 ? symbols.allowable : UnitLabel(kUnitStress);
    // A ratio column stacks the stress symbol above the allowable symbol, and the bar that
    // PaintExtra and PrintExtra draw between them turns the two into a fraction.
    default: return line == 1 ? symbols.stress : symbols.allowable;
  }
}

std::string ComplianceCellText(int row, int column, int line, bool& highlight) {
  // Cleared first, so the blank results below never carry a highlight from an earlier call.
  highlight = false;
  const AnalysisElement* e = ElementOf(row);
  if (e == nullptr || line < 0 || line > 1 || !ComplianceColumnShown(column)) return {};
  if (column == 1) return NodeNumberText(TheModel().nodes[line == 0 ? e->node1 : e->node2].id);
  if (column == 2) return PressureCell(row, line, highlight);
  return GroupCell(Stresses().Record(row), ComplianceGroupOf(column), PartOf(column), line, highlight);
}

void ShowMissingAllowableMessage() {
  CodeStressResults& stresses = TheCodeStresses();
  // The flag makes both warnings appear only once for each set of results, however often the table
  // is opened.
  if (stresses.missingAllowableMessageShown) return;
  stresses.missingAllowableMessageShown = true;
  if (!stresses.checkNotices.empty()) ShowWarningMessage(ResultsFrame().window, stresses.checkNotices);
  if (!stresses.missingAllowableMessage.empty())
    ShowWarningMessage(ResultsFrame().window, stresses.missingAllowableMessage + "\nIts allowable and ratio show \"*****\".");
}

void OpenCodeComplianceTable() {
  const CodeStressResults& r = Stresses();
  // Opens nothing unless stresses were computed and there is at least one record.
  if (r.RecordCount() == 0 || !r.computed) return;
  CodeComplianceTableWindow& table = TheTable();
  // If the table cannot be bound, it stops here, and neither the reopen command nor the messages
  // are set.
  if (!BindResultsTable(table, kColumns, 3)) return;
  SetResultsReopenCommand(OpenCodeComplianceTable);
  TableRefresh(table, ComplianceTitle(), r.RecordCount(), 0);
  // Called straight away so the element of the initial row is highlighted without any key or
  // click.
  table.CurrentRowChanged();
  // An allowable pressure the code has no value for is said once per results.
  CodeStressResults& stresses = TheCodeStresses();
  if (!stresses.allowablePressureMessage.empty() && !stresses.allowablePressureMessageShown) {
    stresses.allowablePressureMessageShown = true;
    ShowWarningMessage(ResultsFrame().window, stresses.allowablePressureMessage + "\nIts allowable pressure shows \"*****\".");
  }
  ShowMissingAllowableMessage();
}

void ToggleComplianceRatios() {
  // The flag is flipped before the reopen, so the columns, headings and menu text are all formed
  // for the new state.
  TheCodeStresses().showRatios = !TheCodeStresses().showRatios;
  // Reopening puts the View item back with the new state's text.
  OpenCodeComplianceTable();
}

ResultTableWindow& CodeComplianceTable() { return TheTable(); }
void RegisterCodeComplianceTable() { RegisterResultTableView(TheTable()); }

void PrintCodeComplianceGrid() {
  const int rows = Stresses().RecordCount();
  // With no records, nothing is printed and no printout is built.
  if (rows == 0) return;
  CodeCompliancePrintout grid(rows);
  PrintResultGrid(grid, "Code compliance", ComplianceTitle(), rows);
}
