// The branch connection records and their stresses per case; see
// BranchConnection.h. The run's and the branch's section moduli are those
// of NC-3653.3: Zr = pi Rm^2 Tr, Zb = pi rm^2 Tb, with the mean radii of
// each element's end at the node.
#include "codes/BranchConnection.h"

#include <algorithm>
#include <cmath>

#include "codes/Allowables.h"
#include "codes/CodeModel.h"
#include "codes/SortedStresses.h"
#include "codes/StressIndices.h"
#include "elements/BranchSif.h"
#include "elements/DerivedElementData.h"
#include "elements/ElementForces.h"
#include "model/AnalysisElements.h"
#include "model/Model.h"
#include "model/NodeLegs.h"
#include "model/Nodes.h"
#include "services/LoadCaseTypes.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

using Vec = std::array<double, 3>;

// The angle between two unit vectors; 0 when either is zero.
double Angle(const Vec& a, const Vec& b) {
  if (Dot(a, a) == 0.0 || Dot(b, b) == 0.0) return 0.0;
  return std::acos(std::clamp(Dot(a, b), -1.0, 1.0));
}

bool Between(double angle, double low, double high) { return angle >= low && angle <= high; }

// What one element gives the record at its end at the node.
struct EndAtNode {
  double D = 0.0, T = 0.0, B1 = 0.5, B2 = 1.0;
  bool start = false;
};

EndAtNode EndOf(const CodeModel& cm, const SifTables& sifs, int element, int node) {
  const AnalysisElement& e = cm.Element(element);
  const EndDimensions d = ElementEndDimensions(cm, e);
  const StressIndices s = ElementEndStressIndices(cm, sifs, element);
  const int end = e.node1 == node ? 0 : 1;
  return {d.D[end], d.t[end], s.B1[end], s.B2[end], end == 0};
}

// The pressure term of a run leg: P D B1 / 2T, or with the pressure stress
// option 2 B1 P d^2 / (D^2 - d^2); 0 where the wall gives none.
double RunPressureTerm(const CodeModel& cm, int element, const EndAtNode& end) {
  const double P = ElementMaxPressure(cm.model, cm.Element(element));
  if (!(end.T > 0.0)) return 0.0;
  if (!cm.settings.pressureStressOption) return P * end.D * end.B1 / (2.0 * end.T);
  const double d = end.D - 2.0 * end.T;
  const double area = end.D * end.D - d * d;
  return area > 0.0 ? 2.0 * end.B1 * P * d * d / area : 0.0;
}

double MeanRadiusModulus(double D, double T) {
  const double rm = (D - T) / 2.0;
  return kPi * rm * rm * T;
}

std::array<double, 3> EndMoments(const std::vector<ElementForces>& forces, int element, bool start) {
  if (element < 1 || static_cast<std::size_t>(element) >= forces.size()) return {0.0, 0.0, 0.0};
  const auto& f = forces[static_cast<std::size_t>(element)].values;
  const std::size_t base = start ? 3 : 9;
  const double sign = start ? -1.0 : 1.0;
  return {sign * f[base], sign * f[base + 1], sign * f[base + 2]};
}

// The turn from a leg's end frame at the tee into the tee's axes: along the
// run (into the first run leg), about the normal run x branch, about the
// branch's line in the plane. Any sense of these axes serves: both run legs
// take the same, so the legs' signs compare alike.
std::array<Vec, 3> RunLegTurn(const CodeModel& cm, int element, bool startsAtNode, const TeeLegs& legs) {
  const Vec& along = legs.away[0];
  Vec normal = Cross(along, legs.away[2]);
  normal = Scaled(normal, 1.0 / Norm(normal));
  const Vec axes[3] = {along, normal, Cross(normal, along)};
  const AnalysisElement& e = cm.Element(element);
  const ElementEndFrames frames =
      ComputeElementEndFrames(cm.model, static_cast<ElementType>(e.kind), e.row, e.node1, e.node2);
  const ElementAxes& end = startsAtNode ? frames.end1 : frames.end2;
  std::array<Vec, 3> turn{};
  for (std::size_t j = 0; j < 3; ++j) turn[j] = {Dot(axes[j], end.x), Dot(axes[j], end.y), Dot(axes[j], end.z)};
  return turn;
}

