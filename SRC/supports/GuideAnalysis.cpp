// The guide in the analysis (see Guide.h): two lateral springs of the one
// stiffness, each closed only once its gap is taken up (then the spring
// carries k (u - g) beyond +g, k (u + g) beyond -g, the constant part going
// to the load side), and axial friction as a spring: the friction capacity
// over the sliding movement while the pipe slides, 1.0e12 while it sticks.
//
// On a riser the gap is round: beyond it the pipe is pressed back along
// its lateral movement u by k (|u| - g). A pipe that leans a little
// (AcrossOrientedByVertical) has the box of the two gaps with its corners
// rounded, of radius r from g down to 0 as the lean grows: beyond the
// square of half-width g - r nearest to u, at c, the pipe is pressed back
// along n = (u - c)/|u - c| by k (|u - c| - r). At r = 0 that is the box's
// two springs, so that the result goes over from the riser's to the
// slope's as the geometry does.
//
// The iteration is Newton's on that law: in contact, a spring k along the
// normal n of the last pass, with its rest where the clearance's edge is
// (c + r n), and on a rounded corner the law's tangent across n, k (1 -
// r/|u - c|) = P k / (k r + P) for the load P the corner bears, which holds
// the pipe to the turn of the edge. After a solve the load along n says
// whether the pipe still bears (a contact that would pull opens), and the
// pipe's place whether it bears on a corner or on a flat side: a flat side
// lets it slide, and a pipe that slides past its end comes onto the
// corner there; on a corner the normal turns to where the pipe stands,
// but no farther than the corner's own quarter: past it the pipe goes on
// to the flat side beyond. The contact has settled when its normal and
// its load have, as the box's two springs have when their movements have.
//
// The axial friction reports, and settles, as the limit stop's does
// (LimitStopAnalysis.cpp): a static case reports the force of the spring
// its solution was found with, and the friction has settled only when that
// force is the one of the state the solution leads to.
#include <algorithm>
#include <cmath>

#include "kindbase/LoadCaseKinds.h"
#include "kindbase/NonlinearConvergence.h"
#include "model/Model.h"
#include "model/ModelGeometry.h"
#include "services/LoadCaseTypes.h"
#include "services/NumberFormat.h"
#include "supports/Guide.h"

