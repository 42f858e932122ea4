// Dynamic stresses and susceptibility; see DynamicStresses.h.
#include "results/DynamicStresses.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "codes/CodeModel.h"
#include "codes/CodeStressDriver.h"
#include "codes/ElementCodeStress.h"
#include "model/Model.h"
#include "model/Nodes.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "printing/PrinterReport.h"
#include "printing/ReportOutput.h"
#include "results/ModalTables.h"
#include "results/ShapeDisplay.h"
#include "resultsfile/ResultBlocks.h"
#include "resultsfile/ResultCases.h"
#include "resultsfile/ResultNavigation.h"
#include "resultsfile/ResultPrint.h"
#include "resultsfile/ResultsFile.h"
#include "services/BinaryFile.h"
#include "services/Frame.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ReportMode.h"
#include "services/TableViews.h"
#include "services/TableWindow.h"
#include "services/ViewRequests.h"

namespace {

constexpr float kPi = 3.1415927f;

// g_Dynamic holds the results that both tables and their reports read. Its vectors are 1-based
// with slot 0 unused, so each vector's size is its count plus one. ReadDynamicStressFile replaces
// it as a whole, and FreeDynamicStressResults resets it.
DynamicStressResults g_Dynamic;

// Only elements whose kind passes this test give section and SIF values. Kinds 3 through 7 and
// kind 9 pass, so kind 8 is skipped, for example.
bool IsPipeKindElement(int kind) { return (kind >= 3 && kind <= 7) || kind == 9; }

// Both counts subtract the unused slot 0. On an empty vector they return -1, so range checks that
// start at 1 fail for every row or mode.
int Modes() { return static_cast<int>(g_Dynamic.modes.size()) - 1; }
int Positions() { return static_cast<int>(g_Dynamic.positionNode.size()) - 1; }

// Returns null when no results are loaded or the global mode number lies outside 1..Modes(). This
// lets the window methods draw blank text instead of indexing past the vector.
const ModeSusceptibility* CurrentMode() {
  if (!g_Dynamic.available || g_CurrentMode < 1 || g_CurrentMode > Modes()) return nullptr;
  return &g_Dynamic.modes[static_cast<std::size_t>(g_CurrentMode)];
}

// Mode numbers are 1-based but the frequency list is 0-based, so mode 1 reads frequencies[0]. A
// mode outside the list yields 0 Hz.
float ModeFrequency(int mode) {
  const auto& f = TheResults().modal.frequencies;
  return mode >= 1 && mode <= static_cast<int>(f.size()) ? f[static_cast<std::size_t>(mode - 1)] : 0.0f;
}

// A position indexes positionNode, which maps it to a model node index. The text shown is that
// node's id, not its index, and a position outside 1..Positions() gives empty text.
std::string NodeTextOfPosition(int position) {
  if (position < 1 || position > Positions()) return {};
  return NodeNumberText(TheModel().nodes[g_Dynamic.positionNode[static_cast<std::size_t>(position)]].id);
}

void HighlightPosition(int position) {
  if (position < 1 || position > Positions() || PaintInProgress()) return;
  HighlightNode(g_Dynamic.positionNode[static_cast<std::size_t>(position)]);
}

// For example, mode 3 at 12.345 Hz gives a title ending "Mode  3:  12.35 Hz". Nothing is set when
// there is no results frame window.
void ShowModeTitle() {
  if (ResultsFrame().window == nullptr) return;
  char title[96];
  std::snprintf(title, sizeof title, "Dynamic stresses for Mode  %d:  %.2f Hz", g_CurrentMode, ModeFrequency(g_CurrentMode));
  FrameSetTitle(ResultsFrame(), title);
}

// --- the dynamic stresses of one mode ------------------------------------------------

class DynamicStressesWindow : public ResultTableWindow {
 public:
  std::string PrintName() override { return "Dynamic stresses"; }
  // Widths are measured from the rows' current text, so they fit whichever mode is shown when the
  // columns are defined.
  void DefineColumns() override {
    std::vector<int> w = MeasureTableColumns(*this, rowCount, ScreenTextWidth(*this));
    widths = w;
  }
  std::string HeadingText(int column, int line) override {
    if (line == 0) {
      if (column != 1) return {};
      const ModeSusceptibility* mode = CurrentMode();
      return std::string("Susceptibility = ") + FormatFixedWidthTrim(mode != nullptr ? mode->susceptibility : 0.0, 10, 0);
    }
    static const char* const kHeadings[6] = {"", "Node", "Displacement", "Nominal Stress", "SIF", "Intensified Stress"};
    return column >= 1 && column <= 5 ? kHeadings[column] : "";
  }
  // Each row is a position, so row r shows mode->nodes[r]: the largest values gathered at that
  // node for the current mode.
  std::string CellText(int row, int column, int /*line*/) override {
    const ModeSusceptibility* mode = CurrentMode();
    if (mode == nullptr || row < 1 || row > Positions()) return {};
    const DynamicStressRecord& r = mode->nodes[static_cast<std::size_t>(row)];
    switch (column) {
      case 1: return NodeTextOfPosition(row);
      case 2: return FormatScientific(r.displacement);
      case 3: return FormatScientific(r.nominal);
      case 4: return FormatFixedWidth(r.sif, 11, 2);
      case 5: return FormatScientific(r.intensified);
      default: return {};
    }
  }
  // Gives the same node id that column 1 shows, or 0 for a row outside the positions.
  std::int32_t RowNode(int row) override {
    return row >= 1 && row <= Positions() ? TheModel().nodes[g_Dynamic.positionNode[static_cast<std::size_t>(row)]].id : 0;
  }
  void KeyDown(UINT key) override;
  // Moving the cursor highlights that row's node through HighlightPosition.
  void CurrentRowChanged() override { HighlightPosition(currentRow); }
  void Prepare() override;
  void Close() override;
  void ContextMenu() override;
  void WriteText() override;
};

// A function-local static, so a single window object is built on first call and reused for the
// program's life.
DynamicStressesWindow& TheStresses() {
  static DynamicStressesWindow table;
  return table;
}

// --- the susceptibility of every mode ----------------------------------------------------

int OrderedMode(int row) {
  // Rows of the susceptibility table are ranks, not mode numbers. order[row] is the mode with the
  // row-th largest susceptibility, so row 1 shows the most susceptible mode. 0 means no mode.
  return row >= 1 && row <= Modes() ? g_Dynamic.order[static_cast<std::size_t>(row)] : 0;
}

class SusceptibilityWindow : public ResultTableWindow {
 public:
  std::string PrintName() override { return "Dynamic susceptibility"; }
  void DefineColumns() override { widths = MeasureTableColumns(*this, rowCount, ScreenTextWidth(*this)); }
  std::string HeadingText(int column, int line) override {
    // Each column has two heading lines. Columns 3 and 4 also sit under the shared "Maxima Nodes"
    // group that PaintExtra and DrawColumnRule draw.
    static const char* const kFirst[6] = {"", "Mode", "Frequency", "", "", "Susceptibility"};
    static const char* const kSecond[6] = {"", "", "(Hz)", "Velocity", "Stress", "(psi / ips)"};
    if (column < 1 || column > 5) return {};
    return line == 0 ? kFirst[column] : kSecond[column];
  }
  std::string CellText(int row, int column, int /*line*/) override {
    const int m = OrderedMode(row);
    if (m == 0) return {};
    const ModeSusceptibility& mode = g_Dynamic.modes[static_cast<std::size_t>(m)];
    switch (column) {
      case 1: return std::to_string(m);
      case 2: return FormatFixedWidth(ModeFrequency(m), 10, 3);
      // These columns turn the mode's peak-displacement and peak-stress positions back into node
      // ids.
      case 3: return NodeTextOfPosition(mode.maxDisplacement);
      case 4: return NodeTextOfPosition(mode.maxStress);
      case 5: return FormatFixedWidth(mode.susceptibility, 10, 0);
      default: return {};
    }
  }
  void KeyDown(UINT key) override {
    if (key == VK_TAB) {
      CycleResultTable(GetKeyState(VK_SHIFT) < 0);
      return;
    }
    TableKeyDown(*this, key);
  }
  // Selecting a rank makes its mode the global current mode, reloads that shape, signals
  // ModeChanged and highlights the node of peak intensified stress. std::min keeps a cursor past
  // the last rank on the last mode.
  void CurrentRowChanged() override {
    const int m = OrderedMode(std::min(currentRow, Modes()));
    if (m == 0) return;
    g_CurrentMode = m;
    LoadModeShape(TheModel());
    ModeChanged();
    HighlightPosition(g_Dynamic.modes[static_cast<std::size_t>(m)].maxStress);
  }
  void Prepare() override {
    InsertModeShapeItems();
    ShowResultsButtons({296, 216, 221}, true);
  }
  // Hides the same button list that Prepare showed and removes the shape items it inserted.
  void Close() override {
    HideHighlight();
    RemoveModeShapeItems();
    ShowResultsButtons({296, 216, 221}, false);
  }
  void PaintExtra() override { PaintHeadingGroups(*this, {{3, 4, "Maxima Nodes"}}); }
  void DrawColumnRule(int column) override {
    if (!DrawGroupColumnRule(*this, {{3, 4, "Maxima Nodes"}}, column)) ResultTableWindow::DrawColumnRule(column);
  }
  void ContextMenu() override { TrackResultTablePopup(*this, ModeShapePopup(false)); }
  // There are three outputs: a printed grid when no report file is open, CSV rows when reporting
  // to a file, and fixed-column report text otherwise.
  void WriteText() override {
    const int modes = Modes();
    if (modes <= 0) return;
    if (!g_ReportFileOpen) {
      ResultPrintTable grid(*this, modes, {{3, 4, "Maxima Nodes"}});
      PrintResultGrid(grid, "Dynamic susceptibility", "Dynamic susceptibility", modes);
      return;
    }
    if (g_ReportToFile) {
      WriteCsvCells({"Dynamic Susceptibility"});
      WriteCsvCells({"", "Frequency", "Maxima Nodes", "", "Susceptibility"});
      WriteCsvCells({"Mode", "(Hz)", "Velocity", " Stress", "(psi/ips)"});
      for (int row = 1; row <= modes; ++row)
        WriteCsvCells({CellText(row, 1, 0), CellText(row, 2, 0), CellText(row, 3, 0), CellText(row, 4, 0), CellText(row, 5, 0)});
      return;
    }
    BeginReportSection("Dynamic susceptibility", 0);
    ReportSetTitle("Dynamic Susceptibility");
    if (ReportLinesLeft() < 6) ReportNewPage();
    auto heading = [] {
      ReportPutCentred("Dynamic Susceptibility", 6, 78);
      ReportNewLine();
      ReportRule();
      ReportPutText("Frequency    Maxima Nodes   Susceptibility", 10);
      ReportNewLine();
      ReportPutText("Mode   (Hz)     Velocity Stress    (psi/ips)", 5);
      ReportNewLine();
      ReportRule();
    };
    heading();
    for (int row = 1; row <= modes; ++row) {
      // When the report line reaches the body start line, a new page has begun, so the heading
      // block is written again before the row.
      if (g_ReportLine == kReportBodyLine) heading();
      // These column offsets place each cell under its heading text above; change both together.
      ReportPutText(CellText(row, 1, 0), 6);
      ReportPutTextRight(CellText(row, 2, 0), 17);
      ReportPutText(CellText(row, 3, 0), 23);
      ReportPutText(CellText(row, 4, 0), 31);
      ReportPutTextRight(CellText(row, 5, 0), 45);
      ReportNewLine();
    }
    ReportRule();
  }
};

SusceptibilityWindow& TheSusceptibility() {
  static SusceptibilityWindow table;
  return table;
}

// Steps through modes in susceptibility order, not mode number. It finds the current mode's rank,
// moves by delta and wraps around: with 4 modes, stepping right from rank 4 gives rank 1 and
// stepping left from rank 1 gives rank 4. A current mode missing from the order counts as rank 1.
// With one mode or none, nothing changes.
void StepDynamicStressMode(int delta) {
  const int modes = Modes();
  if (modes <= 1) return;
  StopPainting();
  int at = 1;
  for (int i = 1; i <= modes; ++i)
    if (g_Dynamic.order[static_cast<std::size_t>(i)] == g_CurrentMode) at = i;
  at += delta;
  if (at < 1) at = modes;
  if (at > modes) at = 1;
  g_CurrentMode = g_Dynamic.order[static_cast<std::size_t>(at)];
  LoadModeShape(TheModel());
  ShowModeTitle();
  ModeChanged();
}

// Left and right arrows switch the mode in place. After the refresh, the cursor jumps to the new
// mode's peak-stress position, or to row 1 when that is 0.
void DynamicStressesWindow::KeyDown(UINT key) {
  if (key == VK_TAB) {
    CycleResultTable(GetKeyState(VK_SHIFT) < 0);
    return;
  }
  if (key == VK_LEFT || key == VK_RIGHT) {
    StepDynamicStressMode(key == VK_RIGHT ? 1 : -1);
    RefreshKeepingShapes(*this);
    if (const ModeSusceptibility* mode = CurrentMode()) TableGoTo(*this, std::max(mode->maxStress, 1));
    return;
  }
  TableKeyDown(*this, key);
}

// Adds the mode-stepping items as well as the shape items, and shows a larger button set than the
// susceptibility table. Close removes exactly these.
void DynamicStressesWindow::Prepare() {
  InsertModeShapeItems();
  InsertModeSteppingItems();
  ShowResultsButtons({295, 229, 228, 296, 216, 221}, true);
}

void DynamicStressesWindow::Close() {
  HideHighlight();
  RemoveModeShapeItems();
  RemoveModeSteppingItems();
  ShowResultsButtons({295, 229, 228, 296, 216, 221}, false);
}

void DynamicStressesWindow::ContextMenu() {
  TrackResultTablePopup(*this, ModeShapePopup(true));
}

// Writes one block per mode in susceptibility order. It switches the global current mode for each
// block so CellText and the loaded shape follow it, then restores and reloads the mode that was
// current before.
void DynamicStressesWindow::WriteText() {
  const int modes = Modes(), rows = Positions();
  if (modes <= 0 || rows <= 0) return;
  const int kept = g_CurrentMode;
  for (int i = 1; i <= modes; ++i) {
    g_CurrentMode = g_Dynamic.order[static_cast<std::size_t>(i)];
    LoadModeShape(TheModel());
    const ModeSusceptibility& mode = g_Dynamic.modes[static_cast<std::size_t>(g_CurrentMode)];
    char title[128];
    if (!g_ReportFileOpen) {
      std::snprintf(title, sizeof title, "Dynamic stresses for mode %d: %.2f Hz, susceptibility = %.f", g_CurrentMode,
                    ModeFrequency(g_CurrentMode), mode.susceptibility);
      ResultPrintTable grid(*this, rows);
      // Only the first block passes the table name; later blocks pass an empty one.
      PrintResultGrid(grid, i == 1 ? "Dynamic stresses" : "", title, rows);
      continue;
    }
    std::snprintf(title, sizeof title, "Dynamic Stresses for Mode %d: %.2f Hz, Susceptibility = %.f", g_CurrentMode,
                  ModeFrequency(g_CurrentMode), mode.susceptibility);
    if (g_ReportToFile) {
      WriteCsvCells({title});
      WriteCsvCells({"Node", "Displacement", "Nominal Stress", "SIF", "Intensified Stress"});
      // In CSV output the peak-displacement and peak-stress rows are marked by appending "*" to
      // those two cells.
      for (int row = 1; row <= rows; ++row)
        WriteCsvCells({CellText(row, 1, 0), CellText(row, 2, 0) + (row == mode.maxDisplacement ? "*" : ""),
                       CellText(row, 3, 0), CellText(row, 4, 0), CellText(row, 5, 0) + (row == mode.maxStress ? "*" : "")});
      continue;
    }
    if (ReportLinesLeft() < 5) ReportNewPage();
    ReportSetTitle(title);
    auto heading = [&title] {
      ReportPutCentred(title, 6, 78);
      ReportNewLine();
      ReportRule();
      ReportPutText("Node   Displacement     Nominal      SIF    Intensified", 6);
      ReportNewLine();
      ReportPutText("                        Stress              Stress", 6);
      ReportNewLine();
      ReportRule();
    };
    heading();
    for (int row = 1; row <= rows; ++row) {
      if (g_ReportLine == kReportBodyLine) heading();
      ReportPutText(CellText(row, 1, 0), 6);
      ReportPutText(CellText(row, 2, 0), 14);
      // The text report marks the same two peaks with "*" in fixed columns just after the
      // displacement and intensified-stress values.
      if (row == mode.maxDisplacement) ReportPutText("*", 24);
      ReportPutText(CellText(row, 3, 0), 28);
      ReportPutText(CellText(row, 4, 0), 42);
      ReportPutText(CellText(row, 5, 0), 50);
      if (row == mode.maxStress) ReportPutText("*", 60);
      ReportNewLine();
    }
    ReportRule();
  }
  g_CurrentMode = kept;
  LoadModeShape(TheModel());
}

}  // namespace

