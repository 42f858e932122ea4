// The code stress formulas of one element end by piping code; see
// ElementCodeStress.h. Sustained SIFs are 0.75 i, at least 1.0.
#include "codes/ElementCodeStress.h"

#include <algorithm>
#include <cmath>

#include "codes/Allowables.h"
#include "codes/CodeModel.h"
#include "codes/CodeStressRecord.h"
#include "codes/Sif.h"
#include "codes/StressIndices.h"
#include "elements/Bend.h"
#include "elements/DerivedElementData.h"
#include "elements/HydrotestLoad.h"
#include "model/AnalysisElements.h"
#include "model/Model.h"
#include "services/Assert.h"
#include "services/LoadCaseTypes.h"

namespace {

// The loads of one end in code terms.
struct EndLoads {
  // Fx is taken as the axial force and Mt, Mo and Mi as the torsional, out-of-plane and in-plane
  // moments. LoadsAt fills them from force slots 0, 3, 4 and 5 for end 0, or 6, 9, 10 and 11 for
  // end 1; no other slot reaches a code formula here.
  double Fx = 0.0, Mt = 0.0, Mo = 0.0, Mi = 0.0;
  // The moment size whatever the axes: Mt = 3, Mo = 0 and Mi = 4 give 5. Formulas that weigh only
  // the resultant use it, so they do not depend on how Mi and Mo are split.
  double Resultant() const { return std::sqrt(Mt * Mt + Mo * Mo + Mi * Mi); }
};

// Only kinds 4, 5 and 7 pass. Code 3's expansion formula uses this to take Ia as 1 rather than the
// out-of-plane SIF.
bool IsBendKind(int kind) { return kind == 4 || kind == 5 || kind == 7; }

// The end's loads, Mi and Mo in the planes the end's SIFs name
// (EndMomentsInSifPlanes), whatever way the element's own axes lie. Only a
// formula that weighs nothing but the resultant may leave them as the
// element holds them.
EndLoads LoadsAt(const CodeStressCase& c, int index, int end, bool resolve) {
  const ElementForces& forces = c.forces[static_cast<std::size_t>(index)];
  const auto& f = forces.values;
  // End 0 reads the first six force values and end 1 the next six.
  const std::size_t base = end == 0 ? 0 : 6;
  EndLoads loads{f[base], f[base + 3], f[base + 4], f[base + 5]};
  // A plumb riser's components lie in axes the model's set: a combined
  // case's resultant is the size it kept.
  if (!resolve && forces.bendingKept[static_cast<std::size_t>(end)]) {
    loads.Mi = forces.bending[static_cast<std::size_t>(end)];
    loads.Mo = 0.0;
  }
  // Resolving wins over the kept size, because that branch only runs when resolve is false. Fx and
  // Mt stay as read; only Mi and Mo are replaced.
  if (resolve) {
    const BranchMoments m = EndMomentsInSifPlanes(c, index, end);
    loads.Mi = m.inPlane;
    loads.Mo = m.outPlane;
  }
  return loads;
}

// This returns a reference into the case's SIF tables, indexed by element and by end 0 or 1. It is
// valid only while c.sifs lives.
const EndSifs& SifsAt(const CodeStressCase& c, int index, int end) {
  return c.sifs.elements[static_cast<std::size_t>(index)].ends[static_cast<std::size_t>(end)];
}

// The sustained SIF: 0.75 i, at least 1.0.
double Sustained(double i) {
  // For example, i = 2.0 gives 1.5, while i = 1.2 gives 0.9, which is raised to 1.0.
  const double cut = std::max(0.75 * i, 1.0);
  QV_ASSERT(cut >= 1.0);
  return cut;
}

// The design pressure of the sustained formulas: the element's hydrotest
// pressure in the "Hydrotest" case (0 without one), else the largest
// operating pressure with its sign.
double SustainedPressure(const CodeStressCase& c, const AnalysisElement& e) {
  if (c.caseType == kCaseIdHydrotest) {
    // A hydrotest row outside 1 .. rowCount, or a row whose element is not a HydrotestLoad, gives
    // pressure 0, so the pressure term drops out of that case's sustained stress.
    if (e.hydrotestRow < 1 || e.hydrotestRow > c.cm.model.rowCount) return 0.0;
    const auto* test = dynamic_cast<const HydrotestLoad*>(c.cm.model.row(e.hydrotestRow).element.get());
    return test != nullptr ? test->pressure : 0.0;
  }
  return ElementMaxPressure(c.cm.model, e);
}

bool BuriedPipeline(const CodeStressCase& c, const AnalysisElement& e) {
  // When this is true, the sustained and expansion routines overwrite both ends with -1 after
  // computing them, flagged ends included.
  return IsPipelineCode(c.cm.settings.code) && ElementIsBuried(c.cm, e);
}

// B31.8 sustained SIFs of a bend are 1.0 but for a short-radius bend whose
// radius is at most its OD.
bool B318BendKeepsSifs(const CodeModel& cm, const AnalysisElement& e) {
  // A row that is not a Bend, a missing section or a non-positive OD all return false. Code 6 then
  // resets a kind-4 element's sustained SIFs to 1.0.
  const auto* bend = dynamic_cast<const Bend*>(cm.model.row(e.row).element.get());
  const PipeSection* section = cm.SectionOf(e);
  if (bend == nullptr || section == nullptr || section->outsideDiameter <= 0.0f) return false;
  // For example, a short-radius bend with radius 150 and OD 168 gives a ratio of 0.89 and keeps
  // its SIFs. A radius of 200 gives 1.19, and the SIFs become 1.0.
  return bend->radiusType == kBendRadiusShort && ElementBendRadius(cm.model, e) / section->outsideDiameter <= 1.0;
}

double Hypot(double a, double b) { return std::sqrt(a * a + b * b); }
double Hypot(double a, double b, double c) { return std::sqrt(a * a + b * b + c * c); }

// Magnitudes below 1e-6 become exactly 0.0. Expansion, operating and creep results pass through
// this; sustained and Class 2 results do not.
double Small(double value) { return std::fabs(value) < 1.0e-6 ? 0.0 : value; }

}  // namespace

