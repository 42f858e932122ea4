// The directions the modal case's matrix holds rigidly. A rate of the
// program's rigid value or more (9.8e11: what shows as "Rigid") stands for
// a hold that lets nothing move along it; assembled as the spring it is
// written as, it gives a mass that moves only along it a root near
// rate / m, which is no mode of anything (numeric/RigidHolds.h takes such
// roots out). Wherever such a rate enters the matrix it is noted, while a
// RigidHoldNotes lives:
// - by the support door (AddSupportMatrix), for every support: each
//   direction of its matrix whose rate is rigid. A spring between two
//   nodes holds the movement of one against the other: its matrix is
//   [B, −B; −B, B] over the two nodes' parts, its rates are B's, each along
//   a relative movement. Any other matrix's rates are its own eigenvalues,
//   but for one given term by term (a generic support's), whose rigid
//   terms each stand for an endless one: what the matrix of its rigid terms
//   alone holds rigidly is held (two rigid directions stay held whatever
//   coupling the user puts between them);
// - by the parts that join two nodes with springs which stay in the matrix
//   (an elastic element's or a bellows' rates where the run does not hold
//   them as constraints, a tie rod's, the turns of hinge and ball joints,
//   a slip joint's slide and turn): each spring of a rigid rate, along its
//   strain.
// The constraints of the run (analysis/RigidConstraints.h) hold exactly
// what they hold: no spring of theirs is noted.
#pragma once

#include <vector>

#include "kindbase/ElementArrays.h"
#include "numeric/EquationNumbers.h"

struct ElementMatrixPacked;
struct HeldDirection;  // numeric/RigidHolds.h

inline constexpr double kRigidRate = 9.8e11;
inline bool IsRigidRate(double rate) { return rate >= kRigidRate; }

// While it lives, every rigid direction the doors below are handed goes
// into `holds` (by full equation).
class RigidHoldNotes {
 public:
  explicit RigidHoldNotes(std::vector<HeldDirection>& holds);
  ~RigidHoldNotes();
  RigidHoldNotes(const RigidHoldNotes&) = delete;
  RigidHoldNotes& operator=(const RigidHoldNotes&) = delete;
};

// A support's matrix as the support door adds it at `vector`; `byTerm`
// for a matrix given term by term.
void NoteRigidSupportMatrix(const ElementMatrixPacked& packed, const LocationVector& vector, bool byTerm);
// A part's spring of a rigid rate (IsRigidRate) on the movement
// Σ strain(i) · u(equation i) over the part's twelve equations.
void NoteRigidSpring(const Vector12d& strain, const LocationVector& equations);
