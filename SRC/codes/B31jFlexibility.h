// The ASME B31J flexibility factors of branch connections (B31J-2017
// Table 2-1) and which of them each straight element of the analysis takes:
// with "Use B31J" a pipe that ends at a branch connection takes the
// connection's in-plane, out-of-plane and torsional factors as a
// rotational spring at its end at the tee, about the tee's axes, the
// branch by its own and the run by the run factors (the arithmetic is the
// straight element's).
//
// Factors: k1 in-plane (rotation about the tee's normal n = run x branch),
// k2 out-of-plane (about leg x n), k3 torsion; all 1.0
// where no factor applies (the run's k3 1.0001, the fitting present). The
// branch factors are reduced for flanges or rigid elements at the run pipe
// ends near the branch (the item's count N).
//
// The analysis asks B31jElementEnds once per element and run; see there.
// Geometry as B31jSif.h.
#pragma once

#include <vector>

#include "codes/B31jSif.h"
#include "elements/StraightElement.h"

class CodeModel;

struct FlexibilityFactors {
  double k1 = 1.0;  // in-plane: rotation about the tee's normal
  double k2 = 1.0;  // out-of-plane
  double k3 = 1.0;  // torsion
};

// Pure factors of a connection; N the item's reduction count (0 .. 2).
FlexibilityFactors B31jBranchFlexibility(const BranchGeometry& g, int reductionCount);
FlexibilityFactors B31jRunFlexibility(const BranchGeometry& g);

// The factors at a node of the model from its branch item and its header
// and branch sections; the start values when the node has none.
FlexibilityFactors B31JBranchFlexibilityFactors(const CodeModel& cm, int node);
FlexibilityFactors B31JRunFlexibilityFactors(const CodeModel& cm, int node);

// The factors a straight element takes from the branch connections at its
// ends (BranchEnds, elements/StraightElement.h) into `out`, each end its
// own; false, with none, when "Use B31J" is off or neither end is a branch
// connection the code treats as one. At each such end the branch of the
// tee (ElementIsBranchAtNode: the leg beside the straight run) takes the
// branch factors with the header term Rh / (2 Ih Eh) times the run factors
// k1r, k2r of that node, the header being the widest section at the node,
// Eh its material's modulus at the reference temperature; a leg of the run
// takes the run factors. Each end carries the tee's normal n = run x branch,
// about which k1 acts. `outsideDiameter`: the element's (the mean of a
// reducer's).
bool B31jElementEnds(const CodeModel& cm, int element, double outsideDiameter, BranchEnds& out);
// The material of the element with the largest section OD at the node
// (record number, 0 when none).
int HeaderMaterialAtNode(const CodeModel& cm, int node);

// The branch connections whose B31J factors act over elements longer than
// half the header's OD (Edit > Refine Branches for B31J puts a node there):
// the factors scale an element's own bending flexibility, so there the
// results depend on the mesh. Node indexes, in node order.
std::vector<int> UnrefinedB31jBranches(const CodeModel& cm);
