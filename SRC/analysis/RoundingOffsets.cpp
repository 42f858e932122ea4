// The rounding of the stored floats taken out of the constraints'
// offsets; see RoundingOffsets.h.
#include "analysis/RoundingOffsets.h"

#include <algorithm>
#include <cmath>

#include "numeric/Constraints.h"

namespace {

using Sparse = std::vector<std::pair<std::int64_t, double>>;

// The distinct columns the rows reach, ascending.
std::vector<std::int64_t> Columns(const std::vector<SettlingHold>& holds, Sparse SettlingHold::*row) {
  std::vector<std::int64_t> columns;
  for (const SettlingHold& hold : holds)
    for (const auto& [column, factor] : hold.*row) columns.push_back(column);
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  return columns;
}

// The rows as a dense m x n matrix (row-major) over `columns`.
std::vector<double> Dense(const std::vector<SettlingHold>& holds, Sparse SettlingHold::*row,
                          const std::vector<std::int64_t>& columns) {
  const std::size_t n = columns.size();
  std::vector<double> M(holds.size() * n, 0.0);
  for (std::size_t k = 0; k < holds.size(); ++k)
    for (const auto& [column, factor] : holds[k].*row) {
      const auto j = static_cast<std::size_t>(std::lower_bound(columns.begin(), columns.end(), column) - columns.begin());
      M[k * n + j] += factor;
    }
  return M;
}

// An orthonormal basis of the range of A (m x n), from the eigenvectors of
// AᵀA whose roots stand above its rounding: the movements the freedoms can
// give the holds.
std::vector<std::vector<double>> RangeOf(const std::vector<double>& A, std::size_t m, std::size_t n) {
  std::vector<double> N(n * n, 0.0);
  for (std::size_t k = 0; k < m; ++k)
    for (std::size_t i = 0; i < n; ++i) {
      if (A[k * n + i] == 0.0) continue;
      for (std::size_t j = 0; j < n; ++j) N[i * n + j] += A[k * n + i] * A[k * n + j];
    }
  std::vector<double> d, V;
  SmallSymmetricEigen(N, n, d, V);
  double top = 0.0;
  for (const double root : d) top = std::max(top, root);
  std::vector<std::vector<double>> range;
  for (std::size_t r = 0; r < n; ++r) {
    if (!(d[r] > 1.0e-12 * top)) continue;
    std::vector<double> q(m, 0.0);
    for (std::size_t k = 0; k < m; ++k)
      for (std::size_t i = 0; i < n; ++i) q[k] += A[k * n + i] * V[i * n + r];
    const double scale = 1.0 / std::sqrt(d[r]);
    for (double& x : q) x *= scale;
    range.push_back(std::move(q));
  }
  return range;
}

// v less its part in the range.
void Project(const std::vector<std::vector<double>>& range, std::vector<double>& v) {
  for (const std::vector<double>& q : range) {
    double along = 0.0;
    for (std::size_t k = 0; k < v.size(); ++k) along += q[k] * v[k];
    for (std::size_t k = 0; k < v.size(); ++k) v[k] -= along * q[k];
  }
}

}  // namespace

Settling SettleHolds(const std::vector<SettlingHold>& holds, double largestStep) {
  Settling settling;
  const std::size_t m = holds.size();
  const std::vector<std::int64_t> freedoms = Columns(holds, &SettlingHold::overFreedoms);
  const std::vector<std::vector<double>> range =
      RangeOf(Dense(holds, &SettlingHold::overFreedoms, freedoms), m, freedoms.size());
  settling.left.resize(m);
  for (std::size_t k = 0; k < m; ++k) settling.left[k] = holds[k].stretch;
  Project(range, settling.left);
  if (std::all_of(settling.left.begin(), settling.left.end(), [](double x) { return x == 0.0; })) return settling;
  // B = the offsets' rows less what the freedoms give too: what a change
  // of the offsets does that no movement of the freedoms could undo. The
  // least change δ with B δ = −left is Bᵀ (B Bᵀ)⁺ (−left), its roots taken
  // where B reaches beyond the rounding of the offsets' own rows (a hold
  // beside a support at the same node has none: no offset parts them).
  const std::vector<std::int64_t> offsets = Columns(holds, &SettlingHold::overOffsets);
  const std::size_t p = offsets.size();
  if (p == 0) return settling;
  std::vector<double> B = Dense(holds, &SettlingHold::overOffsets, offsets);
  double scale = 0.0;
  for (const double x : B) scale = std::max(scale, x * x);
  for (std::size_t j = 0; j < p; ++j) {
    std::vector<double> column(m);
    for (std::size_t k = 0; k < m; ++k) column[k] = B[k * p + j];
    Project(range, column);
    for (std::size_t k = 0; k < m; ++k) B[k * p + j] = column[k];
  }
  std::vector<double> M(m * m, 0.0);
  for (std::size_t a = 0; a < m; ++a)
    for (std::size_t b = 0; b < m; ++b)
      for (std::size_t j = 0; j < p; ++j) M[a * m + b] += B[a * p + j] * B[b * p + j];
  std::vector<double> d, V;
  SmallSymmetricEigen(M, m, d, V);
  std::vector<double> w(m, 0.0);  // (B Bᵀ)⁺ (−left)
  for (std::size_t r = 0; r < m; ++r) {
    if (!(d[r] > 1.0e-6 * scale)) continue;
    double along = 0.0;
    for (std::size_t k = 0; k < m; ++k) along -= V[k * m + r] * settling.left[k];
    for (std::size_t k = 0; k < m; ++k) w[k] += V[k * m + r] * along / d[r];
  }
  for (std::size_t j = 0; j < p; ++j) {
    double step = 0.0;
    for (std::size_t k = 0; k < m; ++k) step += B[k * p + j] * w[k];
    if (std::fabs(step) > largestStep) {
      settling.change.clear();
      return settling;
    }
    if (step != 0.0) settling.change.emplace_back(offsets[j], step);
  }
  return settling;
}
