// Rigid parts are constraints: models through the batch import and the
// analysis driver against the frame oracle (FrameOracle.h), in which the
// rigid parts are exactly rigid and the supports the program's springs.
// - A rigid arm between a 12 in pipe and a 1/4 in tube, the tube 120 or
//   1,200 in long, alone or with a finely divided tube elsewhere in the
//   model (its header with a stop or not), and a zero-length link or a ball joint rigid in every direction:
//   the arm stays rigid, the joined nodes stay together.
// - Small tubes with tips of several rigid pieces, a ball joint and a rigid
//   tip, a valve of three rigid pieces, a stop and a skewed restraint at odd
//   angles on a tube: analysed as the frame.
// - What the program's own soft springs hold against the loads (a bellows
//   and a tie rod with nothing beyond, a hinge of 0.001 in-lb/deg) is
//   refused at a node of the part that moves; what they hold against
//   nothing (a link between two ball joints that nothing turns, a spool
//   between two slip joints that nothing pushes) is analysed; a slip joint
//   pushed along its free axis is refused there.
// - A tip mass on a rigid arm: its modes are those of the arm's
//   flexibility, from three static solves of the oracle.
// - A solid quarter ring loaded out of plane: the closed form.
// - The residual check: a solution that leaves a share of its loads
//   unbalanced is refused at that equation; the rounding of large forces
//   that balance each other is not.
#include <gtest/gtest.h>

#include <sstream>

#include "AnalysisTesting.h"
#include "BatchAnalysis.h"
#include "FrameOracle.h"
#include "analysis/SolverFaults.h"
#include "files/BatchImport.h"
#include "model/Nodes.h"
#include "records/Spectrum.h"
#include "services/LoadCaseTypes.h"
#include "services/TempFiles.h"
#include "services/Units.h"

namespace {

using namespace analysis_testing;
using frame_oracle::Frame;
using frame_oracle::Held;
using frame_oracle::Vec3;

constexpr double kSteelE = 29.5e6, kNu = 0.3, kRigidK = 1.0e12;
const char* const kHead =
    "OPTIONS\nIN,B311\nMATERIAL\nCS0,0,0.3,1.0,1.0,CS,Carbon steel\nCS0,70,29.5E6,6.07E-6,17100,35000\n"
    "PIPE\nS6,6.625,0.28,0,0\nS12,12.75,0.375,0,0\nS48,48,0.5,0,0\nST,0.25,0.035,0,0\nSH,0.5,0.065,0,0\n"
    "SB,2,1,0,0\nLOADS\nL1,70,0,0\nLAYOUT\n";

const std::vector<Held> kAllSix = {{{1, 0, 0}, false}, {{0, 1, 0}, false}, {{0, 0, 1}, false},
                                   {{1, 0, 0}, true},  {{0, 1, 0}, true},  {{0, 0, 1}, true}};

void Anchor(Frame& frame, int node) {
  for (int d = 0; d < 3; ++d) {
    frame_oracle::Vec3 axis{};
    axis[static_cast<std::size_t>(d)] = 1.0;
    frame.Spring(node, 0, axis, false, kRigidK);
    frame.Spring(node, 0, axis, true, kRigidK);
  }
}

class RigidConstraintsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::filesystem::remove(ResultsPathOf(path_));
    InitEmptyModel(TheModel(), AnalysisOptions());
  }
  RunResults Run(const std::string& layout, std::string& refusal, const std::string& head = kHead) {
    TearDown();
    return AnalyseBatchText("Rigid parts\n" + head + layout, path_, refusal);
  }
  static std::array<float, 6> At(const RunResults& run, NodeId node) {
    return run.cases.at(0).nodes.at(static_cast<std::size_t>(FindNodeIndex(TheModel().nodes, node)));
  }
  std::string path_ = TempFolder() + "/rigid-constraints.mod";
};

// A 12 in pipe's anchor 10 at 0, 20 at (24, 0, 0); the part at 20.
Frame Header(int& n20) {
  Frame frame;
  const int n10 = frame.Node({0, 0, 0});
  n20 = frame.Node({24, 0, 0});
  Anchor(frame, n10);
  frame.Beam(n10, n20, kSteelE, kNu, 12.75, 0.375);
  return frame;
}

