// The balance of a static case; see CaseBalance.h.
#include "analysis/CaseBalance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/NonlinearIteration.h"
#include "analysis/SoilSprings.h"
#include "kindbase/EndForces.h"
#include "kindbase/GlobalSystem.h"
#include "kindbase/LoadCaseKinds.h"
#include "kindbase/NonlinearSupports.h"
#include "model/AnalysisElements.h"
#include "model/Model.h"
#include "model/RowObjects.h"
#include "numeric/RunState.h"
#include "services/NameTables.h"
#include "services/Units.h"
#include "supports/SupportLoads.h"

namespace {

// What the balance may leave, beside what the solution's own statics leave
// (CheckCaseBalance):
// - a share of the forces and moments that meet in it: what the residual
//   check leaves each equation of the solution (SolverFaults.cpp), far
//   above the floats the loads are reported in;
// - a support's load is its spring times a movement known to the last bit
//   of the solution's largest movement, and no movement below what the
//   results show (1e-6 in or rad) is told from none;
// - a node holds its coordinates as floats, and an element whose geometry
//   comes another way (a bend's arc from its centre) may lean from its
//   nodes by a float's last bits of the largest coordinate, twice: each end
//   force then has a moment of itself times that lean.
constexpr double kBalanceShare = 1.0e-6;
constexpr double kSmallestMovement = 1.0e-6;

LoadTotal g_CaseLoads;
std::vector<UnbalancedCase> g_Unbalanced;

using Point = std::array<double, 3>;

Point PointOf(const Model& model, int node) {
  const NodeRecord& n = model.nodes[node];
  return {n.x, n.y, n.z};
}

double Size(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

// Adds a load at a point, with the size of its force and of its moment
// (its own and its force's about the origin).
struct Sum {
  LoadTotal loads;
  double forceSize = 0.0, momentSize = 0.0;
  void Add(const Point& at, const std::array<double, 6>& load) {
    const double arm[3] = {at[1] * load[2] - at[2] * load[1], at[2] * load[0] - at[0] * load[2],
                           at[0] * load[1] - at[1] * load[0]};
    for (std::size_t i = 0; i < 3; ++i) {
      loads.total[i] += load[i];
      loads.total[3 + i] += load[3 + i] + arm[i];
    }
    forceSize += Size(load[0], load[1], load[2]);
    momentSize += Size(load[3], load[4], load[5]) + Size(arm[0], arm[1], arm[2]);
  }
};

// The largest distance between two nodes that move as one point (merged
// nodes, a hinge's or a ball joint's two nodes): what passes between them
// does so without the arm between them.
double JoinedApart(const Model& model, const AnalysisElementList& elements) {
  const auto apart = [&model](int a, int b) {
    const Point p = PointOf(model, a), q = PointOf(model, b);
    return Size(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
  };
  double largest = 0.0;
  for (const auto& [a, b] : elements.mergedNodes) largest = std::max(largest, apart(a, b));
  for (int e = 1; e <= elements.count; ++e)
    if (elements[e].kind == static_cast<int>(ElementType::HingeJoint) ||
        elements[e].kind == static_cast<int>(ElementType::BallJoint))
      largest = std::max(largest, apart(elements[e].node1, elements[e].node2));
  return largest;
}

}  // namespace

LoadTotal TotalOfNodeLoads(const Model& model, std::span<const double> loads) {
  Sum sum;
  for (int node = 1; node <= model.nodes.count; ++node) {
    const std::int32_t position = model.nodes[node].equation;
    if (position <= 0) continue;
    const std::size_t first = 6 * static_cast<std::size_t>(position - 1) + 1;
    if (first + 5 >= loads.size()) continue;
    std::array<double, 6> load;
    for (std::size_t i = 0; i < 6; ++i) load[i] = loads[first + i];
    sum.Add(PointOf(model, node), load);
  }
  return sum.loads;
}

void KeepCaseLoads(const LoadTotal& loads) { g_CaseLoads = loads; }

void CheckCaseBalance(const Model& model, const AnalysisElementList& elements) {
  if (TheSoilSprings().buried) return;
  const std::vector<UnconvergedCase>& unconverged = UnconvergedCases();
  if (!unconverged.empty() && unconverged.back().type == CurrentCaseType()) return;
  // The largest movement and turn of the solution: a support's load is
  // its spring times a movement known to the last bit of them.
  double movement = kSmallestMovement, turn = kSmallestMovement, reach = 0.0;
  for (int node = 1; node <= model.nodes.count; ++node) {
    const Point at = PointOf(model, node);
    reach = std::max(reach, Size(at[0], at[1], at[2]));
    const LocationVector vector = NodeLocationVector(model.nodes, node);
    for (std::size_t i = 0; i < 3; ++i) {
      movement = std::max(movement, std::fabs(SolvedValue(vector.equation[i])));
      turn = std::max(turn, std::fabs(SolvedValue(vector.equation[3 + i])));
    }
  }
  const double bit = std::numeric_limits<double>::epsilon();
  Sum supports;
  double forceSlack = 0.0, momentSlack = 0.0;
  for (int row = 1; row <= model.rowCount; ++row) {
    const LayoutRow& layout = model.row(row);
    const auto* support = dynamic_cast<const ReportsSupportLoad*>(layout.item.get());
    if (support == nullptr || !SupportNodeHasEquations(model, layout.endNode)) continue;
    const ReportedSupportLoad reported = support->LastReported(row);
    const double bits = reported.values * reported.stiffest * bit;
    const auto add = [&](int node, double sign) {
      std::array<double, 6> load;
      for (std::size_t i = 0; i < 6; ++i) load[i] = sign * reported.load[i];
      const Point at = PointOf(model, node);
      supports.Add(at, load);
      forceSlack += bits * movement;
      momentSlack += bits * (movement * Size(at[0], at[1], at[2]) + turn);
    };
    add(layout.endNode, 1.0);
    // Between two nodes the pipe takes the opposite at the other one: what
    // remains of the pair is its couple.
    if (reported.against != 0) add(reported.against, -1.0);
  }
  const LoadTotal& applied = g_CaseLoads;
  const double forces = supports.forceSize + Size(applied.total[0], applied.total[1], applied.total[2]);
  const double moments = supports.momentSize + Size(applied.total[3], applied.total[4], applied.total[5]);
  const double forceRoom = kBalanceShare * forces + forceSlack;
  const double lean = 2.0 * std::numeric_limits<float>::epsilon() * reach;
  const double momentRoom = kBalanceShare * moments + momentSlack + forces * JoinedApart(model, elements) +
                            (forces + g_ElementForceRun.forceSizes) * lean;
  double force = 0.0, moment = 0.0;
  bool balanced = true;
  for (std::size_t i = 0; i < 3; ++i) {
    const double forceLeft = std::fabs(supports.loads.total[i] - applied.total[i]);
    const double momentLeft = std::fabs(supports.loads.total[3 + i] - applied.total[3 + i]);
    // A value that is no number balances nothing.
    balanced = balanced && forceLeft <= forceRoom && momentLeft <= momentRoom;
    force = std::isnan(forceLeft) ? forceLeft : std::max(force, forceLeft);
    moment = std::isnan(momentLeft) ? momentLeft : std::max(moment, momentLeft);
  }
  if (!balanced) g_Unbalanced.push_back({CurrentCaseType(), force, moment});
}

const std::vector<UnbalancedCase>& UnbalancedCases() { return g_Unbalanced; }
void ClearUnbalancedCases() { g_Unbalanced.clear(); }

std::string UnbalancedWarning() {
  if (g_Unbalanced.empty()) return {};
  std::string text = "The support loads of these load cases do not balance the loads on the model; their results "
                     "were written, but a result that does not balance is no answer to trust:";
  for (const UnbalancedCase& entry : g_Unbalanced)
    text += "\n" + std::string(LoadCaseTitle(entry.type)) + ": " +
            FormatForceTrim(static_cast<float>(entry.force)) + " " + UnitLabel(kUnitForce) + " and " +
            FormatMomentTrim(static_cast<float>(entry.moment)) + " " + UnitLabel(kUnitMoment) + " out of balance";
  return text;
}
