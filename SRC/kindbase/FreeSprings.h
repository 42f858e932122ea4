// The springs of a run's parts, for the judgement of what only springs
// hold. Two sorts:
// - the program's own: 1.0 in-lb/rad about the axis of a hinge entered
//   without stiffness, about the turns of a ball joint entered without
//   them, and 1.0 along and about a slip joint without friction; the
//   0.0001 added to a bellows rate given as 0, the 1e-8 of an elastic
//   element's spring given as 0, and the 0.001 of a tie rod across its axis
//   (and along it while slack). They keep the matrix regular; they hold
//   nothing, and a result that rests on them (a turn of 45,000 rad under
//   the pipe's weight) is a mechanism;
// - the user's springs of the same parts, whatever their rate. One of
//   them may well be all that holds a part (a pump on its elastic mount, a
//   pipe hanging on a hinge's spring), and is then what the result rests
//   on; it is too soft to matter only where the loads swing the part
//   beyond any movement a result stands for (tens of radians, many times
//   the model's length).
//
// Each assembly of the elements notes the springs of the parts that keep
// them whatever the case (a joint with friction or a limit iterates: its
// spring of 1 is the slide of a pass, not the joint's). The analysis
// judges them once a static case is solved (CheckFreeSprings).
#pragma once

#include <vector>

#include "kindbase/ElementArrays.h"

struct FreeSpring {
  int node1 = 0, node2 = 0;  // node indexes of the part's ends
  // The strain: node 1's six global movements, then node 2's, times these.
  Vector12d strain{};
  double stiffness = 1.0;
  bool own = false;   // the program's stand-in
  bool turn = false;  // the strain is a turn (radians), else a length
};

// A spring along (or about, `rotation`) a global unit direction, on the
// second node's movement less the first's.
FreeSpring FreeSpringAlong(int node1, int node2, const Vector3d& direction, bool rotation, double stiffness, bool own);

void ClearFreeSprings();
void NoteFreeSpring(const FreeSpring& spring);
const std::vector<FreeSpring>& FreeSprings();