TEST_F(RigidConstraintsTest, ARigidArmAndAJoinedPairStayRigidBesideASmallTube) {
  // The finely divided tube with a rigid tip of issue models: 30 pieces of
  // 10 in hanging from an anchored 48 in header, written after the arm.
  std::string trigger = "F100,KA,MCS0,PS48,CL=L1\nT110,X-24\nT120,X-24,KA\nF110,PST\n";
  for (int piece = 1; piece <= 30; ++piece) trigger += "T" + std::to_string(1000 + piece) + ",Y-10\n";
  trigger += "T1031,JR,Y-0.5,CFOR(0.001,0,0)\n";
  // Beside it, or beside it with a stop of 1 in each way on its header (a
  // nonlinear run).
  const std::string stop = "L110,CLS(-1,1),DV(0,1,0)\n";
  for (const auto& [L, beside] : {std::pair{120.0, ""}, std::pair{1200.0, ""}, std::pair{120.0, "trigger"},
                                  std::pair{120.0, "stop"}}) {
    SCOPED_TRACE(std::to_string(L) + beside);
    std::ostringstream arm;
    arm << "F10,KA,MCS0,PS12,CL=L1\nT20,X24\nT30,JR,Z30,CFOR(0,-2000,0)\nT40,PST,Z" << L << ",KA\n";
    std::string refusal;
    const std::string other = beside == std::string("trigger") ? trigger : beside == std::string("stop") ? trigger + stop : "";
    const RunResults run = Run(arm.str() + other, refusal);
    ASSERT_EQ(refusal, "");
    if (!other.empty()) {
      // The tube as a cantilever of 300.5 in to the tip's load:
      // P L³ / 3EI = 0.001 x 300.5³ / (3 x 29.5e6 x π/64 (0.25⁴ - 0.18⁴)) = 2.18669 in.
      const double I = kPi / 64.0 * (std::pow(0.25, 4) - std::pow(0.18, 4));
      EXPECT_TRUE(Within(At(run, 1031)[0], 0.001 * std::pow(300.5, 3) / (3.0 * kSteelE * I), 1e-3));
    }
    int n20 = 0;
    Frame frame = Header(n20);
    const int n30 = frame.Node({24, 0, 30}), n40 = frame.Node({24, 0, 30 + L});
    frame.Rigid(n20, n30, kAllSix);
    frame.Beam(n30, n40, kSteelE, kNu, 0.25, 0.035);
    Anchor(frame, n40);
    frame.Force(n30, 1, -2000.0);
    const auto u = frame.Solve();
    // Frame: DY(30) = -0.0085136 in at 120 in.
    EXPECT_TRUE(Within(At(run, 30)[1], u[static_cast<std::size_t>(n30)][1], 5e-3));
    EXPECT_TRUE(Within(At(run, 30)[3], u[static_cast<std::size_t>(n30)][3], 5e-3));
    // The arm's end forces balance the load at 30 (the tube takes next to
    // nothing): 2000 lb, and 2000 x 30 in-lb at 20.
    const std::array<float, 12>& arm30 = run.cases.at(0).forces.at(2);
    EXPECT_TRUE(Within(std::hypot(arm30[6], arm30[7], arm30[8]), 2000.0, 5e-3));
    EXPECT_TRUE(Within(std::hypot(arm30[3], arm30[4], arm30[5]), 60000.0, 5e-3));
  }
  // A zero-length link and a ball joint rigid in every direction join 25 to
  // 20: frame DY(25) = DY(20) = -0.00170 in, with or without the trigger.
  // The ball joint stands on a straight run, the tube going on along X.
  for (const auto& [joined, far] : {std::pair{"T25,PST,Z0.004,CFOR(0,-2000,0)\nT40,Z1200,KA\n", Vec3{24, 0, 1200}},
                                    std::pair{"T25,PST,JB,CRK(1E12,1E12),FOR(0,-2000,0)\nT40,X1200,KA\n",
                                              Vec3{1224, 0, 0}}}) {
    for (const bool beside : {false, true}) {
      std::string refusal;
      const RunResults run = Run("F10,KA,MCS0,PS12,CL=L1\nT20,X24\n" + std::string(joined) + (beside ? trigger : ""), refusal);
      ASSERT_EQ(refusal, "") << joined;
      int n20 = 0;
      Frame frame = Header(n20);
      const int n40 = frame.Node(far);
      frame.Beam(n20, n40, kSteelE, kNu, 0.25, 0.035);
      Anchor(frame, n40);
      frame.Force(n20, 1, -2000.0);
      const double dy = frame.Solve()[static_cast<std::size_t>(n20)][1];
      EXPECT_TRUE(Within(At(run, 25)[1], dy, 5e-3)) << joined;
      EXPECT_EQ(At(run, 25)[1], At(run, 20)[1]) << joined;
    }
  }
}

// A tube of `pieces` hanging `length` in along -Y from 110, the middle of an
// anchored 48 in header, its end at 200; the oracle's, with the node of 200.
std::string TubeRows(int pieces, double length, const std::string& section) {
  std::ostringstream rows;
  rows << "F100,KA,MCS0,PS48,CL=L1\nT110,X-24\nT120,X-24,KA\nF110,P" << section << "\n";
  for (int i = 1; i <= pieces; ++i) rows << "T" << (i == pieces ? 200 : 1000 + i) << ",Y-" << length / pieces << "\n";
  return rows.str();
}