namespace {

constexpr double kStuck = 1.0e12;
constexpr int kDataKind = 5;

double Zeroed(double value, double floor) { return std::fabs(value) < floor ? 0.0 : value; }

// The axial friction spring of the modes: the operating case's with
// friction in dynamics, else none.
double ModalFrictionStiffness(const Guide& guide) {
  return TheModel().options.FrictionInDynamics != 0 ? guide.savedFrictionStiffness : 0.0;
}

// The operating case's state, which the modes and the responses built from
// them take over.
void KeepOperatingState(Guide& guide) {
  guide.savedContact1 = guide.contact1;
  guide.savedContact2 = guide.contact2;
  guide.savedRound = guide.round;
  // The friction spring whose force the case reports: that of its solve.
  guide.savedFrictionStiffness = guide.heldFrictionStiffness;
}

void ExchangeSavedState(Guide& guide) {
  if (!guide.IsNonlinear()) return;
  if (CaseIsOperatingT1()) {
    KeepOperatingState(guide);
  } else if (CaseUsesModalState()) {
    guide.contact1 = guide.savedContact1;
    guide.contact2 = guide.savedContact2;
    guide.round = guide.savedRound;
    guide.frictionStiffness = ModalFrictionStiffness(guide);
  }
}

// The lateral spring of a direction in a contact state: with a gap, none
// while it is open.
double LateralSpring(const Guide& guide, std::int32_t contact) {
  return guide.gap != 0.0f && contact == kGuideOpen ? 0.0 : static_cast<double>(guide.stiffness);
}

// The contact and the spring force of one lateral direction.
std::int32_t LateralContact(double u, double gap) {
  if (u < -gap) return kGuideNegative;
  if (u > gap) return kGuidePositive;
  return kGuideOpen;
}

double LateralForce(double k, double u, double gap) {
  if (gap == 0.0) return k * u;
  if (u > gap) return k * (u - gap);
  if (u < -gap) return k * (u + gap);
  return 0.0;
}

// A unit vector across the pipe from its components on l1 and l2.
Direction3 Across(const Guide& guide, double c1, double c2) {
  return {c1 * guide.lateral1[0] + c2 * guide.lateral2[0], c1 * guide.lateral1[1] + c2 * guide.lateral2[1],
          c1 * guide.lateral1[2] + c2 * guide.lateral2[2]};
}

// The point of the square of half-width g - r (the clearance less its
// corners' rounding) nearest to (u1, u2), and whether it is a corner.
struct Nearest {
  double c1 = 0.0, c2 = 0.0;
  bool corner = false;
};
Nearest NearestInSquare(const Guide& guide, double u1, double u2) {
  const double half = std::max(guide.gap - guide.cornerRadius, 0.0);
  return {std::clamp(u1, -half, half), std::clamp(u2, -half, half), std::fabs(u1) >= half && std::fabs(u2) >= half};
}

// The tangent across a contact: on a corner the law's k (1 - r/|u - c|)
// at the load P it bears, where |u - c| = r + P/k (at r = 0 the box's
// second spring); none on a flat side.
double AcrossSpring(const Guide& guide, const Guide::RoundContact& c) {
  if (!c.corner) return 0.0;
  const double k = guide.stiffness;
  return c.bearing * k / (k * guide.cornerRadius + c.bearing);
}

// The springs of a rounded clearance in contact (its `roundSprings`): k
// along the contact and the tangent across it, with the rests along and
// across it of the point they hold: the clearance's edge where the pipe
// bears, or, for the hanger loads recalculated, there the weight's place
// drawn in to the clearance.
std::array<double, 5> RoundSprings(const Guide& guide, bool recalculating) {
  const Guide::RoundContact& c = guide.round;
  if (guide.contact1 == kGuideOpen) return {};
  double p1 = c.centre1 + guide.cornerRadius * c.normal1, p2 = c.centre2 + guide.cornerRadius * c.normal2;
  if (recalculating) {
    const double w1 = guide.weightLateral1, w2 = guide.weightLateral2;
    const Nearest q = NearestInSquare(guide, w1, w2);
    const double out = std::hypot(w1 - q.c1, w2 - q.c2), r = guide.cornerRadius;
    const double drawn = out > r ? r / out : 1.0;
    p1 = q.c1 + (w1 - q.c1) * drawn;
    p2 = q.c2 + (w2 - q.c2) * drawn;
  }
  return {c.normal1, c.normal2, AcrossSpring(guide, c), p1 * c.normal1 + p2 * c.normal2, p2 * c.normal1 - p1 * c.normal2};
}

// The lateral loads of those springs on the movement (u1, u2).
std::array<double, 2> RoundLoads(const std::array<double, 5>& springs, double k, double u1, double u2) {
  const auto [n1, n2, across, rest, sideRest] = springs;
  if (n1 == 0.0 && n2 == 0.0) return {0.0, 0.0};
  const double along = k * (n1 * u1 + n2 * u2 - rest), side = across * (n1 * u2 - n2 * u1 - sideRest);
  return {along * n1 - side * n2, along * n2 + side * n1};
}

// The contact of a round clearance after a solve that left the pipe at
// (u1, u2) across it; a bearing of 0 is open.
Guide::RoundContact NextRoundContact(const Guide& guide, double u1, double u2) {
  const double r = guide.cornerRadius, half = std::max(guide.gap - r, 0.0);
  if (guide.contact1 == kGuideOpen) {
    // From open: bearing where the pipe went, by the law.
    const Nearest q = NearestInSquare(guide, u1, u2);
    const double d1 = u1 - q.c1, d2 = u2 - q.c2, d = std::hypot(d1, d2);
    if (!(d > r)) return {};
    return {d1 / d, d2 / d, guide.stiffness * (d - r), q.c1, q.c2, q.corner || half == 0.0};
  }
  Guide::RoundContact next = guide.round;
  const std::array<double, 2> loads = RoundLoads(guide.roundSprings, guide.stiffness, u1, u2);
  next.bearing = loads[0] * next.normal1 + loads[1] * next.normal2;
  if (!(next.bearing > 0.0)) return {};
  if (!next.corner) {
    // A flat side, across l1 or l2: the pipe slid past its end comes onto
    // the corner there, bearing on its start.
    const bool first = std::fabs(next.normal1) > std::fabs(next.normal2);
    const double along = first ? u2 : u1;
    if (std::fabs(along) > half) {
      next.corner = true;
      (first ? next.centre2 : next.centre1) = std::copysign(half, along);
      (first ? next.centre1 : next.centre2) = std::copysign(half, first ? next.normal1 : next.normal2);
    }
    return next;
  }
  const double d1 = u1 - next.centre1, d2 = u2 - next.centre2, d = std::hypot(d1, d2);
  if (d > 0.0) {
    next.normal1 = d1 / d;
    next.normal2 = d2 / d;
  }
  if (half == 0.0) return next;
  // The corner's quarter runs from the normal of the flat side across l1
  // to that of the side across l2; a normal beyond it stops at its end,
  // and a pipe already there goes on to that side.
  const double s1 = std::copysign(1.0, next.centre1), s2 = std::copysign(1.0, next.centre2);
  if (next.normal1 * s1 >= 0.0 && next.normal2 * s2 >= 0.0) return next;
  const bool toFirst = next.normal1 * s1 > next.normal2 * s2;
  const bool atEnd = toFirst ? guide.round.normal1 == s1 : guide.round.normal2 == s2;
  next.normal1 = toFirst ? s1 : 0.0;
  next.normal2 = toFirst ? 0.0 : s2;
  next.corner = !atEnd;
  return next;
}

}  // namespace

