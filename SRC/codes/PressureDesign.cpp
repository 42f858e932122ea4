// EN 13480-3 internal and external pressure design; see PressureDesign.h.
#include "codes/PressureDesign.h"

#include <algorithm>
#include <cmath>

#include "codes/Allowables.h"
#include "elements/Bend.h"
#include "elements/Reducer.h"
#include "model/Model.h"
#include "model/ModelGeometry.h"
#include "model/Nodes.h"
#include "records/Material.h"
#include "records/PipeLoad.h"
#include "records/PipeSection.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
// Used in the external design to replace a zero element length, so that CollapsePressure's L > 0
// test passes and Z = pi R / L stays finite.
constexpr float kShortestLength = 3.937008e-05f;  // 0.001 mm

// Formed rejects both non-finite values and the kNotFormed marker; Stored turns either into
// kNotFormed, so stored records carry a single marker that the window shows as stars.
bool Formed(double value) { return std::isfinite(value) && !IsNotFormed(value); }
float Stored(double value) { return Formed(value) ? static_cast<float>(value) : kNotFormed; }

// The design type of a qualifying row's own record; 0 for other kinds.
int DesignTypeOf(ElementType type) {
  switch (type) {
    case ElementType::Pipe: return kDesignPipe;
    case ElementType::Bend: return kDesignBend;
    case ElementType::Miter: return kDesignMiter;
    case ElementType::JacketedPipe: return kDesignJacketedPipe;
    case ElementType::JacketedBend: return kDesignJacketedBend;
    case ElementType::Reducer: return kDesignReducer;
    default: return 0;
  }
}

// Only plain Bend and JacketedBend rows also get an extra elbow record in the internal design;
// Miter rows get just their own record.
bool IsBendRow(ElementType type) {
  return type == ElementType::Bend || type == ElementType::Miter || type == ElementType::JacketedBend;
}

// What a row's design takes from the model; `problem` says what it lacks.
struct RowProperties {
  const PipeSection* section = nullptr;
  const Material* material = nullptr;
  const PipeLoad* load = nullptr;
  std::string problem;
};

// Each model lookup returns 0 for a missing name, so index 0 is never a usable record. Only the
// first lack, in the order load, section, material, material properties, is reported. The three
// pointers are set only when `problem` stays empty.
RowProperties PropertiesOf(const Model& model, int row) {
  const LayoutRow& r = model.row(row);
  RowProperties p;
  std::string material = r.material;
  // A Bend element that names its own material overrides the row's material.
  if (const auto* bend = dynamic_cast<const Bend*>(r.element.get()); bend != nullptr && !bend->material.empty())
    material = bend->material;
  const int load = FindPipeLoadByName(model.pipeLoads, r.load);
  const int section = FindSectionByName(model.sections, r.section);
  const int m = FindMaterialByName(model.materials, material);
  if (load == 0) p.problem = "Row " + std::to_string(row) + ": no pipe load";
  else if (section == 0) p.problem = "Row " + std::to_string(row) + ": no pipe section";
  else if (m == 0) p.problem = "Row " + std::to_string(row) + ": no material";
  else if (model.materials[m].numtemps < 1) p.problem = "Row " + std::to_string(row) + ": material " + material + " has no properties";
  if (!p.problem.empty()) return p;
  p.load = &model.pipeLoads[load];
  p.section = &model.sections[section];
  p.material = &model.materials[m];
  return p;
}

// Node indices are 1-based. An index out of range gives id 0, which the window shows as a blank
// cell.
std::int32_t NodeIdAt(const Model& model, int index) {
  return index >= 1 && index <= model.nodes.count ? model.nodes[index].id : 0;
}

// The bend radius of a Bend, Miter or Jacketed bend row (the core's).
float RowBendRadius(const Model& model, int row) {
  // Any row whose element is not a Bend gives a radius of 0.
  const auto* bend = dynamic_cast<const Bend*>(model.row(row).element.get());
  return bend != nullptr ? bend->radius : 0.0f;
}

// The analysis thickness: the wall less corrosion and mill tolerance.
double AnalysisThickness(double t, double c, double tolerance) { return t - c - t * tolerance / 100.0; }

