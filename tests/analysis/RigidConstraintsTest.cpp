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
//   refused at a node of the part that moves, and so is what the user's
//   springs let the loads swing beyond any movement a result stands for,
//   whatever their rates (hinges of 0.02 and 1 in-lb/deg, bellows of 0 and
//   1); what they hold against nothing (a link between two ball joints
//   that nothing turns, a spool between two slip joints that nothing
//   pushes) or within such a movement (a hinge of 100 in-lb/deg turning
//   0.42 rad) is analysed; a slip joint
//   pushed along its free axis is refused there.
// - A tip mass on a rigid arm or on an elastic mount: its modes are those
//   of its flexibility, from three static solves of the oracle.
// - The rigid and stiff springs of elastic elements and bellows between
//   small pipes, beside a rigid skewed restraint, and hangers on rigid
//   arms: analysed as the frame, in which the parts' springs meet at their
//   middle; a bellows rigid along its axis grows with the line in both
//   thermal states and the cold spring (hand figures).
// - An elastic element with length is one system drawn from either end,
//   in statics and in the modes of a skid on it.
// - A solid quarter ring loaded out of plane: the closed form.
// - A rigid arm's share of a static seismic case solved by directions
//   (statics) and of an anchor's seismic movement (the frame); at a node
//   that joins two pieces of a loop of rigid parts, the piece that closes
//   it carries what the other does.
// - A rigid part's growth against what holds only in the state the
//   iteration reaches (a friction guide, stops and a guide whose gap it
//   passes, a rod hanger, a hinge on its limit) or a joint's rigid rate,
//   and a loop of rigid parts closed by a part that does not grow (an
//   elastic element or a tie rod of rigid rates): refused, naming the
//   rows and the growth's misfit; what lets the growth be (a gap past it,
//   a finite stop, a sliding friction, a slack rod, a limit beyond the
//   turn, a bellows that grows with the loop) analysed, by hand figures.
// - A ball joint at its torsion limit holds as a hinge at its limit; a
//   closing hinge of rigid rate in a loop that turns about its axis (two
//   hinges on one line) holds the turn the growth asks: refused, by it.
// - An anchor's specified displacement in T1, the seismic anchor movement
//   or the settlement that moves a rigid arm into a rigid support, an
//   anchor or a stop (without a gap or one the movement passes): refused,
//   naming the rows and the misfit, with the growth where it adds; pipe
//   takes E A / L of it, a wide gap or an anchor moved alike lets it be.
// - The refusal's figure: a guide on a plumb or leaning riser is met by
//   the growth across it less its gap; millimetres where the user's
//   displacements are.
// - A loop of rigid parts closed by a bellows of rigid rates, along its
//   axis or every way, on slants: it grows freely, nothing carries force.
// - The residual check: a solution that leaves a share of its loads
//   unbalanced is refused at that equation; the rounding of large forces
//   that balance each other is not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>

#include "AnalysisTesting.h"
#include "BatchAnalysis.h"
#include "FrameOracle.h"
#include "SupportBalance.h"
#include "analysis/SolverFaults.h"
#include "files/BatchImport.h"
#include "model/Nodes.h"
#include "records/LoadCaseList.h"
#include "records/Spectrum.h"
#include "records/StaticSeismic.h"
#include "services/NameTables.h"
#include "services/LoadCaseTypes.h"
#include "services/NameTables.h"
#include "services/NumberFormat.h"
#include "services/TempFiles.h"
#include "services/Units.h"
#include "supports/Anchor.h"
#include "supports/DisplacementSets.h"

