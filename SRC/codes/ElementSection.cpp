// The element's end dimensions, section properties and longitudinal
// pressure stress, and the ends' moments resolved in the planes their SIFs
// name; see ElementCodeStress.h. The effective section modulus of a branch is
// pi r2^2 Ts with Ts the smaller of the header wall and i times the branch
// wall (B31.1 104.8.4, B31.3 319.4.4(c)); the ASME Class 2/3 branch takes
// pi r^2 t (NC-3653.3).
#include <algorithm>
#include <cmath>
#include <string>

#include "codes/BranchConnection.h"
#include "codes/CodeModel.h"
#include "codes/CodeStressRecord.h"
#include "codes/ElementCodeStress.h"
#include "codes/Sif.h"
#include "elements/BranchSif.h"
#include "elements/DerivedElementData.h"
#include "elements/ElementForces.h"
#include "elements/Reducer.h"
#include "model/AnalysisElements.h"
#include "model/Model.h"
#include "model/ModelGeometry.h"
#include "records/Material.h"
#include "resultsfile/ResultCases.h"
#include "services/Assert.h"
#include "services/LoadCaseTypes.h"

namespace {

constexpr double kPi = 3.1415927;

// The case types whose loads the ASME Class 2/3 branch takes with pi r^2 t:
// the sustained and the occasional cases.
bool IsSustainedOrOccasionalType(int caseType) {
  for (int t : {kCaseIdSustained, kCaseIdStaticSeismic, kCaseIdWind, kCaseIdWind2, kCaseIdWind3, kCaseIdWind4,
                kCaseIdResponseSpectrum, kCaseIdForceSpectrum, kCaseIdTimeHistory, kCaseIdHarmonic})
    if (caseType == t) return true;
  return false;
}

// Z of an end at a branch node, or `z` when no branch rule applies.
double BranchSectionModulus(const CodeStressCase& c, int index, int end, double D, double t, double z,
                            bool removeCorrosion) {
  const CodeModel& cm = c.cm;
  const AnalysisElement& e = cm.Element(index);
  const int code = cm.settings.code;
  const int node = cm.BranchPointOf(end == 0 ? e.node1 : e.node2);
  const double ro = D / 2.0, ri = ro - t;
  const bool sustainedOrOccasional = IsSustainedOrOccasionalType(c.caseType);
  if ((IsClass2Or3Code(code) && sustainedOrOccasional) || NodeHasCodeBranchSif(cm, node)) {
    const double r = (D - t) / 2.0;
    if (code != 1 && code != 7) return kPi * r * r * t;
    if (!ElementIsBranchAtNode(cm, node, index, D)) return z;
    double tb = t;
    const BranchSif* item = FindBranchItemAtNode(cm, node);
    if (item != nullptr && item->type == 9 && item->dimension1 > 0.0001) tb = item->dimension1 - ri;
    return kPi * r * r * tb;
  }
  const int header = LargestSectionAtNode(cm, node);
  if (header == 0) return z;
  const PipeSection& h = cm.model.sections[header];
  const double th = h.thickness - (removeCorrosion ? h.corrosionAllowance : 0.0f);
  const double rh = (h.outsideDiameter - th) / 2.0, rb = (ri + ro) / 2.0;
  // Only the branch, the smaller pipe, takes the effective modulus.
  if (!(rb < rh - 0.0001)) return z;
  const EndSifs& sifs = c.sifs.elements[static_cast<std::size_t>(index)].ends[static_cast<std::size_t>(end)];
  const double i = code == 16 ? sifs.outPlane : sifs.inPlane;
  double ts = i * t;
  if ((code == 1 || code == 7) && sustainedOrOccasional && 0.75 * i >= 1.0) ts *= 0.75;
  ts = std::min(ts, th);
  return kPi * rb * rb * ts;
}

}  // namespace

EndDimensions ElementEndDimensions(const CodeModel& cm, const AnalysisElement& e) {
  EndDimensions d;
  if (e.kind == 9) {
    const auto* reducer = dynamic_cast<const Reducer*>(cm.model.row(e.row).element.get());
    QV_ASSERT(reducer != nullptr);
    d.D[0] = reducer->od1;
    d.t[0] = reducer->thk1;
    d.D[1] = reducer->od2;
    d.t[1] = reducer->thk2;
    return d;
  }
  const PipeSection* section = cm.SectionOf(e);
  QV_ASSERT(section != nullptr);  // every stress element names a section
  d.D[0] = d.D[1] = section->outsideDiameter;
  d.t[0] = d.t[1] = ElementWallThickness(cm.model, e);
  return d;
}