// The cone's half angle (radians): the stored angle in degrees, else the
// half angle of the cone between the two diameters over its length.
double ConeAngle(double stored, double D1, double D2, double L) {
  // A non-zero stored angle always wins. Otherwise, for example, D1 = 200, D2 = 100 and L = 100
  // give atan(100 / 200) = 0.4636 rad (26.57 degrees). A length that is not positive gives
  // kNotFormed.
  if (stored != 0.0) return stored * kDegree;
  if (!(L > 0.0)) return kNotFormed;
  return std::atan(std::fabs(D1 - D2) / (2.0 * L));
}

// The root of g on (0, infinity) that lies first past `start` going up,
// bracketed and bisected; 0 when g is not negative at the smallest wall;
// false when g is not finite.
template <typename G>
bool SolveWall(G g, double& root) {
  // The callers' g is e minus the wall required at e, so g < 0 means the trial wall is too thin.
  // If g is already non-negative at the smallest trial, the root is 0, meaning no wall is needed.
  double low = 1.0e-9;
  double gLow = g(low);
  if (!std::isfinite(gLow)) return false;
  if (gLow >= 0.0) {
    root = 0.0;
    return true;
  }
  double high = low;
  double gHigh = gLow;
  // Doubling `high` until g is non-negative (at most 200 times) leaves [low, high] bracketing the
  // sign change. If g never turns non-negative, the solve fails.
  for (int i = 0; i < 200 && gHigh < 0.0; ++i) {
    low = high;
    high *= 2.0;
    gHigh = g(high);
    if (!std::isfinite(gHigh)) return false;
  }
  if (gHigh < 0.0) return false;
  // Bisection keeps g(low) < 0 <= g(high) and stops when the bracket is narrower than 1e-12 of
  // `high` or after 200 halvings.
  for (int i = 0; i < 200 && high - low > 1.0e-12 * high; ++i) {
    const double middle = 0.5 * (low + high);
    const double value = g(middle);
    if (!std::isfinite(value)) return false;
    if (value < 0.0) low = middle;
    else high = middle;
  }
  root = 0.5 * (low + high);
  return true;
}

}  // namespace

// The index is the design type, 1 to 7. Any other value gives empty text.
const char* PressureDesignTypeName(int type) {
  static const char* const names[] = {"", "Pipe", "Elbow", "Bend", "Miter", "Jpipe", "Jbend", "Reducer"};
  return type >= 1 && type <= 7 ? names[type] : "";
}

// --- the rules -------------------------------------------------------------------------

double StraightPipeThickness(double D, double p, double fz, double ratio) {
  // A solid bar (D / (D - 2t) infinite) is the thickest wall of all.
  if (!(fz > 0.0) || !(p < fz) || !(D > 0.0) || std::isnan(ratio)) return kNotFormed;
  // Thick-wall form. It is used when the caller's D / (D - 2t) ratio is 1.7 or more, or negative
  // when 2t exceeds D. For D = 100, p = 10 and fz = 100 it gives 50 (1 - sqrt(90/110)) = 4.77,
  // against the thin form's 1000 / 210 = 4.76.
  if (ratio >= 1.7 || ratio < 0.0) return D / 2.0 * (1.0 - std::sqrt((fz - p) / (fz + p)));
  return p * D / (2.0 * fz + p);
}

// Requires a formed, positive straight wall e and R > D/2. For example, D = 100, e = 5 and R = 150
// give u = 10, v = 30 and root = 400 + 60 - 10 = 450, so the result is 5 (-20 + 21.21) = 6.07. A
// negative root gives kNotFormed.
double ElbowThickness(double D, double R, double e) {
  if (!Formed(e) || !(e > 0.0) || !(R > D / 2.0)) return kNotFormed;
  const double u = D / (2.0 * e), v = R / e;
  const double root = (u - v) * (u - v) + 2.0 * v - u;
  if (root < 0.0) return kNotFormed;
  return e * ((u - v) + std::sqrt(root));
}

