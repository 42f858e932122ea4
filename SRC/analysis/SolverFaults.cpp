// The messages of refused static systems and the free springs' check; see
// SolverFaults.h.
#include "analysis/SolverFaults.h"

#include <algorithm>
#include <array>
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
// The share of the loads' work that a movement only the soft springs hold
// may take and still be said to be driven by nothing: far above the
// rounding of a movement nothing drives (its work is the square of a
// rounded force), far below what any load that moves it puts in.
constexpr double kDrivenShare = 1.0e-9;
// The share of the loads and of the forces the matrix carries at an
// equation that the solution may leave there unbalanced.
constexpr double kResidualShare = 1.0e-6;

std::string NodeText(const Model& model, std::int32_t node) {
  if (node < 1 || node > model.nodes.count) return "?";
  return NodeNumberText(model.nodes[node].id);
}

std::int32_t PositionOf(const Model& model, int node) {
  return node >= 1 && node <= model.nodes.count ? model.nodes[node].equation : 0;
}

}  // namespace

std::string SolverFaultMessage(const Model& model, const AnalysisElementList& elements, const SolverStatus& status) {
  std::vector<std::int32_t> positions(static_cast<std::size_t>(model.nodes.count) + 1, 0);
  for (int node = 1; node <= model.nodes.count; ++node) positions[static_cast<std::size_t>(node)] = PositionOf(model, node);
  const NodeNumberTextFn nodeText = [&model](std::int32_t node) { return NodeText(model, node); };
  (void)elements;
  std::string text = NotPositiveDefiniteMessage(status.equation, positions, nodeText);
  if (status.fault == SolverFault::IllConditioned)
    text.replace(0, std::string(kNotPositiveDefinite).size(), kIllConditioned);
  return text;
}

std::vector<SoftSpring> FreeSpringTerms(const Model& model) {
  std::vector<SoftSpring> terms;
  for (const FreeSpring& spring : FreeSprings()) {
    SoftSpring soft;
    soft.stiffness = spring.stiffness;
    for (const auto& [node, first] : {std::pair{spring.node1, 0}, std::pair{spring.node2, 6}}) {
      const LocationVector v = NodeLocationVector(model.nodes, node);
      for (int d = 0; d < 6; ++d) {
        const std::int32_t q = v.equation[static_cast<std::size_t>(d)];
        const double value = spring.strain[static_cast<std::size_t>(first + d)];
        if (q == 0 || value == 0.0) continue;
        soft.equation.push_back(q);
        soft.value.push_back(value);
      }
    }
    ReduceSolvedStrain(soft.equation, soft.value);
    terms.push_back(std::move(soft));
  }
  return terms;
}

SolverStatus CheckResidual(std::span<const double> K, const SkylineProfile& profile, std::span<const double> f,
                           std::span<const double> u) {
  const std::int64_t E = profile.equationCount;
  double largestLoad = 0.0;
  for (std::int64_t e = 1; e <= E; ++e) largestLoad = std::max(largestLoad, std::fabs(f[static_cast<std::size_t>(e)]));
  if (largestLoad == 0.0) return {};
  const double* k = K.data();
  const double* x = u.data();
  const std::int64_t* DA = profile.DiagonalAddress.data();
  // r = f - K u, column by column: the column above the diagonal, stored
  // upward from it, acts on the rows above and takes their movements.
  std::vector<double> r(f.begin(), f.end());
  double* y = r.data();
  for (std::int64_t c = 1; c <= E; ++c) {
    const std::int64_t at = DA[c], h = DA[c + 1] - at - 1;
    const double uc = x[c];
    double dot = k[at] * uc;
    for (std::int64_t i = 1; i <= h; ++i) {
      y[c - i] -= k[at + i] * uc;
      dot += k[at + i] * x[c - i];
    }
    y[c] -= dot;
  }
  // What rounding leaves is a share of the forces at the equation; they
  // are summed only where the residual is above the loads' share, as it
  // seldom is.
  double worstShare = 0.0;
  std::int64_t worst = 0;
  std::vector<double> carried;
  for (std::int64_t e = 1; e <= E; ++e) {
    if (std::fabs(y[e]) <= kResidualShare * largestLoad) continue;  // a NaN is weighed
    if (carried.empty()) {
      carried.assign(r.size(), 0.0);
      for (std::int64_t c = 1; c <= E; ++c) {
        const std::int64_t at = DA[c], h = DA[c + 1] - at - 1;
        const double uc = x[c];
        double sum = std::fabs(k[at] * uc);
        for (std::int64_t i = 1; i <= h; ++i) {
          carried[static_cast<std::size_t>(c - i)] += std::fabs(k[at + i] * uc);
          sum += std::fabs(k[at + i] * x[c - i]);
        }
        carried[static_cast<std::size_t>(c)] += sum;
      }
    }
    const double share = std::fabs(y[e]) / (largestLoad + carried[static_cast<std::size_t>(e)]);
    if (!(share <= worstShare)) worstShare = share, worst = e;
  }
  if (worstShare <= kResidualShare) return {};
  return {SolverFault::IllConditioned, worst};
}

