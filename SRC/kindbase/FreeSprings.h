// The soft springs of a run: the springs the program puts where a part
// gives freely, and any spring no stiffer than them. 1.0 in-lb/rad about
// the axis of a hinge entered without stiffness, about the turns of a ball
// joint entered without them, and 1.0 along and about a slip joint
// without friction; the 0.0001 added to each rate of a bellows and the
// 0.001 of a tie rod across its axis (and along it while slack), which
// make up the soft part of those elements' stiffness; and a user's rate no
// stiffer than kSoftSpring (1 lb/in or in-lb/rad), too soft to matter.
// They keep the matrix regular; they hold nothing. A part that something
// else holds leans on them for nothing; a part that only they hold is free
// to move, and a result that rests on them (a turn of 45,000 rad under the
// pipe's weight) is a mechanism.
//
// Each assembly of the elements notes the soft springs of the parts that
// keep them whatever the case (a joint with friction or a limit iterates:
// its spring of 1 is the slide of a pass, not the joint's). The analysis
// judges them once a static case is solved (CheckFreeSprings).
#pragma once

#include <vector>

#include "kindbase/ElementArrays.h"

constexpr double kSoftSpring = 1.0;

struct FreeSpring {
  int node1 = 0, node2 = 0;  // node indexes of the part's ends
  // The strain: node 1's six global movements, then node 2's, times these.
  Vector12d strain{};
  double stiffness = 1.0;
};

// A spring along (or about, `rotation`) a global unit direction, on the
// second node's movement less the first's.
FreeSpring FreeSpringAlong(int node1, int node2, const Vector3d& direction, bool rotation, double stiffness);

void ClearFreeSprings();
void NoteFreeSpring(const FreeSpring& spring);
// The soft part of an element's stiffness (local, in `axes`): each of its
// eigen-movements whose stiffness is above rounding and no more than
// kSoftSpring.
void NoteSoftElement(int node1, int node2, const Matrix12d& local, const ElementAxes& axes);
const std::vector<FreeSpring>& FreeSprings();