void BendThicknesses(double D, double R, double e, double& intrados, double& extrados) {
  intrados = extrados = kNotFormed;
  if (!Formed(e) || !(e > 0.0) || !(R > D / 2.0)) return;
  const double u = D / (2.0 * e), v = R / e;
  const double below = v * v - (u - 1.0) * u;
  const double q2 = (v * v - u * u) / below;
  // q2 is computed before `below` is tested. A zero or negative `below`, or a negative q2, leaves
  // both sides unformed.
  if (!(below > 0.0) || q2 < 0.0) return;
  const double q = std::sqrt(q2);
  intrados = e * ((v + u) - (v + u - 1.0) * q);
  extrados = e * ((u - v) - (u - v - 1.0) * q);
}

// Returns true both when it designs the cone and when the inputs give no design (both walls
// kNotFormed). It returns false only when one of the two wall solves does not settle.
bool ConeThicknesses(double D1, double t1, double D2, double t2, double alpha, double p, double fz, double& ep1,
                     double& ep2) {
  ep1 = ep2 = kNotFormed;
  // The half angle must lie in [0, pi/2); at pi/2 the cosine is 0 and the tangent is unbounded.
  if (!(fz > 0.0) || !(p < fz) || !(alpha >= 0.0) || !(alpha < kPi / 2.0)) return true;
  const double cosine = std::cos(alpha), tangent = std::tan(alpha);
  // Both ends use the outside diameter less the nominal wall, which must stay positive for the
  // square roots of D/e.
  const double large = D1 - t1, small = D2 - t2;
  if (!(large > 0.0) || !(small > 0.0)) return true;
  // Large end: e = (D1 - t1) p ((1/3) sqrt((D1 - t1)/e) tan a / (1 + 1/sqrt(cos a)) - 0.15) / 2fz.
  double e1 = 0.0;
  const bool settledLarge = SolveWall(
      [&](double e) {
        return e - large * p * (std::sqrt(large / e) * tangent / (3.0 * (1.0 + 1.0 / std::sqrt(cosine))) - 0.15) /
                       (2.0 * fz);
      },
      e1);
  if (!settledLarge) return false;
  // The large-end wall is never less than the straight-pipe thin-wall value at D1.
  ep1 = std::max(e1, D1 * p / (2.0 * fz + p));
  // ec is the cone-body wall, the thin-wall value divided by cos(alpha). It feeds the small-end
  // solve through s = ec / e.
  const double ec = std::max(e1, D1 * p / ((2.0 * fz + p) * cosine));
  // Small end: e = (D2 - t2) p (0.4 sqrt((D2 - t2)/e) tan a / tau + 0.5) / 2fz, tau of s = ec / e.
  double e2 = 0.0;
  const bool settledSmall = SolveWall(
      [&](double e) {
        // tau switches form at s = 1, that is, when the small-end trial wall equals the cone-body
        // wall.
        const double s = ec / e;
        const double tau = s >= 1.0 ? 1.0 + std::sqrt(s * (1.0 + s * s) / (2.0 * cosine))
                                    : s * std::sqrt(s / cosine) + std::sqrt((1.0 + s * s) / 2.0);
        return e - small * p * (0.4 * std::sqrt(small / e) * tangent / tau + 0.5) / (2.0 * fz);
      },
      e2);
  // A failed small-end solve also clears ep1, so the record shows neither end.
  if (!settledSmall) {
    ep1 = kNotFormed;
    return false;
  }
  ep2 = std::max(e2, D2 * p / (2.0 * fz + p));
  return true;
}

