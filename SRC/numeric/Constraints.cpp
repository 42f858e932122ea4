// The kinematic constraints of the global system; see Constraints.h.
#include "numeric/Constraints.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace {

// A relative size below which a row of the mass left over by the rows
// before it adds no rank (the rows are D½ T's, of one group of freedoms).
constexpr double kRankTolerance = 1.0e-10;

// Finds the root of i's group (an entry that is its own parent) and halves the path on the way by
// pointing each visited entry at its grandparent, so later look-ups in the same group take fewer
// steps.
std::int64_t Root(std::vector<std::int64_t>& parent, std::int64_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// A matrix whose largest diagonal is at least this is taken into the
// freedoms through its eigen-movements: λ (Tᵀv)(Tᵀv)ᵀ rounds a freedom
// across a stiff support to λ ε², where Tᵀ (K T) rounds it to λ ε, which
// beside a small tube is a spring of its own.
constexpr double kStiffMatrix = 1.0e8;
// Of a matrix's largest eigenvalue, what its rounding (and the Jacobi
// sweeps') leaves on the others: a few ε of a 12 x 12.
constexpr double kRoundingShare = 1.0e-13;

}  // namespace

void SmallSymmetricEigen(std::vector<double> A, std::size_t n, std::vector<double>& d, std::vector<double>& V) {
  // A is taken by value, so the rotations below work on a copy. V starts as the identity and
  // collects every rotation, so column k ends as the eigenvector of d[k]; the eigenvalues are not
  // sorted.
  V.assign(n * n, 0.0);
  for (std::size_t i = 0; i < n; ++i) V[i * n + i] = 1.0;
  const auto at = [n](std::size_t i, std::size_t j) { return i * n + j; };
  // At most 60 sweeps. Each sweep stops early once the squared off-diagonal sum is no more than
  // 1e-32 of the squared diagonal sum, i.e. the off-diagonal norm is below 1e-16 of the
  // diagonal's; an all-zero matrix stops at once.
  for (int sweep = 0; sweep < 60; ++sweep) {
    double off = 0.0, diagonal = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      diagonal += A[at(i, i)] * A[at(i, i)];
      for (std::size_t j = i + 1; j < n; ++j) off += A[at(i, j)] * A[at(i, j)];
    }
    if (off <= 1.0e-32 * diagonal) break;
    for (std::size_t p = 0; p < n; ++p)
      for (std::size_t q = p + 1; q < n; ++q) {
        // An exact zero needs no rotation, and skipping it keeps theta's division finite.
        if (A[at(p, q)] == 0.0) continue;
        const double theta = (A[at(q, q)] - A[at(p, p)]) / (2.0 * A[at(p, q)]);
        // t = tan of the angle is the smaller root of t² + 2θt − 1 = 0, so |t| ≤ 1. Example: App =
        // Aqq = Apq = 1 gives θ = 0 and t = 1, so c = s = 1/√2; the column then row updates leave
        // Apq = 0, App = 0 and Aqq = 2.
        const double t = (theta >= 0.0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
        for (std::size_t k = 0; k < n; ++k) {
          const double akp = A[at(k, p)], akq = A[at(k, q)];
          A[at(k, p)] = c * akp - s * akq;
          A[at(k, q)] = s * akp + c * akq;
        }
        for (std::size_t k = 0; k < n; ++k) {
          const double apk = A[at(p, k)], aqk = A[at(q, k)];
          A[at(p, k)] = c * apk - s * aqk;
          A[at(q, k)] = s * apk + c * aqk;
        }
        for (std::size_t k = 0; k < n; ++k) {
          const double vkp = V[at(k, p)], vkq = V[at(k, q)];
          V[at(k, p)] = c * vkp - s * vkq;
          V[at(k, q)] = s * vkp + c * vkq;
        }
      }
  }
  d.resize(n);
  for (std::size_t i = 0; i < n; ++i) d[i] = A[at(i, i)];
}

void StartConstraintMap(ConstraintMap& map, std::int64_t equationCount) {
  map = ConstraintMap{};
  map.equationCount = equationCount;
  // Sized E + 1 because equations are 1-based. Every equation starts at -1, its own freedom, and
  // rowStart's leading 0 lets row k's terms run from rowStart[k] to rowStart[k + 1].
  map.rowOf.assign(static_cast<std::size_t>(equationCount) + 1, -1);
  map.rowStart.push_back(0);
}

