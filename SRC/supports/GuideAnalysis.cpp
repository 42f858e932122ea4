// The guide in the analysis (see Guide.h): two lateral springs of the one
// stiffness, each closed only once its gap is taken up (then the spring
// carries k (u - g) beyond +g, k (u + g) beyond -g, the constant part going
// to the load side), and axial friction as a spring: the friction capacity
// over the sliding movement while the pipe slides, 1.0e12 while it sticks.
//
// On a vertical pipe the gap is round: beyond it the pipe is pressed back
// along its lateral movement u by k (|u| - g). That force is k (1 - g/|u|)
// u, whose tangent at the last solve is k along the contact's direction n
// and k (1 - g/|u|) across it, with k g n to the load side: the iteration
// is Newton's on the clearance, and finds the point of the circle the pipe
// bears on whichever way the model is turned.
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
  guide.savedFrictionStiffness = guide.frictionStiffness;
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

// The springs of a round clearance in contact (its `roundSprings`): k
// along the contact; across it, where the static iteration solves, the
// tangent of a load bearing on the circle, bearing / reach (the law's
// k (1 - g/|u|) taken from the load the last solve found, as k times the
// tiny |u| - g would carry any slide's second-order growth of |u|); none
// for the modes, which move about the contact, or for the hanger loads
// recalculated at the weight's place. The rest along the contact is the
// gap, or there the weight's place drawn in to the circle.
std::array<double, 4> RoundSprings(const Guide& guide, bool recalculating) {
  const Guide::RoundContact& c = guide.round;
  if (guide.contact1 == kGuideOpen) return {};
  const bool tangent = !recalculating && !CaseUsesModalState() && c.reach > 0.0;
  double rest = guide.gap;
  if (recalculating) {
    const double beyond = std::max(std::hypot(guide.weightLateral1, guide.weightLateral2) / guide.gap, 1.0);
    rest = (guide.weightLateral1 * c.normal1 + guide.weightLateral2 * c.normal2) / beyond;
  }
  return {c.normal1, c.normal2, tangent ? c.bearing / c.reach : 0.0, rest};
}

// The lateral loads of those springs on the movement (u1, u2).
std::array<double, 2> RoundLoads(const std::array<double, 4>& springs, double k, double u1, double u2) {
  const auto [n1, n2, across, rest] = springs;
  if (n1 == 0.0 && n2 == 0.0) return {0.0, 0.0};
  const double along = k * (n1 * u1 + n2 * u2 - rest), side = across * (n1 * u2 - n2 * u1);
  return {along * n1 - side * n2, along * n2 + side * n1};
}

}  // namespace

bool GuideLocalAxes(Guide& guide, int row) {
  const Model& model = TheModel();
  const int nodeIndex = row >= 1 && row <= model.rowCount ? model.row(row).endNode : 0;
  Vector3 direction{};
  if (nodeIndex < 1 || CarriedAxisAtNode(model, nodeIndex, row, direction) != RunFault::None) return false;
  guide.axis = UnitDirection(direction[0], direction[1], direction[2]);
  AxesAcross(guide.axis, guide.lateral1, guide.lateral2);
  guide.roundGap = guide.gap != 0.0f && IsVerticalDirection(direction, TheModel().options.ZVertical != 0);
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
  roundSprings = {};
  frictionStiffness = 0.0;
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
  if (gap != 0.0f && contact1 == kGuideOpen && contact2 == kGuideOpen) return;
  Block3 block = DyadicBlock(axis, frictionStiffness);
  if (roundGap) {
    const auto [n1, n2, across, rest] = roundSprings;
    AddBlock(block, DyadicBlock(Across(*this, n1, n2), stiffness));
    AddBlock(block, DyadicBlock(Across(*this, -n2, n1), across));
  } else {
    AddBlock(block, DyadicBlock(lateral1, LateralSpring(*this, contact1)));
    AddBlock(block, DyadicBlock(lateral2, LateralSpring(*this, contact2)));
  }
  AddSpringBlock(model, node, connectedIndex, block, 0);
  if (gap == 0.0f || CaseUsesModalState()) return;
  const double g = gap;
  if (roundGap) {
    const double f = stiffness * roundSprings[3];
    const Direction3 n = Across(*this, roundSprings[0], roundSprings[1]);
    AddSpringLoad(model, node, connectedIndex, {f * n[0], f * n[1], f * n[2]});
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
    if (roundGap) {
      const double r = std::hypot(u1, u2);
      next1 = r > gap ? kGuidePositive : kGuideOpen;
      next2 = kGuideOpen;
      // The load the contact bore in this solve, by the springs it had
      // (at the first contact, the law's); then where it bears now.
      const std::array<double, 2> loads = RoundLoads(roundSprings, stiffness, u1, u2);
      const double bearing = contact1 != kGuideOpen ? std::max(loads[0] * round.normal1 + loads[1] * round.normal2, 0.0)
                                                    : stiffness * (r - gap);
      round = next1 != kGuideOpen ? Guide::RoundContact{u1 / r, u2 / r, bearing, r} : Guide::RoundContact{};
      pressing = round.bearing;
    }
    // A contact that opened or closed in this pass is solved again first.
    const bool changed = next1 != contact1 || next2 != contact2;
    contact1 = next1;
    contact2 = next2;
    if (contact1 == kGuideOpen && contact2 == kGuideOpen) {
      frictionStiffness = 0.0;
      lastAxial = 0.0;
    }
    const bool converged = NonlinearConverged(u1, lastLateral1, 0, kDataKind, node) &&
                           NonlinearConverged(u2, lastLateral2, 0, kDataKind, node);
    lastLateral1 = u1;
    lastLateral2 = u2;
    if (changed || !converged) CountNonlinearChange();
    if (!converged) return;
  }
  if (frictionCoefficient == 0.0f) return;
  const double capacity = frictionCoefficient * pressing;
  if (capacity < 1.0) {
    frictionStiffness = 0.0;
    lastAxial = 0.0;
    return;
  }
  if (!NonlinearConverged(ua, lastAxial, 0, kDataKind, node)) CountNonlinearChange();
  const double movement = std::fabs(ua);
  const double next = (movement > 0.0001 || movement * frictionStiffness > capacity) ? capacity / movement : kStuck;
  if (next == kStuck && frictionStiffness < 9.8e11) CountNonlinearChange();
  frictionStiffness = next;
  lastAxial = ua;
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
        // The one spring of the contact, along its direction.
        const double along = open ? 0.0 : stiffness * (savedRound.normal1 * u1 + savedRound.normal2 * u2);
        lateral = {along * savedRound.normal1, along * savedRound.normal2};
      }
      loads = {static_cast<float>(ka * ua), static_cast<float>(lateral[0]), static_cast<float>(lateral[1])};
    } else {
      const double axial = frictionCoefficient != 0.0f ? frictionStiffness * ua : 0.0;
      // A round clearance reports what its springs bore in the last solve.
      const std::array<double, 2> lateral =
          roundGap ? RoundLoads(roundSprings, stiffness, u1, u2)
                   : std::array<double, 2>{LateralForce(stiffness, u1, gap), LateralForce(stiffness, u2, gap)};
      loads = {static_cast<float>(axial), static_cast<float>(lateral[0]), static_cast<float>(lateral[1])};
    }
  }
  // As at the limit stop: the modes take the friction spring of the state
  // this case reports, which the iteration's last update may have changed
  // after the last solve.
  if (IsNonlinear() && CaseIsOperatingT1()) KeepOperatingState(*this);
  KeepAndWriteSupportLoads(loads);
}