// The turn from what a leg kept in the plane of its end (the torsion about
// its own axis, the bending about the plane's normal and across axis)
// into the tee's axes `axes`; false unless it only changes sense and order.
bool PlaneLegTurn(const CodeModel& cm, int element, bool startsAtNode, const std::array<Vec, 3>& axes,
                  std::array<Vec, 3>& turn) {
  BendingPlane plane;
  if (!EndBendingPlane(cm, element, startsAtNode ? 0 : 1, plane)) return false;
  const AnalysisElement& e = cm.Element(element);
  const ElementEndFrames frames =
      ComputeElementEndFrames(cm.model, static_cast<ElementType>(e.kind), e.row, e.node1, e.node2);
  const Vec basis[3] = {(startsAtNode ? frames.end1 : frames.end2).x, plane.normal, plane.across};
  for (std::size_t j = 0; j < 3; ++j) {
    double largest = 0.0;
    for (std::size_t k = 0; k < 3; ++k) {
      turn[j][k] = Dot(axes[j], basis[k]);
      largest = std::max(largest, std::fabs(turn[j][k]));
    }
    if (largest < 1.0 - 1.0e-6) return false;
  }
  return true;
}

// The tee's axes for a leg leaving the node along `along`: along it, about
// the tee's normal run x branch, about the line across it in the plane.
std::array<Vec, 3> TeeAxesAlong(const Vec& along, const TeeLegs& legs) {
  Vec normal = Cross(legs.away[0], legs.away[2]);
  normal = Scaled(normal, 1.0 / Norm(normal));
  return {along, normal, Cross(normal, along)};
}

// What a leg kept in the plane of its end, as magnitudes: the torsion
// about its axis, the bending about the plane's normal and across axis.
Vec KeptInPlane(const std::vector<ElementForces>& forces, int element, bool start) {
  const ElementForces& f = forces[static_cast<std::size_t>(element)];
  const std::size_t at = start ? 0 : 2;
  return {std::fabs(f.values[start ? 3 : 9]), std::fabs(f.plane[at]), std::fabs(f.plane[at + 1])};
}

bool PlaneGiven(const std::vector<ElementForces>& forces, int element) {
  return element >= 1 && static_cast<std::size_t>(element) < forces.size() &&
         forces[static_cast<std::size_t>(element)].planeGiven;
}

// A leg's end moment in the tee's axes; an unsigned case's components are
// magnitudes and are turned by the turn's magnitudes (a bound that holds
// for every combination of the signs they came from).
Vec InTeeAxes(const std::array<Vec, 3>& turn, const Vec& moment, bool signedCase) {
  Vec out{};
  for (std::size_t j = 0; j < 3; ++j)
    for (std::size_t k = 0; k < 3; ++k)
      out[j] += signedCase ? turn[j][k] * moment[k] : std::fabs(turn[j][k]) * std::fabs(moment[k]);
  return out;
}

// A pipe, bend or reducer: an element whose ends have a diameter and a wall.
// A rigid or elastic element that carries the run on has none of its own,
// whatever section its row names.
bool HasPipeWall(const CodeModel& cm, int element) {
  const AnalysisElement& e = cm.Element(element);
  if (e.kind == 14 || e.kind == 15) return false;
  return e.kind == 9 || cm.SectionOf(e) != nullptr;
}

}  // namespace

void BranchConnectionAllowables(const CodeModel& cm, int element, double& sh, double& limit) {
  const AnalysisElement& e = cm.Element(element);
  sh = HotAllowable(cm, e);
  // The occasional allowable of these codes is the service-level limit.
  limit = std::max(OccasionalAllowable(cm, e), 1.0);
}