void AddConstraintRow(ConstraintMap& map, std::int64_t equation, std::span<const ConstraintTerm> terms) {
  // Rows are numbered in call order. The terms are copied in, so the caller's span need not
  // outlive the call.
  map.rowOf[equation] = static_cast<std::int32_t>(map.rowEquation.size());
  map.rowEquation.push_back(equation);
  map.terms.insert(map.terms.end(), terms.begin(), terms.end());
  map.rowStart.push_back(static_cast<std::int64_t>(map.terms.size()));
}

// Only recorded here; ReduceVector writes the zeros.
void MarkUnusedEquation(ConstraintMap& map, std::int64_t equation) { map.unused.push_back(equation); }

void ReduceVector(const ConstraintMap& map, std::span<double> V, std::int64_t stride, std::int64_t offset) {
  // Takes Tᵀ v. Every mapped equation's value is saved and cleared before anything is scattered,
  // because a row may name its own equation as a freedom (a node's turned freedoms). Example:
  // equation 5 = 0.6·y5 + 0.8·y6 with v5 = 10 and v6 = 0 leaves v5 = 6 and v6 = 8.
  if (map.Empty()) return;
  const std::size_t rows = map.rowEquation.size();
  std::vector<double> full(rows);
  for (std::size_t k = 0; k < rows; ++k) {
    // The term of equation N sits at N·stride + offset.
    double& at = V[static_cast<std::size_t>(map.rowEquation[k] * stride + offset)];
    full[k] = at;
    at = 0.0;
  }
  for (const std::int64_t e : map.unused) V[static_cast<std::size_t>(e * stride + offset)] = 0.0;
  for (std::size_t k = 0; k < rows; ++k) {
    if (full[k] == 0.0) continue;
    for (std::int64_t t = map.rowStart[k]; t < map.rowStart[k + 1]; ++t)
      V[static_cast<std::size_t>(map.terms[t].freedom * stride + offset)] += map.terms[t].factor * full[k];
  }
}

void ExpandVector(const ConstraintMap& map, std::span<double> V, std::int64_t stride, std::int64_t offset) {
  // Takes T y. Every row is summed into `full` before any is written back, since a row may read a
  // freedom held at another mapped equation's place. Example: y5 = 6 and y6 = 8 give u5 = 0.6·6 +
  // 0.8·8 = 10. Unmapped equations keep their value, and unused ones are not touched.
  if (map.Empty()) return;
  const std::size_t rows = map.rowEquation.size();
  std::vector<double> full(rows, 0.0);
  for (std::size_t k = 0; k < rows; ++k)
    for (std::int64_t t = map.rowStart[k]; t < map.rowStart[k + 1]; ++t)
      full[k] += map.terms[t].factor * V[static_cast<std::size_t>(map.terms[t].freedom * stride + offset)];
  for (std::size_t k = 0; k < rows; ++k) V[static_cast<std::size_t>(map.rowEquation[k] * stride + offset)] = full[k];
}

bool LocationIsMapped(const ConstraintMap& map, const LocationVector& vector) {
  // Only rows count here: a map that holds nothing but unused equations reports false.
  if (map.rowEquation.empty()) return false;
  for (std::int32_t i = 0; i < vector.count; ++i)
    if (map.Mapped(vector.equation[static_cast<std::size_t>(i)])) return true;
  return false;
}

MappedLocation MapEquations(const ConstraintMap& map, std::span<const std::int64_t> equations) {
  // First pass: the freedoms reached, sorted and deduplicated so that `column` can find each one
  // by binary search. Second pass: T. Example: equations {3, 0, 5}, with 5 = 0.6·y5 + 0.8·y6, give
  // freedoms {3, 5, 6} and T rows [1 0 0], [0 0 0], [0 0.6 0.8]. A freedom repeated in one row
  // adds up.
  MappedLocation mapped;
  for (const std::int64_t e : equations) {
    if (e == 0) continue;
    if (!map.Mapped(e)) {
      mapped.freedoms.push_back(e);
      continue;
    }
    for (const ConstraintTerm& term : map.Row(e)) mapped.freedoms.push_back(term.freedom);
  }
  std::sort(mapped.freedoms.begin(), mapped.freedoms.end());
  mapped.freedoms.erase(std::unique(mapped.freedoms.begin(), mapped.freedoms.end()), mapped.freedoms.end());
  const std::size_t m = mapped.freedoms.size();
  mapped.T.assign(equations.size() * m, 0.0);
  const auto column = [&mapped](std::int64_t freedom) {
    return static_cast<std::size_t>(std::lower_bound(mapped.freedoms.begin(), mapped.freedoms.end(), freedom) -
                                    mapped.freedoms.begin());
  };
  for (std::size_t a = 0; a < equations.size(); ++a) {
    const std::int64_t e = equations[a];
    if (e == 0) continue;
    if (!map.Mapped(e)) {
      mapped.T[a * m + column(e)] = 1.0;
      continue;
    }
    for (const ConstraintTerm& term : map.Row(e)) mapped.T[a * m + column(term.freedom)] += term.factor;
  }
  return mapped;
}

