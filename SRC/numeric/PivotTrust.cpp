// The trust of a factorisation's pivots; see PivotTrust.h.
#include "numeric/PivotTrust.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// A pivot below this share of its column's diagonal has lost more than
// eight of its digits.
constexpr double kLostDigits = 1.0e-8;
// The columns below it examined for the soft springs, the lowest first.
constexpr std::size_t kExamined = 16;

// The soft springs' energy in the shape v = L⁻ᵀ e(j).
double SoftEnergy(const double* A, const std::int64_t* DA, std::int64_t j, std::span<const SoftSpring> soft) {
  std::vector<double> v(static_cast<std::size_t>(j) + 1, 0.0);
  v[static_cast<std::size_t>(j)] = 1.0;
  for (std::int64_t N = j; N >= 2; --N) {
    const double vN = v[static_cast<std::size_t>(N)];
    if (vN == 0.0) continue;
    const std::int64_t top = N - (DA[N + 1] - DA[N] - 1);
    for (std::int64_t k = top; k < N; ++k) v[static_cast<std::size_t>(k)] -= A[DA[N] + N - k] * vN;
  }
  double energy = 0.0;
  for (const SoftSpring& spring : soft) {
    double strain = 0.0;
    for (std::size_t t = 0; t < spring.equation.size(); ++t)
      if (spring.equation[t] <= j) strain += spring.value[t] * v[static_cast<std::size_t>(spring.equation[t])];
    energy += spring.stiffness * strain * strain;
  }
  return energy;
}

}  // namespace

SolverStatus JudgePivots(std::span<const double> factor, const SkylineProfile& profile,
                         std::span<const double> diagonal, std::span<const SoftSpring> soft) {
  const std::int64_t E = profile.equationCount;
  const double* A = factor.data();
  const std::int64_t* DA = profile.DiagonalAddress.data();
  std::vector<std::pair<double, std::int64_t>> suspects;
  for (std::int64_t j = 1; j <= E; ++j) {
    const double a = diagonal[static_cast<std::size_t>(j)];
    if (A[DA[j]] < kLostDigits * a) suspects.emplace_back(A[DA[j]] / a, j);
  }
  if (suspects.empty()) return {};
  const std::size_t examined = std::min(suspects.size(), kExamined);
  std::partial_sort(suspects.begin(), suspects.begin() + static_cast<std::ptrdiff_t>(examined), suspects.end());
  for (std::size_t s = 0; s < examined; ++s) {
    const std::int64_t j = suspects[s].second;
    if (!soft.empty() && SoftEnergy(A, DA, j, soft) >= 0.5 * A[DA[j]]) continue;
    return {SolverFault::NotPositiveDefinite, j};
  }
  // Beyond the examined ones (the lowest ratios, where a movement nothing
  // holds comes first) the pivots are taken as the soft springs'.
  return {};
}
