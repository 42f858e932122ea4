// Element code stresses against hand calculations, with the end forces
// given: a 6" Sch 40 pipe (A = 5.58135 in2, Z = 8.49575 in3, PD/4t =
// 887.277 psi at 150 psi) and the long-radius elbow after it, under B31.1
// and B31.3 (sustained, expansion, occasional, operating), ASME Class 2
// with B1 and B2, code None's principal stresses, the B31J pairing of each
// SIF with its own moment, the effective section modulus of a tee's branch,
// and walls used up by corrosion, which give a flagged value.
#include "codes/CodeTesting.h"

#include <cmath>
#include <numbers>

#include "codes/Bs806Stress.h"
#include "codes/CodeModel.h"
#include "codes/CodeStressRecord.h"
#include "codes/ElementCodeStress.h"
#include "codes/Sif.h"
#include "codes/StressIndices.h"
#include "elements/BranchSif.h"
#include "elements/Flange.h"
#include "elements/HydrotestLoad.h"

namespace {

class ElementCodeStressTest : public CodeModelFixture {
 protected:
  void SetUp() override {
    CodeModelFixture::SetUp();
    model.options.ThermalLoadCount = 1;  // P = P1 = 150 psi
  }
  void MakeElbow() {
    BuildElbow();
    Make();
    forces.assign(static_cast<std::size_t>(elements.count) + 1, ElementForces{});
    pipe = ElementBetween(10, 20);
    arc = ElementOfKind(4);
    // Fx, Fy, Fz, Mt, Mo, Mi at each end.
    forces[static_cast<std::size_t>(pipe)].values = {1000, 0, 0, 5000, 12000, 16000, 1000, 0, 0, 5000, -3000, 4000};
    forces[static_cast<std::size_t>(arc)].values = {0, 0, 0, 2000, 3000, 8000, 0, 0, 0, 0, 0, 0};
  }
  // The stresses of `element` in a case of `caseType` under `code`.
  template <typename Formula>
  EndPair Stress(int code, int element, Formula formula, int caseType = 1) {
    model.options.PipingCode = code;
    const CodeModel cm(model, elements);
    const SifTables sifs = ComputeSifs(cm);
    const CodeStressCase c{cm, sifs, forces, caseType};
    CodeStressRecord record;
    record.element = element;
    record.SL = {1000.0f, 1000.0f};
    return formula(c, record);
  }
  static EndPair Sustained(const CodeStressCase& c, CodeStressRecord& r) { return ElementSustainedStresses(c, r, false); }
  static EndPair Occasional(const CodeStressCase& c, CodeStressRecord& r) { return ElementSustainedStresses(c, r, true); }
  static EndPair Expansion(const CodeStressCase& c, CodeStressRecord& r) { return ElementExpansionStresses(c, r); }

