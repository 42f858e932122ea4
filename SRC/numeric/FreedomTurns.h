// A few freedoms of an assembled system turned, for one solve, to an
// orthonormal basis of their own.
//
// A stiff spring along a direction that no freedom follows spreads its
// stiffness over the terms of every freedom the direction reaches, and the
// factorisation then finds what the rest of the system holds across it as
// the small difference of those large terms: the digits it had are gone. A
// direction fixed for a run is given freedoms of its own when the run
// starts (Constraints.h); one that changes from solve to solve (a contact
// on a curved edge) is turned to here: the matrix assembled without the
// spring has the freedoms the direction reaches turned (K ← Qᵀ K Q), so
// that the direction is one of them, and the spring then goes onto that
// freedom's diagonal alone. The loads are turned the same way (f ← Qᵀ f)
// and the solution back (y ← Q y').
//
// The freedoms are equations of the system, 1-based, as in Skyline.h.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "numeric/Skyline.h"

// A strain Σ value · y(freedom).
struct FreedomStrain {
  std::vector<std::int64_t> freedom;
  std::vector<double> value;
};

// The freedoms turned (ascending) and Q, m x m by rows: Q[i·m + j] is the
// share of the turned freedom held at freedoms[j] in the movement of
// freedoms[i].
struct FreedomTurn {
  std::vector<std::int64_t> freedoms;
  std::vector<double> Q;
};

// The turn of the freedoms the strains reach whose first turned freedoms
// follow the strains, in their order, each orthogonalised against those
// before it (a strain that adds no new direction adds no freedom); the
// rest complete the basis. A turned freedom sits at the freedom of its
// largest share not taken yet. Terms of a strain below 1e-12 of its largest
// are rounding and reach no freedom.
FreedomTurn TurnAlong(std::span<const FreedomStrain> strains);

// Whether the turn can be made in place: the turned columns begin at one
// row, and a column that reaches any of them reaches all.
bool TurnFits(const SkylineProfile& profile, const FreedomTurn& turn);

// A ← Qᵀ A Q over the turn's freedoms; A: the values (unfactorised), size
// nme + 1. The turn must fit the profile.
void TurnMatrix(std::span<double> A, const SkylineProfile& profile, const FreedomTurn& turn);

// V ← Qᵀ V (loads, and strains taken to the turned freedoms) and V ← Q V
// (a solution back), on the turn's freedoms of a vector indexed by freedom.
void TurnIn(std::span<double> V, const FreedomTurn& turn);
void TurnOut(std::span<double> V, const FreedomTurn& turn);
// The same Qᵀ on a sparse strain (its terms on the turn's freedoms
// replaced, new ones appended).
void TurnIn(FreedomStrain& strain, const FreedomTurn& turn);
