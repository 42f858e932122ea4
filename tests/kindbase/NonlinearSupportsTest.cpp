// Guides, limit stops, skewed restraints, generic supports and snubbers
// through the analysis driver, against hand calculations (0.1 % unless
// said): an axial stop closing its gap under a temperature rise, rigid and
// elastic; a cantilever propped by a guide with friction (the lateral load
// 3wL/8, the friction against the growth, and a growth too small to
// overcome the friction that sticks); a +Y stop at the end of a run on a
// riser that lifts off when hot and bears load when cold; a guide whose
// gap closes under weight; a rotational skewed restraint and one between
// two nodes; a generic support's F = K u with coupling; a snubber that is
// absent from weight and thermal cases, and holds only the seismic part of
// the static case without a code; a stop and a guide stuck by friction
// reporting the friction that holds the pipe; a hanger beside a stop or a
// gapped guide sized with the pipe where the weight leaves it, resting at
// the limit or clear of a hold-down. The 4.5-inch pipe and the results read
// back are those of AnalysisTesting.h.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include "analysis/AnalysisTesting.h"
#include "analysis/FrameOracle.h"
#include "analysis/SupportBalance.h"
#include "analysis/NonlinearIteration.h"
#include "elements/ConcentratedMass.h"
#include "files/BatchImport.h"
#include "kindbase/NonlinearConvergence.h"
#include "loads/Force.h"
#include "model/MakeModel.h"
#include "model/RowOperations.h"
#include "records/Spectrum.h"
#include "services/LoadCaseTypes.h"
#include "services/TempFiles.h"
#include "services/Units.h"
#include "supports/Anchor.h"
#include "supports/GenericSupport.h"
#include "supports/Hanger.h"
#include "supports/Guide.h"
#include "supports/LimitStop.h"
#include "supports/Restraint.h"
#include "supports/SkewedRestraint.h"
#include "supports/Snubber.h"

