// The shape displays of the results; see ShapeDisplay.h.
#include "results/ShapeDisplay.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <numbers>
#include <thread>

#include "elements/Bend.h"
#include "model/Drawing2D.h"
#include "model/LayoutRow.h"
#include "model/Model.h"
#include "model/ModelGeometry.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/Window.h"
#include "results/DynamicStresses.h"
#include "results/ModalTables.h"
#include "results/OtherSelectors.h"
#include "results/ResultDisplays.h"
#include "results/ShapeOverlay.h"
#include "results/SortedStressesTable.h"
#include "results/StressDisplays.h"
#include "resultsfile/ResultBlocks.h"
#include "resultsfile/ResultCases.h"
#include "resultsfile/ResultNavigation.h"
#include "resultsfile/ResultsFile.h"
#include "services/DialogHelper.h"
#include "services/Frame.h"
#include "services/General.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ProgramContext.h"
#include "services/ShownNumbers.h"
#include "services/ViewRequests.h"
#include "services/WindowUtilities.h"

// Largest magnification allowed for the shape loaded now; 0 means not yet computed, and
// MagnificationFor then derives it from the largest projected node move and the view width. A
// change of case or mode, or the dialog's Reset, sets it back to 0.
float g_MaxMagnification = 0.0f;

namespace {

// Command ids that also identify the toolbar buttons pressed and the menu items retitled by
// SetItemText.
constexpr int kShapeCommand = 216, kAnimationCommand = 221;
constexpr int kMagnificationField = 1301, kApplyButton = 999, kResetButton = 1001;
// Caps the computed largest magnification, so that a shape with no visible movement does not get
// an unbounded factor.
constexpr float kLargestMagnification = 1.0e6f;

// Each Show function sets one of these two flags and clears the other, so at most one is true at a
// time.
bool g_DeflectedShown = false;
bool g_ModeShown = false;

using V3 = std::array<double, 3>;

// --- which shape the current table shows ------------------------------------------------

bool ModeView() {
  const ResultOpener current = ResultsReopenCommand();
  return current == OpenFrequenciesTable || current == OpenModeShapeTable || current == OpenDynamicStressesTable ||
         current == OpenDynamicSusceptibilityTable;
}

bool DisplacementView() { return ResultsReopenCommand() == OpenChosenDisplacementsTable; }

// Loads the values of the case or mode shown; the magnification a shape of
// the same case or mode was shown with stays (a reload would clear it).
void LoadShownValues() {
  static int lastSource = 0;
  // Modes are stored negated so that mode 3 (-3) and case 3 (3) count as different sources.
  const int source = ModeView() ? -g_CurrentMode : g_ResultCase;
  const float kept = g_Magnification, keptLargest = g_MaxMagnification;
  if (ModeView()) LoadModeShape(TheModel());
  else LoadCaseDisplacements(TheModel());
  // For the same source, the magnification and its limit from before the load come back. For a new
  // source only the limit is cleared, so that MagnificationFor recomputes it and clamps whatever
  // magnification the load left.
  if (source == lastSource) {
    g_Magnification = kept;
    g_MaxMagnification = keptLargest;
  } else {
    g_MaxMagnification = 0.0f;
  }
  lastSource = source;
}

std::string CaseShapeTitle() { return "Deflected shape: " + CurrentCaseTitle(); }

// Retitles the item in place by its id, and does nothing while the results frame has no menu.
void SetItemText(int id, const std::string& text) {
  if (ResultsFrame().menu != nullptr)
    ModifyMenu(ResultsFrame().menu, static_cast<UINT>(id), MF_BYCOMMAND | MF_STRING, static_cast<UINT_PTR>(id), text.c_str());
}

void PressButton(int id, bool pressed) { SetResultsButtonPressed(id, pressed); }

// The overlay of the values loaded now.
std::shared_ptr<ShapeOverlay> MakeOverlay(int segments, bool animated) {
  auto overlay = std::make_shared<ShapeOverlay>();
  const Model& model = TheModel();
  overlay->lines = ShapeLines(model, g_CaseDisplacements, segments);
  // Index 0 is unused. The moves run from node 1 up to whichever ends first, the displacement
  // vector or the model's nodes, and take only the three translations.
  for (int node = 1; node < static_cast<int>(g_CaseDisplacements.size()) && node <= model.nodes.count; ++node) {
    const auto& v = g_CaseDisplacements[static_cast<std::size_t>(node)];
    overlay->nodeMoves.push_back({v[0], v[1], v[2]});
  }
  overlay->animated = animated;
  const ResultOpener current = ResultsReopenCommand();
  const DynamicStressResults& dynamic = TheDynamicStresses();
  // Marks apply only to the dynamic stress and susceptibility tables with a mode index that the
  // dynamic results cover; mode 0 never qualifies.
  if ((current == OpenDynamicStressesTable || current == OpenDynamicSusceptibilityTable) && dynamic.available &&
      g_CurrentMode >= 1 && g_CurrentMode < static_cast<int>(dynamic.modes.size())) {
    const ModeSusceptibility& mode = dynamic.modes[static_cast<std::size_t>(g_CurrentMode)];
    // The first mark is the maximum stress position, the second the maximum displacement position.
    for (int position : {mode.maxStress, mode.maxDisplacement}) {
      if (position < 1 || position >= static_cast<int>(dynamic.positionNode.size())) continue;
      // When both maxima share one position, only the first mark is kept; for example, maxStress =
      // maxDisplacement = 7 gives one mark, not two.
      if (position == mode.maxDisplacement && position == mode.maxStress && !overlay->marks.empty()) continue;
      const int node = dynamic.positionNode[static_cast<std::size_t>(position)];
      if (node < 1 || node >= static_cast<int>(g_CaseDisplacements.size()) || node > model.nodes.count) continue;
      const NodeRecord& record = model.nodes[node];
      const auto& v = g_CaseDisplacements[static_cast<std::size_t>(node)];
      // A mark sits at the node's position and moves with its translation, so it follows the shape
      // at any scale.
      overlay->marks.push_back(ShapePoint{{record.x, record.y, record.z}, {v[0], v[1], v[2]}});
    }
  }
  return overlay;
}

// The magnification in force for the overlay: the default when none is set,
// never above the largest.
float MagnificationFor(const ShapeOverlay& overlay) {
  // Example: a view width of 1000 units and a largest projected move of 2 give a limit of about
  // 500 and a default of 25. With no movement at all, 1000 / 1e-7 = 1e10, which is capped at 1e6.
  // The small constant keeps the division from being by zero.
  if (g_Magnification == 0.0f || g_MaxMagnification == 0.0f) {
    const float largest = LargestProjectedMove(overlay);
    g_MaxMagnification = std::min(ViewWidthUnits() / (largest + 1.0e-7f), kLargestMagnification);
    if (g_Magnification == 0.0f) g_Magnification = 0.05f * g_MaxMagnification;
  }
  // A stored value above the limit is lowered to it; for example, 800 with a limit of 500 gives
  // 500.
  g_Magnification = std::min(g_Magnification, g_MaxMagnification);
  return g_Magnification;
}

// Builds a still overlay at 8 segments per element from freshly loaded values, at the current
// magnification, and presses the shape button.
void ShowStill() {
  StopPainting();
  LoadShownValues();
  std::shared_ptr<ShapeOverlay> overlay = MakeOverlay(8, false);
  const float scale = MagnificationFor(*overlay);
  SetShapeOverlay(overlay, scale);
  PressButton(kShapeCommand, true);
  ShowResultPictureTitle();
}

// Removes the overlay. The shown flags are left to the callers, which clear them first.
void EndStill() {
  ClearShapeOverlay();
  PressButton(kShapeCommand, false);
  ShowResultPictureTitle();
}

// --- the animation thread ---------------------------------------------------------------

struct Animation {
  // Set only while a loop thread exists. Pause and Stop join it, so it is never joinable while
  // paused.
  std::thread thread;
  // Read by the loop between frames. It is written under `lock` so that a waiting thread cannot
  // miss it.
  std::atomic<bool> stop{false};
  std::mutex lock;
  std::condition_variable wake;
  // True from a successful start until Stop, including while paused.
  std::atomic<bool> running{false};
  // Chooses the quarter-wave with a 500 ms hold instead of the full cycle, and the title's case or
  // mode text.
  bool deflected = false;
  // What the thread was started with, to start it again after a pause.
  float amplitude = 0.0f;
  int frames = 0;
  double range = 0.0;
  // The thread has been joined but the display is still running, frozen at full amplitude.
  bool paused = false;
  // Start, stop, pause and resume come from the GUI thread and, for the
  // pictures the graphics window prints, from the graphics thread.
  std::recursive_mutex control;
};

// One animation for the process, shared by every function below.
Animation& TheAnimation() {
  static Animation animation;
  return animation;
}

// Waits `ms` or until told to stop; true when told to stop.
bool WaitOrStop(Animation& animation, int ms) {
  // The predicate is checked under the mutex. A stop set under the same mutex before notify_all is
  // therefore seen, whether it comes before or during the wait.
  std::unique_lock<std::mutex> lock(animation.lock);
  return animation.wake.wait_for(lock, std::chrono::milliseconds(ms), [&] { return animation.stop.load(); });
}

// Example for a mode: 20 frames over 2π step the scale through sin(k·π/10)·amplitude, one full
// cycle that then repeats. For a deflected shape: 40 frames over π/2 reach sin(39π/80) ≈ 0.999 of
// the amplitude, hold 500 ms, then start again from 0.
void AnimationLoop(Animation& animation, float amplitude, int frames, double range, bool deflected) {
  while (!animation.stop) {
    for (int k = 0; k < frames; ++k) {
      if (animation.stop) return;
      // Called from this worker thread; SetShapeOverlayScale takes the overlay's own lock and asks
      // for a repaint.
      SetShapeOverlayScale(static_cast<float>(std::sin(k * range / frames)) * amplitude);
      if (WaitOrStop(animation, 30)) return;
      if (deflected && k == frames - 1 && WaitOrStop(animation, 500)) return;
    }
  }
}

// --- geometry -------------------------------------------------------------------------------------

V3 Sub(const V3& a, const V3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

std::array<float, 3> ToFloat(const V3& v) {
  return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

V3 Point(const NodeRecord& node) { return {node.x, node.y, node.z}; }

// A straight line between the displaced ends.
std::vector<ShapePoint> StraightPoints(const V3& p1, const V3& p2, const std::array<float, 6>& d1,
                                       const std::array<float, 6>& d2) {
  // Two points only; the rotations (indices 3 to 5) are ignored.
  return {ShapePoint{ToFloat(p1), {d1[0], d1[1], d1[2]}}, ShapePoint{ToFloat(p2), {d2[0], d2[1], d2[2]}}};
}

// The arc of a bend, its end translations interpolated along the angle.
std::vector<ShapePoint> BendPoints(const Model& model, const Bend& bend, int node1, int node2,
                                   const std::array<float, 6>& d1, const std::array<float, 6>& d2, int segments) {
  LocalFrame frame;
  // BendArcGeometry fills the local frame and returns the arc's angle, from the bend's centre and
  // radius.
  const double angle = BendArcGeometry(frame, model.nodes, node1, node2, bend.centre, bend.radius);
  const V3 p1 = Point(model.nodes[node1]);
  const double R = bend.radius;
  std::vector<ShapePoint> points;
  for (int k = 0; k <= segments; ++k) {
    // Example: 8 segments and an angle of π/2 give, at k = 4, φ = π/4 and t = 0.5. The base is
    // then p1 + 0.707R along frame.x + 0.293R along frame.y, and the move is halfway between the
    // end translations.
    const double phi = k * angle / segments, t = static_cast<double>(k) / segments;
    ShapePoint p;
    for (int i = 0; i < 3; ++i) {
      const auto c = static_cast<std::size_t>(i);
      p.base[c] = static_cast<float>(p1[c] + R * std::sin(phi) * frame.x[c] + R * (1.0 - std::cos(phi)) * frame.y[c]);
      p.move[c] = static_cast<float>(d1[c] + t * (d2[c] - d1[c]));
    }
    points.push_back(p);
  }
  return points;
}

}  // namespace

// Report the still flags and the animation's running state, which stays true while paused.
bool DeflectedShapeShown() { return g_DeflectedShown; }
bool ModeShapeShown() { return g_ModeShown; }
bool AnimationRunning() { return TheAnimation().running; }

// The mode texts carry no shortcut; the deflected texts show Ctrl+D.
std::string ShapeItemText() {
  if (ModeView()) return g_ModeShown ? "&Hide Mode Shape" : "&Show Mode Shape";
  return g_DeflectedShown ? "&Hide Deflected Shape\t Ctrl+D" : "&Show deflected shape\t Ctrl+D";
}

// Magnification appears only while some shape is shown or animated. Mode stepping appears only
// over a mode table with a mode shape still or animated.
void AppendGraphicsResultItems(HMENU popup, bool rendered) {
  if (ResultsReopenCommand() == OpenSortedStressesTable) {
    AppendMenu(popup, MF_STRING, 332, StressDisplayShown() ? "&Hide Stresses" : "&Show Stresses");
    AppendMenu(popup, MF_STRING, 333, RatioDisplayShown() ? "&Hide Stress Ratios" : "Show Stress &Ratios");
    if (!rendered) AppendMenu(popup, MF_STRING, 334, "&Thresholds...");
    AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
  }
  const bool modes = ModeView();
  if (modes || DisplacementView()) {
    AppendMenu(popup, MF_STRING, kShapeCommand, ShapeItemText().c_str());
    AppendMenu(popup, MF_STRING, kAnimationCommand, AnimationItemText().c_str());
    const bool shown = g_ModeShown || g_DeflectedShown || AnimationRunning();
    if (shown) AppendMenu(popup, MF_STRING, 300, "&Magnification...");
    AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
    if (modes && (g_ModeShown || AnimationRunning())) {
      AppendMenu(popup, MF_STRING, 228, "Next Mode");
      AppendMenu(popup, MF_STRING, 229, "Previous Mode");
      AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
    }
  }
  AppendResultsMenuItems(popup);
  AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
}

std::string ShapeTitle() {
  const Animation& animation = TheAnimation();
  const bool animated = animation.running;
  if (!g_ModeShown && !g_DeflectedShown && !animated) return {};
  // While animated, the animation's own kind decides, because the still flags were cleared when it
  // started.
  const bool mode = animated ? !animation.deflected : g_ModeShown;
  // The magnification at full deflection, at which a print or copy of an
  // animation shows the shape still.
  char factor[64];
  std::snprintf(factor, sizeof factor, ", Magnification factor = %.1f", animated ? animation.amplitude : g_Magnification);
  return (mode ? CurrentModeTitle() : CaseShapeTitle()) + factor;
}

std::string AnimationItemText() {
  const bool running = AnimationRunning();
  if (ModeView())
    return running ? "&Hide animated mode shape\t Ctrl+Shift+A" : "&Show animated mode shape\t Ctrl+Shift+A";
  return running ? "&Hide animated deflected shape\t Ctrl+Shift+A" : "&Show animated deflected shape\t Ctrl+Shift+A";
}

std::vector<ShapePoint> BeamShapePoints(const std::array<float, 3>& p1f, const std::array<float, 3>& p2f,
                                        const std::array<float, 6>& d1, const std::array<float, 6>& d2, int segments) {
  // The local frame: for a vertical member (horizontal length under 0.0001), cosT = 1 and sinT = 0
  // fix the horizontal y axis along global y. e1 is the unit chord, e2 is horizontal and
  // perpendicular to it, and e3 = e1 × e2, so the frame is right-handed.
  const V3 p1{p1f[0], p1f[1], p1f[2]}, p2{p2f[0], p2f[1], p2f[2]};
  const V3 c = Sub(p2, p1);
  const double L = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
  // A single segment or a zero-length chord gives the straight line, which also avoids the
  // divisions by L below.
  if (segments <= 1 || L <= 0.0) return StraightPoints(p1, p2, d1, d2);
  const double h = std::hypot(c[0], c[1]);
  const double cosT = h >= 0.0001 ? c[0] / h : 1.0, sinT = h >= 0.0001 ? c[1] / h : 0.0;
  const double a = c[2] / L, b = h / L;
  // Columns of R: the element's x along the pipe, y horizontal, z the third.
  const V3 e1{b * cosT, b * sinT, a}, e2{-sinT, cosT, 0.0}, e3{-a * cosT, -a * sinT, b};
  // R is orthonormal: its inverse is its transpose.
  auto local = [&](const std::array<float, 6>& d, int offset) {
    const V3 v{d[static_cast<std::size_t>(offset)], d[static_cast<std::size_t>(offset + 1)],
               d[static_cast<std::size_t>(offset + 2)]};
    auto dot = [&v](const V3& e) { return e[0] * v[0] + e[1] * v[1] + e[2] * v[2]; };
    return V3{dot(e1), dot(e2), dot(e3)};
  };
  // t are the local end translations and r the local end rotations.
  const V3 t1 = local(d1, 0), t2 = local(d2, 0), r1 = local(d1, 3), r2 = local(d2, 3);
  // The lateral cubics match the end deflections and the end slopes, which are the rotation about
  // z for y and minus the rotation about y for z. Example: L = 2, zero translations and r1z = r2z
  // = θ give A3 = θ/2 and A2 = -1.5θ. This yields y(0.5) = 0.1875θ, y(1) = 0 and y(1.5) =
  // -0.1875θ, an S-curve.
  const double A3 = ((r2[2] + r1[2]) * L - 2.0 * (t2[1] - t1[1])) / (L * L * L);
  const double A2 = ((t2[1] - t1[1]) - r1[2] * L - A3 * L * L * L) / (L * L);
  const double B3 = -(2.0 * (t2[2] - t1[2]) + (r2[1] + r1[1]) * L) / (L * L * L);
  const double B2 = ((t2[2] - t1[2]) + r1[1] * L - B3 * L * L * L) / (L * L);
  std::vector<ShapePoint> points;
  // The end points take the global end translations directly, which equal the cubic's end values.
  points.push_back(ShapePoint{ToFloat(p1), {d1[0], d1[1], d1[2]}});
  for (int k = 1; k < segments; ++k) {
    const double s = k * L / segments;
    const double ax = t1[0] + s * (t2[0] - t1[0]) / L;
    const double ay = ((A3 * s + A2) * s + r1[2]) * s + t1[1];
    const double az = ((B3 * s + B2) * s - r1[1]) * s + t1[2];
    ShapePoint p;
    for (std::size_t i = 0; i < 3; ++i) {
      p.base[i] = static_cast<float>(p1[i] + s / L * c[i]);
      // The base steps evenly along the chord, and the local displacement is turned back to global
      // axes as e1·ax + e2·ay + e3·az.
      p.move[i] = static_cast<float>(e1[i] * ax + e2[i] * ay + e3[i] * az);
    }
    points.push_back(p);
  }
  points.push_back(ShapePoint{ToFloat(p2), {d2[0], d2[1], d2[2]}});
  return points;
}

std::vector<std::vector<ShapePoint>> ShapeLines(const Model& model, const std::vector<std::array<float, 6>>& values,
                                                int segments) {
  std::vector<std::vector<ShapePoint>> lines;
  const ResultsFileContents& results = TheResults();
  // Static, so the reference returned for an uncovered node stays valid; such nodes get zero
  // displacement.
  static const std::array<float, 6> none{};
  auto at = [&values](int node) -> const std::array<float, 6>& {
    return node >= 1 && node < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(node)] : none;
  };
  for (int e = 1; e <= results.elementCount; ++e) {
    const AnalysisElement& element = results.elements[static_cast<std::size_t>(e)];
    // Elements run from 1 to elementCount. Any element with an end outside the model's nodes is
    // left out, so the line count can be smaller than the element count.
    if (element.node1 < 1 || element.node2 < 1 || element.node1 > model.nodes.count || element.node2 > model.nodes.count)
      continue;
    const V3 p1 = Point(model.nodes[element.node1]), p2 = Point(model.nodes[element.node2]);
    const auto& d1 = at(element.node1);
    const auto& d2 = at(element.node2);
    const auto kind = static_cast<ElementType>(element.kind);
    if (kind == ElementType::Pipe || kind == ElementType::Beam) {
      lines.push_back(BeamShapePoints(ToFloat(p1), ToFloat(p2), d1, d2, segments));
      continue;
    }
    const LayoutRow* row = element.row >= 1 && element.row <= model.rowCount ? &model.row(element.row) : nullptr;
    // The arc needs the element's layout row to hold a Bend with a positive radius. A bend drawn
    // with 1 segment, which the animation uses from 150 elements on, or one without such a row, is
    // drawn straight.
    const auto* bend = row != nullptr ? dynamic_cast<const Bend*>(row->element.get()) : nullptr;
    if (kind == ElementType::Bend && segments > 1 && bend != nullptr && bend->radius > 0.0f) {
      lines.push_back(BendPoints(model, *bend, element.node1, element.node2, d1, d2, segments));
      continue;
    }
    lines.push_back(StraightPoints(p1, p2, d1, d2));
  }
  return lines;
}

// Example: 60 elements give 4 segments each; 150 or more give straight lines.
int AnimationSegments(int elements) {
  if (elements < 25) return 8;
  if (elements < 50) return 6;
  if (elements < 100) return 4;
  if (elements < 150) return 2;
  return 1;
}

// Example: 10 elements give 24 frames, which the deflected animation doubles to 48.
int AnimationFrames(int elements) {
  if (elements < 8) return 32;
  if (elements <= 11) return 24;
  return 20;
}

void ShowModeShape() {
  // Without modes nothing changes. Calling it while shown rebuilds the shape, which is how
  // ShapeSourceChanged and RefreshShape use it.
  if (ResultModeCount() == 0) return;
  // The still shape and the animation share one overlay, so the animation ends first.
  StopAnimation();
  g_ModeShown = true;
  g_DeflectedShown = false;
  ShowStill();
  SetItemText(kShapeCommand, ShapeItemText());
}

void HideModeShape() {
  if (!g_ModeShown) return;
  g_ModeShown = false;
  EndStill();
  SetItemText(kShapeCommand, ShapeItemText());
}

void ShowDeflectedShape() {
  if (TheResultCases().count == 0) return;
  StopAnimation();
  g_DeflectedShown = true;
  g_ModeShown = false;
  ShowStill();
  SetItemText(kShapeCommand, ShapeItemText());
}

void HideDeflectedShape() {
  if (!g_DeflectedShown) return;
  g_DeflectedShown = false;
  EndStill();
  SetItemText(kShapeCommand, ShapeItemText());
}

// Over any table other than a mode table or a displacement table, nothing happens.
void ToggleShape() {
  if (ModeView()) {
    if (g_ModeShown) HideModeShape();
    else ShowModeShape();
  } else if (DisplacementView()) {
    if (g_DeflectedShown) HideDeflectedShape();
    else ShowDeflectedShape();
  }
}

void StartAnimation() {
  const bool mode = ModeView();
  if (!mode && !DisplacementView()) return;
  if (mode ? ResultModeCount() == 0 : TheResultCases().count == 0) return;
  // Any running animation and still shape go first, so the new overlay is the only one. The still
  // flags end up false for the whole run.
  StopAnimation();
  HideHighlight();
  HideModeShape();
  HideDeflectedShape();
  StopPainting();
  LoadShownValues();
  const int elements = TheResults().elementCount;
  std::shared_ptr<ShapeOverlay> overlay = MakeOverlay(AnimationSegments(elements), true);
  const float amplitude = MagnificationFor(*overlay);
  // Installed at scale 0, the rest position, before the thread starts changing it.
  SetShapeOverlay(overlay, 0.0f);
  Animation& animation = TheAnimation();
  // Held while the thread's parameters are stored and the thread is created, so that a Stop or
  // Pause from the graphics thread sees them complete.
  std::unique_lock<std::recursive_mutex> control(animation.control);
  animation.stop = false;
  animation.deflected = !mode;
  animation.paused = false;
  int frames = AnimationFrames(elements);
  double range = 2.0 * std::numbers::pi;
  if (!mode) {
    // Example with 30 elements: a mode takes 20 frames over one cycle, and a deflected shape 40
    // frames over a quarter wave. At 30 ms a frame that is about 0.6 s and 1.2 s, plus drawing
    // time.
    frames *= 2;
    range = std::numbers::pi / 2.0;
  }
  animation.amplitude = amplitude;
  animation.frames = frames;
  animation.range = range;
  try {
    animation.thread = std::thread(AnimationLoop, std::ref(animation), amplitude, frames, range, !mode);
  } catch (const std::system_error&) {
    // Released before the window calls, as in StopAnimation. The thread failed, so running stays
    // false.
    control.unlock();
    ClearShapeOverlay();
    ShowErrorMessage(GraphicsFrame().window, "Unable to create Animation thread");
    return;
  }
  animation.running = true;
  control.unlock();
  PressButton(kAnimationCommand, true);
  SetItemText(kAnimationCommand, AnimationItemText());
  ShowResultPictureTitle();
}

void StopAnimation() {
  Animation& animation = TheAnimation();
  {
    // Only the thread's own state under the lock: what follows talks to
    // the windows of both threads.
    std::lock_guard<std::recursive_mutex> control(animation.control);
    // Cleared even when nothing runs. When paused, the thread is already joined, so only running
    // is reset.
    animation.paused = false;
    if (!animation.running) return;
    {
      // Set under the wait's mutex so that WaitOrStop's predicate cannot miss it.
      std::lock_guard<std::mutex> lock(animation.lock);
      animation.stop = true;
    }
    animation.wake.notify_all();
    if (animation.thread.joinable()) animation.thread.join();
    animation.running = false;
  }
  ClearShapeOverlay();
  PressButton(kAnimationCommand, false);
  SetItemText(kAnimationCommand, AnimationItemText());
  ShowResultPictureTitle();
}

void PauseAnimation() {
  Animation& animation = TheAnimation();
  std::lock_guard<std::recursive_mutex> control(animation.control);
  // The running flag is kept true. The scale then freezes at full amplitude, the magnification
  // ShapeTitle reports.
  if (!animation.running || animation.paused) return;
  {
    std::lock_guard<std::mutex> lock(animation.lock);
    animation.stop = true;
  }
  animation.wake.notify_all();
  if (animation.thread.joinable()) animation.thread.join();
  animation.paused = true;
  SetShapeOverlayScale(animation.amplitude);
}

void ResumeAnimation() {
  Animation& animation = TheAnimation();
  std::lock_guard<std::recursive_mutex> control(animation.control);
  if (!animation.running || !animation.paused) return;
  // The restart begins again at frame 0, the rest position, using the stored parameters.
  animation.paused = false;
  animation.stop = false;
  try {
    animation.thread = std::thread(AnimationLoop, std::ref(animation), animation.amplitude, animation.frames,
                                   animation.range, animation.deflected);
  } catch (const std::system_error&) {
    // The shape stays still at its full deflection; Stop ends the display.
    animation.paused = true;
  }
}

void ToggleAnimation() {
  if (AnimationRunning()) StopAnimation();
  else StartAnimation();
}

// Stops the animation before hiding the still shapes.
void HideShapeDisplays() {
  StopAnimation();
  HideModeShape();
  HideDeflectedShape();
}

namespace {
// True only during RefreshKeepingShapes, so that a table close caused by the refresh leaves the
// shapes alone.
bool g_Refreshing = false;
}  // namespace

void RefreshKeepingShapes(ResultTableWindow& table) {
  g_Refreshing = true;
  RefreshShownTable(table);
  g_Refreshing = false;
}

void HideShapesOnClose() {
  if (!g_Refreshing && !ResultDisplaysKept()) HideShapeDisplays();
}

// When result displays are kept, nothing follows the change. Otherwise a still shape is rebuilt
// for the new source, and an animation is restarted unless the results frame is minimised.
void ShapeSourceChanged() {
  if (ResultDisplaysKept()) return;
  const bool animated = AnimationRunning();
  if (animated) StopAnimation();
  if (g_ModeShown) ShowModeShape();
  else if (g_DeflectedShown) ShowDeflectedShape();
  if (animated && !IsIconic(ResultsFrame().window)) StartAnimation();
}

std::string CheckMagnification(const std::string& text, float largest, float& value) {
  float read = 0.0f;
  std::string trimmed = text;
  TrimBlanks(trimmed);
  // Empty, unparsable and negative texts are refused. Zero passes and makes MagnificationFor
  // compute the default again.
  if (trimmed.empty() || ParseReal(trimmed, read) != 0 || read < 0.0f) return FormatFieldError("Magnification", trimmed, "is invalid");
  // Example: with a largest of 500, "800" gives 500 without a message; a largest of 0 sets no
  // limit here.
  if (largest > 0.0f && read > largest) read = largest;
  value = read;
  return {};
}

namespace {

// One helper shared by the dialog's procedure and its functions.
DialogHelper& Helper() {
  static DialogHelper helper;
  return helper;
}

// The field shows the magnification in whole units, bound to the value it
// stands for: an OK or Apply that leaves it as shown keeps that value.
void ShowMagnificationText() {
  // Example: 25.4 is shown as "25" but stays bound to 25.4; 0 shows an empty field.
  const std::string text = g_Magnification == 0.0f ? std::string() : FormatFixedWidthTrim(g_Magnification, 10, 0);
  Helper().DialogSetNumberText(kMagnificationField, text, kShownPlainNumber, g_Magnification);
}

// Rebuilds whichever display is on. An animation is restarted so that it takes the new amplitude.
void RefreshShape() {
  if (g_ModeShown) ShowModeShape();
  else if (AnimationRunning()) {
    StopAnimation();
    StartAnimation();
  } else if (g_DeflectedShown) ShowDeflectedShape();
}

bool ApplyMagnification(HWND dialog) {
  // An unedited field keeps the exact value, so a rounded text never replaces it.
  if (FieldAsShown(dialog, kMagnificationField)) return true;
  float value = 0.0f;
  const std::string message =
      CheckMagnification(Helper().DialogReadItemText(kMagnificationField), g_MaxMagnification, value);
  if (!message.empty()) {
    ShowErrorMessage(dialog, message);
    SetFocus(GetDlgItem(dialog, kMagnificationField));
    // Returns false so that OK leaves the dialog open with the field focused.
    return false;
  }
  g_Magnification = value;
  RefreshShape();
  return true;
}

INT_PTR MagnificationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG:
      Helper().DialogBind(dialog);
      ShowMagnificationText();
      Helper().DialogSelectAndFocus(kMagnificationField);
      CenterDialogOnFrame(dialog, IDOK);
      // Returns FALSE because the helper has already placed the focus on the field.
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kApplyButton: ApplyMagnification(dialog); return TRUE;
        case IDOK:
          if (ApplyMagnification(dialog)) EndDialog(dialog, 1);
          return TRUE;
        // Zeroing both values makes the refresh compute the default and its limit, which the field
        // then shows.
        case kResetButton: {
          g_Magnification = 0.0f;
          g_MaxMagnification = 0.0f;
          RefreshShape();
          const ShownRefill refill(dialog);
          ShowMagnificationText();
          return TRUE;
        }
        // Cancel does not undo values already applied.
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

void MagnificationDialog(HWND owner) {
  // Opens the dialog modally on the owner window, after StopPainting.
  StopPainting();
  DialogBox(InstanceHandle, "MAGNIFICATION_DIALOG", owner, MagnificationDialogProc);
}
