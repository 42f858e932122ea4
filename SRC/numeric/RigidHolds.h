// The roots that rigid holds take out of a model's modes. A rate of the
// program's rigid stiffness, a support's or a spring's between two nodes,
// stands for a hold that lets nothing move along what it holds (for a
// spring between nodes, the movement of one against the other); assembled
// as the 1e12 spring it is written as, it gives a mass that moves only
// along it a root near 1e12 / m, some 1e10 above the pipe's, which is no
// mode of anything: with the hold the rigid one it stands for, that root
// lies at infinity. The finite roots are then the rank of the masses on
// the movements the holds leave free (as the roots of a spring stiffened
// without end go to infinity one per direction it holds, while the others
// settle on the held system's): the rank of the masses in the freedoms
// less, for each group of freedoms that holds and masses join, what
// projecting the holds' directions out of its masses takes from their rank.
// A weight on an anchor alone so has no root, two weights joined rigidly
// move as one, and a model whose every mass is held so has no mass for the
// modes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "numeric/Constraints.h"

// Σ value · u(equation) = 0 over full equations: a direction held rigidly.
struct HeldDirection {
  std::vector<std::int64_t> equations;
  std::vector<double> values;
};

// The rank the holds take from the masses M (by full equation, size E + 1)
// in the freedoms of `map` (null or empty: every equation its own freedom).
std::int32_t RootsHeldRigid(std::span<const HeldDirection> holds, const ConstraintMap* map, std::span<const double> M);