namespace {

using namespace analysis_testing;

constexpr double kTolerance = 1.0e-3;

// Records the iteration texts and counts the assemblies.
class RecordingProgress : public AnalysisProgress {
 public:
  void ShowText(ProgressArea area, const std::string& text) override {
    if (area == ProgressArea::Iteration) iterations.push_back(text);
    if (area == ProgressArea::Misconvergence) misconvergence.push_back(text);
    if (area == ProgressArea::Phase && text == "Assembling supports") ++assemblies;
    if (area == ProgressArea::Phase && text == "Assembling elements") ++elementAssemblies;
  }
  std::vector<std::string> iterations, misconvergence;
  int assemblies = 0, elementAssemblies = 0;
};

// The run of `model`, whose supports must balance its loads
// (SupportBalance.h): a recovery that loses or invents a load fails at
// once.
RunResults AnalyseBalanced(Model& model) {
  RunResults run = AnalyseAndRead(model);
  ExpectStaticCasesBalance(model, run);
  return run;
}

class NonlinearSupportsTest : public ::testing::Test {
 protected:
  // A case that never settles is accepted and named, as in a batch run,
  // rather than asked about.
  void SetUp() override { g_NonlinearAutoAccept = true; }
  ~NonlinearSupportsTest() override { g_NonlinearAutoAccept = false; }
  void TearDown() override {
    std::filesystem::remove(ResultsPathOf(path_));
    InitEmptyModel(TheModel(), AnalysisOptions());
    unsetenv("QVITER");
  }
  template <typename Kind>
  static Kind& Put(Model& model, int row, DataType type) {
    PutItem(model, row, type);
    return static_cast<Kind&>(*model.row(row).item);
  }
  static std::array<float, 6> NodeValues(const CaseBlock& block, const Model& model, NodeId node) {
    return block.nodes.at(static_cast<std::size_t>(FindNodeIndex(model.nodes, node)));
  }
  // Imports, into an empty model, a line of 6-inch standard pipe full of
  // water (T1 300 F) with the given code, seismic section and layout rows
  // after the first, and runs it.
  RunResults ImportAndRun(const std::string& code, const std::string& seismic, const std::string& rows) {
    TearDown();
    std::istringstream input("Line\nOPTIONS\n" + code +
                             "\nMATERIAL\nA1,0.283\nA1,70,29.5E6,6.07E-6,20000\nA1,700,25.5E6,7.44E-6,16500\n"
                             "PIPE\nS1,6.625,0.280\nLOADS\nL1,300,0,1\n" +
                             seismic + "LAYOUT\nF10,KA,MA1,PS1,CL=L1\n" + rows);
    std::vector<std::string> log;
    ReadModelBatchFile(input, TheModel(), log);
    g_UnitsSettings = UnitsSettings{};
    TheModel().path = path_;
    return AnalyseBalanced(TheModel());
  }
  // The support row at a node of an imported model.
  static int SupportRow(NodeId node) {
    const Model& model = TheModel();
    for (int row = 1; row <= model.rowCount; ++row)
      if (model.row(row).item != nullptr && model.nodes[model.row(row).endNode].id == node) return row;
    return 0;
  }
  static const CaseBlock& CaseOfType(const RunResults& run, int type) {
    std::size_t k = 1;
    while (k + 1 < run.contents.cases.size() && run.contents.cases[k].type != type) ++k;
    return run.cases.at(k - 1);
  }
  std::string path_ = TempFolder() + "/nonlinear-supports.mod";
};

// From 10 (anchor), pipe to 20 (+L in X) with an axial stop at 20.
void AxialStopModel(Model& model, const std::string& path, double L, float gap, float stiffness) {
  StartModel(model, 470.0, 0.0, path);
  PipeRow(model, 10, ElementType::From, 0.0f);
  PutItem(model, 1, DataType::Anchor);
  PipeRow(model, 20, ElementType::Pipe, static_cast<float>(L));
  PutItem(model, 2, DataType::LimitStop);
  auto& stop = static_cast<LimitStop&>(*model.row(2).item);
  stop.dirX = 1.0f;
  stop.upperLimit = gap;
  stop.stiffness = stiffness;
  MakeModel(model);
  SetCases(model, {8});
}

TEST_F(NonlinearSupportsTest, AnAxialStopClosesItsGapUnderATemperatureRise) {
  const SectionValues s = Pipe4();
  const double L = 100.0, growth = kAlpha * 400.0 * L, g = 0.1;
  ASSERT_LT(g, growth);
  Model& model = TheModel();
  AxialStopModel(model, path_, L, static_cast<float>(g), 1.0e12f);
  RunResults run = AnalyseBalanced(model);
  std::vector<double> loads = SupportValues(run, run.cases[0], 2);
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_TRUE(Within(loads[0], kE * s.A * (growth - g) / L, kTolerance));
  EXPECT_EQ(loads[1], 0.0);
  EXPECT_TRUE(Within(NodeValues(run.cases[0], model, 20)[0], g, kTolerance));

  // An elastic stop: the spring and the pipe in series.
  const double K = 2.0e5;
  AxialStopModel(model, path_, L, static_cast<float>(g), static_cast<float>(K));
  run = AnalyseBalanced(model);
  loads = SupportValues(run, run.cases[0], 2);
  const double load = (growth - g) / (1.0 / K + L / (kE * s.A));
  EXPECT_TRUE(Within(loads[0], load, kTolerance));
  EXPECT_TRUE(Within(NodeValues(run.cases[0], model, 20)[0], g + load / K, kTolerance));
}

// From 10 (anchor), pipe to 20 (+L in X) with a rigid guide at 20.
Guide& GuidedCantilever(Model& model, const std::string& path, double L, double t1, float mu) {
  StartModel(model, t1, kDensity, path);
  PipeRow(model, 10, ElementType::From, 0.0f);
  PutItem(model, 1, DataType::Anchor);
  PipeRow(model, 20, ElementType::Pipe, static_cast<float>(L));
  PutItem(model, 2, DataType::Guide);
  auto& guide = static_cast<Guide&>(*model.row(2).item);
  guide.frictionCoefficient = mu;
  MakeModel(model);
  SetCases(model, {8});
  return guide;
}

TEST_F(NonlinearSupportsTest, AGuideWithFrictionPropsTheCantileverAndResistsItsGrowth) {
  const SectionValues s = Pipe4();
  const double L = 300.0, w = kDensity * s.A, mu = 0.3;
  Model& model = TheModel();
  GuidedCantilever(model, path_, L, 470.0, static_cast<float>(mu));
  RunResults run = AnalyseBalanced(model);
  std::vector<double> loads = SupportValues(run, run.cases[0], 2);  // axial, lateral 1 (up), lateral 2
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_TRUE(Within(-loads[1], 3.0 * w * L / 8.0, 0.01));
  EXPECT_TRUE(Within(std::fabs(loads[0]), mu * 3.0 * w * L / 8.0, 0.01));
  // The friction holds the pipe back: the load follows the growth (+X).
  EXPECT_GT(loads[0], 0.0);
  EXPECT_GT(NodeValues(run.cases[0], model, 20)[0], 0.0);

  // A growth whose full restraint is below the friction sticks and carries
  // it all.
  GuidedCantilever(model, path_, L, 70.01, static_cast<float>(mu));
  run = AnalyseBalanced(model);
  loads = SupportValues(run, run.cases[0], 2);
  const double deltaT = static_cast<double>(70.01f) - 70.0;
  ASSERT_LT(kE * s.A * kAlpha * deltaT, mu * 3.0 * w * L / 8.0);
  EXPECT_TRUE(Within(loads[0], kE * s.A * kAlpha * deltaT, kTolerance));
}

// From 10 (anchor), riser to 20 (+H in Y), run to 30 (+L in X) with a +Y
// stop at 30 (lower limit 0, no upper limit).
void RiserModel(Model& model, const std::string& path, double H, double L) {
  StartModel(model, 470.0, kDensity, path);
  PipeRow(model, 10, ElementType::From, 0.0f);
  PutItem(model, 1, DataType::Anchor);
  PipeRow(model, 20, ElementType::Pipe, 0.0f, static_cast<float>(H));
  PipeRow(model, 30, ElementType::Pipe, static_cast<float>(L));
  PutItem(model, 3, DataType::LimitStop);
  auto& stop = static_cast<LimitStop&>(*model.row(3).item);
  stop.dirY = 1.0f;
  stop.lowerLimit = 0.0f;
  MakeModel(model);
  SetCases(model, {1, 8});
}

TEST_F(NonlinearSupportsTest, AVerticalStopLetsTheHotRunLiftOffAndCarriesItCold) {
  const SectionValues s = Pipe4();
  const double H = 120.0, L = 60.0, w = kDensity * s.A;
  const double EI = kE * s.I, EA = kE * s.A, GA = s.G * s.A;
  Model& model = TheModel();
  RiserModel(model, path_, H, L);
  RecordingProgress progress;
  RunAnalysis(model, progress);
  RunResults run = AnalyseBalanced(model);
  ASSERT_EQ(run.cases.size(), 2u);

  // Operating: the riser's growth lifts the end off the stop.
  const double sag = w * std::pow(L, 4) / (8 * EI) + w * std::pow(L, 3) * H / (2 * EI) + (w * L * H + w * H * H / 2) / EA;
  const double rise = kAlpha * 400.0 * H - sag;
  ASSERT_GT(rise, 0.0);
  EXPECT_TRUE(Within(NodeValues(run.cases[1], model, 30)[1], rise, 0.005));
  EXPECT_EQ(SupportValues(run, run.cases[1], 3)[0], 0.0);

  // Sustained: the end rests on the stop, which takes the reaction of a
  // frame propped at its end.
  const double droop = sag + s.shear * w * L * L / (2 * GA);
  const double flexibility = std::pow(L, 3) / (3 * EI) + L * L * H / EI + H / EA + s.shear * L / GA;
  EXPECT_TRUE(Within(SupportValues(run, run.cases[0], 3)[0], -droop / flexibility, 0.005));
  EXPECT_NEAR(NodeValues(run.cases[0], model, 30)[1], 0.0, 1.0e-6);
}

// From 10 (anchor), pipe to 20 (+100 in X) with a +Y stop at 20 (lower
// limit 0, friction 0.3) or a guide with the same friction, and 10 000 lb
// on a Location row at 20, at 71.5 F (1.5 above the reference): the weight
// presses the pipe onto the support, whose friction (3 000 lb and more)
// holds the end against a growth that a full restraint stops with
// E A alpha dT = 2.9e7 x 3.174 x 6.5e-6 x 1.5 = 897.46 lb. Stuck, the
// support moves by 1e-9 in, and its friction is the anchor's axial load.
TEST_F(NonlinearSupportsTest, ASupportStuckByFrictionReportsTheFrictionThatHoldsThePipe) {
  const SectionValues s = Pipe4();
  const double L = 100.0, deltaT = 1.5, held = kE * s.A * kAlpha * deltaT;
  EXPECT_NEAR(held, 897.46, 0.005);
  for (const DataType type : {DataType::LimitStop, DataType::Guide}) {
    SCOPED_TRACE(static_cast<int>(type));
    Model& model = TheModel();
    StartModel(model, 70.0 + deltaT, kDensity, path_);
    PipeRow(model, 10, ElementType::From, 0.0f);
    PutItem(model, 1, DataType::Anchor);
    PipeRow(model, 20, ElementType::Pipe, static_cast<float>(L));
    if (type == DataType::LimitStop) {
      auto& stop = Put<LimitStop>(model, 2, type);
      stop.dirY = 1.0f;
      stop.lowerLimit = 0.0f;
      stop.frictionCoefficient = 0.3f;
    } else {
      Put<Guide>(model, 2, type).frictionCoefficient = 0.3f;
    }
    const int location = PipeRow(model, 20, ElementType::Location, 0.0f);
    Put<ConcentratedMass>(model, location, DataType::ConcentratedMass).weight = 10000.0f;
    MakeModel(model);
    SetCases(model, {8});
    const RunResults run = AnalyseAndRead(model);
    const std::vector<double> anchor = SupportValues(run, run.cases[0], 1);
    const std::vector<double> support = SupportValues(run, run.cases[0], 2);
    EXPECT_TRUE(Within(std::fabs(anchor[0]), held, 1.0e-4));
    EXPECT_LT(std::fabs(NodeValues(run.cases[0], model, 20)[0]), 1.0e-6);
    // The stop's friction (its second value) and the guide's axial load
    // (its first) are the load that holds the pipe.
    const double friction = type == DataType::LimitStop ? support.at(1) : std::fabs(support.at(0));
    EXPECT_TRUE(Within(friction, held, 1.0e-4));
  }
}

TEST_F(NonlinearSupportsTest, AGuideGapClosesUnderWeight) {
  const SectionValues s = Pipe4();
  const double L = 300.0, w = kDensity * s.A, g = 1.0;
  Model& model = TheModel();
  Guide& guide = GuidedCantilever(model, path_, L, 70.0, 0.0f);
  guide.gap = static_cast<float>(g);
  SetCases(model, {1});
  const RunResults run = AnalyseBalanced(model);
  const double EI = kE * s.I, GA = s.G * s.A;
  const double free = w * std::pow(L, 4) / (8 * EI) + s.shear * w * L * L / (2 * GA);
  const double flexibility = std::pow(L, 3) / (3 * EI) + s.shear * L / GA;
  ASSERT_GT(free, g);
  const std::vector<double> loads = SupportValues(run, run.cases[0], 2);
  EXPECT_TRUE(Within(-loads[1], (free - g) / flexibility, kTolerance));
  EXPECT_TRUE(Within(NodeValues(run.cases[0], model, 20)[1], -g, kTolerance));
  EXPECT_EQ(loads[0], 0.0);
  EXPECT_EQ(loads[2], 0.0);
}

V3 Scale(const V3& v, double s) { return {v[0] * s, v[1] * s, v[2] * s}; }
V3 Add(const V3& a, const V3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

// The riser of the round gap: 10 (anchor) up 120 in to 15 (a guide of gap
// `gap`), up 120 to 20, 120 along X to 30 (a designed hanger when given
// weight), 120 along Z to 40 (anchor), 450 F; the riser leaning by `lean`
// radians towards X turned by `azimuth` about the vertical; written turned
// by `turn` about the vertical, with Y or Z vertical. Frame takes a vector
// of the system as drawn unturned (Y up) to the model's axes.
struct TurnedRiser {
  double turn = 0.0;
  bool zVertical = false;
  float gap = 0.05f;
  double lean = 0.0, azimuth = 0.0;
  V3 Riser() const {
    return {120 * std::sin(lean) * std::cos(azimuth), 120 * std::cos(lean), 120 * std::sin(lean) * std::sin(azimuth)};
  }
  V3 Frame(const V3& v) const {
    const double c = std::cos(turn), s = std::sin(turn);
    const V3 turned{c * v[0] + s * v[2], v[1], -s * v[0] + c * v[2]};
    return zVertical ? V3{turned[0], -turned[2], turned[1]} : turned;
  }
  V3 Back(const V3& v) const {  // the inverse of Frame
    const V3 up = zVertical ? V3{v[0], v[2], -v[1]} : v;
    const double c = std::cos(turn), s = std::sin(turn);
    return {c * up[0] - s * up[2], up[1], s * up[0] + c * up[2]};
  }
  void Build(Model& model, const std::string& path, double density, const std::vector<int>& cases) const {
    StartModel(model, 450.0, density, path);
    model.options.ZVertical = zVertical ? 1 : 0;
    PipeRow(model, 10, ElementType::From, 0.0f);
    PutItem(model, 1, DataType::Anchor);
    const std::pair<NodeId, V3> legs[] = {{15, Riser()}, {20, Riser()}, {30, {120, 0, 0}}, {40, {0, 0, 120}}};
    for (const auto& [node, leg] : legs) {
      const V3 d = Frame(leg);
      PipeRow(model, node, ElementType::Pipe, static_cast<float>(d[0]), static_cast<float>(d[1]),
              static_cast<float>(d[2]));
    }
    PutItem(model, 2, DataType::Guide);
    static_cast<Guide&>(*model.row(2).item).gap = gap;
    if (density != 0.0) PutItem(model, 4, DataType::Hanger);
    PutItem(model, 5, DataType::Anchor);
    MakeModel(model);
    SetCases(model, cases);
  }
};

// What the weightless riser of TurnedRiser (as drawn) bears at 15 by an
// own solution: holding the frame at 10, the complementary energy of its
// legs gives the free movement u0 at 15 with 40 anchored and the
// flexibility C there, on l1 (the upward perpendicular to the riser) and
// l2 = riser x l1. The clearance is the square of the gaps with its
// corners rounded by r (r = g: a circle): the pipe bears on a corner c of
// the square of half-width g - r where (r I + p C) n = u0 - c, |n| = 1, p
// the guide's load, or on a flat side. Then anchor 10's loads by statics.
struct RiserBearing {
  double p = 0.0;
  std::array<double, 2> u{};         // 15's movement on l1, l2
  V3 l1{}, l2{};
  std::array<double, 6> anchor10{};  // the loads on it
};

RiserBearing BearingOfTheRiser(const TurnedRiser& riser, double r) {
  const double g = riser.gap, strain = kAlpha * (450.0 - 70.0);
  const V3 a = Scale(riser.Riser(), 1.0 / 120), p10{0, 0, 0}, p15 = riser.Riser(), p20 = Scale(p15, 2.0);
  const V3 p30 = Add(p20, {120, 0, 0}), p40 = Add(p30, {0, 0, 120});
  const std::vector<PathSegment> path = {Straight(p10, p15), Straight(p15, p20), Straight(p20, p30),
                                         Straight(p30, p40)};
  const double sG = 120.0, sB = 480.0;
  std::array<std::array<double, 6>, 6> Fbb{};
  std::array<std::array<double, 6>, 3> Fgb{};  // translations at 15 from loads at 40
  std::array<std::array<double, 3>, 3> Fgg{};
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) Fbb[i][j] = PathFlexibility(path, sB, i, sB, j);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 6; ++j) Fgb[i][j] = PathFlexibility(path, sG, i, sB, j);
    for (int j = 0; j < 3; ++j) Fgg[i][j] = PathFlexibility(path, sG, i, sG, j);
  }
  // The reactions at 40 that hold it against a load `q` at 15 (and the
  // growth when `grow`): Fbb R = -(delta40 + Fbg q).
  const auto held = [&](const V3& q, bool grow) {
    std::array<double, 6> b{};
    for (int i = 0; i < 6; ++i) {
      b[i] = -(i < 3 && grow ? strain * (p40[i] - p10[i]) : 0.0);
      for (int k = 0; k < 3; ++k) b[i] -= Fgb[k][i] * q[k];  // Fbg = Fgb transposed
    }
    return Solve6(Fbb, b);
  };
  const auto at15 = [&](const V3& q, bool grow) {
    const std::array<double, 6> R = held(q, grow);
    V3 u{};
    for (int i = 0; i < 3; ++i) {
      u[i] = grow ? strain * (p15[i] - p10[i]) : 0.0;
      for (int k = 0; k < 6; ++k) u[i] += Fgb[i][k] * R[k];
      for (int k = 0; k < 3; ++k) u[i] += Fgg[i][k] * q[k];
    }
    return u;
  };
  RiserBearing out;
  const double h = std::hypot(a[0], a[2]);
  out.l1 = h > 0.0 ? V3{-a[0] * a[1] / h, h, -a[2] * a[1] / h} : V3{-1, 0, 0};
  out.l2 = Cross3(a, out.l1);
  const V3 lateral[2] = {out.l1, out.l2};
  const V3 free = at15({0, 0, 0}, true);
  const std::array<double, 2> u0{analysis_testing::Dot3(free, out.l1), analysis_testing::Dot3(free, out.l2)};
  EXPECT_GT(std::hypot(u0[0], u0[1]), 2 * g);
  double C[2][2];
  for (int j = 0; j < 2; ++j) {
    const V3 u = at15(lateral[j], false);
    C[0][j] = analysis_testing::Dot3(u, out.l1);
    C[1][j] = analysis_testing::Dot3(u, out.l2);
  }
  const double half = g - r, s1 = u0[0] < 0 ? -1 : 1, s2 = u0[1] < 0 ? -1 : 1;
  const double c1 = s1 * half, c2 = s2 * half;
  // |(r I + p C)^-1 (u0 - c)| falls as p grows: bisection for 1.
  const auto normal = [&](double p) {
    const double e = r + p * C[0][0], b = p * C[0][1], c = p * C[1][0], d = r + p * C[1][1], det = e * d - b * c;
    const double v1 = u0[0] - c1, v2 = u0[1] - c2;
    return std::array<double, 2>{(d * v1 - b * v2) / det, (e * v2 - c * v1) / det};
  };
  double low = 0.0, high = 1.0e7;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (low + high);
    const std::array<double, 2> n = normal(mid);
    (std::hypot(n[0], n[1]) > 1.0 ? low : high) = mid;
  }
  std::array<double, 2> n = normal(low), P{-low * n[0], -low * n[1]};
  out.u = {c1 + r * n[0], c2 + r * n[1]};
  if (half > 0.0 && !(n[0] * s1 >= 0.0 && n[1] * s2 >= 0.0)) {
    // A flat side: the one whose face the pipe reaches with the other
    // direction inside the square.
    for (int i = 0; i < 2; ++i) {
      const int j = 1 - i;
      const double face = (i == 0 ? s1 : s2) * g, Pi = (face - u0[i]) / C[i][i], uj = u0[j] + C[j][i] * Pi;
      if (std::fabs(uj) > half) continue;
      P = {i == 0 ? Pi : 0.0, i == 0 ? 0.0 : Pi};
      out.u = {i == 0 ? face : uj, i == 0 ? uj : face};
    }
  }
  out.p = std::hypot(P[0], P[1]);
  const V3 load = Add(Scale(out.l1, P[0]), Scale(out.l2, P[1]));  // on the pipe at 15
  const std::array<double, 6> R = held(load, true);
  // The loads on anchor 10: what the pipe puts on it, the reactions at 40
  // and 15 carried to 10 (the negative of the anchor's hold on the pipe).
  const V3 F40{R[0], R[1], R[2]};
  const V3 m40 = Cross3(Sub(p40, p10), F40), m15 = Cross3(Sub(p15, p10), load);
  out.anchor10 = {R[0] + load[0], R[1] + load[1], R[2] + load[2],
                  R[3] + m40[0] + m15[0], R[4] + m40[1] + m15[1], R[5] + m40[2] + m15[2]};
  return out;
}