EndSection ElementEndSectionProperties(const CodeStressCase& c, int index, bool removeCorrosion) {
  const CodeModel& cm = c.cm;
  const AnalysisElement& e = cm.Element(index);
  const EndDimensions d = ElementEndDimensions(cm, e);
  const PipeSection* section = cm.SectionOf(e);
  const double corrosion = removeCorrosion && section != nullptr ? section->corrosionAllowance : 0.0f;
  const int code = cm.settings.code;
  const bool branchRules = code != 19 && code != 20 && code != 22;
  EndSection s;
  for (int end = 0; end < 2; ++end) {
    const double D = d.D[end], t = d.t[end] - corrosion;
    const double ro = D / 2.0, ri = ro - t;
    if (!(t > 0.0 && ri >= 0.0 && D > 0.0)) continue;  // A and Z stay 0: no stress can be formed
    s.A[end] = kPi * (ro * ro - ri * ri);
    s.Z[end] = 2.0 * (kPi / 4.0 * (std::pow(ro, 4) - std::pow(ri, 4))) / D;
    const int node = cm.BranchPointOf(end == 0 ? e.node1 : e.node2);
    // B31J's factors go with the branch pipe's own section modulus.
    if (branchRules && cm.IsBranchPoint(node) && !B31jCoversNode(cm, node))
      s.Z[end] = BranchSectionModulus(c, index, end, D, t, s.Z[end], removeCorrosion);
  }
  return s;
}

EndPair ElementPressureStresses(const CodeModel& cm, int index, double p) {
  const AnalysisElement& e = cm.Element(index);
  const EndDimensions d = ElementEndDimensions(cm, e);
  const PipeSection* section = cm.SectionOf(e);
  const Material* material = cm.MaterialOf(e);
  const double corrosion = section != nullptr ? section->corrosionAllowance : 0.0f;
  const double millTolerance = section != nullptr ? section->millTolerance : 0.0f;
  const int code = cm.settings.code;
  double out[2] = {0.0, 0.0};
  for (int end = 0; end < 2; ++end) {
    const double D = d.D[end];
    double t = d.t[end];
    if (code == 3 || code == 5) t -= corrosion;
    if (code == 13 || code == 14 || code == 16 || code == 18) t = (1.0 - millTolerance * 0.01) * t - corrosion;
    double slp = kFlaggedStress;
    if (code == 17) {
      if (t > 0.0) slp = (D - t) * p / (4.0 * t);
    } else if (cm.settings.pressureStressOption) {
      const double di = D - 2.0 * t;
      if (t > 0.0 && D * D - di * di > 0.0) {
        slp = p * di * di / (D * D - di * di);
        if (code == 21) slp += 0.5 * p;
      }
    } else if (t > 0.0) {
      slp = p * D / (4.0 * t);
    }
    if (!IsFlaggedStress(slp) && (code == 13 || code == 14 || code == 18) && material != nullptr)
      slp /= MaterialCircJointFactor(*material);
    out[end] = slp;
  }
  return {out[0], out[1]};
}