// Piecewise-linear curve through the listed points, read at x = Pm / Py. For example, x = 1.1 lies
// between (1, 0.4995) and (1.25, 0.6045), giving 0.4995 + 0.4 * 0.105 = 0.5415.
double CollapseCurve(double x) {
  static const double points[27][2] = {
      {0.5, 0.2505},  {0.75, 0.375},  {1, 0.4995},    {1.25, 0.6045}, {1.5, 0.6795}, {1.75, 0.72},  {2, 0.7545},
      {2.25, 0.78},   {2.5, 0.8025},  {2.75, 0.822},  {3, 0.8355},    {3.25, 0.849}, {3.5, 0.861},  {3.75, 0.87},
      {4, 0.879},     {4.25, 0.8865}, {4.5, 0.8955},  {4.75, 0.9045}, {5, 0.9135},   {5.25, 0.9165}, {5.5, 0.9225},
      {5.75, 0.9285}, {6, 0.9345},    {6.25, 0.9405}, {6.5, 0.9465},  {6.75, 0.9525}, {7, 0.9585}};
  // Non-positive input gives 0, and anything past the last point keeps its value.
  if (!(x > 0.0)) return 0.0;
  if (x > 7.0) return 0.9585;
  // Below the first point the curve runs straight to the origin.
  if (x <= 0.5) return points[0][1] / points[0][0] * x;
  // The scan starts at the second point and stops at the first point whose x is not below the
  // input. Since x <= 7 here and the last point is 7, it never runs past the table.
  int i = 1;
  while (points[i][0] < x) ++i;
  const double x0 = points[i - 1][0], y0 = points[i - 1][1], x1 = points[i][0], y1 = points[i][1];
  return y0 + (x - x0) / (x1 - x0) * (y1 - y0);
}

// Z = pi R / L carries the cylinder's length into the elastic buckling pressure for n
// circumferential waves. The result is E ea epsilon / R.
double InstabilityPressureWithWaves(double E, double ea, double R, double L, double nu, int n) {
  const double Z = kPi * R / L, Z2 = Z * Z, n2 = static_cast<double>(n) * n;
  const double first = 1.0 / std::pow(n2 / Z2 + 1.0, 2);
  const double second = ea * ea * std::pow(n2 - 1.0 + Z2, 2) / (12.0 * R * R * (1.0 - nu * nu));
  const double epsilon = (first + second) / (n2 - 1.0 + Z2 / 2.0);
  return E * ea * epsilon / R;
}

// The search starts at two waves and stops 50 waves past the last new least, or at 400. If the
// least is at n = 4, n runs up to 54. `waves` may be null.
double ElasticInstabilityPressure(double E, double ea, double R, double L, double nu, int* waves) {
  double least = InstabilityPressureWithWaves(E, ea, R, L, nu, 2);
  int at = 2;
  // The pressure falls to its least and then rises with n; the search runs
  // well past the least so that a shallow valley is not cut short.
  for (int n = 3; n <= 400 && n <= at + 50; ++n) {
    const double pm = InstabilityPressureWithWaves(E, ea, R, L, nu, n);
    if (pm < least) {
      least = pm;
      at = n;
    }
  }
  if (waves != nullptr) *waves = at;
  return least;
}

// --- the records ------------------------------------------------------------------------

