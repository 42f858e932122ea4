// What the analysis says when a static system cannot give a result: a
// model free to move ("Stiffness matrix is not positive definite" with the
// node and direction), or one whose pivots keep too few digits to trust
// (numeric/PivotTrust.h), beside the element whose terms swamp them.
#pragma once

#include <string>
#include <vector>

#include "numeric/Skyline.h"

struct Model;
struct AnalysisElementList;

// The message of a factorisation or solve that failed with `status`.
std::string SolverFaultMessage(const Model& model, const AnalysisElementList& elements, const SolverStatus& status);

// The joints' free springs of the last assembly (kindbase/FreeSprings.h)
// at their equations, for the factorisation to leave to CheckFreeSprings.
std::vector<SoftSpring> FreeSpringTerms(const Model& model);

// With the factorised system and the solution of a static case in
// StiffnessValues and g_DisplacementVector: whether a movement that only
// the joints' free springs hold (what the rest of the model holds across
// them, condensed onto them, is not a thousandth of their own stiffness)
// is one the case's loads make: its springs carry more than 0.001 lb or
// in-lb. A joint free about its axis that nothing turns is no result
// resting on its spring; a pipe that hangs on it is. Throws the not
// positive definite message naming the joint's second node and the
// direction nearest its spring's.
void CheckFreeSprings(const Model& model);
