// BS 806 stresses; see Bs806Stress.h. The charts are those of BS 806
// (1986) Figures 5 to 8, the branch factors those of its Appendix for
// equal-tee, reinforced and unreinforced branch connections.
#include "codes/Bs806Stress.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "codes/Allowables.h"
#include "codes/CodeCategories.h"
#include "codes/CodeModel.h"
#include "codes/CodeStressDriver.h"
#include "codes/CodeStressRecord.h"
#include "elements/Bend.h"
#include "elements/BranchSif.h"
#include "elements/DerivedElementData.h"
#include "elements/HydrotestLoad.h"
#include "elements/MiterBend.h"
#include "model/AnalysisElements.h"
#include "model/Model.h"
#include "records/LoadCaseList.h"
#include "records/Material.h"
#include "records/PipeLoad.h"
#include "services/LoadCaseTypes.h"
#include "services/Units.h"

namespace {

// Used as pi/64 in I = kPiOver64 (D^4 - d^4), the second moment of area of a tube of outside
// diameter D and bore d.
constexpr double kPiOver64 = 0.049087385;
constexpr double kPi = 3.14159265358979323846;
// Indices into r.sorted.sections: each category keeps its own node-indexed table of governing
// stresses, sorted after its pass.
enum Section { kSustainedSection = 0, kExpansionSection = 1, kHotSection = 2 };

// --- the charts ------------------------------------------------------------------

constexpr double kRadiusRatios[4] = {2.0, 3.0, 6.0, 10.0};

// One chart is seven ascending lambda points, with a row of factors for each of the four R/r
// values in kRadiusRatios. Bs806ChartFactor reads it in logs.
struct Chart {
  double lambda[7];
  double factor[4][7];  // rows by R/r
};

// The order ca, cb, la, lb is the chart number 0 to 3 that ComputeBs806Stresses passes. In every
// row the factor falls as lambda rises.
constexpr Chart kCharts[4] = {
    // ca, circumferential
    {{0.01, 0.032, 0.1, 0.32, 1.0, 3.2, 10.0},
     {{45, 20, 9.6, 4.6, 2.5, 1.5, 1.0},
      {45, 19.5, 9.2, 4.4, 2.05, 1.2, 0.7},
      {45, 19, 8.7, 4.0, 1.7, 0.8, 0.5},
      {45, 18.5, 8.7, 3.9, 1.6, 0.63, 0.38}}},
    // cb, circumferential
    {{0.01, 0.032, 0.1, 0.32, 1.0, 3.2, 10.0},
     {{40, 18, 9.0, 4.8, 2.9, 1.9, 1.2},
      {40, 17.3, 8.5, 4.2, 2.2, 1.3, 0.8},
      {40, 16, 7.5, 3.7, 1.8, 0.8, 0.55},
      {40, 16, 7.5, 3.5, 1.6, 0.65, 0.4}}},
    // la, longitudinal
    {{0.01, 0.032, 0.1, 0.5, 0.7, 1.0, 10.0},
     {{21, 11, 6.0, 2.6, 2.3, 2.2, 2.2},
      {20, 11, 5.1, 2.0, 1.8, 1.7, 1.7},
      {19, 10.5, 5.1, 1.65, 1.5, 1.4, 1.4},
      {19, 10.5, 5.1, 1.6, 1.4, 1.3, 1.3}}},
    // lb, longitudinal
    {{0.01, 0.032, 0.1, 0.5, 1.0, 2.0, 10.0},
     {{26, 15, 7.5, 3.0, 2.2, 2.0, 2.0},
      {24, 13.5, 7.0, 2.6, 1.9, 1.7, 1.7},
      {22.5, 12.5, 6.2, 2.25, 1.6, 1.4, 1.4},
      {22, 12, 5.9, 2.1, 1.5, 1.3, 1.3}}},
};

// The interval of `x` in the ascending points (the first or last one
// outside them) and the fraction of the way through it.
void Interval(const double* points, int n, double x, int& i, double& fraction) {
  // i stops at n - 2, so points[i + 1] stays in range. An x below the first point gives a negative
  // fraction, and one beyond the last a fraction above 1, so the end segments are extrapolated.
  // Example: points {2, 3, 6, 10} and x = 4 give i = 1 and fraction (4 - 3) / (6 - 3) = 1/3.
  i = 0;
  while (i < n - 2 && x > points[i + 1]) ++i;
  fraction = (x - points[i]) / (points[i + 1] - points[i]);
}

// --- element data ----------------------------------------------------------------

bool IsBendKind(int kind) { return kind == 4 || kind == 5 || kind == 7; }

// T1 to T10 of the element's pipe load. Without a load row, or for i outside 1 to 10, it falls
// back to the reference temperature.
double Temperature(const CodeModel& cm, const AnalysisElement& e, int i) {
  const Model& model = cm.model;
  if (e.load < 1 || e.load > model.pipeLoads.count || i < 1 || i > 10) return cm.settings.referenceTemperature;
  return model.pipeLoads[e.load].operating[static_cast<std::size_t>(i - 1)].temperature;
}

// Pi of the element; 0 beyond the pairs in use.
double Pressure(const CodeModel& cm, const AnalysisElement& e, int i) {
  // Pairs past those in use, or an element without a load row, carry no pressure.
  if (i < 1 || i > PipeLoadPairsInUse(cm.model.options.ThermalLoadCount) || e.load < 1) return 0.0;
  return ElementPressure(cm.model, e, i);
}

const Material* MaterialOf(const CodeModel& cm, const AnalysisElement& e) { return cm.MaterialOf(e); }

// Proof is the yield at temperature and Rupture the creep stress. Callers treat a rupture value of
// zero or less as none given.
double Proof(const Material& m, double t) { return YieldAtTemperature(m, t); }
double Rupture(const Material& m, double t) { return CreepStressAtTemperature(m, t); }

// The first Branch SIF item of type 1, 2 or 3 at the node.
const BranchSif* Bs806BranchItem(const CodeModel& cm, int node) {
  // Rows are scanned in the order BranchSifRowsAt gives them. Branch SIF types other than 1, 2 and
  // 3 are passed over, so a node with only such items is no BS 806 branch node, and its ends take
  // the pipe and bend formulas.
  for (int row : cm.BranchSifRowsAt(node)) {
    const auto* item = dynamic_cast<const BranchSif*>(cm.model.row(row).item.get());
    if (item != nullptr && item->type >= 1 && item->type <= 3) return item;
  }
  return nullptr;
}

constexpr double kFlagged = kFlaggedStress;

// Marks every stress of the end with kFlaggedStress where the data cannot give one; callers return
// or continue right after.
void Flag(Bs806EndStress& s) { s.sigma = s.tau = s.S = kFlagged; }

// The branch stress of an end at a branch connection node: the moments
// already in the branch plane.
void Bs806BranchStress(const CodeStressCase& c, int node, double D, double d, double I, double P, double axial,
                       Bs806EndStress& s) {
  const CodeModel& cm = c.cm;
  // The run is the largest section at the node and the branch the smallest. A zero index means
  // none was found, and the end is flagged.
  const int runSection = LargestSectionAtNode(cm, node), branchSection = SmallestSectionAtNode(cm, node);
  const BranchSif* item = Bs806BranchItem(cm, node);
  s.branch = true;
  if (runSection == 0 || branchSection == 0 || item == nullptr) return Flag(s);
  const PipeSection& run = cm.model.sections[runSection];
  const PipeSection& branch = cm.model.sections[branchSection];
  // rm and rb are mean radii. Te is the run wall less its mill tolerance percentage and corrosion
  // allowance. Example: T = 0.5, tolerance 12.5, allowance 0.0625 give Te = 0.5 * 0.875 - 0.0625 =
  // 0.375.
  const double T = run.thickness, rm = (run.outsideDiameter - T) / 2.0;
  const double tb = branch.thickness, rb = (branch.outsideDiameter - tb) / 2.0;
  const double Te = T * (1.0 - run.millTolerance / 100.0) - run.corrosionAllowance;
  if (!(T > 0.0 && rm > 0.0 && tb > 0.0 && rb > 0.0 && Te > 0.0)) return Flag(s);
  double h = 0.0;
  // The flexibility characteristic depends on the item type. Type 2 thickens the run wall by half
  // of dimension1; any other type reaching here (3) uses T/rm (1 + tb/rm). Example, type 1: T =
  // 0.5, rm = 5 give h = 0.44.
  switch (item->type) {
    case 1: h = 4.4 * T / rm; break;
    case 2: h = std::pow(T + item->dimension1 / 2.0, 2.5) / (std::pow(T, 1.5) * rm); break;
    default: h = (T / rm) * (1.0 + tb / rm); break;
  }
  if (!(h > 0.0) || !std::isfinite(h)) return Flag(s);
  // Example: h = 0.44 gives h^(2/3) of about 0.579, so io is about 3.11 and ii = 0.75 * 3.11 +
  // 0.5, about 2.83. Both are floored at 1.
  s.io = std::max(1.8 / std::pow(h, 2.0 / 3.0), 1.0);
  s.ii = std::max(0.75 * s.io + 0.5, 1.0);
  // A branch with a radius or thickness ratio to the run above 0.3 takes the power form of m. Its
  // exponent is 0.2415 once rb/rm passes 0.7, and 0.2042 below that. Smaller branches take the
  // linear form in sqrt(rm/T).
  if (rb / rm > 0.3 || tb / T > 0.3) {
    const double e = rb / rm > 0.7 ? 0.2415 : 0.2042;
    s.m = 2.5 * std::pow((rb / tb) * (rb / tb) * T / rm, e);
  } else {
    s.m = 1.8 + 2.8 * std::sqrt(rm / T) * (rb / rm);
  }
  double pressureTerm = 0.0;
  // The sustained case uses unit factors and no pressure term, so its branch stress comes from
  // moments alone. Other cases add m times the pressure stress on the run's mean diameter over the
  // effective wall Te.
  if (c.caseType == kCaseIdSustained) s.m = s.ii = s.io = 1.0;
  else pressureTerm = s.m * P * (2.0 * rm + Te) / (2.0 * Te);
  // The in-plane moment Ma takes the in-plane factor ii, the out-of-plane Mb takes io, and the two
  // are combined as a resultant.
  const double bending = std::sqrt(std::pow(s.Ma * s.ii, 2) + std::pow(s.Mb * s.io, 2));
  // The branch's own end (its OD is the branch's) takes the branch's
  // effective section; the run's ends the run's.
  if (std::fabs(D - (2.0 * rb + tb)) < 0.05) {
    const double ts = std::min(T, tb * s.io);
    s.sigma = pressureTerm + bending * rb / (kPi * rb * rb * rb * ts);
  } else {
    s.sigma = pressureTerm + (rm / I) * bending;
  }
  // With includeAxialForce set, the axial force over the metal area adds to sigma.
  if (cm.settings.includeAxialForce) s.sigma += std::fabs(axial) / (kPi * (D * D - d * d) / 4.0);
  // D Mt / (4 I) is the torsional shear on a tube whose polar moment is 2 I. S combines sigma and
  // tau as sqrt(sigma^2 + 4 tau^2).
  s.tau = std::fabs(D * s.Mt / (4.0 * I));
  s.S = std::sqrt(s.sigma * s.sigma + 4.0 * s.tau * s.tau);
}

}  // namespace