// The program's loads and movement of a weightless riser against the own
// solution with rounding r, turned back into the system as drawn.
void ExpectTheBearing(const TurnedRiser& writing, const std::string& path, double r) {
  const RiserBearing expected = BearingOfTheRiser(writing, r);
  Model& model = TheModel();
  writing.Build(model, path, 0.0, {8});
  ClearUnconvergedCases();
  const RunResults run = AnalyseBalanced(model);
  EXPECT_TRUE(UnconvergedCases().empty());
  const std::vector<double> loads = SupportValues(run, run.cases[0], 1);
  const V3 force = writing.Back({loads[0], loads[1], loads[2]}), moment = writing.Back({loads[3], loads[4], loads[5]});
  const double scale = std::max({std::fabs(expected.anchor10[3]), std::fabs(expected.anchor10[4]),
                                 std::fabs(expected.anchor10[5])});
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Within(force[i], expected.anchor10[i], kTolerance, 1e-3 * expected.p)) << i << " " << force[i];
    EXPECT_TRUE(Within(moment[i], expected.anchor10[i + 3], kTolerance, 1e-3 * scale)) << i << " " << moment[i];
  }
  const std::vector<double> guide = SupportValues(run, run.cases[0], 2);
  EXPECT_TRUE(Within(std::hypot(guide[1], guide[2]), expected.p, kTolerance)) << std::hypot(guide[1], guide[2]);
  const int node = FindNodeIndex(model.nodes, 15);
  const std::array<float, 6> u = run.cases[0].nodes.at(static_cast<std::size_t>(node));
  const V3 moved = writing.Back({u[0], u[1], u[2]});
  EXPECT_TRUE(Within(analysis_testing::Dot3(moved, expected.l1), expected.u[0], kTolerance, 1e-5));
  EXPECT_TRUE(Within(analysis_testing::Dot3(moved, expected.l2), expected.u[1], kTolerance, 1e-5));
}

// A guide on a vertical pipe has no orientation in its input: its gap is a
// round clearance, the pipe touching it when its lateral movement passes g
// and pressed back along that movement (own solution: p = 226.7 lb, anchor
// 10 F (46.44, -142.19, 45.25) lb, M (1,037.8, 963.8, -607.7) in-lb).
// Turned 30 and 90 degrees, and with Z vertical, the program gives that
// answer turned with the model (the square box of the global axes gave
// two, MX -386.6 unturned and 685.1 turned 30 degrees). With weight, a
// designed hanger at 30, a gap of 0.001 in that the weight closes too and
// the modes, the hanger design, the guide's loads and the frequencies are
// one for every turn, upright and leaning 3 degrees.
TEST_F(NonlinearSupportsTest, AGuideOnAVerticalPipeHasARoundClearance) {
  for (const TurnedRiser& writing : {TurnedRiser{0.0, false}, TurnedRiser{kPi / 6, false}, TurnedRiser{kPi / 2, false},
                                     TurnedRiser{kPi / 6, true}}) {
    SCOPED_TRACE(std::to_string(writing.turn) + (writing.zVertical ? " Z up" : " Y up"));
    ExpectTheBearing(writing, path_, writing.gap);
  }
  // With weight: the hanger designed, the loads on the guide and the
  // frequencies of the operating state, the same for every turn.
  for (const double lean : {0.0, 3.0 * kPi / 180}) {
    std::vector<double> first;
    for (const TurnedRiser& writing : {TurnedRiser{0.0, false, 0.001f, lean, 0.3},
                                       TurnedRiser{kPi / 6, false, 0.001f, lean, 0.3},
                                       TurnedRiser{0.7, true, 0.001f, lean, 0.3}}) {
      SCOPED_TRACE(std::to_string(writing.turn) + (writing.zVertical ? " Z up" : " Y up") + std::to_string(lean));
      Model& model = TheModel();
      writing.Build(model, path_, kDensity, {1, 8, 30});
      model.options.ModeCount = 4;
      const RunResults run = AnalyseBalanced(model);
      ASSERT_EQ(run.contents.hangers.size(), 1u);
      ASSERT_EQ(run.contents.modal.frequencies.size(), 4u);
      std::vector<double> values;
      for (float v : run.contents.hangers[0].design) values.push_back(v);
      for (const CaseBlock& block : run.cases) {
        const std::vector<double> guide = SupportValues(run, block, 2);
        values.push_back(std::hypot(guide[1], guide[2]));
      }
      for (float f : run.contents.modal.frequencies) values.push_back(f);
      if (first.empty()) first = values;
      ASSERT_EQ(values.size(), first.size());
      for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_TRUE(Within(values[i], first[i], 1.0e-4, 1.0e-6 * std::fabs(first[2]))) << i;
    }
  }
}