bool GuideLocalAxes(Guide& guide, int row) {
  const Model& model = TheModel();
  const int nodeIndex = row >= 1 && row <= model.rowCount ? model.row(row).endNode : 0;
  Vector3 direction{};
  if (nodeIndex < 1 || CarriedAxisAtNode(model, nodeIndex, row, direction) != RunFault::None) return false;
  guide.axis = UnitDirection(direction[0], direction[1], direction[2]);
  AxesAcross(guide.axis, guide.lateral1, guide.lateral2);
  const double oriented = AcrossOrientedByVertical(direction, TheModel().options.ZVertical != 0);
  guide.cornerRadius = static_cast<double>(guide.gap) * (1.0 - oriented);
  guide.roundGap = guide.gap != 0.0f && oriented < 1.0;
  return true;
}

void Guide::PrepareForRun(int rowNumber) {
  const Model& model = TheModel();
  const int node = model.row(rowNumber).endNode;
  if (!GuideLocalAxes(*this, rowNumber)) {
    Vector3 direction{};
    const RunFault fault = node < 1 ? RunFault::NoLeg : CarriedAxisAtNode(model, node, rowNumber, direction);
    throw CFormat("Unable to find guide direction at node %s", SupportNodeText(model, node).c_str()) +
        RunFaultText(fault);
  }
  connectedIndex = SupportNodeIndex(model, connectedNode);
  ResetIteration();
  weightLateral1 = weightLateral2 = 0.0;
  savedContact1 = savedContact2 = kGuideOpen;
  savedRound = {};
  savedFrictionStiffness = 0.0;
}

void Guide::ResetIteration() {
  contact1 = contact2 = kGuideOpen;
  round = {};
  roundSteady = false;
  roundSprings = {};
  frictionStiffness = heldFrictionStiffness = 0.0;
  lastAxial = lastLateral1 = lastLateral2 = 0.0;
}

void Guide::AddStiffness(int rowNumber) {
  ExchangeSavedState(*this);
  const Model& model = TheModel();
  const int node = model.row(rowNumber).endNode;
  if (!SupportNodeHasEquations(model, node)) return;
  // As at the limit stop, the hanger loads recalculated under weight hold
  // the pipe where the weight alone left it, no farther than the gap.
  const bool recalculating = CaseIsRecalculatingHangerLoads();
  if (roundGap) roundSprings = RoundSprings(*this, recalculating);
  const bool open = gap != 0.0f && contact1 == kGuideOpen && contact2 == kGuideOpen;
  if (!CaseUsesModalState()) heldFrictionStiffness = open ? 0.0 : frictionStiffness;
  if (open) return;
  Block3 block = DyadicBlock(axis, frictionStiffness);
  if (roundGap) {
    // The contact's springs lie along its normal and across it, which
    // turn from pass to pass: they go onto freedoms turned to them.
    const auto [n1, n2, across, rest, sideRest] = roundSprings;
    const std::pair<Direction3, double> springs[] = {{Across(*this, n1, n2), stiffness},
                                                     {Across(*this, -n2, n1), across}};
    AddDirectedSpringsAt(model, node, connectedIndex, std::span(springs, across != 0.0 ? 2 : 1));
  } else {
    AddBlock(block, DyadicBlock(lateral1, LateralSpring(*this, contact1)));
    AddBlock(block, DyadicBlock(lateral2, LateralSpring(*this, contact2)));
  }
  AddSpringBlock(model, node, connectedIndex, block, 0);
  if (gap == 0.0f || CaseUsesModalState()) return;
  const double g = gap;
  if (roundGap) {
    const auto [n1, n2, across, rest, sideRest] = roundSprings;
    const Direction3 n = Across(*this, n1, n2), t = Across(*this, -n2, n1);
    const double f = stiffness * rest, side = across * sideRest;
    AddSpringLoad(model, node, connectedIndex,
                  {f * n[0] + side * t[0], f * n[1] + side * t[1], f * n[2] + side * t[2]});
    return;
  }
  auto closure = [&](std::int32_t contact, const Direction3& lateral, double weight) {
    if (contact == kGuideOpen) return;
    const double rest = recalculating ? std::clamp(weight, -g, g) : contact == kGuideNegative ? -g : g;
    const double f = stiffness * rest;
    AddSpringLoad(model, node, connectedIndex, {f * lateral[0], f * lateral[1], f * lateral[2]});
  };
  closure(contact1, lateral1, weightLateral1);
  closure(contact2, lateral2, weightLateral2);
}