// Interpolates linearly in ln lambda and in R/r, on ln factor, then exponentiates. R/r is capped
// at 10, but below 2 and outside lambda 0.01 to 10 the end segments are extrapolated. Example:
// chart 0, lambda 1, R/r 3 give u = 1 and v = 1, so the result is the R/r 3 row's factor at lambda
// 1.0, which is 2.05.
double Bs806ChartFactor(int chart, double lambda, double radiusRatio) {
  const Chart& c = kCharts[std::clamp(chart, 0, 3)];
  double lnLambda[7];
  for (int k = 0; k < 7; ++k) lnLambda[k] = std::log(c.lambda[k]);
  int i = 0, j = 0;
  double u = 0.0, v = 0.0;
  Interval(lnLambda, 7, std::log(lambda), i, u);
  Interval(kRadiusRatios, 4, std::min(radiusRatio, kRadiusRatios[3]), j, v);
  auto at = [&c](int row, int column) { return std::log(c.factor[row][column]); };
  const double lower = at(j, i) + u * (at(j, i + 1) - at(j, i));
  const double upper = at(j + 1, i) + u * (at(j + 1, i + 1) - at(j + 1, i));
  return std::exp(lower + v * (upper - lower));
}

bool IsBs806BranchNode(const CodeModel& cm, int node) { return Bs806BranchItem(cm, node) != nullptr; }