// A riser that leans a little names no direction across it either: within
// a degree of plumb its guide keeps the round clearance (leaning 0.0004 and
// 0.001 rad, where the box oriented by the lean gave 0.0705 in at 15, its
// corner, for a gap of 0.05), from 5 degrees it has the box of the vertical
// plane through it, and between its corners round off with the lean (3
// degrees: r = g / 2; 4.99 degrees: r = g / 400, where the corner's
// normal swung while the pipe stood still and the iteration stopped on a
// guide that pulled, 0.7 % off in the anchor's moments; and 5 degrees
// written in floats, a hair less, where it never settled). Against the own
// solution each time.
TEST_F(NonlinearSupportsTest, AGuideOnALeaningRiserGoesOverFromTheRoundClearanceToTheBox) {
  const double degree = kPi / 180;
  for (const auto& [lean, azimuth, r] : {std::tuple{0.0004, 0.0, 0.05}, {0.001, 0.0, 0.05}, {0.001, kPi / 4, 0.05},
                                         {3 * degree, 0.5, 0.025}, {8 * degree, 0.5, 0.0},
                                         {4.99 * degree, 3 * kPi / 4, 0.000125}, {5 * degree, kPi / 4, 0.0}}) {
    SCOPED_TRACE(std::to_string(lean) + " towards " + std::to_string(azimuth));
    ExpectTheBearing(TurnedRiser{0.4, false, 0.05f, lean, azimuth}, path_, r);
  }
}

// The point of a guide's clearance (the square of half-width g with its
// corners rounded by r) where a pipe that would stand at u0 without it
// comes to bear, C being the flexibility across the pipe there of all
// else, and the load that puts it there (on the pipe): the least of
// (u - u0)' C^-1 (u - u0) on the clearance's edge, by samples along the
// edge and golden sections about the least of them.
struct ClearanceBearing {
  std::array<double, 2> u{}, load{};
};

ClearanceBearing BearingOnTheClearance(const std::array<double, 2>& u0, const double C[2][2], double g, double r) {
  const double det = C[0][0] * C[1][1] - C[0][1] * C[1][0];
  const double S[2][2] = {{C[1][1] / det, -C[0][1] / det}, {-C[1][0] / det, C[0][0] / det}};
  const double h = g - r, side = 2 * h, quarter = side + r * kPi / 2;
  // A quarter q of the edge: the flat side across direction q (0: +1, 1:
  // +2, 2: -1, 3: -2), then the corner to the next.
  const auto edge = [&](double s) {
    static const double kN[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    s -= 4.0 * std::floor(s / 4.0);
    const int q = static_cast<int>(s) % 4;
    const double x = (s - std::floor(s)) * quarter, n1 = kN[q][0], n2 = kN[q][1];
    if (x <= side) return std::array<double, 2>{n1 * g - n2 * (x - h), n2 * g + n1 * (x - h)};
    const double a = (x - side) / r, c1 = n1 * h - n2 * h, c2 = n2 * h + n1 * h;
    return std::array<double, 2>{c1 + r * (n1 * std::cos(a) - n2 * std::sin(a)), c2 + r * (n2 * std::cos(a) + n1 * std::sin(a))};
  };
  const auto energy = [&](double s) {
    const std::array<double, 2> p = edge(s);
    const double d1 = p[0] - u0[0], d2 = p[1] - u0[1];
    return d1 * (S[0][0] * d1 + S[0][1] * d2) + d2 * (S[1][0] * d1 + S[1][1] * d2);
  };
  constexpr int kSamples = 40000;
  double best = 0.0;
  for (int i = 1; i < kSamples; ++i)
    if (energy(4.0 * i / kSamples) < energy(best)) best = 4.0 * i / kSamples;
  double low = best - 4.0 / kSamples, high = best + 4.0 / kSamples;
  for (int i = 0; i < 200; ++i) {
    const double a = low + (high - low) * 0.382, b = high - (high - low) * 0.382;
    (energy(a) < energy(b) ? high : low) = energy(a) < energy(b) ? b : a;
  }
  ClearanceBearing out;
  out.u = edge(0.5 * (low + high));
  const double d1 = out.u[0] - u0[0], d2 = out.u[1] - u0[1];
  out.load = {S[0][0] * d1 + S[0][1] * d2, S[1][0] * d1 + S[1][1] * d2};
  return out;
}

// A line of straight legs of one tube, drawn with Y up, for the frame
// oracle: from its first node at the origin, each leg to the next node;
// the first node anchored, and the last when `lastAnchored`; vertical rests
// at `rests`; a guide on a riser at `guide`, of gap g with its corners
// rounded by r and friction mu; its weight per inch, the strain of its
// temperature and forces at its nodes.
struct OracleLine {
  std::vector<std::pair<NodeId, V3>> legs;
  std::vector<std::pair<NodeId, V3>> forces;
  bool lastAnchored = false;
  std::vector<NodeId> rests;
  NodeId guide = 0;
  double g = 0.05, r = 0.05, mu = 0.0;
  double E = kE, nu = kNu, od = kOd, wall = kWall, weight = 0.0, strain = 0.0;
};

// Where the line bears on its guide, by the frame oracle: each leg's
// weight as its consistent end loads (wL/2, and wL²/12 about the axis
// across the leg and the load), the anchors and rests as springs of 1e12;
// the movement across the riser at the guide without it and its
// flexibility there give where the clearance stops it and the load
// (BearingOnTheClearance), with friction mu times that load against the
// pipe's slide along the riser, until the two agree; then those loads with
// the rest give the first anchor's.
struct LineBearing {
  V3 l1{}, l2{}, load{};      // the guide's axes (l1 up, l2 level); its load on the pipe
  double axial = 0.0;          // the friction on the pipe, along the riser
  std::array<double, 2> u{};   // the guide's node on l1, l2
  std::array<double, 6> anchor{};
};

LineBearing BearingOfTheLine(const OracleLine& line) {
  frame_oracle::Frame oracle;
  std::vector<int> at{oracle.Node({0, 0, 0})};
  const auto anchor = [&oracle](int node) {
    for (int i = 0; i < 6; ++i) oracle.Spring(node, 0, {i % 3 == 0 ? 1.0 : 0.0, i % 3 == 1 ? 1.0 : 0.0, i % 3 == 2 ? 1.0 : 0.0}, i >= 3, 1.0e12);
  };
  anchor(at[0]);
  V3 point{}, axis{};
  int guide = 0;
  for (const auto& [node, leg] : line.legs) {
    const int from = at.back();
    point = Add(point, leg);
    at.push_back(oracle.Node(point));
    oracle.Beam(from, at.back(), line.E, line.nu, line.od, line.wall, line.strain);
    if (std::find(line.rests.begin(), line.rests.end(), node) != line.rests.end())
      oracle.Spring(at.back(), 0, {0, 1, 0}, false, 1.0e12);
    for (const auto& [where, force] : line.forces)
      if (where == node)
        for (int i = 0; i < 3; ++i) oracle.Force(at.back(), i, force[i]);
    if (node == line.guide) {
      guide = at.back();
      axis = Scale(leg, 1.0 / std::sqrt(analysis_testing::Dot3(leg, leg)));
    }
    const double L = std::sqrt(analysis_testing::Dot3(leg, leg));
    const V3 e = Scale(leg, 1.0 / L), q{0, -line.weight, 0};
    const V3 m = Scale(Cross3(e, Sub(q, Scale(e, analysis_testing::Dot3(q, e)))), L * L / 12);
    for (int i = 0; i < 3; ++i) {
      oracle.Force(from, i, q[i] * L / 2);
      oracle.Force(at.back(), i, q[i] * L / 2);
      oracle.Force(from, 3 + i, m[i]);
      oracle.Force(at.back(), 3 + i, -m[i]);
    }
  }
  if (line.lastAnchored) anchor(at.back());
  LineBearing out;
  const double h = std::hypot(axis[0], axis[2]);
  out.l1 = h > 0.0 ? V3{-axis[0] * axis[1] / h, h, -axis[2] * axis[1] / h} : V3{-1, 0, 0};
  out.l2 = Cross3(axis, out.l1);
  const auto loaded = [&](const V3& force) {
    frame_oracle::Frame pushed = oracle;
    for (int i = 0; i < 3; ++i) pushed.Force(guide, i, force[i]);
    return pushed.Solve();
  };
  const auto moved = [&](const V3& force) {
    const std::array<double, 6> u = loaded(force)[static_cast<std::size_t>(guide)];
    return V3{u[0], u[1], u[2]};
  };
  double C[2][2];
  const V3 free = moved({0, 0, 0});
  for (int j = 0; j < 2; ++j) {
    const V3 u = Sub(moved(j == 0 ? out.l1 : out.l2), free);
    C[0][j] = analysis_testing::Dot3(u, out.l1);
    C[1][j] = analysis_testing::Dot3(u, out.l2);
  }
  for (int pass = 0; pass < 60; ++pass) {
    const V3 u0 = moved(Scale(axis, out.axial));
    const ClearanceBearing bearing = BearingOnTheClearance(
        {analysis_testing::Dot3(u0, out.l1), analysis_testing::Dot3(u0, out.l2)}, C, line.g, line.r);
    out.u = bearing.u;
    out.load = Add(Scale(out.l1, bearing.load[0]), Scale(out.l2, bearing.load[1]));
    if (line.mu == 0.0) break;
    const double slide = analysis_testing::Dot3(moved(Add(out.load, Scale(axis, out.axial))), axis);
    out.axial = -std::copysign(line.mu * std::hypot(bearing.load[0], bearing.load[1]), slide);
  }
  const std::array<double, 6> u = loaded(Add(out.load, Scale(axis, out.axial)))[static_cast<std::size_t>(at[0])];
  for (int i = 0; i < 6; ++i) out.anchor[static_cast<std::size_t>(i)] = 1.0e12 * u[static_cast<std::size_t>(i)];
  return out;
}

// The program's loads and movement in a case against the oracle's, in the
// line as drawn (`back` turns a vector of the model's axes into it): the
// first anchor's loads, the guide's loads in the axes the run gave
// it and where its node stands across the riser; and that the guide only
// pushes.
void ExpectTheLineBearing(const OracleLine& line, const LineBearing& expected, const Model& model,
                          const RunResults& run, const CaseBlock& block, const std::function<V3(const V3&)>& back) {
  EXPECT_TRUE(UnconvergedCases().empty());
  int first = 1;
  while (model.row(first).dataType != DataType::Anchor) ++first;
  const std::vector<double> anchor = SupportValues(run, block, first);
  const V3 force = back({anchor[0], anchor[1], anchor[2]}), moment = back({anchor[3], anchor[4], anchor[5]});
  double forces = 0.0, moments = 0.0;
  for (int i = 0; i < 3; ++i) {
    forces = std::max(forces, std::fabs(expected.anchor[i]));
    moments = std::max(moments, std::fabs(expected.anchor[i + 3]));
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Within(force[i], expected.anchor[i], 1.0e-4, 1.0e-4 * forces)) << i;
    EXPECT_TRUE(Within(moment[i], expected.anchor[i + 3], 1.0e-4, 1.0e-4 * moments)) << i;
  }
  int row = 1;
  while (model.row(row).dataType != DataType::Guide) ++row;
  const auto& guide = static_cast<const Guide&>(*model.row(row).item);
  const std::vector<double> loads = SupportValues(run, block, row);
  V3 onGuide{}, along{};
  for (int i = 0; i < 3; ++i) {
    onGuide[i] = loads[1] * guide.lateral1[i] + loads[2] * guide.lateral2[i];
    along[i] = loads[0] * guide.axis[i];
  }
  const V3 bears = back(onGuide);
  const double bearing = std::sqrt(analysis_testing::Dot3(expected.load, expected.load));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Within(bears[i], -expected.load[i], 1.0e-3, 1.0e-3 * bearing)) << i;
  const V3 riser = Cross3(expected.l1, expected.l2);
  EXPECT_TRUE(Within(-analysis_testing::Dot3(back(along), riser), expected.axial, 1.0e-3, 1.0e-3 * bearing));
  const std::array<float, 6> u = block.nodes.at(static_cast<std::size_t>(model.row(row).endNode));
  const V3 moved = back({u[0], u[1], u[2]});
  const double u1 = analysis_testing::Dot3(moved, expected.l1), u2 = analysis_testing::Dot3(moved, expected.l2);
  EXPECT_TRUE(Within(u1, expected.u[0], 1.0e-4, 1.0e-5));
  EXPECT_TRUE(Within(u2, expected.u[1], 1.0e-4, 1.0e-5));
  // The edge's outward normal has, on l1 and on l2, the signs of where
  // the pipe stands: a load that would pull has one the other way.
  const double b1 = analysis_testing::Dot3(bears, expected.l1), b2 = analysis_testing::Dot3(bears, expected.l2);
  EXPECT_GE(b1 * u1, -1.0e-3 * bearing * line.g);
  EXPECT_GE(b2 * u2, -1.0e-3 * bearing * line.g);
}

