// Whether the pivots of a positive definite factorisation mean anything.
//
// A pivot d(j) is what holds equation j once every equation before it has
// moved as it likes and every one after it is held. Rounding in the
// factorisation costs a pivot the digits its column's diagonal a(j) had
// beyond it: a pivot below 1e-8 a(j) has lost more than eight of its
// column's sixteen digits and holds nothing a result can rest on. That is
// a system free to move there: singular, not positive definite at j. With
// no rigid part in the matrix (they are constraints, Constraints.h) and
// stiff supports on their own diagonals, nothing else puts such a contrast
// into a column.
//
// A pivot that the caller's soft springs hold for the most part (their
// energy in the pivot's shape v, v(j) = 1, v = 0 after j, the movement
// whose stiffness d(j) is, is at least half of it) is not judged here:
// they stand for nothing, and whether a movement only they hold matters
// is the caller's to say. Finding v costs a back substitution over the
// columns up to j, so only the columns below the ratio are examined, the
// lowest ratios first, and at most a few.
#pragma once

#include <span>

#include "numeric/Skyline.h"

// factor: the values after a positive definite FactoriseColumns of every
// column (D at the diagonals, L above them), size nme + 1; diagonal: the
// matrix's diagonal before it, by equation, size E + 1. NotPositiveDefinite
// at the equation of a pivot that lost its digits; else Ok.
SolverStatus JudgePivots(std::span<const double> factor, const SkylineProfile& profile,
                         std::span<const double> diagonal, std::span<const SoftSpring> soft = {});
