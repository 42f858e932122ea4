// The roots rigid holds take out of the modes; see RigidHolds.h.
#include "numeric/RigidHolds.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// A relative size below which a vector left over by those before it adds
// no rank (as the masses' own rank is counted, Constraints.cpp).
constexpr double kRankTolerance = 1.0e-10;

// Union-find lookup with path halving: each step points i at its grandparent and moves there, so
// later lookups along the same chain get shorter; the result is the entry that is its own parent.
std::int64_t Root(std::vector<std::int64_t>& parent, std::int64_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

using Dense = std::vector<double>;

double Norm(const Dense& v) {
  double sum = 0.0;
  for (const double x : v) sum += x * x;
  return std::sqrt(sum);
}

// v less its parts along the orthonormal `basis`, twice over for rounding.
void ProjectOut(Dense& v, const std::vector<Dense>& basis) {
  // The basis must be orthonormal and of v's length; each vector of it is subtracted at once, so a
  // later q acts on v already reduced by the earlier ones.
  for (int pass = 0; pass < 2; ++pass)
    for (const Dense& q : basis) {
      double dot = 0.0;
      for (std::size_t c = 0; c < v.size(); ++c) dot += q[c] * v[c];
      for (std::size_t c = 0; c < v.size(); ++c) v[c] -= dot * q[c];
    }
}

// Adds to `basis` what each vector brings beyond it; how many did.
std::int32_t Extend(std::vector<Dense>& basis, std::vector<Dense> vectors, double largest) {
  // Gram-Schmidt in order: each vector is reduced against the basis, including vectors this call
  // added before it, and is kept, normalised, only when its remainder exceeds kRankTolerance times
  // `largest`; the count returned is the rank the vectors add. Two equal rows of norm 1 give 1:
  // the second leaves nothing.
  std::int32_t added = 0;
  for (Dense& v : vectors) {
    ProjectOut(v, basis);
    const double norm = Norm(v);
    // The negated test also drops a NaN norm.
    if (!(norm > kRankTolerance * largest)) continue;
    for (double& x : v) x /= norm;
    basis.push_back(std::move(v));
    ++added;
  }
  return added;
}

}  // namespace

