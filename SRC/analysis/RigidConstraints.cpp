// The constraints of a run; see RigidConstraints.h.
#include "analysis/RigidConstraints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <string>

#include "analysis/BranchFlexibilities.h"
#include "analysis/ElementCaseInput.h"
#include "analysis/NonlinearIteration.h"
#include "analysis/RoundingOffsets.h"
#include "elements/BallJoint.h"
#include "elements/ElementForces.h"
#include "elements/HingeJoint.h"
#include "elements/JacketConnections.h"
#include "elements/SpringParts.h"
#include "kindbase/ElementArrays.h"
#include "kindbase/ElementInputs.h"
#include "kindbase/EndForces.h"
#include "kindbase/GlobalSystem.h"
#include "kindbase/NonlinearSupports.h"
#include "model/AnalysisElements.h"
#include "model/LayoutKeywords.h"
#include "model/Model.h"
#include "model/Nodes.h"
#include "services/NameTables.h"
#include "services/NumberFormat.h"
#include "services/Units.h"
#include "supports/Anchor.h"
#include "supports/Guide.h"
#include "supports/Hanger.h"
#include "supports/LimitStop.h"
#include "supports/Nozzle.h"
#include "supports/SkewedRestraint.h"
#include "supports/Snubber.h"

namespace {

using Vector6d = std::array<double, 6>;

struct FreeMove {
  Vector3d direction{};
  bool rotation = false;
};

struct Edge {
  int a = 0, b = 0;  // node indexes
  int element = 0;   // the analysis element, 0 for a link or a jacket tie
  int row = 0;
  ElementType kind = ElementType::None;
  bool spider = false;
  // An elastic element, a bellows or a tie rod with a rigid or a stiff
  // spring, between two groups: its rigid springs are held, the others are
  // the second node's freedoms, met at its middle (elements/SpringParts.h).
  bool spring = false;
  // A stiff support between two nodes: nothing is held, the second node's
  // freedoms are its movement relative to the first's, on which the
  // support lies on its own diagonal.
  bool relative = false;
  bool tree = false;  // in the forest; else it closes a loop
  std::vector<FreeMove> free;
};

// A support at least this stiff along an odd direction swamps the pipe's
// terms across it unless the freedoms are turned to it: beside a 1/4 in
// tube (0.002 lb/in across) a spring of 1e6 keeps every digit a result
// needs, one of 1e12 none.
constexpr double kStiffDirection = 1.0e6;
// A hanger where it holds rigidly.
constexpr double kRigidHanger = 1.0e12;
// A support rate that shows as "Rigid".
constexpr double kRigidSupport = 9.8e11;
// The share of the largest imposed movement of a case (growth or
// specified displacement) below which what the constraints leave of it is
// rounding. The lengths, offsets and strains are doubles, so a loop of
// rigid parts closes to about 1e-15 of its growth; but the places and
// directions they come from are stored as floats, each known to half a
// float's epsilon: a restraint given along (-0.8, 0.6) across an arm along
// (0.6, 0.8) meets 1.2e-8 of the arm's growth. A few times the epsilons a
// dot product of two such directions gathers is rounding; anything more is
// a misfit of the geometry or the temperatures.
constexpr double kGrowthShare = 8.0 * std::numeric_limits<float>::epsilon();

// A direction a part that closes a loop holds: its strain over full
// equations (u_b − u_a − θ_a × r along a translation, θ_b − θ_a about a
// turn), the share of the part's growth it is to take (a rigid element's
// translations), and what solving it for one freedom left: that freedom's
// factor in every constrained equation's movement, over the pivot; none
// when the rest of the loop holds the direction already.
struct LoopHold {
  int edge = 0;
  std::vector<std::pair<std::int64_t, double>> strain;
  double growthShare = 0.0;
  bool redundant = false;
  std::vector<std::pair<std::int64_t, double>> column;
  std::vector<int> rows;  // the loop's rows
  // The strain over the tree's freedoms, before any loop was solved.
  std::vector<std::pair<std::int64_t, double>> overTree;
};

// A direction a rigid support or a part's rigid rate holds: its strain
// over full equations and over the freedoms; where along it it carries
// nothing, its own growth in the case (a loose bellows held rigidly along
// its axis: `growing`, its index among the loose springs), the edge of its
// gap and the movement a support's specified displacements impose; and
// whom a refusal names: its row, a part rather than a support, and the
// rows of the loop of constraints such a part closes.
struct RigidHold {
  std::vector<std::pair<std::int64_t, double>> strain;
  std::vector<std::int64_t> freedoms;
  std::vector<double> factors;
  int growing = -1;
  double growth = 0.0, rest = 0.0;
  // Where a support's own specified displacements in the case put it
  // along the direction (an anchor or a nozzle moved by its vessel).
  double imposed = 0.0;
  int row = 0;
  bool part = false;
  std::vector<int> loop;
};

struct Plan {
  std::vector<Edge> edges;
  std::vector<int> parent, parentEdge, root;  // by node index; parent 0 and edge -1 for an independent node
  std::vector<int> order;                     // the dependent nodes, each after its parent
  std::vector<char> springHeld;               // by element: a spring part held as an edge
  // Spring parts with a rigid or a stiff spring within one group: they stay
  // matrices, their stiff springs on freedoms turned to them.
  std::vector<Edge> looseSprings;
  std::vector<int> closing;                   // the edges that close loops
  std::vector<LoopHold> holds;                // their directions, in the order they were solved
  // Each tree freedom the solved directions reach, with its factor in the
  // tree's row of every equation that moves with it.
  std::map<std::int64_t, std::vector<std::pair<std::int64_t, double>>> loopShares;
  std::vector<RigidHold> rigidSupports;
  // The rigid directions that hold only in some passes (a stop, a guide
  // with a gap or a friction, a hanger, a tie rod): where one lies across
  // the case's movement it may hold it, and must find it without rounding.
  std::vector<RigidHold> rigidAtTimes;
};

Plan g_Plan;

bool IsConstraintKind(ElementType kind) {
  return kind == ElementType::Rigid || kind == ElementType::HingeJoint || kind == ElementType::BallJoint ||
         kind == ElementType::SlipJoint;
}

Vector3d NodePoint(const Model& model, int node) {
  const NodeRecord& n = model.nodes[node];
  return {static_cast<double>(n.x), static_cast<double>(n.y), static_cast<double>(n.z)};
}

std::int64_t FirstEquation(const Model& model, int node) {
  return 6 * static_cast<std::int64_t>(model.nodes[node].equation - 1) + 1;
}

// The moment about `to` of what acts at `from`.
Vector6d Transfer(const Vector6d& at, const Vector3d& from, const Vector3d& to) {
  const Vector3d arm = Difference(from, to);
  const Vector3d moment = Cross(arm, {at[0], at[1], at[2]});
  return {at[0], at[1], at[2], at[3] + moment[0], at[4] + moment[1], at[5] + moment[2]};
}

// A row: Σ factor · y(freedom), kept merged by freedom.
using Row = std::map<std::int64_t, double>;

void AddScaled(Row& to, const Row& from, double factor) {
  if (factor == 0.0) return;
  for (const auto& [freedom, value] : from) to[freedom] += factor * value;
}

// The relative movements a part lets go.
std::vector<FreeMove> FreeMovesOf(const Model& model, const Edge& edge) {
  if (edge.relative)
    return {{{1.0, 0.0, 0.0}, false}, {{0.0, 1.0, 0.0}, false}, {{0.0, 0.0, 1.0}, false},
            {{1.0, 0.0, 0.0}, true},  {{0.0, 1.0, 0.0}, true},  {{0.0, 0.0, 1.0}, true}};
  if (edge.spider) {
    const ElementAxes axes = FindSpiderDirection(model, edge.a);
    return {{axes.x, false}, {{1.0, 0.0, 0.0}, true}, {{0.0, 1.0, 0.0}, true}, {{0.0, 0.0, 1.0}, true}};
  }
  if (edge.spring) {
    const SpringModes modes = ElementSpringModes(model, edge.kind, edge.row, edge.a, edge.b);
    const Vector3d* axes[3] = {&modes.axes.x, &modes.axes.y, &modes.axes.z};
    std::vector<FreeMove> moves;
    for (int s = 0; s < 6; ++s)
      if (!modes.rigid[static_cast<std::size_t>(s)]) moves.push_back({*axes[s % 3], s >= 3});
    return moves;
  }
  if (edge.element == 0 || edge.kind == ElementType::Rigid) return {};
  const ElementAxes axes = ComputeElementEndFrames(model, edge.kind, edge.row, edge.a, edge.b).end1;
  switch (edge.kind) {
    case ElementType::HingeJoint: return {{axes.x, true}};
    case ElementType::BallJoint: return {{axes.x, true}, {axes.y, true}, {axes.z, true}};
    case ElementType::SlipJoint: return {{axes.x, false}, {axes.x, true}};
    default: return {};
  }
}

// A joint's spring on one of its free movements, and whether it holds in
// every pass. A linear spring does. So does one of rigid rate, whatever
// its limit or friction: it turns by rounding, short of any limit, and
// sticking or sliding it carries the friction on a rigid spring, so that
// the iteration leaves it rigid. A spring of finite rate that a limit or
// a friction changes from pass to pass is none (0).
std::pair<double, bool> JointSpring(double spring, bool nonlinear) {
  if (!nonlinear || spring >= kRigidSupport) return {spring, true};
  return {0.0, false};
}

// The springs a joint or a spring part keeps on its free movements, in
// their order, and whether each holds in every pass.
std::vector<std::pair<double, bool>> PartSprings(const Model& model, const Edge& edge) {
  if (edge.element == 0) return {};
  if (edge.spring) {
    const SpringModes modes = ElementSpringModes(model, edge.kind, edge.row, edge.a, edge.b);
    std::vector<std::pair<double, bool>> springs;
    for (std::size_t s = 0; s < 6; ++s)
      if (!modes.rigid[s]) springs.emplace_back(modes.stiffness[s], !modes.comesAndGoes);
    return springs;
  }
  const ElementData* element = model.row(edge.row).element.get();
  if (const auto* hinge = dynamic_cast<const HingeJoint*>(element))
    return {JointSpring(hinge->spring, hinge->IsNonlinear())};
  if (const auto* ball = dynamic_cast<const BallJoint*>(element)) {
    const std::pair<double, bool> across = JointSpring(ball->bendingSpring, BallBendingNonlinear(*ball));
    return {JointSpring(ball->torsionSpring, BallTorsionNonlinear(*ball)), across, across};
  }
  return {};
}

// The equation of the nearest direction among those of the group (0
// translations, 3 turns) not taken yet.
int NearestSlot(const Vector3d& direction, int first, std::array<bool, 6>& taken) {
  int best = -1;
  for (int i = first; i < first + 3; ++i)
    if (!taken[static_cast<std::size_t>(i)] &&
        (best < 0 || std::fabs(direction[i - first]) > std::fabs(direction[best - first])))
      best = i;
  taken[static_cast<std::size_t>(best)] = true;
  return best;
}

// A direction a support holds stiffly: its strain Σ factor · u(equation)
// over full equations, its stiffness, and whether it holds in every pass
// (a gap or a friction makes a support hold only sometimes).
struct StiffDirection {
  std::vector<std::pair<std::int64_t, double>> strain;
  double stiffness = 0.0;
  bool always = true;
  bool onFreedoms = false;  // the strain is over freedoms already (a joint's own movement)
  int row = 0;              // the support's
};

// What a support matrix holds: each of its eigen-movements above rounding.
void NoteMatrix(std::vector<StiffDirection>& list, int row, const ElementMatrixPacked& packed,
                const LocationVector& vector) {
  const auto n = static_cast<std::size_t>(std::min(vector.count, packed.n));
  std::vector<double> A(n * n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      A[i * n + j] = packed.value[static_cast<std::size_t>(
          PackedIndex(packed.n, static_cast<std::int32_t>(std::min(i, j)) + 1, static_cast<std::int32_t>(std::max(i, j)) + 1))];
  std::vector<double> d, V;
  SmallSymmetricEigen(A, n, d, V);
  double largest = 0.0;
  for (const double value : d) largest = std::max(largest, value);
  for (std::size_t k = 0; k < n; ++k) {
    if (!(d[k] > 1.0e-9 * largest)) continue;
    StiffDirection entry;
    entry.stiffness = d[k];
    entry.row = row;
    for (std::size_t i = 0; i < n; ++i)
      if (vector.equation[i] != 0 && V[i * n + k] != 0.0) entry.strain.emplace_back(vector.equation[i], V[i * n + k]);
    if (!entry.strain.empty()) list.push_back(std::move(entry));
  }
}

void NoteDirection(const Model& model, std::vector<StiffDirection>& list, int node, int connected, const Direction3& d,
                   bool rotation, double stiffness) {
  if (stiffness <= 0.0 || Length3(d) == 0.0) return;
  StiffDirection entry;
  entry.stiffness = stiffness;
  entry.always = false;
  for (const auto& [at, sign] : {std::pair{node, 1.0}, std::pair{connected, -1.0}}) {
    if (at == 0) continue;
    const std::int64_t first = FirstEquation(model, at) + (rotation ? 3 : 0);
    for (int i = 0; i < 3; ++i)
      if (d[static_cast<std::size_t>(i)] != 0.0) entry.strain.emplace_back(first + i, sign * d[static_cast<std::size_t>(i)]);
  }
  list.push_back(std::move(entry));
}

// The directions the supports hold stiffly: a support that holds whatever
// the case as its matrix says (read through the doors' probe), one whose
// hold comes and goes (a stop, a guide with a gap or friction, a snubber)
// along the directions its run prepared.
std::vector<StiffDirection> SupportDirections(const Model& model) {
  struct Probed {
    std::vector<StiffDirection> list;
    int row = 0;
  } probed;
  std::vector<StiffDirection>& list = probed.list;
  SetSupportProbe(
      [](void* context, const ElementMatrixPacked& packed, const LocationVector& vector) {
        auto& at = *static_cast<Probed*>(context);
        NoteMatrix(at.list, at.row, packed, vector);
      },
      &probed);
  struct Unset {
    ~Unset() { SetSupportProbe(nullptr, nullptr); }
  } unset;
  for (int row = 1; row <= model.rowCount; ++row) {
    const LayoutRow& layout = model.row(row);
    DataItem* item = layout.item.get();
    const int node = layout.endNode;
    if (item == nullptr || node < 1 || node > model.nodes.count || model.nodes[node].equation == 0) continue;
    if (const auto* stop = dynamic_cast<const LimitStop*>(item)) {
      NoteDirection(model, list, node, stop->connectedIndex, stop->direction, false, stop->stiffness);
      if (stop->frictionCoefficient != 0.0f)
        for (const Direction3& across : {stop->across2, stop->across3})
          NoteDirection(model, list, node, stop->connectedIndex, across, false, 1.0e-3 * stop->stiffness);
    } else if (const auto* guide = dynamic_cast<const Guide*>(item); guide != nullptr && guide->Iterates()) {
      for (const Direction3& lateral : {guide->lateral1, guide->lateral2})
        NoteDirection(model, list, node, guide->connectedIndex, lateral, false, guide->stiffness);
      if (guide->frictionCoefficient != 0.0f)
        NoteDirection(model, list, node, guide->connectedIndex, guide->axis, false, 1.0e-3 * guide->stiffness);
    } else if (const auto* snubber = dynamic_cast<const Snubber*>(item)) {
      NoteDirection(model, list, node, 0, snubber->analysisDirection, false, snubber->stiffness);
    } else if (const auto* hanger = dynamic_cast<const Hanger*>(item)) {
      // Rigid on its own node in the steps that find the hangers' loads and
      // in the hydrotest, a rod hanger while it holds; a user's spring with
      // "Include hanger stiffness".
      if (hanger->equation == 0) continue;
      const Direction3 up = model.options.ZVertical != 0 ? Direction3{0.0, 0.0, 1.0} : Direction3{0.0, 1.0, 0.0};
      const double n = hanger->numberOfHangers;
      if (hanger->kind == kRodHanger) {
        NoteDirection(model, list, node, hanger->connectedIndex, up, false, n * kRigidHanger);
        continue;
      }
      NoteDirection(model, list, node, 0, up, false, n * kRigidHanger);
      if (hanger->kind == kUserHanger && model.options.IncludeHangerStiffness != 0)
        NoteDirection(model, list, node, hanger->connectedIndex, up, false, n * hanger->springRate);
    } else if (const auto* prepared = dynamic_cast<const RunPreparedSupport*>(item);
               prepared == nullptr || !prepared->Iterates()) {
      probed.row = row;
      item->AddStiffness(row);
    }
  }
  return std::move(list);
}

// The directions a part holds: of the translations and of the turns, what
// its free movements leave (an orthonormal set).
std::vector<FreeMove> HeldMoves(const std::vector<FreeMove>& free) {
  std::vector<FreeMove> held;
  for (const bool rotation : {false, true}) {
    std::vector<Vector3d> basis;
    const auto add = [&basis](Vector3d v) {
      for (int pass = 0; pass < 2; ++pass)
        for (const Vector3d& q : basis) {
          const double dot = Dot(q, v);
          for (int i = 0; i < 3; ++i) v[static_cast<std::size_t>(i)] -= dot * q[static_cast<std::size_t>(i)];
        }
      const double norm = Norm(v);
      if (!(norm > 0.5)) return false;
      for (double& c : v) c /= norm;
      basis.push_back(v);
      return true;
    };
    for (const FreeMove& move : free) {
      const double norm = Norm(move.direction);
      if (move.rotation == rotation && norm > 0.0)
        add({move.direction[0] / norm, move.direction[1] / norm, move.direction[2] / norm});
    }
    for (int i = 0; i < 3; ++i) {
      Vector3d axis{};
      axis[static_cast<std::size_t>(i)] = 1.0;
      if (add(axis)) held.push_back({basis.back(), rotation});
    }
  }
  return held;
}

// The rows of the loop an edge closes: its own and those of the tree's
// path between its nodes, ascending.
std::vector<int> LoopRows(const Plan& plan, const Edge& closing) {
  std::vector<int> rows{closing.row};
  std::vector<int> above;
  for (int n = closing.a; n != 0; n = plan.parent[static_cast<std::size_t>(n)]) above.push_back(n);
  int meet = closing.b;
  while (meet != 0 && std::find(above.begin(), above.end(), meet) == above.end()) {
    rows.push_back(plan.edges[static_cast<std::size_t>(plan.parentEdge[static_cast<std::size_t>(meet)])].row);
    meet = plan.parent[static_cast<std::size_t>(meet)];
  }
  for (const int n : above) {
    if (n == meet) break;
    rows.push_back(plan.edges[static_cast<std::size_t>(plan.parentEdge[static_cast<std::size_t>(n)])].row);
  }
  std::erase(rows, 0);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

// The rows of the loop of constraints that the part of a row closes (one
// that joins two nodes other parts join already); none for any other part.
std::vector<int> ClosedLoop(const Plan& plan, int row) {
  for (const std::vector<Edge>* edges : {&plan.edges, &plan.looseSprings})
    for (const Edge& edge : *edges)
      if (edge.row == row && edge.element != 0 && !edge.tree &&
          plan.root[static_cast<std::size_t>(edge.a)] == plan.root[static_cast<std::size_t>(edge.b)])
        return LoopRows(plan, edge);
  return {};
}

// "3", "3 and 5", "3, 5 and 7".
std::string RowsText(const std::vector<int>& rows) {
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i)
    text += (i == 0 ? "" : i + 1 == rows.size() ? " and " : ", ") + std::to_string(rows[i]);
  return text;
}

// The growth of a rigid element in the case, and of a bellows held rigid
// along its axis (0 for every other part).
double PartGrowth(const Model& model, const AnalysisElementList& elements, const Edge& edge, const CaseLoadSet& loads) {
  const bool grows = edge.element != 0 &&
                     (edge.kind == ElementType::Rigid ||
                      (edge.spring && edge.kind == ElementType::Bellows &&
                       ElementSpringModes(model, edge.kind, edge.row, edge.a, edge.b).rigid[0]));
  if (!grows) return 0.0;
  const AnalysisElementInput input = MakeElementInput(model, elements[edge.element], edge.element, loads);
  const ElementCaseValues& v = input.values;
  return (v.temperature - loads.referenceTemperature) * v.expansion * v.length;
}

// The movement that the specified displacements of the support of a
// hold's row impose on its node in the current case, along the hold: the
// support carries nothing where its node has moved so (an anchor, a
// nozzle whose vessel moves; 0 for every other support).
double ImposedAlong(const Model& model, const RigidHold& hold) {
  if (hold.row < 1 || hold.row > model.rowCount) return 0.0;
  const LayoutRow& layout = model.row(hold.row);
  DataItem* item = layout.item.get();
  std::array<double, 6> d{};
  if (auto* anchor = dynamic_cast<::Anchor*>(item)) d = AnchorImposedMovement(*anchor, hold.row);
  else if (const auto* nozzle = dynamic_cast<const Nozzle*>(item)) d = NozzleVesselMovement(*nozzle);
  else return 0.0;
  const int node = layout.endNode;
  if (node < 1 || node > model.nodes.count || model.nodes[node].equation == 0) return 0.0;
  const std::int64_t first = FirstEquation(model, node);
  double along = 0.0;
  for (const auto& [equation, factor] : hold.strain)
    if (equation >= first && equation < first + 6) along += factor * d[static_cast<std::size_t>(equation - first)];
  return along;
}

// The largest growth of a part in the case.
double LargestGrowth(const Model& model, const AnalysisElementList& elements, const CaseLoadSet& loads) {
  double largest = 0.0;
  for (const std::vector<Edge>* edges : {&g_Plan.edges, &g_Plan.looseSprings})
    for (const Edge& edge : *edges) largest = std::max(largest, std::fabs(PartGrowth(model, elements, edge, loads)));
  return largest;
}

// The holds of every pass (Plan::rigidSupports), with the growth of the
// case of those that grow.
std::vector<RigidHold> CaseHolds(const Model& model, const AnalysisElementList& elements, const CaseLoadSet& loads) {
  std::vector<RigidHold> holds = g_Plan.rigidSupports;
  for (RigidHold& hold : holds) {
    if (hold.growing >= 0 && loads.thermal)
      hold.growth = PartGrowth(model, elements, g_Plan.looseSprings[static_cast<std::size_t>(hold.growing)], loads);
    if (!hold.part) hold.imposed = ImposedAlong(model, hold);
  }
  return holds;
}

// The largest movement the supports' specified displacements impose along
// a hold in the case.
double LargestImposed(const std::vector<RigidHold>& holds) {
  double largest = 0.0;
  for (const RigidHold& hold : holds) largest = std::max(largest, std::fabs(hold.imposed));
  return largest;
}

// A hold's strain over the freedoms (g_Constraints). What the
// constraints cancel to rounding is none: a part that closes a loop of
// rigid parts holds nothing that a movement of the freedoms could ease.
void ReduceHold(RigidHold& hold) {
  const ConstraintMap& map = g_Constraints;
  std::map<std::int64_t, std::pair<double, double>> terms;  // sum, and the size of what was summed
  const auto add = [&terms](std::int64_t freedom, double value) {
    auto& [sum, size] = terms[freedom];
    sum += value;
    size += std::fabs(value);
  };
  for (const auto& [equation, factor] : hold.strain) {
    if (!map.Mapped(equation)) {
      add(equation, factor);
      continue;
    }
    for (const ConstraintTerm& term : map.Row(equation)) add(term.freedom, term.factor * factor);
  }
  hold.freedoms.clear();
  hold.factors.clear();
  for (const auto& [freedom, term] : terms)
    if (std::fabs(term.first) > 1.0e-9 * term.second) {
      hold.freedoms.push_back(freedom);
      hold.factors.push_back(term.first);
    }
}

// A hold along a direction a support takes in its state (StateHold), over
// full equations; none where a node of it takes no part in the run.
bool StateStrain(const Model& model, const StateHold& state, RigidHold& hold) {
  for (const auto& [node, sign] : {std::pair{state.node, 1.0}, std::pair{state.connected, -1.0}}) {
    if (node == 0) continue;
    if (node < 0 || node > model.nodes.count || model.nodes[node].equation == 0) return false;
    const std::int64_t first = FirstEquation(model, node) + (state.turn ? 3 : 0);
    for (int i = 0; i < 3; ++i)
      if (state.direction[static_cast<std::size_t>(i)] != 0.0)
        hold.strain.emplace_back(first + i, sign * state.direction[static_cast<std::size_t>(i)]);
  }
  return !hold.strain.empty();
}

// A misfit in the user's units: a movement in the displacement unit, a
// turn in the angle unit ("0.01708 in", "0.4338 mm", "0.0573 deg").
// The holds that share freedoms, directly or through others, by group; a
// hold without freedoms is a group of its own, keyed -k - 1.
std::map<std::int64_t, std::vector<std::size_t>> GroupsSharingFreedoms(const std::vector<RigidHold>& holds) {
  std::map<std::int64_t, std::int64_t> joined;
  const auto find = [&joined](std::int64_t f) {
    while (joined[f] != f) f = joined[f] = joined[joined[f]];
    return f;
  };
  for (const RigidHold& hold : holds)
    for (const std::int64_t f : hold.freedoms) {
      if (!joined.contains(f)) joined[f] = f;
      joined[find(f)] = find(hold.freedoms.front());
    }
  std::map<std::int64_t, std::vector<std::size_t>> groups;
  for (std::size_t k = 0; k < holds.size(); ++k)
    groups[holds[k].freedoms.empty() ? -static_cast<std::int64_t>(k) - 1 : find(holds[k].freedoms.front())].push_back(k);
  return groups;
}

std::string MisfitText(double value, bool turn) {
  const int kind = turn ? kUnitAngle : kUnitDisplacement;
  std::string unit = UnitLabel(kind);
  std::erase(unit, '(');
  std::erase(unit, ')');
  if (unit == "inch") unit = "in";
  return CFormat("%.4g %s", value * UnitFactor(kind), unit.c_str());
}

std::string LoopRefusal(int caseType, const std::vector<int>& rows, double apart, bool turn = false) {
  return CFormat(
      "In the load case \"%s\" the rigid parts of rows %s close a loop that their growths do not close "
      "(%s apart): a loop of rigid parts cannot take growths that disagree, and the forces that would "
      "take have no finite value.",
      LoadCaseTitle(caseType), RowsText(rows).c_str(), MisfitText(apart, turn).c_str());
}

// Whether a strain over full equations is of turns only.
bool IsTurn(const std::vector<std::pair<std::int64_t, double>>& strain) {
  return std::all_of(strain.begin(), strain.end(), [](const auto& term) { return (term.first - 1) % 6 >= 3; });
}
bool IsTurn(const RigidHold& hold) { return IsTurn(hold.strain); }

// What the holds `members` that share freedoms leave each of them of its
// stretch once the freedoms move as near as they can bring them all (but
// member `skip`) to carrying nothing: least squares over the freedoms,
// A y = -stretch, by the normal equations' eigenvectors (their roots
// below rounding left out).
std::vector<double> LeftOver(const std::vector<RigidHold>& holds, const std::vector<double>& stretch,
                             const std::vector<std::size_t>& members, const std::vector<char>& skipped,
                             bool* determined = nullptr) {
  std::vector<std::int64_t> freedoms;
  for (const std::size_t k : members) freedoms.insert(freedoms.end(), holds[k].freedoms.begin(), holds[k].freedoms.end());
  std::sort(freedoms.begin(), freedoms.end());
  freedoms.erase(std::unique(freedoms.begin(), freedoms.end()), freedoms.end());
  const std::size_t n = freedoms.size();
  const auto column = [&freedoms](std::int64_t f) {
    return static_cast<std::size_t>(std::lower_bound(freedoms.begin(), freedoms.end(), f) - freedoms.begin());
  };
  std::vector<double> N(n * n, 0.0), rhs(n, 0.0);
  for (std::size_t member = 0; member < members.size(); ++member) {
    if (skipped[member]) continue;
    const RigidHold& hold = holds[members[member]];
    for (std::size_t i = 0; i < hold.freedoms.size(); ++i) {
      const std::size_t a = column(hold.freedoms[i]);
      rhs[a] -= hold.factors[i] * stretch[members[member]];
      for (std::size_t j = 0; j < hold.freedoms.size(); ++j) N[a * n + column(hold.freedoms[j])] += hold.factors[i] * hold.factors[j];
    }
  }
  std::vector<double> d, V;
  SmallSymmetricEigen(N, n, d, V);
  double top = 0.0;
  for (const double root : d) top = std::max(top, root);
  std::vector<double> y(n, 0.0);
  for (std::size_t r = 0; r < n; ++r) {
    if (!(d[r] > 1.0e-12 * top)) continue;
    double along = 0.0;
    for (std::size_t i = 0; i < n; ++i) along += V[i * n + r] * rhs[i];
    for (std::size_t i = 0; i < n; ++i) y[i] += V[i * n + r] * along / d[r];
  }
  // Whether the holds kept fix the movement along every skipped one: its
  // factors lie where the kept ones' normal equations have roots.
  if (determined != nullptr) {
    *determined = true;
    for (std::size_t member = 0; member < members.size(); ++member) {
      if (!skipped[member]) continue;
      const RigidHold& hold = holds[members[member]];
      std::vector<double> a(n, 0.0);
      for (std::size_t i = 0; i < hold.freedoms.size(); ++i) a[column(hold.freedoms[i])] = hold.factors[i];
      double whole = 0.0, free = 0.0;
      for (const double x : a) whole += x * x;
      for (std::size_t r = 0; r < n; ++r) {
        if (d[r] > 1.0e-12 * top) continue;
        double along = 0.0;
        for (std::size_t i = 0; i < n; ++i) along += V[i * n + r] * a[i];
        free += along * along;
      }
      if (free > 1.0e-12 * whole) *determined = false;
    }
  }
  std::vector<double> left(members.size());
  for (std::size_t member = 0; member < members.size(); ++member) {
    const RigidHold& hold = holds[members[member]];
    left[member] = stretch[members[member]];
    for (std::size_t i = 0; i < hold.freedoms.size(); ++i) left[member] += hold.factors[i] * y[column(hold.freedoms[i])];
  }
  return left;
}

// Whether the holds let the movement that the case imposes on rigid
// parts happen: the growth g that the constraints give them and what the
// supports' specified displacements ask (a hold's `imposed`). Some
// movement of the freedoms must bring every hold that these reach to
// where it carries nothing. Where none does, a rigid part grows between
// rigid supports, a support moves rigid parts that a rigid support or
// another part's rigid rate holds, and the force that takes has no finite
// value: refused, naming what would have to give and what it meets.
// `largest`: the largest growth or imposed movement of the case.
void CheckHoldsLetGrow(const std::vector<RigidHold>& holds, std::span<const double> g, double largest, int caseType) {
  const double tolerance = kGrowthShare * largest;
  const std::size_t m = holds.size();
  // What the imposed movement asks of each hold, and that less its gap;
  // what of it is the growth of the rigid parts.
  std::vector<double> grown(m, 0.0), stretch(m, 0.0), ofGrowth(m, 0.0);
  bool any = false;
  for (std::size_t k = 0; k < m; ++k) {
    if (!g.empty())
      for (const auto& [equation, factor] : holds[k].strain) ofGrowth[k] += factor * g[static_cast<std::size_t>(equation)];
    ofGrowth[k] -= holds[k].growth;
    grown[k] = ofGrowth[k] - holds[k].imposed;
    stretch[k] = grown[k] - holds[k].rest;
    any = any || std::fabs(grown[k]) > tolerance;
  }
  if (!any) return;
  // The holds that share freedoms are solved together.
  const std::map<std::int64_t, std::vector<std::size_t>> groups = GroupsSharingFreedoms(holds);
  std::vector<std::size_t> failed;
  std::vector<double> misfit(m, 0.0);
  std::vector<std::int64_t> groupOf(m, 0);
  // What a row would have to give, along its worst direction, of
  // movements and of turns; whether the rest of its group fixes it.
  struct Figures {
    double move = 0.0, turn = 0.0;
    bool fixed = false;
  };
  std::map<std::pair<std::int64_t, int>, Figures> fixedRows;  // by group and row
  std::vector<int> movers;  // the rows of the supports whose displacements a refused group meets
  bool grew = false;
  for (const auto& [key, members] : groups) {
    if (std::none_of(members.begin(), members.end(), [&](std::size_t k) { return std::fabs(grown[k]) > tolerance; }))
      continue;
    const std::vector<double> left = LeftOver(holds, stretch, members, std::vector<char>(members.size(), 0));
    bool refused = false;
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (std::fabs(left[i]) <= tolerance) continue;
      const std::size_t k = members[i];
      failed.push_back(k);
      groupOf[k] = key;
      refused = true;
      // How far from where the rest puts it: the gap less the growth
      // between a stop and an anchor, whichever of them the growth moves.
      std::vector<char> skip(members.size(), 0);
      skip[i] = 1;
      misfit[k] = std::fabs(LeftOver(holds, stretch, members, skip)[i]);
    }
    if (!refused) continue;
    // A support row that the rest fixes: what it is left with once the
    // rest alone places the freedoms, along each of its directions (both
    // sides of a guide's box where the pipe bears on its corner).
    std::map<int, std::vector<char>> rowsOf;
    for (std::size_t i = 0; i < members.size(); ++i) {
      std::vector<char>& skip = rowsOf[holds[members[i]].row];
      skip.resize(members.size(), 0);
      skip[i] = 1;
    }
    for (const auto& [row, skip] : rowsOf) {
      bool fixed = false;
      const std::vector<double> rest = LeftOver(holds, stretch, members, skip, &fixed);
      if (!fixed) continue;
      Figures figures;
      for (std::size_t i = 0; i < members.size(); ++i) {
        if (!skip[i]) continue;
        double& figure = IsTurn(holds[members[i]]) ? figures.turn : figures.move;
        figure = std::max(figure, std::fabs(rest[i]));
      }
      figures.fixed = true;
      fixedRows[{key, row}] = figures;
    }
    for (const std::size_t k : members) {
      if (std::fabs(holds[k].imposed) > tolerance) movers.push_back(holds[k].row);
      grew = grew || std::fabs(ofGrowth[k]) > tolerance;
    }
  }
  if (failed.empty()) return;
  // A loop of constraints that a part's rigid rate closes is named as one;
  // else the supports and parts that would have to give.
  // The figure of a group is how far the row that gives least would have
  // to give for the rest to fit, the row's worst direction counting: a
  // row that the rest fixes is left what the rest's places leave it (a
  // guide on a leaning riser that a growth across it meets, that growth
  // less its gap along its own normal; on its box's corner, the larger
  // side); one that the rest does not fix, what each direction alone
  // would have to give. The worst group is named.
  std::vector<int> rows;
  std::map<std::int64_t, std::map<int, Figures>> byRow;  // by group, by row
  bool loop = false, supports = false, parts = false;
  for (const std::size_t k : failed) loop = loop || !holds[k].loop.empty();
  for (const std::size_t k : failed) {
    const RigidHold& hold = holds[k];
    if (loop && hold.loop.empty()) continue;
    rows.insert(rows.end(), hold.loop.begin(), hold.loop.end());
    rows.push_back(hold.row);
    (hold.part ? parts : supports) = true;
    Figures& row = byRow[groupOf[k]][hold.row];
    if (const auto fixed = fixedRows.find({groupOf[k], hold.row}); fixed != fixedRows.end()) {
      row = fixed->second;
      continue;
    }
    double& figure = IsTurn(hold) ? row.turn : row.move;
    figure = std::max(figure, misfit[k]);
  }
  double worst = 0.0, worstTurn = 0.0;
  for (const auto& [key, group] : byRow) {
    constexpr double kNone = std::numeric_limits<double>::infinity();
    const bool anyFixed = std::any_of(group.begin(), group.end(), [](const auto& row) { return row.second.fixed; });
    double move = kNone, turn = kNone;
    for (const auto& [row, figures] : group) {
      if (anyFixed && !figures.fixed) continue;
      if (figures.move > 0.0) move = std::min(move, figures.move);
      if (figures.turn > 0.0) turn = std::min(turn, figures.turn);
    }
    if (move < kNone) worst = std::max(worst, move);
    else if (turn < kNone) worstTurn = std::max(worstTurn, turn);
  }
  // A figure of a movement where anything moves along; else the turn's.
  const bool turn = !(worst > 0.0);
  if (turn) worst = worstTurn;
  const auto sorted = [](std::vector<int>& list) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  };
  sorted(rows);
  sorted(movers);
  if (loop) throw LoopRefusal(caseType, rows, worst, turn);
  const bool plural = rows.size() > 1;
  const std::string what = std::string(supports && parts ? "rigid supports and parts"
                                       : supports        ? (plural ? "rigid supports" : "rigid support")
                                                         : (plural ? "rigid rates of the parts" : "rigid rate of the part"));
  if (movers.empty())
    throw CFormat(
        "In the load case \"%s\" the growth of rigid parts stretches the %s of row%s %s by up to %s, and no "
        "movement of the rest relieves it: a rigid part cannot grow between rigid supports, and the force that would "
        "take has no finite value. Give them the stiffness they have, or let pipe between them take the growth.",
        LoadCaseTitle(caseType), what.c_str(), plural ? "s" : "", RowsText(rows).c_str(), MisfitText(worst, turn).c_str());
  throw CFormat(
      "In the load case \"%s\" the specified displacements of row%s %s%s stretch the %s of row%s %s by up to %s, "
      "and no movement of the rest relieves it: a movement imposed on rigid parts cannot pass what holds them "
      "rigidly, and the force that would take has no finite value. Give them the stiffness they have, or let pipe "
      "between them take the movement.",
      LoadCaseTitle(caseType), movers.size() > 1 ? "s" : "", RowsText(movers).c_str(),
      grew ? " and the growth of rigid parts" : "", what.c_str(), plural ? "s" : "", RowsText(rows).c_str(),
      MisfitText(worst, turn).c_str());
}