  std::vector<ElementForces> forces;
  int pipe = 0, arc = 0;
};

TEST_F(ElementCodeStressTest, B311SustainedExpansionOccasionalAndOperating) {
  MakeElbow();
  // M = |(5000, 12000, 16000)| = 20615.5; M / Z = 2426.569.
  EXPECT_NEAR(Stress(1, pipe, Sustained).end1, 2426.569 + 887.277, 0.01);
  EXPECT_NEAR(Stress(1, pipe, Expansion).end1, 2426.569, 0.01);
  // End 2: M = |(5000, -3000, 4000)| = 7071.07.
  EXPECT_NEAR(Stress(1, pipe, Expansion).end2, 7071.068 / 8.495752, 0.01);
  // Occasional: the moments plus the stored SL of 1000; the pressure only
  // through (k - 1), none with the peak factor k = 1.
  EXPECT_NEAR(Stress(1, pipe, Occasional).end1, 2426.569 + 1000.0, 0.01);
  model.options.PeakPressureFactor = 1.5f;
  EXPECT_NEAR(Stress(1, pipe, Occasional).end1, 2426.569 + 0.5 * 887.277 + 1000.0, 0.01);
  // Operating: |Fx/A + PD/4t + ((Mi^2 + Mo^2)/Z^2 + (Mt/Z)^2)^0.5| = 3493.014.
  EXPECT_NEAR(Stress(1, pipe, [](const CodeStressCase& c, CodeStressRecord& r) { return ElementOperatingStresses(c, r); }).end1,
              3493.014, 0.01);
  // The axial force option adds |Fx| / A = 179.168 to the expansion stress.
  model.options.IncludeAxialForce = 1;
  EXPECT_NEAR(Stress(1, pipe, Expansion).end1, 2426.569 + 179.168, 0.01);
}

TEST_F(ElementCodeStressTest, TheOperatingStressTakesTheFibreOfTheLargerStressUnderCompression) {
  MakeElbow();
  const auto operating = [](const CodeStressCase& c, CodeStressRecord& r) { return ElementOperatingStresses(c, r); };
  // A line held hot between two anchors at 100 psi: Fx/A = -249938 / 5.58135
  // = -44780.9, PD/4t = 591.52, bending 7584.1 / 8.49575 = 892.7; the
  // compressed fibre carries |-44780.9 + 591.5| + 892.7 = 45082 psi.
  model.pipeLoads[1].operating[0].pressure = 100.0f;
  forces[static_cast<std::size_t>(pipe)].values = {-249938, 0, 0, 0, 0, 7584.1, -249938, 0, 0, 0, 0, 0};
  for (const int code : {1, 3, 21}) EXPECT_NEAR(Stress(code, pipe, operating).end1, 45082.1, 1.0) << code;
  // Fx/A = -4934, PD/4t = 1775 (P = 300.075), bending 5801: |-3159| + 5801,
  // where adding the bending to the signed sum gave the lesser fibre's 2642.
  model.pipeLoads[1].operating[0].pressure = 300.075f;
  forces[static_cast<std::size_t>(pipe)].values = {-4934 * 5.58135, 0, 0, 0, 5801 * 8.49575, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_NEAR(Stress(1, pipe, operating).end1, 8960.0, 0.5);
}

TEST_F(ElementCodeStressTest, B313PipeAndElbowWithTheirSifs) {
  MakeElbow();
  // Sustained: ((|Fx/A + PD/4t| + (Mi^2 + Mo^2)^0.5 / Z)^2 + (Mt/Z)^2)^0.5
  // = ((1066.445 + 2354.150)^2 + 588.531^2)^0.5 = 3470.823.
  EXPECT_NEAR(Stress(3, pipe, Sustained).end1, 3470.823, 0.01);
  // Expansion: ((|Fx|/A + 2354.150)^2 + 588.531^2)^0.5 = 2600.750.
  EXPECT_NEAR(Stress(3, pipe, Expansion).end1, 2600.750, 0.01);
  // The elbow (ii 2.26557, io 1.88798, Ia = 1): ((ii Mi)^2 + (io Mo)^2)^0.5 / Z
  // with Mt / Z: 2247.474; sustained with 0.75 i: 2574.396.
  EXPECT_NEAR(Stress(3, arc, Expansion).end1, 2247.474, 0.01);
  EXPECT_NEAR(Stress(3, arc, Sustained).end1, 2574.396, 0.01);
  // B31.3 takes the wall less corrosion for the sustained stress: 0.05 off
  // leaves 0.23 (A = 4.62, Z = 7.096, PD/4t = 1080.16): 4156.992.
  model.sections[1].corrosionAllowance = 0.05f;
  EXPECT_NEAR(Stress(3, pipe, Sustained).end1, 4156.992, 0.02);
  // A wall that corrosion uses up gives a flagged value, never infinity; the
  // expansion stress keeps the whole wall.
  model.sections[1].corrosionAllowance = 0.28f;
  const EndPair used = Stress(3, pipe, Sustained);
  EXPECT_TRUE(IsFlaggedStress(used.end1) && IsFlaggedStress(used.end2));
  EXPECT_TRUE(std::isfinite(used.end1));
  EXPECT_NEAR(Stress(3, pipe, Expansion).end1, 2600.750, 0.01);
}

TEST_F(ElementCodeStressTest, Class2StressIndicesAndTheB31jPairing) {
  MakeElbow();
  // ASME Class 2 (1992): the elbow's B1 = 0.4 h - 0.1 = 0.000151, B2 = 1.3 /
  // h^(2/3) = 3.27249; 2 B1 PD/4t + B2 M / Z with M = 8774.96: 3380.310.
  const auto class2 = [](const CodeStressCase& c, CodeStressRecord& r) {
    return ElementClass2Stresses(c, r, ElementEndStressIndices(c.cm, c.sifs, r.element), false);
  };
  EXPECT_NEAR(Stress(10, arc, class2).end1, 3380.310, 0.01);
  // A socket welded flange at 10 lifts the pipe's B1 to 0.75 and B2 to 1.5
  // there: 2 x 0.75 x 887.277 + 1.5 x 2426.569.
  PutItem(model, 1, DataType::Flange);
  static_cast<Flange&>(*model.row(1).item).type = 5;
  EXPECT_NEAR(Stress(10, pipe, class2).end1, 1.5 * 887.277 + 1.5 * 2426.569, 0.01);
  // With B31J, B31.1 pairs each SIF with its own moment: in-plane 2 x Mi,
  // out-of-plane 3 x Mo, torsion 5 x Mt.
  model.options.PipingCode = 1;
  model.options.UseB31J = 1;
  const CodeModel cm(model, elements);
  SifTables sifs = ComputeSifs(cm);
  sifs.elements[static_cast<std::size_t>(pipe)].ends[1] = {1.0f, 2.0f, 3.0f, 5.0f};
  CodeStressRecord record;
  record.element = pipe;
  const double z = 8.495752;
  const std::pair<std::size_t, double> moments[] = {{11, 2.0}, {10, 3.0}, {9, 5.0}};
  for (const auto& [index, factor] : moments) {
    forces[static_cast<std::size_t>(pipe)].values = {};
    forces[static_cast<std::size_t>(pipe)].values[index] = 1000.0f;
    EXPECT_NEAR(ElementExpansionStresses({cm, sifs, forces, 2}, record).end2, factor * 1000.0 / z, 1e-3) << index;
  }
}

TEST_F(ElementCodeStressTest, TheBranchOfATeeTakesTheEffectiveSectionModulus) {
  BuildTee(1);
  Make();
  forces.assign(static_cast<std::size_t>(elements.count) + 1, ElementForces{});
  const int branch = ElementBetween(20, 25);
  forces[static_cast<std::size_t>(branch)].values[5] = 1000.0f;  // Mi at node 20
  // Ze = pi r2^2 Ts, Ts = min(Th, ii t) = min(0.28, 1.85162 x 0.237) = 0.28:
  // pi 2.1315^2 0.28 = 3.99649; e = 1.85162 x 1000 / Ze = 463.311 (the
  // moment resolved in the tee's plane keeps its size).
  EXPECT_NEAR(Stress(3, branch, Expansion).end1, 463.311, 0.01);
  // With B31J the plain modulus of the 4" pipe (3.21449) and the B31J
  // branch SIF 1.37901: 428.998.
  model.options.UseB31J = 1;
  EXPECT_NEAR(Stress(3, branch, Expansion).end1, 428.998, 0.01);
}

// A moment about Y at the tee of an upright branch is out of the tee's
// plane; so is one about Z where the branch lies flat along Z. Under the
// codes of separate in-plane and out-of-plane factors the two give one
// stress, whatever the element's own axes call them.
TEST_F(ElementCodeStressTest, AFlatTeeResolvesItsMomentsInTheTeePlane) {
  const auto stressWith = [this](int code, std::size_t moment) {
    Make();
    forces.assign(static_cast<std::size_t>(elements.count) + 1, ElementForces{});
    const int run = ElementBetween(10, 20);
    forces[static_cast<std::size_t>(run)].values[moment] = 1000.0;  // at node 20
    return Stress(code, run, Sustained).end2;
  };
  BuildTee(1);
  for (const int code : {21, 22}) {
    model.row(model.rowCount).dy = 40.0f;
    model.row(model.rowCount).dz = 0.0f;
    const double outOfPlane = stressWith(code, 10), inPlane = stressWith(code, 11);
    if (code == 21) {
      EXPECT_GT(std::fabs(outOfPlane - inPlane), 1.0);  // Z662's tee has one factor
    }
    model.row(model.rowCount).dy = 0.0f;
    model.row(model.rowCount).dz = 40.0f;
    EXPECT_NEAR(stressWith(code, 11), outOfPlane, 0.01) << code;
    EXPECT_NEAR(stressWith(code, 10), inPlane, 0.01) << code;
  }
}

// EN 13480's creep stress and code None's principal stresses weigh the
// in-plane and out-of-plane moments apart, so they too take them in the
// tee's plane. A welding tee (h = 4.4 T / r2 = 0.388337 under both) has
// io = 0.9 / h^(2/3) = 1.690842 and ii = 0.75 io + 0.25 = 1.518132. With
// the branch lying flat along Z the run's moment of 1000 in-lb about Z is
// out of the tee's plane: creep 0.75 io M / 3Z = 1.268132 x 1000 / (3 x
// 8.495752) = 49.7555 psi (the element's own mz, taken in-plane, would
// give 0.75 ii: 44.6733); code None's smaller principal stress is PD/4t -
// io M / Z = 887.2768 - 199.0221 = 688.2547 psi (in-plane: 708.5837).
TEST_F(ElementCodeStressTest, CreepAndPrincipalStressesTakeATeesMomentsInItsPlane) {
  BuildTee(1);
  model.row(model.rowCount).dy = 0.0f;
  model.row(model.rowCount).dz = 40.0f;
  Make();
  forces.assign(static_cast<std::size_t>(elements.count) + 1, ElementForces{});
  const int run = ElementBetween(10, 20);
  forces[static_cast<std::size_t>(run)].values[11] = 1000.0f;  // mz at node 20
  const auto creep = [](const CodeStressCase& c, CodeStressRecord& r) { return ElementCreepStresses(c, r); };
  EXPECT_NEAR(Stress(21, run, creep).end2, 49.7555, 0.001);
  const auto uncoded = [](const CodeStressCase& c, CodeStressRecord& r) {
    UncodedElementStresses(c, r);
    return EndPair{r.uncoded[1][1], r.uncoded[1][0]};
  };
  EXPECT_NEAR(Stress(0, run, uncoded, 32).end1, 688.2547, 0.01);
}

// A response spectrum at a B31.3 welding tee whose branch leaves the run
// (along X, its own y and z the global Y and Z) along (0, 3, 4) / 5: the
// tee's normal n = (0, -0.8, 0.6) and the across axis w = (0, 0.6, 0.8)
// lie between the run's axes. Kept as the magnitudes |my| = |mz| = 1000
// in-lb, the moment splits as (Mi, Mo) = (200, 1400) or (1400, 200) by the
// signs it came from: SL + hypot(0.75 ii Mi, 0.75 io Mo) / Z = 1,265.944
// and 1,231.929 psi, and the stress from the magnitudes alone bounds both.
// Two modes with (my, mz) = (600, 800) and (800, -600) give those
// magnitudes, and split each on its own as (0, 1000) and (-1000, 0): the
// spectrum's split, the root of their squares, is (1000, 1000).
TEST_F(ElementCodeStressTest, ASpectrumAtASkewTeeSplitsEachModesMomentInTheTeesPlane) {
  BuildTee(1);
  model.row(model.rowCount).dy = 30.0f;
  model.row(model.rowCount).dz = 40.0f;
  Make();
  forces.assign(static_cast<std::size_t>(elements.count) + 1, ElementForces{});
  const int run = ElementBetween(10, 20);  // its end 2 at the tee
  forces[static_cast<std::size_t>(run)].values[10] = forces[static_cast<std::size_t>(run)].values[11] = 1000.0f;
  const CodeModel cm(model, elements);
  const SifTables tables = ComputeSifs(cm);
  const EndSifs& sifs = tables.elements[static_cast<std::size_t>(run)].ends[1];
  const double ro = 6.625 / 2.0, ri = ro - 0.28, Z = std::numbers::pi * (std::pow(ro, 4) - std::pow(ri, 4)) / (4.0 * ro);
  const auto split = [&](double mi, double mo) {
    return 1000.0 + std::hypot(0.75 * sifs.inPlane * mi, 0.75 * sifs.outPlane * mo) / Z;
  };
  EXPECT_NEAR(split(200.0, 1400.0), 1265.944, 0.01);
  EXPECT_NEAR(split(1400.0, 200.0), 1231.929, 0.01);
  const double bound = Stress(3, run, Occasional, 31).end2;
  EXPECT_GE(bound, split(200.0, 1400.0) - 0.01);
  EXPECT_GE(bound, split(1400.0, 200.0) - 0.01);
  double mi2 = 0.0, mo2 = 0.0;
  for (const auto& [my, mz] : {std::pair{600.0, 800.0}, std::pair{800.0, -600.0}}) {
    mi2 += std::pow(-0.8 * my + 0.6 * mz, 2);
    mo2 += std::pow(0.6 * my + 0.8 * mz, 2);
  }
  for (ElementForces& f : forces) f.planeGiven = true;
  forces[static_cast<std::size_t>(run)].plane = {0.0f, 0.0f, static_cast<float>(std::sqrt(mi2)),
                                                 static_cast<float>(std::sqrt(mo2))};
  EXPECT_NEAR(Stress(3, run, Occasional, 31).end2, split(1000.0, 1000.0), 0.01);
}

// A B31.3 welding tee on a riser (6 in std run up from 10 to 30, the 4 in
// branch level along X): a response spectrum that kept the run leg's
// bending in the tee's plane as Mi = 1,000 in-lb, Mo = 0 weighs it by the
// in-plane SIF as a signed moment would be, SL + 0.75 ii Mi / Z =
// 1,000 + 0.75 x 1.8516 x 1,000 / 8.4958 = 1,163.46 psi; the riser's own
// axes, which the model's set, name no plane, and the larger factor (io
// 2.1355) would give 1,188.52. At the riser's foot, which has no plane,
// the size the case kept is what the formula weighs: 1,500 in-lb, whatever
// the components it holds, SL + 1,500 / Z (the sustained SIF of plain
// pipe, 0.75 i, is held to 1).
TEST_F(ElementCodeStressTest, ACombinedCaseAtARiserTeeWeighsTheMomentKeptInTheTeesPlane) {
  Row(10, ElementType::From, 0, 0);
  const int tee = Row(20, ElementType::Pipe, 0, 50);
  Row(30, ElementType::Pipe, 0, 50);
  Row(20, ElementType::From, 0, 0);
  Row(25, ElementType::Pipe, 40, 0, "S4");
  PutItem(model, tee, DataType::BranchSif);
  static_cast<BranchSif&>(*model.row(tee).item).type = kBranchSifWeldingTee;
  Make();
  forces.assign(static_cast<std::size_t>(elements.count) + 1, ElementForces{});
  const int run = ElementBetween(10, 20);  // its end 2 at the tee
  for (ElementForces& f : forces) f.planeGiven = true;
  ElementForces& kept = forces[static_cast<std::size_t>(run)];
  kept.values[10] = 600.0f;
  kept.values[11] = 800.0f;
  kept.plane = {0.0f, 0.0f, 1000.0f, 0.0f};
  const double ro = 6.625 / 2.0, ri = ro - 0.28, Z = std::numbers::pi * (std::pow(ro, 4) - std::pow(ri, 4)) / (4.0 * ro);
  const CodeModel cm(model, elements);
  const SifTables tables = ComputeSifs(cm);
  const EndSifs& sifs = tables.elements[static_cast<std::size_t>(run)].ends[1];
  EXPECT_NEAR(sifs.inPlane, 1.8516, 1e-4);
  EXPECT_NEAR(sifs.outPlane, 2.1355, 1e-4);
  EXPECT_NEAR(Z, 8.4958, 1e-4);
  EXPECT_NEAR(Stress(3, run, Occasional, 31).end2, 1163.46, 0.01);
  EXPECT_NEAR(1000.0 + 0.75 * 2.1355 * 1000.0 / Z, 1188.52, 0.01);
  kept.values[4] = 900.0f;
  kept.values[5] = 1200.0f;
  kept.bending[0] = 1500.0f;
  kept.bendingKept[0] = true;
  for (const int code : {1, 3, 10})
    EXPECT_NEAR(Stress(code, run, Occasional, 31).end1, 1000.0 + 1500.0 / Z, 0.01) << code;
  // BS 806 takes a branch connection of types 1 to 3 only: at a tee of
  // another type its pipe formula weighs the resultant, there too the size
  // kept, 15,000 in-lb, not the components' 10,000: sigma = P d^2 / (4 t
  // (d + t)) + M / Z above the hoop stress P (d / t + 1) / 2 = 1,699.6 psi,
  // 776.42 + 1,765.58 = 2,542.0 psi.
  static_cast<BranchSif&>(*model.row(tee).item).type = 4;
  kept.values[10] = 6000.0f;
  kept.values[11] = 8000.0f;
  kept.bending[1] = 15000.0f;
  kept.bendingKept[1] = true;
  model.options.PipingCode = 12;
  const CodeModel bs806(model, elements);
  const SifTables bs806Sifs = ComputeSifs(bs806);
  const double P = 150.0, D = 6.625, t = 0.28, d = D - 2.0 * t;
  const double sigma = P * d * d / (4.0 * t * (d + t)) + 15000.0 / Z;
  EXPECT_GT(sigma, P * (d / t + 1.0) / 2.0);
  EXPECT_NEAR(sigma, 2542.0, 0.05);
  const std::array<Bs806EndStress, 2> s = ComputeBs806Stresses({bs806, bs806Sifs, forces, 31}, run);
  EXPECT_NEAR(s[1].S, sigma, 0.01);
}

TEST_F(ElementCodeStressTest, TheHydrotestCaseTakesTheTestPressure) {
  Row(10, ElementType::From, 0, 0);
  const int test = AddRow(model, 0, ElementType::HydrotestLoad);
  static_cast<HydrotestLoad&>(*model.row(test).element).pressure = 300.0f;
  Row(20, ElementType::Pipe, 100, 0);
  Make();
  forces.assign(static_cast<std::size_t>(elements.count) + 1, ElementForces{});
  pipe = ElementBetween(10, 20);
  ASSERT_EQ(elements[pipe].hydrotestRow, test);
  // No moments: the B31.1 sustained stress is PD/4t, at 300 psi in the
  // "Hydrotest" case (1774.554) and at P1 = 150 psi otherwise.
  EXPECT_NEAR(Stress(1, pipe, Sustained, 19).end1, 1774.554, 0.01);
  EXPECT_NEAR(Stress(1, pipe, Sustained, 1).end1, 887.277, 0.01);
  // The ASME Class 2 formula (B1 = 0.5: 2 B1 PD/4t) takes the test pressure
  // too.
  const auto class2 = [](const CodeStressCase& c, CodeStressRecord& r) {
    return ElementClass2Stresses(c, r, ElementEndStressIndices(c.cm, c.sifs, r.element), false);
  };
  EXPECT_NEAR(Stress(10, pipe, class2, 19).end1, 1774.554, 0.01);
}

TEST_F(ElementCodeStressTest, UncodedPrincipalStresses) {
  // Textbook: h 100, l 20, shear 30: r = 50, 110 and 10, von Mises 105.357.
  const PrincipalStressValues p = PrincipalStresses(100.0, 20.0, 30.0);
  EXPECT_DOUBLE_EQ(p.maximum, 110.0);
  EXPECT_DOUBLE_EQ(p.minimum, 10.0);
  EXPECT_NEAR(p.equivalent, 105.3565, 1e-4);
  MakeElbow();
  // Hoop D P / 2t = 1774.554, longitudinal Fx/A + PD/4t = 1066.445, bending
  // 2354.150, shear |Mt| / 2Z = 294.266; the worse of l + b and l - b.
  model.options.PipingCode = 0;
  const CodeModel cm(model, elements);
  const SifTables sifs = ComputeSifs(cm);
  CodeStressRecord record;
  record.element = pipe;
  UncodedElementStresses({cm, sifs, forces, 32}, record);
  EXPECT_NEAR(record.uncoded[0][0], 3471.588, 0.01);
  EXPECT_NEAR(record.uncoded[0][1], -1315.694, 0.01);
  EXPECT_NEAR(record.uncoded[0][2], 3006.508, 0.01);
}

}  // namespace