// The case type decides the pressure, in this order: the hanger steps take T1's; the thermal,
// operating and cold-spring cases of Tk take Pk; settlement takes none; the hydrotest takes the
// pressure of its own test row. A range with two temperatures takes the larger magnitude, and
// anything else, a range with j = 0 too, takes the element's largest pressure.
double Bs806CasePressure(const CodeModel& cm, const AnalysisElement& e, int caseType) {
  const double largest = e.load >= 1 ? std::fabs(ElementMaxPressure(cm.model, e)) : 0.0;
  // The hanger travel steps take T1's pressure.
  if (caseType == kCaseIdHangerTravel || caseType == kCaseIdRecalculatingHangerTravel) return Pressure(cm, e, 1);
  for (int k = 1; k <= 10; ++k)
    if (caseType == SingleThermalCase(k) || caseType == OperatingCase(k) || caseType == ColdSpringCase(k))
      return Pressure(cm, e, k);
  if (caseType == kCaseIdSettlement) return 0.0;
  if (caseType == kCaseIdHydrotest) {
    // A row number out of range, or a row that holds no HydrotestLoad, gives no test pressure.
    if (e.hydrotestRow < 1 || e.hydrotestRow > cm.model.rowCount) return 0.0;
    const auto* test = dynamic_cast<const HydrotestLoad*>(cm.model.row(e.hydrotestRow).element.get());
    return test != nullptr ? test->pressure : 0.0;
  }
  // An expansion range takes the larger of its two pressures.
  int i = 0, j = 0;
  if (ExpansionCaseTemperatures(caseType, i, j) && j != 0)
    return std::max(std::fabs(Pressure(cm, e, i)), std::fabs(Pressure(cm, e, j)));
  return largest;
}

