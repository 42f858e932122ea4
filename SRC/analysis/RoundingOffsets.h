// The rounding of the stored floats taken out of the constraints' offsets.
//
// Places and directions are stored as floats: a restraint given across a
// rigid arm meets about 1e-8 of the arm's growth, an imposed movement
// across a restraint at the arm's far end as much of it. A set of rigid
// holds (rigid supports and parts' rigid rates, each a 1e12 spring) that
// fits the movement a case imposes to within that rounding would carry
// 1e12 times what is left, hundreds of pounds where the sound geometry
// says nothing. The offsets of the constrained equations (the movement
// they take beside the freedoms' own, g_ConstraintOffsets) are changed by
// the least that lets some movement of the freedoms fit every hold
// exactly: a change below the rounding of the places it comes from.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// A hold's strain over the freedoms (A) and over the offsets that may move
// (S, by full equation), and what it asks (the misfit that the offsets
// leave it now: its strain of the offsets less its growth and imposed
// movement).
struct SettlingHold {
  std::vector<std::pair<std::int64_t, double>> overFreedoms;
  std::vector<std::pair<std::int64_t, double>> overOffsets;
  double stretch = 0.0;
};

struct Settling {
  // What each hold is left with once the freedoms move as near as they
  // can bring them all to carrying nothing (least squares).
  std::vector<double> left;
  // The least change of the offsets, by full equation, that leaves every
  // hold nothing; empty where no change of the offsets reaches what is
  // left but through a step larger than `largestStep`.
  std::vector<std::pair<std::int64_t, double>> change;
};

// The holds of one set that share freedoms.
Settling SettleHolds(const std::vector<SettlingHold>& holds, double largestStep);