namespace {

// The movements a spring of the user's may take under the loads, with
// nothing but springs holding it, and still be a result: a turn of a
// radian, a slide of the model's own extent (at least a foot). A bellows
// bending by ten degrees under the pipe's end loads is a large movement,
// but the answer of the springs the user gave; one turned by tens of
// radians or pushed many times the length of the model is no answer at
// all, only the sign that nothing real holds the part.
constexpr double kLargeTurn = 1.0;
constexpr double kLargeSlide = 1.0;
constexpr double kLeastExtent = 12.0;

// The diagonal of the box round the nodes that take part.
double ModelExtent(const Model& model) {
  std::array<double, 3> low{}, high{};
  bool any = false;
  for (int node = 1; node <= model.nodes.count; ++node) {
    const NodeRecord& n = model.nodes[node];
    if (n.equation <= 0) continue;
    const std::array<double, 3> p{n.x, n.y, n.z};
    for (std::size_t i = 0; i < 3; ++i) {
      low[i] = any ? std::min(low[i], p[i]) : p[i];
      high[i] = any ? std::max(high[i], p[i]) : p[i];
    }
    any = true;
  }
  return std::hypot(high[0] - low[0], high[1] - low[1], high[2] - low[2]);
}

// Among the springs `chosen` (indexes into FreeSprings() and `terms`), a
// movement that only they hold and that the loads drive; throws the not
// positive definite message at it when `refused` says so of the spring
// that takes the most of its work, and looks on otherwise.
template <typename Refused>
void JudgeSpringMovements(const Model& model, const std::vector<SoftSpring>& terms, const std::vector<double>& solved,
                          const std::vector<std::int32_t>& chosen, double loadsWork, Refused refused) {
  const auto n = static_cast<std::int32_t>(chosen.size());
  if (n == 0) return;
  const std::int64_t E = g_StiffnessProfile.equationCount;
  const auto spring = [&](std::int32_t i) -> const SoftSpring& { return terms[static_cast<std::size_t>(chosen[static_cast<std::size_t>(i)])]; };
  const auto movement = [&](std::int32_t i) { return solved[static_cast<std::size_t>(chosen[static_cast<std::size_t>(i)])]; };
  const auto strain = [](const SoftSpring& s, std::span<const double> u, std::int32_t stride, std::int32_t r) {
    double sum = 0.0;
    for (std::size_t t = 0; t < s.equation.size(); ++t)
      sum += s.value[t] * u[static_cast<std::size_t>(s.equation[t] * stride + r)];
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
      const SoftSpring& s = spring(first + r);
      for (std::size_t t = 0; t < s.equation.size(); ++t)
        V[static_cast<std::size_t>(s.equation[t] * count + r)] += s.value[t];
    }
    if (!SolveSeveral(StiffnessValues, g_StiffnessProfile, V, count).Ok()) return;
    for (std::int32_t r = 0; r < count; ++r)
      for (std::int32_t i = 0; i < n; ++i)
        G[at(i, first + r)] = strain(spring(i), V, count, r) * std::sqrt(spring(i).stiffness * spring(first + r).stiffness);
  }
  // tau I - G, tau = 1 / (1 + kHeldShare), is positive definite unless
  // they alone hold some movement: a pivot that is not is one, whose
  // springs are those of x, the vector its LDL' leaves free. The loads
  // drive it with p = Σ x √k ε (ε a spring's strain in the solution) and
  // put p² / xᵀGx of their work into it. One that takes no share of the
  // work worth a result, or that `refused` lets stand, is set aside (its
  // pivot made 1) and the next one looked for.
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
      double drive = 0.0, stiffness = 0.0;
      for (std::int32_t i = 0; i <= j; ++i) {
        drive += x[static_cast<std::size_t>(i)] * std::sqrt(spring(i).stiffness) * movement(i);
        for (std::int32_t k = 0; k <= j; ++k)
          stiffness += x[static_cast<std::size_t>(i)] * 0.5 * (G[at(i, k)] + G[at(k, i)]) * x[static_cast<std::size_t>(k)];
      }
      if (stiffness > 0.0 && drive * drive / stiffness > kDrivenShare * loadsWork) {
        // The spring that takes the most of it, at its largest movement.
        std::int32_t carrying = 0;
        double most = -1.0;
        for (std::int32_t i = 0; i <= j; ++i) {
          const double share = std::fabs(x[static_cast<std::size_t>(i)] * std::sqrt(spring(i).stiffness) * movement(i));
          if (share > most) most = share, carrying = i;
        }
        const std::int32_t index = chosen[static_cast<std::size_t>(carrying)];
        if (refused(index)) {
          const FreeSpring& s = FreeSprings()[static_cast<std::size_t>(index)];
          // The second node's first, as a joint's spring is its turn there.
          int component = 6;
          for (const int c : {7, 8, 9, 10, 11, 0, 1, 2, 3, 4, 5})
            if (std::fabs(s.strain[static_cast<std::size_t>(c)]) > std::fabs(s.strain[static_cast<std::size_t>(component)]))
              component = c;
          throw std::string(kNotPositiveDefinite) + "\nAt node " + NodeText(model, component < 6 ? s.node1 : s.node2) +
              ", Direction = " + DirectionName(component % 6 + 1);
        }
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

}  // namespace

void CheckFreeSprings(const Model& model, double loadsWork) {
  const std::vector<FreeSpring>& springs = FreeSprings();
  if (springs.empty() || !(loadsWork > 0.0)) return;
  const std::vector<SoftSpring> terms = FreeSpringTerms(model);
  // Each spring's movement in the solution, by full equation.
  std::vector<double> solved(springs.size(), 0.0);
  for (std::size_t i = 0; i < springs.size(); ++i)
    for (const auto& [node, first] : {std::pair{springs[i].node1, 0}, std::pair{springs[i].node2, 6}}) {
      const LocationVector v = NodeLocationVector(model.nodes, node);
      for (int d = 0; d < 6; ++d)
        solved[i] += springs[i].strain[static_cast<std::size_t>(first + d)] * SolvedValue(v.equation[static_cast<std::size_t>(d)]);
    }
  // What only the program's own springs hold, the loads may not drive at all.
  std::vector<std::int32_t> own;
  for (std::size_t i = 0; i < springs.size(); ++i)
    if (springs[i].own) own.push_back(static_cast<std::int32_t>(i));
  JudgeSpringMovements(model, terms, solved, own, loadsWork, [](std::int32_t) { return true; });
  // What springs of the user's hold, they hold, unless the loads swing it
  // beyond any movement a result stands for: until one of them has moved
  // so far, nothing they hold has.
  const double slide = kLargeSlide * std::max(ModelExtent(model), kLeastExtent);
  const auto beyond = [&](std::int32_t i) {
    const auto at = static_cast<std::size_t>(i);
    return std::fabs(solved[at]) > (springs[at].turn ? kLargeTurn : slide);
  };
  std::vector<std::int32_t> every;
  bool far = false;
  for (std::size_t i = 0; i < springs.size(); ++i) {
    every.push_back(static_cast<std::int32_t>(i));
    far = far || (!springs[i].own && beyond(static_cast<std::int32_t>(i)));
  }
  if (!far) return;
  JudgeSpringMovements(model, terms, solved, every, loadsWork,
                       [&](std::int32_t i) { return springs[static_cast<std::size_t>(i)].own || beyond(i); });
}