EndPair ElementSustainedStresses(const CodeStressCase& c, const CodeStressRecord& record, bool occasional) {
  const CodeModel& cm = c.cm;
  const int index = record.element;
  const AnalysisElement& e = cm.Element(index);
  const int code = cm.settings.code;
  const EndSection section = ElementEndSectionProperties(c, index, code == 3 || code == 5);
  // The pressure stress of each end comes from SustainedPressure. A flagged value for an end flags
  // that end's sustained stress only.
  const EndPair slp = ElementPressureStresses(cm, index, SustainedPressure(c, e));
  // A sustained case uses the whole pressure stress. An occasional case uses only the excess: a
  // peakPressureFactor of 1.2 gives 0.2 × the pressure stress. The record's SL is then added, so
  // SL must already hold the sustained stresses.
  const double increment = occasional ? cm.settings.peakPressureFactor - 1.0 : 1.0;
  // Fx/A joins the pressure term when the settings ask for it, and always for codes 3, 4 and 6.
  const bool axial = cm.settings.includeAxialForce || code == 3 || code == 4 || code == 6;
  double out[2] = {0.0, 0.0};
  for (int end = 0; end < 2; ++end) {
    const double A = section.A[end], Z = section.Z[end];
    const double pressure = (end == 0 ? slp.end1 : slp.end2);
    // A missing area or section modulus, or a flagged pressure stress, flags this end only. The
    // other end is still computed.
    if (!(A > 0.0 && Z > 0.0) || IsFlaggedStress(pressure)) {
      out[end] = kFlaggedStress;
      continue;
    }
    const double p = pressure * increment;
    const EndLoads l = LoadsAt(c, index, end, true);
    const EndSifs& i = SifsAt(c, index, end);
    // The absolute value is taken after the sum: Fx/A = -5 and p = 3 give 2, not 8.
    const double a = axial ? std::fabs(l.Fx / A + p) : std::fabs(p);
    // Each SIF is reduced to max(0.75 i, 1). Codes 2, 5, 19, 20 and 22 ignore these and use the
    // raw in-plane and out-of-plane SIFs with no torsion term.
    double ii = Sustained(i.inPlane), io = Sustained(i.outPlane), it = Sustained(i.torsion);
    double s = 0.0;
    switch (code) {
      // Code 3 scales the axial term by the reduced axial SIF, adds the combined bending, then
      // combines that with torsion as the square root of a sum of squares.
      case 3: s = Hypot(Sustained(i.axial) * a + Hypot(ii * l.Mi, io * l.Mo) / Z, it * l.Mt / Z); break;
      case 1: case 7: case 8: case 9: case 10: case 11: case 101: case 201:
      case 13: case 14: case 15: case 16: case 17: case 18:
        // With useB31J, codes 1 and 7 weigh each moment component by its own reduced SIF.
        // Otherwise the reduced in-plane SIF multiplies the whole resultant.
        if ((code == 1 || code == 7) && cm.settings.useB31J) s = Hypot(it * l.Mt, io * l.Mo, ii * l.Mi) / Z + a;
        else s = ii * l.Resultant() / Z + a;
        break;
      // Code 21 leaves torsion unweighted by any SIF.
      case 21: s = Hypot(ii * l.Mi, io * l.Mo, l.Mt) / Z + a; break;
      case 6:
        // A kind-4 element under code 6 whose bend does not keep its SIFs takes 1.0 for all three,
        // then uses code 4's formula.
        if (e.kind == 4 && !B318BendKeepsSifs(cm, e)) ii = io = it = 1.0;
        [[fallthrough]];
      case 4: s = std::sqrt((ii * l.Mi * ii * l.Mi + io * l.Mo * io * l.Mo) / (Z * Z) + (it * l.Mt / Z) * (it * l.Mt / Z)) + a; break;
      case 2: case 5: case 19: case 20: case 22: s = Hypot(i.inPlane * l.Mi, i.outPlane * l.Mo) / Z + a; break;
      // An unknown code fails the assertion; s would otherwise stay 0.
      default: AssertFailed("sustained stress of a known piping code", AssertSourcePath(__FILE__), __LINE__);
    }
    if (occasional) s += record.SL[static_cast<std::size_t>(end)];
    out[end] = s;
  }
  if (BuriedPipeline(c, e)) out[0] = out[1] = -1.0;
  return {out[0], out[1]};
}

