// The global system of the current step; see GlobalSystem.h.
#include "kindbase/GlobalSystem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "kindbase/RigidHoldNotes.h"
#include "model/Nodes.h"
#include "services/Assert.h"

SkylineProfile g_StiffnessProfile;
std::vector<double> StiffnessValues;
std::vector<double> g_DisplacementVector;
std::vector<double> g_MassVector;
BinaryFile* g_ResultsFile = nullptr;
ConstraintMap g_Constraints;
std::vector<double> g_ConstraintOffsets;
std::vector<char> g_KeptRowEquation;
std::vector<FullStiffnessTerm> g_FullRows;

namespace {

// The directed springs kept for the end of the assembly, by support; and
// what the last finish did, in its order: the springs added as they are
// (over the constraints' freedoms), then each turned support's turn and
// springs (over the freedoms turned so far).
std::vector<std::vector<DirectedSpring>> g_PendingSprings;
// A spring already reduced to the freedoms, kept so FinishAsSolved can add it to another matrix
// without reducing it again.
struct FinishedSpring {
  double stiffness = 0.0;
  FreedomStrain strain;
};
struct FinishedTurn {
  std::vector<FreedomTurn> turns;  // by node; none where the freedoms could not be turned
  std::vector<FinishedSpring> springs;
};
std::vector<FinishedSpring> g_SpringsAsTheyAre;
std::vector<FinishedTurn> g_FinishedTurns;
// The turns of the freedoms of the system last finished, in their order.
std::vector<FreedomTurn> g_Turns;

// Clearing g_Turns here means ReduceLoads, ExpandSolution and ReduceSolvedStrain turn nothing
// until a later FinishDirectedSprings records turns again.
void ClearDirectedSprings() {
  g_PendingSprings.clear();
  g_SpringsAsTheyAre.clear();
  g_FinishedTurns.clear();
  g_Turns.clear();
}

}  // namespace

// Slot 0 of each array is unused, so 12 equations give vectors of 13. The constraints and offsets
// are left as they are.
void AllocateGlobalSystem(SkylineProfile profile) {
  g_StiffnessProfile = std::move(profile);
  StiffnessValues.assign(static_cast<std::size_t>(g_StiffnessProfile.nme) + 1, 0.0);
  g_DisplacementVector.assign(static_cast<std::size_t>(g_StiffnessProfile.equationCount) + 1, 0.0);
  g_MassVector.assign(g_DisplacementVector.size(), 0.0);
}

// Also empties the constraints, offsets and kept rows, so the next run starts from none.
void ReleaseGlobalSystem() {
  g_StiffnessProfile = SkylineProfile{};
  StiffnessValues = {};
  g_DisplacementVector = {};
  g_MassVector = {};
  g_Constraints = ConstraintMap{};
  g_ConstraintOffsets = {};
  g_KeptRowEquation = {};
  g_FullRows = {};
  ClearDirectedSprings();
}

void ClearGlobalStiffness() {
  std::fill(StiffnessValues.begin(), StiffnessValues.end(), 0.0);
  for (const std::int64_t e : g_Constraints.unused) StiffnessValues[static_cast<std::size_t>(g_StiffnessProfile.DiagonalAddress[e])] = 1.0;
  g_FullRows.clear();
  // Clearing the directed springs here also drops the turns of the last finish.
  ClearDirectedSprings();
}

LocationVector NodeLocationVector(const NodeTable& nodes, int nodeIndex) {
  LocationVector vector;
  vector.count = kDofPerNode;
  if (nodeIndex < 1 || nodeIndex > nodes.count) return vector;
  const std::int32_t position = nodes[nodeIndex].equation;
  if (position <= 0) return vector;
  // Position 3 gives equations 13 to 18. An index out of range, or a position of 0 or less, leaves
  // all six at 0 with the count still six.
  for (int i = 0; i < kDofPerNode; ++i) vector.equation[static_cast<std::size_t>(i)] = kDofPerNode * (position - 1) + i + 1;
  return vector;
}