SolverStatus MappedMatrixTerms(const SkylineProfile& profile, const ConstraintMap& map,
                               const ElementMatrixPacked& packed, const LocationVector& vector,
                               std::vector<ValueTerm>& terms) {
  terms.clear();
  // Only the shorter of the location vector and the packed matrix is used.
  const std::int32_t n = std::min(vector.count, packed.n);
  std::vector<std::int64_t> equations(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) equations[static_cast<std::size_t>(i)] = vector.equation[static_cast<std::size_t>(i)];
  const MappedLocation mapped = MapEquations(map, equations);
  const std::size_t m = mapped.freedoms.size();
  // The freedoms are ascending, so for each column q the pair with freedoms[0] is the farthest
  // from the diagonal. If that pair fits under q's column height, every pair in the column does.
  for (std::size_t b = 1; b < m; ++b) {
    const std::int64_t q = mapped.freedoms[b];
    if (q - mapped.freedoms[0] > profile.columnHeight[q]) return {SolverFault::OutsideProfile, q};
  }
  const auto un = static_cast<std::size_t>(n);
  std::vector<double> K(un * un, 0.0);
  double largest = 0.0;
  // Unpacks the packed upper triangle (1-based indices for PackedIndex) into a full symmetric n x
  // n. Rows and columns of equation 0 stay zero.
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = 0; j < n; ++j) {
      if (equations[static_cast<std::size_t>(i)] == 0 || equations[static_cast<std::size_t>(j)] == 0) continue;
      K[static_cast<std::size_t>(i) * un + static_cast<std::size_t>(j)] =
          packed.value[static_cast<std::size_t>(PackedIndex(packed.n, std::min(i, j) + 1, std::max(i, j) + 1))];
    }
  // The largest absolute diagonal chooses between the eigen path and the plain product.
  for (std::size_t i = 0; i < un; ++i) largest = std::max(largest, std::fabs(K[i * un + i]));
  std::vector<double> Kr(m * m, 0.0);
  if (largest >= kStiffMatrix) {
    // Σ λ w wᵀ, w = Tᵀ v for each eigen-movement v of K. An eigenvalue
    // within the rounding of the matrix's largest is no stiffness: a
    // skewed support's k n nᵀ rounds to noise of k ε across its direction,
    // which would otherwise land on the freedoms the turned basis keeps
    // free of it.
    std::vector<double> d, V;
    SmallSymmetricEigen(K, un, d, V);
    double top = 0.0;
    for (const double x : d) top = std::max(top, std::fabs(x));
    std::vector<double> w(m);
    for (std::size_t k = 0; k < un; ++k) {
      // Eigenvalues within kRoundingShare of the largest are dropped. A zero matrix gives top = 0,
      // which drops every eigenvalue.
      if (std::fabs(d[k]) <= kRoundingShare * top) continue;
      std::fill(w.begin(), w.end(), 0.0);
      for (std::size_t i = 0; i < un; ++i)
        for (std::size_t c = 0; c < m; ++c) w[c] += mapped.T[i * m + c] * V[i * un + k];
      for (std::size_t b = 0; b < m; ++b)
        for (std::size_t a = 0; a <= b; ++a) Kr[b * m + a] += d[k] * w[a] * w[b];
    }
  } else {
    // KT = K·T (n x m), then Tᵀ·KT.
    std::vector<double> KT(un * m, 0.0);
    for (std::size_t i = 0; i < un; ++i)
      for (std::size_t j = 0; j < un; ++j) {
        const double k = K[i * un + j];
        // Zero entries of K are skipped; the terms of equation-0 rows and columns are all zero.
        if (k == 0.0) continue;
        for (std::size_t c = 0; c < m; ++c) KT[i * m + c] += k * mapped.T[j * m + c];
      }
    for (std::size_t b = 0; b < m; ++b)
      for (std::size_t a = 0; a <= b; ++a)
        for (std::size_t i = 0; i < un; ++i) Kr[b * m + a] += mapped.T[i * m + a] * KT[i * m + b];
  }
  const auto& DA = profile.DiagonalAddress;
  for (std::size_t b = 0; b < m; ++b)
    for (std::size_t a = 0; a <= b; ++a) {
      const std::int64_t q = mapped.freedoms[b], r = mapped.freedoms[a];
      // Entry (r, q) with r ≤ q is addressed as DA[q] + (q − r), so r = q is the diagonal. The
      // terms are returned in column order, upper half only.
      terms.push_back({DA[q] + q - r, Kr[b * m + a]});
    }
  return {};
}