namespace {

// The analysis element of a leg.
int ElementOfLeg(const CodeModel& cm, const NodeLeg& leg) {
  for (int index : cm.EndsAt(leg.at)) {
    const AnalysisElement& e = cm.Element(index);
    if (e.row != leg.row) continue;
    if ((e.node1 == leg.at && e.node2 == leg.other) || (e.node2 == leg.at && e.node1 == leg.other)) return index;
  }
  return 0;
}

// The tee the legs of the pipe make at the node: a run and one branch.
struct Tee {
  RunFault fault = RunFault::NoLeg;
  int branchCount = 0;
  bool mapped = false;  // every leg has its analysis element
  TeeLegs legs;
};

Tee FindTee(const CodeModel& cm, int node) {
  Tee tee;
  const std::vector<NodeLeg> found = LegsAtNode(cm.model, node);
  const NodeRun run = FindNodeRun(cm.model, node, found, true);
  tee.fault = run.fault;
  if (run.fault != RunFault::None || run.run2 < 0) return tee;
  tee.branchCount = static_cast<int>(run.branches.size());
  if (tee.branchCount != 1) return tee;
  const int indexes[3] = {run.run1, run.run2, run.branches[0]};
  int* elements[3] = {&tee.legs.run1, &tee.legs.run2, &tee.legs.branch};
  tee.mapped = true;
  for (std::size_t i = 0; i < 3; ++i) {
    const NodeLeg& leg = found[static_cast<std::size_t>(indexes[i])];
    *elements[i] = ElementOfLeg(cm, leg);
    tee.legs.at[i] = leg.at;
    tee.legs.away[i] = leg.away;
    if (*elements[i] == 0) tee.mapped = false;
  }
  return tee;
}

}  // namespace

bool TeeLegsAtNode(const CodeModel& cm, int node, bool square, TeeLegs& legs) {
  const Tee tee = FindTee(cm, node);
  if (tee.branchCount != 1 || !tee.mapped) return false;
  const double low = 0.45 * kPi, high = 0.55 * kPi;
  const double a = Angle(tee.legs.away[0], tee.legs.away[2]), b = Angle(tee.legs.away[1], tee.legs.away[2]);
  if (square && !(Between(a, low, high) && Between(b, low, high))) return false;
  legs = tee.legs;
  return true;
}

namespace {

// A leg that is no pipe as a message names it, one and several.
struct LegName {
  const char* one;
  const char* several;
};
LegName NonPipeLegName(int kind) {
  switch (kind) {
    case 14: return {"a rigid element", "rigid elements"};
    case 15: return {"an elastic element", "elastic elements"};
    case 17: return {"a beam", "beams"};
    case 19: return {"a tie rod", "tie rods"};
    default: return {"an element", "elements"};
  }
}

bool Straight(const NodeLeg& a, const NodeLeg& b) { return Angle(a.away, b.away) > 0.95 * kPi; }

// Where the legs of the pipe make no tee because legs that are no pipe (a
// rigid or elastic element, a beam, a tie rod) make its run or its branch,
// which wall the connection lacks: ": the run's pipe wall" when a lone pipe
// leaves a straight pair of such legs, ": the branch's pipe wall" when such
// a leg leaves a run that has a pipe; empty otherwise.
std::string MissingPipeWall(const std::vector<NodeLeg>& legs, const NodeRun& run) {
  if (run.fault != RunFault::None || run.run1 < 0 || !run.branches.empty()) return {};
  std::vector<const NodeLeg*> others;
  for (const NodeLeg& leg : legs)
    if (!leg.pipe) others.push_back(&leg);
  const NodeLeg& pipe = legs[static_cast<std::size_t>(run.run1)];
  const NodeLeg* second = run.run2 >= 0 ? &legs[static_cast<std::size_t>(run.run2)] : nullptr;
  if (second == nullptr)
    for (std::size_t i = 0; i < others.size(); ++i)
      for (std::size_t j = i + 1; j < others.size(); ++j) {
        const NodeLeg& a = *others[i];
        const NodeLeg& b = *others[j];
        if (!Straight(a, b) || Straight(pipe, a) || Straight(pipe, b)) continue;
        const std::string run = a.kind == b.kind ? std::string(NonPipeLegName(a.kind).several)
                                                 : std::string(NonPipeLegName(a.kind).one) + " and " +
                                                       NonPipeLegName(b.kind).one;
        return " lacks the run's pipe wall: the pipe branch leaves a run of " + run;
      }
  // The run's second leg: the other pipe, else what carries the pipe on.
  for (const NodeLeg* leg : others)
    if (second == nullptr && Straight(pipe, *leg)) second = leg;
  if (second == nullptr) return {};
  for (const NodeLeg* leg : others)
    if (leg != second && !Straight(pipe, *leg) && !Straight(*second, *leg))
      return std::string(" lacks the branch's pipe wall: its branch is ") + NonPipeLegName(leg->kind).one;
  return {};
}

}  // namespace