bool ComputeInternalDesignRecord(InternalDesignRecord& r) {
  // The design stress is the allowable times the joint factor.
  const double fz = static_cast<double>(r.f) * r.z, p = r.p;
  const double D = r.OD1, t = r.t1;
  const double ea = AnalysisThickness(t, r.c, r.millTolerance);
  // The outputs are cleared first, so a side a type does not fill stays 0 and the window blanks
  // it.
  r.ep1 = r.ep2 = r.Uf1 = r.Uf2 = 0.0f;
  // Utilisation is the required wall over the analysis wall; it is kNotFormed when the analysis
  // wall is not positive.
  auto utilisation = [](double ep, double ea) { return Formed(ep) && ea > 0.0 ? ep / ea : kNotFormed; };
  switch (r.type) {
    case kDesignPipe:
    case kDesignJacketedPipe: {
      r.ea1 = r.ea2 = static_cast<float>(ea);
      // Straight pipe takes its D / (D - 2t) ratio from the analysis wall and gets no design when
      // that wall is gone.
      const double e = ea > 0.0 ? StraightPipeThickness(D, p, fz, D / (D - 2.0 * ea)) : kNotFormed;
      r.ep1 = r.ep2 = Stored(e);
      r.Uf1 = r.Uf2 = Stored(utilisation(e, ea));
      return true;
    }
    case kDesignElbow: {
      r.ea1 = r.ea2 = static_cast<float>(ea);
      // The elbow and bend rules both start from the straight-pipe wall computed with the nominal
      // wall's ratio. The elbow fills only side 1.
      const double e = StraightPipeThickness(D, p, fz, D / (D - 2.0 * t));
      const double ep = ElbowThickness(D, r.R, e);
      r.ep1 = Stored(ep);
      r.Uf1 = Stored(utilisation(ep, ea));
      return true;
    }
    case kDesignBend:
    case kDesignMiter:
    case kDesignJacketedBend: {
      r.ea1 = r.ea2 = static_cast<float>(ea);
      const double e = StraightPipeThickness(D, p, fz, D / (D - 2.0 * t));
      double intrados = 0.0, extrados = 0.0;
      BendThicknesses(D, r.R, e, intrados, extrados);
      r.ep1 = Stored(intrados);
      r.ep2 = Stored(extrados);
      r.Uf1 = Stored(utilisation(intrados, ea));
      r.Uf2 = Stored(utilisation(extrados, ea));
      return true;
    }
    case kDesignReducer: {
      const double ea1 = AnalysisThickness(r.t1, r.c, r.millTolerance), ea2 = AnalysisThickness(r.t2, r.c, r.millTolerance);
      r.ea1 = static_cast<float>(ea1);
      r.ea2 = static_cast<float>(ea2);
      const double alpha = ConeAngle(r.coneAngle, r.OD1, r.OD2, r.length);
      double ep1 = kNotFormed, ep2 = kNotFormed;
      // An angle that cannot be formed counts as settled with both ends unformed. Only a failed
      // cone solve makes this return false.
      const bool settled = !Formed(alpha) || ConeThicknesses(r.OD1, r.t1, r.OD2, r.t2, alpha, p, fz, ep1, ep2);
      r.ep1 = Stored(ep1);
      r.ep2 = Stored(ep2);
      r.Uf1 = Stored(utilisation(ep1, ea1));
      r.Uf2 = Stored(utilisation(ep2, ea2));
      return settled;
    }
    // Other types report success with every output left at 0.
    default: return true;
  }
}

namespace {

// Pr of a cylinder of mean radius R and wall ea; kNotFormed when the
// inputs give none. `pmPy` gets Pm / Py.
double CollapsePressure(double sigmaE, double E, double ea, double R, double L, double nu, double& pmPy) {
  pmPy = kNotFormed;
  // Any missing or non-physical input gives no pressure, and PmPy stays unformed.
  if (!(ea > 0.0) || !(R > 0.0) || !(E > 0.0) || !(sigmaE > 0.0) || !(L > 0.0) || !(nu < 1.0)) return kNotFormed;
  // Py is the yield pressure sigmaE ea / R. With sigmaE = 200, ea = 5 and R = 100, Py = 10; a Pm /
  // Py of 2 then gives Pr = 0.7545 * 10 = 7.545.
  const double py = sigmaE * ea / R, pm = ElasticInstabilityPressure(E, ea, R, L, nu);
  if (!Formed(pm) || !(py > 0.0)) return kNotFormed;
  pmPy = pm / py;
  return CollapseCurve(pmPy) * py;
}

}  // namespace