Frame TubeFrame(int pieces, double length, double od, double wall, int& end) {
  Frame frame;
  const int n100 = frame.Node({0, 0, 0}), n110 = frame.Node({-24, 0, 0}), n120 = frame.Node({-48, 0, 0});
  Anchor(frame, n100);
  Anchor(frame, n120);
  frame.Beam(n100, n110, kSteelE, kNu, 48.0, 0.5);
  frame.Beam(n110, n120, kSteelE, kNu, 48.0, 0.5);
  end = n110;
  for (int i = 1; i <= pieces; ++i) {
    const int next = frame.Node({-24, -length * i / pieces, 0});
    frame.Beam(end, next, kSteelE, kNu, od, wall);
    end = next;
  }
  return frame;
}

TEST_F(RigidConstraintsTest, SmallBoreTipsValvesAndOddSupportsAgreeWithTheFrame) {
  struct Tip {
    int pieces;
    double length, od, wall;
    const char* section;
    std::vector<double> rigid;  // the tip's rigid pieces down from 200
    bool ball;                  // a ball joint of 1e3 in-lb/rad at 200 first
    double force;               // along X at the tip
  };
  for (const Tip& tip : {Tip{8, 48, 0.25, 0.035, "ST", {3, 3}, false, 1.0}, Tip{8, 48, 0.25, 0.035, "ST", {6}, true, 1.0},
                         Tip{16, 96, 0.5, 0.065, "SH", {3, 3}, false, 1.0},
                         Tip{30, 300, 0.25, 0.035, "ST", {0.75, 0.75}, false, 1.0e-3}}) {
    SCOPED_TRACE(tip.length * 10 + tip.rigid.size());
    std::ostringstream rows;
    rows << TubeRows(tip.pieces, tip.length, tip.section);
    if (tip.ball) rows << "T205,JB,CRK(1E3,1E3)\n";
    for (std::size_t k = 0; k < tip.rigid.size(); ++k)
      rows << "T" << 210 + 10 * k << ",JR,Y-" << tip.rigid[k] << (k + 1 == tip.rigid.size() ? ",CFOR(" : "\n");
    rows << tip.force << ",0,0)\n";
    std::string refusal;
    const RunResults run = Run(rows.str(), refusal);
    ASSERT_EQ(refusal, "");
    int at = 0;
    Frame frame = TubeFrame(tip.pieces, tip.length, tip.od, tip.wall, at);
    double y = -tip.length;
    if (tip.ball) {
      const int next = frame.Node({-24, y, 0});
      frame.Rigid(at, next, {kAllSix.begin(), kAllSix.begin() + 3});
      for (int d = 3; d < 6; ++d) frame.Spring(next, at, kAllSix[static_cast<std::size_t>(d)].direction, true,
                                               1000.0 * 180.0 / kPi);
      at = next;
    }
    for (const double piece : tip.rigid) {
      y -= piece;
      const int next = frame.Node({-24, y, 0});
      frame.Rigid(at, next, kAllSix);
      at = next;
    }
    frame.Force(at, 0, tip.force);
    const auto u = frame.Solve();
    const auto& got = At(run, static_cast<NodeId>(200 + 10 * tip.rigid.size()));
    EXPECT_TRUE(Within(got[0], u[static_cast<std::size_t>(at)][0], 5e-3));
    EXPECT_TRUE(Within(got[5], u[static_cast<std::size_t>(at)][5], 5e-3));
  }
  // A valve of three rigid pieces (1, 4, 1 in) between two 300 in tubes
  // anchored at their far ends, pushed down at its middle.
  std::string refusal;
  RunResults run = Run("F10,KA,MCS0,PST,CL=L1\nT20,X-300\nT30,JR,X-1\nT40,JR,X-4,CFOR(0,-0.01,0)\nT50,JR,X-1\n"
                       "T60,X-300,KA\n", refusal);
  ASSERT_EQ(refusal, "");
  Frame valve;
  std::vector<int> n;
  for (const double x : {0.0, -300.0, -301.0, -305.0, -306.0, -606.0}) n.push_back(valve.Node({x, 0, 0}));
  Anchor(valve, n[0]);
  Anchor(valve, n[5]);
  valve.Beam(n[0], n[1], kSteelE, kNu, 0.25, 0.035);
  valve.Beam(n[4], n[5], kSteelE, kNu, 0.25, 0.035);
  for (int k = 1; k < 4; ++k) valve.Rigid(n[static_cast<std::size_t>(k)], n[static_cast<std::size_t>(k + 1)], kAllSix);
  valve.Force(n[3], 1, -0.01);
  EXPECT_TRUE(Within(At(run, 40)[1], valve.Solve()[static_cast<std::size_t>(n[3])][1], 5e-3));
  // A stop along (0.6, 0.8, 0) with 0.01 in each way and a rigid skewed
  // restraint along (0.3, 0.5, 0.81) at the end of a 120 in tube along X,
  // pushed across it: the stop closes at +0.01 (a 1e12 spring whose free
  // length ends there), the restraint holds its direction.
  for (const bool stop : {true, false}) {
    SCOPED_TRACE(stop);
    run = Run(std::string("F10,KA,MCS0,PST,CL=L1\nT20,X-120\n") +
                  (stop ? "L20,CLS(-0.01,0.01),DV(0.6,0.8,0)\n" : "L20,CK=1E12,DV(0.3,0.5,0.81)\n") + "L20,CFOR(0,0.01,0.001)\n",
              refusal);
    ASSERT_EQ(refusal, "");
    Frame tube;
    const int a = tube.Node({0, 0, 0}), b = tube.Node({-120, 0, 0});
    Anchor(tube, a);
    tube.Beam(a, b, kSteelE, kNu, 0.25, 0.035);
    const frame_oracle::Vec3 d = stop ? frame_oracle::Vec3{0.6, 0.8, 0} : frame_oracle::Vec3{0.3, 0.5, 0.81};
    tube.Spring(b, 0, d, false, kRigidK);
    const double norm = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int i = 0; i < 3; ++i) tube.Force(b, i, (stop ? kRigidK * 0.01 * d[static_cast<std::size_t>(i)] / norm : 0.0));
    tube.Force(b, 1, 0.01);
    tube.Force(b, 2, 0.001);
    const auto u = tube.Solve();
    for (int i = 0; i < 3; ++i)
      EXPECT_TRUE(Within(At(run, 20)[static_cast<std::size_t>(i)], u[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)], 5e-3, 1e-6)) << i;
  }
}