// Per end, this reads the end's forces, turns them into the moments the formulas need, and then
// takes the branch formula at a BS 806 branch node or the pipe or bend formula elsewhere. Both
// ends are always returned, flagged where their data fails.
std::array<Bs806EndStress, 2> ComputeBs806Stresses(const CodeStressCase& c, int element) {
  const CodeModel& cm = c.cm;
  const AnalysisElement& e = cm.Element(element);
  std::array<Bs806EndStress, 2> out{};
  const EndDimensions dims = ElementEndDimensions(cm, e);
  const auto& f = c.forces[static_cast<std::size_t>(element)].values;
  const double P = Bs806CasePressure(cm, e, c.caseType);
  const bool bend = IsBendKind(e.kind);
  double R = 0.0;
  int flanges = 0, spacing = 0;
  // Bend data is read only for kinds 4, 5 and 7. A nonzero spacing, which only a miter of kind 5
  // gives, selects the miter factors below.
  if (bend) {
    R = ElementBendRadius(cm.model, e);
    flanges = ElementBendFlanges(cm.model, e);
    const auto* b = dynamic_cast<const Bend*>(cm.model.row(e.row).element.get());
    const auto* miter = e.kind == 5 ? dynamic_cast<const MiterBend*>(b) : nullptr;
    spacing = miter != nullptr ? miter->spacing : 0;
  }
  for (int end = 0; end < 2; ++end) {
    Bs806EndStress& s = out[static_cast<std::size_t>(end)];
    // Each end has six values, end 1 at 0 to 5 and end 2 at 6 to 11: the axial force at offset 0,
    // then torsion, Mb and Ma at offsets 3, 4 and 5.
    const std::size_t base = end == 0 ? 0 : 6;
    const double axial = f[base];
    s.Mt = f[base + 3];
    s.Mb = f[base + 4];
    s.Ma = f[base + 5];
    // A straight element's Ma bends it in the vertical plane through it,
    // whichever axis is vertical: its local z axis is horizontal with Y
    // vertical, its local y (turned) with Z.
    if (!bend && cm.settings.zVertical) {
      // With Z vertical, a straight element's local y and z moments swap roles, and the sign turns
      // so that Ma stays the moment in the vertical plane.
      s.Ma = -f[base + 4];
      s.Mb = f[base + 5];
    }
    // A plumb riser names no vertical plane: a combined case's bending is
    // the size it kept of each term's own (ElementForces), which the
    // formula's resultant takes, at a tee as anywhere; its components lie
    // in axes the model's set. A branch connection takes the moments in
    // the tee's plane below.
    const ElementForces& kept = c.forces[static_cast<std::size_t>(element)];
    // With Mb zero, the resultant sqrt(Ma^2 + Mb^2) below is exactly the kept bending magnitude.
    // Bends keep their components.
    if (!bend && kept.bendingKept[static_cast<std::size_t>(end)]) {
      s.Ma = kept.bending[static_cast<std::size_t>(end)];
      s.Mb = 0.0;
    }
    s.bend = bend;
    const double D = dims.D[end], t = dims.t[end], d = D - 2.0 * t;
    // Example: D = 10.75, t = 0.5 give d = 9.75 and the mean radius r = 5.125.
    const double r = (d + D) / 4.0, I = kPiOver64 * (std::pow(D, 4) - std::pow(d, 4));
    if (!(D > 0.0 && t > 0.0 && d > 0.0 && I > 0.0)) {
      Flag(s);
      continue;
    }
    const int node = end == 0 ? e.node1 : e.node2;
    // Here the SIF-plane moments replace Ma and Mb, and the end skips the pipe formulas; its hoop
    // and pressure fields stay as first set.
    if (IsBs806BranchNode(cm, node)) {
      const BranchMoments m = ResolveBranchMomentsInSifPlane(c, element, node);
      s.Ma = m.inPlane;
      s.Mb = m.outPlane;
      Bs806BranchStress(c, node, D, d, I, P, axial, s);
      continue;
    }
    // Example: P = 100, d = 9.75, t = 0.5 give hoop = 100 * 20.5 / 2 = 1025 and longitudinal = 100
    // * 95.0625 / (4 * 0.5 * 10.25), about 463.7.
    double hoop = P * (d / t + 1.0) / 2.0;
    double longitudinal = P * d * d / (4.0 * t * (d + t));
    if (cm.settings.includeAxialForce) longitudinal += std::fabs(axial) / (kPi * (D * D - d * d) / 4.0);
    s.pressure = longitudinal;
    if (!bend) {
      // A straight end takes the larger of the hoop stress and the longitudinal stress plus the
      // bending stress at the outer fibre.
      s.sigma = std::max(hoop, longitudinal + (D / 2.0) * std::sqrt(s.Ma * s.Ma + s.Mb * s.Mb) / I);
    } else {
      // Example: R = 15, t = 0.5, r = 5.125 give lambda = 7.5 / 26.27, about 0.286. 2R - r divides
      // in the miter hoop factor, so it must be positive.
      const double lambda = R * t / (r * r);
      if (!(lambda > 0.0) || !std::isfinite(lambda) || !(2.0 * R - r > 0.0)) {
        Flag(s);
        continue;
      }
      double k = 1.0;
      // Flanges stiffen only bends with lambda below 1. Example: lambda 0.286 with two flanges
      // gives k = 0.286^(1/3), about 0.66, which lowers every factor.
      if (lambda < 1.0 && flanges == 1) k = std::pow(lambda, 1.0 / 6.0);
      if (lambda < 1.0 && flanges == 2) k = std::pow(lambda, 1.0 / 3.0);
      if (spacing != 0) {
        hoop *= 1.0 + 0.6427 * (r / (2.0 * R - r)) * std::sqrt(r / t);
        const double l23 = std::pow(lambda, 2.0 / 3.0);
        s.ca = s.cb = std::max(k * 1.8 / l23, 1.0);
        s.la = s.lb = std::max(k * 1.35 / l23, 1.0);
      } else {
        const double ratio = R / r;
        s.ca = std::max(k * Bs806ChartFactor(0, lambda, ratio), 1.0);
        s.cb = std::max(k * Bs806ChartFactor(1, lambda, ratio), 1.0);
        s.la = std::max(k * Bs806ChartFactor(2, lambda, ratio), 1.0);
        s.lb = std::max(k * Bs806ChartFactor(3, lambda, ratio), 1.0);
      }
      // Each direction pairs the b factor with Mb and the a factor with Ma, and both take the
      // bend's mean radius over I.
      s.circumferential = hoop + (r / I) * std::hypot(s.Mb * s.cb, s.ca * s.Ma);
      s.longitudinal = longitudinal + (r / I) * std::hypot(s.Mb * s.lb, s.la * s.Ma);
      s.sigma = std::max(s.circumferential, s.longitudinal);
    }
    // Stored after any miter increase, so it is the hoop stress the end was checked with.
    s.hoop = hoop;
    s.tau = std::fabs(D * s.Mt / (4.0 * I));
    s.S = std::sqrt(s.sigma * s.sigma + 4.0 * s.tau * s.tau);
  }
  return out;
}