// Returns the shared results object itself, so any change made through it is seen by both tables.
DynamicStressResults& TheDynamicStresses() { return g_Dynamic; }

// After this reset, available is false, so both table openers return at once.
void FreeDynamicStressResults() { g_Dynamic = DynamicStressResults{}; }

// Writes four decimals in E notation. If the exponent has three digits starting with 0, that zero
// is removed: "1.2345E+003" becomes "1.2345E+03", while "1.2345E+03" has 4 characters from "E" and
// is left as is.
std::string FormatScientific(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%-1.*E", 4, value);
  std::string s = text;
  std::size_t at = s.find("E+0");
  if (at == std::string::npos) at = s.find("E-0");
  if (at != std::string::npos && s.size() - at == 5) s.erase(at + 2, 1);
  return s;
}

// Gives each node used by an element a compact position. For each mode it then keeps, per
// position, the largest displacement, nominal stress (moment / Z), SIF and SIF times nominal
// stress over all element ends meeting there. records[m-1][i] holds element i's end-1 displacement
// and moment, then its end-2 displacement and moment.
DynamicStressResults ComputeDynamicStresses(const std::vector<SusceptibilityElement>& elements,
                                            const std::vector<std::vector<std::array<float, 4>>>& records,
                                            const std::vector<float>& frequencies, int nodeCount) {
  DynamicStressResults out;
  // The first pass marks used nodes with 1, and the second overwrites each mark with its position,
  // so positions follow node order. For example, elements 5–9 and 2–5 give nodes 2, 5 and 9
  // positions 1, 2 and 3.
  std::vector<int> position(static_cast<std::size_t>(nodeCount) + 1, 0);
  for (const SusceptibilityElement& e : elements)
    for (int node : {e.node1, e.node2})
      if (node >= 1 && node <= nodeCount) position[static_cast<std::size_t>(node)] = 1;
  out.positionNode.assign(1, 0);
  for (int node = 1; node <= nodeCount; ++node) {
    if (position[static_cast<std::size_t>(node)] == 0) continue;
    out.positionNode.push_back(node);
    position[static_cast<std::size_t>(node)] = static_cast<int>(out.positionNode.size()) - 1;
  }
  const int K = static_cast<int>(out.positionNode.size()) - 1;
  // When no element touches a valid node, the result stays unavailable and has no modes.
  if (K == 0) return out;
  const int M = static_cast<int>(records.size());
  out.available = true;
  out.modes.resize(static_cast<std::size_t>(M) + 1);
  for (int m = 1; m <= M; ++m) {
    ModeSusceptibility& mode = out.modes[static_cast<std::size_t>(m)];
    mode.nodes.assign(static_cast<std::size_t>(K) + 1, DynamicStressRecord{});
    const auto& modeRecords = records[static_cast<std::size_t>(m - 1)];
    // Stops at the shorter of the element list and this mode's records, so elements past a short
    // record add nothing.
    for (std::size_t i = 0; i < elements.size() && i < modeRecords.size(); ++i) {
      const SusceptibilityElement& e = elements[i];
      const std::array<float, 4>& r = modeRecords[i];
      auto take = [&](int node, float d, float moment, double Z, double sif) {
        if (node < 1 || node > nodeCount) return;
        DynamicStressRecord& n = mode.nodes[static_cast<std::size_t>(position[static_cast<std::size_t>(node)])];
        // A zero or negative section modulus gives zero nominal stress instead of a division.
        const double nominal = Z > 0.0 ? moment / Z : 0.0;
        // Each field keeps its own maximum, so one position's peaks may come from different
        // element ends.
        n.displacement = std::max(n.displacement, d);
        n.nominal = std::max(n.nominal, static_cast<float>(nominal));
        n.sif = std::max(n.sif, static_cast<float>(sif));
        n.intensified = std::max(n.intensified, static_cast<float>(sif * nominal));
      };
      take(e.node1, r[0], r[1], e.Z1, e.sif1);
      take(e.node2, r[2], r[3], e.Z2, e.sif2);
    }
    // The strict > keeps the first position on ties, so the lowest position wins.
    float largestD = -1.0e30f, largestS = -1.0e30f;
    for (int p = 1; p <= K; ++p) {
      const DynamicStressRecord& n = mode.nodes[static_cast<std::size_t>(p)];
      if (n.displacement > largestD) {
        largestD = n.displacement;
        mode.maxDisplacement = p;
      }
      if (n.intensified > largestS) {
        largestS = n.intensified;
        mode.maxStress = p;
      }
    }
    const float f = m <= static_cast<int>(frequencies.size()) ? frequencies[static_cast<std::size_t>(m - 1)] : 0.0f;
    // Susceptibility is peak intensified stress over 2πf times peak displacement. For example,
    // 3000 at 10 Hz with 0.05 gives 3000 / 3.1416 ≈ 955. A zero displacement or frequency gives 0.
    mode.susceptibility = largestD != 0.0f && f != 0.0f ? largestS / (2.0f * kPi * f * largestD) : 0.0f;
  }
  // order lists the modes by falling susceptibility. stable_sort keeps equal values in mode-number
  // order, and slot 0 stays 0 so ranks are 1-based.
  out.order.assign(1, 0);
  for (int m = 1; m <= M; ++m) out.order.push_back(m);
  std::stable_sort(out.order.begin() + 1, out.order.end(), [&out](int a, int b) {
    return out.modes[static_cast<std::size_t>(a)].susceptibility > out.modes[static_cast<std::size_t>(b)].susceptibility;
  });
  return out;
}