TEST_F(RigidConstraintsTest, WhatOnlyTheSoftSpringsHoldIsRefusedWhenTheLoadsDriveIt) {
  const std::string line = "F10,KA,MCS0,PS6,CL=L1\nT20,X-120\n";
  // What moves and where it is named: a node of the part beyond the joint.
  const std::pair<std::string, std::vector<NodeId>> driven[] = {
      {"T30,JE,X-12,CES(0,0,0),BK=0\nT40,X-120,CFOR(0,-100,0)\n", {20, 30, 40}},
      {"T30,JE,X-12,CES(0,0,0),BK=0\nT35,X-60,CFOR(0,-100,0)\nT40,X-60,CFIXD(1,1,1)\n", {20, 30, 35, 40}},
      {"T30,JT,X-12,CKTIE(1000,1000)\nT40,X-120,CFOR(0,-100,0)\n", {30, 40}},
      {"T30,KH,CHS=0.001,DV(0,0,1)\nT40,X-120,CFOR(0,-100,0)\nT50,X-120,CFIXD(1,0,1)\n", {30, 40, 50}}};
  for (const auto& [rows, moving] : driven) {
    std::string refusal;
    Run(line + rows, refusal);
    ASSERT_TRUE(refusal.starts_with("Stiffness matrix is not positive definite\nAt node ")) << rows << refusal;
    const NodeId named = std::stoi(refusal.substr(refusal.find("node ") + 5));
    EXPECT_NE(std::find(moving.begin(), moving.end(), named), moving.end()) << rows << refusal;
  }
  // A frictionless slip joint pushed along its axis slides on its spring.
  std::string refusal;
  Run(line + "T30,JS,X-1\nT40,X-120,CFOR(100,0,0)\n", refusal);
  EXPECT_EQ(refusal, "Stiffness matrix is not positive definite\nAt node 30, Direction = X");
  // Two ball joints without stiffness and a 120 in link between, in line
  // with legs of 120 or 480 in to anchors, loaded down at the link's end:
  // its spin is free and nothing turns it. A spool between two frictionless slip joints
  // squeezed by two equal and opposite forces: its place along its axis is
  // free and nothing pushes it.
  for (const double leg : {120.0, 480.0}) {
    std::ostringstream rows;
    rows << "F10,KA,MCS0,PS6,CL=L1\nT20,X" << leg << "\nT21,JB\nT31,X120,CFOR(0,-1000,0)\nT32,JB\nT40,X" << leg
         << ",KA\n";
    const RunResults run = Run(rows.str(), refusal);
    ASSERT_EQ(refusal, "");
    Frame frame;
    const int n10 = frame.Node({0, 0, 0}), n20 = frame.Node({leg, 0, 0}), n21 = frame.Node({leg, 0, 0});
    const int n31 = frame.Node({leg + 120, 0, 0}), n32 = frame.Node({leg + 120, 0, 0});
    const int n40 = frame.Node({2 * leg + 120, 0, 0});
    Anchor(frame, n10);
    Anchor(frame, n40);
    frame.Beam(n10, n20, kSteelE, kNu, 6.625, 0.28);
    frame.Beam(n21, n31, kSteelE, kNu, 6.625, 0.28);
    frame.Beam(n32, n40, kSteelE, kNu, 6.625, 0.28);
    for (const auto& [a, b] : {std::pair{n20, n21}, std::pair{n31, n32}}) {
      frame.Rigid(a, b, {kAllSix.begin(), kAllSix.begin() + 3});
      for (int d = 3; d < 6; ++d) frame.Spring(b, a, kAllSix[static_cast<std::size_t>(d)].direction, true, 1.0);
    }
    frame.Force(n31, 1, -1000.0);
    EXPECT_TRUE(Within(At(run, 31)[1], frame.Solve()[static_cast<std::size_t>(n31)][1], 5e-3)) << leg;
  }
  const RunResults run = Run("F10,KA,MCS0,PS6,CL=L1\nT20,X120\nT21,JS,X1,CFOR(5000,0,0)\nT26,X60,CG\n"
                             "T31,X60,CFOR(-5000,0,0)\nT32,JS,X1\nT40,X120,KA\n", refusal);
  ASSERT_EQ(refusal, "");
  // Each half of the spool, 60 in, shortens by F L / (E A).
  const double area = kPi / 4.0 * (6.625 * 6.625 - 6.065 * 6.065);
  EXPECT_TRUE(Within(At(run, 31)[0] - At(run, 21)[0], -2.0 * 5000.0 * 60.0 / (kSteelE * area), 1e-3));
}

