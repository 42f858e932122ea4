// The parts that join two nodes by springs rather than by a tube: the
// elastic element, the bellows and the tie rod. Each is taken as six
// springs on the movement of its second end against its first, met at the
// part's middle, so that one part is one system whichever end it was drawn
// from (d: node 1 to node 2, in the springs' axes):
//   along x, y, z:  u2 - u1 - (θ1 + θ2) × d / 2
//   about x, y, z:  θ2 - θ1
// A bellows is exactly so: a straight element of even bending and shear
// flexibility holds 1 / fa along its axis, 1 / ft about it, 1 / fb about
// the two axes across it and 1 / (L² fb / 12 + fs) across it, on these very
// movements. A tie rod holds along its axis only, with the spring of its
// state; across it the program's own 0.001 keeps the matrix regular.
//
// A spring given as rigid (a rate that shows "Rigid", 9.8e11 or more) is
// held exactly where the run makes the part a constraint (numeric/
// Constraints.h); its matrix then leaves that spring out. A rigid bellows
// spring across the axis needs its bending rigid too: over its length a
// bellows bends as it shears.
#pragma once

#include <array>

#include "kindbase/ElementArrays.h"
#include "kindbase/RigidHoldNotes.h"
#include "model/LayoutRow.h"

struct Model;

struct SpringModes {
  ElementAxes axes;  // the springs' x, y, z
  Vector3d arm{};    // node 1 to node 2, global
  // Along x, y, z, then about x, y, z: the spring, whether it is rigid,
  // and whether it is the program's own stand-in for a rate not given
  // (it holds nothing).
  std::array<double, 6> stiffness{};
  std::array<bool, 6> rigid{};
  std::array<bool, 6> own{};
  // A tie rod's spring acts only in its state (beyond a gap, one way).
  bool comesAndGoes = false;
};

class ElasticElement;

bool IsSpringPart(ElementType kind);
// The springs of a part of such a kind at its row between the nodes.
SpringModes ElementSpringModes(const Model& model, ElementType kind, int row, int node1, int node2);
// An elastic element's, for the arm `arm` (global).
SpringModes ElasticSpringModes(const ElasticElement& element, const Vector3d& arm);

// B (6 x 12, in the springs' axes): the springs' movements from the twelve
// local movements of the ends, for the arm's local components.
void SpringStrains(const Vector3d& localArm, double (&B)[6][12]);
// Spring s's movement as a 12-vector of the ends' global movements.
Vector12d GlobalSpringStrain(const SpringModes& modes, int s);
// K = Bᵀ diag(k) B in the springs' axes; with `rigidHeld`, the rigid
// springs left out (the run holds them).
Matrix12d SpringPartStiffness(const SpringModes& modes, bool rigidHeld);
// Notes the part's springs that are not rigid for the run's judgement of
// what only springs hold (kindbase/FreeSprings.h).
void NoteSpringPartSprings(const SpringModes& modes, int node1, int node2);
// Notes the part's rigid springs, where its matrix keeps them, as holds of
// the modal case's matrix (kindbase/RigidHoldNotes.h); with `alongOnly`
// the one along its axis alone (the others are in series with softer
// springs).
void NoteSpringPartHolds(const SpringModes& modes, const LocationVector& equations, bool alongOnly = false);
