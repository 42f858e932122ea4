// The springs the program puts where a joint gives freely: 1.0 in-lb/rad
// about the axis of a hinge entered without stiffness, about the turns of
// a ball joint entered without them, and 1.0 along and about a slip joint
// without friction. They keep the matrix regular; they hold nothing. A
// joint of a line that something else holds leans on them for nothing; a
// line that only they hold is free to move, and a result that rests on
// them (a turn of 45,000 rad under the pipe's weight) is a mechanism.
//
// Each assembly of the elements notes the free springs of the joints that
// keep them whatever the case (a joint with friction or a limit iterates:
// its spring of 1 is the slide of a pass, not the joint's). The analysis
// judges them once a static case is solved (CheckFreeSprings).
#pragma once

#include <vector>

#include "kindbase/ElementArrays.h"

struct FreeSpring {
  int node1 = 0, node2 = 0;  // node indexes of the joint's ends
  Vector3d direction{};      // global unit direction of the spring
  bool rotation = false;     // a turn about the direction, else a slide along it
  double stiffness = 1.0;
};

void ClearFreeSprings();
void NoteFreeSpring(const FreeSpring& spring);
const std::vector<FreeSpring>& FreeSprings();