namespace {

// The terms AddToGlobalStiffness adds, in its order.
void LogSupportMatrix(SystemTermLog& log, const ElementMatrixPacked& packed, const LocationVector& vector) {
  const std::int32_t n = std::min(vector.count, packed.n);
  const auto& DA = g_StiffnessProfile.DiagonalAddress;
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t q = vector.equation[static_cast<std::size_t>(i - 1)];
    if (q == 0) continue;
    for (std::int32_t j = 1; j <= n; ++j) {
      const std::int32_t r = vector.equation[static_cast<std::size_t>(j - 1)];
      // Only pairs with q ≥ r are logged, the one triangle the profile stores: column q, row r, at
      // DiagonalAddress[q] + q − r. For example, q = 5, r = 3 lands at DA[5] + 2.
      if (r == 0 || q < r) continue;
      const auto term = static_cast<std::size_t>(PackedIndex(packed.n, std::min(i, j), std::max(i, j)));
      log.stiffness.push_back({DA[static_cast<std::size_t>(q)] + q - r, packed.value[term], log.row});
    }
  }
}

// Takes 0-based indices and reads the symmetric packed store, so (2, 0) and (0, 2) give the same
// term.
double PackedTerm(const ElementMatrixPacked& packed, std::int32_t i, std::int32_t j) {
  return packed.value[static_cast<std::size_t>(PackedIndex(packed.n, std::min(i, j) + 1, std::max(i, j) + 1))];
}

// What a matrix at a location that reaches a constrained equation adds
// beside its terms in the freedoms: −K g into the loads, and the rows of
// the constrained nodes kept by full equation.
void KeepConstrainedTerms(const ElementMatrixPacked& packed, const LocationVector& vector) {
  const std::int32_t n = std::min(vector.count, packed.n);
  const auto equation = [&vector](std::int32_t i) { return static_cast<std::int64_t>(vector.equation[static_cast<std::size_t>(i)]); };
  if (!g_ConstraintOffsets.empty()) {
    bool offset = false;
    // The offset loads are formed only when at least one of the matrix's equations carries a
    // nonzero offset.
    for (std::int32_t j = 0; j < n && !offset; ++j) offset = equation(j) != 0 && g_ConstraintOffsets[static_cast<std::size_t>(equation(j))] != 0.0;
    for (std::int32_t i = 0; offset && i < n; ++i) {
      if (equation(i) == 0) continue;
      double sum = 0.0;
      for (std::int32_t j = 0; j < n; ++j)
        if (equation(j) != 0) sum += PackedTerm(packed, i, j) * g_ConstraintOffsets[static_cast<std::size_t>(equation(j))];
      // −Σ K_ij g_j: a term of 1000 against an offset of 0.01 puts −10 at equation i. Under a
      // probe, AddLoadTerm drops it.
      AddLoadTerm(static_cast<std::int32_t>(equation(i)), -sum);
    }
  }
  if (g_KeptRowEquation.empty()) return;
  for (std::int32_t i = 0; i < n; ++i) {
    if (equation(i) == 0 || !g_KeptRowEquation[static_cast<std::size_t>(equation(i))]) continue;
    // Every column j of a kept row is stored, on both sides of the diagonal, tagged with the log's
    // row when a log is current.
    for (std::int32_t j = 0; j < n; ++j) {
      if (equation(j) == 0) continue;
      const FullStiffnessTerm term{equation(i), equation(j), PackedTerm(packed, i, j), g_SystemTermLog != nullptr ? g_SystemTermLog->row : 0};
      g_FullRows.push_back(term);
      if (g_SystemTermLog != nullptr) g_SystemTermLog->fullRows.push_back(term);
    }
  }
}

