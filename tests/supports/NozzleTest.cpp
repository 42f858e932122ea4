// The nozzle's springs and its part in the analysis, against hand
// calculations: the three stiffnesses of a cylindrical vessel, a sphere and
// a flat-bottom tank at a grid point of its tables (the pad tables chosen by
// the pad byte, never by L2), the curves' ends and extrapolation; then a
// line from an anchor into a nozzle along its axis, heated, with and
// without a vessel movement in T1 (the operating case only), through the
// analysis driver; a free line's tip load, whose wall loads keep their
// signs however the line is drawn; and the runs the nozzle stops, naming
// its node or row, leaving no results file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "analysis/AnalysisTesting.h"
#include "elements/Bend.h"
#include "elements/Reducer.h"
#include "loads/Force.h"
#include "model/MakeModel.h"
#include "services/TempFiles.h"
#include "supports/Nozzle.h"
#include "supports/NozzleStiffness.h"

namespace {

using analysis_testing::Within;

constexpr double kTolerance = 1.0e-3;  // 0.1 %

void Cylinder(Nozzle& n) {
  n.nozzleOd = 8.625f;
  n.nozzleThickness = 0.5f;
  n.vesselOd = 48.0f;
  n.vesselThickness = 0.5f;
  n.l1 = n.l2 = 60.0f;
  n.elasticModulus = 29.0e6f;
  n.vesselAxis = {0.0f, 1.0f, 0.0f};
}

TEST(NozzleStiffness, ACylindricalVesselGivesTheWorkedValues) {
  Nozzle n;
  Cylinder(n);
  // Dm 47.5; L = 8 L1 L2 / (2 sqrt 60)^2 = 120; lambda = (d / Dm) sqrt(Dm / T);
  // rho = L / sqrt(T Dm); q = T / t = 1.
  const double Dm = 47.5, lambda = 8.625 / Dm * std::sqrt(Dm / 0.5), rho = 120.0 / std::sqrt(0.5 * Dm);
  EXPECT_TRUE(Within(lambda, 1.7698, 1.0e-4));
  EXPECT_TRUE(Within(rho, 24.623, 1.0e-4));
  ComputeNozzleStiffness(n);
  EXPECT_TRUE(Within(n.axialStiffness, 520097.0, kTolerance));
  EXPECT_TRUE(Within(n.circumferentialStiffness, 5.1055e6, kTolerance));
  EXPECT_TRUE(Within(n.longitudinalStiffness, 2.7104e7, kTolerance));
  // L1 = L2 gives L = 2 L1: 30 and 30 give the rho of L = 60.
  n.l1 = n.l2 = 30.0f;
  ComputeNozzleStiffness(n);
  const double kp60 = 4.95 * 29.0e6 * 0.25 * CylCurveKp(lambda, 60.0 / std::sqrt(0.5 * Dm)) /
                      (Dm * std::sqrt(60.0 / std::sqrt(0.5 * Dm)));
  EXPECT_TRUE(Within(n.axialStiffness, kp60, kTolerance));
}

TEST(NozzleStiffness, ASphereGivesTheWorkedValuesAndItsCurvesHoldTheirEnds) {
  Nozzle n;
  n.spherical = 1;
  n.nozzleOd = 8.625f;
  n.nozzleThickness = 0.5f;
  n.vesselOd = 60.0f;
  n.vesselThickness = 1.0f;
  n.elasticModulus = 29.0e6f;
  EXPECT_TRUE(Within(1.82 * (4.3125 / 60.0) * std::sqrt(60.0), 1.0133, 1.0e-4));
  ComputeNozzleStiffness(n);
  EXPECT_TRUE(Within(n.axialStiffness, 2.7132e6, kTolerance));
  EXPECT_TRUE(Within(n.circumferentialStiffness, 9.0363e7, kTolerance));
  EXPECT_EQ(n.circumferentialStiffness, n.longitudinalStiffness);
  // Beyond u = 4 the last values hold; at 4 the last segment gives them.
  EXPECT_DOUBLE_EQ(NozzleCurveSpherical1(5.0), 0.028);
  EXPECT_DOUBLE_EQ(NozzleCurveSpherical2(5.0), 0.022);
  EXPECT_NEAR(NozzleCurveSpherical1(4.0), 0.028, 1.0e-12);
  EXPECT_NEAR(NozzleCurveSpherical2(4.0), 0.022, 1.0e-12);
  // u up to 0.5 takes the first segment, extended below 0.1.
  EXPECT_NEAR(NozzleCurveSpherical1(0.05), 0.40 + (0.05 - 0.1) / 0.4 * (0.26 - 0.40), 1.0e-12);
  EXPECT_NEAR(NozzleCurveSpherical2(0.3), 0.12 + 0.5 * (0.21 - 0.12), 1.0e-12);
}

TEST(NozzleStiffness, AFlatBottomTankReadsItsTablesByThePadByte) {
  // R/T 400, a/R 0.02, L/2a 1: T 1, R 400 (D 801), a 8 (d 16), L 16.
  Nozzle n;
  n.flatBottom = 1;
  n.nozzleOd = 16.0f;
  n.nozzleThickness = 1.0f;
  n.vesselOd = 801.0f;
  n.vesselThickness = 1.0f;
  n.l1 = 16.0f;
  n.l2 = 5.0f;  // a stale L2 must not choose the pad tables
  n.elasticModulus = 29.0e6f;
  ComputeNozzleStiffness(n);
  const double E = 29.0e6, d = 16.0;
  EXPECT_TRUE(Within(n.axialStiffness, E * d * std::exp(-8.1117), kTolerance));
  EXPECT_TRUE(Within(n.circumferentialStiffness, E * d * d * d * std::exp(-8.1117), kTolerance));
  EXPECT_TRUE(Within(n.longitudinalStiffness, E * d * d * d * std::exp(-7.8240), kTolerance));
  n.reinforcingPad = 1;
  n.l2 = 0.0f;
  ComputeNozzleStiffness(n);
  EXPECT_TRUE(Within(n.axialStiffness, E * d * std::exp(-7.6009), kTolerance));
  EXPECT_TRUE(Within(n.circumferentialStiffness, E * d * d * d * std::exp(-7.6009), kTolerance));
  EXPECT_TRUE(Within(n.longitudinalStiffness, E * d * d * d * std::exp(-7.2644), kTolerance));
}

TEST(NozzleStiffness, TablesAreExtrapolatedFromTheirEndIntervalsNotClamped) {
  // ln 0.05 lies below the kml grid's first point ln 0.1.
  const double slope = (-0.3711 + 0.6931) / (-1.6094 + 2.3026);
  EXPECT_TRUE(Within(CylCurveKml(0.05, 0.2), std::exp(-0.6931 + (std::log(0.05) + 2.3026) * slope), 1.0e-5));
  // q 19.8 lies beyond the grid's 10, twice the step from 0.2 to 10.
  const double low = 0.1823, high = 1.1314;  // lambda 1: q 10 and q 0.2
  EXPECT_TRUE(Within(CylCurveKml(1.0, 19.8), std::exp(high + 2.0 * (low - high)), 1.0e-5));
}

// --- in the analysis ------------------------------------------------------------------------

class NozzleRunTest : public ::testing::Test {
 protected:
  void SetUp() override { path_ = TempFolder() + "/nozzle-run.mod"; }
  void TearDown() override {
    std::filesystem::remove(ResultsPathOf(path_));
    InitEmptyModel(TheModel(), AnalysisOptions());
  }
  // 10 (anchor) along X 120 inch to 20, the nozzle; 300 F, weightless.
  Nozzle& Build(std::vector<int> cases) {
    using namespace analysis_testing;
    Model& model = TheModel();
    StartModel(model, 300.0, 0.0, path_);
    PipeRow(model, 10, ElementType::From, 0.0f);
    PutItem(model, 1, DataType::Anchor);
    PipeRow(model, 20, ElementType::Pipe, 120.0f);
    PutItem(model, 2, DataType::Nozzle);
    auto& nozzle = static_cast<Nozzle&>(*model.row(2).item);
    Cylinder(nozzle);
    ComputeNozzleStiffness(nozzle);
    MakeModel(model);
    SetCases(model, cases);
    return nozzle;
  }
  std::string Failure() {
    try {
      RunAnalysis(TheModel(), SilentProgress());
    } catch (const std::string& message) {
      return message;
    }
    return "";
  }
  std::string path_;
};

TEST_F(NozzleRunTest, AHeatedLineIntoANozzlePushesItsAxialSpring) {
  using namespace analysis_testing;
  const Nozzle& nozzle = Build({1, 8});
  const RunResults run = AnalyseAndRead(TheModel());
  ASSERT_EQ(run.cases.size(), 2u);
  const double kp = nozzle.axialStiffness, L = 120.0, EA = kE * Pipe4().A;
  const double growth = kAlpha * (300.0 - 70.0) * L;
  const std::vector<double> operating = SupportValues(run, run.cases[1], 2);
  ASSERT_EQ(operating.size(), 6u);
  // The line pushes the nozzle into the vessel: P, along the axis out of
  // it, is negative.
  EXPECT_TRUE(Within(operating[0], -growth / (1.0 / kp + L / EA), kTolerance));
  // Nothing across the axis, no moments: the line is straight.
  for (int i = 1; i < 6; ++i) EXPECT_NEAR(operating[static_cast<std::size_t>(i)], 0.0, 1.0e-3) << i;
  const std::vector<double> sustained = SupportValues(run, run.cases[0], 2);
  for (double value : sustained) EXPECT_NEAR(value, 0.0, 1.0e-3);
}

TEST_F(NozzleRunTest, AVesselMovementInT1LoadsTheOperatingCaseOnly) {
  using namespace analysis_testing;
  Nozzle& nozzle = Build({1, 8});
  const double delta = 0.05;
  nozzle.displacements.flags[0] = 1;
  nozzle.displacements.sets = std::make_unique<DisplacementSets>();
  nozzle.displacements.sets->values[1] = static_cast<float>(delta);  // DX of T1
  const RunResults run = AnalyseAndRead(TheModel());
  const double kp = nozzle.axialStiffness, L = 120.0, EA = kE * Pipe4().A;
  const double growth = kAlpha * (300.0 - 70.0) * L;
  EXPECT_TRUE(Within(SupportValues(run, run.cases[1], 2)[0], -(growth - delta) / (1.0 / kp + L / EA), kTolerance));
  EXPECT_NEAR(SupportValues(run, run.cases[0], 2)[0], 0.0, 1.0e-3);
}

// The vessel's seismic movement, in a code that has seismic anchor
// movements, is the Seismic (g) case's whole load when every g is 0.
TEST_F(NozzleRunTest, AVesselsSeismicMovementLoadsTheSeismicCase) {
  using namespace analysis_testing;
  Nozzle& nozzle = Build({1, 12});
  TheModel().options.PipingCode = 1;
  TheModel().seismic.g = {0.0f, 0.0f, 0.0f};
  const double delta = 0.05;
  nozzle.displacements.flags[static_cast<std::size_t>(kSeismicSlot)] = 1;
  nozzle.displacements.sets = std::make_unique<DisplacementSets>();
  nozzle.displacements.sets->values[static_cast<std::size_t>(6 * kSeismicSlot + 1)] = static_cast<float>(-delta);
  const RunResults run = AnalyseAndRead(TheModel());
  ASSERT_EQ(run.cases.size(), 2u);
  const double kp = nozzle.axialStiffness, L = 120.0, EA = kE * Pipe4().A;
  EXPECT_TRUE(Within(SupportValues(run, run.cases[1], 2)[0], delta / (1.0 / kp + L / EA), kTolerance));
  EXPECT_NEAR(SupportValues(run, run.cases[0], 2)[0], 0.0, 1.0e-3);
}

// A free line of 120 inch from a nozzle at the origin along X, loaded at
// its tip by (300, -200, 150) lb and 5000 in-lb about X, drawn out of the
// nozzle's From row, into it on the line's last row, and into a nozzle on
// a From row of its own. Statics give the wall's loads in the nozzle's
// axes, a out of the vessel (+X), the vessel along Y, l = a x v = Z and
// c = l x a = Y (a sphere's frame of +X gives the same): P = FX, VL = FY,
// VC = FZ, MT = MX, MC = -L FZ, ML = L FY, on every vessel, every drawing.
TEST_F(NozzleRunTest, ItsLoadsKeepTheirSignsWhicheverWayTheLineIsDrawn) {
  using namespace analysis_testing;
  const float L = 120.0f, F[3] = {300.0f, -200.0f, 150.0f}, MX = 5000.0f;
  const double expected[6] = {F[0], F[1], F[2], MX, -L * F[2], L * F[1]};
  for (int vessel = 0; vessel < 3; ++vessel)
    for (int drawing = 0; drawing < 3; ++drawing) {
      Model& model = TheModel();
      StartModel(model, 70.0, 0.0, path_);
      if (drawing != 1) PipeRow(model, 10, ElementType::From, 0.0f);
      PipeRow(model, 20, drawing == 0 ? ElementType::Pipe : ElementType::From, L);
      if (drawing != 0) PipeRow(model, 10, ElementType::Pipe, -L);
      const int nozzleRow = drawing == 1 ? 2 : 1, tipRow = drawing == 1 ? 1 : 2;
      PutItem(model, nozzleRow, DataType::Nozzle);
      auto& nozzle = static_cast<Nozzle&>(*model.row(nozzleRow).item);
      Cylinder(nozzle);
      nozzle.flatBottom = vessel == 1 ? 1 : 0;
      nozzle.spherical = vessel == 2 ? 1 : 0;
      nozzle.axialStiffness = 2.0e5f;
      nozzle.circumferentialStiffness = nozzle.longitudinalStiffness = 3.0e7f;
      PutItem(model, tipRow, DataType::Force);
      auto& tip = static_cast<NodalForce&>(*model.row(tipRow).item);
      tip.FX = F[0], tip.FY = F[1], tip.FZ = F[2], tip.MX = MX;
      MakeModel(model);
      SetCases(model, {1});
      // The symbol's stub and wall lie on the vessel's side, behind the
      // pipe's end: at negative X, however the line was drawn.
      nozzle.BuildSymbol(model.row(nozzleRow));
      EXPECT_TRUE(nozzle.drawn);
      EXPECT_LT(nozzle.stub.p2[0], -1.0f) << drawing;
      const RunResults run = AnalyseAndRead(model);
      const std::vector<double> loads = SupportValues(run, run.cases[0], nozzleRow);
      for (std::size_t i = 0; i < 6; ++i)
        EXPECT_TRUE(Within(loads.at(i), expected[i], kTolerance)) << "vessel " << vessel << ", drawing " << drawing;
    }
}

// A nozzle at 10 (4.5 OD, vessel along Y) with its line 10 - 20 - 30 along
// X to an anchor at 30 and a 12 in drain 10 - 15 down of 2.375 pipe, 300 F:
// the pipe of the nozzle's diameter leaves the vessel, a = +X, whether the
// drain's rows come first or last, and the loads are one. A line running
// on through the node leaves two pipes of that diameter: refused. An elbow
// welded to the nozzle (the bend's lead-in of no length, the nozzle on its
// near arc end 20A) leaves along the arc's tangent, +X.
TEST_F(NozzleRunTest, ItsAxisIsThePipeOfItsDiameterAndNeverAPickByRows) {
  using namespace analysis_testing;
  std::vector<double> first;
  for (int writing = 0; writing < 4; ++writing) {
    Model& model = TheModel();
    StartModel(model, 300.0, 0.0, path_);
    AddPipeSection(model, "S2", 2.375, 0.154);
    PipeRow(model, 10, ElementType::From, 0.0f);
    auto addDrain = [&] {
      PipeRow(model, 10, ElementType::From, 0.0f);
      model.row(PipeRow(model, 15, ElementType::Pipe, 0.0f, -12.0f)).section = "S2";
    };
    if (writing == 0) addDrain(), PipeRow(model, 10, ElementType::From, 0.0f);
    if (writing == 2) PipeRow(model, 5, ElementType::From, -100.0f), PipeRow(model, 10, ElementType::Pipe, 100.0f);
    if (writing == 3) {
      PipeRow(model, 20, ElementType::Bend, 9.0f);
      PipeRow(model, 30, ElementType::Pipe, 0.0f, 0.0f, 100.0f);
      static_cast<Bend&>(*model.row(2).element).radiusType = kBendRadiusUser;
      static_cast<Bend&>(*model.row(2).element).radius = 9.0f;
      PipeRow(model, 100020, ElementType::Location, 0.0f);
    } else {
      PipeRow(model, 20, ElementType::Pipe, 100.0f);
      PipeRow(model, 30, ElementType::Pipe, 100.0f);
    }
    PutItem(model, model.rowCount - (writing == 3 ? 1 : 0), DataType::Anchor);
    if (writing == 1) addDrain();
    const int nozzleRow = writing == 3 ? model.rowCount : 1;
    PutItem(model, nozzleRow, DataType::Nozzle);
    auto& nozzle = static_cast<Nozzle&>(*model.row(nozzleRow).item);
    Cylinder(nozzle);
    nozzle.nozzleOd = 4.5f;
    nozzle.axialStiffness = 2.0e5f;
    nozzle.circumferentialStiffness = nozzle.longitudinalStiffness = 3.0e7f;
    MakeModel(model);
    SetCases(model, {1, 8});
    if (writing == 2) {
      EXPECT_EQ(Failure(), "Unable to find nozzle direction at node 10: more than one pipe leaves it, and none alone "
                           "has the nozzle's outside diameter");
      continue;
    }
    const RunResults run = AnalyseAndRead(model);
    EXPECT_NEAR(nozzle.axisA[0], 1.0, 1e-6) << writing;
    EXPECT_NEAR(std::hypot(nozzle.axisA[1], nozzle.axisA[2]), 0.0, 1e-6) << writing;
    const std::vector<double> loads = SupportValues(run, run.cases[1], nozzleRow);
    if (writing == 0) first = loads;
    if (writing == 1) {
      for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(Within(loads[i], first[i], 1e-5, 1e-3)) << i;
    }
  }
}

// A nozzle of 6.625 OD at 10 on the narrow end of a reducer 10 - 20 (10 in
// along X, 6.625 x 0.28 to 8.625 x 0.322), 200 in of 8.625 pipe on to an
// anchor at 30, a free 12 in drain of 2.375 pipe down from 10; 300 F,
// weightless. The reducer's own diameter at 10 is the nozzle's, whether
// its row names the 6 in or the 8 in section and whichever way the line
// is drawn: the nozzle's axis is +X, and the straight line pushes its
// axial spring with P = -alpha dT (Lr + Lp) / (1/kp + Lr/(E Ar) + Lp/(E
// Ap)), the reducer of the mean section 7.625 x 0.301.
TEST_F(NozzleRunTest, ANozzleOnAReducerMeetsTheReducersOwnDiameter) {
  using namespace analysis_testing;
  const double kp = 2.0e5, Lr = 10.0, Lp = 200.0;
  const double Ar = kPi * (7.625 - 0.301) * 0.301, Ap = kPi * (8.625 - 0.322) * 0.322;
  const double expected = -kAlpha * (300.0 - 70.0) * (Lr + Lp) / (1.0 / kp + Lr / (kE * Ar) + Lp / (kE * Ap));
  for (const char* named : {"S6", "S8"})
    for (const bool fromNozzle : {true, false}) {
      Model& model = TheModel();
      StartModel(model, 300.0, 0.0, path_);
      AddPipeSection(model, "S6", 6.625, 0.28);
      AddPipeSection(model, "S8", 8.625, 0.322);
      AddPipeSection(model, "S2", 2.375, 0.154);
      int nozzleRow = 0, reducerRow = 0;
      if (fromNozzle) {
        nozzleRow = PipeRow(model, 10, ElementType::From, 0.0f);
        reducerRow = PipeRow(model, 20, ElementType::Reducer, Lr);
        PutItem(model, PipeRow(model, 30, ElementType::Pipe, Lp), DataType::Anchor);
      } else {
        PutItem(model, PipeRow(model, 30, ElementType::From, Lr + Lp), DataType::Anchor);
        PipeRow(model, 20, ElementType::Pipe, -Lp);
        nozzleRow = reducerRow = PipeRow(model, 10, ElementType::Reducer, -Lr);
      }
      PipeRow(model, 10, ElementType::From, 0.0f);
      model.row(PipeRow(model, 15, ElementType::Pipe, 0.0f, -12.0f)).section = "S2";
      for (int row = 1; row <= model.rowCount; ++row)
        if (model.row(row).section == "S4") model.row(row).section = "S8";
      model.row(reducerRow).section = named;
      auto& reducer = static_cast<Reducer&>(*model.row(reducerRow).element);
      reducer.od1 = fromNozzle ? 6.625f : 8.625f, reducer.thk1 = fromNozzle ? 0.28f : 0.322f;
      reducer.od2 = fromNozzle ? 8.625f : 6.625f, reducer.thk2 = fromNozzle ? 0.322f : 0.28f;
      PutItem(model, nozzleRow, DataType::Nozzle);
      auto& nozzle = static_cast<Nozzle&>(*model.row(nozzleRow).item);
      Cylinder(nozzle);
      nozzle.nozzleOd = 6.625f;
      nozzle.axialStiffness = static_cast<float>(kp);
      nozzle.circumferentialStiffness = nozzle.longitudinalStiffness = 3.0e7f;
      MakeModel(model);
      SetCases(model, {1, 8});
      const std::string writing = std::string(named) + (fromNozzle ? " from the nozzle" : " from the anchor");
      ASSERT_EQ(Failure(), "") << writing;
      const RunResults run = AnalyseAndRead(model);
      EXPECT_NEAR(nozzle.axisA[0], 1.0, 1e-6) << writing;
      EXPECT_TRUE(Within(SupportValues(run, run.cases[1], nozzleRow).at(0), expected, 1e-4)) << writing;
    }
}

TEST_F(NozzleRunTest, ParallelAxesAndAMissingStiffnessStopTheRun) {
  Nozzle& nozzle = Build({8});
  nozzle.vesselAxis = {2.0f, 0.0f, 0.0f};
  EXPECT_EQ(Failure(), "Nozzle at node 20 has parallel nozzle and vessel axes");
  EXPECT_FALSE(std::filesystem::exists(ResultsPathOf(path_)));
  // A sphere does not use the vessel axis.
  nozzle.spherical = 1;
  nozzle.vesselOd = 60.0f;
  ComputeNozzleStiffness(nozzle);
  EXPECT_EQ(Failure(), "");
  nozzle.spherical = 0;
  nozzle.vesselAxis = {0.0f, 0.0f, 1.0f};
  nozzle.circumferentialStiffness = 0.0f;
  EXPECT_EQ(Failure(), "Row 2: the nozzle at node 20 has no stiffness; enter its vessel again in its dialog");
}

}  // namespace
