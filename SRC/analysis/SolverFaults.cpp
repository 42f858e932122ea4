// The messages of refused static systems and the free springs' check; see
// SolverFaults.h.
#include "analysis/SolverFaults.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "kindbase/FreeSprings.h"
#include "kindbase/GlobalSystem.h"
#include "model/AnalysisElements.h"
#include "model/Model.h"
#include "model/Nodes.h"
#include "services/NumberFormat.h"

namespace {

constexpr const char* kNotPositiveDefinite = "Stiffness matrix is not positive definite";
constexpr const char* kIllConditioned = "Stiffness matrix is too ill-conditioned to trust the results";
// What the rest of the model holds across the free springs, as a share of
// their own stiffness, below which they alone hold it.
constexpr double kHeldShare = 1.0e-3;
constexpr std::int32_t kSolvedTogether = 8;
// What a free spring of such a movement may carry (lb or in-lb, its
// movement times its stiffness of 1) and still be said to carry nothing,
// and the share of the movement's largest spring that counts it in.
constexpr double kCarried = 1.0e-3;
constexpr double kPartOf = 1.0e-2;

std::string NodeText(const Model& model, std::int32_t node) {
  if (node < 1 || node > model.nodes.count) return "?";
  return NodeNumberText(model.nodes[node].id);
}

std::int32_t PositionOf(const Model& model, int node) {
  return node >= 1 && node <= model.nodes.count ? model.nodes[node].equation : 0;
}

// The element at the positions of both equations, else at the one whose
// terms swamp the other's; 0 for none.
int ElementBeside(const Model& model, const AnalysisElementList& elements, std::int64_t equation,
                  std::int64_t related) {
  const std::int32_t at = EquationPosition(equation), swamping = EquationPosition(related);
  int best = 0, bestScore = 0;
  for (int e = 1; e <= elements.count; ++e) {
    const std::int32_t p1 = PositionOf(model, elements[e].node1), p2 = PositionOf(model, elements[e].node2);
    const int score = (p1 == swamping || p2 == swamping ? 2 : 0) + (p1 == at || p2 == at ? 1 : 0);
    if (score > bestScore) best = e, bestScore = score;
  }
  return best;
}

}  // namespace

std::string SolverFaultMessage(const Model& model, const AnalysisElementList& elements, const SolverStatus& status) {
  std::vector<std::int32_t> positions(static_cast<std::size_t>(model.nodes.count) + 1, 0);
  for (int node = 1; node <= model.nodes.count; ++node) positions[static_cast<std::size_t>(node)] = PositionOf(model, node);
  const NodeNumberTextFn nodeText = [&model](std::int32_t node) { return NodeText(model, node); };
  std::string text = NotPositiveDefiniteMessage(status.equation, positions, nodeText);
  if (status.fault != SolverFault::IllConditioned) return text;
  text.replace(0, std::string(kNotPositiveDefinite).size(), kIllConditioned);
  if (const int e = ElementBeside(model, elements, status.equation, status.related); e != 0)
    text += "\nBeside the element from node " + NodeText(model, elements[e].node1) + " to node " +
            NodeText(model, elements[e].node2);
  return text;
}

std::vector<SoftSpring> FreeSpringTerms(const Model& model) {
  std::vector<SoftSpring> terms;
  for (const FreeSpring& spring : FreeSprings()) {
    SoftSpring soft;
    soft.stiffness = spring.stiffness;
    const int first = spring.rotation ? 3 : 0;
    for (const auto& [node, sign] : {std::pair{spring.node1, -1.0}, std::pair{spring.node2, 1.0}}) {
      const LocationVector v = NodeLocationVector(model.nodes, node);
      for (int d = 0; d < 3; ++d) {
        const std::int32_t q = v.equation[static_cast<std::size_t>(first + d)];
        if (q == 0 || spring.direction[d] == 0.0) continue;
        soft.equation[static_cast<std::size_t>(soft.count)] = q;
        soft.value[static_cast<std::size_t>(soft.count++)] = sign * spring.direction[d];
      }
    }
    terms.push_back(soft);
  }
  return terms;
}