TEST_F(RigidConstraintsTest, ATipMassOnARigidArmHasTheModesOfTheArmsFlexibility) {
  // A weightless 6 in cantilever of 120 in along X, a 24 in rigid arm up
  // Z, a mass of 1 lb s²/in at its end: three roots, of M F the arm end's
  // flexibility F (the oracle's movements under unit forces along X, Y, Z).
  std::istringstream input(std::string("Tip mass\n") + kHead +
                           "F10,KA,MCS0,PS6,CL=L1\nT20,X120\nT30,JR,Z24,CCWGT=386.4\n");
  Model& model = TheModel();
  std::vector<std::string> log;
  ReadModelBatchFile(input, model, log);
  g_UnitsSettings = UnitsSettings{};
  model.path = path_;
  SetCases(model, {30});
  model.options.ModeCount = 3;
  model.options.CutOffFrequency = 1000.0f;
  const RunResults run = AnalyseAndRead(model);
  ASSERT_EQ(run.contents.modal.frequencies.size(), 3u);
  std::array<std::array<double, 3>, 3> F{};
  for (int load = 0; load < 3; ++load) {
    Frame frame;
    const int n10 = frame.Node({0, 0, 0}), n20 = frame.Node({120, 0, 0}), n30 = frame.Node({120, 0, 24});
    Anchor(frame, n10);
    frame.Beam(n10, n20, kSteelE, kNu, 6.625, 0.28);
    frame.Rigid(n20, n30, kAllSix);
    frame.Force(n30, load, 1.0);
    const auto u = frame.Solve();
    for (int i = 0; i < 3; ++i) F[static_cast<std::size_t>(i)][static_cast<std::size_t>(load)] = u[static_cast<std::size_t>(n30)][static_cast<std::size_t>(i)];
  }
  // ω² = 1 / (m λ), λ the eigenvalues of F (symmetric 3 x 3: Jacobi).
  for (int sweep = 0; sweep < 50; ++sweep)
    for (int p = 0; p < 3; ++p)
      for (int q = p + 1; q < 3; ++q) {
        if (F[p][q] == 0.0) continue;
        const double theta = 0.5 * std::atan2(2.0 * F[p][q], F[q][q] - F[p][p]), c = std::cos(theta), sn = std::sin(theta);
        for (int k = 0; k < 3; ++k) {
          const double a = F[k][p], b = F[k][q];
          F[k][p] = c * a - sn * b, F[k][q] = sn * a + c * b;
        }
        for (int k = 0; k < 3; ++k) {
          const double a = F[p][k], b = F[q][k];
          F[p][k] = c * a - sn * b, F[q][k] = sn * a + c * b;
        }
      }
  std::vector<double> hz;
  for (int i = 0; i < 3; ++i) hz.push_back(std::sqrt(1.0 / F[i][i]) / (2.0 * kPi));
  std::sort(hz.begin(), hz.end());
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(Within(run.contents.modal.frequencies[i], hz[i], 1e-3)) << i;
}