std::string TeeRefusal(const CodeModel& cm, int node) {
  const Tee tee = FindTee(cm, node);
  if (tee.branchCount == 1 && tee.mapped) return {};
  const std::string head = std::string("The Branch SIF at node ") + NodeNumberText(cm.model.nodes[node].id);
  if (tee.fault == RunFault::None && tee.branchCount == 0) {
    const std::vector<NodeLeg> legs = LegsAtNode(cm.model, node);
    if (std::string missing = MissingPipeWall(legs, FindNodeRun(cm.model, node, legs, true)); !missing.empty())
      return head + missing;
  }
  std::string why;
  if (tee.fault == RunFault::NoStraightRun || tee.fault == RunFault::TwoRuns) why = RunFaultText(tee.fault);
  else if (tee.branchCount > 1) why = ": more than one branch leaves its run";
  else if (tee.fault == RunFault::None && tee.branchCount == 0) why = ": no branch leaves its run";
  else why = ": fewer than two pipes end there";
  return head + " has no run and branch" + why;
}

std::string BranchConnectionsRefusal(const CodeModel& cm) {
  const bool class2Or3 = IsClass2Or3Code(cm.settings.code);
  for (int node = 1; node <= cm.model.nodes.count; ++node) {
    if (!cm.IsBranchPoint(node) || !(class2Or3 || NodeHasCodeBranchSif(cm, node))) continue;
    if (std::string refusal = TeeRefusal(cm, node); !refusal.empty()) return refusal;
  }
  return {};
}

bool ElementIsBranchAtNode(const CodeModel& cm, int node, int element, double outsideDiameter) {
  const std::vector<NodeLeg> found = LegsAtNode(cm.model, node);
  const NodeRun run = FindNodeRun(cm.model, node, found, true);
  if (run.fault == RunFault::None)
    for (int i = 0; i < static_cast<int>(found.size()); ++i)
      if (ElementOfLeg(cm, found[static_cast<std::size_t>(i)]) == element)
        return std::find(run.branches.begin(), run.branches.end(), i) != run.branches.end();
  const int smallest = SmallestSectionAtNode(cm, node);
  const double smallestOd = smallest != 0 ? cm.model.sections[smallest].outsideDiameter : 0.0;
  return outsideDiameter <= smallestOd + 0.0001;
}

