// B31J branch connection SIFs and flexibility factors against hand
// calculations of the B31J-2017 Table 1-1 and 2-1 formulas: a 6" x 4" Sch
// 40 welding tee through the whole SIF pass, a thin 24" x 20" connection
// where the caps of the unreinforced fabricated tee govern, the limits
// (tau above 1.2, R/T above 50, the pad at 1.5 T, the crotch radius at
// 0.05 d) and the rotational flexibilities the straight element takes.
#include "codes/CodeTesting.h"

#include <algorithm>

#include "codes/B31jFlexibility.h"
#include "codes/B31jSif.h"
#include "codes/BranchConnection.h"
#include "codes/CodeModel.h"
#include "codes/Sif.h"
#include "elements/ElasticElement.h"
#include "services/NameTables.h"

namespace {

// The factors of the element's end at a connection (end 2's where both
// ends are at one), as the analysis takes them; false where none applies.
bool B31jElementFlexibility(const CodeModel& cm, int element, double outsideDiameter, BranchFlexibility& out) {
  out = BranchFlexibility{};
  BranchEnds ends;
  if (!B31jElementEnds(cm, element, outsideDiameter, ends)) return false;
  out = ends.end[ends.at[1] ? 1 : 0];
  return true;
}

// The end's rotational flexibilities from the plain fb and ft, as the
// stiffness takes them (fb, fb and ft where no factor applies).
RotationalFlexibilities B31jRotationalFlexibilities(const CodeModel& cm, int element, double outsideDiameter,
                                                    double fb, double ft) {
  BranchFlexibility k;
  if (!B31jElementFlexibility(cm, element, outsideDiameter, k)) return {fb, fb, ft};
  return BranchRotationalFlexibilities(k, fb, ft);
}

// 24" x 0.375 header, 20" x 0.25 branch: R = 11.8125, r = 9.875,
// beta = 0.835979, gamma = 31.5, tau = 0.666667 (2 gamma > 25, thin).
const BranchGeometry kThin = {0.375, 24.0, 0.25, 20.0, 1, 0.0};

BranchGeometry Type(BranchGeometry g, int type, double dimension1 = 0.0) {
  g.type = type;
  g.dimension1 = dimension1;
  return g;
}

void ExpectSif(const SifTriple& s, double ii, double io, double it) {
  EXPECT_NEAR(s.inPlane, ii, 1e-4);
  EXPECT_NEAR(s.outPlane, io, 1e-4);
  EXPECT_NEAR(s.torsion, it, 1e-4);
}

TEST(B31jSifTest, FormulasAndTheirCapsOnAThinConnection) {
  SifTriple branch, run;
  // Welding tee: the fitted values lie under their caps.
  B31jBranchSif(kThin, branch);
  ExpectSif(branch, 2.39949, 3.37428, 2.20210);
  B31jRunSif(kThin, run);
  ExpectSif(run, 3.55781, 1.45027, 3.47211);
  // The unreinforced fabricated tee is its caps: branch ii_max = gamma^0.76
  // tau1^0.74 (0.038 + 1.45 b - 2.39 b^2 + 1.34 b^3) = 4.99276, io_max =
  // 10.99220, it_max = 4.41759; run 5.02615, 2.80897, 5.50875.
  branch = run = SifTriple{};
  B31jBranchSif(Type(kThin, 3), branch);
  ExpectSif(branch, 4.99276, 10.99220, 4.41759);
  B31jRunSif(Type(kThin, 3), run);
  ExpectSif(run, 5.02615, 2.80897, 5.50875);
  // Extruded tee without a crotch radius takes rx = 0.05 d = 1.0; its
  // branch torsion (4.68808) and run out-of-plane (3.38438) are capped.
  branch = run = SifTriple{};
  B31jBranchSif(Type(kThin, 4), branch);
  ExpectSif(branch, 4.68410, 7.34281, 4.41759);
  B31jRunSif(Type(kThin, 4), run);
  ExpectSif(run, 4.98651, 2.80897, 5.32046);
  SifTriple explicitRx;
  B31jBranchSif(Type(kThin, 4, 1.0), explicitRx);
  EXPECT_DOUBLE_EQ(explicitRx.inPlane, branch.inPlane);
  // A pad thicker than 1.5 T = 0.5625 counts as 0.5625.
  SifTriple thick, limit;
  B31jBranchSif(Type(kThin, 2, 1.0), thick);
  B31jBranchSif(Type(kThin, 2, 0.5625), limit);
  ExpectSif(thick, 2.31001, 5.72880, 1.55922);
  EXPECT_DOUBLE_EQ(thick.outPlane, limit.outPlane);
}

TEST(B31jSifTest, OutOfRangeGeometryLeavesTheFactorsAsPassed) {
  // tau = 1.3 stops the welding tee on both sides; the run still marks its
  // torsion 1.0001.
  BranchGeometry thick = {0.2, 8.625, 0.26, 4.5, 1, 0.0};
  SifTriple branch{1.7, 1.8, 1.0}, run{1.7, 1.8, 1.0};
  B31jBranchSif(thick, branch);
  ExpectSif(branch, 1.7, 1.8, 1.0);
  B31jRunSif(thick, run);
  ExpectSif(run, 1.7, 1.8, 1.0001);
  // R/T = 51: no B31J factors at all.
  const double T = 0.25, D = 2.0 * 51.0 * T + T;
  SifTriple far{1.0, 1.0, 1.0};
  B31jBranchSif({T, D, 0.25, 4.5, 3, 0.0}, far);
  ExpectSif(far, 1.0, 1.0, 1.0);
  EXPECT_TRUE(B31jGeometryInRange({T, D - 0.6, 0.25, 4.5, 3, 0.0}));
  EXPECT_FALSE(B31jGeometryInRange({T, D, 0.25, 4.5, 3, 0.0}));
}

class B31jTeeTest : public CodeModelFixture {};

TEST_F(B31jTeeTest, AWeldingTeeRowGivesBranchAndRunSifs) {
  BuildTee(1);
  model.options.UseB31J = 1;
  Make();
  // 6" x 4" Sch 40: beta = 0.671868, gamma = 11.33036, tau = 0.846429.
  // Branch: 0.33 b^0.18 tau^0.7 g^(2/3) = 1.37901, 0.42 g^(2/3) tau^0.37
  // b^0.37 = 1.71942, 0.42 b^1.1 g^(2/3) tau^1.1 = 1.13878. Run: 1.87719;
  // io 0.62036 raised to 1.0001; it 1.25255.
  const SifTables t = ComputeSifs(CodeModel(model, elements));
  const EndSifs& branch = t.elements[static_cast<std::size_t>(ElementBetween(20, 25))].ends[0];
  EXPECT_NEAR(branch.inPlane, 1.37901, 1e-4);
  EXPECT_NEAR(branch.outPlane, 1.71942, 1e-4);
  EXPECT_NEAR(branch.torsion, 1.13878, 1e-4);
  const EndSifs& run = t.elements[static_cast<std::size_t>(ElementBetween(20, 30))].ends[0];
  EXPECT_NEAR(run.inPlane, 1.87719, 1e-4);
  EXPECT_FLOAT_EQ(run.outPlane, 1.0001f);
  EXPECT_NEAR(run.torsion, 1.25255, 1e-4);
  // Without B31J the B31.3 tee rule of the node applies instead.
  model.options.UseB31J = 0;
  const SifTables plain = ComputeSifs(CodeModel(model, elements));
  EXPECT_NEAR(plain.elements[static_cast<std::size_t>(ElementBetween(20, 25))].ends[0].inPlane, 1.85162, 1e-4);
}

TEST_F(B31jTeeTest, FlexibilityFactorsAndTheStraightElementsRotations) {
  BranchSif& tee = BuildTee(1);
  model.options.UseB31J = 1;
  Make();
  // Branch factors: k1 = g^0.77 b^0.47 P(2.7, 1.91, 4.32) tau = 0.69216 ->
  // 1; k2 = g^1.46 P(0.18, 0.34, 0.49) tau = 1.81149 (under C2 = 9.90567);
  // k3 0.24639 -> 1. Run: k1 0.17182, k3 0.07550 -> 1, 1; k3 starts 1.0001.
  CodeModel cm(model, elements);
  const int node = Node(20);
  FlexibilityFactors k = B31JBranchFlexibilityFactors(cm, node);
  EXPECT_DOUBLE_EQ(k.k1, 1.0);
  EXPECT_NEAR(k.k2, 1.81149, 1e-4);
  EXPECT_DOUBLE_EQ(k.k3, 1.0);
  // One flange near the branch: k2 x (1 - 0.07 (2R/T)^0.44 N^0.61 b^0.339) = 1.37407.
  tee.flanges = 1;
  EXPECT_NEAR(B31JBranchFlexibilityFactors(CodeModel(model, elements), node).k2, 1.37407, 1e-4);
  tee.flanges = 0;
  const FlexibilityFactors run = B31JRunFlexibilityFactors(cm, node);
  EXPECT_DOUBLE_EQ(run.k1, 1.0);
  EXPECT_DOUBLE_EQ(run.k3, 1.0);
  // The branch: frz = 2 k2 fb - Rh k2r / (2 Ih Eh) with Rh = 3.3125, Ih =
  // pi/64 (6.625^4 - 6.065^4) = 28.1418, Eh = 29.5e6 (at 70 F); fry and
  // ftor stay fb and ft (their factors are 1).
  const double fb = 1.0e-6, ft = 0.8e-6;
  const double headerTerm = 3.3125 * 0.5 / (28.1418 * 29.5e6);
  const RotationalFlexibilities b = B31jRotationalFlexibilities(cm, ElementBetween(20, 25), 4.5, fb, ft);
  EXPECT_NEAR(b.frz, 2.0 * 1.81149 * fb - headerTerm, 1e-10);
  EXPECT_DOUBLE_EQ(b.fry, fb);
  EXPECT_DOUBLE_EQ(b.ftor, ft);
  // A run pipe with factors of 1 keeps its flexibilities.
  const RotationalFlexibilities r = B31jRotationalFlexibilities(cm, ElementBetween(10, 20), 6.625, fb, ft);
  EXPECT_DOUBLE_EQ(r.ftor, ft);
  EXPECT_DOUBLE_EQ(r.frz, fb);
  // A branch wall of 0.4 (tau = 1.43 > 1.2) stops the welding tee's
  // formulas: B31J leaves the tee to B31.3's own rule, with no factors.
  model.sections[2].thickness = 0.4f;
  const RotationalFlexibilities stopped =
      B31jRotationalFlexibilities(CodeModel(model, elements), ElementBetween(10, 20), 6.625, fb, ft);
  EXPECT_DOUBLE_EQ(stopped.ftor, ft);
  model.sections[2].thickness = 0.237f;
  // Without B31J, or away from the tee, the plain flexibilities.
  model.options.UseB31J = 0;
  const RotationalFlexibilities off = B31jRotationalFlexibilities(CodeModel(model, elements), ElementBetween(20, 25), 4.5, fb, ft);
  EXPECT_DOUBLE_EQ(off.frz, fb);
  EXPECT_DOUBLE_EQ(off.ftor, ft);
}

// An equal tee (8.625 x 0.322 throughout: beta 1, gamma 4.1515/0.322 =
// 12.89286, tau 1): its straight pair is the run. Run: ii = 0.98 g^0.35 =
// 2.39800, io = 0.61 g^0.29 = 1.28036, it = 0.34 g^(2/3) = 1.86944, each
// under its cap; branch ii = 0.33 g^(2/3) = 1.81446, io = 0.42 g^(2/3) =
// 2.30931. Run flexibility k1 = 0.18 g^0.8 = 1.39172 (cap 4.0904), k3 =
// 0.08 g^0.91 = 0.81942 -> 1.
TEST_F(B31jTeeTest, AnEqualTeesRunLegsTakeTheRunSide) {
  BuildTee(1);
  for (const int s : {1, 2}) {
    model.sections[s].outsideDiameter = 8.625f;
    model.sections[s].thickness = 0.322f;
  }
  model.options.UseB31J = 1;
  Make();
  const CodeModel cm(model, elements);
  const SifTables t = ComputeSifs(cm);
  for (const EndSifs& run : {t.elements[static_cast<std::size_t>(ElementBetween(10, 20))].ends[1],
                             t.elements[static_cast<std::size_t>(ElementBetween(20, 30))].ends[0]})
    ExpectSif({run.inPlane, run.outPlane, run.torsion}, 2.39800, 1.28036, 1.86944);
  const EndSifs& branch = t.elements[static_cast<std::size_t>(ElementBetween(20, 25))].ends[0];
  EXPECT_NEAR(branch.inPlane, 1.81446, 1e-4);
  EXPECT_NEAR(branch.outPlane, 2.30931, 1e-4);
  BranchFlexibility run;
  ASSERT_TRUE(B31jElementFlexibility(cm, ElementBetween(20, 30), 8.625, run));
  EXPECT_FALSE(run.branch);
  EXPECT_NEAR(run.k1, 1.39172, 1e-4);
  EXPECT_DOUBLE_EQ(run.k2, 1.0);
  EXPECT_DOUBLE_EQ(run.k3, 1.0);
}

// A tee's roles come from its place, not from its rows. The equal tee of
// 8.625 x 0.322 above (run 2.39800 / 1.28036, branch 1.81446 / 2.30931)
// at 20, branch 20 - 21 - 22 up, a rigid dummy leg 20 - 25 down: written
// header in, dummy leg, branch, header out, the first three element ends
// made the dummy leg and the branch the run. The 4.5 x 0.237 branch of a
// reducing tee (beta 0.513429, tau 0.736025): run ii = 0.98 b^0.72
// t^-0.52 g^0.35 = 1.74024, io 0.61 g^0.29 t^-0.53 b^1.95 = 0.58 -> 1.0001;
// branch ii = 0.33 b^0.18 t^0.7 g^(2/3) = 1.29855, io 0.42 g^(2/3) t^0.37
// b^0.37 = 1.61105. A 12 in bend whose arc starts at the tee (its lead-in
// of no length merged away): the arc is a run leg along its tangent, and
// its end takes the larger of its own SIFs (h = T R / r2^2 = 0.224196, ii
// = 0.9 / h^(2/3) = 2.43870, io 0.75 / h^(2/3) = 2.03225, B31J torsion
// 1.0001) and the run's (torsion 1.86944).
TEST_F(B31jTeeTest, ATeesRunAndBranchComeFromItsPlaceNotItsRows) {
  auto fresh = [&] {
    SetUp();
    model.options.UseB31J = 1;
    AddSection("S8", 8.625f, 0.322f);
  };
  auto sifsAt = [&](NodeId a, NodeId b) {
    const SifTables t = ComputeSifs(CodeModel(model, elements));
    const int e = ElementBetween(a, b);
    return t.elements[static_cast<std::size_t>(e)].ends[elements[e].node1 == Node(20) ? 0 : 1];
  };
  auto tee = [&](int row) {
    PutItem(model, row, DataType::BranchSif);
    static_cast<BranchSif&>(*model.row(row).item).type = 1;
  };
  for (const char* branch : {"S8", "S4"})
    for (const bool legFirst : {true, false}) {
      fresh();
      Row(10, ElementType::From, 0, 0);
      tee(Row(20, ElementType::Pipe, 50, 0, "S8"));
      if (!legFirst) Row(30, ElementType::Pipe, 50, 0, "S8");
      Row(20, ElementType::From, 0, 0);
      if (legFirst) Row(25, ElementType::Rigid, 0, -24, "S8"), Row(20, ElementType::From, 0, 0);
      Row(21, ElementType::Pipe, 0, 30, branch);
      Row(22, ElementType::Pipe, 0, 30, branch);
      Row(20, ElementType::From, 0, 0);
      if (legFirst) Row(30, ElementType::Pipe, 50, 0, "S8");
      else Row(25, ElementType::Rigid, 0, -24, "S8");
      Make();
      const bool equal = branch[1] == '8';
      const double run[2] = {equal ? 2.39800 : 1.74024, equal ? 1.28036 : 1.0001};
      const double side[2] = {equal ? 1.81446 : 1.29855, equal ? 2.30931 : 1.61105};
      for (const NodeId other : {10, 30}) {
        const EndSifs s = sifsAt(20, other);
        EXPECT_NEAR(s.inPlane, run[0], 1e-4) << branch << legFirst << other;
        EXPECT_NEAR(s.outPlane, run[1], 1e-4) << branch << legFirst << other;
      }
      const EndSifs b = sifsAt(20, 21);
      EXPECT_NEAR(b.inPlane, side[0], 1e-4) << branch << legFirst;
      EXPECT_NEAR(b.outPlane, side[1], 1e-4) << branch << legFirst;
      BranchEnds ends;
      ASSERT_TRUE(B31jElementEnds(CodeModel(model, elements), ElementBetween(20, 21), 8.625, ends));
      EXPECT_TRUE(ends.end[0].branch);
      ASSERT_TRUE(B31jElementEnds(CodeModel(model, elements), ElementBetween(10, 20), 8.625, ends));
      EXPECT_FALSE(ends.end[1].branch);
      // Class 2 (2015) takes the same legs for its branch connection.
      model.options.PipingCode = 11;
      model.options.UseB31J = 0;
      const CodeModel class2(model, elements);
      BranchConnectionStresses stresses;
      SetUpBranchConnections(class2, ComputeSifs(class2), stresses);
      ASSERT_EQ(stresses.records.size(), 1u);
      EXPECT_EQ(stresses.records[0].branch, ElementBetween(20, 21)) << legFirst;
      EXPECT_EQ(std::min(stresses.records[0].run1, stresses.records[0].run2),
                std::min(ElementBetween(10, 20), ElementBetween(20, 30)));
    }
  // The run turns at once: 10 - 20, a bend at 32 (12 in on, radius 12)
  // down to 40; the branch 20 - 21 up.
  fresh();
  Row(10, ElementType::From, 0, 0);
  tee(Row(20, ElementType::Pipe, 100, 0, "S8"));
  auto& bend = static_cast<Bend&>(*model.row(Row(32, ElementType::Bend, 12, 0, "S8")).element);
  bend.radiusType = kBendRadiusUser;
  bend.radius = 12.0f;
  Row(40, ElementType::Pipe, 0, -100, "S8");
  Row(20, ElementType::From, 0, 0);
  Row(21, ElementType::Pipe, 0, 40, "S8");
  Make();
  EXPECT_NEAR(sifsAt(10, 20).inPlane, 2.39800, 1e-4);
  EXPECT_NEAR(sifsAt(10, 20).outPlane, 1.28036, 1e-4);
  const SifTables t = ComputeSifs(CodeModel(model, elements));
  const EndSifs& arc = t.elements[static_cast<std::size_t>(ElementBetween(100032, 200032))].ends[0];
  EXPECT_NEAR(arc.inPlane, 2.43870, 1e-4);
  EXPECT_NEAR(arc.outPlane, 2.03225, 1e-4);
  EXPECT_NEAR(arc.torsion, 1.86944, 1e-4);
}

// A tee whose header goes on through a flanged valve given as a rigid
// element (20 - 30, 24 in) or through a flexible coupling (an elastic
// element of 1 in) to pipe 30 - 40: the rigid or elastic element straight
// on from the header leg 10 - 20 carries the run on, and the tee is the
// tee of the header going on as pipe. Its SIFs (equal 8.625 x 0.322: run
// 2.39800 / 1.28036 on 10 - 20, branch 1.81446 / 2.30931 on 20 - 21), its
// B31J factors (the run's k1 1.39172 on 10 - 20, the branch's on 20 - 21,
// about the normal run x branch, Z) and its ASME Class 2 (2015) branch
// connection (B1, B2 and Z of the header leg and the branch; the rigid or
// elastic element a run leg that adds no wall) are the pipe tee's. A tie
// rod is no pipe: a header that goes on through one leaves no run.
TEST_F(B31jTeeTest, AHeaderGoingOnThroughARigidOrElasticElementIsTheTeesRun) {
  std::array<float, 5> pipeRecord{};
  for (const ElementType on : {ElementType::Pipe, ElementType::Rigid, ElementType::Elastic, ElementType::TieRod}) {
    SetUp();
    AddSection("S8", 8.625f, 0.322f);
    model.options.UseB31J = 1;
    Row(10, ElementType::From, 0, 0);
    const int tee = Row(20, ElementType::Pipe, 100, 0, "S8");
    const int onRow = Row(30, on, on == ElementType::Elastic ? 1.0f : 24.0f, 0, "S8");
    if (on == ElementType::Elastic) {
      auto& coupling = static_cast<ElasticElement&>(*model.row(onRow).element);
      coupling.localX[0] = coupling.localY[1] = 1.0f;
    }
    Row(40, ElementType::Pipe, 100, 0, "S8");
    Row(20, ElementType::From, 0, 0);
    Row(21, ElementType::Pipe, 0, 30, "S8");
    Row(22, ElementType::Pipe, 0, 30, "S8");
    PutItem(model, tee, DataType::BranchSif);
    static_cast<BranchSif&>(*model.row(tee).item).type = 1;
    Make();
    const int header = ElementBetween(10, 20), branch = ElementBetween(20, 21), onward = ElementBetween(20, 30);
    const CodeModel cm(model, elements);
    if (on == ElementType::TieRod) {
      EXPECT_EQ(TeeRefusal(cm, Node(20)), "The Branch SIF at node 20 has no run and branch: the pipes there meet at "
                                          "an angle, with no straight run through the node");
      continue;
    }
    EXPECT_EQ(TeeRefusal(cm, Node(20)), "") << int(on);
    const SifTables t = ComputeSifs(cm);
    const EndSifs& run = t.elements[static_cast<std::size_t>(header)].ends[1];
    const EndSifs& side = t.elements[static_cast<std::size_t>(branch)].ends[0];
    ExpectSif({run.inPlane, run.outPlane, run.torsion}, 2.39800, 1.28036, 1.86944);
    EXPECT_NEAR(side.inPlane, 1.81446, 1e-4) << int(on);
    EXPECT_NEAR(side.outPlane, 2.30931, 1e-4) << int(on);
    BranchEnds ends;
    ASSERT_TRUE(B31jElementEnds(cm, header, 8.625, ends));
    EXPECT_FALSE(ends.end[1].branch);
    EXPECT_NEAR(ends.end[1].k1, 1.39172, 1e-4);
    EXPECT_NEAR(std::fabs(ends.end[1].normal[2]), 1.0, 1e-9);
    ASSERT_TRUE(B31jElementEnds(cm, branch, 8.625, ends));
    EXPECT_TRUE(ends.end[0].branch);
    EXPECT_NEAR(ends.end[0].k1, B31JBranchFlexibilityFactors(cm, Node(20)).k1, 1e-12);
    EXPECT_NEAR(std::fabs(ends.end[0].normal[2]), 1.0, 1e-9);
    model.options.PipingCode = 11;
    model.options.UseB31J = 0;
    const CodeModel class2(model, elements);
    BranchConnectionStresses stresses;
    SetUpBranchConnections(class2, ComputeSifs(class2), stresses);
    ASSERT_EQ(stresses.records.size(), 1u);
    const BCstress& r = stresses.records[0];
    EXPECT_EQ(r.branch, branch) << int(on);
    EXPECT_EQ(std::minmax(r.run1, r.run2), std::minmax(header, onward)) << int(on);
    const std::array<float, 5> record{r.B1, r.B2r, r.Zr, r.B2b, r.Zb};
    if (on == ElementType::Pipe) pipeRecord = record;
    for (std::size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(record[i], pipeRecord[i]) << int(on) << " " << i;
  }
}

// Where B31J's formulas stop the code's own rule gives the SIFs, and the
// user is told why. A welding tee on a 24 x 0.219 header (R/T = 11.8905 /
// 0.219 = 54.29): B31.3's h = 3.1 T / r2 = 0.057096, io = 0.9 / h^(2/3) =
// 6.0698, ii = 0.75 io + 0.25 = 4.8023 on every leg. A B31.1 branch
// connection, no B31J type, of the 6" x 4" tee: i = 1.5 (R/T)^(2/3)
// (r/R)^0.5 (t/T) (r/rp) = 4.97342 on the branch.
TEST_F(B31jTeeTest, ATeeOutsideB31jTakesTheCodesOwnRule) {
  BranchSif& item = BuildTee(1);
  model.sections[1].outsideDiameter = 24.0f;
  model.sections[1].thickness = 0.219f;
  model.options.UseB31J = 1;
  Make();
  const CodeModel cm(model, elements);
  const SifTables t = ComputeSifs(cm);
  for (const int element : {ElementBetween(20, 25), ElementBetween(20, 30)}) {
    EXPECT_NEAR(t.elements[static_cast<std::size_t>(element)].ends[0].inPlane, 4.8023, 1e-3);
    EXPECT_NEAR(t.elements[static_cast<std::size_t>(element)].ends[0].outPlane, 6.0698, 1e-3);
  }
  EXPECT_EQ(B31jGapAtNode(cm, Node(20), item), "R/T 54.3 above 50");
  model.sections[1].outsideDiameter = 6.625f;
  model.sections[1].thickness = 0.280f;
  model.options.PipingCode = 1;
  item.type = 9;
  const CodeModel b311(model, elements);
  EXPECT_NEAR(ComputeSifs(b311).elements[static_cast<std::size_t>(ElementBetween(20, 25))].ends[0].inPlane, 4.97342,
              1e-3);
  EXPECT_EQ(B31jGapAtNode(b311, Node(20), item), "'" + std::string(BranchTypeName(9)) + "' is not one of B31J's types");
  // A code that has no B31J never takes it, whatever the option holds.
  model.options.PipingCode = 11;
  EXPECT_FALSE(CodeModel(model, elements).settings.useB31J);
}

}  // namespace