std::int32_t RootsHeldRigid(std::span<const HeldDirection> holds, const ConstraintMap* map, std::span<const double> M) {
  // No holds, or no equations (M holds only entry 0): nothing is taken.
  if (holds.empty() || M.size() < 2) return 0;
  const auto E = static_cast<std::int64_t>(M.size()) - 1;
  const bool mapped = map != nullptr && !map->Empty();
  // The holds and the mass rows (√m times the row of T) in the freedoms.
  struct Sparse {
    std::vector<std::int64_t> at;
    std::vector<double> value;
  };
  std::vector<Sparse> held;
  for (const HeldDirection& hold : holds) {
    Sparse s{hold.equations, hold.values};
    if (mapped) ReduceStrain(*map, s.at, s.value);
    Sparse kept;
    // Only terms at equations 1..E with a nonzero value are kept, and a hold left empty is
    // dropped, so every entry of `held` has at least one term, which at[0] relies on below.
    for (std::size_t k = 0; k < s.at.size(); ++k)
      if (s.at[k] >= 1 && s.at[k] <= E && s.value[k] != 0.0) kept.at.push_back(s.at[k]), kept.value.push_back(s.value[k]);
    if (!kept.at.empty()) held.push_back(std::move(kept));
  }
  std::vector<Sparse> masses;
  for (std::int64_t i = 1; i <= E; ++i) {
    const double m = M[static_cast<std::size_t>(i)];
    // Weighting by √|m| makes the sum of rowᵀ·row over the rows TᵀMT for positive masses, so the
    // rows' rank is the masses' rank in the freedoms.
    if (!(std::fabs(m) > kNegligibleMass)) continue;
    const double w = std::sqrt(std::fabs(m));
    Sparse row;
    if (mapped && map->Mapped(i)) {
      for (const ConstraintTerm& term : map->Row(i)) row.at.push_back(term.freedom), row.value.push_back(w * term.factor);
    } else {
      row.at.push_back(i), row.value.push_back(w);
    }
    if (!row.at.empty()) masses.push_back(std::move(row));
  }
  // Groups of freedoms that a hold or a mass row joins.
  std::vector<std::int64_t> parent(static_cast<std::size_t>(E) + 1);
  std::iota(parent.begin(), parent.end(), 0);
  // Joins every freedom of a row to its first one, so all freedoms a row touches end in one group,
  // and rows that share a freedom merge their groups.
  const auto join = [&parent](const Sparse& s) {
    for (std::size_t k = 1; k < s.at.size(); ++k) parent[Root(parent, s.at[k])] = Root(parent, s.at[0]);
  };
  for (const Sparse& s : held) join(s);
  for (const Sparse& s : masses) join(s);
  // Rows are bucketed only after every join, by the root of their first freedom; join put all of a
  // row's freedoms in one group, so the first one suffices.
  std::vector<std::vector<std::size_t>> heldOf(static_cast<std::size_t>(E) + 1), massesOf(static_cast<std::size_t>(E) + 1);
  for (std::size_t k = 0; k < held.size(); ++k) heldOf[static_cast<std::size_t>(Root(parent, held[k].at[0]))].push_back(k);
  for (std::size_t k = 0; k < masses.size(); ++k)
    massesOf[static_cast<std::size_t>(Root(parent, masses[k].at[0]))].push_back(k);
  std::int32_t taken = 0;
  for (std::int64_t g = 1; g <= E; ++g) {
    const auto& groupHolds = heldOf[static_cast<std::size_t>(g)];
    const auto& groupMasses = massesOf[static_cast<std::size_t>(g)];
    // A group with no hold keeps its mass rank, and one with no mass has no rank to lose: either
    // adds nothing.
    if (groupHolds.empty() || groupMasses.empty()) continue;
    // The sorted, unique freedoms of the group are the coordinates of its dense rows; `dense`
    // finds each term's place by binary search, and repeated freedoms in one row add up.
    std::vector<std::int64_t> freedoms;
    for (const std::size_t k : groupHolds) freedoms.insert(freedoms.end(), held[k].at.begin(), held[k].at.end());
    for (const std::size_t k : groupMasses) freedoms.insert(freedoms.end(), masses[k].at.begin(), masses[k].at.end());
    std::sort(freedoms.begin(), freedoms.end());
    freedoms.erase(std::unique(freedoms.begin(), freedoms.end()), freedoms.end());
    const auto dense = [&freedoms](const Sparse& s) {
      Dense v(freedoms.size(), 0.0);
      for (std::size_t k = 0; k < s.at.size(); ++k)
        v[static_cast<std::size_t>(std::lower_bound(freedoms.begin(), freedoms.end(), s.at[k]) - freedoms.begin())] +=
            s.value[k];
      return v;
    };
    std::vector<Dense> holdRows, massRows;
    double largestHold = 0.0, largestMass = 0.0;
    for (const std::size_t k : groupHolds) {
      holdRows.push_back(dense(held[k]));
      largestHold = std::max(largestHold, Norm(holdRows.back()));
    }
    for (const std::size_t k : groupMasses) {
      massRows.push_back(dense(masses[k]));
      largestMass = std::max(largestMass, Norm(massRows.back()));
    }
    std::vector<Dense> free, heldBasis;
    // Roots taken = rank of the mass rows − rank of what is left of them once the holds are
    // projected out, the tolerance still relative to the masses' largest row. A weight on one
    // freedom held there: 1 − 0 = 1. Weights on freedoms a and b with a hold along a − b: 2 − 1 =
    // 1.
    const std::int32_t rank = Extend(free, massRows, largestMass);
    Extend(heldBasis, std::move(holdRows), largestHold);
    for (Dense& row : massRows) ProjectOut(row, heldBasis);
    std::vector<Dense> left;
    taken += rank - Extend(left, std::move(massRows), largestMass);
  }
  return taken;
}