void Guide::UpdateIteration(int rowNumber) {
  const Model& model = TheModel();
  const int node = model.row(rowNumber).endNode;
  if (!IsNonlinear() || !SupportNodeHasEquations(model, node)) return;
  if (connectedIndex != 0 && !SupportNodeHasEquations(model, connectedIndex))
    throw CFormat("For guide at node %s, connected node %s has loc = 0", SupportNodeText(model, node).c_str(),
                  std::string(NodeNumberText(connectedNode)).c_str());
  const Direction3 u = RelativeSolved(model, node, connectedIndex, 0);
  // The friction the solve held, against the friction of the new state.
  const double held = frictionStiffness;
  const double ua = Zeroed(Dot3(axis, u), 1.0e-14);
  const double u1 = Zeroed(Dot3(lateral1, u), 1.0e-14);
  const double u2 = Zeroed(Dot3(lateral2, u), 1.0e-14);
  // The load across the pipe that friction takes its capacity from.
  double pressing = std::hypot(LateralForce(stiffness, u1, gap), LateralForce(stiffness, u2, gap));
  if (CurrentCaseType() == kCaseIdHangerLoads) {
    weightLateral1 = u1;
    weightLateral2 = u2;
  }
  if (gap != 0.0f) {
    std::int32_t next1 = LateralContact(u1, gap), next2 = LateralContact(u2, gap);
    // A round clearance in contact has settled once the piece it bears on,
    // its normal and its load have, in this pass and the one before: the
    // normal the last solve used is off by about the turn this pass found,
    // and Newton's turns fall as their squares, so the second small turn
    // in a row leaves the result closer than the tolerance.
    bool settled = true;
    if (roundGap) {
      const Guide::RoundContact before = round;
      const bool bore = contact1 != kGuideOpen;
      round = NextRoundContact(*this, u1, u2);
      next1 = round.bearing > 0.0 ? kGuidePositive : kGuideOpen;
      next2 = kGuideOpen;
      pressing = round.bearing;
      const bool steady = bore && next1 != kGuideOpen && round.corner == before.corner &&
                          round.centre1 == before.centre1 && round.centre2 == before.centre2 &&
                          NonlinearConverged(round.normal1, before.normal1, 0, kDataKind, node) &&
                          NonlinearConverged(round.normal2, before.normal2, 0, kDataKind, node) &&
                          NonlinearConverged(round.bearing, before.bearing, 0, kDataKind, node);
      if (next1 != kGuideOpen) settled = steady && roundSteady;
      roundSteady = steady;
    }
    // A contact that opened or closed in this pass is solved again first.
    const bool changed = next1 != contact1 || next2 != contact2;
    contact1 = next1;
    contact2 = next2;
    if (contact1 == kGuideOpen && contact2 == kGuideOpen) {
      frictionStiffness = 0.0;
      lastAxial = 0.0;
    }
    const bool converged = settled && NonlinearConverged(u1, lastLateral1, 0, kDataKind, node) &&
                           NonlinearConverged(u2, lastLateral2, 0, kDataKind, node);
    lastLateral1 = u1;
    lastLateral2 = u2;
    if (changed || !converged) CountNonlinearChange();
    if (!converged) return;
  }
  if (frictionCoefficient == 0.0f) return;
  const double capacity = frictionCoefficient * pressing;
  const double movement = std::fabs(ua);
  // One guide is one nonlinearity not converged, however many of its
  // tests fail.
  const std::int32_t changes = g_NonlinearIteration.changes;
  const auto settle = [&](double next) {
    if (!NonlinearConverged(next * movement, held * movement, 0, kDataKind, node) &&
        g_NonlinearIteration.changes == changes)
      CountNonlinearChange();
    frictionStiffness = next;
  };
  if (capacity < 1.0) {
    settle(0.0);
    lastAxial = 0.0;
    return;
  }
  if (!NonlinearConverged(ua, lastAxial, 0, kDataKind, node)) CountNonlinearChange();
  const double next = (movement > 0.0001 || movement * frictionStiffness > capacity) ? capacity / movement : kStuck;
  if (next == kStuck && frictionStiffness < 9.8e11) CountNonlinearChange();
  settle(next);
  lastAxial = ua;
}

