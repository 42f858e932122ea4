// Freedoms turned for one solve against a dense solution of the same
// system in quad precision.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "analysis/KernelTestModels.h"
#include "numeric/FreedomTurns.h"
#include "numeric/RunState.h"
#include "numeric/Skyline.h"
#include "numeric/SkylineAssembly.h"

namespace {

using namespace kerneltest;

using Quad = __float128;

// The dense solution of K u = f for the 12 equations of two nodes, K given
// by its upper triangle in the profile and a spring k s sᵀ beside it: in
// quad precision, where the spring leaves the terms beside it their digits.
std::vector<Quad> DenseSolve(const SkylineProfile& profile, const std::vector<double>& A, double k,
                                    const std::vector<double>& s, std::vector<double> f) {
  const int n = 12;
  std::vector<Quad> K(n * n, 0), b(f.begin() + 1, f.end());
  for (int j = 1; j <= n; ++j)
    for (int i = j - static_cast<int>(profile.columnHeight[j]); i <= j; ++i) {
      const Quad v = A[static_cast<std::size_t>(profile.DiagonalAddress[j] + (j - i))];
      K[(i - 1) * n + (j - 1)] = K[(j - 1) * n + (i - 1)] = v;
    }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) K[i * n + j] += Quad(k) * Quad(s[i + 1]) * Quad(s[j + 1]);
  for (int c = 0; c < n; ++c)
    for (int r = c + 1; r < n; ++r) {
      const Quad m = K[r * n + c] / K[c * n + c];
      for (int j = c; j < n; ++j) K[r * n + j] -= m * K[c * n + j];
      b[r] -= m * b[c];
    }
  std::vector<Quad> u(n + 1, 0);
  for (int r = n - 1; r >= 0; --r) {
    Quad sum = b[r];
    for (int j = r + 1; j < n; ++j) sum -= K[r * n + j] * u[j + 1];
    u[r + 1] = sum / K[r * n + r];
  }
  return u;
}

// Node 1 anchored, node 2 held by a soft random matrix that couples its
// six freedoms with node 1's (stiffness 1 to 100), and a spring of 1e12
// along a skew direction of node 2's translations. Added as it is, the
// spring leaves the factorisation the soft stiffness across it as the
// difference of terms of 1e12: the pivot rule refuses it. With node 2's
// freedoms turned to the spring first, and the spring added on the freedom
// turned to it, the solution is the dense one's to 1e-12.
TEST(FreedomTurns, AStiffSpringAlongASkewDirectionLiesOnAFreedomOfItsOwn) {
  const std::vector<std::int32_t> positions{0, 1, 2};
  const LocationVector both = ElementLocationVector(positions, 1, 2);
  const SkylineProfile profile = BuildSkylineProfile(12, std::vector<LocationVector>{both});
  std::mt19937 random(7);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::vector<double> A(static_cast<std::size_t>(profile.nme) + 1, 0.0);
  ElementMatrixPacked soft;
  soft.n = 12;
  for (int i = 1; i <= 12; ++i)
    for (int j = i; j <= 12; ++j) soft.value[PackedIndex(12, i, j)] = i == j ? 100.0 : value(random);
  ASSERT_TRUE(AddToGlobalStiffness(A, profile, soft, both).Ok());
  for (int d = 1; d <= 6; ++d) A[static_cast<std::size_t>(profile.DiagonalAddress[d])] += 1.0e12;
  const double k = 1.0e12;
  const double n[3] = {0.36, 0.48, 0.8};  // unit
  std::vector<double> s(13, 0.0), f(13, 0.0);
  for (int i = 0; i < 3; ++i) s[7 + i] = n[i];
  for (int e = 1; e <= 12; ++e) f[e] = value(random);
  const std::vector<Quad> exact = DenseSolve(profile, A, k, s, f);

  // As it is: refused.
  std::vector<double> plain = A;
  for (int i = 7; i <= 9; ++i)
    for (int j = i; j <= 9; ++j) plain[static_cast<std::size_t>(profile.DiagonalAddress[j] + (j - i))] += k * s[i] * s[j];
  EXPECT_EQ(TriangulariseStiffness(plain, profile, SilentProgress()).fault, SolverFault::NotPositiveDefinite);

  // Turned.
  FreedomStrain strain{{7, 8, 9}, {n[0], n[1], n[2]}};
  const FreedomTurn turn = TurnAlong(std::vector<FreedomStrain>{strain});
  ASSERT_EQ(turn.freedoms, (std::vector<std::int64_t>{7, 8, 9}));
  ASSERT_TRUE(TurnFits(profile, turn));
  std::vector<double> turned = A;
  TurnMatrix(turned, profile, turn);
  TurnIn(strain, turn);
  int on = 0;
  for (std::size_t t = 0; t < strain.freedom.size(); ++t)
    if (std::fabs(strain.value[t]) > 1.0e-12) {
      ++on;
      const std::int64_t e = strain.freedom[t];
      turned[static_cast<std::size_t>(profile.DiagonalAddress[e])] += k * strain.value[t] * strain.value[t];
    }
  EXPECT_EQ(on, 1);
  ASSERT_TRUE(TriangulariseStiffness(turned, profile, SilentProgress()).Ok());
  std::vector<double> u = f;
  TurnIn(u, turn);
  ASSERT_TRUE(SolveDisplacements(turned, profile, u, SilentProgress()).Ok());
  TurnOut(u, turn);
  for (int e = 1; e <= 12; ++e)
    EXPECT_NEAR(u[e], static_cast<double>(exact[e]), 1.0e-12 * std::fabs(static_cast<double>(exact[e])) + 1.0e-20) << e;
}

// A turn is made in place only where the profile holds every term it
// moves: not across two nodes whose columns start at different rows.
TEST(FreedomTurns, FitOnlyWhereTheProfileHoldsEveryTermTheyMove) {
  const std::vector<std::int32_t> positions{0, 1, 2, 3};
  const std::vector<LocationVector> connections{ElementLocationVector(positions, 1, 2),
                                                ElementLocationVector(positions, 2, 3)};
  const SkylineProfile profile = BuildSkylineProfile(18, connections);
  const auto turnOf = [](std::vector<std::int64_t> freedoms) {
    FreedomStrain strain;
    strain.freedom = freedoms;
    strain.value.assign(freedoms.size(), 1.0);
    return TurnAlong(std::vector<FreedomStrain>{strain});
  };
  EXPECT_TRUE(TurnFits(profile, turnOf({7, 9})));
  EXPECT_TRUE(TurnFits(profile, turnOf({13, 14, 15})));
  EXPECT_FALSE(TurnFits(profile, turnOf({7, 13})));
  // In and out again.
  const FreedomTurn turn = turnOf({13, 14, 15});
  std::vector<double> v(19, 0.0);
  for (int e = 1; e <= 18; ++e) v[static_cast<std::size_t>(e)] = e;
  std::vector<double> w = v;
  TurnIn(w, turn);
  EXPECT_NEAR(w[13] * w[13] + w[14] * w[14] + w[15] * w[15], 13.0 * 13 + 14 * 14 + 15 * 15, 1.0e-9);
  TurnOut(w, turn);
  for (int e = 1; e <= 18; ++e) EXPECT_NEAR(w[static_cast<std::size_t>(e)], v[static_cast<std::size_t>(e)], 1.0e-12);
}

}  // namespace
