// The springs of a run's parts; see FreeSprings.h.
#include "kindbase/FreeSprings.h"

namespace {

std::vector<FreeSpring> g_FreeSprings;

}  // namespace

// Node 1's components get -direction and node 2's get +direction, at translations (0–2, 6–8) or
// rotations (3–5, 9–11), so the strain reads node 2's movement less node 1's.
FreeSpring FreeSpringAlong(int node1, int node2, const Vector3d& direction, bool rotation, double stiffness, bool own) {
  FreeSpring spring;
  spring.node1 = node1;
  spring.node2 = node2;
  spring.stiffness = stiffness;
  spring.own = own;
  spring.turn = rotation;
  const int first = rotation ? 3 : 0;
  for (int i = 0; i < 3; ++i) {
    spring.strain[first + i] = -direction[i];
    spring.strain[6 + first + i] = direction[i];
  }
  return spring;
}

void ClearFreeSprings() { g_FreeSprings.clear(); }

void NoteFreeSpring(const FreeSpring& spring) { g_FreeSprings.push_back(spring); }

// The reference follows later notes and clears.
const std::vector<FreeSpring>& FreeSprings() { return g_FreeSprings; }