// At a BS 806 branch node the allowable is 0.15 of the allowable at the element's highest
// temperature. Elsewhere it is 0.8 of the rupture stress where that is positive and below proof,
// otherwise 0.8 of proof. The result is never below 1.
double Bs806SustainedAllowable(const CodeModel& cm, const AnalysisElement& e, int node) {
  const Material* m = MaterialOf(cm, e);
  if (m == nullptr) return 1.0;
  const double tmax = ElementMaxTemp(cm.model, e);
  double a = 0.0;
  if (IsBs806BranchNode(cm, node)) {
    a = 0.15 * AllowableAtTemperature(*m, tmax);
  } else {
    const double proof = Proof(*m, tmax), rupture = Rupture(*m, tmax);
    a = 0.8 * (rupture > 0.0 && rupture < proof ? rupture : proof);
  }
  return std::max(a, 1.0);
}

// Example: hot proof 150, hot rupture 120 and cold proof 200 give 0.9 * (120 + 200) = 288.
double Bs806ExpansionAllowable(const CodeModel& cm, const AnalysisElement& e, double hot, double cold) {
  const Material* m = MaterialOf(cm, e);
  if (m == nullptr) return 1.0;
  double hotValue = Proof(*m, hot);
  const double rupture = Rupture(*m, hot);
  if (rupture > 0.0) hotValue = std::min(hotValue, rupture);
  return std::max(0.9 * (hotValue + Proof(*m, cold)), 1.0);
}