namespace {

// Whether a case's stored forces are magnitudes (the envelopes of the
// dynamic cases and of the static seismic directions), not signed values.
bool UnsignedCase(int caseType) { return IsDynamicCaseType(caseType); }

// Two directions alike but for their sense (the plane's axes of the
// analysis and of the code checks, made by one rule).
constexpr double kSameAxis = 1.0 - 1.0e-6;

double DotWith(const Vector3& a, const std::array<double, 3>& b) {
  return double(a[0]) * b[0] + double(a[1]) * b[1] + double(a[2]) * b[2];
}

// The bending moment of the element's end at `node` resolved about the
// unit normal of a plane through the element (in-plane) and about the axis
// in that plane across the element (out-of-plane). A case that kept its
// bending in the plane of the end (ElementForces::plane) gives it as kept.
// Otherwise an unsigned case's components are magnitudes: they are turned
// by the magnitudes of the turn, a bound for every sign they came from,
// exact where the element's axes lie in and across the plane.
BranchMoments MomentsAboutPlane(const CodeStressCase& c, int index, int node, const LocalFrame& frame,
                                const Vector3& normal) {
  const AnalysisElement& e = c.cm.Element(index);
  const Vector3& x = frame.x;
  const Vector3 w = {normal[1] * x[2] - normal[2] * x[1], normal[2] * x[0] - normal[0] * x[2],
                     normal[0] * x[1] - normal[1] * x[0]};
  const ElementForces& forces = c.forces[static_cast<std::size_t>(index)];
  const auto& f = forces.values;
  const std::size_t base = node == e.node1 ? 0 : 6;
  BendingPlane kept;
  if (forces.planeGiven && EndBendingPlane(c.cm, index, base == 0 ? 0 : 1, kept)) {
    const double sameNormal = DotWith(normal, kept.normal), sameAxis = DotWith(x, kept.along);
    if (std::fabs(sameNormal) >= kSameAxis && std::fabs(sameAxis) >= kSameAxis) {
      const std::size_t at = base == 0 ? 0 : 2;
      const double inPlane = forces.plane[at], outPlane = forces.plane[at + 1];
      // across = normal x along: w's sense is the product of the two senses.
      return {std::copysign(1.0, sameNormal) * inPlane, std::copysign(1.0, sameNormal * sameAxis) * outPlane};
    }
  }
  const double my = f[base + 4], mz = f[base + 5];
  double ny = 0.0, nz = 0.0, wy = 0.0, wz = 0.0;
  for (std::size_t k = 0; k < 3; ++k) {
    ny += double(frame.y[k]) * normal[k];
    nz += double(frame.z[k]) * normal[k];
    wy += double(frame.y[k]) * w[k];
    wz += double(frame.z[k]) * w[k];
  }
  if (UnsignedCase(c.caseType))
    return {std::fabs(ny * my) + std::fabs(nz * mz), std::fabs(wy * my) + std::fabs(wz * mz)};
  return {ny * my + nz * mz, wy * my + wz * mz};
}

Vector3 ToFloats(const std::array<double, 3>& n) {
  return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
}

bool IsStraightPipeKind(int kind) { return kind == 3 || kind == 6 || kind == 9; }

// The normal of the plane a Branch SIF's moments are taken in: the tee's,
// run x branch, where its legs make one (a dummy leg or a beam at the node
// is no leg of it); elsewhere, as at a planar cross, the first other
// element at the node that leaves at an angle (a nearly parallel one, the
// run's other leg, gives none).
Vector3 BranchPlaneNormal(const CodeModel& cm, int index, int node, const LocalFrame& frame) {
  const NodeTable& nodes = cm.model.nodes;
  if (const std::array<double, 3> n = cm.TeeNormalAt(cm.BranchPointOf(node)); n != std::array<double, 3>{})
    return ToFloats(n);
  for (int other : cm.EndsAt(node)) {
    if (other == index) continue;
    const AnalysisElement& o = cm.Element(other);
    LocalFrame d;
    SetAxisFromNodes(d, nodes, o.node1, o.node2, cm.settings.zVertical);
    const Vector3 n = {frame.x[1] * d.x[2] - frame.x[2] * d.x[1], frame.x[2] * d.x[0] - frame.x[0] * d.x[2],
                       frame.x[0] * d.x[1] - frame.x[1] * d.x[0]};
    const double length = std::sqrt(double(n[0]) * n[0] + double(n[1]) * n[1] + double(n[2]) * n[2]);
    if (length < 0.01) continue;
    return {static_cast<float>(n[0] / length), static_cast<float>(n[1] / length), static_cast<float>(n[2] / length)};
  }
  throw std::string("Unable to find plane of branch SIF at node ") + NodeNumberText(nodes[node].id);
}

}  // namespace

bool EndBendingPlane(const CodeModel& cm, int index, int end, BendingPlane& plane) {
  const AnalysisElement& e = cm.Element(index);
  const int kind = e.kind;
  // Kinds without end frames carry no forces.
  if (kind < 3 || kind > 19 || kind == 16 || kind == 18) return false;
  const int node = end == 0 ? e.node1 : e.node2;
  LocalFrame frame;
  SetAxisFromNodes(frame, cm.model.nodes, e.node1, e.node2, cm.settings.zVertical);
  Vector3 normal{};
  if (cm.IsBranchPoint(node)) {
    try {
      normal = BranchPlaneNormal(cm, index, node, frame);
    } catch (const std::string&) {
      return false;
    }
  } else if (const std::array<double, 3> n = cm.TeeNormalAt(cm.BranchPointOf(node)); n != std::array<double, 3>{}) {
    normal = ToFloats(n);
  } else {
    return false;
  }
  for (std::size_t k = 0; k < 3; ++k) {
    plane.normal[k] = normal[k];
    plane.along[k] = frame.x[k];
  }
  const bool bend = kind == 4 || kind == 5 || kind == 7;
  if (bend) {
    const ElementEndFrames frames =
        ComputeElementEndFrames(cm.model, static_cast<ElementType>(kind), e.row, e.node1, e.node2);
    plane.along = end == 0 ? frames.end1.x : frames.end2.x;
  }
  plane.across = Cross(plane.normal, plane.along);
  return true;
}