// Old results are cleared first, so a skipped or failed read leaves no tables to open. Nothing is
// read unless the VORSTEL environment variable is set and modal results with frequencies exist.
void ReadDynamicStressFile(const Model& model, void* owner) {
  FreeDynamicStressResults();
  const ResultsFileContents& results = TheResults();
  const int M = static_cast<int>(results.modal.frequencies.size());
  if (std::getenv("VORSTEL") == nullptr || !results.modal.present || M == 0) return;
  HWND window = static_cast<HWND>(owner);
  const std::string path = SusceptibilityPathOf(model.path);
  BinaryFile file;
  if (!BinaryFileOpenRead(file, path)) {
    ShowErrorMessage(window, "Dynamic stress file:\n" + path + "\nDoes not exist.");
    return;
  }
  // The elements and their section values at both ends.
  std::vector<SusceptibilityElement> elements;
  CodeStressResults& stresses = TheCodeStresses();
  std::unique_ptr<CodeModel> own;
  const CodeModel* cm = stresses.cm.get();
  AnalysisElementList list;
  // With no code stress model loaded, a temporary one is built from the results file's elements.
  // own keeps it alive until the function returns.
  if (cm == nullptr) {
    list.elements = results.elements;
    list.count = results.elementCount;
    own = std::make_unique<CodeModel>(model, list);
    cm = own.get();
  }
  const SifTables& sifs = stresses.sifs;
  // One force entry per element plus slot 0, none carrying loads, is passed in the case used only
  // for section properties.
  const std::vector<ElementForces> noForces(static_cast<std::size_t>(results.elementCount) + 1);
  const CodeStressCase c{*cm, sifs, noForces, 0};
  for (int e = 1; e <= results.elementCount; ++e) {
    const AnalysisElement& element = results.elements[static_cast<std::size_t>(e)];
    if (!IsPipeKindElement(element.kind)) continue;
    const EndSection section = ElementEndSectionProperties(c, e, false);
    SusceptibilityElement s;
    s.node1 = element.node1;
    s.node2 = element.node2;
    s.Z1 = section.Z[0];
    s.Z2 = section.Z[1];
    // An element beyond the SIF table keeps SusceptibilityElement's default SIFs. Otherwise each
    // end takes the larger of its in-plane and out-of-plane factors.
    if (static_cast<std::size_t>(e) < sifs.elements.size()) {
      const auto& ends = sifs.elements[static_cast<std::size_t>(e)].ends;
      s.sif1 = std::max(ends[0].inPlane, ends[0].outPlane);
      s.sif2 = std::max(ends[1].inPlane, ends[1].outPlane);
    }
    elements.push_back(s);
  }
  char header[16] = {};
  BinaryFileReadBytes(file, header, sizeof header);
  const auto P = static_cast<std::int64_t>(elements.size());
  // The file must be exactly a 16-byte header plus 16 bytes (four floats) per collected pipe-kind
  // element per mode. For example, 20 elements and 6 modes need 16 + 16·20·6 = 1936 bytes.
  if (BinaryFileReadFailed(file) || std::memcmp(header, kSusceptibilityMagic, 16) != 0 || file.size != 16 + 16 * P * M) {
    ShowErrorMessage(window, "Unable to read rds file");
    return;
  }
  // Records are read mode by mode, each mode holding every collected element in the same order as
  // the elements vector.
  std::vector<std::vector<std::array<float, 4>>> records(static_cast<std::size_t>(M),
                                                         std::vector<std::array<float, 4>>(static_cast<std::size_t>(P)));
  for (auto& mode : records)
    for (auto& record : mode) BinaryFileReadFloats(file, record.data(), 4);
  if (BinaryFileReadFailed(file)) {
    ShowErrorMessage(window, "Unable to read rds file");
    return;
  }
  // g_Dynamic is only replaced after the whole file has been read without failure.
  g_Dynamic = ComputeDynamicStresses(elements, records, results.modal.frequencies, model.nodes.count);
}