TEST_F(RigidConstraintsTest, ASolidBarIsASectionOnEveryRoad) {
  // A quarter ring of radius R = 100 in of a solid 2 in bar (wall 1 in,
  // half its diameter: the imports and the sections take it), anchored at
  // one end and pulled out of its plane at the other by P = 10 lb, with
  // the Bourdon effect and a pressure: Analyze takes it too, and the free
  // end moves as Timoshenko's closed form, δ = P R³ (π / 4EI + (3π/4 − 2) / GJ),
  // I = π d⁴ / 64, J = 2 I (shear 0.1 % of it at R / d = 50).
  const std::string head = std::string(kHead).replace(std::string(kHead).find("L1,70,0,0"), 9, "L1,70,100,0");
  std::istringstream input("Solid ring\n" + head + "F10,KA,MCS0,PSB,CL=L1\nT20,KI,B100,X100\nT30,Z100,CFOR(0,10,0)\n");
  Model& model = TheModel();
  std::vector<std::string> log;
  ReadModelBatchFile(input, model, log);
  g_UnitsSettings = UnitsSettings{};
  model.path = path_;
  model.options.BourdonEffect = 1;
  const RunResults run = AnalyseAndRead(model);
  const double I = kPi * 16.0 / 64.0, G = kSteelE / (2.0 * (1.0 + kNu)), P = 10.0, R = 100.0;
  const double closed = P * R * R * R * (kPi / (4.0 * kSteelE * I) + (0.75 * kPi - 2.0) / (G * 2.0 * I));
  EXPECT_TRUE(Within(At(run, 30)[1], closed, 1e-3));
  // A wall past the radius stays refused where it is given.
  std::istringstream past(std::string("Past\nOPTIONS\nIN,B311\nPIPE\nSP,2,1.01,0,0\n"));
  EXPECT_ANY_THROW(ReadModelBatchFile(past, model, log));
}

// E 29e6 and α 6.5e-6 at every temperature, installed at 70 F, weightless:
// L1 at 500 F, L2 at 900 F, L3 at 450 F.
const char* const kHotHead =
    "OPTIONS\nIN,B313\nMATERIAL\nCS0,0,0.3,1.0,1.0,CS,Carbon steel\nCS0,70,29E6,6.5E-6,17100,35000\n"
    "CS0,900,29E6,6.5E-6,17100,35000\nPIPE\nS6,6.625,0.28,0,0\nLOADS\nL1,500,0,0\nL2,900,0,0\nL3,450,0,0\nLAYOUT\n";
constexpr double kHotStrain = 6.5e-6 * 430.0;

const CaseBlock& CaseOf(const RunResults& run, int type) {
  for (std::size_t k = 1; k < run.contents.cases.size(); ++k)
    if (run.contents.cases[k].type == type) return run.cases.at(k - 1);
  throw std::string("no case ") + std::to_string(type);
}
double Moved(const RunResults& run, int type, NodeId node, int direction) {
  return CaseOf(run, type).nodes.at(static_cast<std::size_t>(FindNodeIndex(TheModel().nodes, node)))[static_cast<std::size_t>(direction)];
}
// The record of the element between two nodes (either way round).
const std::array<float, 12>& Between(const RunResults& run, int type, NodeId a, NodeId b) {
  const NodeTable& nodes = TheModel().nodes;
  for (int e = 1; e <= run.contents.elementCount; ++e) {
    const AnalysisElement& element = run.contents.elements[static_cast<std::size_t>(e)];
    const NodeId one = nodes[element.node1].id, two = nodes[element.node2].id;
    if ((one == a && two == b) || (one == b && two == a)) return CaseOf(run, type).forces[static_cast<std::size_t>(e)];
  }
  throw std::string("no element ") + std::to_string(a) + "-" + std::to_string(b);
}
double Size(const float* v) { return std::hypot(v[0], v[1], v[2]); }