// The rupture stress itself at the temperature, floored at 1. Without a material it is 1.
double Bs806HotAllowable(const CodeModel& cm, const AnalysisElement& e, double temperature) {
  const Material* m = MaterialOf(cm, e);
  return m == nullptr ? 1.0 : std::max(Rupture(*m, temperature), 1.0);
}

// A kind-9 element, a missing material or section, an allowable below 1.1, or a failing effective
// wall gives 0. Straight ends take 2 te fe / (D - te). Example: D = 10.75, te = 0.375, fe = 100
// give about 7.23.
double Bs806AllowablePressure(const CodeModel& cm, int element) {
  const AnalysisElement& e = cm.Element(element);
  if (e.kind == 9) return 0.0;
  const Material* m = MaterialOf(cm, e);
  const PipeSection* section = cm.SectionOf(e);
  if (m == nullptr || section == nullptr) return 0.0;
  const double f = AllowableAtTemperature(*m, ElementMaxTemp(cm.model, e));
  if (f < 1.1) return 0.0;
  const double fe = f * MaterialJointFactor(*m);
  const double D = section->outsideDiameter, t = ElementWallThickness(cm.model, e);
  const double te = (1.0 - section->millTolerance / 100.0) * t - section->corrosionAllowance;
  if (te < 0.0 || !(D - te > 0.0)) return 0.0;
  if (e.kind != 5) return 2.0 * te * fe / (D - te);
  const double q = (D - te) / (2.0 * te), r = (D - t) / 2.0, R = ElementBendRadius(cm.model, e);
  if (!(te > 0.0) || !(2.0 * R - r > 0.0)) return 0.0;
  return (fe / q) / (1.0 + 0.6427 * std::sqrt(q) * r / (2.0 * R - r));
}

// For temperature Ti, a computed cold-spring case takes precedence over the operating case. 0
// means neither was computed, and the hot pass skips Ti.
int Bs806HotCaseType(const std::vector<int>& caseTypes, int i) {
  auto has = [&caseTypes](int type) { return std::find(caseTypes.begin(), caseTypes.end(), type) != caseTypes.end(); };
  if (i < 1 || i > 10) return 0;
  if (has(ColdSpringCase(i))) return ColdSpringCase(i);
  if (has(OperatingCase(i))) return OperatingCase(i);
  return 0;
}

