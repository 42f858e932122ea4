// The branch connection stresses of the ASME Class 2 and 3 codes (NC-3653
// at a branch: B1 P Do / 2 Tr + B2b Mb / Zb + B2r Mr / Zr). Every Branch
// SIF row of the model is one record: its node, the two run elements and
// the branch element as the geometry decides them (TeeLegsAtNode: the
// straight pair of pipe legs is the run, or a pipe leg and the rigid or
// elastic element straight on from it; the branch leaves both at 0.45 pi
// to 0.55 pi), the stress indices and section moduli
// of the run and the branch at the node, the pressure stress, the
// allowable SH and the service-level limit, all set up once after the
// SIFs. A node that does not give that geometry makes a record of type -1
// that no case computes (the table shows it "* Invalid *").
//
// Each case the code stress driver computes (the sustained case first,
// then each occasional case present) is appended to the case list and
// gets its own slot in every record, so that "Wind" and "Wind 2" each keep
// their own stresses. The run moment takes, per component of the element
// moments at the node in the tee's axes (along the run, about its normal,
// about the branch's line), the smaller of the two run legs' magnitudes
// (the moment carried through the run); a signed case whose legs turn the
// same way carries none. An unsigned case takes the bending each leg kept
// in the tee's plane (ElementForces::plane), combined from its terms' own
// bending turned into the plane, with the torsion about the leg; the
// branch moment likewise. Where a case kept none, its stored components
// are magnitudes, each turned by the magnitudes of the turn: never less
// than the moment about the tee's axis, and exact where the leg's axes lie
// along the tee's. An occasional case adds the sustained moments before
// it forms its stresses and is held to the service-level limit; the
// sustained case to 1.5 SH.
//
// Start reading at SetUpBranchConnections, then BranchConnectionCaseStress.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "codes/ElementCodeStress.h"

class CodeModel;
struct SifTables;
struct GoverningStress;

struct BranchConCaseStresses {
  float pressureStress = 0.0f;
  float runMoment = 0.0f;
  float runStress = 0.0f;
  float branchMoment = 0.0f;
  float branchStress = 0.0f;
  float totalStress = 0.0f;
  float ratio = -1.0f;
};

struct BCstress {
  int row = 0;          // the Branch SIF row
  int node = 0;         // node index of the connection
  int type = 0;         // the Branch SIF type 1 .. 9; -1 when the set-up failed
  int run1 = -1, run2 = -1, branch = -1;  // analysis elements
  // The element's start node is the branch node: its moments there are
  // those of its end 1, negated into the sense of an end 2.
  std::array<bool, 3> startsAtNode{};     // run1, run2, branch
  // The rows turn each run leg's stored end moment (in its end's frame)
  // into the tee's own axes: along the run, about the tee's normal
  // run x branch, and about the branch's line in the tee's plane. The run
  // moment's components are compared in those axes, so that neither the
  // sense a leg was drawn in nor the model's turn changes which moments the
  // run carries.
  std::array<std::array<std::array<double, 3>, 3>, 2> runTurn{
      {{{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}}, {{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}}}};
  // The same for what each leg (run1, run2, branch) kept in the plane of
  // its end (EndBendingPlane): from the torsion about the leg's own axis
  // and the bending about the plane's normal and across axis into the
  // tee's axes (the branch's along the branch). Kept only where the plane
  // is the tee's and the leg lies along its axis: the turn is then a
  // change of sense and order alone.
  std::array<std::array<std::array<double, 3>, 3>, 3> planeTurn{};
  std::array<bool, 3> planeKept{};
  float B1 = 0.0f;
  float B2r = 0.0f, Zr = 0.0f;
  float B2b = 0.0f, Zb = 0.0f;
  float SH = 1.0f;      // the least of the three elements' hot allowables
  float limit = 1.0f;   // the least of their service-level limits
  float pressure = 0.0f;          // the sustained pressure stress
  float peakPressureFactor = 1.0f;
  std::vector<BranchConCaseStresses> cases;  // one per entry of the case list
};