// A line on rests with a riser: 10 (anchor) 240 in along X to 20 and 30,
// along Z to 40 and 50, each on a rest; a riser of 480 in leaning by
// `lean` towards X turned by `azimuth` about the vertical up to 70, with a
// guide of gap 0.05 in at its middle, 60; along X to 80 and 90, on rests;
// 90 free. Weight alone. Written turned about the vertical and with Y or Z
// vertical as TurnedRiser is; the guide acting against the ground, or
// against 210, held by an anchored stub 200-210 beside the riser.
struct RackRiser {
  TurnedRiser frame;
  bool connected = false;
  V3 Riser() const { return Scale(frame.Riser(), 2.0); }
  OracleLine Line(double r) const {
    OracleLine line;
    line.legs = {{20, {240, 0, 0}}, {30, {240, 0, 0}}, {40, {0, 0, 240}}, {50, {0, 0, 240}},
                 {60, Riser()},     {70, Riser()},     {80, {240, 0, 0}}, {90, {240, 0, 0}}};
    line.rests = {20, 30, 40, 50, 80, 90};
    line.guide = 60;
    line.g = frame.gap;
    line.r = r;
    line.weight = kDensity * Pipe4().A;
    return line;
  }
  void Build(Model& model, const std::string& path) const {
    StartModel(model, 70.0, kDensity, path);
    model.options.ZVertical = frame.zVertical ? 1 : 0;
    PipeRow(model, 10, ElementType::From, 0.0f);
    PutItem(model, 1, DataType::Anchor);
    const OracleLine line = Line(0.0);
    for (const auto& [node, leg] : line.legs) {
      const V3 d = frame.Frame(leg);
      const int row = PipeRow(model, node, ElementType::Pipe, static_cast<float>(d[0]), static_cast<float>(d[1]),
                              static_cast<float>(d[2]));
      if (node == line.guide) {
        PutItem(model, row, DataType::Guide);
        static_cast<Guide&>(*model.row(row).item).gap = frame.gap;
        static_cast<Guide&>(*model.row(row).item).connectedNode = connected ? 210 : 0;
      } else if (std::find(line.rests.begin(), line.rests.end(), node) != line.rests.end()) {
        PutItem(model, row, DataType::Restraint);
        auto& rest = static_cast<Restraint&>(*model.row(row).item);
        (frame.zVertical ? rest.restrainZ : rest.restrainY) = 1;
      }
    }
    if (connected) {
      const V3 at = frame.Frame(Add({530, 0, 480}, Riser())), up = frame.Frame({0, 10, 0});
      const int stub = PipeRow(model, 200, ElementType::From, static_cast<float>(at[0]), static_cast<float>(at[1]),
                               static_cast<float>(at[2]));
      model.row(stub).absolute = true;
      PutItem(model, stub, DataType::Anchor);
      PutItem(model, PipeRow(model, 210, ElementType::Pipe, static_cast<float>(up[0]), static_cast<float>(up[1]),
                             static_cast<float>(up[2])),
              DataType::Anchor);
    }
    MakeModel(model);
    SetCases(model, {1});
  }
};

// A riser on a rack line bears lightly on its guide's clearance under the
// weight alone, where the riser's lean and the line's weight put it:
// against the frame oracle's contact, upright (a circle) and leaning a
// degree, where the program refused the line (the spring along the
// contact's normal, skew to the freedoms, took every digit of what the
// soft line holds across it; also acting against an anchored node), and
// leaning 3.5 and 4.5 degrees, where it went from a flat side to the
// corner beyond and back without end; Y and Z up, turned about the
// vertical.
TEST_F(NonlinearSupportsTest, ARiserOnARackBearsOnItsClearanceUnderItsWeight) {
  const double degree = kPi / 180;
  for (const auto& [lean, azimuth, z, connected] : {std::tuple{0.0, 0.0, false, false}, {1.0, 0.6, true, false},
                                                    {1.0, 0.6, false, true}, {3.5, 0.0, false, false},
                                                    {4.5, 2.5, true, false}}) {
    SCOPED_TRACE(std::to_string(lean) + " degrees towards " + std::to_string(azimuth) + (z ? ", Z up" : ", Y up") +
                 (connected ? ", against a node" : ""));
    const RackRiser rack{TurnedRiser{0.3, z, 0.05f, lean * degree, azimuth}, connected};
    const OracleLine line = rack.Line(0.05 * std::clamp((5.0 - lean) / 4.0, 0.0, 1.0));
    const LineBearing expected = BearingOfTheLine(line);
    Model& model = TheModel();
    rack.Build(model, path_);
    ClearUnconvergedCases();
    RunResults run;
    try {
      run = AnalyseBalanced(model);
    } catch (const std::string& message) {
      ADD_FAILURE() << message;
      continue;
    }
    ExpectTheLineBearing(line, expected, model, run, run.cases[0], [&rack](const V3& v) { return rack.frame.Back(v); });
  }
}