// Expansion uses the raw SIFs, not the sustained 0.75 i, and has no pressure term.
EndPair ElementExpansionStresses(const CodeStressCase& c, const CodeStressRecord& record) {
  const CodeModel& cm = c.cm;
  const int index = record.element;
  const AnalysisElement& e = cm.Element(index);
  const int code = cm.settings.code;
  const EndSection section = ElementEndSectionProperties(c, index, false);
  double out[2] = {0.0, 0.0};
  for (int end = 0; end < 2; ++end) {
    const double A = section.A[end], Z = section.Z[end];
    if (!(A > 0.0 && Z > 0.0)) {
      out[end] = kFlaggedStress;
      continue;
    }
    const EndLoads l = LoadsAt(c, index, end, true);
    const EndSifs& i = SifsAt(c, index, end);
    double s = 0.0;
    switch (code) {
      case 1: case 7: case 8: case 9: case 10: case 11: case 101: case 201:
      case 13: case 14: case 15: case 16: case 17: case 18:
        if ((code == 1 || code == 7) && cm.settings.useB31J)
          s = Hypot(i.torsion * l.Mt, i.outPlane * l.Mo, i.inPlane * l.Mi) / Z;
        else s = i.inPlane * l.Resultant() / Z;
        break;
      case 21: s = Hypot(i.inPlane * l.Mi, i.outPlane * l.Mo, l.Mt) / Z; break;
      case 2: case 4: case 5: case 6: case 19: case 20: case 22:
        s = std::sqrt((std::pow(i.inPlane * l.Mi, 2) + std::pow(i.outPlane * l.Mo, 2)) / (Z * Z) +
                      std::pow(i.torsion * l.Mt / Z, 2));
        break;
      case 3: {
        // B31.3 (319.4.4): Ia = 1 for bends and miters, io for other fittings.
        const double ia = IsBendKind(e.kind) ? 1.0 : i.outPlane;
        // Code 3 always has its own axial term, using |Fx|. This is why the includeAxialForce
        // addition below skips it.
        s = Hypot(ia * std::fabs(l.Fx) / A + Hypot(i.inPlane * l.Mi, i.outPlane * l.Mo) / Z, i.torsion * l.Mt / Z);
        break;
      }
      default: AssertFailed("expansion stress of a known piping code", AssertSourcePath(__FILE__), __LINE__);
    }
    // Codes 4 and 6 never get an axial term in expansion, even with includeAxialForce set.
    if (cm.settings.includeAxialForce && code != 3 && code != 4 && code != 6) s += std::fabs(l.Fx) / A;
    out[end] = Small(s);
  }
  if (BuriedPipeline(c, e)) out[0] = out[1] = -1.0;
  return {out[0], out[1]};
}