std::array<double, 3> TeeNormalAtNode(const CodeModel& cm, int node) {
  const Tee tee = FindTee(cm, node);
  if (tee.branchCount != 1) return {};
  const Vec& a = tee.legs.away[0];
  const Vec& b = tee.legs.away[2];
  Vec n{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  const double length = Norm(n);
  if (!(length > 1.0e-9)) return {};
  for (double& c : n) c /= length;
  return n;
}

void BCstressSetup(const CodeModel& cm, const SifTables& sifs, BCstress& r) {
  auto fail = [&r] { r.type = -1; };
  TeeLegs legs;
  if (!TeeLegsAtNode(cm, r.node, true, legs)) return fail();
  r.run1 = legs.run1, r.run2 = legs.run2, r.branch = legs.branch;
  // A run leg without a wall of its own (a rigid or elastic element that
  // carries the run on) carries its moments into the run but gives the
  // check no wall: the other run leg gives it alone. A branch without one
  // leaves nothing to check.
  const bool withWall[3] = {HasPipeWall(cm, r.run1), HasPipeWall(cm, r.run2), HasPipeWall(cm, r.branch)};
  if (!withWall[2] || (!withWall[0] && !withWall[1])) return fail();
  const EndAtNode run1 = withWall[0] ? EndOf(cm, sifs, r.run1, legs.at[0]) : EndAtNode{};
  const EndAtNode run2 = withWall[1] ? EndOf(cm, sifs, r.run2, legs.at[1]) : EndAtNode{};
  const EndAtNode branch = EndOf(cm, sifs, r.branch, legs.at[2]);
  r.startsAtNode = {cm.Element(r.run1).node1 == legs.at[0], cm.Element(r.run2).node1 == legs.at[1], branch.start};
  r.runTurn = {RunLegTurn(cm, r.run1, r.startsAtNode[0], legs), RunLegTurn(cm, r.run2, r.startsAtNode[1], legs)};
  const int legElements[3] = {r.run1, r.run2, r.branch};
  for (std::size_t i = 0; i < 3; ++i)
    r.planeKept[i] = PlaneLegTurn(cm, legElements[i], r.startsAtNode[i],
                                  TeeAxesAlong(legs.away[i == 2 ? 2 : 0], legs), r.planeTurn[i]);
  const double p1 = withWall[0] ? RunPressureTerm(cm, r.run1, run1) : -1.0;
  const double p2 = withWall[1] ? RunPressureTerm(cm, r.run2, run2) : -1.0;
  // The second leg on a tie.
  const bool firstGivesPressure = p1 > p2;
  r.B1 = static_cast<float>(firstGivesPressure ? run1.B1 : run2.B1);
  r.pressure = static_cast<float>(firstGivesPressure ? p1 : p2);
  const double z1 = MeanRadiusModulus(run1.D, run1.T), z2 = MeanRadiusModulus(run2.D, run2.T);
  const double q1 = z1 > 0.0 ? run1.B2 / z1 : -1.0, q2 = z2 > 0.0 ? run2.B2 / z2 : -1.0;
  const bool firstGivesBending = q1 > q2;
  r.B2r = static_cast<float>(firstGivesBending ? run1.B2 : run2.B2);
  r.Zr = static_cast<float>(firstGivesBending ? z1 : z2);
  r.B2b = static_cast<float>(branch.B2);
  r.Zb = static_cast<float>(MeanRadiusModulus(branch.D, branch.T));
  double sh = 0.0, limit = 0.0, leastSh = 0.0, leastLimit = 0.0;
  bool first = true;
  for (int i = 0; i < 3; ++i) {
    if (!withWall[i]) continue;
    BranchConnectionAllowables(cm, i == 0 ? r.run1 : i == 1 ? r.run2 : r.branch, sh, limit);
    leastSh = first ? sh : std::min(leastSh, sh);
    leastLimit = first ? limit : std::min(leastLimit, limit);
    first = false;
  }
  r.SH = static_cast<float>(std::max(leastSh, 1.0));
  r.limit = static_cast<float>(std::max(leastLimit, 1.0));
  r.peakPressureFactor = cm.settings.peakPressureFactor;
  // A section without a wall cannot carry the check.
  if (!(r.Zr > 0.0f) || !(r.Zb > 0.0f)) fail();
}

void SetUpBranchConnections(const CodeModel& cm, const SifTables& sifs, BranchConnectionStresses& stresses) {
  stresses = BranchConnectionStresses{};
  const Model& model = cm.model;
  for (int row = 1; row <= model.rowCount; ++row) {
    const LayoutRow& r = model.row(row);
    if (r.dataType != DataType::BranchSif || r.item == nullptr) continue;
    BCstress record;
    record.row = row;
    record.node = cm.NodeOfRow(row);
    record.type = static_cast<const BranchSif&>(*r.item).type;
    if (record.node < 1) record.type = -1;
    else BCstressSetup(cm, sifs, record);
    stresses.records.push_back(record);
  }
  stresses.ready = true;
}

bool IsSignedBranchCase(int caseType) {
  return caseType == kCaseIdSustained || caseType == kCaseIdWind || caseType == kCaseIdWind2 || caseType == kCaseIdWind3 ||
         caseType == kCaseIdWind4;
}

void BranchConnectionCaseStress(BCstress& r, const std::vector<ElementForces>& forces, int caseType, int slot) {
  if (r.type == -1 || r.run1 == -1) return;
  if (static_cast<int>(r.cases.size()) <= slot) r.cases.resize(static_cast<std::size_t>(slot) + 1);
  const bool signedCase = IsSignedBranchCase(caseType);
  // An unsigned case's leg moment in the tee's axes: what it kept in the
  // tee's plane, or its magnitudes turned to a bound.
  const auto inTeeAxes = [&](std::size_t leg, int element) {
    if (!signedCase && r.planeKept[leg] && PlaneGiven(forces, element))
      return InTeeAxes(r.planeTurn[leg], KeptInPlane(forces, element, r.startsAtNode[leg]), false);
    return InTeeAxes(r.runTurn[leg], EndMoments(forces, element, r.startsAtNode[leg]), signedCase);
  };
  const Vec m1 = inTeeAxes(0, r.run1);
  const Vec m2 = inTeeAxes(1, r.run2);
  std::array<double, 3> run{};
  for (std::size_t k = 0; k < 3; ++k) {
    const double a = m1[k], b = m2[k];
    const bool carried = !signedCase || a == 0.0 || b == 0.0 || (a < 0.0) != (b < 0.0);
    run[k] = carried ? std::min(std::fabs(a), std::fabs(b)) : 0.0;
  }
  BranchConCaseStresses& out = r.cases[static_cast<std::size_t>(slot)];
  const bool sustained = caseType == kCaseIdSustained;
  double runMoment = Norm(run);
  const bool branchKept = !signedCase && r.planeKept[2] && PlaneGiven(forces, r.branch);
  double branchMoment = Norm(branchKept ? KeptInPlane(forces, r.branch, r.startsAtNode[2])
                                        : EndMoments(forces, r.branch, r.startsAtNode[2]));
  if (!sustained && !r.cases.empty()) {
    runMoment += r.cases[0].runMoment;
    branchMoment += r.cases[0].branchMoment;
  }
  const double pressure = sustained ? r.pressure : r.pressure * r.peakPressureFactor;
  const double runStress = r.B2r * runMoment / r.Zr, branchStress = r.B2b * branchMoment / r.Zb;
  const double total = pressure + runStress + branchStress;
  const double allowable = sustained ? 1.5 * r.SH : r.limit;
  out.pressureStress = static_cast<float>(pressure);
  out.runMoment = static_cast<float>(runMoment);
  out.runStress = static_cast<float>(runStress);
  out.branchMoment = static_cast<float>(branchMoment);
  out.branchStress = static_cast<float>(branchStress);
  out.totalStress = static_cast<float>(total);
  out.ratio = static_cast<float>(total / allowable);
}

void BranchConnectionCaseStresses(BranchConnectionStresses& stresses, const std::vector<ElementForces>& forces,
                                  int caseType, std::vector<GoverningStress>& nodeTable) {
  stresses.caseTypes.push_back(caseType);
  const int slot = stresses.CaseCount() - 1;
  for (BCstress& record : stresses.records) {
    if (record.type == -1) continue;
    BranchConnectionCaseStress(record, forces, caseType, slot);
    const BranchConCaseStresses& out = record.cases[static_cast<std::size_t>(slot)];
    const double allowable = caseType == kCaseIdSustained ? 1.5 * record.SH : record.limit;
    if (record.node >= 0 && static_cast<std::size_t>(record.node) < nodeTable.size())
      StressRatio(nodeTable[static_cast<std::size_t>(record.node)], out.totalStress, allowable);
  }
  stresses.caseIndex = 1;
}