// A matrix at a location that reaches a constrained equation: Tᵀ K T into
// the freedoms, and what KeepConstrainedTerms keeps.
void AddMappedMatrix(const ElementMatrixPacked& packed, const LocationVector& vector) {
  // The buffer is static and refilled by each call, so its storage is reused from one element to
  // the next.
  static std::vector<ValueTerm> terms;
  const SolverStatus status = MappedMatrixTerms(g_StiffnessProfile, g_Constraints, packed, vector, terms);
  QV_ASSERT(status.fault == SolverFault::None);
  // The mapped terms come as positions in StiffnessValues and are added and logged as they are.
  for (const ValueTerm& term : terms) StiffnessValues[static_cast<std::size_t>(term.position)] += term.value;
  if (g_SystemTermLog != nullptr)
    for (const ValueTerm& term : terms) g_SystemTermLog->stiffness.push_back({term.position, term.value, g_SystemTermLog->row});
  KeepConstrainedTerms(packed, vector);
}

}  // namespace

SystemTermLog* g_SystemTermLog = nullptr;

namespace {

// While set, support matrices and directed springs go to the probe, and AddLoadTerm drops load
// terms; masses still go in.
SupportProbe g_Probe = nullptr;
void* g_ProbeContext = nullptr;

}  // namespace

void SetSupportProbe(SupportProbe probe, void* context) {
  g_Probe = probe;
  g_ProbeContext = context;
}

void AddSupportMatrix(const ElementMatrixPacked& packed, const LocationVector& vector, bool byTerm) {
  // The probe check comes first, so a probed matrix is neither noted as rigid nor added.
  if (g_Probe != nullptr) {
    g_Probe(g_ProbeContext, packed, vector);
    return;
  }
  NoteRigidSupportMatrix(packed, vector, byTerm);
  AddElementMatrix(packed, vector);
}

void AddElementMatrix(const ElementMatrixPacked& packed, const LocationVector& vector) {
  for (std::int32_t equation : vector.equation) QV_ASSERT(equation <= g_StiffnessProfile.equationCount);
  // A location that reaches a constrained equation goes through the constraint map. Only an
  // unmapped one is added directly and logged by LogSupportMatrix.
  if (LocationIsMapped(g_Constraints, vector)) {
    AddMappedMatrix(packed, vector);
    return;
  }
  const SolverStatus status = AddToGlobalStiffness(StiffnessValues, g_StiffnessProfile, packed, vector);
  QV_ASSERT(status.fault == SolverFault::None);
  if (g_SystemTermLog != nullptr) LogSupportMatrix(*g_SystemTermLog, packed, vector);
}

void ReduceLoads(std::span<double> V) {
  ReduceVector(g_Constraints, V);
  // Constraints go first, then turns in the order recorded; ExpandSolution undoes them in reverse.
  for (const FreedomTurn& turn : g_Turns) TurnIn(V, turn);
}

void ExpandSolution(std::span<double> V) {
  for (auto turn = g_Turns.rbegin(); turn != g_Turns.rend(); ++turn) TurnOut(V, *turn);
  ExpandVector(g_Constraints, V);
  if (g_ConstraintOffsets.empty()) return;
  // Slot 0 is skipped. An offset of 0.002 at equation 7 adds 0.002 to the solved V[7].
  for (std::size_t e = 1; e < V.size() && e < g_ConstraintOffsets.size(); ++e) V[e] += g_ConstraintOffsets[e];
}

void AddLoadTerm(std::int32_t equation, double value) {
  if (equation == 0 || g_Probe != nullptr) return;
  QV_ASSERT(equation > 0 && static_cast<std::size_t>(equation) < g_DisplacementVector.size());
  g_DisplacementVector[static_cast<std::size_t>(equation)] += value;
  if (g_SystemTermLog != nullptr) g_SystemTermLog->loads.push_back({equation, value, g_SystemTermLog->row});
}

void AddMassTerm(std::int32_t equation, double value) {
  if (equation == 0) return;
  QV_ASSERT(equation > 0 && static_cast<std::size_t>(equation) < g_MassVector.size());
  g_MassVector[static_cast<std::size_t>(equation)] += value;
}

// The same vector holds the loads until the solve, so before it this returns the assembled load.
double SolvedValue(std::int32_t equation) {
  if (equation == 0) return 0.0;
  QV_ASSERT(equation > 0 && static_cast<std::size_t>(equation) < g_DisplacementVector.size());
  return g_DisplacementVector[static_cast<std::size_t>(equation)];
}