TEST_F(RigidConstraintsTest, RigidPartsAndJointsTakeTheirGrowthOnceInEveryCase) {
  std::string refusal;
  // A 6.625 x 0.28 in line between anchors at 500 F: 120 in of pipe, 6 in
  // rigid, a joint, 6 in rigid, 120 in of pipe. One force runs along it,
  // E A α ΔT x 252 / 240 (the rigid pieces grow too) = 475,015 lb, in
  // every element (a hinge's x is its axis), whichever way it is drawn.
  const double line = 29.0e6 * kPi / 4.0 * (6.625 * 6.625 - 6.065 * 6.065) * kHotStrain * 252.0 / 240.0;
  for (const std::string joint : {"JB,CRK(1000,1000)", "KH,CHS=1000,DV(0,0,1)"})
    for (const std::string& rows : {"F10,KA,MCS0,PS6,CL=L1\nT20,X120\nT30,JR,X6\nT31," + joint + "\nT40,JR,X6\nT50,X120,KA\n",
                                    "F50,KA,MCS0,PS6,CL=L1\nT40,X-120\nT31,JR,X-6\nT30," + joint + "\nT20,JR,X-6\nT10,X-120,KA\n"}) {
      const RunResults run = Run(rows, refusal, kHotHead);
      ASSERT_EQ(refusal, "") << rows;
      for (int e = 1; e <= run.contents.elementCount; ++e)
        for (const std::size_t end : {0u, 6u}) {
          const float* force = CaseOf(run, kCaseIdOperating).forces[static_cast<std::size_t>(e)].data() + end;
          const bool hinge = run.contents.elements[static_cast<std::size_t>(e)].kind == static_cast<int>(ElementType::HingeJoint);
          EXPECT_TRUE(Within(hinge ? -Size(force) : force[0], -line, 1e-5)) << rows << "element " << e;
        }
    }
  // A chain of rigid parts from a pipe's end, 10 in along X, then 10 in
  // along Y, 100 lb along -Z at its end: each link carries the 100 lb and
  // its moment about the link's ends, 1,414.21 in-lb at 20 and 1,000 at 30.
  const RunResults chain = Run("F10,KA,MCS0,PS6,CL=L1\nT20,X50\nT30,JR,X10\nT40,JR,Y10,CFOR(0,0,-100)\n", refusal);
  const std::array<float, 12>& first = Between(chain, kCaseIdSustained, 20, 30);
  const std::array<float, 12>& second = Between(chain, kCaseIdSustained, 30, 40);
  for (const float* force : {first.data(), first.data() + 6, second.data(), second.data() + 6})
    EXPECT_TRUE(Within(Size(force), 100.0, 1e-5));
  EXPECT_TRUE(Within(Size(first.data() + 3), 1000.0 * std::sqrt(2.0), 1e-5));
  EXPECT_TRUE(Within(Size(first.data() + 9), 1000.0, 1e-5));
  EXPECT_TRUE(Within(Size(second.data() + 3), 1000.0, 1e-5));
  EXPECT_LT(Size(second.data() + 9), 1e-3);
  // A 100 in rigid element from an anchor at 450 F grows away from it,
  // +0.24700 in (100 x 6.5e-6 x 380), whichever end is written first.
  for (const std::string rows : {"F10,KA,MCS0,PS6,CL=L3\nT20,JR,X100\n", "F20,MCS0,PS6,CL=L3\nT10,JR,X-100,KA\n"})
    EXPECT_TRUE(Within(Moved(Run(rows, refusal, kHotHead), kCaseIdOperating, 20, 0), 0.247, 1e-5)) << rows;
  // 500 lb at the end of a 10 in rigid arm up from a 6 in cantilever, a
  // flat spectrum of 1 in/s² along Z: the tip's one mode along Z takes the
  // whole mass, so the arm carries 500 / 386.4 = 1.294 lb, and 12.94 in-lb
  // at its root.
  std::istringstream input(std::string("Arm\n") + kHead + "F10,KA,MCS0,PS6,CL=L1\nT20,X120\nT30,JR,Y10,CCWGT=500\n");
  Model& model = TheModel();
  std::vector<std::string> log;
  ReadModelBatchFile(input, model, log);
  g_UnitsSettings = UnitsSettings{};
  model.path = path_;
  SetLastSpectrum(model.spectra, ResponseSpectrum{"FLAT", 0, 0, 0, kOrdinateInPerSec2, {{0.1f, 1.0f}, {1000.0f, 1.0f}}});
  SetDirectionSpectrum(model.spectrumLoad, 2, "FLAT", 1.0f);
  SetCases(model, {30, 31});
  model.options.ModeCount = 3;
  model.options.CutOffFrequency = 1000.0f;
  const RunResults spectrum = AnalyseAndRead(model);
  const std::array<float, 12>& arm = Between(spectrum, kCaseIdResponseSpectrum, 20, 30);
  for (const auto& [at, expected] : std::initializer_list<std::pair<int, double>>{{0, 1.0}, {3, 10.0}, {6, 1.0}})
    EXPECT_TRUE(Within(Size(arm.data() + at), expected * 500.0 / 386.4, 1e-4)) << at;
  EXPECT_LT(Size(arm.data() + 9), 1e-4);
}