EndPair ElementOperatingStresses(const CodeStressCase& c, const CodeStressRecord& record) {
  const CodeModel& cm = c.cm;
  const int index = record.element;
  const AnalysisElement& e = cm.Element(index);
  const EndSection section = ElementEndSectionProperties(c, index, false);
  const EndDimensions d = ElementEndDimensions(cm, e);
  const double p = ElementPressure(cm.model, e, 1);
  double out[2] = {0.0, 0.0};
  for (int end = 0; end < 2; ++end) {
    const double A = section.A[end], Z = section.Z[end], D = d.D[end], t = d.t[end], di = D - 2.0 * t;
    // pressureStressOption picks the form p·di²/(D² − di²) instead of p·D/(4t), and each needs its
    // own positive denominator. For D = 100 and t = 5, di is 90: the option gives 4.26 p, the
    // other 5 p.
    const bool pressureDefined = cm.settings.pressureStressOption ? (t > 0.0 && D * D - di * di > 0.0) : t > 0.0;
    if (!(A > 0.0 && Z > 0.0) || !pressureDefined) {
      out[end] = kFlaggedStress;
      continue;
    }
    const double slp = cm.settings.pressureStressOption ? p * di * di / (D * D - di * di) : p * D / (4.0 * t);
    const EndLoads l = LoadsAt(c, index, end, true);
    const EndSifs& i = SifsAt(c, index, end);
    const double bending = std::sqrt((std::pow(i.inPlane * l.Mi, 2) + std::pow(i.outPlane * l.Mo, 2)) / (Z * Z) +
                                     std::pow(i.torsion * l.Mt / Z, 2));
    // The bending adds to the axial stress on one fibre and takes from it on
    // the other: the larger is the membrane stress's size plus the bending,
    // whatever the sign of the axial force.
    out[end] = Small(std::fabs(l.Fx / A + slp) + bending);
  }
  return {out[0], out[1]};
}

EndPair ElementClass2Stresses(const CodeStressCase& c, const CodeStressRecord& record, const StressIndices& indices,
                              bool occasional) {
  const CodeModel& cm = c.cm;
  const int index = record.element;
  const AnalysisElement& e = cm.Element(index);
  const EndSection section = ElementEndSectionProperties(c, index, false);
  const EndPair slp = ElementPressureStresses(cm, index, SustainedPressure(c, e));
  const double increment = occasional ? cm.settings.peakPressureFactor - 1.0 : 1.0;
  double out[2] = {0.0, 0.0};
  for (int end = 0; end < 2; ++end) {
    const double A = section.A[end], Z = section.Z[end];
    const double pressure = end == 0 ? slp.end1 : slp.end2;
    if (!(A > 0.0 && Z > 0.0) || IsFlaggedStress(pressure)) {
      out[end] = kFlaggedStress;
      continue;
    }
    const double p = pressure * increment;
    // Class 2 uses the loads unresolved, so a kept bending size stands in for Mi and Mo. Only the
    // resultant is weighed.
    const EndLoads l = LoadsAt(c, index, end, false);
    const double a = cm.settings.includeAxialForce ? std::fabs(l.Fx / A + p) : std::fabs(p);
    double b = 2.0 * indices.B1[end] * a + indices.B2[end] * l.Resultant() / Z;
    // For occasional cases, the record's SI must already hold the sustained values, because they
    // are added per end.
    if (occasional) b += record.SI[static_cast<std::size_t>(end)];
    out[end] = b;
  }
  return {out[0], out[1]};
}

bool ResolvesMomentsInBranchPlane(const CodeSettings& settings) {
  // True for code 0 and the other listed codes. Codes 1 and 7 count only when useB31J is set.
  const int code = settings.code;
  return code == 0 || code == 2 || code == 3 || code == 4 || code == 5 || code == 6 || code == 16 || code == 19 ||
         code == 20 || code == 21 || code == 22 || ((code == 1 || code == 7) && settings.useB31J);
}

EndPair ElementCreepStresses(const CodeStressCase& c, const CodeStressRecord& record) {
  const CodeModel& cm = c.cm;
  const int index = record.element;
  const AnalysisElement& e = cm.Element(index);
  const int code = cm.settings.code;
  // For a buried element, code 21 returns -1 for both ends before any section is read.
  if (code == 21 && ElementIsBuried(cm, e)) return {-1.0, -1.0};
  const EndSection section = ElementEndSectionProperties(c, index, false);
  double out[2] = {0.0, 0.0};
  for (int end = 0; end < 2; ++end) {
    const double Z = section.Z[end];
    if (!(Z > 0.0)) {
      out[end] = kFlaggedStress;
      continue;
    }
    const EndLoads l = LoadsAt(c, index, end, true);
    const EndSifs& i = SifsAt(c, index, end);
    const double ii = Sustained(i.inPlane), io = Sustained(i.outPlane);
    // This is a third of the sustained bending stress, with no pressure or axial term. For
    // example, ii = 1.5, a resultant of 3000 and Z = 100 give 15.
    const double s = code == 21 ? Hypot(ii * l.Mi, io * l.Mo, l.Mt) / (3.0 * Z) : ii * l.Resultant() / (3.0 * Z);
    out[end] = Small(s);
  }
  return {out[0], out[1]};
}