std::vector<std::int64_t> MappedConnection(const ConstraintMap& map, const LocationVector& vector) {
  // Equation 0 entries pass through and are dropped by MapEquations.
  std::vector<std::int64_t> equations;
  for (std::int32_t i = 0; i < vector.count; ++i) equations.push_back(vector.equation[static_cast<std::size_t>(i)]);
  return MapEquations(map, equations).freedoms;
}

void ReduceStrain(const ConstraintMap& map, std::vector<std::int64_t>& equations, std::vector<double>& values) {
  // Each term is expanded through its row, then sorted by freedom, and equal freedoms are merged
  // by summing. Example: equations {5, 6}, values {1, 2}, with 5 = 0.6·y5 + 0.8·y6, become {5, 6}
  // and {0.6, 2.8}.
  if (map.rowEquation.empty()) return;
  std::vector<std::pair<std::int64_t, double>> reduced;
  for (std::size_t i = 0; i < equations.size(); ++i) {
    if (!map.Mapped(equations[i])) {
      reduced.emplace_back(equations[i], values[i]);
      continue;
    }
    for (const ConstraintTerm& term : map.Row(equations[i])) reduced.emplace_back(term.freedom, term.factor * values[i]);
  }
  std::sort(reduced.begin(), reduced.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  equations.clear();
  values.clear();
  for (const auto& [freedom, value] : reduced) {
    if (!equations.empty() && equations.back() == freedom) {
      values.back() += value;
      continue;
    }
    equations.push_back(freedom);
    values.push_back(value);
  }
}

ReducedMass ReduceMass(const ConstraintMap& map, const SkylineProfile& profile, std::span<const double> M) {
  const std::int64_t E = profile.equationCount;
  ReducedMass reduced;
  reduced.diagonal.assign(static_cast<std::size_t>(E) + 1, 0.0);
  // Freedoms that a mapped row with mass joins are one group: its rank is
  // that of the rows D½ T over it.
  std::vector<std::int64_t> parent(static_cast<std::size_t>(E) + 1);
  // Each freedom starts as its own group; rows with mass join their freedoms below.
  std::iota(parent.begin(), parent.end(), 0);
  std::vector<char> grouped(static_cast<std::size_t>(E) + 1, 0);
  std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
  std::vector<double> pairValues;
  // A row (f_a, c_a) with mass m adds m·c_a·c_b to entry (f_a, f_b). A freedom repeated in a row
  // folds both off-diagonal halves onto the diagonal as 2·m·c_a·c_b. Distinct pairs go to
  // `coupling` with the smaller freedom first; the same pair from several rows stays as several
  // terms, each added at its position.
  for (std::int64_t i = 1; i <= E; ++i) {
    const double m = M[static_cast<std::size_t>(i)];
    if (m == 0.0) continue;
    if (!map.Mapped(i)) {
      reduced.diagonal[static_cast<std::size_t>(i)] += m;
      continue;
    }
    const std::span<const ConstraintTerm> row = map.Row(i);
    for (std::size_t a = 0; a < row.size(); ++a) {
      grouped[static_cast<std::size_t>(row[a].freedom)] = 1;
      // Joins this freedom's group to that of the row's first freedom.
      if (a > 0) parent[static_cast<std::size_t>(Root(parent, row[a].freedom))] = Root(parent, row[0].freedom);
      reduced.diagonal[static_cast<std::size_t>(row[a].freedom)] += m * row[a].factor * row[a].factor;
      for (std::size_t b = a + 1; b < row.size(); ++b) {
        if (row[a].freedom == row[b].freedom) {
          reduced.diagonal[static_cast<std::size_t>(row[a].freedom)] += 2.0 * m * row[a].factor * row[b].factor;
          continue;
        }
        pairs.emplace_back(std::min(row[a].freedom, row[b].freedom), std::max(row[a].freedom, row[b].freedom));
        pairValues.push_back(m * row[a].factor * row[b].factor);
      }
    }
  }
  const auto& DA = profile.DiagonalAddress;
  for (std::size_t p = 0; p < pairs.size(); ++p)
    reduced.coupling.push_back({DA[pairs[p].second] + pairs[p].second - pairs[p].first, pairValues[p]});
  // Rank: an equation of its own with mass adds one; a group adds the rank
  // of its rows.
  std::vector<std::vector<std::vector<double>>> groupRows(static_cast<std::size_t>(E) + 1);
  std::vector<std::vector<std::int64_t>> groupFreedoms(static_cast<std::size_t>(E) + 1);
  for (std::int64_t f = 1; f <= E; ++f)
    if (grouped[static_cast<std::size_t>(f)]) groupFreedoms[static_cast<std::size_t>(Root(parent, f))].push_back(f);
  const auto indexIn = [](const std::vector<std::int64_t>& list, std::int64_t f) {
    return static_cast<std::size_t>(std::lower_bound(list.begin(), list.end(), f) - list.begin());
  };
  for (std::int64_t i = 1; i <= E; ++i) {
    const double m = M[static_cast<std::size_t>(i)];
    // Written as !(>) so that a NaN mass is also skipped. At most kNegligibleMass adds no rank.
    if (!(std::fabs(m) > kNegligibleMass)) continue;
    const double w = std::sqrt(std::fabs(m));
    if (!map.Mapped(i)) {
      // An unmapped equation that no row joins adds one. One that a row also joins enters its
      // group as a unit row scaled by √|m|.
      if (!grouped[static_cast<std::size_t>(i)]) {
        ++reduced.rank;
        continue;
      }
      const std::int64_t g = Root(parent, i);
      std::vector<double> row(groupFreedoms[static_cast<std::size_t>(g)].size(), 0.0);
      row[indexIn(groupFreedoms[static_cast<std::size_t>(g)], i)] = w;
      groupRows[static_cast<std::size_t>(g)].push_back(std::move(row));
      continue;
    }
    const std::span<const ConstraintTerm> terms = map.Row(i);
    // A mapped row with no terms reaches no freedom and adds nothing.
    if (terms.empty()) continue;
    const std::int64_t g = Root(parent, terms[0].freedom);
    std::vector<double> row(groupFreedoms[static_cast<std::size_t>(g)].size(), 0.0);
    for (const ConstraintTerm& term : terms)
      row[indexIn(groupFreedoms[static_cast<std::size_t>(g)], term.freedom)] += w * term.factor;
    groupRows[static_cast<std::size_t>(g)].push_back(std::move(row));
  }
  // For each group, two passes of Gram-Schmidt against the basis so far. A row is kept only if
  // what is left of it exceeds kRankTolerance times the group's longest row. Example: rows [1, 0]
  // and [2, 0] keep one, rank 1.
  for (auto& rows : groupRows) {
    if (rows.empty()) continue;
    double largest = 0.0;
    for (const auto& row : rows) {
      double norm = 0.0;
      for (const double v : row) norm += v * v;
      largest = std::max(largest, std::sqrt(norm));
    }
    std::vector<std::vector<double>> basis;
    for (auto row : rows) {
      for (int pass = 0; pass < 2; ++pass)
        for (const auto& q : basis) {
          double dot = 0.0;
          for (std::size_t c = 0; c < row.size(); ++c) dot += q[c] * row[c];
          for (std::size_t c = 0; c < row.size(); ++c) row[c] -= dot * q[c];
        }
      double norm = 0.0;
      for (const double v : row) norm += v * v;
      norm = std::sqrt(norm);
      if (!(norm > kRankTolerance * largest)) continue;
      for (double& v : row) v /= norm;
      basis.push_back(std::move(row));
    }
    reduced.rank += static_cast<std::int32_t>(basis.size());
  }
  return reduced;
}