// The rack's riser, upright and leaning a degree, in a response spectrum
// with the missing mass: the modes take the operating case's contact (its
// spring along the normal, the curvature's across it), and the missing
// mass's static solve the same springs, on freedoms turned to them, where
// the line was refused. The frequencies and the anchor's vertical force
// and moment about the vertical in the spectrum case are one for the line
// turned about the vertical and written with Z up (a flat spectrum alike in
// both horizontal directions, the modes and directions by their squares).
TEST_F(NonlinearSupportsTest, ARiserOnARackKeepsItsContactInTheModesAndTheMissingMass) {
  for (const double lean : {0.0, kPi / 180}) {
    std::vector<double> first;
    for (const auto& [turn, z] : {std::pair{0.0, false}, {37 * kPi / 180, false}, {0.7, true}}) {
      SCOPED_TRACE(std::to_string(lean) + (z ? " Z up, turned " : " Y up, turned ") + std::to_string(turn));
      const RackRiser rack{TurnedRiser{turn, z, 0.05f, lean, 0.6}};
      Model& model = TheModel();
      rack.Build(model, path_);
      SetCases(model, {1, 8, kCaseIdModal, kCaseIdResponseSpectrum});
      model.options.ModeCount = 6;
      model.options.IncludeMissingMass = 1;
      ResponseSpectrum flat;
      flat.name = "FLAT";
      flat.ordinateUnit = kOrdinateG;
      flat.points = {{0.1f, 0.3f * 386.4f}, {100.0f, 0.3f * 386.4f}};
      SetLastSpectrum(model.spectra, flat);
      for (int d = 0; d < 3; ++d) SetDirectionSpectrum(model.spectrumLoad, d, "FLAT", 1.0f);
      model.spectrumLoad.modeSum = kSumSrss;
      model.spectrumLoad.directionSum = kSumSrss;
      RunResults run;
      try {
        run = AnalyseBalanced(model);
      } catch (const std::string& message) {
        ADD_FAILURE() << message;
        continue;
      }
      std::vector<double> values;
      for (const float f : run.contents.modal.frequencies) values.push_back(f);
      const std::vector<double> anchor = SupportValues(run, CaseOfType(run, kCaseIdResponseSpectrum), 1);
      values.push_back(std::fabs(rack.frame.Back({anchor[0], anchor[1], anchor[2]})[1]));
      values.push_back(std::fabs(rack.frame.Back({anchor[3], anchor[4], anchor[5]})[1]));
      ASSERT_EQ(values.size(), 8u);
      if (first.empty()) first = values;
      for (std::size_t i = 0; i < values.size(); ++i) EXPECT_TRUE(Within(values[i], first[i], 1.0e-4)) << i;
    }
  }
}

// A long line, ASME-2017, written with Z up: from anchor 10, 18 legs of
// 240 in along X and 18 across it to 370, each node on a rest, a riser of
// 480 in leaning by `lean` towards 0.6 rad about the vertical with a guide
// at its middle, 380, then four legs along X on rests; its weight and a
// push of 50 lb across the line at the riser's top, 390. Nothing but the
// guide holds the riser across the line, through pipe that is soft there:
// exactly upright, leaning 0.3 and 1 degree, with friction 0.3 and with a
// gap of 0.5 in the line was refused as a mechanism at 380. Against the
// frame oracle's contact.
TEST_F(NonlinearSupportsTest, ALongLineOnRestsWithAGuideOnItsRiserIsNotTakenForAMechanism) {
  struct Case {
    double lean, mu, gap;
  };
  for (const Case& c : {Case{0.0, 0.0, 0.05}, Case{0.3, 0.0, 0.05}, Case{1.0, 0.0, 0.05}, Case{1.0, 0.3, 0.05},
                        Case{1.0, 0.0, 0.5}}) {
    SCOPED_TRACE(std::to_string(c.lean) + " degrees, friction " + std::to_string(c.mu) + ", gap " +
                 std::to_string(c.gap));
    const TurnedRiser frame{0.0, true, static_cast<float>(c.gap), c.lean * kPi / 180, 0.6};
    OracleLine line;
    NodeId node = 10;
    for (int i = 0; i < 36; ++i) {
      node += 10;
      line.legs.push_back({node, i < 18 ? V3{240, 0, 0} : V3{0, 0, -240}});
      line.rests.push_back(node);
    }
    const V3 riser = Scale(frame.Riser(), 2.0);
    line.legs.push_back({380, riser});
    line.legs.push_back({390, riser});
    for (node = 400; node <= 430; node += 10) {
      line.legs.push_back({node, {240, 0, 0}});
      line.rests.push_back(node);
    }
    line.guide = 380;
    line.forces = {{390, {0, 0, 50}}};
    line.g = c.gap;
    line.r = c.gap * std::clamp((5.0 - c.lean) / 4.0, 0.0, 1.0);
    line.mu = c.mu;
    line.E = 27.9e6;
    line.weight = 0.283 * kPi / 4 * (kOd * kOd - (kOd - 2 * kWall) * (kOd - 2 * kWall));
    std::ostringstream text;
    text << std::setprecision(12) << "Long\nOPTIONS\nASME-2017,Z,IN\nMATERIAL\nA1,0.283,0.3\n"
         << "A1,70,27.9E6,6.4E-6,20000\nA1,500,27.9E6,6.4E-6,20000\nPIPE\nS4," << kOd << "," << kWall
         << "\nLOADS\nL1,70,0\nLAYOUT\nF10,KA,MA1,PS4,CL=L1\n";
    for (const auto& [at, leg] : line.legs) {
      const V3 d = frame.Frame(leg);
      text << "T" << at << ",X" << d[0] << ",Y" << d[1] << ",Z" << d[2];
      if (std::find(line.rests.begin(), line.rests.end(), at) != line.rests.end()) text << ",CFZ";
      if (at == 390) {
        const V3 push = frame.Frame(line.forces[0].second);
        text << ",CFOR(" << push[0] << "," << push[1] << "," << push[2] << ")";
      }
      text << "\n";
      if (at == line.guide) text << "L" << at << ",CG,GGAP=" << c.gap << (c.mu != 0.0 ? ",MU=0.3" : "") << "\n";
    }
    TearDown();
    std::istringstream input(text.str());
    std::vector<std::string> log;
    Model& model = TheModel();
    ReadModelBatchFile(input, model, log);
    g_UnitsSettings = UnitsSettings{};
    model.path = path_;
    ClearUnconvergedCases();
    RunResults run;
    try {
      run = AnalyseBalanced(model);
    } catch (const std::string& message) {
      ADD_FAILURE() << message;
      continue;
    }
    ExpectTheLineBearing(line, BearingOfTheLine(line), model, run, run.cases[0],
                         [&frame](const V3& v) { return frame.Back(v); });
  }
}

// An 8-inch line at 450 F from anchor 10 up a riser of 240 in leaning 4.99
// degrees towards 37 degrees, a guide of gap 0.05 in at its middle, 15,
// then 240 in along X and Z to anchor 40: the clearance's corners are
// rounded by 0.000125 in, nearly the box's. The operating case against the
// frame oracle's contact (anchor 10: FX 18.3 lb, MX -6,513 and MZ -285
// in-lb, the box's own at 5.01 degrees); the guide pulled the pipe out by
// 16.1 lb across the riser, giving FX 28.2, MX -7,670, MZ -1,215. With
// friction too, which takes its capacity from what the clearance bears.
TEST_F(NonlinearSupportsTest, AGuideOnARiserLeaningNearlyFiveDegreesOnlyPushes) {
  for (const double mu : {0.0, 0.3}) {
    SCOPED_TRACE(mu);
    const std::string guide = mu == 0.0 ? "L15,CG,GGAP=0.05" : "L15,CG,GGAP=0.05,MU=0.3";
    std::istringstream input("Lean\nOPTIONS\nB311,IN\nMATERIAL\nA1,0.283,0.3\nA1,70,27.3E6,7.0E-6,20000\n"
                             "A1,500,27.3E6,7.0E-6,20000\nPIPE\nS8,8.625,0.322\nLOADS\nL1,450,0\nLAYOUT\n"
                             "F10,KA,MA1,PS8,CL=L1\nT15,X8.33601747,Y119.545187,Z6.28163972\n" + guide +
                             "\nT20,X8.33601747,Y119.545187,Z6.28163972\nT30,X240\nT40,KA,Z240\n");
    TearDown();
    std::vector<std::string> log;
    Model& model = TheModel();
    ReadModelBatchFile(input, model, log);
    g_UnitsSettings = UnitsSettings{};
    model.path = path_;
    ClearUnconvergedCases();
    const RunResults run = AnalyseBalanced(model);
    OracleLine line;
    const V3 riser{8.33601747, 119.545187, 6.28163972};
    line.legs = {{15, riser}, {20, riser}, {30, {240, 0, 0}}, {40, {0, 0, 240}}};
    line.lastAnchored = true;
    line.guide = 15;
    line.r = 0.05 * (5.0 - std::atan2(std::hypot(riser[0], riser[2]), riser[1]) * 180 / kPi) / 4.0;
    line.mu = mu;
    line.E = 27.3e6;
    line.od = 8.625;
    line.wall = 0.322;
    line.weight = 0.283 * kPi / 4 * (8.625 * 8.625 - 7.981 * 7.981);
    line.strain = 7.0e-6 * (450 - 70);
    ExpectTheLineBearing(line, BearingOfTheLine(line), model, run, CaseOfType(run, 8), [](const V3& v) { return v; });
  }
}