void ReduceSolvedStrain(std::vector<std::int64_t>& equations, std::vector<double>& values) {
  ReduceStrain(g_Constraints, equations, values);
  if (g_Turns.empty()) return;
  // The vectors are moved into the strain and back, so the caller's equations and values end up
  // over the freedoms without a copy.
  FreedomStrain strain{std::move(equations), std::move(values)};
  for (const FreedomTurn& turn : g_Turns) TurnIn(strain, turn);
  equations = std::move(strain.freedom);
  values = std::move(strain.value);
}

namespace {

// Adds stiffness · s sᵀ at the freedoms of s.
void AddOnFreedoms(std::span<double> A, double stiffness, const FreedomStrain& s) {
  const auto& DA = g_StiffnessProfile.DiagonalAddress;
  for (std::size_t a = 0; a < s.freedom.size(); ++a)
    for (std::size_t b = 0; b < s.freedom.size(); ++b) {
      const std::int64_t i = s.freedom[a], j = s.freedom[b];
      // Pairs with i > j are skipped, so each off-diagonal goes in once into the upper store at
      // DA[j] + (j − i). Freedoms {4, 9} with values {1, −1} add k at (4,4) and (9,9) and −k at
      // (4,9).
      if (i > j) continue;
      QV_ASSERT(j - i <= g_StiffnessProfile.columnHeight[static_cast<std::size_t>(j)]);
      A[static_cast<std::size_t>(DA[static_cast<std::size_t>(j)] + (j - i))] += stiffness * s.value[a] * s.value[b];
    }
}

FreedomStrain FreedomStrainOf(const DirectedSpring& spring) {
  FreedomStrain s;
  for (std::int32_t i = 0; i < spring.location.count; ++i) {
    const std::int32_t q = spring.location.equation[static_cast<std::size_t>(i)];
    if (q == 0 || spring.strain[static_cast<std::size_t>(i)] == 0.0) continue;
    s.freedom.push_back(q);
    s.value.push_back(spring.strain[static_cast<std::size_t>(i)]);
  }
  // Reduced through the constraints and whatever turns g_Turns holds at the call. Inside
  // FinishDirectedSprings these are the turns of earlier supports in the same finish.
  ReduceSolvedStrain(s.freedom, s.value);
  return s;
}

ElementMatrixPacked PackedOf(const DirectedSpring& spring) {
  ElementMatrixPacked packed;
  packed.n = spring.location.count;
  // The rank-one stiffness · s sᵀ, upper triangle only: stiffness 100 with strain (1, −1) gives
  // 100, −100, 100.
  for (std::int32_t i = 1; i <= packed.n; ++i)
    for (std::int32_t j = i; j <= packed.n; ++j)
      packed.value[static_cast<std::size_t>(PackedIndex(packed.n, i, j))] =
          spring.stiffness * spring.strain[static_cast<std::size_t>(i - 1)] * spring.strain[static_cast<std::size_t>(j - 1)];
  return packed;
}

}  // namespace

void AddDirectedSprings(const std::vector<DirectedSpring>& springs) {
  if (g_Probe != nullptr) {
    for (const DirectedSpring& spring : springs) AddSupportMatrix(PackedOf(spring), spring.location);
    return;
  }
  // A copy is kept until FinishDirectedSprings.
  g_PendingSprings.push_back(springs);
}