void ComputeExternalDesignRecord(ExternalDesignRecord& r) {
  // Pr is judged against 1.5 times the external pressure.
  r.KPc = 1.5f * r.Pc;
  double pmPy = kNotFormed, pr = kNotFormed;
  if (r.type != kDesignReducer) {
    const double ea = AnalysisThickness(r.t1, r.c, r.millTolerance);
    r.ea1 = r.ea2 = static_cast<float>(ea);
    // Mean radius is (OD + ID) / 4. For example, OD = 100 and t = 5 give (100 + 90) / 4 = 47.5.
    const double R = (r.OD1 + (r.OD1 - 2.0 * r.t1)) * 0.25;
    // The replaced length is written back into the record, so the window shows it.
    if (r.L == 0.0f) r.L = kShortestLength;
    pr = CollapsePressure(r.sigmaE, r.E, ea, R, r.L, r.nu, pmPy);
  } else {
    const double ea1 = AnalysisThickness(r.t1, r.c, r.millTolerance), ea2 = AnalysisThickness(r.t2, r.c, r.millTolerance);
    r.ea1 = static_cast<float>(ea1);
    r.ea2 = static_cast<float>(ea2);
    if (r.L == 0.0f) r.L = kShortestLength;
    const double D1 = r.OD1, D2 = r.OD2, L = r.L;
    const double alpha = ConeAngle(r.coneAngle, D1, D2, L);
    // The inertia outputs are marked unformed first, so any early exit below leaves them as stars.
    r.Ix = r.Ixa = r.IxRatio = kNotFormed;
    if (Formed(alpha) && alpha < kPi / 2.0 && ea1 > 0.0 && ea2 > 0.0) {
      // Dm is the mean diameter spread along the slant. For D1 = 200, D2 = 100 and alpha = 0.4636,
      // Dm = 150 / 0.894 = 167.7, and Re = 100 - (200 - 167.7) = 67.7.
      const double Dm = ((D1 + D2) / 2.0) / std::cos(alpha);
      const double Re = D1 / 2.0 - (D1 - Dm);
      pr = CollapsePressure(r.sigmaE, r.E, ea1, Re, L, r.nu, pmPy);
      const double A1 = std::sqrt(Dm * ea1) * std::pow((D1 - ea1) / 2.0, 2) * ea1;
      const double A2 = std::sqrt(Dm * ea2) * std::pow((D2 - ea2) / 2.0, 2) * ea2;
      const double B1 = std::sqrt(Dm * ea1) * ea1, B2 = std::sqrt(Dm * ea2) * ea2;
      // s is the square root of the two ends' combined A terms over their combined B terms. It
      // sets the 2s span used in Ix.
      const double s = std::sqrt((A1 + A2) / (B1 + B2));
      if (r.E > 0.0f && std::isfinite(s)) {
        const double ix = 0.18 * r.Pc * (2.0 * s) * (2.0 * s) * Dm * L / r.E;
        r.Ix = Stored(ix);
        r.Ixa = Stored(A2);
        // The ratio needs a positive A2.
        r.IxRatio = A2 > 0.0 ? Stored(ix / A2) : kNotFormed;
      }
    }
  }
  r.Pr = Stored(pr);
  r.PmPy = Stored(pmPy);
  // The ratio is formed only when both Pr and a positive K.Pc exist.
  r.PrRatio = Formed(pr) && r.KPc > 0.0f ? Stored(pr / r.KPc) : kNotFormed;
}

// --- the designs over the model ------------------------------------------------------------

namespace {

bool Qualifies(const LayoutRow& row) { return DesignTypeOf(row.elementType) != 0; }

const char* const kNoPressure = ": no positive design pressure";

// The most negative operating pressure of a pipe load over the pairs in use.
double MostNegativePressure(const PipeLoad& load, int thermalLoadCount) {
  // This is the least pressure over the pairs in use, starting from pair 0, and it may be
  // positive. Callers test for < 0. Pressures {5, -1, 2} give -1.
  double least = load.operating[0].pressure;
  for (int i = 1; i < PipeLoadPairsInUse(thermalLoadCount); ++i)
    least = std::min<double>(least, load.operating[static_cast<std::size_t>(i)].pressure);
  return least;
}

double DesignAllowable(const Material& m, double temperature) { return AllowableAtTemperature(m, temperature); }

// The yield of the external design: the yield at the design temperature,
// else 1.5 f there; 0.8 of it for an austenitic steel.
double CollapseYield(const Material& m, double temperature) {
  // A yield that is not positive falls back to 1.5 times the allowable at the same temperature.
  double sigma = YieldAtTemperature(m, temperature);
  if (!(sigma > 0.0)) sigma = 1.5 * DesignAllowable(m, temperature);
  if (m.type == "AS") sigma *= 0.8;
  return sigma;
}

// The reducer's two ends with the larger diameter first.
void ReducerEnds(const Reducer& reducer, float& D1, float& t1, float& D2, float& t2) {
  // With equal diameters, the first end counts as the large end.
  const bool firstLarger = reducer.od1 >= reducer.od2;
  D1 = firstLarger ? reducer.od1 : reducer.od2;
  t1 = firstLarger ? reducer.thk1 : reducer.thk2;
  D2 = firstLarger ? reducer.od2 : reducer.od1;
  t2 = firstLarger ? reducer.thk2 : reducer.thk1;
}

}  // namespace