// Registers itself as the reopen command, then opens with the cursor on the current mode's
// peak-stress position, or row 1 when that is 0.
void OpenDynamicStressesTable() {
  if (!g_Dynamic.available || Positions() == 0) return;
  SetResultsReopenCommand(OpenDynamicStressesTable);
  DynamicStressesWindow& table = TheStresses();
  if (!BindResultsTable(table, 5, 2)) return;
  table.nodeSearch = true;
  table.gapAfterHeading1 = true;
  TableSetRows(table, Positions());
  LoadModeShape(TheModel());
  ShowModeTitle();
  if (const ModeSusceptibility* mode = CurrentMode()) table.currentRow = std::max(mode->maxStress, 1);
  TableShowFocus(table);
  // Called directly so the opening row's node is highlighted.
  table.CurrentRowChanged();
}

void OpenDynamicSusceptibilityTable() {
  if (!g_Dynamic.available || Modes() == 0) return;
  SetResultsReopenCommand(OpenDynamicSusceptibilityTable);
  SusceptibilityWindow& table = TheSusceptibility();
  if (!BindResultsTable(table, 5, 2)) return;
  table.gapAfterHeading1 = true;
  TableSetRows(table, Modes());
  // Puts the cursor on the current mode's rank, or rank 1 if it is not found. Unlike the stresses
  // table, no row-change handler is called on open.
  int row = 1;
  for (int i = 1; i <= Modes(); ++i)
    if (g_Dynamic.order[static_cast<std::size_t>(i)] == g_CurrentMode) row = i;
  table.currentRow = row;
  if (ResultsFrame().window != nullptr) FrameSetTitle(ResultsFrame(), "Dynamic Susceptibility");
  TableShowFocus(table);
}

// Both accessors return the single static windows, so callers act on the same objects that the
// open functions bind.
ResultTableWindow& DynamicStressesTable() { return TheStresses(); }
ResultTableWindow& DynamicSusceptibilityTable() { return TheSusceptibility(); }

void RegisterDynamicStressTables() {
  RegisterResultTableView(TheStresses());
  RegisterResultTableView(TheSusceptibility());
}
