// The free springs of the joints; see FreeSprings.h.
#include "kindbase/FreeSprings.h"

namespace {

std::vector<FreeSpring> g_FreeSprings;

}  // namespace

void ClearFreeSprings() { g_FreeSprings.clear(); }

void NoteFreeSpring(const FreeSpring& spring) { g_FreeSprings.push_back(spring); }

const std::vector<FreeSpring>& FreeSprings() { return g_FreeSprings; }