BranchMoments ResolveBranchMomentsInSifPlane(const CodeStressCase& c, int index, int node) {
  const CodeModel& cm = c.cm;
  const AnalysisElement& e = cm.Element(index);
  QV_ASSERT(node == e.node1 || node == e.node2);
  LocalFrame frame;
  SetAxisFromNodes(frame, cm.model.nodes, e.node1, e.node2, cm.settings.zVertical);
  return MomentsAboutPlane(c, index, node, frame, BranchPlaneNormal(cm, index, node, frame));
}

BranchMoments EndMomentsInSifPlanes(const CodeStressCase& c, int index, int end) {
  const CodeModel& cm = c.cm;
  const AnalysisElement& e = cm.Element(index);
  const auto& f = c.forces[static_cast<std::size_t>(index)].values;
  const std::size_t base = end == 0 ? 0 : 6;
  const double my = f[base + 4], mz = f[base + 5];
  const ElementForces& forces = c.forces[static_cast<std::size_t>(index)];
  // What a combined case kept at a plumb riser's end: its bending's size,
  // of each term's own; its components lie in axes the model's set.
  const bool sizeKept = forces.bendingKept[static_cast<std::size_t>(end)];
  const double kept = forces.bending[static_cast<std::size_t>(end)];
  // A bend's frame is its own plane's; a formula that weighs only the
  // resultant takes the moments as the element holds them.
  if (!ResolvesMomentsInBranchPlane(cm.settings) || !IsStraightPipeKind(e.kind)) {
    if (sizeKept) return {kept, 0.0};
    return {mz, my};
  }
  const int node = end == 0 ? e.node1 : e.node2;
  LocalFrame frame;
  SetAxisFromNodes(frame, cm.model.nodes, e.node1, e.node2, cm.settings.zVertical);
  const bool zVertical = cm.settings.zVertical;
  // At a Branch SIF, and at a tee with none, the legs bend in and out of
  // the tee's plane; elsewhere in-plane is bending in the vertical plane
  // through the element, about its horizontal axis x cross up: the local z
  // axis where Y is vertical (y the upward one), -y where Z is (z the
  // upward one).
  bool tee = true;
  BranchMoments m;
  if (cm.IsBranchPoint(node)) {
    m = MomentsAboutPlane(c, index, node, frame, BranchPlaneNormal(cm, index, node, frame));
  } else if (const std::array<double, 3> n = cm.TeeNormalAt(cm.BranchPointOf(node)); n != std::array<double, 3>{}) {
    m = MomentsAboutPlane(c, index, node, frame, ToFloats(n));
  } else {
    tee = false;
    m = {zVertical ? -my : mz, zVertical ? mz : my};
    if (UnsignedCase(c.caseType)) m = {std::fabs(m.inPlane), std::fabs(m.outPlane)};
  }
  // A riser names no vertical plane, nor does its frame turn with the
  // model: where its SIFs differ, its bending takes the larger, as in the
  // worst plane, and so does an unsigned case's at a tee, whose magnitudes
  // a frame the riser does not orient split; going over to the sloped
  // pipe's split as the vertical comes to orient it. A signed moment is
  // split in a tee's plane whatever the frame.
  const double oriented = AcrossOrientedByVertical(frame.x, zVertical);
  const EndSifs& sifs = c.sifs.elements[static_cast<std::size_t>(index)].ends[static_cast<std::size_t>(end)];
  // A case that kept its bending in the tee's plane splits it there as a
  // signed one does.
  const bool unsignedTee = tee && UnsignedCase(c.caseType) && !forces.planeGiven;
  // Away from a tee, a plumb riser's kept size goes to the larger SIF's
  // side, as the worst plane's: at equal SIFs either side weighs alike.
  if (!tee && sizeKept)
    return sifs.inPlane >= sifs.outPlane ? BranchMoments{kept, 0.0} : BranchMoments{0.0, kept};
  if (oriented >= 1.0 || (tee && !unsignedTee) || (!unsignedTee && sifs.inPlane == sifs.outPlane)) return m;
  const double bending = sizeKept ? kept : std::hypot(my, mz);
  const bool inPlaneLarger = sifs.inPlane >= sifs.outPlane;
  const auto blend = [oriented](double split, double worst) {
    return std::copysign(std::sqrt(oriented * split * split + (1.0 - oriented) * worst * worst), split);
  };
  return {blend(m.inPlane, inPlaneLarger ? bending : 0.0), blend(m.outPlane, inPlaneLarger ? 0.0 : bending)};
}