// Mirrors InternalPressureDesign's record count, one elbow extra for Bend and JacketedBend, but
// counts before any property check. It is only tested against zero.
int CountInternalDesignRecords(const Model& model) {
  int count = 0;
  for (int row = 1; row <= model.rowCount; ++row) {
    const LayoutRow& r = model.row(row);
    if (!Qualifies(r)) continue;
    count += r.elementType == ElementType::Bend || r.elementType == ElementType::JacketedBend ? 2 : 1;
  }
  return count;
}

InternalDesignRun InternalPressureDesign(const Model& model) {
  InternalDesignRun run;
  for (int row = 1; row <= model.rowCount; ++row) {
    const LayoutRow& r = model.row(row);
    if (!Qualifies(r)) continue;
    const RowProperties props = PropertiesOf(model, row);
    if (!props.problem.empty()) {
      run.problems.push_back(props.problem);
      continue;
    }
    const PipeLoad& load = *props.load;
    // Rows with a design pressure that is not positive are reported and left out.
    if (!(load.designPressure > 1.0e-30f)) {
      run.problems.push_back("Row " + std::to_string(row) + kNoPressure);
      continue;
    }
    const Material& m = *props.material;
    const PipeSection& s = *props.section;
    InternalDesignRecord base;
    base.fromNode = NodeIdAt(model, r.startNode);
    base.toNode = NodeIdAt(model, r.endNode);
    base.row = row;
    base.designTemperature = load.designTemperature;
    base.p = load.designPressure;
    base.f = static_cast<float>(DesignAllowable(m, load.designTemperature));
    base.z = MaterialJointFactor(m);
    base.OD1 = base.OD2 = s.outsideDiameter;
    base.t1 = base.t2 = s.thickness;
    base.c = s.corrosionAllowance;
    base.millTolerance = s.millTolerance;
    if (const auto* reducer = dynamic_cast<const Reducer*>(r.element.get())) {
      ReducerEnds(*reducer, base.OD1, base.t1, base.OD2, base.t2);
      base.coneAngle = reducer->coneAngle;
      // A reducer's length is the distance between its two nodes, used when no cone angle is
      // stored.
      base.length = static_cast<float>(NodeDistanceDouble(model.nodes, r.startNode, r.endNode));
    }
    if (IsBendRow(r.elementType)) base.R = RowBendRadius(model, row);
    // The elbow record is pushed before the row's own bend record, so in the table the elbow row
    // carries the node numbers for both.
    if (r.elementType == ElementType::Bend || r.elementType == ElementType::JacketedBend) {
      InternalDesignRecord elbow = base;
      elbow.type = kDesignElbow;
      ComputeInternalDesignRecord(elbow);
      run.records.push_back(elbow);
    }
    base.type = DesignTypeOf(r.elementType);
    if (!ComputeInternalDesignRecord(base))
      run.problems.push_back("Row " + std::to_string(row) + ": the cone's wall thickness does not settle");
    run.records.push_back(base);
  }
  return run;
}

// Counts rows whose pipe load has a negative operating pressure. A bend row whose start and end
// nodes are apart counts once more for its straight part.
int CountExternalDesignRecords(const Model& model) {
  int count = 0;
  const int pairs = model.options.ThermalLoadCount;
  for (int row = 1; row <= model.rowCount; ++row) {
    const LayoutRow& r = model.row(row);
    if (!Qualifies(r)) continue;
    const int load = FindPipeLoadByName(model.pipeLoads, r.load);
    if (load == 0 || !(MostNegativePressure(model.pipeLoads[load], pairs) < 0.0)) continue;
    ++count;
    if (IsBendRow(r.elementType) && NodeDistance(model.nodes, r.startNode, r.endNode) != 0.0f) ++count;
  }
  return count;
}