// What the holds ask of the offsets g: their strain of it less their
// growth and what the supports' specified displacements impose.
double Misfit(const RigidHold& hold, std::span<const double> g) {
  double misfit = -hold.growth - hold.imposed;
  if (!g.empty())
    for (const auto& [equation, factor] : hold.strain) misfit += factor * g[static_cast<std::size_t>(equation)];
  return misfit;
}

// Once the holds of every pass let the case's movement be: the rounding
// of the stored places and directions that they are left with taken out
// of the offsets (RoundingOffsets.h), so that no 1e12 spring carries it.
// A rigid direction that holds at times is held with them where the
// movement lies across it within `tolerance` (a stop without a gap across
// a growth); where the rest then moves it by more, it holds nothing of
// the rounding and is left out.
void SettleRounding(const Model& model, std::vector<RigidHold> holds, double tolerance) {
  std::vector<double>& g = g_ConstraintOffsets;
  std::vector<char> atTimes(holds.size(), 0);
  for (RigidHold hold : g_Plan.rigidAtTimes) {
    hold.imposed = ImposedAlong(model, hold);
    if (std::fabs(Misfit(hold, g)) > tolerance) continue;
    holds.push_back(std::move(hold));
    atTimes.push_back(1);
  }
  std::map<std::int64_t, std::vector<std::size_t>> groups = GroupsSharingFreedoms(holds);
  std::erase_if(groups, [](const auto& group) { return group.first < 0; });
  const ConstraintMap& map = g_Constraints;
  std::vector<std::pair<std::int64_t, double>> change;
  for (const auto& [key, members] : groups) {
    for (const bool withAtTimes : {true, false}) {
      std::vector<SettlingHold> settling;
      for (const std::size_t k : members) {
        if (atTimes[k] && !withAtTimes) continue;
        SettlingHold hold;
        for (std::size_t i = 0; i < holds[k].freedoms.size(); ++i)
          hold.overFreedoms.emplace_back(holds[k].freedoms[i], holds[k].factors[i]);
        for (const auto& [equation, factor] : holds[k].strain)
          if (map.Mapped(equation)) hold.overOffsets.emplace_back(equation, factor);
        hold.stretch = Misfit(holds[k], g);
        settling.push_back(std::move(hold));
      }
      const Settling settled = SettleHolds(settling, tolerance);
      if (std::any_of(settled.left.begin(), settled.left.end(), [&](double x) { return std::fabs(x) > tolerance; }))
        continue;
      change.insert(change.end(), settled.change.begin(), settled.change.end());
      break;
    }
  }
  if (change.empty()) return;
  if (g.empty()) g.assign(static_cast<std::size_t>(g_StiffnessProfile.equationCount) + 1, 0.0);
  for (const auto& [equation, step] : change) g[static_cast<std::size_t>(equation)] += step;
}