// A cantilever of weightless pipe carrying 10 lb/in from 10 (anchor) to 30
// (x = L) with a designed hanger at 30, and at 20 (x = a) a rigid +Y stop
// whose lower limit is -d, or a guide with gap d. The weight presses the
// pipe onto the limit (propped at 30 alone it would sag 0.40 in at 20), so
// the hanger carries the reaction at L of the cantilever held at -d at a
// and at 0 at L, by the flexibilities of bending and shear:
// f(a,a) Ra + f(a,L) RL = sag(a) - d, f(a,L) Ra + f(L,L) RL = sag(L).
// A hold-down stop (upper limit 0.1) that only the hot state reaches, the
// anchor rising 1 in, carries no weight: the hanger takes the propped
// cantilever's sag(L) / f(L,L).
TEST_F(NonlinearSupportsTest, AHangerBesideAGapIsSizedWithThePipeWhereTheWeightLeavesIt) {
  // A 30 ft line between anchors, supports every 5 ft: a guide of 0.5 in
  // gap at 20, an upper stop at 30, at 40 a Y stop of lower limit -d or a
  // guide of gap d, a rigid guide at 50 and the hanger at 60. The frame
  // solution with the pipe resting at the limit at 40: the hanger 188.16 lb
  // at d = 0, 125.54 at 0.005 and 62.92 at 0.01, where the operating case
  // leaves 40 217.9 lb and the guide at 50 275.5 lb (not 241.4 and 199.8 of
  // a 188 lb hanger).
  for (const auto& [at40, hot] : {std::pair{"CLS(0,NONE),DV(0,1,0)", 188.16},
                                  {"CLS(-0.005,NONE),DV(0,1,0)", 125.54},
                                  {"CLS(-0.01,NONE),DV(0,1,0)", 62.92},
                                  {"CG,GGAP=0.01", 62.92}}) {
    SCOPED_TRACE(at40);
    const RunResults run = ImportAndRun("B313", "",
                                        "T20,X5,CG,GGAP=0.5\nT30,X5,CLS(NONE,0.2),DV(0,1,0)\nT40,X5," +
                                            std::string(at40) + "\nT50,X5,CG\nT60,X5,CVS\nT70,X5,KA\n");
    EXPECT_TRUE(Within(static_cast<const Hanger&>(*TheModel().row(SupportRow(60)).item).hotLoad, hot, 1.0e-4));
    if (hot > 100.0) continue;
    const bool guide = at40[1] == 'G';
    EXPECT_TRUE(Within(SupportValues(run, CaseOfType(run, 8), SupportRow(40)).at(guide ? 1 : 0), -217.9, 2.0e-4));
    EXPECT_TRUE(Within(SupportValues(run, CaseOfType(run, 8), SupportRow(50)).at(1), -275.5, 2.0e-4));
  }
  TearDown();
  const SectionValues s = Pipe4();
  const double a = 100.0, L = 200.0, w = 10.0, EI = kE * s.I, GA = s.G * s.A;
  const auto f = [&](double x, double p) {
    const double n = std::min(x, p), m = std::max(x, p);
    return n * n * (3 * m - n) / (6 * EI) + s.shear * n / GA;
  };
  const auto sag = [&](double x) {
    return w * x * x * (6 * L * L - 4 * L * x + x * x) / (24 * EI) + s.shear * w * (L * x - x * x / 2) / GA;
  };
  const double det = f(a, a) * f(L, L) - f(a, L) * f(a, L);
  struct Case {
    DataType type;
    double d;
    bool holdDown;
  };
  for (const Case& c : {Case{DataType::LimitStop, 0.0, false}, Case{DataType::LimitStop, 0.05, false},
                        Case{DataType::LimitStop, 0.1, false}, Case{DataType::Guide, 0.1, false},
                        Case{DataType::LimitStop, 0.1, true}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.d) + (c.holdDown ? " down" : ""));
    Model& model = TheModel();
    StartModel(model, 70.0, 0.0, path_);
    model.pipeLoads[1].additionalWeight = static_cast<float>(w);
    PipeRow(model, 10, ElementType::From, 0.0f);
    auto& anchor = Put<Anchor>(model, 1, DataType::Anchor);
    anchor.displacements.flags[0] = c.holdDown ? 1 : 0;
    anchor.displacements.sets = std::make_unique<DisplacementSets>();
    anchor.displacements.sets->values[2] = 1.0f;  // DY of T1
    PipeRow(model, 20, ElementType::Pipe, static_cast<float>(a));
    if (c.type == DataType::Guide) {
      Put<Guide>(model, 2, c.type).gap = static_cast<float>(c.d);
    } else {
      auto& stop = Put<LimitStop>(model, 2, c.type);
      stop.dirY = 1.0f;
      (c.holdDown ? stop.upperLimit : stop.lowerLimit) = static_cast<float>(c.holdDown ? c.d : -c.d);
    }
    PipeRow(model, 30, ElementType::Pipe, static_cast<float>(L - a));
    const auto& hanger = Put<Hanger>(model, 3, DataType::Hanger);
    MakeModel(model);
    SetCases(model, {1});
    const RunResults run = AnalyseBalanced(model);
    const double hot = c.holdDown ? sag(L) / f(L, L) : (f(a, a) * sag(L) - f(a, L) * (sag(a) - c.d)) / det;
    const double held = c.holdDown ? 0.0 : (f(L, L) * (sag(a) - c.d) - f(a, L) * sag(L)) / det;
    EXPECT_TRUE(Within(hanger.hotLoad, hot, kTolerance));
    // The sustained case takes that hot load and leaves the support the rest.
    const std::vector<double> loads = SupportValues(run, run.cases[0], 2);
    EXPECT_TRUE(Within(c.type == DataType::Guide ? std::hypot(loads[1], loads[2]) : -loads[0], held, kTolerance));
  }
}

// From 10 (anchor), pipe to 20 (+L in X) with a force FY on T1 at 20.
void TipLoadModel(Model& model, const std::string& path, double L, float fy) {
  StartModel(model, 70.0, 0.0, path);
  PipeRow(model, 10, ElementType::From, 0.0f);
  PutItem(model, 1, DataType::Anchor);
  PipeRow(model, 20, ElementType::Pipe, static_cast<float>(L));
  PutItem(model, 2, DataType::Force);
  auto& force = static_cast<NodalForce&>(*model.row(2).item);
  force.FY = fy;
  force.AddedTo = 2;
}

TEST_F(NonlinearSupportsTest, ARotationalSkewedRestraintGuidesTheCantileverEnd) {
  const double L = 100.0, P = 1000.0;
  Model& model = TheModel();
  TipLoadModel(model, path_, L, static_cast<float>(-P));
  // The restraint at the tip is on a row of its own (a Location row of 20).
  AddRow(model, 20, ElementType::Location);
  PutItem(model, 3, DataType::SkewedRestraint);
  auto& skewed = static_cast<SkewedRestraint&>(*model.row(3).item);
  skewed.rotational = 1;
  skewed.stiffness = 1.0e12f;
  skewed.dirZ = 2.0f;  // not unit: normalised
  MakeModel(model);
  SetCases(model, {8});
  const RunResults run = AnalyseBalanced(model);
  const std::vector<double> load = SupportValues(run, run.cases[0], 3);
  ASSERT_EQ(load.size(), 1u);
  EXPECT_TRUE(Within(std::fabs(load[0]), P * L / 2.0, kTolerance));
  EXPECT_NEAR(NodeValues(run.cases[0], model, 20)[5], 0.0, 1.0e-9);
}

TEST_F(NonlinearSupportsTest, ASkewedRestraintBetweenTwoNodesIsPositiveWhenTheyPart) {
  const double L = 100.0, P = 1000.0;
  Model& model = TheModel();
  // Two equal cantilevers side by side; their ends 20 and 40 are tied by a
  // rigid link along Y; 20 is pulled away from 40.
  TipLoadModel(model, path_, L, static_cast<float>(P));
  PipeRow(model, 30, ElementType::From, 0.0f, -50.0f, 0.0f);
  PutItem(model, 3, DataType::Anchor);
  PipeRow(model, 40, ElementType::Pipe, static_cast<float>(L));
  PutItem(model, 4, DataType::SkewedRestraint);
  auto& skewed = static_cast<SkewedRestraint&>(*model.row(4).item);
  skewed.stiffness = 1.0e12f;
  skewed.connectedNode = 20;
  MakeModel(model);
  SetCases(model, {8});
  const RunResults run = AnalyseBalanced(model);
  const std::vector<double> load = SupportValues(run, run.cases[0], 4);
  // The link pulls 40 towards 20: its load is the tension P / 2, and it is
  // positive although the direction runs from 20 to 40 (the nodes part).
  EXPECT_TRUE(Within(load[0], P / 2.0, kTolerance));
}

TEST_F(NonlinearSupportsTest, AGenericSupportGivesKTimesUWithItsCoupling) {
  const double L = 100.0, P = 1000.0;
  Model& model = TheModel();
  TipLoadModel(model, path_, L, static_cast<float>(-P));
  AddRow(model, 20, ElementType::Location);
  PutItem(model, 3, DataType::GenericSupport);
  auto& generic = static_cast<GenericSupport&>(*model.row(3).item);
  generic.terms.fill(0.0f);
  const auto term = [&generic](int i, int j) -> float& {
    return generic.terms[static_cast<std::size_t>(GenericSupport::TermIndex(i, j))];
  };
  term(2, 2) = 2000.0f;
  term(6, 6) = 4.0e6f;
  term(2, 6) = 5.0e4f;
  MakeModel(model);
  SetCases(model, {8});
  const RunResults run = AnalyseBalanced(model);
  const std::vector<double> loads = SupportValues(run, run.cases[0], 3);
  ASSERT_EQ(loads.size(), 6u);
  const std::array<float, 6> u = NodeValues(run.cases[0], model, 20);
  EXPECT_TRUE(Within(loads[1], 2000.0 * u[1] + 5.0e4 * u[5], kTolerance));
  EXPECT_TRUE(Within(loads[5], 5.0e4 * u[1] + 4.0e6 * u[5], kTolerance));
  EXPECT_EQ(loads[0], 0.0);
  // The tip load is shared between the anchor and the support (loads are
  // the forces of the pipe on its supports: they sum to the applied load).
  const std::vector<double> anchor = SupportValues(run, run.cases[0], 1);
  EXPECT_TRUE(Within(anchor[1] + loads[1], -P, kTolerance));
  EXPECT_LT(loads[1], 0.0);
}

TEST_F(NonlinearSupportsTest, AGenericSupportThatIsNotPositiveSemiDefiniteStopsTheRun) {
  Model& model = TheModel();
  TipLoadModel(model, path_, 100.0, -1000.0f);
  AddRow(model, 20, ElementType::Location);
  auto& generic = Put<GenericSupport>(model, 3, DataType::GenericSupport);
  generic.terms[static_cast<std::size_t>(GenericSupport::TermIndex(1, 1))] = 100.0f;
  generic.terms[static_cast<std::size_t>(GenericSupport::TermIndex(2, 2))] = 100.0f;
  generic.terms[static_cast<std::size_t>(GenericSupport::TermIndex(1, 2))] = 150.0f;
  MakeModel(model);
  SetCases(model, {8});
  EXPECT_FALSE(GenericSupportMatrixSound(generic));
  try {
    RunAnalysis(model, SilentProgress());
    ADD_FAILURE() << "the run went on";
  } catch (const std::string& message) {
    EXPECT_EQ(message, "The stiffness matrix of the generic support at node 20 is not positive semi-definite");
  }
  EXPECT_FALSE(std::filesystem::exists(ResultsPathOf(path_)));
  generic.terms[static_cast<std::size_t>(GenericSupport::TermIndex(1, 2))] = 99.0f;
  EXPECT_TRUE(GenericSupportMatrixSound(generic));
}