namespace {

// The forces of one case, indexed by element number from 1. Slot 0 is unused.
struct Pass {
  CodeStressResults& r;
  std::vector<ElementForces> forces;
  int caseType = 0;
};

// Resizing after the loader runs keeps exactly count + 1 entries, whatever size the loader left.
Pass Load(CodeStressResults& r, int caseType, const std::function<void(int, std::vector<ElementForces>&)>& load) {
  Pass pass{r, {}, caseType};
  pass.forces.assign(static_cast<std::size_t>(r.elements.count) + 1, ElementForces{});
  load(caseType, pass.forces);
  pass.forces.resize(static_cast<std::size_t>(r.elements.count) + 1);
  return pass;
}

GoverningStress& Entry(CodeStressResults& r, int section, int node) {
  return r.sorted.sections[static_cast<std::size_t>(section)].entries[static_cast<std::size_t>(node)];
}

int Sort(CodeStressResults& r, int section) {
  return SortStressSection(r.sorted.sections[static_cast<std::size_t>(section)]);
}

// A count of 0 means none set yet. Otherwise the smaller of the counts is kept, so later
// categories can only lower it.
void TakeSmallerCount(CodeStressResults& r, int count) {
  if (r.sorted.rowCount == 0 || r.sorted.rowCount > count) r.sorted.rowCount = count;
}

// Every record under the pass's case: `keep` gets each end's stress.
template <typename Keep>
void EachEnd(Pass& pass, Keep keep) {
  // Records run from 1, like the elements. Each record's element yields both end stresses, and
  // keep receives each end's node and combined stress S.
  const CodeStressCase c{*pass.r.cm, pass.r.sifs, pass.forces, pass.caseType};
  for (int row = 1; row <= pass.r.RecordCount(); ++row) {
    CodeStressRecord& record = pass.r.records[static_cast<std::size_t>(row)];
    const AnalysisElement& e = pass.r.cm->Element(record.element);
    const std::array<Bs806EndStress, 2> s = ComputeBs806Stresses(c, record.element);
    for (int end = 0; end < 2; ++end) keep(record, e, end, end == 0 ? e.node1 : e.node2, s[static_cast<std::size_t>(end)].S);
  }
}

// The end stress goes to SL and its allowable to SH. rowCount is set outright here, so this pass
// must run before the others lower it.
void Bs806SustainedStresses(CodeStressResults& r, const std::function<void(int, std::vector<ElementForces>&)>& load) {
  Pass pass = Load(r, kCaseIdSustained, load);
  EachEnd(pass, [&r](CodeStressRecord& record, const AnalysisElement& e, int end, int node, double S) {
    const double allowable = Bs806SustainedAllowable(*r.cm, e, node);
    record.SL[static_cast<std::size_t>(end)] = static_cast<float>(S);
    record.SH[static_cast<std::size_t>(end)] = static_cast<float>(allowable);
    StressRatio(Entry(r, kSustainedSection, node), S, allowable);
  });
  r.sorted.rowCount = Sort(r, kSustainedSection);
}

// The node's table entry changes only when KeepLargerStress reports that the new stress was kept.
void KeepLargerAt(CodeStressResults& r, StressCheck& check, int section, int node, double S, double allowable) {
  if (KeepLargerStress(check, S, allowable)) StressRatio(Entry(r, section, node), S, allowable);
}

// Case types that were not computed, or that give no temperatures, are skipped. With two
// temperatures, the higher is hot and the lower cold; with one, cold is the reference temperature.
void Bs806ExpansionStresses(CodeStressResults& r, const std::vector<int>& caseTypes,
                            const std::function<void(int, std::vector<ElementForces>&)>& load) {
  const CodeModel& cm = *r.cm;
  for (int type : ExpansionCaseOrder()) {
    int i = 0, j = 0;
    if (std::find(caseTypes.begin(), caseTypes.end(), type) == caseTypes.end() || !ExpansionCaseTemperatures(type, i, j))
      continue;
    Pass pass = Load(r, type, load);
    EachEnd(pass, [&](CodeStressRecord& record, const AnalysisElement& e, int end, int node, double S) {
      double hot = Temperature(cm, e, i), cold = cm.settings.referenceTemperature;
      if (j != 0) {
        const double other = Temperature(cm, e, j);
        cold = std::min(hot, other);
        hot = std::max(hot, other);
      }
      KeepLargerAt(r, record.expansion[static_cast<std::size_t>(end)], kExpansionSection, node, S,
                   Bs806ExpansionAllowable(cm, e, hot, cold));
    });
  }
  TakeSmallerCount(r, Sort(r, kExpansionSection));
}

// "500 F": a temperature in the user's unit.
std::string TemperatureText(double t) {
  std::string unit = UnitLabel(kUnitTemperature);
  std::erase_if(unit, [](char c) { return c == '(' || c == ')'; });
  std::string value = FormatTemperature(static_cast<float>(t));
  std::erase(value, ' ');
  return value + " " + unit;
}

// A temperature whose material gives no rupture stress has no hot check
// and never takes the place of one that has: the largest stress of such
// temperatures fills an end only where no temperature could check it (its
// allowable missing). The user is told of each material and temperature
// left unchecked.
void Bs806HotStresses(CodeStressResults& r, const std::vector<int>& caseTypes,
                      const std::function<void(int, std::vector<ElementForces>&)>& load) {
  const CodeModel& cm = *r.cm;
  // Indexed like r.records. It holds, per end, the largest stress found at a temperature whose
  // material gives no rupture stress.
  std::vector<std::array<StressCheck, 2>> unchecked(r.records.size());
  std::vector<std::string> notices;
  for (int i = 1; i <= 10; ++i) {
    const int type = Bs806HotCaseType(caseTypes, i);
    if (type == 0) continue;
    Pass pass = Load(r, type, load);
    EachEnd(pass, [&](CodeStressRecord& record, const AnalysisElement& e, int end, int node, double S) {
      const double t = Temperature(cm, e, i);
      const Material* m = MaterialOf(cm, e);
      if (m != nullptr && Rupture(*m, t) > 0.0) {
        KeepLargerAt(r, record.combined[static_cast<std::size_t>(end)], kHotSection, node, S, Bs806HotAllowable(cm, e, t));
        return;
      }
      // The record's row number is found from its place in r.records.
      const auto row = static_cast<std::size_t>(&record - r.records.data());
      KeepLargerStress(unchecked[row][static_cast<std::size_t>(end)], S, 1.0);
      const std::string notice = "Material " + (m != nullptr ? m->name : std::string("?")) + " has no rupture stress at " +
                                 TemperatureText(t) + ": the Hot check at T" + std::to_string(i) + " could not be made.";
      if (std::find(notices.begin(), notices.end(), notice) == notices.end()) notices.push_back(notice);
    });
  }
  for (int row = 1; row <= r.RecordCount(); ++row) {
    CodeStressRecord& record = r.records[static_cast<std::size_t>(row)];
    const AnalysisElement& e = cm.Element(record.element);
    for (std::size_t end = 0; end < 2; ++end) {
      const StressCheck& missing = unchecked[static_cast<std::size_t>(row)][end];
      // An allowable above 2 means a rupture check filled the end, and it stays. An end whose
      // stored ratio in missing is negative is skipped. Otherwise the unchecked stress is offered
      // against an allowable of 1.
      if (record.combined[end].allowable > 2.0f || missing.ratio < 0.0f) continue;
      KeepLargerAt(r, record.combined[end], kHotSection, end == 0 ? e.node1 : e.node2, missing.stress, 1.0);
    }
  }
  // A second pass over the same results tells nothing new.
  for (const std::string& notice : notices)
    if (r.checkNotices.find(notice) == std::string::npos)
      r.checkNotices += (r.checkNotices.empty() ? "" : "\n") + notice;
  TakeSmallerCount(r, Sort(r, kHotSection));
}

}  // namespace

// Each category runs only when present, always in this order: sustained, expansion, hot. The
// sustained pass sets rowCount, which the later passes only lower.
void Bs806CodeStresses(CodeStressResults& r, const std::vector<int>& caseTypes,
                       const std::function<void(int, std::vector<ElementForces>&)>& load) {
  const CategoryPresence& p = r.presence;
  if (p.sustained) Bs806SustainedStresses(r, load);
  if (p.expansion) Bs806ExpansionStresses(r, caseTypes, load);
  if (p.combined) Bs806HotStresses(r, caseTypes, load);
}