namespace {

using namespace analysis_testing;
using frame_oracle::Frame;
using frame_oracle::Held;
using frame_oracle::Vec3;

constexpr double kSteelE = 29.5e6, kNu = 0.3, kRigidK = 1.0e12, kPerDegree = 180.0 / kPi;
const char* const kHead =
    "OPTIONS\nIN,B311\nMATERIAL\nCS0,0,0.3,1.0,1.0,CS,Carbon steel\nCS0,70,29.5E6,6.07E-6,17100,35000\nCS0,700,29.5E6,6.07E-6,17100,35000\n"
    "PIPE\nS6,6.625,0.28,0,0\nS12,12.75,0.375,0,0\nS48,48,0.5,0,0\nST,0.25,0.035,0,0\nSH,0.5,0.065,0,0\n"
    "SB,2,1,0,0\nS2,2.375,0.154,0,0\nLOADS\nL1,70,0,0\nL5,500,0,0,300,0\nLAYOUT\n";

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
  // Each run's supports balance its loads (SupportBalance.h): a recovery
  // that loses or invents a load fails at once.
  RunResults Run(const std::string& layout, std::string& refusal, const std::string& head = kHead) {
    TearDown();
    RunResults run = AnalyseBatchText("Rigid parts\n" + head + layout, path_, refusal);
    if (refusal.empty()) ExpectStaticCasesBalance(TheModel(), run);
    return run;
  }
  // The layout imported, its load cases those given, analysed.
  RunResults RunCases(const std::string& layout, const std::vector<int>& cases, const std::string& head = kHead) {
    TearDown();
    std::istringstream input("Cases\n" + head + layout);
    Model& model = TheModel();
    std::vector<std::string> log;
    ReadModelBatchFile(input, model, log);
    g_UnitsSettings = UnitsSettings{};
    model.path = path_;
    SetCases(model, cases);
    RunResults run = AnalyseAndRead(model);
    ExpectStaticCasesBalance(model, run);
    return run;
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
      {"T30,KH,CHS=0.001,DV(0,0,1)\nT40,X-120,CFOR(0,-100,0)\nT50,X-120,CFIXD(1,0,1)\n", {30, 40, 50}},
      // Springs of the user's, whatever their rates, that let the loads
      // swing the pipe beyond any movement a result stands for: a hinge of 0.02 or
      // 1 in-lb/deg turning by 2,094 or 42 rad, a bellows of 0 or of 1
      // pushed 1,000 in along its axis.
      {"T30,KH,CHS=0.02,DV(0,0,1)\nT40,X-240,CFIXD(1,0,1)\nL40,CFOR(0,-10,0)\n", {30, 40}},
      {"T30,KH,CHS=1,DV(0,0,1)\nT40,X-240,CFIXD(1,0,1)\nL40,CFOR(0,-10,0)\n", {30, 40}},
      {"T30,JE,X-12,CES(0,0,0),BK=0\nT40,X-120,CFIXD(0,1,1)\nL40,CFOR(-1000,0,0)\n", {30, 40}},
      {"T30,JE,X-12,CES(1,1,1),BK=1\nT40,X-120,CFIXD(0,1,1)\nL40,CFOR(-1000,0,0)\n", {30, 40}}};
  for (const auto& [rows, moving] : driven) {
    std::string refusal;
    Run(line + rows, refusal);
    EXPECT_TRUE(refusal.starts_with("Stiffness matrix is not positive definite\nAt node ")) << rows << refusal;
    if (refusal.empty()) continue;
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
  // A hinge of 100 in-lb/deg that alone holds the pipe beyond it: at
  // 360 in the pipe turns by the hinge's M / k, the cantilever's turn at
  // the hinge, (M L + P L² / 2) / EI, and its own P L² / 2EI beyond it.
  RunResults run = Run(line + "T30,KH,CHS=100,DV(0,0,1)\nT40,X-240,CFIXD(1,0,1)\nL40,CFOR(0,-10,0)\n", refusal);
  ASSERT_EQ(refusal, "");
  const double EI = kSteelE * kPi / 64.0 * (std::pow(6.625, 4) - std::pow(6.065, 4));
  EXPECT_TRUE(Within(std::fabs(At(run, 40)[5]), 2400.0 / (100.0 * kPerDegree) + (2400.0 * 120.0 + 5.0 * 120.0 * 120.0) / EI +
                                         5.0 * 240.0 * 240.0 / EI, 1e-5));
  run = Run("F10,KA,MCS0,PS6,CL=L1\nT20,X120\nT21,JS,X1,CFOR(5000,0,0)\nT26,X60,CG\n"
                             "T31,X60,CFOR(-5000,0,0)\nT32,JS,X1\nT40,X120,KA\n", refusal);
  ASSERT_EQ(refusal, "");
  // Each half of the spool, 60 in, shortens by F L / (E A).
  const double area = kPi / 4.0 * (6.625 * 6.625 - 6.065 * 6.065);
  EXPECT_TRUE(Within(At(run, 31)[0] - At(run, 21)[0], -2.0 * 5000.0 * 60.0 / (kSteelE * area), 1e-3));
}

// A spring part in the oracle as the program meets its springs: at the
// middle of a to b (at pa, pb), each half rigid, along and about the axes;
// a spring of 9.8e11 or more held exactly.
void SpringPart(Frame& frame, int a, int b, const Vec3& pa, const Vec3& pb, const std::array<Vec3, 3>& axes,
                const std::array<double, 6>& k) {
  const Vec3 mid{(pa[0] + pb[0]) / 2, (pa[1] + pb[1]) / 2, (pa[2] + pb[2]) / 2};
  const int ma = frame.Node(mid), mb = frame.Node(mid);
  frame.Rigid(a, ma, kAllSix);
  frame.Rigid(b, mb, kAllSix);
  std::vector<Held> held;
  for (std::size_t s = 0; s < 6; ++s) {
    if (k[s] >= 9.8e11) held.push_back({axes[s % 3], s >= 3});
    else frame.Spring(mb, ma, axes[s % 3], s >= 3, k[s]);
  }
  if (!held.empty()) frame.Rigid(ma, mb, held);
}

const std::array<Vec3, 3> kGlobalAxes = {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};

// The weight w (lb/in) of a beam along X as its end loads.
void WeightAlongX(Frame& frame, int a, int b, double L, double w) {
  frame.Force(a, 1, -w * L / 2.0), frame.Force(b, 1, -w * L / 2.0);
  frame.Force(a, 5, -w * L * L / 12.0), frame.Force(b, 5, w * L * L / 12.0);
}

// The roots (Hz) of a mass of 1 lb s²/in at a point of a weightless frame:
// √(1 / λ) / 2π, λ the eigenvalues of the point's flexibility, the
// oracle's movements under unit forces along X, Y, Z there (`make` builds
// the frame and names the point).
std::vector<double> PointMassHz(const std::function<Frame(int&)>& make) {
  std::array<std::array<double, 3>, 3> F{};
  for (int load = 0; load < 3; ++load) {
    int at = 0;
    Frame frame = make(at);
    frame.Force(at, load, 1.0);
    const auto u = frame.Solve();
    for (int i = 0; i < 3; ++i) F[static_cast<std::size_t>(i)][static_cast<std::size_t>(load)] = u[static_cast<std::size_t>(at)][static_cast<std::size_t>(i)];
  }
  for (int sweep = 0; sweep < 50; ++sweep)
    for (int p = 0; p < 3; ++p)
      for (int q = p + 1; q < 3; ++q) {
        if (F[p][q] == 0.0) continue;
        const double theta = 0.5 * std::atan2(2.0 * F[p][q], F[q][q] - F[p][p]), c = std::cos(theta), sn = std::sin(theta);
        for (int k = 0; k < 3; ++k) {
          const double x = F[k][p], y = F[k][q];
          F[k][p] = c * x - sn * y, F[k][q] = sn * x + c * y;
        }
        for (int k = 0; k < 3; ++k) {
          const double x = F[p][k], y = F[q][k];
          F[p][k] = c * x - sn * y, F[q][k] = sn * x + c * y;
        }
      }
  std::vector<double> hz;
  for (int i = 0; i < 3; ++i) hz.push_back(std::sqrt(1.0 / F[i][i]) / (2.0 * kPi));
  std::sort(hz.begin(), hz.end());
  return hz;
}

// The roots of a run with the modal case only, three asked for.
std::vector<double> ModesOf(Model& model, const std::string& text, const std::string& path) {
  std::istringstream input(text);
  std::vector<std::string> log;
  ReadModelBatchFile(input, model, log);
  g_UnitsSettings = UnitsSettings{};
  model.path = path;
  SetCases(model, {30});
  model.options.ModeCount = 3;
  model.options.CutOffFrequency = 1000.0f;
  const RunResults run = AnalyseAndRead(model);
  return {run.contents.modal.frequencies.begin(), run.contents.modal.frequencies.end()};
}

TEST_F(RigidConstraintsTest, ATipMassOnARigidArmHasTheModesOfTheArmsFlexibility) {
  // A weightless 6 in cantilever of 120 in along X, a 24 in rigid arm up
  // Z, a mass of 1 lb s²/in at its end.
  const std::vector<double> got =
      ModesOf(TheModel(), std::string("Tip mass\n") + kHead + "F10,KA,MCS0,PS6,CL=L1\nT20,X120\nT30,JR,Z24,CCWGT=386.4\n", path_);
  const std::vector<double> hz = PointMassHz([](int& at) {
    Frame frame;
    const int n10 = frame.Node({0, 0, 0}), n20 = frame.Node({120, 0, 0});
    at = frame.Node({120, 0, 24});
    Anchor(frame, n10);
    frame.Beam(n10, n20, kSteelE, kNu, 6.625, 0.28);
    frame.Rigid(n20, at, kAllSix);
    return frame;
  });
  ASSERT_EQ(got.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(Within(got[i], hz[i], 1e-3)) << i;
}

TEST_F(RigidConstraintsTest, RigidAndStiffSpringsOfSpringPartsAndHangersOnArmsAreHeldAsTheFrame) {
  // Between two pipes anchored at 10 and 40, loaded at 20: an elastic
  // element rigid in every direction; one rigid, stiff and soft by
  // direction beside a rigid skewed restraint at its far end; bellows of
  // 10 (rigid in bending) and rigid in every rate between 1/4 in tubes;
  // and, by hand, a bellows rigid across that bends.
  struct Between {
    const char* section;
    double od, wall, leg, length, force;
    std::string part;
    std::array<double, 6> k;  // as the oracle takes them: lb/in and in-lb/rad
    bool skewed;
  };
  const double r = 1.0e12, d = kPerDegree, f = 1.0 / (1.0 / (1.0e12 + 1e-4) / 12.0 + 1.0 / (10.0 + 1e-4));
  for (const Between& b :
       {Between{"S2", 2.375, 0.154, 120, 1, -100, "JL,X1,CTRAK(RIGID,RIGID,RIGID),ROTK(RIGID,RIGID,RIGID)", {r, r, r, r, r, r}, false},
        Between{"S2", 2.375, 0.154, 120, 6, -100, "JL,X6,CTRAK(RIGID,2E7,500),ROTK(1E6,RIGID,30)",
                {r, 2e7, 500, 1e6 * d, r, 30 * d}, true},
        Between{"ST", 0.25, 0.035, 48, 1, -0.01, "JE,X1,CES(10,10,10)", {10 + 1e-4, f, f, 10 * d + 1e-4, r, r}, false},
        Between{"ST", 0.25, 0.035, 48, 1, -0.01, "JE,X1,CES(RIGID,RIGID,RIGID),BK=RIGID", {r, r, r, r, r, r}, false}}) {
    SCOPED_TRACE(b.part);
    std::ostringstream rows;
    rows << "F10,KA,MCS0,P" << b.section << ",CL=L1\nT20,X" << b.leg << ",CFOR(0," << b.force << ",0)\nT30," << b.part
         << "\nT40,X" << b.leg << ",KA\n" << (b.skewed ? "L30,CK=1E12,DV(0.3,0.5,0.81)\n" : "");
    std::string refusal;
    const RunResults run = Run(rows.str(), refusal);
    EXPECT_EQ(refusal, "");
    if (!refusal.empty()) continue;
    Frame frame;
    const Vec3 p20{b.leg, 0, 0}, p30{b.leg + b.length, 0, 0};
    const int n10 = frame.Node({0, 0, 0}), n20 = frame.Node(p20), n30 = frame.Node(p30);
    const int n40 = frame.Node({2 * b.leg + b.length, 0, 0});
    Anchor(frame, n10);
    Anchor(frame, n40);
    frame.Beam(n10, n20, kSteelE, kNu, b.od, b.wall);
    frame.Beam(n30, n40, kSteelE, kNu, b.od, b.wall);
    SpringPart(frame, n20, n30, p20, p30, kGlobalAxes, b.k);
    if (b.skewed) frame.Spring(n30, 0, {0.3, 0.5, 0.81}, false, kRigidK);
    frame.Force(n20, 1, b.force);
    const auto u = frame.Solve();
    for (const auto& [node, index] : {std::pair{20, n20}, std::pair{30, n30}})
      for (const int i : {1, 2, 5})
        EXPECT_TRUE(Within(At(run, node)[static_cast<std::size_t>(i)], u[static_cast<std::size_t>(index)][static_cast<std::size_t>(i)],
                           1e-4, 1e-6))
            << node << " " << i;
    // The pipe beside the anchor at 10 carries its reaction.
    EXPECT_TRUE(Within(run.cases.at(0).forces.at(1)[1], kRigidK * u[static_cast<std::size_t>(n10)][1], 1e-4));
  }
  // A 12 in bellows rigid across but of 1000 in-lb/deg in bending, from an
  // anchor, 100 lb across its end: it bends as it shears, its end moving
  // P L² / (3 k) = 0.083776 in.
  std::string refusal;
  const RunResults bent = Run("F10,KA,MCS0,PS6,CL=L1\nT20,JE,X12,CES(1E6,RIGID,1E6),BK=1000\nL20,CFOR(0,-100,0)\n", refusal);
  ASSERT_EQ(refusal, "");
  EXPECT_TRUE(Within(At(bent, 20)[1], -100.0 * 144.0 / (3.0 * 1000.0 * kPerDegree), 1e-5));
  // A rod hanger on a 24 in arm, a spring hanger on a 48 in arm, each
  // carrying 500 lb at its end, the pipe going on 120 in beyond the arm,
  // weighing 0.283 lb/in³: in the sustained case each holds as a rigid
  // support there.
  const std::string heavy = std::string(kHead).replace(std::string(kHead).find("CS0,0,"), 6, "CS0,0.283,");
  const double w = 0.283 * kPi / 4.0 * (2.375 * 2.375 - 2.067 * 2.067);
  for (const auto& [arm, hanger] : {std::pair{24.0, "RH"}, std::pair{48.0, "VS"}}) {
    SCOPED_TRACE(hanger);
    std::ostringstream rows;
    rows << "F10,KA,MCS0,PS2,CL=L1\nT20,X120\nT30,JR,Z" << arm << ",CFOR(0,-500,0)\nL30,C" << hanger << "\nT40,X120\n";
    const RunResults run = RunCases(rows.str(), {kCaseIdSustained}, heavy);
    Frame frame;
    const int n10 = frame.Node({0, 0, 0}), n20 = frame.Node({120, 0, 0}), n30 = frame.Node({120, 0, arm});
    const int n40 = frame.Node({240, 0, arm});
    Anchor(frame, n10);
    frame.Beam(n10, n20, kSteelE, kNu, 2.375, 0.154);
    frame.Rigid(n20, n30, kAllSix);
    frame.Beam(n30, n40, kSteelE, kNu, 2.375, 0.154);
    frame.Spring(n30, 0, {0, 1, 0}, false, kRigidK);
    frame.Force(n30, 1, -500.0);
    WeightAlongX(frame, n10, n20, 120.0, w);
    WeightAlongX(frame, n30, n40, 120.0, w);
    const auto u = frame.Solve();
    EXPECT_TRUE(Within(At(run, 40)[1], u[static_cast<std::size_t>(n40)][1], 1e-4));
    EXPECT_TRUE(Within(std::fabs(SupportValues(run, run.cases.at(0), 4).at(0)),
                       kRigidK * std::fabs(u[static_cast<std::size_t>(n30)][1]), 1e-4));
  }
}

TEST_F(RigidConstraintsTest, ABellowsHeldRigidAlongItsAxisGrowsWithTheLineInEveryThermalCase) {
  // A 6 in line between anchors: 120 in, a bellows of 12 in rigid along its
  // axis, 120 in, a cut pipe of 24 in short by 0.05 in. At 500 and 300 F
  // (alpha 6.07e-6 from 70 F) the whole 276 in grows against the 264 in of
  // pipe, E A / 264 x alpha dT x 276; the cold spring takes the cut off.
  const RunResults run = RunCases("F10,KA,MCS0,PS6,CL=L5\nT20,X120\nT30,JE,X12,CES(RIGID,1000,1000)\nT40,X120\n"
                                  "T50,X24,JC,CSHORT=0.05\nL50,KA\n",
                                  {OperatingCase(1), OperatingCase(2), ColdSpringCase(1)});
  const double EA = kSteelE * kPi / 4.0 * (6.625 * 6.625 - 6.065 * 6.065), alpha = 6.07e-6;
  const double dT[3] = {430.0, 230.0, 430.0}, cut[3] = {0.0, 0.0, 0.05};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_TRUE(Within(std::fabs(run.cases.at(k).forces.at(1)[0]), EA / 264.0 * (alpha * dT[k] * 276.0 - cut[k]), 1e-5)) << k;
    // The bellows' ends part by its own growth.
    const auto& nodes = run.cases.at(k).nodes;
    const auto x = [&](NodeId id) { return nodes.at(static_cast<std::size_t>(FindNodeIndex(TheModel().nodes, id)))[0]; };
    EXPECT_TRUE(Within(x(30) - x(20), alpha * dT[k] * 12.0, 1e-5)) << k;
  }
}

TEST_F(RigidConstraintsTest, AnElasticElementIsOneSystemWhicheverEndItIsDrawnFrom) {
  // Statics: a 6 in pipe from anchor 10 to 20, an elastic element of 24 in
  // on to an anchor at 30, 1,000 lb at 20; drawn from 20 or from 30.
  const char* springs = "CTRAK(1E5,2E4,3E4),ROTK(1E5,2E5,5E4)";
  Frame frame;
  const int n10 = frame.Node({0, 0, 0}), n20 = frame.Node({120, 0, 0}), n30 = frame.Node({144, 0, 0});
  Anchor(frame, n10);
  Anchor(frame, n30);
  frame.Beam(n10, n20, kSteelE, kNu, 6.625, 0.28);
  SpringPart(frame, n20, n30, {120, 0, 0}, {144, 0, 0}, kGlobalAxes,
             {1e5, 2e4, 3e4, 1e5 * kPerDegree, 2e5 * kPerDegree, 5e4 * kPerDegree});
  frame.Force(n20, 0, 300.0), frame.Force(n20, 1, -1000.0), frame.Force(n20, 2, 500.0);
  const auto u = frame.Solve();
  for (const std::string& part : {"T30,JL,X24," + std::string(springs) + "\nL30,KA\n",
                                  "F30,X144,Y0,Z0,KA\nT20,JL,X-24," + std::string(springs) + "\n"}) {
    SCOPED_TRACE(part);
    std::string refusal;
    const RunResults run = Run("F10,KA,MCS0,PS6,CL=L1\nT20,X120,CFOR(300,-1000,500)\n" + part, refusal);
    ASSERT_EQ(refusal, "");
    for (std::size_t i = 0; i < 6; ++i)
      EXPECT_TRUE(Within(At(run, 20)[i], u[static_cast<std::size_t>(n20)][i], 1e-4, 1e-6)) << i;
  }
  // A pump skid: a 24 in rigid frame with a mass of 1 lb s²/in at its end,
  // on an elastic mount of 12 in up from an anchor (rigid along and about
  // its axis, stiff and soft across), drawn from either end.
  const char* mount = "CTRAK(RIGID,5E4,2E6),ROTK(RIGID,3E3,4E4),LXAX(0,1,0),LYAX(1,0,0)";
  const std::vector<double> hz = PointMassHz([](int& at) {
    Frame skid;
    const int a = skid.Node({0, 0, 0}), b = skid.Node({0, 12, 0});
    at = skid.Node({24, 12, 0});
    Anchor(skid, a);
    SpringPart(skid, a, b, {0, 0, 0}, {0, 12, 0}, {Vec3{0, 1, 0}, Vec3{1, 0, 0}, Vec3{0, 0, -1}},
               {kRigidK, 5e4, 2e6, kRigidK, 3e3 * kPerDegree, 4e4 * kPerDegree});
    skid.Rigid(b, at, kAllSix);
    return skid;
  });
  for (const std::string& rows :
       {"F10,KA,MCS0,PS6,CL=L1\nT20,JL,Y12," + std::string(mount) + "\nT30,JR,X24,CCWGT=386.4\n",
        "F20,X0,Y12,Z0,MCS0,PS6,CL=L1\nT10,JL,Y-12," + std::string(mount) + "\nL10,KA\nF20\nT30,JR,X24,CCWGT=386.4\n"}) {
    SCOPED_TRACE(rows);
    const std::vector<double> got = ModesOf(TheModel(), std::string("Skid\n") + kHead + rows, path_);
    ASSERT_EQ(got.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(Within(got[i], hz[i], 1e-4)) << i;
    TearDown();
  }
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

// The row of the layout that writes the item at a node (or the nth part
// that ends there).
int RowAt(NodeId node, bool item = true, int nth = 1) {
  const Model& model = TheModel();
  for (int row = 1; row <= model.rowCount; ++row)
    if (model.row(row).node == node && (item ? model.row(row).item != nullptr : model.row(row).element != nullptr) &&
        --nth == 0)
      return row;
  return 0;
}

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

TEST_F(RigidConstraintsTest, ARigidArmCarriesItsShareOfTheStaticSeismicAndTheAnchorsSeismicMovement) {
  // A weightless 6 in line from the anchor at 10, 100 in along X, a rigid
  // arm of 10 in on to 30 carrying 500 lb, 100 in more to 40, held along Z
  // there. Static seismic 0.5 g along X: the arm and the pipe carry 250 lb
  // along their axis at 20 (statics), each direction solved on its own and
  // summed by squares. The anchor moves 0.1 in along Z in the seismic
  // movement: the arm carries at 20 the frame's shear with the anchor
  // moved so; the seismic case adds the two.
  std::istringstream input(std::string("Seismic\n") + kHead + "F10,KA,MCS0,PS6,CL=L1\nT20,X100\nT30,JR,X10,CCWGT=500\nT40,X100,CFZ\n");
  Model& model = TheModel();
  std::vector<std::string> log;
  ReadModelBatchFile(input, model, log);
  g_UnitsSettings = UnitsSettings{};
  model.path = path_;
  auto& anchor = dynamic_cast<::Anchor&>(*model.row(RowAt(10)).item);
  anchor.displacements.flags[static_cast<std::size_t>(kSeismicSlot)] = 1;
  anchor.displacements.sets = std::make_unique<DisplacementSets>();
  anchor.displacements.sets->values[static_cast<std::size_t>(6 * kSeismicSlot + 3)] = 0.1f;
  model.seismic.g = {0.5f, 0.0f, 0.0f};
  model.seismic.combination = kSeismicSrss;
  SetCases(model, {1, kCaseIdStaticSeismic});
  const RunResults run = AnalyseAndRead(model);
  Frame frame;
  const int n10 = frame.Node({0, 0, 0}), n20 = frame.Node({100, 0, 0}), n30 = frame.Node({110, 0, 0});
  const int n40 = frame.Node({210, 0, 0});
  Anchor(frame, n10);
  frame.Beam(n10, n20, kSteelE, kNu, 6.625, 0.28);
  frame.Rigid(n20, n30, kAllSix);
  frame.Beam(n30, n40, kSteelE, kNu, 6.625, 0.28);
  frame.Spring(n40, 0, {0, 0, 1}, false, kRigidK);
  frame.Force(n10, 2, kRigidK * 0.1);
  const double moved = std::fabs(frame.SolveAll().held.at(0)[2]);
  ASSERT_GT(moved, 10.0);
  const std::array<float, 12>& arm = Between(run, kCaseIdStaticSeismic, 20, 30);
  const std::array<float, 12>& pipe = Between(run, kCaseIdStaticSeismic, 10, 20);
  for (const float* at20 : {arm.data(), pipe.data() + 6}) {
    EXPECT_TRUE(Within(std::fabs(at20[0]), 250.0, 1e-5));
    EXPECT_TRUE(Within(std::hypot(at20[1], at20[2]), moved, 1e-4));
  }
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
  // At a node that joins two pieces of the loop and carries no load, the
  // two carry one force and one moment, the part that closes the loop (28
  // to 30 written from 10, the hinge written from 30, whose path is then
  // left nothing to carry) as the others.
  const auto end = [](const RunResults& run, NodeId a, NodeId b, NodeId at) {
    const float* record = Between(run, kCaseIdSustained, a, b).data();
    for (int e = 1; e <= run.contents.elementCount; ++e)
      if (record == CaseOf(run, kCaseIdSustained).forces[static_cast<std::size_t>(e)].data())
        return record + (TheModel().nodes[run.contents.elements[static_cast<std::size_t>(e)].node1].id == at ? 0 : 6);
    return record;
  };
  for (const std::string& rows : {fromTen, fromThirty}) {
    const RunResults run = Run(rows, refusal, kHotHead);
    ASSERT_EQ(refusal, "") << rows;
    EXPECT_TRUE(Within(Moved(run, kCaseIdSustained, 50, 1), dy, 1e-5)) << rows;
    EXPECT_LT(std::fabs(Between(run, kCaseIdSustained, 20, 21)[3]), 1e-3) << rows;
    EXPECT_GT(std::fabs(Between(run, kCaseIdSustained, 25, 28)[5]), 1000.0) << rows;
    const NodeId beyond = rows == fromTen ? 30 : 22;
    for (const auto& [at, one, other] : {std::tuple{21, std::pair{20, 21}, std::pair{21, beyond}},
                                         std::tuple{25, std::pair{20, 25}, std::pair{25, 28}},
                                         std::tuple{28, std::pair{25, 28}, std::pair{28, 30}}}) {
      const float* a = end(run, one.first, one.second, at);
      const float* b = end(run, other.first, other.second, at);
      EXPECT_TRUE(rows != fromTen || Size(a) > 10.0) << at;
      EXPECT_TRUE(Within(Size(b), Size(a), 1e-5)) << rows << at;
      EXPECT_TRUE(Within(Size(b + 3), Size(a + 3), 1e-5, 1e-3)) << rows << at;
    }
    // At 500 F everywhere the loop grows as one: 50 moves 252 α ΔT along X.
    EXPECT_TRUE(Within(Moved(run, kCaseIdOperating, 50, 0), 252.0 * kHotStrain, 1e-5)) << rows;
  }
  // Two hinges about one vertical line join an arm to the anchor's post:
  // the post 10 to 14 and the arm's post 11 to 15 make a loop of rigid
  // parts that the second hinge, 14 to 15, closes, and that turns about
  // that line. The arm's end 30, 24 in out along X and 24 along Y, grows
  // 24 alpha dT along X into a stop there: free hinges turn by alpha dT to
  // let it; a closing hinge of rigid rate cannot, and is refused with its
  // loop, by that turn.
  const std::string door = "F10,KA,MCS0,PS6,CL=L1\nT11,KH,CHS=0,DV(0,0,1)\nT12,JR,X24\nT30,JR,Y24,CLS(0,0),DV(1,0,0)\n"
                           "F11\nT15,JR,Z6\nF10\nT14,JR,Z6\nF14\nT15,KH,CHS=%s,DV(0,0,1)\n";
  const RunResults turned = Run(CFormat(door.c_str(), "0"), refusal, kHotHead);
  ASSERT_EQ(refusal, "");
  EXPECT_TRUE(Within(std::fabs(Moved(turned, kCaseIdOperating, 11, 5) - Moved(turned, kCaseIdOperating, 10, 5)), kHotStrain, 1e-4));
  // So does a closing hinge of rigid rate that a limit makes nonlinear.
  for (const char* rate : {"RIGID", "RIGID,RLIM=5"}) {
    Run(CFormat(door.c_str(), rate), refusal, kHotHead);
    EXPECT_TRUE(refusal.starts_with(CFormat("In the load case \"Operating (W+P1+T1)\" the rigid parts of rows %d, %d, %d and %d "
                                            "close a loop that their growths do not close (%.4g deg apart)",
                                            RowAt(11, false), RowAt(15, false), RowAt(14, false), RowAt(15, false, 2),
                                            kHotStrain * kPerDegree)))
        << rate << refusal;
  }
  // One piece of the loop at 900 F: no movement closes it.
  std::string hotter = fromTen;
  hotter.replace(hotter.find("T28,JR,X12"), 10, "T28,JR,X12,CL=L2").replace(hotter.find("T30,JR,Y-6"), 10, "T30,JR,Y-6,CL=L1");
  Run(hotter, refusal, kHotHead);
  EXPECT_TRUE(refusal.starts_with("In the load case \"Operating (W+P1+T1)\" the rigid parts of rows 3, 4, 7, 8 and 9 close "
                                  "a loop that their growths do not close")) << refusal;
  // A loop of two rigid parts from 20 (24 in along X, then 24 in along Y)
  // closed back to 20 by a part that does not grow: an elastic element
  // rigid every way or along its axes only, or a tie rod rigid both ways,
  // is left the growth along X and Y, √2 times it along the rod: refused,
  // naming the loop. The hinge loop closed so is refused too
  // (its elastic element does not grow the 12 in the rigid path beside it
  // does). What lets the growth be is analysed, all of it growing freely
  // from the anchor at 10 (50 moves 264 α ΔT along X, 24 α ΔT along Y):
  // a bellows rigid every way, which grows along the loop's diagonal as
  // the loop does, drawn either way; a tie rod that only pushes, which
  // the growth pulls slack; the elastic element where nothing is hot.
  const auto looped = [](const std::string& closing, bool reversed = false) {
    return std::string("F10,KA,MCS0,PS6,CL=L1\nT20,X120\nT30,JR,X24\nT40,JR,Y24\n") +
           (reversed ? "F40\nT20,X-24,Y-24," : "F20\nT40,X24,Y24,") + closing + "\nF40\nT50,X120\n";
  };
  const std::string elastic = "JL,CTRAK(RIGID,RIGID,RIGID),ROTK(%s),LXAX(1,0,0),LYAX(0,1,0)";
  for (const auto& [closing, apart] : std::initializer_list<std::pair<std::string, double>>{
           {CFormat(elastic.c_str(), "RIGID,RIGID,RIGID"), 24.0 * kHotStrain},
           {CFormat(elastic.c_str(), "0,0,0"), 24.0 * kHotStrain},
           {"JT,CKTIE(RIGID,RIGID)", 24.0 * std::sqrt(2.0) * kHotStrain}}) {
    Run(looped(closing), refusal, kHotHead);
    EXPECT_TRUE(refusal.starts_with(CFormat("In the load case \"Operating (W+P1+T1)\" the rigid parts of rows %d, %d and %d close "
                                            "a loop that their growths do not close (%.4g in apart)",
                                            RowAt(30, false), RowAt(40, false), RowAt(40, false, 2), apart)))
        << closing << refusal;
  }
  std::string closed = fromTen;
  closed.replace(closed.find("T28,JR,X12"), 10, "T28,X12," + CFormat(elastic.c_str(), "RIGID,RIGID,RIGID"));
  Run(closed, refusal, kHotHead);
  EXPECT_TRUE(refusal.starts_with(CFormat("In the load case \"Operating (W+P1+T1)\" the rigid parts of rows %d, %d, %d, %d and "
                                          "%d close a loop that their growths do not close (%.4g in apart)",
                                          RowAt(21, false), RowAt(30, false), RowAt(25, false), RowAt(28, false),
                                          RowAt(30, false, 2), 12.0 * kHotStrain)))
      << refusal;
  for (const auto& [closing, reversed] : std::initializer_list<std::pair<std::string, bool>>{
           {"JE,CES(RIGID,RIGID,RIGID),BK=RIGID", false},
           {"JE,CES(RIGID,RIGID,RIGID),BK=RIGID", true},
           {"JT,CKTIE(0,RIGID)", false}}) {
    const RunResults run = Run(looped(closing, reversed), refusal, kHotHead);
    ASSERT_EQ(refusal, "") << closing;
    EXPECT_TRUE(Within(Moved(run, kCaseIdOperating, 50, 0), 264.0 * kHotStrain, 1e-5)) << closing;
    EXPECT_TRUE(Within(Moved(run, kCaseIdOperating, 50, 1), 24.0 * kHotStrain, 1e-5)) << closing;
  }
  Run(looped(CFormat(elastic.c_str(), "RIGID,RIGID,RIGID")), refusal);
  EXPECT_EQ(refusal, "");
  // A rigid element between anchors cannot grow; one across a restraint
  // grows freely past it.
  Run("F10,KA,MCS0,PS6,CL=L1\nT20,JR,X12,KA\n", refusal, kHotHead);
  EXPECT_TRUE(refusal.starts_with("In the load case \"Operating (W+P1+T1)\" the growth of rigid parts stretches the "
                                  "rigid supports of rows 1 and 2 by up to 0.03354 in")) << refusal;
  EXPECT_TRUE(Within(Moved(Run("F10,KA,MCS0,PS6,CL=L1\nT20,JR,X12,CFY\n", refusal, kHotHead), kCaseIdOperating, 20, 0),
                     12.0 * kHotStrain, 1e-5)) << refusal;
}

TEST_F(RigidConstraintsTest, ARigidPartsGrowthIsRefusedAgainstWhatHoldsInTheStateTheIterationReaches) {
  // A 24 in rigid element from an anchor at 20 along X to 30 grows by
  // 24 α ΔT = 0.06708 in at 500 F; 120 in of pipe on from 30 along Z,
  // 100 lb down at 40. What holds 30 along X in the state the iteration
  // reaches (no gap, or a gap the growth passes; with friction or not; a
  // rod hanger that holds) would carry 1e12 times what the growth leaves
  // it: refused, naming the anchor and it, as a restraint is, and by how
  // far the growth passes its gap.
  const double growth = 24.0 * kHotStrain;
  const auto line = [](const std::string& at30, const std::string& load = "L1") {
    return "F20,KA,MCS0,PS6,CL=" + load + "\nT30,JR,X24," + at30 + "\nT40,Z120,CFOR(0,-100,0)\n";
  };
  std::string refusal;
  // The refusal of the rows, naming `what` of the rows that write the items
  // at `first` and `last` and the part at `part`.
  const auto refused = [&](const std::string& rows, const std::string& head, const char* what, NodeId first,
                           NodeId last, NodeId part, double by, const char* title = "Operating (W+P1+T1)") {
    Run(rows, refusal, head);
    const std::string named = part == 0 ? CFormat("%d and %d", RowAt(first), RowAt(last))
                                        : CFormat("%d, %d and %d", RowAt(first), RowAt(part, false), RowAt(last));
    EXPECT_TRUE(refusal.starts_with(CFormat("In the load case \"%s\" the growth of rigid parts stretches the %s of rows %s "
                                            "by up to %.4g in, and no movement of the rest relieves it",
                                            title, what, named.c_str(), by)))
        << rows << refusal;
  };
  for (const auto& [support, gap] : std::initializer_list<std::pair<const char*, double>>{
           {"CG,MU=0.3", 0.0},
           {"CLS(0,0),DV(1,0,0)", 0.0},
           {"CLS(NONE,0),DV(1,0,0)", 0.0},
           {"CLS(NONE,0.01),DV(1,0,0)", 0.01},
           {"CLS(-0.01,0.01),DV(1,0,0),MU=0.3", 0.01},
           {"CG,GGAP=0.01", 0.01},
           {"CLS(-0.067,0.067),DV(1,0,0)", 0.067}})
    refused(line(support), kHotHead, "rigid supports", 20, 30, 0, growth - gap);
  refused("F20,KA,MCS0,PS6,CL=L1\nT30,JR,Y-24,CRH\nT40,Z120,CFOR(0,-100,0)\n", kHotHead, "rigid supports", 20, 30, 0,
          growth);
  // The same where only the second thermal state is hot.
  std::string second = kHotHead;
  second.insert(second.find("LAYOUT"), "L4,70,0,0,500,0\n");
  refused(line("CG,MU=0.3", "L4"), second, "rigid supports", 20, 30, 0, growth, "Operating (W+P2+T2)");
  // A hinge about Z between two rigid arms, the second up to a stop along
  // X at 30: to keep 30 where the stop holds it the hinge turns α ΔT, past
  // a limit of 0.05 degrees, where it holds too; the stop is left the
  // growth less what the limit's turn takes off, 24 in x 0.05 degrees.
  const std::string hinged = "F10,KA,MCS0,PS6,CL=L1\nT20,JR,X24\nT21,KH,CHS=100,DV(0,0,1),RLIM=%s\n"
                             "T30,JR,Y24,CLS(0,0),DV(1,0,0)\nT40,Z120,CFOR(0,-100,0)\n";
  refused(CFormat(hinged.c_str(), "0.05"), kHotHead, "rigid supports and parts", 10, 30, 21,
          growth - 24.0 * 0.05 / kPerDegree);
  // A ball joint turns so in torsion: the rigid run through it, 20 to 21
  // and 22 to 23, is along Z, and the arm from 21's height (24, back down
  // from 23) to the stop at 30 across it, so that only its torsion moves
  // 30 along X; rigid in bending, at its torsion limit of 0.05 degrees it
  // holds as the hinge.
  const std::string balled = "F10,KA,MCS0,PS6,CL=L1\nT20,JR,X24\nT21,JR,Z6\nT22,JB,CRK(1E12,100),ROTL(NONE,%s)\n"
                             "T23,JR,Z6\nT24,JR,Z-6\nT30,JR,Y24,CLS(0,0),DV(1,0,0)\nT40,Z120,CFOR(0,-100,0)\n";
  refused(CFormat(balled.c_str(), "0.05"), kHotHead, "rigid supports and parts", 10, 30, 22,
          growth - 24.0 * 0.05 / kPerDegree);
  // A hinge of rigid rate holds its turn in every pass, beside a restraint;
  // so does a rigid rate whatever limit or friction the joint has: a hinge
  // with a limit or a friction torque, a ball joint rigid in bending (its
  // axis along the arm 21 to 30, its bending the turn about Z) with a
  // torsion limit or a bending friction, one rigid in torsion with a
  // bending limit where the run through it is along Z, as above.
  const std::string armed = "F10,KA,MCS0,PS6,CL=L1\nT20,JR,X24\nT21,%s\nT30,JR,Y24,CFX\nT40,Z120\n";
  for (const char* joint : {"KH,CHS=RIGID,DV(0,0,1)", "KH,CHS=RIGID,DV(0,0,1),RLIM=10", "KH,CHS=RIGID,DV(0,0,1),FTOR=10",
                            "JB,CRK(RIGID,100),ROTL(NONE,10)", "JB,CRK(RIGID,100),FRCT(10,0)"})
    refused(CFormat(armed.c_str(), joint), kHotHead, "rigid supports and parts", 10, 30, 21, growth);
  const std::string twisted = "F10,KA,MCS0,PS6,CL=L1\nT20,JR,X24\nT21,JR,Z6\nT22,JB,CRK(100,RIGID),ROTL(%s,NONE)\n"
                              "T23,JR,Z6\nT24,JR,Z-6\nT30,JR,Y24,CFX\nT40,Z120\n";
  refused(CFormat(twisted.c_str(), "10"), kHotHead, "rigid supports and parts", 10, 30, 22, growth);
  // What the growth leaves free, or moves against a finite spring, is
  // analysed: the stop's gap past the growth, by a hair or by 0.1 in; a
  // stop of 1e6 lb/in across its 0.01 in gap; a friction guide on a pipe
  // along the growth slides, carrying mu times what presses it; a rod
  // hanger under a post that rises goes slack; the hinge with a limit of
  // a degree turns its α ΔT.
  const auto loads = [](const RunResults& run) { return SupportValues(run, CaseOf(run, kCaseIdOperating), RowAt(30)); };
  for (const char* gap : {"0.0671", "0.1"}) {
    const RunResults run = Run(line(CFormat("CLS(-%s,%s),DV(1,0,0)", gap, gap)), refusal, kHotHead);
    ASSERT_EQ(refusal, "") << gap;
    EXPECT_TRUE(Within(Moved(run, kCaseIdOperating, 30, 0), growth, 1e-5)) << gap;
    EXPECT_EQ(loads(run)[0], 0.0) << gap;
  }
  RunResults run = Run(line("CLS(-0.01,0.01),DV(1,0,0),STIFF=1E6"), refusal, kHotHead);
  ASSERT_EQ(refusal, "");
  EXPECT_TRUE(Within(loads(run)[0], 1.0e6 * (growth - 0.01), 1e-5));
  run = Run("F20,KA,MCS0,PS6,CL=L1\nT30,JR,X24,CG,MU=0.3\nT40,X120,CFOR(0,-1000,0)\nT50,X120,CFY\n", refusal, kHotHead);
  ASSERT_EQ(refusal, "");
  EXPECT_TRUE(Within(Moved(run, kCaseIdOperating, 30, 0), growth, 1e-5));
  const std::vector<double> guide = loads(run);
  EXPECT_GT(std::hypot(guide[1], guide[2]), 100.0);
  EXPECT_TRUE(Within(std::fabs(guide[0]), 0.3 * std::hypot(guide[1], guide[2]), 1e-4));
  run = Run("F20,KA,MCS0,PS6,CL=L1\nT30,JR,Y24,CRH\nT40,Z120,CFOR(0,-100,0)\n", refusal, kHotHead);
  ASSERT_EQ(refusal, "");
  EXPECT_TRUE(Within(Moved(run, kCaseIdOperating, 30, 1), growth, 1e-5));
  EXPECT_EQ(loads(run)[0], 0.0);
  for (const auto& [free, joint] : {std::pair{CFormat(hinged.c_str(), "1"), 21}, std::pair{CFormat(balled.c_str(), "1"), 22}}) {
    run = Run(free, refusal, kHotHead);
    ASSERT_EQ(refusal, "") << free;
    EXPECT_TRUE(Within(Moved(run, kCaseIdOperating, joint, 5) - Moved(run, kCaseIdOperating, joint - 1, 5), kHotStrain, 1e-4))
        << free;
  }
  // A ball joint rigid in torsion only lets the arm turn in bending, its
  // limit of 10 degrees far past the turn: its 100 in-lb/deg over the turn
  // α ΔT, over the arm's 24 in, is what the restraint at 30 carries.
  run = Run(CFormat(armed.c_str(), "JB,CRK(100,RIGID),ROTL(10,NONE)"), refusal, kHotHead);
  ASSERT_EQ(refusal, "");
  EXPECT_TRUE(Within(std::fabs(loads(run)[0]), 100.0 * kPerDegree * kHotStrain / 24.0, 1e-4));
}

TEST_F(RigidConstraintsTest, AMovementImposedOnRigidPartsIsRefusedWhereARigidHoldMeetsIt) {
  // A weightless 6.625 x 0.28 in line at 70 F (no growth): the anchor at
  // 20 moves 0.1 in along X in T1, 24 in of rigid element on to 30, which
  // a support holds along X; 120 in of pipe on along Z, 100 lb down at 40.
  // Held rigidly at 30 the arm cannot follow: the movement meets the hold
  // by all of its 0.1 in, and the force that would take has no finite
  // value (a penalty pair would share 1e12 x 0.1 in).
  const auto line = [](const std::string& moved, const std::string& at30, const std::string& arm = "JR,X24") {
    return "F20,KA,MCS0,PS6,CL=L1" + moved + "\nT30," + arm + "\nL30," + at30 + "\nT40,Z120\nL40,CFOR(0,-100,0)\n";
  };
  std::string refusal;
  // The refusal of the last run: the anchor's displacements (and the
  // growth) stretch the anchor and the support at 30 by `by`.
  const auto refused = [&](double by, const char* title = "Operating (W+P1+T1)", const char* growth = "") {
    EXPECT_TRUE(refusal.starts_with(CFormat("In the load case \"%s\" the specified displacements of row %d%s stretch the "
                                            "rigid supports of rows %d and %d by up to %.4g in, and no movement of the "
                                            "rest relieves it",
                                            title, RowAt(20), growth, RowAt(20), RowAt(30), by)))
        << refusal;
  };
  const auto run = [&](const std::string& rows, const std::string& head = kHead) { return Run(rows, refusal, head); };
  // A restraint, an anchor or a stop without a gap at the arm's end; a
  // stop 0.01 in off, met by what passes it; a nozzle rising 0.1 in under
  // an arm whose far end a two-way rest holds.
  for (const auto& [moved, at30, by] : std::initializer_list<std::tuple<const char*, const char*, double>>{
           {",DIS(0.1,0,0)", "CFIXD(1,0,0)", 0.1},
           {",DIS(0.1,0,0)", "KA", 0.1},
           {",DIS(0.1,0,0)", "CLS(NONE,0),DV(1,0,0)", 0.1},
           {",DIS(0.1,0,0)", "CLS(NONE,0.01),DV(1,0,0)", 0.09},
           {",DIS(0,0.1,0)", "CFIXD(0,1,0)", 0.1}}) {
    run(line(moved, at30));
    refused(by);
  }
  // A joint's rigid rate is such a hold too: past a ball joint rigid in
  // bending, whose torsion has a limit, a second arm along Y to the
  // restraint at 30 along X, which only its bending could turn to follow.
  run("F20,KA,MCS0,PS6,CL=L1,DIS(0.05,0,0)\nT21,JR,X24\nT22,JB,CRK(RIGID,100),ROTL(NONE,10)\nT30,JR,Y24,CFX\nT40,Z120\n");
  EXPECT_TRUE(refusal.starts_with(CFormat("In the load case \"Operating (W+P1+T1)\" the specified displacements of row %d "
                                          "stretch the rigid supports and parts of rows %d, %d and %d by up to 0.05 in,",
                                          RowAt(20), RowAt(20), RowAt(22, false), RowAt(30))))
      << refusal;
  // With the growth at 500 F: the anchor's 0.05 in and the arm's 0.06708
  // pass a stop 0.1 in off by 0.01708 in.
  run(line(",DIS(0.05,0,0)", "CLS(NONE,0.1),DV(1,0,0)"), kHotHead);
  refused(0.05 + 24.0 * kHotStrain - 0.1, "Operating (W+P1+T1)", " and the growth of rigid parts");
  // The seismic anchor movement and the settlement are such movements too.
  for (const auto& [slot, type] : {std::pair{kSeismicSlot, kCaseIdSeismicDisplacement},
                                   std::pair{kSettlementSlot, kCaseIdSettlement}}) {
    TearDown();
    std::string head = kHead;
    head.replace(head.find("IN,B311"), 7, "IN,ASME");
    std::istringstream input("Moved\n" + head + line("", "CFIXD(1,0,0)"));
    Model& model = TheModel();
    std::vector<std::string> log;
    ReadModelBatchFile(input, model, log);
    g_UnitsSettings = UnitsSettings{};
    model.path = path_;
    auto& anchor = dynamic_cast<::Anchor&>(*model.row(RowAt(20)).item);
    anchor.displacements.flags[static_cast<std::size_t>(slot)] = 1;
    anchor.displacements.sets = std::make_unique<DisplacementSets>();
    anchor.displacements.sets->values[static_cast<std::size_t>(6 * slot + 1)] = 0.1f;
    SetCases(model, {kCaseIdSustained, type});
    refusal.clear();
    try {
      AnalyseAndRead(model);
    } catch (const std::string& message) {
      refusal = message;
    }
    refused(0.1, LoadCaseTitle(type));
  }
  // What lets the movement be is analysed: 24 in of pipe instead of the
  // arm takes E A / L x 0.1 in; a stop 0.2 in off carries nothing while 30
  // moves the 0.1 in; an anchor at 30 moved alike moves the arm as one.
  const double EA = kSteelE * kPi / 4.0 * (6.625 * 6.625 - 6.065 * 6.065);
  const auto at30 = [](const RunResults& results) {
    return SupportValues(results, CaseOf(results, kCaseIdOperating), RowAt(30))[0];
  };
  RunResults results = run(line(",DIS(0.1,0,0)", "CFIXD(1,0,0)", "X24"));
  ASSERT_EQ(refusal, "");
  EXPECT_TRUE(Within(std::fabs(at30(results)), EA / 24.0 * 0.1, 1e-4));
  results = run(line(",DIS(0.1,0,0)", "CLS(NONE,0.2),DV(1,0,0)"));
  ASSERT_EQ(refusal, "");
  EXPECT_EQ(at30(results), 0.0);
  EXPECT_TRUE(Within(Moved(results, kCaseIdOperating, 30, 0), 0.1, 1e-6));
  results = run(line(",DIS(0.1,0,0)", "KA,CDIS(0.1,0,0)"));
  ASSERT_EQ(refusal, "");
  EXPECT_TRUE(Within(Moved(results, kCaseIdOperating, 30, 0), 0.1, 1e-6));
  EXPECT_LT(std::fabs(at30(results)), 1.0);
}

TEST_F(RigidConstraintsTest, ARefusalsFigureIsTheMisfitAlongTheHoldsOwnDirectionInTheUsersUnits) {
  // A 24 in rigid element from an anchor at 20 along X grows 0.06708 in at
  // 500 F; a riser of 120 in from 30, where a guide with a 0.05 in gap
  // holds it. Plumb, or leaning 6 degrees across the growth, the growth
  // passes the gap by 0.01708 in; leaning half a degree along it, by its
  // share across the riser less the gap. The anchor's turn and its
  // movement along the riser are no figure of it. An arm 20 in along X and
  // 10 up, under a level pipe along Z, puts it on the corner of its guide's
  // 0.01 in box: past it by 20 alpha dT less the gap along X, the larger.
  const double growth = 24.0 * kHotStrain;
  std::string refusal;
  const double lean = 0.5 / kPerDegree;
  for (const auto& [arm, riser, by] : std::initializer_list<std::tuple<std::string, std::string, double>>{
           {"X24,CG,GGAP=0.05", "Y120", growth - 0.05},
           {"X24,CG,GGAP=0.05", CFormat("Y%.6f,Z%.6f", 120.0 * std::cos(6.0 / kPerDegree), 120.0 * std::sin(6.0 / kPerDegree)),
            growth - 0.05},
           {"X24,CG,GGAP=0.05", CFormat("X%.6f,Y%.6f", 120.0 * std::sin(lean), 120.0 * std::cos(lean)),
            growth * std::cos(lean) - 0.05},
           {"X20,Y10,CG,GGAP=0.01", "Z120", 20.0 * kHotStrain - 0.01}}) {
    Run("F20,KA,MCS0,PS6,CL=L1\nT30,JR," + arm + "\nT40," + riser + "\nL40,CFOR(0,-100,0)\n", refusal, kHotHead);
    EXPECT_TRUE(refusal.starts_with(CFormat("In the load case \"Operating (W+P1+T1)\" the growth of rigid parts stretches "
                                            "the rigid supports of rows %d and %d by up to %.4g in,",
                                            RowAt(20), RowAt(30), by)))
        << arm << riser << refusal;
  }
  // In millimetres where the user's displacements are: 12 in of rigid
  // element between anchors grows 0.03354 in, 0.8519 mm.
  TearDown();
  std::istringstream input(std::string("Units\n") + kHotHead + "F10,KA,MCS0,PS6,CL=L1\nT20,JR,X12,KA\n");
  Model& model = TheModel();
  std::vector<std::string> log;
  ReadModelBatchFile(input, model, log);
  model.path = path_;
  g_UnitsSettings = UnitsSettings{};
  g_UnitsSettings.unit[kUnitDisplacement] = 1;
  try {
    AnalyseAndRead(model);
    refusal.clear();
  } catch (const std::string& message) {
    refusal = message;
  }
  g_UnitsSettings = UnitsSettings{};
  EXPECT_TRUE(refusal.find(CFormat("by up to %.4g mm,", 12.0 * kHotStrain * 25.4)) != std::string::npos) << refusal;
}

TEST_F(RigidConstraintsTest, ARigidHoldAcrossAMovementWithinTheRoundingOfItsFloatsCarriesNothingOfIt) {
  // A weightless rigid arm of 24 in from the anchor at 10 to 30, at right
  // angles to which 30 is held rigidly, and 120 in of pipe on along Z, free
  // at its end. The arm's growth at 500 F, or the anchor's movement along
  // the arm in T1, moves 30 along the arm: the hold, given at right angles
  // to it as the user types directions, carries nothing (hand figure 0),
  // where the stored floats' rounding of 1e-8 of the movement on a 1e12
  // spring carried up to 38 lb. The arm along (0.6, 0.8) held along
  // (-0.8, 0.6) by a skewed restraint, a stop without a gap, or a guide on
  // a pipe along the arm; the arm at 37 degrees held across.
  const double a = 37.0 / kPerDegree;
  struct Arm {
    double x, y;
    std::string hold;
  };
  const std::string across = CFormat("DV(%.6f,%.6f,0)", -std::sin(a), std::cos(a));
  const std::vector<Arm> arms = {{0.6, 0.8, "CK=RIGID,DV(-0.8,0.6,0)"},
                                 {0.6, 0.8, "CLS(0,0),DV(-0.8,0.6,0)"},
                                 {0.6, 0.8, "CG,GGAP=0"},
                                 {std::cos(a), std::sin(a), "CK=RIGID," + across},
                                 {std::cos(a), std::sin(a), "CLS(0,0)," + across}};
  std::string refusal;
  const auto line = [](const Arm& arm, const std::string& moved, const std::string& hold) {
    return CFormat("F10,KA,MCS0,PS6,CL=L1%s\nT30,JR,X%.6f,Y%.6f\nL30,%s\nT40,X%.6f,Y%.6f\n", moved.c_str(),
                   24.0 * arm.x, 24.0 * arm.y, hold.c_str(), 120.0 * arm.x, 120.0 * arm.y);
  };
  for (const Arm& arm : arms)
    for (const bool grown : {true, false}) {
      // 0.1 in along the arm, typed to six places: 30 moves as the anchor,
      // but for what the hold takes of the places' rounding across it.
      const auto typed = [](double x) { return std::round(x * 1.0e6) / 1.0e6; };
      const std::string moved = grown ? "" : CFormat(",DIS(%.6f,%.6f,0)", typed(0.1 * arm.x), typed(0.1 * arm.y));
      const RunResults run = Run(line(arm, moved, arm.hold), refusal, grown ? kHotHead : kHead);
      ASSERT_EQ(refusal, "") << arm.hold << moved;
      const int type = kCaseIdOperating;
      const double along = 24.0 * kHotStrain;
      const std::vector<double> held = SupportValues(run, CaseOf(run, type), RowAt(30));
      ASSERT_FALSE(held.empty());
      for (const double value : held) EXPECT_LT(std::fabs(value), 0.01) << arm.hold << moved;
      const double x = grown ? along * arm.x : typed(0.1 * arm.x), y = grown ? along * arm.y : typed(0.1 * arm.y);
      EXPECT_TRUE(Within(Moved(run, type, 30, 0), x, 1e-5)) << arm.hold << moved;
      EXPECT_TRUE(Within(Moved(run, type, 30, 1), y, 1e-5)) << arm.hold << moved;
    }
  // A restraint that meets the growth is refused still: along the arm, by
  // all of it; a degree off the right angle, by the sine of a degree of it.
  const double growth = 24.0 * kHotStrain;
  for (const auto& [hold, by] : std::initializer_list<std::pair<std::string, double>>{
           {"CK=RIGID,DV(0.6,0.8,0)", growth},
           {CFormat("CK=RIGID,DV(%.6f,%.6f,0)", -std::sin(a + 1.0 / kPerDegree), std::cos(a + 1.0 / kPerDegree)),
            growth * std::sin(1.0 / kPerDegree)}}) {
    Run(line(hold == "CK=RIGID,DV(0.6,0.8,0)" ? arms[0] : arms[3], "", hold), refusal, kHotHead);
    EXPECT_TRUE(refusal.starts_with(CFormat("In the load case \"Operating (W+P1+T1)\" the growth of rigid parts stretches "
                                            "the rigid supports of rows %d and %d by up to %.4g in,",
                                            RowAt(10), RowAt(30), by)))
        << hold << refusal;
  }
}

TEST_F(RigidConstraintsTest, ALoopClosedByAPartOfRigidRatesGrowsFreelyWhateverItsSlant) {
  // A weightless line from the anchor at 10 at 500 F: 120 in of pipe to 20,
  // a loop of rigid elements from 20 (24 in along X to 30, then on to 40)
  // closed back from 20 to 40 by a bellows rigid every way, or along its
  // axis only, then 120 in of pipe from 40, free at its end. The loop
  // grows as one and nothing holds the line: no part carries anything of
  // the growth (the Expansion case), whichever way the loop's last side
  // and the bellows run.
  std::string refusal;
  for (const auto& [side, across] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Y24", "X24,Y24"}, {"X-7,Y17", "X17,Y17"}, {"X6.5,Z13.25", "X30.5,Z13.25"}})
    for (const std::string rates : {"CES(RIGID,RIGID,RIGID),BK=RIGID", "CES(RIGID,1000,1000),BK=1000"}) {
      const RunResults run = Run(std::string("F10,KA,MCS0,PS6,CL=L1\nT20,X120\nT30,JR,X24\nT40,JR,") + side + "\nF20\nT40,JE," +
                                     across + "," + rates + "\nF40\nT50,X120\n",
                                 refusal, kHotHead);
      ASSERT_EQ(refusal, "") << side << rates;
      const CaseBlock& expansion = CaseOf(run, SingleThermalCase(1));
      for (int e = 1; e <= run.contents.elementCount; ++e) {
        const std::array<float, 12>& forces = expansion.forces[static_cast<std::size_t>(e)];
        for (const std::size_t end : {0u, 6u}) {
          EXPECT_LT(Size(forces.data() + end), 0.01) << side << rates << " element " << e;
          EXPECT_LT(Size(forces.data() + end + 3), 0.1) << side << rates << " element " << e;
        }
      }
    }
}

// A rest with friction under a valve drawn rigid on a nozzle: from the
// anchor at 10 a 24 in rigid part to 20, 120 in of 6.625 x 0.28 in pipe to
// 30 and 120 in on to the anchor at 40 (0.283 lb/in³, E 29e6, α 6.5e-6),
// a stop upwards at 20 with friction 0.3, at 500 F. The rigid part's
// growth slides 20 along X by 0.06708 in, so the friction is μ N against
// it, and only the friction stands between the anchors' loads along X:
// anchor 10 takes the pipe's thrust and the friction. The frame, with the
// stop a 1e12 spring and the friction its force μ N at 20, gives the
// figures; and the supports of every case balance the weight of the pipe,
// force and moment, whatever the layout of the legs, the temperature, the
// friction, a stop held both ways, two rigid parts from the anchor, a
// guide with friction for the stop, or Z vertical.
TEST_F(RigidConstraintsTest, AFrictionAtARigidPartsEndIsWhatThePartAndItsRootCarry) {
  const std::string head = "OPTIONS\nIN,B311%s\nMATERIAL\nA1,0.283,0.3,1.0,1.0,CS,Steel\nA1,-200,29E6,6.5E-6,20000,35000\n"
                           "A1,1000,29E6,6.5E-6,20000,35000\nPIPE\nP6,6.625,0.28,0,0\nLOADS\nL1,%d,0,0\nLAYOUT\n";
  const double area = kPi / 4.0 * (6.625 * 6.625 - 6.065 * 6.065), w = 0.283 * area, mu = 0.3;
  const double strain = 6.5e-6 * 430.0;
  std::string refusal;
  RunResults run = Run("F10,KA,MA1,PP6,CL=L1\nT20,JR,X24\nT30,X120\nT40,KA,Z120\nL20,CLS(0,NONE),DV(0,1,0),MU=0.3\n",
                       refusal, CFormat(head.c_str(), "", 500));
  ASSERT_EQ(refusal, "");
  Frame frame;
  const int n10 = frame.Node({0, 0, 0}), n20 = frame.Node({24, 0, 0}), n30 = frame.Node({144, 0, 0});
  const int n40 = frame.Node({144, 0, 120});
  Anchor(frame, n10);
  Anchor(frame, n40);
  frame.Rigid(n10, n20, kAllSix, strain * 24.0);
  frame.Spring(n20, 0, {0, 1, 0}, false, kRigidK);
  for (const auto& [a, b, along] : {std::tuple{n20, n30, Vec3{1, 0, 0}}, std::tuple{n30, n40, Vec3{0, 0, 1}}}) {
    frame.Beam(a, b, 29.0e6, kNu, 6.625, 0.28, strain);
    // The weight as the consistent loads of a uniform load: w L / 2 at each
    // end and the moments ± L² / 12 along × (0, -w, 0).
    const Vec3 turn{along[1] * 0.0 - along[2] * -w, along[2] * 0.0 - along[0] * 0.0, along[0] * -w - along[1] * 0.0};
    for (const auto& [node, sign] : {std::pair{a, 1.0}, std::pair{b, -1.0}}) {
      frame.Force(node, 1, -w * 120.0 / 2.0);
      for (int i = 0; i < 3; ++i) frame.Force(node, 3 + i, sign * 120.0 * 120.0 / 12.0 * turn[static_cast<std::size_t>(i)]);
    }
  }
  // The normal load does not depend on a force along the rigid part.
  const double normal = -kRigidK * frame.Solve()[static_cast<std::size_t>(n20)][1];
  frame.Force(n20, 0, -mu * normal);
  const Frame::Solution hot = frame.SolveAll();
  ASSERT_NEAR(-kRigidK * hot.u[static_cast<std::size_t>(n20)][1], normal, 1e-9 * normal);
  const CaseBlock& operating = CaseOf(run, kCaseIdOperating);
  const std::vector<double> root = SupportValues(run, operating, RowAt(10)), far = SupportValues(run, operating, RowAt(40));
  const std::vector<double> rest = SupportValues(run, operating, RowAt(20));
  EXPECT_TRUE(Within(root[0], kRigidK * hot.u[static_cast<std::size_t>(n10)][0], 1e-4));
  EXPECT_TRUE(Within(far[0], kRigidK * hot.u[static_cast<std::size_t>(n40)][0], 1e-4));
  EXPECT_TRUE(Within(-rest[0], normal, 1e-4));
  EXPECT_TRUE(Within(rest[1], mu * normal, 1e-4));
  EXPECT_TRUE(Within(Between(run, kCaseIdOperating, 10, 20)[6], hot.held.at(0)[6], 1e-4));
  // Only the friction stands between the anchors along X.
  EXPECT_TRUE(Within(root[0] + far[0] + rest[1], 0.0, 0.0, 1e-3 * rest[1]));

  // Each layout of two legs of 120 in from the rigid part's end (X, Y or Z
  // up and along), the anchor at the second's end.
  const auto weight = [&](const std::vector<std::pair<Vec3, Vec3>>& legs, int up) {
    LoadSum sum;
    for (const auto& [from, to] : legs) {
      Load6 load{};
      load[static_cast<std::size_t>(up)] = -w * 120.0;
      sum.Add({(from[0] + to[0]) / 2.0, (from[1] + to[1]) / 2.0, (from[2] + to[2]) / 2.0}, load);
    }
    return sum;
  };
  // A guide stands where its pipe runs on along the rigid part (at a turn
  // it would hold the growth across it, which is refused).
  struct Layout {
    const char* rows;
    Vec3 joint, bend, end;
    bool straight;
  };
  const Layout layouts[] = {
      {"F10,KA,MA1,PP6,CL=L1\nT20,JR,X24\nT30,X120\nT40,KA,Z120\n", {24, 0, 0}, {144, 0, 0}, {144, 0, 120}, true},
      {"F10,KA,MA1,PP6,CL=L1\nT20,JR,X24\nT30,Z120\nT40,KA,X120\n", {24, 0, 0}, {24, 0, 120}, {144, 0, 120}, false},
      {"F10,KA,MA1,PP6,CL=L1\nT20,JR,X24\nT30,Z-120\nT40,KA,Y-120\n", {24, 0, 0}, {24, 0, -120}, {24, -120, -120}, false},
      {"F10,KA,MA1,PP6,CL=L1\nT20,JR,Z-24\nT30,Z-120\nT40,KA,X-120\n", {0, 0, -24}, {0, 0, -144}, {-120, 0, -144}, true},
      {"F10,KA,MA1,PP6,CL=L1\nT15,JR,X12\nT20,JR,X12\nT30,X120\nT40,KA,Z120\n", {24, 0, 0}, {144, 0, 0}, {144, 0, 120}, true}};
  for (const Layout& layout : layouts)
    for (const int temperature : {200, 700})
      for (const char* support : {"CLS(0,NONE),DV(0,1,0),MU=0.1", "CLS(0,NONE),DV(0,1,0),MU=0.3", "CLS(0,0),DV(0,1,0),MU=0.3",
                                  "CG,MU=0.3"}) {
        if (support[1] == 'G' && !layout.straight) continue;
        for (const bool zUp : {false, true}) {
          // Z up: the drawing's (x, y, z) written (x, -z, y).
          std::string rows = std::string(layout.rows) + "L20," + support + "\n";
          const auto swap = [](const Vec3& v) { return Vec3{v[0], -v[2], v[1]}; };
          if (zUp) {
            std::string written;
            for (std::size_t k = 0; k < rows.size(); ++k) {
              const char c = rows[k];
              const bool offset = (c == 'Y' || c == 'Z') && k > 0 && rows[k - 1] == ',';
              if (!offset) {
                written += c;
              } else if (c == 'Y') {
                written += "Z";
              } else {
                written += "Y";
                if (k + 1 < rows.size() && rows[k + 1] == '-') ++k;
                else written += "-";
              }
            }
            rows = written;
            if (const std::size_t dv = rows.find("DV(0,1,0)"); dv != std::string::npos) rows.replace(dv, 9, "DV(0,0,1)");
          }
          SCOPED_TRACE(rows + CFormat("at %d F", temperature));
          run = Run(rows, refusal, CFormat(head.c_str(), zUp ? ",Z" : "", temperature));
          ASSERT_EQ(refusal, "");
          const Model& model = TheModel();
          const auto at = [&](const Vec3& v) { return zUp ? swap(v) : v; };
          const LoadSum applied =
              weight({{at(layout.joint), at(layout.bend)}, {at(layout.bend), at(layout.end)}}, zUp ? 2 : 1);
          for (const int type : {kCaseIdSustained, kCaseIdOperating}) {
            const LoadSum supports = ReportedSupportLoads(model, run, CaseOf(run, type));
            EXPECT_TRUE(Balances(supports, applied, 1e-6)) << LoadCaseTitle(type);
          }
          // The friction is μ times what presses the support, within the
          // iteration's tolerance (1 %).
          const std::vector<double> held = SupportValues(run, CaseOf(run, kCaseIdOperating), RowAt(20));
          const double coefficient = std::strtod(std::strchr(support, '=') + 1, nullptr);
          if (held.size() == 2) EXPECT_TRUE(Within(held[1], coefficient * std::fabs(held[0]), 0.01));
          else EXPECT_TRUE(Within(std::fabs(held[0]), coefficient * std::hypot(held[1], held[2]), 0.01));
        }
      }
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