ExternalDesignRun ExternalPressureDesign(const Model& model) {
  ExternalDesignRun run;
  const int pairs = model.options.ThermalLoadCount;
  for (int row = 1; row <= model.rowCount; ++row) {
    const LayoutRow& r = model.row(row);
    if (!Qualifies(r)) continue;
    const int loadIndex = FindPipeLoadByName(model.pipeLoads, r.load);
    // Rows with no pipe load are not skipped here; PropertiesOf reports them as problems.
    if (loadIndex != 0 && !(MostNegativePressure(model.pipeLoads[loadIndex], pairs) < 0.0)) continue;
    const RowProperties props = PropertiesOf(model, row);
    if (!props.problem.empty()) {
      run.problems.push_back(props.problem);
      continue;
    }
    const PipeLoad& load = *props.load;
    const Material& m = *props.material;
    const PipeSection& s = *props.section;
    const double temperature = load.designTemperature;
    ExternalDesignRecord base;
    base.row = row;
    base.designTemperature = load.designTemperature;
    // Pc is the magnitude of the most negative operating pressure.
    base.Pc = static_cast<float>(-MostNegativePressure(load, pairs));
    base.f = static_cast<float>(DesignAllowable(m, temperature));
    base.sigmaE = static_cast<float>(CollapseYield(m, temperature));
    base.E = static_cast<float>(MaterialValueAtTemp(m, static_cast<float>(temperature)));
    // A material without a positive Poisson's ratio uses 0.3.
    base.nu = m.nu > 0.0f ? m.nu : 0.3f;
    base.OD1 = base.OD2 = s.outsideDiameter;
    base.t1 = base.t2 = s.thickness;
    base.c = s.corrosionAllowance;
    base.millTolerance = s.millTolerance;
    // Straight and reducer records take their length from the node distance, overwriting any
    // length set before. Elbow-type records keep the arc length set by the caller.
    auto add = [&run, &model](ExternalDesignRecord record, int type, int from, int to) {
      record.type = type;
      record.fromIndex = from;
      record.toIndex = to;
      record.fromNode = NodeIdAt(model, from);
      record.toNode = NodeIdAt(model, to);
      if (type == kDesignPipe || type == kDesignJacketedPipe || type == kDesignReducer)
        record.L = static_cast<float>(NodeDistanceDouble(model.nodes, from, to));
      ComputeExternalDesignRecord(record);
      run.records.push_back(record);
    };
    if (IsBendRow(r.elementType)) {
      const auto* bend = dynamic_cast<const Bend*>(r.element.get());
      // A bend row whose start and end nodes are apart gets a straight pipe record for that run
      // before its arc.
      if (NodeDistance(model.nodes, r.startNode, r.endNode) != 0.0f) add(base, kDesignPipe, r.startNode, r.endNode);
      ExternalDesignRecord arc = base;
      arc.Rb = RowBendRadius(model, row);
      arc.theta = bend != nullptr ? bend->bendAngle : 0.0f;
      // Arc length at the outside radius times the element's stored bend angle. For example, OD =
      // 100, Rb = 150 and theta = 1.5708 give 200 * 1.5708 = 314.2.
      arc.L = static_cast<float>((arc.OD1 / 2.0 + arc.Rb) * arc.theta);
      const int type = r.elementType == ElementType::Bend ? kDesignElbow
                       : r.elementType == ElementType::Miter ? kDesignMiter : kDesignJacketedBend;
      // The arc runs from the row's end node to the bend's far node.
      add(arc, type, r.endNode, bend != nullptr ? bend->farNode : r.endNode);
      continue;
    }
    if (const auto* reducer = dynamic_cast<const Reducer*>(r.element.get())) {
      ReducerEnds(*reducer, base.OD1, base.t1, base.OD2, base.t2);
      base.coneAngle = reducer->coneAngle;
      add(base, kDesignReducer, r.startNode, r.endNode);
      continue;
    }
    add(base, kDesignPipe, r.startNode, r.endNode);
  }
  return run;
}

// These function-local vectors hold the latest runs. The window's tables read them by index and
// never copy them.
std::vector<InternalDesignRecord>& InternalDesignRecords() {
  static std::vector<InternalDesignRecord> records;
  return records;
}

std::vector<ExternalDesignRecord>& ExternalDesignRecords() {
  static std::vector<ExternalDesignRecord> records;
  return records;
}

// Clears both runs together; any table shown afterwards counts no rows.
void FreePressureDesignRecords() {
  InternalDesignRecords().clear();
  ExternalDesignRecords().clear();
}