// The rigid parts' growth in a thermal case into g_ConstraintOffsets (left
// empty where nothing grows), the loops' solved freedoms taking what their
// growths ask; throws the refusal of a loop whose growths do not close
// it. Returns the largest growth of a part.
double SetGrowthOffsets(const Model& model, const AnalysisElementList& elements, const CaseLoadSet& loads) {
  const Plan& plan = g_Plan;
  std::vector<Vector3d> offset(static_cast<std::size_t>(model.nodes.count) + 1, Vector3d{});
  double largest = 0.0;
  for (const int child : plan.order) {
    const int parent = plan.parent[static_cast<std::size_t>(child)];
    const Edge& edge = plan.edges[static_cast<std::size_t>(plan.parentEdge[static_cast<std::size_t>(child)])];
    Vector3d at = offset[static_cast<std::size_t>(parent)];
    const double growth = PartGrowth(model, elements, edge, loads);
    const Vector3d axis = Difference(NodePoint(model, edge.b), NodePoint(model, edge.a));
    const double length = Norm(axis);
    if (growth != 0.0 && length > 0.0) {
      // Along the element from its first node to its second.
      const double sign = child == edge.b ? 1.0 : -1.0;
      for (int i = 0; i < 3; ++i) at[static_cast<std::size_t>(i)] += sign * growth * axis[static_cast<std::size_t>(i)] / length;
    }
    offset[static_cast<std::size_t>(child)] = at;
    largest = std::max(largest, std::fabs(growth));
  }
  std::vector<double> closingGrowth(plan.edges.size(), 0.0);
  for (const int k : plan.closing) {
    closingGrowth[static_cast<std::size_t>(k)] = PartGrowth(model, elements, plan.edges[static_cast<std::size_t>(k)], loads);
    largest = std::max(largest, std::fabs(closingGrowth[static_cast<std::size_t>(k)]));
  }
  // A bellows that closes a loop of rigid parts grows too.
  for (const Edge& loose : plan.looseSprings) largest = std::max(largest, std::fabs(PartGrowth(model, elements, loose, loads)));
  if (largest == 0.0) return 0.0;
  std::vector<double>& g = g_ConstraintOffsets;
  g.assign(static_cast<std::size_t>(g_StiffnessProfile.equationCount) + 1, 0.0);
  for (const int child : plan.order) {
    const std::int64_t first = FirstEquation(model, child);
    for (int i = 0; i < 3; ++i) g[static_cast<std::size_t>(first + i)] = offset[static_cast<std::size_t>(child)][static_cast<std::size_t>(i)];
  }
  // What the parts that close loops hold, in the order they were solved:
  // the freedom each was solved for takes what the tree's offsets miss. A
  // direction the rest of its loop holds already must find them agreeing:
  // growths that do not close the loop leave no finite answer.
  for (const LoopHold& hold : plan.holds) {
    double miss = hold.growthShare * closingGrowth[static_cast<std::size_t>(hold.edge)];
    for (const auto& [equation, factor] : hold.strain) miss -= factor * g[static_cast<std::size_t>(equation)];
    if (hold.redundant) {
      if (std::fabs(miss) <= kGrowthShare * largest) continue;
      throw LoopRefusal(loads.caseType, hold.rows, std::fabs(miss), IsTurn(hold.strain));
    }
    for (const auto& [equation, factor] : hold.column) g[static_cast<std::size_t>(equation)] += factor * miss;
  }
  return largest;
}