TEST_F(NonlinearSupportsTest, ASnubberIsAbsentFromWeightAndThermalCases) {
  const SectionValues s = Pipe4();
  const double L = 100.0, w = kDensity * s.A;
  Model& model = TheModel();
  StartModel(model, 470.0, kDensity, path_);
  PipeRow(model, 10, ElementType::From, 0.0f);
  PutItem(model, 1, DataType::Anchor);
  PipeRow(model, 20, ElementType::Pipe, static_cast<float>(L));
  auto& snubber = Put<Snubber>(model, 2, DataType::Snubber);
  snubber.dirY = 1.0f;
  MakeModel(model);
  SetCases(model, {1, 8, 2});
  const RunResults run = AnalyseBalanced(model);
  const double free = -w * (std::pow(L, 4) / (8 * kE * s.I) + s.shear * L * L / (2 * s.G * s.A));
  EXPECT_TRUE(Within(NodeValues(run.cases[0], model, 20)[1], free, kTolerance));
  for (const CaseBlock& block : run.cases) EXPECT_EQ(SupportValues(run, block, 2), std::vector<double>{0.0});
  // In a seismic case it is a spring.
  EXPECT_TRUE(SnubberStiffnessCase(12));
  EXPECT_TRUE(SnubberLoadCase(31));
  EXPECT_FALSE(SnubberStiffnessCase(31));
  EXPECT_FALSE(SnubberLoadCase(30));
  EXPECT_FALSE(SnubberStiffnessCase(8));
}

// Without a piping code the one case, "Static analysis", holds the weight,
// T1 and the seismic loads (0.3, 0.2, 0.4 g): a Y snubber at the tip of a
// cantilever holds only the seismic part. Weight and T1 leave the tip free,
// w u down (u = L^4 / 8EI + shear L^2 / 2GA); the snubber then holds the
// 0.2 w up at the tip: 0.2 w u over the tip flexibility.
TEST_F(NonlinearSupportsTest, WithoutACodeTheSnubberHoldsOnlyTheSeismicPartOfTheStaticCase) {
  const SectionValues s = Pipe4();
  const double L = 100.0, w = kDensity * s.A, gy = 0.2, EI = kE * s.I, GA = s.G * s.A;
  Model& model = TheModel();
  StartModel(model, 470.0, kDensity, path_);
  model.options.PipingCode = 0;
  model.seismic.g = {0.3f, static_cast<float>(gy), 0.4f};
  PipeRow(model, 10, ElementType::From, 0.0f);
  PutItem(model, 1, DataType::Anchor);
  PipeRow(model, 20, ElementType::Pipe, static_cast<float>(L));
  Put<Snubber>(model, 2, DataType::Snubber).dirY = 1.0f;
  MakeModel(model);
  SetCases(model, {32});
  const RunResults run = AnalyseBalanced(model);
  const double u = std::pow(L, 4) / (8 * EI) + s.shear * L * L / (2 * GA);
  const double snubber = gy * w * u / (std::pow(L, 3) / (3 * EI) + s.shear * L / GA);
  EXPECT_TRUE(Within(SupportValues(run, run.cases[0], 2).at(0), snubber, kTolerance));
  EXPECT_TRUE(Within(NodeValues(run.cases[0], model, 20)[1], -w * u, kTolerance));
  const std::vector<double> anchor = SupportValues(run, run.cases[0], 1);
  EXPECT_TRUE(Within(anchor.at(1), (gy - 1) * w * L - snubber, kTolerance));
  EXPECT_TRUE(Within(anchor.at(5), (gy - 1) * w * L * L / 2 - snubber * L, kTolerance));
  // An L between anchors, 6-inch standard pipe full of water, 20 ft along X
  // and 20 ft along Z with a snubber at 30: the frame solution of weight and
  // T1 without it plus the seismic part with it gives the snubber 203.8 lb,
  // node 30 DY -0.371 in, anchor 10 FY -672.3 lb and MZ -66,889 in-lb.
  const RunResults line = ImportAndRun("NONE", "SEISMIC\n0.3,0.2,0.4\n",
                                       "T20,X5\nT30,X5,CSNUBBER,DV(0,1,0)\nT40,X5\nT50,X5\nT60,Z5\nT70,Z5\n"
                                       "T80,Z5\nT90,Z5,KA\n");
  const CaseBlock& block = CaseOfType(line, 32);
  EXPECT_TRUE(Within(SupportValues(line, block, SupportRow(30)).at(0), 203.8, 2.0e-4));
  EXPECT_TRUE(Within(NodeValues(block, TheModel(), 30)[1], -0.371, 1.0e-3));
  EXPECT_TRUE(Within(SupportValues(line, block, SupportRow(10)).at(1), -672.3, 1.0e-4));
  EXPECT_TRUE(Within(SupportValues(line, block, SupportRow(10)).at(5), -66889.0, 1.0e-5));
}

TEST_F(NonlinearSupportsTest, ZeroDirectionsAndUndefinedConnectedNodesStopTheRun) {
  Model& model = TheModel();
  const auto failure = [&model]() -> std::string {
    try {
      RunAnalysis(model, SilentProgress());
    } catch (const std::string& message) {
      return message;
    }
    return "";
  };
  AxialStopModel(model, path_, 100.0, 0.1f, 1.0e12f);
  static_cast<LimitStop&>(*model.row(2).item).dirX = 0.0f;
  EXPECT_EQ(failure(), "Unable to find direction for limit stop at node 20");
  static_cast<LimitStop&>(*model.row(2).item).connectedNode = 77;
  EXPECT_EQ(failure(), "For limit stop at node 20, undefined connected node 77");
  SetDataType(model, 2, DataType::SkewedRestraint);
  static_cast<SkewedRestraint&>(*model.row(2).item).stiffness = 1.0e12f;
  EXPECT_EQ(failure(), "Unable to find direction for skewed restraint at node 20");
  SetDataType(model, 2, DataType::Snubber);
  EXPECT_EQ(failure(), "Unable to find direction for snubber at node 20");
}

// --- the iteration -----------------------------------------------------------------

TEST_F(NonlinearSupportsTest, StatesThatDoNotChangeConvergeInTwoIterations) {
  Model& model = TheModel();
  // A stop far from its limit: free in both passes.
  AxialStopModel(model, path_, 100.0, 50.0f, 1.0e12f);
  RecordingProgress progress;
  RunAnalysis(model, progress);
  EXPECT_EQ(progress.assemblies, 2);
  EXPECT_EQ(progress.iterations, (std::vector<std::string>{"Iteration 1: 1 nonlinearities not converged"}));
  ASSERT_FALSE(progress.misconvergence.empty());
  EXPECT_EQ(progress.misconvergence[0], "Maximum misconvergence = 100 % for the Limit stop at node 20");
  EXPECT_TRUE(UnconvergedCases().empty());

  // A closing stop takes one pass more: the one that reaches the limit.
  AxialStopModel(model, path_, 100.0, 0.1f, 1.0e12f);
  RecordingProgress closing;
  RunAnalysis(model, closing);
  EXPECT_EQ(closing.assemblies, 3);
  ASSERT_EQ(closing.iterations.size(), 2u);
  EXPECT_EQ(closing.iterations[1], "Iteration 2: 1 nonlinearities not converged");
  // Only the supports change between passes: the elements are assembled in
  // the first pass of the case, their part is kept for the others (and the
  // load on the stop is still the hand calculation's, as above).
  EXPECT_EQ(closing.elementAssemblies, 1);
  EXPECT_TRUE(ElementsAreLinear(model));
}

TEST_F(NonlinearSupportsTest, TheConvergenceTestsAndTheirTexts) {
  g_NonlinearIteration.tolerance = 0.01;
  EXPECT_FALSE(NonlinearConverged(0.0, 0.5, 0, 5, 3));
  EXPECT_EQ(g_AnalysisFlags.misconvergence.ratio, 1.0f);
  EXPECT_EQ(MisconvergencePercentText(1.0f), "= 100 %");
  EXPECT_EQ(MisconvergencePercentText(1.5f), "> 100 %");
  EXPECT_TRUE(NonlinearConverged(1.0, 1.005, 0, 5, 3));
  EXPECT_TRUE(NonlinearConverged(5.0e-7, 0.0, 0, 5, 3));
  EXPECT_FALSE(NonlinearConvergedCoarse(1.0, 1.2, 0, 6, 3));
  EXPECT_TRUE(NonlinearConvergedAbs1(0.5, 0.1, 12, 0, 3));
  EXPECT_EQ(MisconvergenceKindName(0, 5), "Guide");
  EXPECT_EQ(MisconvergenceKindName(0, 6), "Limit stop");
  EXPECT_EQ(MisconvergenceKindName(13, 0), "Ball joint");
  EXPECT_EQ(NonlinearCheckpointInterval(nullptr), 500);
  EXPECT_EQ(NonlinearCheckpointInterval("10"), 10);
  for (const char* text : {"0", "-3", "ten", "", "2.5"}) EXPECT_EQ(NonlinearCheckpointInterval(text), 500) << text;
}

}  // namespace