void CheckFreeSprings(const Model& model) {
  const std::vector<SoftSpring> springs = FreeSpringTerms(model);
  const auto n = static_cast<std::int32_t>(springs.size());
  if (n == 0) return;
  const std::int64_t E = g_StiffnessProfile.equationCount;
  const auto strain = [](const SoftSpring& s, std::span<const double> u, std::int32_t stride, std::int32_t r) {
    double sum = 0.0;
    for (std::int32_t t = 0; t < s.count; ++t)
      sum += s.value[static_cast<std::size_t>(t)] * u[static_cast<std::size_t>(s.equation[static_cast<std::size_t>(t)] * stride + r)];
    return sum;
  };
  // G = S^1/2 E' K^-1 E S^1/2, E the springs' strains: its largest
  // eigenvalue is 1 / (1 + what the rest holds across them over their own
  // stiffness).
  std::vector<double> G(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0);
  const auto at = [n](std::int32_t i, std::int32_t j) { return static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j); };
  for (std::int32_t first = 0; first < n; first += kSolvedTogether) {
    const std::int32_t count = std::min(kSolvedTogether, n - first);
    std::vector<double> V(static_cast<std::size_t>((E + 1) * count), 0.0);
    for (std::int32_t r = 0; r < count; ++r) {
      const SoftSpring& s = springs[static_cast<std::size_t>(first + r)];
      for (std::int32_t t = 0; t < s.count; ++t)
        V[static_cast<std::size_t>(s.equation[static_cast<std::size_t>(t)] * count + r)] += s.value[static_cast<std::size_t>(t)];
    }
    if (!SolveSeveral(StiffnessValues, g_StiffnessProfile, V, count).Ok()) return;
    for (std::int32_t r = 0; r < count; ++r)
      for (std::int32_t i = 0; i < n; ++i)
        G[at(i, first + r)] = strain(springs[static_cast<std::size_t>(i)], V, count, r) *
                              std::sqrt(springs[static_cast<std::size_t>(i)].stiffness * springs[static_cast<std::size_t>(first + r)].stiffness);
  }
  // tau I - G, tau = 1 / (1 + kHeldShare), is positive definite unless
  // they alone hold some movement: a pivot that is not is one, whose
  // springs are those of x, the vector its LDL' leaves free. It is set aside
  // (its pivot made 1) once found to carry nothing, and the next one looked for.
  const double tau = 1.0 / (1.0 + kHeldShare);
  std::vector<double> L(G.size(), 0.0), D(static_cast<std::size_t>(n), 0.0);
  const auto a = [&](std::int32_t i, std::int32_t j) { return (i == j ? tau : 0.0) - 0.5 * (G[at(i, j)] + G[at(j, i)]); };
  for (std::int32_t j = 0; j < n; ++j) {
    double d = a(j, j);
    for (std::int32_t k = 0; k < j; ++k) d -= L[at(j, k)] * L[at(j, k)] * D[static_cast<std::size_t>(k)];
    if (!(d > 0.0)) {
      std::vector<double> x(static_cast<std::size_t>(j) + 1, 0.0);
      x[static_cast<std::size_t>(j)] = 1.0;
      for (std::int32_t k = j - 1; k >= 0; --k) {
        double sum = -L[at(j, k)];
        for (std::int32_t i = k + 1; i < j; ++i) sum -= L[at(i, k)] * x[static_cast<std::size_t>(i)];
        x[static_cast<std::size_t>(k)] = sum;
      }
      double largest = 0.0;
      for (const double xi : x) largest = std::max(largest, std::fabs(xi));
      std::int32_t carrying = -1;
      double carried = kCarried;
      for (std::int32_t i = 0; i <= j; ++i) {
        if (std::fabs(x[static_cast<std::size_t>(i)]) < kPartOf * largest) continue;
        const SoftSpring& s = springs[static_cast<std::size_t>(i)];
        const double force = std::fabs(s.stiffness * strain(s, g_DisplacementVector, 1, 0));
        if (force > carried) carried = force, carrying = i;
      }
      if (carrying >= 0) {
        const FreeSpring& s = FreeSprings()[static_cast<std::size_t>(carrying)];
        int axis = 0;
        for (int c = 1; c < 3; ++c)
          if (std::fabs(s.direction[c]) > std::fabs(s.direction[axis])) axis = c;
        throw std::string(kNotPositiveDefinite) + "\nAt node " + NodeText(model, s.node2) +
            ", Direction = " + DirectionName(axis + (s.rotation ? 4 : 1));
      }
      d = 1.0;
    }
    D[static_cast<std::size_t>(j)] = d;
    for (std::int32_t i = j + 1; i < n; ++i) {
      double l = a(i, j);
      for (std::int32_t k = 0; k < j; ++k) l -= L[at(i, k)] * L[at(j, k)] * D[static_cast<std::size_t>(k)];
      L[at(i, j)] = l / d;
    }
  }
}