// What each direction a closing part holds carries, from the residuals r
// (by full equation) of a solution: the tree's freedoms the solved
// directions reach must balance, T_treeᵀ r = Σ overTree λ (the tree's own
// parts do no work on them). A direction the rest of its loop holds too
// carries nothing here.
std::vector<double> LoopForces(const Plan& plan, std::span<const double> r) {
  std::vector<double> lambda(plan.holds.size(), 0.0);
  std::vector<std::size_t> solved;
  for (std::size_t k = 0; k < plan.holds.size(); ++k)
    if (!plan.holds[k].redundant) solved.push_back(k);
  if (solved.empty()) return lambda;
  const std::size_t n = solved.size();
  std::vector<double> N(n * n, 0.0), rhs(n, 0.0);
  for (const auto& [freedom, shares] : plan.loopShares) {
    double b = 0.0;
    for (const auto& [equation, factor] : shares) b += factor * r[static_cast<std::size_t>(equation)];
    std::vector<double> a(n, 0.0);
    for (std::size_t j = 0; j < n; ++j)
      for (const auto& [f, value] : plan.holds[solved[j]].overTree)
        if (f == freedom) a[j] = value;
    for (std::size_t i = 0; i < n; ++i) {
      rhs[i] += a[i] * b;
      for (std::size_t j = 0; j < n; ++j) N[i * n + j] += a[i] * a[j];
    }
  }
  std::vector<double> d, V;
  SmallSymmetricEigen(N, n, d, V);
  double top = 0.0;
  for (const double root : d) top = std::max(top, root);
  for (std::size_t q = 0; q < n; ++q) {
    if (!(d[q] > 1.0e-12 * top)) continue;
    double along = 0.0;
    for (std::size_t i = 0; i < n; ++i) along += V[i * n + q] * rhs[i];
    for (std::size_t i = 0; i < n; ++i) lambda[solved[i]] += V[i * n + q] * along / d[q];
  }
  return lambda;
}

}  // namespace

