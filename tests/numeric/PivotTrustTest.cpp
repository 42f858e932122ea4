// The judgement of a factorisation's pivots on seeded random spring
// networks: each of a node's six directions its own network of springs
// between nodes (1 to 100, or rigid: a constraint, the equation following
// the other, as a run holds its rigid parts), some nodes springs to the
// ground (1 to 100, or anchors of 1e12). A direction's piece of the network
// with no ground spring is free to move: the model must be refused as not
// positive definite at an equation of such a piece; any other must be
// factorised and its solve must balance the loads on the freedoms to
// within rounding of the terms it sums (1e-10 of Σ|K||u|). The oracle,
// the pieces, is found by union-find alone, without the matrix.
//
// PIVOT_TRUST_SEED and PIVOT_TRUST_RUNS choose other runs (400 from seed 1
// in the suite's own run); a failure prints the seed and the network.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "numeric/Constraints.h"
#include "numeric/EquationNumbers.h"
#include "numeric/RunState.h"
#include "numeric/Skyline.h"
#include "numeric/SkylineAssembly.h"

namespace {

// A spring of this stiffness stands for a rigid link: a constraint.
constexpr double kRigid = -1.0;

struct Spring {
  std::int32_t a, b;  // equations; b = 0 for a spring to the ground
  double k;
};

struct Network {
  std::int32_t nodes = 0;
  std::vector<Spring> springs;
  std::vector<bool> freeEquation;  // by equation: in a piece with no ground
  bool anyFree = false;
  std::string text;
};

std::int32_t Find(std::vector<std::int32_t>& parent, std::int32_t i) {
  while (parent[static_cast<std::size_t>(i)] != i) i = parent[static_cast<std::size_t>(i)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
  return i;
}

Network RandomNetwork(unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const auto elastic = [&] { return std::pow(10.0, 2.0 * unit(random)); };
  Network net;
  net.nodes = 3 + static_cast<std::int32_t>(random() % 28);
  const std::int32_t E = 6 * net.nodes;
  const double grounded = unit(random) < 0.5 ? 1.0 : 0.85;
  std::vector<std::int32_t> parent(static_cast<std::size_t>(E) + 1);
  std::iota(parent.begin(), parent.end(), 0);
  std::vector<bool> ground(static_cast<std::size_t>(E) + 1, false);
  const auto equation = [](std::int32_t node, int d) { return 6 * (node - 1) + d + 1; };
  for (int d = 0; d < 6; ++d) {
    for (std::int32_t node = 2; node <= net.nodes; ++node) {
      if (unit(random) < 0.1) continue;  // a new piece starts here
      const std::int32_t other = 1 + static_cast<std::int32_t>(random() % static_cast<unsigned>(node - 1));
      const double k = unit(random) < 0.3 ? kRigid : elastic();
      net.springs.push_back({equation(other, d), equation(node, d), k});
    }
    for (int extra = 0; extra < 2; ++extra) {
      const std::int32_t a = 1 + static_cast<std::int32_t>(random() % static_cast<unsigned>(net.nodes));
      const std::int32_t b = 1 + static_cast<std::int32_t>(random() % static_cast<unsigned>(net.nodes));
      if (a != b) net.springs.push_back({equation(a, d), equation(b, d), elastic()});
    }
  }
  for (const Spring& s : net.springs) parent[static_cast<std::size_t>(Find(parent, s.a))] = Find(parent, s.b);
  // Each piece held at one of its equations, or, now and then, not at all.
  std::vector<bool> decided(static_cast<std::size_t>(E) + 1, false);
  for (std::int32_t q = 1; q <= E; ++q) {
    const std::int32_t root = Find(parent, q);
    if (decided[static_cast<std::size_t>(root)]) continue;
    decided[static_cast<std::size_t>(root)] = true;
    if (unit(random) >= grounded) continue;
    net.springs.push_back({q, 0, unit(random) < 0.5 ? 1.0e12 : elastic()});
    ground[static_cast<std::size_t>(root)] = true;
  }
  net.freeEquation.assign(static_cast<std::size_t>(E) + 1, false);
  for (std::int32_t q = 1; q <= E; ++q)
    if (!ground[static_cast<std::size_t>(Find(parent, q))]) net.freeEquation[static_cast<std::size_t>(q)] = net.anyFree = true;
  std::ostringstream text;
  text << net.nodes << " nodes; springs (equation, equation or ground 0, k):";
  for (const Spring& s : net.springs) text << " (" << s.a << ", " << s.b << ", " << s.k << ")";
  net.text = text.str();
  return net;
}

int EnvironmentNumber(const char* name, int otherwise) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : otherwise;
}

TEST(PivotTrust, RefusesWhatIsFreeToMoveAndNothingElse) {
  const int first = EnvironmentNumber("PIVOT_TRUST_SEED", 1), runs = EnvironmentNumber("PIVOT_TRUST_RUNS", 400);
  int refused = 0;
  for (int seed = first; seed < first + runs; ++seed) {
    const Network net = RandomNetwork(static_cast<unsigned>(seed));
    const std::int32_t E = 6 * net.nodes;
    // The rigid links as constraints: each equation of a rigid group
    // follows the group's first equation; a link within a group adds nothing.
    std::vector<std::int32_t> group(static_cast<std::size_t>(E) + 1);
    std::iota(group.begin(), group.end(), 0);
    for (const Spring& s : net.springs) {
      if (s.k != kRigid) continue;
      const std::int32_t a = Find(group, s.a), b = Find(group, s.b);
      group[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
    }
    ConstraintMap map;
    StartConstraintMap(map, E);
    for (std::int32_t q = 1; q <= E; ++q) {
      const std::int32_t root = Find(group, q);
      if (root == q) continue;
      const ConstraintTerm term{root, 1.0};
      AddConstraintRow(map, q, std::span<const ConstraintTerm>(&term, 1));
      MarkUnusedEquation(map, q);
    }
    std::vector<LocationVector> connections;
    std::vector<std::vector<std::int64_t>> coupled;
    std::vector<Spring> elastic;
    for (const Spring& s : net.springs) {
      if (s.k == kRigid) continue;
      elastic.push_back(s);
      LocationVector v;
      v.count = s.b == 0 ? 1 : 2;
      v.equation[0] = s.a;
      v.equation[1] = s.b;
      connections.push_back(v);
      coupled.push_back(MappedConnection(map, v));
    }
    const SkylineProfile profile = BuildSkylineProfile(E, {}, coupled);
    std::vector<double> K(static_cast<std::size_t>(profile.nme) + 1, 0.0);
    for (const std::int64_t q : map.unused) K[static_cast<std::size_t>(profile.DiagonalAddress[q])] = 1.0;
    for (std::size_t i = 0; i < elastic.size(); ++i) {
      const Spring& s = elastic[i];
      ElementMatrixPacked spring;
      spring.n = connections[i].count;
      spring.value[static_cast<std::size_t>(PackedIndex(spring.n, 1, 1))] = s.k;
      if (s.b != 0) {
        spring.value[static_cast<std::size_t>(PackedIndex(2, 2, 2))] = s.k;
        spring.value[static_cast<std::size_t>(PackedIndex(2, 1, 2))] = -s.k;
      }
      std::vector<ValueTerm> terms;
      ASSERT_TRUE(MappedMatrixTerms(profile, map, spring, connections[i], terms).Ok());
      for (const ValueTerm& term : terms) K[static_cast<std::size_t>(term.position)] += term.value;
    }
    std::vector<double> A = K;
    const SolverStatus status = TriangulariseStiffness(A, profile, SilentProgress());
    const std::string where = "seed " + std::to_string(seed) + ": " + net.text;
    if (net.anyFree) {
      ++refused;
      ASSERT_EQ(status.fault, SolverFault::NotPositiveDefinite) << where;
      ASSERT_TRUE(net.freeEquation[static_cast<std::size_t>(status.equation)])
          << "equation " << status.equation << " is held; " << where;
      continue;
    }
    ASSERT_TRUE(status.Ok()) << "fault " << static_cast<int>(status.fault) << " at " << status.equation << "; " << where;
    std::mt19937 random(static_cast<unsigned>(seed));
    std::uniform_real_distribution<double> load(-100.0, 100.0);
    std::vector<double> f(static_cast<std::size_t>(E) + 1, 0.0), u;
    for (std::int32_t q = 1; q <= E; ++q) f[static_cast<std::size_t>(q)] = load(random);
    u = f;
    ReduceVector(map, u);
    ASSERT_TRUE(SolveDisplacements(A, profile, u, SilentProgress()).Ok()) << where;
    ExpandVector(map, u);
    // The balance of the freedoms: Tᵀ (f − K u), K the elastic springs by
    // full equation, against Tᵀ |K| |u|.
    std::vector<double> back = f, size(f.size(), 0.0);
    for (const Spring& s : elastic) {
      const double ua = u[static_cast<std::size_t>(s.a)], ub = s.b == 0 ? 0.0 : u[static_cast<std::size_t>(s.b)];
      const double terms = s.k * (std::fabs(ua) + std::fabs(ub));
      back[static_cast<std::size_t>(s.a)] -= s.k * (ua - ub);
      size[static_cast<std::size_t>(s.a)] += terms;
      if (s.b == 0) continue;
      back[static_cast<std::size_t>(s.b)] += s.k * (ua - ub);
      size[static_cast<std::size_t>(s.b)] += terms;
    }
    ReduceVector(map, back);
    ReduceVector(map, size);
    for (std::int32_t q = 1; q <= E; ++q)
      ASSERT_NEAR(back[static_cast<std::size_t>(q)], 0.0, 1e-10 * size[static_cast<std::size_t>(q)] + 1e-300)
          << "equation " << q << "; " << where;
  }
  // Both kinds of network were met.
  EXPECT_GT(refused, runs / 10);
  EXPECT_LT(refused, runs - runs / 10);
}

}  // namespace