PrincipalStressValues PrincipalStresses(double h, double l, double v) {
  // Mohr's circle, with r its radius and v the shear. For h = 100, l = 40 and v = 40: r = 50, the
  // maximum is 120, the minimum 20, and the equivalent sqrt(12400) ≈ 111.4.
  const double r = std::sqrt(v * v + std::pow((h - l) / 2.0, 2));
  PrincipalStressValues p;
  p.maximum = (h + l) / 2.0 + r;
  p.minimum = (h + l) / 2.0 - r;
  p.equivalent = std::sqrt(p.maximum * p.maximum - p.maximum * p.minimum + p.minimum * p.minimum);
  return p;
}

void UncodedElementStresses(const CodeStressCase& c, CodeStressRecord& record) {
  const CodeModel& cm = c.cm;
  const int index = record.element;
  const AnalysisElement& e = cm.Element(index);
  const PipeSection* pipe = cm.SectionOf(e);
  // Without a section, the corrosion allowance and mill tolerance are 0, so the wall is taken at
  // its full thickness.
  const double corrosion = pipe != nullptr ? pipe->corrosionAllowance : 0.0f;
  const double millTolerance = pipe != nullptr ? pipe->millTolerance : 0.0f;
  const double p = ElementPressure(cm.model, e, 1);
  const EndSection section = ElementEndSectionProperties(c, index, true);
  const EndDimensions d = ElementEndDimensions(cm, e);
  const EndPair slp = ElementPressureStresses(cm, index, p);
  for (int end = 0; end < 2; ++end) {
    auto& out = record.uncoded[static_cast<std::size_t>(end)];
    const double A = section.A[end], Z = section.Z[end];
    // The mill tolerance is a percent, applied before corrosion is subtracted. For t = 10, 12.5 %
    // gives 8.75, and a corrosion allowance of 1.5 then leaves 7.25.
    const double t = (1.0 - millTolerance * 0.01) * d.t[end] - corrosion;
    const double pressure = end == 0 ? slp.end1 : slp.end2;
    if (!(A > 0.0 && Z > 0.0 && t > 0.0) || IsFlaggedStress(pressure)) {
      out = {kFlaggedStress, kFlaggedStress, kFlaggedStress};
      continue;
    }
    const EndLoads l = LoadsAt(c, index, end, true);
    const EndSifs& i = SifsAt(c, index, end);
    // Hoop stress uses the outside diameter over the reduced wall. The longitudinal stress adds
    // Fx/A to the pressure stress that ElementPressureStresses gives for the same p.
    const double hoop = d.D[end] * p / (2.0 * t), longitudinal = l.Fx / A + pressure;
    const double bending = Hypot(i.inPlane * l.Mi, i.outPlane * l.Mo) / Z, shear = std::fabs(l.Mt) / (2.0 * Z);
    // Bending adds on one fibre and takes away on the other, so both are evaluated. The larger
    // maximum, the smaller minimum and the larger equivalent are kept.
    const PrincipalStressValues plus = PrincipalStresses(hoop, longitudinal + bending, shear);
    const PrincipalStressValues minus = PrincipalStresses(hoop, longitudinal - bending, shear);
    out = {static_cast<float>(std::max(plus.maximum, minus.maximum)), static_cast<float>(std::min(plus.minimum, minus.minimum)),
           static_cast<float>(std::max(plus.equivalent, minus.equivalent))};
  }
}

// These wrappers give the loads always resolved into the SIF planes, and the same SIFs, design
// pressure and bend rule that the formulas above use.
ElementEndLoads ElementEndCodeLoads(const CodeStressCase& c, int element, int end) {
  const EndLoads l = LoadsAt(c, element, end, true);
  return {l.Fx, l.Mt, l.Mo, l.Mi};
}

const EndSifs& ElementEndSifs(const CodeStressCase& c, int element, int end) { return SifsAt(c, element, end); }

double ElementCaseDesignPressure(const CodeStressCase& c, const AnalysisElement& element) {
  return SustainedPressure(c, element);
}

bool B318BendKeepsItsSifs(const CodeModel& cm, const AnalysisElement& element) { return B318BendKeepsSifs(cm, element); }