void PlanRunConstraints(const Model& model, const AnalysisElementList& elements) {
  g_Plan = Plan{};
  Plan& plan = g_Plan;
  const int nodes = model.nodes.count;
  for (int e = 1; e <= elements.count; ++e) {
    const AnalysisElement& element = elements[e];
    const auto kind = static_cast<ElementType>(element.kind);
    if (!IsConstraintKind(kind)) continue;
    Edge edge;
    edge.a = element.node1;
    edge.b = element.node2;
    edge.element = e;
    edge.row = element.row;
    edge.kind = kind;
    plan.edges.push_back(edge);
  }
  for (const auto& [a, b] : elements.mergedNodes) {
    Edge edge;
    edge.a = a;
    edge.b = b;
    plan.edges.push_back(edge);
  }
  for (const JacketCoupling& tie : elements.jacketCouplings) {
    Edge edge;
    edge.a = tie.core;
    edge.b = tie.jacket;
    edge.row = tie.row;
    edge.spider = tie.spider;
    plan.edges.push_back(edge);
  }
  // A stiff support between two nodes of different groups joins them by a
  // relative edge; one within a group adds none.
  std::vector<int> group(static_cast<std::size_t>(nodes) + 1);
  for (int n = 0; n <= nodes; ++n) group[static_cast<std::size_t>(n)] = n;
  const auto find = [&group](int n) {
    while (group[static_cast<std::size_t>(n)] != n)
      n = group[static_cast<std::size_t>(n)] = group[static_cast<std::size_t>(group[static_cast<std::size_t>(n)])];
    return n;
  };
  for (const Edge& edge : plan.edges) group[static_cast<std::size_t>(find(edge.a))] = find(edge.b);
  for (int row = 1; row <= model.rowCount; ++row) {
    const LayoutRow& layout = model.row(row);
    const DataItem* item = layout.item.get();
    if (item == nullptr || !item->HasConnectedNode()) continue;
    std::int32_t connected = 0;
    if (const auto* s = dynamic_cast<const SkewedRestraint*>(item)) connected = s->connectedNode;
    else if (const auto* stop = dynamic_cast<const LimitStop*>(item)) connected = stop->connectedNode;
    else if (const auto* guide = dynamic_cast<const Guide*>(item)) connected = guide->connectedNode;
    const int a = connected != 0 ? FindNodeIndex(model.nodes, connected) : 0, b = layout.endNode;
    if (a < 1 || b < 1 || a > nodes || b > nodes || find(a) == find(b)) continue;
    Edge edge;
    edge.a = a;
    edge.b = b;
    edge.row = row;
    edge.relative = true;
    plan.edges.push_back(edge);
    group[static_cast<std::size_t>(find(a))] = find(b);
  }
  // A spring part with a rigid or a stiff spring joins two groups as an
  // edge; one within a group (a tie rod across a bellows between rigid
  // arms) stays a matrix, and so does a bellows that takes a tee's B31J
  // springs at its ends (they would flex its rigid springs).
  plan.springHeld.assign(static_cast<std::size_t>(elements.count) + 1, 0);
  for (int e = 1; e <= elements.count; ++e) {
    const AnalysisElement& element = elements[e];
    const auto kind = static_cast<ElementType>(element.kind);
    if (!IsSpringPart(kind)) continue;
    const SpringModes modes = ElementSpringModes(model, kind, element.row, element.node1, element.node2);
    bool stiff = false;
    for (std::size_t k = 0; k < 6; ++k) stiff = stiff || modes.rigid[k] || modes.stiffness[k] >= kStiffDirection;
    if (!stiff) continue;
    Edge edge;
    edge.a = element.node1;
    edge.b = element.node2;
    edge.element = e;
    edge.row = element.row;
    edge.kind = kind;
    edge.spring = true;
    if (find(edge.a) == find(edge.b) ||
        (kind == ElementType::Bellows && element.section > 0 &&
         ElementBranchFlexibility(e, model.sections[element.section].outsideDiameter) != nullptr)) {
      plan.looseSprings.push_back(edge);
      continue;
    }
    plan.edges.push_back(edge);
    plan.springHeld[static_cast<std::size_t>(e)] = 1;
    group[static_cast<std::size_t>(find(edge.a))] = find(edge.b);
  }
  plan.parent.assign(static_cast<std::size_t>(nodes) + 1, 0);
  plan.parentEdge.assign(static_cast<std::size_t>(nodes) + 1, -1);
  plan.root.resize(static_cast<std::size_t>(nodes) + 1);
  for (int n = 0; n <= nodes; ++n) plan.root[static_cast<std::size_t>(n)] = n;
  if (plan.edges.empty()) return;
  std::vector<std::vector<int>> touching(static_cast<std::size_t>(nodes) + 1);
  for (std::size_t k = 0; k < plan.edges.size(); ++k) {
    touching[static_cast<std::size_t>(plan.edges[k].a)].push_back(static_cast<int>(k));
    touching[static_cast<std::size_t>(plan.edges[k].b)].push_back(static_cast<int>(k));
  }
  // The independent node of a group is the one that holds it to the
  // ground (an anchor, a restraint, a nozzle, a generic support, a skewed
  // restraint, a stop, a guide or a snubber: their stiffness then stays on
  // its own freedoms, and the growth of the rigid parts moves the nodes
  // that pipe holds, not a stiff support, whose 1e12 times the growth as a
  // load would cost the pipe beside it its digits), else the one most
  // elastic elements reach (the pipe's end, not the tip its rigid arm
  // carries).
  std::vector<int> reach(static_cast<std::size_t>(nodes) + 1, 0);
  for (int e = 1; e <= elements.count; ++e) {
    if (IsConstraintKind(static_cast<ElementType>(elements[e].kind))) continue;
    ++reach[static_cast<std::size_t>(elements[e].node1)];
    ++reach[static_cast<std::size_t>(elements[e].node2)];
  }
  for (int row = 1; row <= model.rowCount; ++row) {
    const LayoutRow& layout = model.row(row);
    const DataType type = layout.dataType;
    if ((type == DataType::Anchor || type == DataType::Restraint || type == DataType::Nozzle ||
         type == DataType::GenericSupport || type == DataType::SkewedRestraint || type == DataType::LimitStop ||
         type == DataType::Guide || type == DataType::Snubber) &&
        layout.endNode >= 1 && layout.endNode <= nodes)
      reach[static_cast<std::size_t>(layout.endNode)] += 1000;
  }
  std::vector<char> seen(static_cast<std::size_t>(nodes) + 1, 0);
  for (int start = 1; start <= nodes; ++start) {
    if (seen[static_cast<std::size_t>(start)] || touching[static_cast<std::size_t>(start)].empty()) continue;
    std::vector<int> group{start};
    seen[static_cast<std::size_t>(start)] = 1;
    for (std::size_t i = 0; i < group.size(); ++i)
      for (const int k : touching[static_cast<std::size_t>(group[i])]) {
        const Edge& edge = plan.edges[static_cast<std::size_t>(k)];
        const int other = edge.a == group[i] ? edge.b : edge.a;
        if (!seen[static_cast<std::size_t>(other)]) {
          seen[static_cast<std::size_t>(other)] = 1;
          group.push_back(other);
        }
      }
    int root = group.front();
    for (const int n : group)
      if (reach[static_cast<std::size_t>(n)] > reach[static_cast<std::size_t>(root)] ||
          (reach[static_cast<std::size_t>(n)] == reach[static_cast<std::size_t>(root)] && n < root))
        root = n;
    std::vector<char> placed(group.size(), 0);
    std::deque<int> queue{root};
    std::vector<char> inTree(static_cast<std::size_t>(nodes) + 1, 0);
    inTree[static_cast<std::size_t>(root)] = 1;
    while (!queue.empty()) {
      const int at = queue.front();
      queue.pop_front();
      for (const int k : touching[static_cast<std::size_t>(at)]) {
        Edge& edge = plan.edges[static_cast<std::size_t>(k)];
        if (edge.tree || plan.parentEdge[static_cast<std::size_t>(at)] == k) continue;
        const int other = edge.a == at ? edge.b : edge.a;
        if (inTree[static_cast<std::size_t>(other)]) continue;
        edge.tree = true;
        inTree[static_cast<std::size_t>(other)] = 1;
        plan.parent[static_cast<std::size_t>(other)] = at;
        plan.parentEdge[static_cast<std::size_t>(other)] = k;
        plan.root[static_cast<std::size_t>(other)] = root;
        plan.order.push_back(other);
        queue.push_back(other);
      }
    }
  }
  // The parts that close loops hold what they hold beside the tree's
  // (BuildRunConstraints); a stiff support between two nodes holds nothing.
  for (std::size_t k = 0; k < plan.edges.size(); ++k)
    if (!plan.edges[k].tree && !plan.edges[k].relative) plan.closing.push_back(static_cast<int>(k));
}