// Across the pipe, by the springs of the last solve: a rounded clearance
// along its contact only (across it a rounding's tangent is the load's).
std::vector<StateHold> Guide::HoldsInState(int rowNumber) const {
  const int node = TheModel().row(rowNumber).endNode;
  const double k = stiffness, g = gap;
  if (roundGap) {
    if (contact1 == kGuideOpen) return {};
    const auto [n1, n2, across, rest, sideRest] = roundSprings;
    return {{node, connectedIndex, Across(*this, n1, n2), k, rest}};
  }
  std::vector<StateHold> holds;
  for (const auto& [contact, lateral] : {std::pair{contact1, lateral1}, std::pair{contact2, lateral2}}) {
    const double rest = contact == kGuideNegative ? -g : contact == kGuidePositive ? g : 0.0;
    if (g == 0.0 || contact != kGuideOpen) holds.push_back({node, connectedIndex, lateral, k, rest});
  }
  return holds;
}

void Guide::ComputeSupportLoads(int rowNumber) {
  const Model& model = TheModel();
  const int node = model.row(rowNumber).endNode;
  std::array<float, 3> loads{};
  if (SupportNodeHasEquations(model, node)) {
    const Direction3 u = RelativeSolved(model, node, connectedIndex, 0);
    const double ua = Zeroed(Dot3(axis, u), 1.0e-30);
    const double u1 = Zeroed(Dot3(lateral1, u), 1.0e-30);
    const double u2 = Zeroed(Dot3(lateral2, u), 1.0e-30);
    if (CaseUsesModalState()) {
      // A mode's loads come of the springs that shaped it, whatever state a
      // static case solved since has left: the operating case's contacts
      // and friction spring, and no gap (a mode moves about that state).
      const bool nonlinear = IsNonlinear();
      const std::int32_t c1 = nonlinear ? savedContact1 : kGuideOpen, c2 = nonlinear ? savedContact2 : kGuideOpen;
      const bool open = gap != 0.0f && c1 == kGuideOpen && c2 == kGuideOpen;
      const double ka = frictionCoefficient != 0.0f && !open ? ModalFrictionStiffness(*this) : 0.0;
      std::array<double, 2> lateral{LateralSpring(*this, c1) * u1, LateralSpring(*this, c2) * u2};
      if (roundGap) {
        // The springs of the contact, along its direction and across it.
        const Guide::RoundContact& c = savedRound;
        const double along = open ? 0.0 : stiffness * (c.normal1 * u1 + c.normal2 * u2);
        const double side = open ? 0.0 : AcrossSpring(*this, c) * (c.normal1 * u2 - c.normal2 * u1);
        lateral = {along * c.normal1 - side * c.normal2, along * c.normal2 + side * c.normal1};
      }
      loads = {static_cast<float>(ka * ua), static_cast<float>(lateral[0]), static_cast<float>(lateral[1])};
    } else {
      const double axial = frictionCoefficient != 0.0f ? heldFrictionStiffness * ua : 0.0;
      // A round clearance reports what its springs bore in the last solve.
      const std::array<double, 2> lateral =
          roundGap ? RoundLoads(roundSprings, stiffness, u1, u2)
                   : std::array<double, 2>{LateralForce(stiffness, u1, gap), LateralForce(stiffness, u2, gap)};
      loads = {static_cast<float>(axial), static_cast<float>(lateral[0]), static_cast<float>(lateral[1])};
    }
  }
  // As at the limit stop: the modes take the friction spring the
  // iteration settled on.
  if (IsNonlinear() && CaseIsOperatingT1()) KeepOperatingState(*this);
  KeepAndWriteSupportLoads(loads);
}

ReportedSupportLoad Guide::LastReported(int /*rowNumber*/) const {
  ReportedSupportLoad reported;
  AddAlong(axis, reportedLoads[0], reported.load.data());
  AddAlong(lateral1, reportedLoads[1], reported.load.data());
  AddAlong(lateral2, reportedLoads[2], reported.load.data());
  reported.against = connectedIndex;
  reported.stiffest = std::max(static_cast<double>(stiffness), heldFrictionStiffness);
  reported.values = 3;
  return reported;
}