void FinishDirectedSprings(bool turn) {
  // The pending lists are taken before ClearDirectedSprings, which would otherwise drop them along
  // with the last finish's records.
  std::vector<std::vector<DirectedSpring>> pending = std::exchange(g_PendingSprings, {});
  ClearDirectedSprings();
  // The springs that stay as they are go in first, so that a turn takes
  // them with the rest of the matrix.
  std::vector<const std::vector<DirectedSpring>*> turnable;
  for (const std::vector<DirectedSpring>& springs : pending) {
    // With turn set, every support goes to the turning pass. Otherwise each spring is added
    // unturned and its reduced strain kept for FinishAsSolved.
    if (turn) {
      turnable.push_back(&springs);
      continue;
    }
    for (const DirectedSpring& spring : springs) {
      g_SpringsAsTheyAre.push_back({spring.stiffness, FreedomStrainOf(spring)});
      AddSupportMatrix(PackedOf(spring), spring.location);
    }
  }
  for (const std::vector<DirectedSpring>* springs : turnable) {
    FinishedTurn finished;
    std::vector<FreedomStrain> strains;
    for (const DirectedSpring& spring : *springs) strains.push_back(FreedomStrainOf(spring));
    // Each node's freedoms are turned on their own, to its part of the
    // springs: a spring between two nodes then lies along one freedom of
    // each, as a stop's along an axis does.
    std::map<std::int64_t, std::vector<FreedomStrain>> parts;
    for (std::size_t k = 0; k < strains.size(); ++k)
      for (std::size_t t = 0; t < strains[k].freedom.size(); ++t) {
        // Freedoms 1 to 6 fall in part 0 and 7 to 12 in part 1. Each part is sized to all the
        // springs, so part[k] stays spring k's, empty where that spring misses the node.
        std::vector<FreedomStrain>& part = parts[(strains[k].freedom[t] - 1) / kDofPerNode];
        part.resize(strains.size());
        part[k].freedom.push_back(strains[k].freedom[t]);
        part[k].value.push_back(strains[k].value[t]);
      }
    for (const auto& [node, part] : parts) {
      FreedomTurn turned = TurnAlong(part);
      // Freedoms another support's springs were turned to stay as they are.
      bool free = turned.freedoms.size() > 1 && TurnFits(g_StiffnessProfile, turned);
      for (const FreedomTurn& earlier : g_Turns)
        for (const std::int64_t f : turned.freedoms)
          free = free && !std::binary_search(earlier.freedoms.begin(), earlier.freedoms.end(), f);
      // A part of one freedom, one the profile cannot turn, or one overlapping an earlier turn is
      // skipped; std::binary_search needs each earlier turn's freedoms sorted.
      if (!free) continue;
      // The matrix is turned before this support's springs go in, so they are added on the turned
      // freedoms. Every strain of the support, other nodes' parts included, is turned too.
      TurnMatrix(StiffnessValues, g_StiffnessProfile, turned);
      for (FreedomStrain& strain : strains) TurnIn(strain, turned);
      finished.turns.push_back(turned);
      g_Turns.push_back(std::move(turned));
    }
    for (std::size_t k = 0; k < strains.size(); ++k) {
      // What rounding left of a strain beside the freedoms turned to it.
      FreedomStrain& strain = strains[k];
      double largest = 0.0;
      for (const double value : strain.value) largest = std::max(largest, std::fabs(value));
      // Below 1e-12 of the strain's largest value a term is dropped: beside 1, 3e-13 becomes 0.
      for (double& value : strain.value)
        if (std::fabs(value) < 1.0e-12 * largest) value = 0.0;
      AddOnFreedoms(StiffnessValues, (*springs)[k].stiffness, strain);
      // Offset loads and kept rows use the spring's unturned full-equation matrix, since both stay
      // by full equation.
      if (LocationIsMapped(g_Constraints, (*springs)[k].location))
        KeepConstrainedTerms(PackedOf((*springs)[k]), (*springs)[k].location);
      finished.springs.push_back({(*springs)[k].stiffness, std::move(strain)});
    }
    g_FinishedTurns.push_back(std::move(finished));
  }
}

void FinishAsSolved(std::span<double> matrix) {
  // Replays the last finish in its order: the unturned springs, then for each support its turns
  // followed by its springs, on the strains already reduced.
  for (const FinishedSpring& spring : g_SpringsAsTheyAre) AddOnFreedoms(matrix, spring.stiffness, spring.strain);
  for (const FinishedTurn& finished : g_FinishedTurns) {
    for (const FreedomTurn& turn : finished.turns) TurnMatrix(matrix, g_StiffnessProfile, turn);
    for (const FinishedSpring& spring : finished.springs) AddOnFreedoms(matrix, spring.stiffness, spring.strain);
  }
}