bool SpringPartHeld(int element) {
  return element >= 0 && static_cast<std::size_t>(element) < g_Plan.springHeld.size() &&
         g_Plan.springHeld[static_cast<std::size_t>(element)] != 0;
}

int IndependentNode(int node) {
  if (node < 0 || static_cast<std::size_t>(node) >= g_Plan.root.size()) return node;
  return g_Plan.root[static_cast<std::size_t>(node)];
}

std::vector<std::vector<std::int64_t>> BuildRunConstraints(const Model& model, std::int64_t equationCount) {
  Plan& plan = g_Plan;
  const int nodes = model.nodes.count;
  const std::int64_t E = equationCount;
  std::vector<StiffDirection> directions = SupportDirections(model);
  // The rigid rates of parts that hold in every pass, for the growth they
  // let happen; their strains go over the freedoms once the map is made.
  std::vector<RigidHold> partHolds;
  const auto partHold = [&partHolds](const std::vector<std::pair<std::int64_t, double>>& strain, int row,
                                     std::vector<int> loop) {
    RigidHold hold;
    hold.strain = strain;
    hold.row = row;
    hold.part = true;
    hold.loop = std::move(loop);
    partHolds.push_back(std::move(hold));
  };
  for (std::size_t index = 0; index < plan.looseSprings.size(); ++index) {
    const Edge& loose = plan.looseSprings[index];
    const SpringModes modes = ElementSpringModes(model, loose.kind, loose.row, loose.a, loose.b);
    for (int k = 0; k < 6; ++k) {
      const auto at = static_cast<std::size_t>(k);
      if (!modes.rigid[at] && modes.stiffness[at] < kStiffDirection) continue;
      StiffDirection spring;
      spring.stiffness = modes.stiffness[at];
      spring.always = !modes.comesAndGoes;
      const Vector12d strain = GlobalSpringStrain(modes, k);
      for (const auto& [node, part] : {std::pair{loose.a, 0}, std::pair{loose.b, 6}})
        for (int i = 0; i < 6; ++i)
          if (strain[static_cast<std::size_t>(part + i)] != 0.0)
            spring.strain.emplace_back(FirstEquation(model, node) + i, strain[static_cast<std::size_t>(part + i)]);
      if (modes.rigid[at] && spring.always) {
        // A rigid rate that closes a loop of rigid parts takes what their
        // growths ask of it, a bellows' along its axis less its own.
        partHold(spring.strain, loose.row, ClosedLoop(plan, loose.row));
        if (k == 0 && loose.kind == ElementType::Bellows) partHolds.back().growing = static_cast<int>(index);
      }
      directions.push_back(std::move(spring));
    }
  }
  std::vector<std::vector<std::int64_t>> coupled;
  const bool anyOdd = std::any_of(directions.begin(), directions.end(),
                                  [](const StiffDirection& d) { return d.strain.size() > 1; });
  g_Constraints = ConstraintMap{};
  g_KeptRowEquation = {};
  // The supports that hold rigidly in every pass, for the growth and the
  // specified displacements they let happen (SetConstraintOffsets): a
  // support's movement meets what holds the same node rigidly also where
  // no rigid part joins it to more.
  const auto noteRigidSupports = [&] {
    plan.rigidSupports.clear();
    plan.rigidAtTimes.clear();
    for (const StiffDirection& d : directions) {
      if (d.onFreedoms || d.stiffness < kRigidSupport || (d.always && d.row == 0)) continue;
      RigidHold hold;
      hold.row = d.row;
      hold.strain = d.strain;
      (d.always ? plan.rigidSupports : plan.rigidAtTimes).push_back(std::move(hold));
    }
    plan.rigidSupports.insert(plan.rigidSupports.end(), partHolds.begin(), partHolds.end());
    for (std::vector<RigidHold>* list : {&plan.rigidSupports, &plan.rigidAtTimes})
      for (RigidHold& hold : *list) ReduceHold(hold);
  };
  if (plan.order.empty() && !anyOdd) {
    noteRigidSupports();
    return coupled;
  }
  ConstraintMap& map = g_Constraints;
  StartConstraintMap(map, E);
  // Each node's six rows in freedoms; an independent node's are its own
  // freedoms, until a basis turns them.
  std::vector<std::array<Row, 6>> rows(static_cast<std::size_t>(nodes) + 1);
  std::vector<char> hasRows(static_cast<std::size_t>(nodes) + 1, 0);
  const auto own = [&](int node) {
    std::array<Row, 6> identity;
    const std::int64_t first = FirstEquation(model, node);
    for (int i = 0; i < 6; ++i) identity[static_cast<std::size_t>(i)][first + i] = 1.0;
    return identity;
  };
  const auto rowsOf = [&](int node) -> const std::array<Row, 6>& {
    if (!hasRows[static_cast<std::size_t>(node)]) {
      rows[static_cast<std::size_t>(node)] = own(node);
      hasRows[static_cast<std::size_t>(node)] = 1;
    }
    return rows[static_cast<std::size_t>(node)];
  };
  for (const int child : plan.order) {
    Edge& edge = plan.edges[static_cast<std::size_t>(plan.parentEdge[static_cast<std::size_t>(child)])];
    const int parent = plan.parent[static_cast<std::size_t>(child)];
    edge.free = FreeMovesOf(model, edge);
    const std::array<Row, 6> p = rowsOf(parent);
    std::array<Row, 6> c;
    // u = u_p + θ_p × r, θ = θ_p: the merged nodes' links and the joints
    // meet at one point (r = 0).
    const bool offset =
        edge.element != 0 && (edge.kind == ElementType::Rigid || edge.kind == ElementType::SlipJoint || edge.spring);
    const Vector3d r = offset ? Difference(NodePoint(model, child), NodePoint(model, parent)) : Vector3d{};
    for (int i = 0; i < 6; ++i) c[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(i)];
    AddScaled(c[0], p[4], r[2]), AddScaled(c[0], p[5], -r[1]);
    AddScaled(c[1], p[5], r[0]), AddScaled(c[1], p[3], -r[2]);
    AddScaled(c[2], p[3], r[1]), AddScaled(c[2], p[4], -r[0]);
    const std::int64_t first = FirstEquation(model, child);
    std::array<bool, 6> taken{};
    const std::vector<std::pair<double, bool>> springs = PartSprings(model, edge);
    for (std::size_t m = 0; m < edge.free.size(); ++m) {
      const FreeMove& move = edge.free[m];
      const int slot = NearestSlot(move.direction, move.rotation ? 3 : 0, taken);
      // A joint's or a spring part's stiff spring on its own movement: the
      // turns below keep it on its diagonal.
      if (m < springs.size() && springs[m].first >= kStiffDirection) {
        StiffDirection spring;
        spring.strain = {{first + slot, 1.0}};
        spring.stiffness = springs[m].first;
        spring.always = springs[m].second;
        spring.onFreedoms = true;
        directions.push_back(std::move(spring));
        // A joint's rigid rate holds its turn as a rigid support would.
        if (springs[m].second && springs[m].first >= kRigidSupport && move.rotation) {
          std::vector<std::pair<std::int64_t, double>> turn;
          for (int i = 0; i < 3; ++i) {
            if (move.direction[static_cast<std::size_t>(i)] == 0.0) continue;
            turn.emplace_back(first + 3 + i, move.direction[static_cast<std::size_t>(i)]);
            turn.emplace_back(FirstEquation(model, parent) + 3 + i, -move.direction[static_cast<std::size_t>(i)]);
          }
          partHold(turn, edge.row, {});
        }
      }
      for (int i = 0; i < 3; ++i)
        if (move.direction[static_cast<std::size_t>(i)] != 0.0)
          c[static_cast<std::size_t>(i + (move.rotation ? 3 : 0))][first + slot] += move.direction[static_cast<std::size_t>(i)];
      // A spring part's springs meet at its middle: a turn of the child
      // against its parent swings the child's end by half the arm.
      if (edge.spring && move.rotation) {
        const Vector3d swing = Cross(move.direction, Scaled(r, 0.5));
        for (int i = 0; i < 3; ++i)
          if (swing[static_cast<std::size_t>(i)] != 0.0) c[static_cast<std::size_t>(i)][first + slot] += swing[static_cast<std::size_t>(i)];
      }
    }
    for (int slot = 0; slot < 6; ++slot)
      if (!taken[static_cast<std::size_t>(slot)]) MarkUnusedEquation(map, first + slot);
    rows[static_cast<std::size_t>(child)] = std::move(c);
    hasRows[static_cast<std::size_t>(child)] = 1;
  }
  std::vector<int> nodeAt(static_cast<std::size_t>(E / 6) + 1, 0);
  for (int n = 1; n <= nodes; ++n)
    if (model.nodes[n].equation > 0) nodeAt[static_cast<std::size_t>(model.nodes[n].equation)] = n;
  const auto ownerOf = [&nodeAt](std::int64_t equation) { return nodeAt[static_cast<std::size_t>((equation - 1) / 6 + 1)]; };
  // The parts that close loops: each direction such a part holds is, with
  // the tree's rows in it, a relation among the freedoms. What the rest of
  // the loop holds already leaves none (the terms cancel to rounding);
  // anything else is solved for its largest term, whose freedom then
  // holds nothing: a hinge in a loop of rigid parts is locked whichever
  // part closes the loop.
  plan.holds.clear();
  plan.loopShares.clear();
  const std::vector<std::array<Row, 6>> treeRows = plan.closing.empty() ? std::vector<std::array<Row, 6>>{} : rows;
  const std::vector<char> treeHas = hasRows;
  const auto treeRow = [&](std::int64_t equation) {
    const int node = ownerOf(equation);
    const auto i = static_cast<std::size_t>((equation - 1) % 6);
    if (treeHas[static_cast<std::size_t>(node)]) return treeRows[static_cast<std::size_t>(node)][i];
    return Row{{equation, 1.0}};
  };
  for (const int k : plan.closing) {
    Edge& edge = plan.edges[static_cast<std::size_t>(k)];
    edge.free = FreeMovesOf(model, edge);
    const bool offset = edge.element != 0 && (edge.kind == ElementType::Rigid || edge.kind == ElementType::SlipJoint);
    const Vector3d r = offset ? Difference(NodePoint(model, edge.b), NodePoint(model, edge.a)) : Vector3d{};
    const std::vector<int> loopRows = LoopRows(plan, edge);
    const std::int64_t firstA = FirstEquation(model, edge.a), firstB = FirstEquation(model, edge.b);
    // A stiff spring of a closing joint on a movement it lets go is held
    // on its own diagonal as a support's would be.
    const std::vector<std::pair<double, bool>> springs = PartSprings(model, edge);
    for (std::size_t m = 0; m < edge.free.size() && m < springs.size(); ++m) {
      if (springs[m].first < kStiffDirection) continue;
      StiffDirection spring;
      spring.stiffness = springs[m].first;
      spring.always = springs[m].second;
      const Vector3d& d = edge.free[m].direction;
      for (int i = 0; i < 3; ++i) {
        if (d[static_cast<std::size_t>(i)] == 0.0) continue;
        spring.strain.emplace_back(firstB + 3 + i, d[static_cast<std::size_t>(i)]);
        spring.strain.emplace_back(firstA + 3 + i, -d[static_cast<std::size_t>(i)]);
      }
      if (spring.always && spring.stiffness >= kRigidSupport) partHold(spring.strain, edge.row, loopRows);
      directions.push_back(std::move(spring));
    }
    for (const FreeMove& move : HeldMoves(edge.free)) {
      LoopHold hold;
      hold.edge = k;
      hold.rows = loopRows;
      const Vector3d& d = move.direction;
      const int shift = move.rotation ? 3 : 0;
      for (int i = 0; i < 3; ++i) {
        if (d[static_cast<std::size_t>(i)] == 0.0) continue;
        hold.strain.emplace_back(firstB + shift + i, d[static_cast<std::size_t>(i)]);
        hold.strain.emplace_back(firstA + shift + i, -d[static_cast<std::size_t>(i)]);
      }
      if (!move.rotation) {
        // − d · (θ_a × r) = − θ_a · (r × d)
        const Vector3d c = Cross(r, d);
        for (int i = 0; i < 3; ++i)
          if (c[static_cast<std::size_t>(i)] != 0.0) hold.strain.emplace_back(firstA + 3 + i, -c[static_cast<std::size_t>(i)]);
        if (edge.element != 0 && edge.kind == ElementType::Rigid && Norm(r) > 0.0) hold.growthShare = Dot(d, r) / Norm(r);
      }
      Row over, size;
      for (const auto& [equation, factor] : hold.strain)
        for (const auto& [freedom, value] : rowsOf(ownerOf(equation))[static_cast<std::size_t>((equation - 1) % 6)]) {
          over[freedom] += factor * value;
          size[freedom] += std::fabs(factor * value);
        }
      std::erase_if(over, [&size](const auto& term) { return !(std::fabs(term.second) > 1.0e-9 * size[term.first]); });
      if (over.empty()) {
        hold.redundant = true;
        plan.holds.push_back(std::move(hold));
        continue;
      }
      Row overTree, sizeTree;
      for (const auto& [equation, factor] : hold.strain)
        for (const auto& [freedom, value] : treeRow(equation)) {
          overTree[freedom] += factor * value;
          sizeTree[freedom] += std::fabs(factor * value);
        }
      for (const auto& [freedom, value] : overTree)
        if (std::fabs(value) > 1.0e-9 * sizeTree[freedom]) hold.overTree.emplace_back(freedom, value);
      auto pivot = over.begin();
      for (auto it = over.begin(); it != over.end(); ++it)
        if (std::fabs(it->second) > std::fabs(pivot->second)) pivot = it;
      const std::int64_t solved = pivot->first;
      const double p = pivot->second;
      rowsOf(ownerOf(solved));
      for (int n = 1; n <= nodes; ++n) {
        if (!hasRows[static_cast<std::size_t>(n)]) continue;
        for (int i = 0; i < 6; ++i) {
          Row& row = rows[static_cast<std::size_t>(n)][static_cast<std::size_t>(i)];
          const auto found = row.find(solved);
          if (found == row.end()) continue;
          const double a = found->second / p;
          row.erase(found);
          hold.column.emplace_back(FirstEquation(model, n) + i, a);
          for (const auto& [freedom, value] : over) {
            if (freedom == solved) continue;
            double& term = row[freedom];
            const double before = term;
            term -= a * value;
            if (std::fabs(term) <= 1.0e-12 * (std::fabs(before) + std::fabs(a * value))) row.erase(freedom);
          }
        }
      }
      MarkUnusedEquation(map, solved);
      plan.holds.push_back(std::move(hold));
    }
  }
  for (const LoopHold& hold : plan.holds)
    for (const auto& [freedom, value] : hold.overTree) plan.loopShares[freedom];
  for (auto& [freedom, shares] : plan.loopShares) {
    for (int n = 1; n <= nodes; ++n) {
      if (!treeHas[static_cast<std::size_t>(n)]) continue;
      for (int i = 0; i < 6; ++i) {
        const Row& row = treeRows[static_cast<std::size_t>(n)][static_cast<std::size_t>(i)];
        if (const auto found = row.find(freedom); found != row.end())
          shares.emplace_back(FirstEquation(model, n) + i, found->second);
      }
    }
    if (!treeHas[static_cast<std::size_t>(ownerOf(freedom))]) shares.emplace_back(freedom, 1.0);
  }
  // The stiff directions over the freedoms. Freedoms that stiff
  // directions join make a group, and a group that holds a direction along
  // more than one of its freedoms is turned: an orthonormal basis of the
  // group, its stiffest directions leading, whose vectors become the
  // group's freedoms, each at the equation of its largest term. A stiff
  // support then lies on the diagonals of its own freedoms and no term of
  // it on the freedoms across it.
  std::vector<Row> strains;
  std::vector<std::pair<bool, double>> order;  // of the basis: the supports that always hold first, stiffest first
  std::map<std::int64_t, std::int64_t> joined;  // union-find over freedoms
  const auto find = [&joined](std::int64_t f) {
    while (joined[f] != f) f = joined[f] = joined[joined[f]];
    return f;
  };
  for (const StiffDirection& d : directions) {
    if (d.stiffness < kStiffDirection) continue;
    Row strain;
    for (const auto& [equation, factor] : d.strain) {
      if (d.onFreedoms) {
        strain[equation] += factor;
        continue;
      }
      AddScaled(strain, rowsOf(nodeAt[static_cast<std::size_t>((equation - 1) / 6 + 1)])[static_cast<std::size_t>((equation - 1) % 6)],
                factor);
    }
    std::erase_if(strain, [](const auto& term) { return term.second == 0.0; });
    if (strain.empty()) continue;
    for (const auto& [freedom, factor] : strain)
      if (!joined.contains(freedom)) joined[freedom] = freedom;
    for (const auto& [freedom, factor] : strain) joined[find(freedom)] = find(strain.begin()->first);
    strains.push_back(std::move(strain));
    order.emplace_back(d.always, d.stiffness);
  }
  std::map<std::int64_t, std::vector<std::int64_t>> groups;
  for (const auto& [freedom, parent] : joined) groups[find(freedom)].push_back(freedom);
  for (const auto& group : groups) {
    const std::int64_t key = group.first;
    const std::vector<std::int64_t>& freedoms = group.second;
    const std::size_t n = freedoms.size();
    const auto index = [&freedoms](std::int64_t f) {
      return static_cast<std::size_t>(std::lower_bound(freedoms.begin(), freedoms.end(), f) - freedoms.begin());
    };
    std::vector<std::pair<std::pair<bool, double>, std::vector<double>>> members;
    bool odd = false;
    for (std::size_t k = 0; k < strains.size(); ++k) {
      if (find(strains[k].begin()->first) != key) continue;
      std::vector<double> v(n, 0.0);
      for (const auto& [freedom, factor] : strains[k]) v[index(freedom)] = factor;
      odd = odd || strains[k].size() > 1;
      members.emplace_back(order[k], std::move(v));
    }
    if (!odd) continue;
    std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::vector<double>> basis;
    const auto add = [&basis, n](std::vector<double> v, double floor) {
      double before = 0.0;
      for (const double x : v) before += x * x;
      for (int pass = 0; pass < 2; ++pass)
        for (const std::vector<double>& q : basis) {
          double dot = 0.0;
          for (std::size_t i = 0; i < n; ++i) dot += q[i] * v[i];
          for (std::size_t i = 0; i < n; ++i) v[i] -= dot * q[i];
        }
      double norm = 0.0;
      for (const double x : v) norm += x * x;
      if (basis.size() == n || !(norm > floor * floor * before)) return;
      norm = std::sqrt(norm);
      for (double& x : v) x /= norm;
      basis.push_back(std::move(v));
    };
    for (const auto& member : members) add(member.second, 1.0e-6);
    for (std::size_t i = 0; i < n; ++i) {
      std::vector<double> unit(n, 0.0);
      unit[i] = 1.0;
      add(std::move(unit), 0.5);
    }
    // Basis vector k at the freedom of its largest term not taken yet.
    std::vector<char> taken(n, 0);
    std::vector<std::int64_t> slot(n);
    for (std::size_t k = 0; k < n; ++k) {
      std::size_t best = n;
      for (std::size_t i = 0; i < n; ++i)
        if (!taken[i] && (best == n || std::fabs(basis[k][i]) > std::fabs(basis[k][best]))) best = i;
      taken[best] = 1;
      slot[k] = freedoms[best];
    }
    // Freedom i of the group is Σ_k B(k, i) z(slot k): every row's term on
    // it is turned so.
    const auto turn = [&](Row& row) {
      Row turned;
      for (const auto& [freedom, factor] : row) {
        if (!std::binary_search(freedoms.begin(), freedoms.end(), freedom)) {
          turned[freedom] += factor;
          continue;
        }
        const std::size_t i = index(freedom);
        for (std::size_t k = 0; k < n; ++k)
          if (basis[k][i] != 0.0) turned[slot[k]] += factor * basis[k][i];
      }
      row = std::move(turned);
    };
    for (const std::int64_t f : freedoms) rowsOf(nodeAt[static_cast<std::size_t>((f - 1) / 6 + 1)]);
    for (int n2 = 1; n2 <= nodes; ++n2)
      if (hasRows[static_cast<std::size_t>(n2)])
        for (Row& row : rows[static_cast<std::size_t>(n2)]) turn(row);
  }
  g_KeptRowEquation.assign(static_cast<std::size_t>(E) + 1, 0);
  for (int n = 1; n <= nodes; ++n) {
    if (!hasRows[static_cast<std::size_t>(n)]) continue;
    const std::int64_t first = FirstEquation(model, n);
    bool identity = true;
    for (int i = 0; i < 6; ++i) {
      const Row& row = rows[static_cast<std::size_t>(n)][static_cast<std::size_t>(i)];
      identity = identity && row.size() == 1 && row.begin()->first == first + i && row.begin()->second == 1.0;
    }
    if (identity) continue;
    std::vector<std::int64_t> freedoms;
    for (int i = 0; i < 6; ++i) {
      std::vector<ConstraintTerm> terms;
      for (const auto& [freedom, factor] : rows[static_cast<std::size_t>(n)][static_cast<std::size_t>(i)]) {
        if (factor == 0.0) continue;
        terms.push_back({freedom, factor});
        freedoms.push_back(freedom);
      }
      AddConstraintRow(map, first + i, terms);
    }
    std::sort(freedoms.begin(), freedoms.end());
    freedoms.erase(std::unique(freedoms.begin(), freedoms.end()), freedoms.end());
    coupled.push_back(std::move(freedoms));
    if (plan.parent[static_cast<std::size_t>(n)] != 0)
      for (int i = 0; i < 6; ++i) g_KeptRowEquation[static_cast<std::size_t>(first + i)] = 1;
  }
  // The loops' shares are recovered from the residuals of their equations.
  for (const auto& [freedom, shares] : plan.loopShares)
    for (const auto& [equation, factor] : shares) g_KeptRowEquation[static_cast<std::size_t>(equation)] = 1;
  noteRigidSupports();
  return coupled;
}