TEST_F(RigidConstraintsTest, ALoopOfRigidPartsHoldsWhatEachOfItsPartsHolds) {
  // A hinge about Z from 20 to 21, rigid on to 30 (12 in along X), a second
  // path of rigid pieces from 20 to 30 (6 in up, 12 along, 6 down), pipe
  // from an anchor at 10 to 20 and from 30 to 50, 100 lb down at 50. The
  // loop locks the hinge, whichever part closes it (the rigid piece at 30,
  // reached through the hinge first; written from 30, with the hinge's
  // path in three pieces, the hinge): the frame with 20 to 30 one rigid
  // part; the hinge carries nothing about its axis.
  const std::string fromTen = "F10,KA,MCS0,PS6,CL=L1\nT20,X120\nT21,KH,CHS=0,DV(0,0,1)\nT30,JR,X12\n"
                              "T50,X120,CFOR(0,-100,0)\nF20\nT25,JR,Y6\nT28,JR,X12\nT30,JR,Y-6\n";
  const std::string fromThirty = "F30,X132,Y0,Z0,MCS0,PS6,CL=L1\nT50,X120,CFOR(0,-100,0)\nF30\nT28,JR,Y6\nT25,JR,X-12\n"
                                 "T20,JR,Y-6\nT10,X-120,KA\nF20\nT21,KH,CHS=0,DV(0,0,1)\nT22,JR,X4\nT23,JR,X4\nT30,JR,X4\n";
  Frame frame;
  const int n10 = frame.Node({0, 0, 0}), n20 = frame.Node({120, 0, 0}), n30 = frame.Node({132, 0, 0});
  const int n50 = frame.Node({252, 0, 0});
  Anchor(frame, n10);
  frame.Beam(n10, n20, 29.0e6, kNu, 6.625, 0.28);
  frame.Rigid(n20, n30, kAllSix);
  frame.Beam(n30, n50, 29.0e6, kNu, 6.625, 0.28);
  frame.Force(n50, 1, -100.0);
  const double dy = frame.Solve()[static_cast<std::size_t>(n50)][1];
  std::string refusal;
  for (const std::string& rows : {fromTen, fromThirty}) {
    const RunResults run = Run(rows, refusal, kHotHead);
    ASSERT_EQ(refusal, "") << rows;
    EXPECT_TRUE(Within(Moved(run, kCaseIdSustained, 50, 1), dy, 1e-5)) << rows;
    EXPECT_LT(std::fabs(Between(run, kCaseIdSustained, 20, 21)[3]), 1e-3) << rows;
    EXPECT_GT(std::fabs(Between(run, kCaseIdSustained, 25, 28)[5]), 1000.0) << rows;
    // At 500 F everywhere the loop grows as one: 50 moves 252 α ΔT along X.
    EXPECT_TRUE(Within(Moved(run, kCaseIdOperating, 50, 0), 252.0 * kHotStrain, 1e-5)) << rows;
  }
  // One piece of the loop at 900 F: no movement closes it.
  std::string hotter = fromTen;
  hotter.replace(hotter.find("T28,JR,X12"), 10, "T28,JR,X12,CL=L2").replace(hotter.find("T30,JR,Y-6"), 10, "T30,JR,Y-6,CL=L1");
  Run(hotter, refusal, kHotHead);
  EXPECT_TRUE(refusal.starts_with("In the load case \"Operating (W+P1+T1)\" the rigid parts of rows 3, 4, 7, 8 and 9 close "
                                  "a loop that their growths do not close")) << refusal;
  // A rigid element between anchors cannot grow; one across a restraint
  // grows freely past it.
  Run("F10,KA,MCS0,PS6,CL=L1\nT20,JR,X12,KA\n", refusal, kHotHead);
  EXPECT_TRUE(refusal.starts_with("In the load case \"Operating (W+P1+T1)\" the growth of rigid parts stretches the "
                                  "rigid supports of rows 1 and 2 by up to 0.03354 in")) << refusal;
  EXPECT_TRUE(Within(Moved(Run("F10,KA,MCS0,PS6,CL=L1\nT20,JR,X12,CFY\n", refusal, kHotHead), kCaseIdOperating, 20, 0),
                     12.0 * kHotStrain, 1e-5)) << refusal;
}

TEST(ResidualCheck, ASolutionThatDoesNotBalanceItsLoadsIsRefusedWhereItDoesNot) {
  // Equation 1 held by k1 to the ground, equation 2 by k2 to equation 1,
  // a unit load at 2: u1 = 1 / k1, u2 = u1 + 1 / k2.
  const LocationVector pair{2, {1, 2}};
  const SkylineProfile profile = BuildSkylineProfile(2, std::span(&pair, 1));
  const auto check = [&profile](double k1, double k2, double u2Error) {
    std::vector<double> K(static_cast<std::size_t>(profile.nme) + 1, 0.0);
    K[static_cast<std::size_t>(profile.DiagonalAddress[1])] = k1 + k2;
    K[static_cast<std::size_t>(profile.DiagonalAddress[2])] = k2;
    K[static_cast<std::size_t>(profile.DiagonalAddress[2]) + 1] = -k2;
    const std::vector<double> f{0.0, 0.0, 1.0}, u{0.0, 1.0 / k1, 1.0 / k1 + 1.0 / k2 + u2Error};
    return CheckResidual(K, profile, f, u);
  };
  EXPECT_TRUE(check(1.0e12, 1.0, 0.0).Ok());
  // 1e-3 of the load left at 2 (k2 x 1e-3).
  const SolverStatus status = check(1.0e12, 1.0, 1.0e-3);
  EXPECT_EQ(status.fault, SolverFault::IllConditioned);
  EXPECT_EQ(status.equation, 2);
  // A movement of 1 in across a spring of 1e9 carries 1e9 lb each way at
  // 2: 1e-14 in of its rounding leaves 1e-5 of the load, 5e-15 of them.
  EXPECT_TRUE(check(1.0, 1.0e9, 1.0e-14).Ok());
  // A movement that is not a number balances nothing.
  EXPECT_EQ(check(1.0, 1.0, std::nan("")).fault, SolverFault::IllConditioned);
}

}  // namespace