struct BranchConnectionStresses {
  std::vector<BCstress> records;  // one per Branch SIF row, in row order
  std::vector<int> caseTypes;     // the LoadCaseType of each case computed, in order
  int caseIndex = 0;              // the case shown, 1-based; 0 before any
  bool ready = false;             // every record set up

  int CaseCount() const { return static_cast<int>(caseTypes.size()); }
};

// The legs of a tee at a node as the geometry decides them (NodeLegs.h):
// among the legs of the pipe (rigid elements, beams and joints are none)
// the straight pair is the run (or a pipe leg and a rigid or elastic
// element straight on from it) and the one other leg the branch, each leg
// along its tangent at the node (a bend's arc ending at the tee too),
// whatever the order of the rows. With `square` the branch must also leave
// each run leg at 0.45 pi to 0.55 pi. False when the legs make no run and
// one branch.
struct TeeLegs {
  int run1 = 0, run2 = 0, branch = 0;  // analysis elements
  std::array<int, 3> at{};             // the node index each ends at (the node, or one merged with it)
  std::array<std::array<double, 3>, 3> away{};  // unit tangents into each leg
};
bool TeeLegsAtNode(const CodeModel& cm, int node, bool square, TeeLegs& legs);
// Why the legs at a node make no tee, for the analysis to refuse: "The
// Branch SIF at node 20 has no run and branch: the pipes there meet at an
// angle, ..."; where legs that are no pipe make the tee's run or branch,
// the wall it lacks: "The Branch SIF at node 20 lacks the run's pipe wall:
// the pipe branch leaves a run of rigid elements"; empty when they make one.
std::string TeeRefusal(const CodeModel& cm, int node);
// The first tee whose roles the code needs (a connection NodeHasCodeBranchSif
// treats at the element ends, or any Branch SIF under a Class 2 or 3 code,
// whose branch connection stresses take its legs) and whose legs make no
// run and branch: its TeeRefusal; empty when every such tee has its run
// and branch.
std::string BranchConnectionsRefusal(const CodeModel& cm);
// Whether the element (of OD `outsideDiameter`) takes the branch side of
// the connection at the node: a leg of the pipe beside the straight run
// (an equal tee too), by its place, never by its row; a leg of the run, or
// no leg of the pipe, takes the run side. Where the geometry gives no run
// (the analysis refuses such a node where the roles matter), an element no
// wider than the narrowest section there (0.0001 inch of play).
bool ElementIsBranchAtNode(const CodeModel& cm, int node, int element, double outsideDiameter);
// The unit normal n = run x branch of the tee at the node; zero where the
// legs make no tee.
std::array<double, 3> TeeNormalAtNode(const CodeModel& cm, int node);
// SH and the service-level limit of an element (1.8, 2.25 or 3.0 SH by the
// level, or the yield limit 1.5, 1.8 or 2.0 SY where it is given and
// smaller); both at least 1.0.
void BranchConnectionAllowables(const CodeModel& cm, int element, double& sh, double& limit);

// One record per Branch SIF row, each set up; throws the branch
// connection message of the B2 rule ("For branch connection at node %s:
// ...").
void SetUpBranchConnections(const CodeModel& cm, const SifTables& sifs, BranchConnectionStresses& stresses);
// The set-up of one record whose node and type are filled.
void BCstressSetup(const CodeModel& cm, const SifTables& sifs, BCstress& record);

// Appends the case and computes every record for it from the element
// forces of the case (index 1 .. count); the total stress of each record
// goes into `nodeTable` (by node index) against its allowable. The sustained
// case must come first: the others add its moments.
void BranchConnectionCaseStresses(BranchConnectionStresses& stresses, const std::vector<ElementForces>& forces,
                                  int caseType, std::vector<GoverningStress>& nodeTable);
// One record for the case in slot `slot` of the case list.
void BranchConnectionCaseStress(BCstress& record, const std::vector<ElementForces>& forces, int caseType, int slot);
// A case whose moments keep their signs: the sustained and the wind cases.
bool IsSignedBranchCase(int caseType);