void ReleaseRunConstraints() { g_Plan = Plan{}; }

void SetConstraintOffsets(const Model& model, const AnalysisElementList& elements, const CaseLoadSet& loads) {
  g_ConstraintOffsets.clear();
  const Plan& plan = g_Plan;
  // What the supports' specified displacements impose is checked in every
  // case that applies them (thermal, seismic anchor movement, settlement),
  // the growth of the rigid parts in the thermal ones.
  const std::vector<RigidHold> holds = CaseHolds(model, elements, loads);
  const double imposed = LargestImposed(holds);
  const double largest = loads.thermal && !plan.order.empty() ? SetGrowthOffsets(model, elements, loads) : 0.0;
  if (largest == 0.0 && imposed == 0.0) return;
  CheckHoldsLetGrow(holds, g_ConstraintOffsets, std::max(largest, imposed), loads.caseType);
  SettleRounding(model, holds, kGrowthShare * std::max(largest, imposed));
}

void CheckReachedHoldsLetGrow(const Model& model, const AnalysisElementList& elements) {
  const std::span<const double> g = g_ConstraintOffsets;
  const CaseLoadSet loads = CurrentCaseLoadSet(model);
  std::vector<RigidHold> holds = CaseHolds(model, elements, loads);
  const double largest = std::max(g.empty() ? 0.0 : LargestGrowth(model, elements, loads), LargestImposed(holds));
  if (largest == 0.0) return;
  for (const IteratingRow& entry : IteratingRows())
    for (const RunPreparedSupport* state : {entry.itemState, entry.elementState}) {
      if (state == nullptr) continue;
      for (const StateHold& held : state->HoldsInState(entry.row)) {
        RigidHold hold;
        if (held.stiffness < kRigidSupport || !StateStrain(model, held, hold)) continue;
        hold.rest = held.rest;
        hold.row = entry.row;
        hold.part = state == entry.elementState;
        if (hold.part) hold.loop = ClosedLoop(g_Plan, entry.row);
        ReduceHold(hold);
        holds.push_back(std::move(hold));
      }
    }
  CheckHoldsLetGrow(holds, g, largest, loads.caseType);
}

