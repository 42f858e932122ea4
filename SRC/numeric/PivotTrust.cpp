// The trust of a factorisation's pivots; see PivotTrust.h.
#include "numeric/PivotTrust.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr double kUnitRoundoff = std::numeric_limits<double>::epsilon() / 2.0;
// A pivot below this share of the magnitude that reached its column is
// examined; a free line's pivot lies orders below it, a sound one above.
constexpr double kSuspect = 1.0e-9;
// The most suspicious columns examined in one factorisation.
constexpr std::size_t kExamined = 8;
// d(j) / (u M(j)): under 10 the pivot is rounding (no digit of it holds);
// under 1000 it keeps too few digits for a result.
constexpr double kFree = 10.0;
constexpr double kTrusted = 1000.0;

// L(j, k), k from the column's top row to j - 1.
struct Column {
  std::int64_t top;
  const double* at;  // at[j - k] is L(j, k)
};

Column ColumnOf(const double* A, const std::int64_t* DA, std::int64_t j) {
  return {j - (DA[j + 1] - DA[j] - 1), A + DA[j]};
}

struct Magnitude {
  double value = 0.0;
  std::int64_t largest = 0;  // the column other than j adding most to it
  double soft = 0.0;         // the soft springs' energy in v
};

// M(j), the column whose term in it is the largest, other than j, and the
// soft springs' share of d(j).
Magnitude MagnitudeOf(const double* A, const std::int64_t* DA, std::int64_t j, std::span<const SoftSpring> soft) {
  std::vector<double> v(static_cast<std::size_t>(j) + 1, 0.0), z(v.size(), 0.0);
  v[static_cast<std::size_t>(j)] = 1.0;
  for (std::int64_t N = j; N >= 2; --N) {
    const Column c = ColumnOf(A, DA, N);
    const double vN = v[static_cast<std::size_t>(N)];
    if (vN != 0.0)
      for (std::int64_t k = c.top; k < N; ++k) v[static_cast<std::size_t>(k)] -= c.at[N - k] * vN;
  }
  for (std::int64_t i = 1; i <= j; ++i) {
    const Column c = ColumnOf(A, DA, i);
    const double vi = std::fabs(v[static_cast<std::size_t>(i)]);
    z[static_cast<std::size_t>(i)] += vi;
    if (vi != 0.0)
      for (std::int64_t k = c.top; k < i; ++k) z[static_cast<std::size_t>(k)] += std::fabs(c.at[i - k]) * vi;
  }
  Magnitude m;
  for (const SoftSpring& spring : soft) {
    double strain = 0.0;
    for (std::int32_t t = 0; t < spring.count; ++t)
      if (spring.equation[static_cast<std::size_t>(t)] <= j)
        strain += spring.value[static_cast<std::size_t>(t)] * v[static_cast<std::size_t>(spring.equation[static_cast<std::size_t>(t)])];
    m.soft += spring.stiffness * strain * strain;
  }
  double largest = -1.0;
  for (std::int64_t i = 1; i <= j; ++i) {
    const double term = A[DA[i]] * z[static_cast<std::size_t>(i)] * z[static_cast<std::size_t>(i)];
    m.value += term;
    if (i != j && term > largest) {
      largest = term;
      m.largest = i;
    }
  }
  return m;
}

}  // namespace

SolverStatus JudgePivots(std::span<const double> factor, const SkylineProfile& profile,
                         std::span<const double> diagonal, std::span<const SoftSpring> soft) {
  const std::int64_t E = profile.equationCount;
  const double* A = factor.data();
  const std::int64_t* DA = profile.DiagonalAddress.data();
  std::vector<double> reach(static_cast<std::size_t>(E) + 1, 0.0);
  std::vector<std::pair<double, std::int64_t>> suspects;
  for (std::int64_t j = 1; j <= E; ++j) {
    const Column c = ColumnOf(A, DA, j);
    double w = std::fabs(diagonal[static_cast<std::size_t>(j)]);
    for (std::int64_t k = c.top; k < j; ++k) {
      const double l = c.at[j - k];
      w = std::max(w, reach[static_cast<std::size_t>(k)] * l * l);
    }
    reach[static_cast<std::size_t>(j)] = w;
    const double pivot = A[DA[j]];
    if (pivot < kSuspect * w) suspects.emplace_back(pivot / w, j);
  }
  const std::size_t examined = std::min(suspects.size(), kExamined);
  std::partial_sort(suspects.begin(), suspects.begin() + static_cast<std::ptrdiff_t>(examined), suspects.end());
  for (std::size_t s = 0; s < examined; ++s) {
    const std::int64_t j = suspects[s].second;
    const Magnitude m = MagnitudeOf(A, DA, j, soft);
    if (m.soft >= 0.5 * A[DA[j]]) continue;
    const double digits = A[DA[j]] / (kUnitRoundoff * m.value);
    if (digits < kFree) return {SolverFault::NotPositiveDefinite, j};
    if (digits < kTrusted) return {SolverFault::IllConditioned, j, m.largest};
  }
  return {};
}
