// Whether the pivots of a positive definite factorisation mean anything.
//
// A pivot d(j) is what holds equation j once every equation before it has
// moved as it likes: the energy of the shape v = L⁻ᵀ e(j) (v(j) = 1, v = 0
// after j). Rounding perturbs the factorised matrix by at most a few units
// in the last place of |L|·D·|Lᵀ|, so d(j) is known only to within
//   u · M(j),  M(j) = Σ_m d(m) · z(m)²,  z = |L|ᵀ |v|
// (u the unit roundoff). M(j) is large where v drags stiff terms along: a
// line free to move as a whole carries its rigid joints with it, and what
// is left of its pivot is rounding of their terms, however small its own
// diagonal. So a pivot under a few units of u·M(j) holds nothing: the
// model is free to move there. A pivot a few orders above it holds, but
// with fewer digits than a result needs: too ill-conditioned to trust. A
// pivot compared with its own diagonal tells neither: rounding of the rigid
// terms fed into a column keeps a share of 1e-9 of a small diagonal, while
// a sound tube beside a rigid element keeps less.
//
// A pivot that the caller's soft springs hold for the most part (their
// energy in v is at least half of it) is not judged here: they stand for
// nothing, and whether a movement only they hold matters is the caller's
// to say.
//
// M(j) costs a back substitution over the columns up to j, so it is found
// only for the few columns that could fail: a cheap bound from below,
// w(j) = max(a(j, j), max_k w(k)·L(j, k)²), the largest magnitude that
// reached the column through one multiplier, marks a column whose pivot is
// a negligible share of it; the most suspicious of those are examined.
#pragma once

#include <span>

#include "numeric/Skyline.h"

// factor: the values after a positive definite FactoriseColumns of every
// column (D at the diagonals, L above them), size nme + 1; diagonal: the
// matrix's diagonal before it, by equation, size E + 1. NotPositiveDefinite
// at the equation free to move, or IllConditioned at the equation whose
// pivot keeps too few digits with `related` the equation whose terms swamp
// it; else Ok.
SolverStatus JudgePivots(std::span<const double> factor, const SkylineProfile& profile,
                         std::span<const double> diagonal, std::span<const SoftSpring> soft = {});