void RecoverConstraintForces(const Model& model, const AnalysisElementList& elements, const ConstraintRecovery& from) {
  ElementForceRun& run = g_ElementForceRun;
  run.constraintForces.clear();
  run.constrained.clear();
  const Plan& plan = g_Plan;
  if (plan.order.empty()) return;
  const std::span<const double> u = from.movement;
  const std::size_t size = u.size();
  const auto at = [](std::span<const double> v, std::size_t e) { return e < v.size() ? v[e] : 0.0; };
  // What the constraints hold at a dependent node's equation: the loads
  // there and a mode's inertia, less what the full stiffness takes of the
  // movement. The loads as assembled carry −K g of the offsets already, so
  // the stiffness acts here on the movement beyond the offsets: taking it
  // on the whole movement would count the growth of the rigid parts twice.
  std::vector<double> r(size, 0.0);
  for (std::size_t e = 1; e < size; ++e) {
    if (e >= g_KeptRowEquation.size() || !g_KeptRowEquation[e]) continue;
    r[e] = at(from.loads, e) + from.omegaSquared * at(from.masses, e) * u[e];
  }
  for (const FullStiffnessTerm& term : from.rows) {
    const auto other = static_cast<std::size_t>(term.other);
    r[static_cast<std::size_t>(term.equation)] -= term.value * (u[other] - at(from.offsets, other));
  }
  // The parts that close loops take from their nodes what the movements
  // they lock leave unbalanced (a hinge's turn in a loop of rigid parts is
  // held by the loop, not by the hinge); what the rest of a loop holds too
  // the tree's parts carry.
  const std::vector<double> held = LoopForces(plan, r);
  for (std::size_t k = 0; k < plan.holds.size(); ++k)
    for (const auto& [equation, factor] : plan.holds[k].strain) r[static_cast<std::size_t>(equation)] -= factor * held[k];
  // From the ends of the chains to their independent nodes: what a part
  // carries at its dependent node is what that node and everything beyond
  // it leave unbalanced.
  std::vector<Vector6d> carried(static_cast<std::size_t>(model.nodes.count) + 1, Vector6d{});
  for (const int node : plan.order) {
    const std::int64_t first = FirstEquation(model, node);
    for (int i = 0; i < 6; ++i) carried[static_cast<std::size_t>(node)][static_cast<std::size_t>(i)] += r[static_cast<std::size_t>(first + i)];
  }
  for (auto it = plan.order.rbegin(); it != plan.order.rend(); ++it) {
    const int node = *it, parent = plan.parent[static_cast<std::size_t>(node)];
    if (plan.parent[static_cast<std::size_t>(parent)] == 0) continue;
    const Vector6d moved = Transfer(carried[static_cast<std::size_t>(node)], NodePoint(model, node), NodePoint(model, parent));
    for (int i = 0; i < 6; ++i) carried[static_cast<std::size_t>(parent)][static_cast<std::size_t>(i)] += moved[static_cast<std::size_t>(i)];
  }
  run.constraintForces.assign(static_cast<std::size_t>(elements.count) + 1, Vector12d{});
  run.constrained.assign(static_cast<std::size_t>(elements.count) + 1, 0);
  for (const Edge& edge : plan.edges) {
    if (edge.element == 0) continue;
    run.constrained[static_cast<std::size_t>(edge.element)] = 1;
    if (!edge.tree) continue;
    const int child = plan.parentEdge[static_cast<std::size_t>(edge.b)] >= 0 &&
                              plan.parent[static_cast<std::size_t>(edge.b)] == edge.a
                          ? edge.b
                          : edge.a;
    const int parent = child == edge.b ? edge.a : edge.b;
    const Vector6d atChild = carried[static_cast<std::size_t>(child)];
    const Vector6d moved = Transfer(atChild, NodePoint(model, child), NodePoint(model, parent));
    Vector12d& forces = run.constraintForces[static_cast<std::size_t>(edge.element)];
    const bool childFirst = child == edge.a;
    for (int i = 0; i < 6; ++i) {
      forces[static_cast<std::size_t>(i + (childFirst ? 0 : 6))] = atChild[static_cast<std::size_t>(i)];
      forces[static_cast<std::size_t>(i + (childFirst ? 6 : 0))] = -moved[static_cast<std::size_t>(i)];
    }
  }
  for (std::size_t k = 0; k < plan.holds.size(); ++k) {
    const Edge& edge = plan.edges[static_cast<std::size_t>(plan.holds[k].edge)];
    if (edge.element == 0) continue;
    const std::int64_t firstA = FirstEquation(model, edge.a), firstB = FirstEquation(model, edge.b);
    Vector12d& forces = run.constraintForces[static_cast<std::size_t>(edge.element)];
    const bool aFirst = elements[edge.element].node1 == edge.a;
    for (const auto& [equation, factor] : plan.holds[k].strain) {
      const bool atA = equation >= firstA && equation < firstA + 6;
      const std::int64_t i = equation - (atA ? firstA : firstB);
      forces[static_cast<std::size_t>(i + (atA == aFirst ? 0 : 6))] += factor * held[k];
    }
  }
}
