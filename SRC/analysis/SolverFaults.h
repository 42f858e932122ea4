// What the analysis says when a static system cannot give a result: a
// model free to move ("Stiffness matrix is not positive definite" with the
// node and direction), or a solution that does not balance its loads
// ("Stiffness matrix is too ill-conditioned to trust the results").
#pragma once

#include <span>
#include <string>
#include <vector>

#include "numeric/Skyline.h"

struct Model;
struct AnalysisElementList;

// The message of a factorisation, solve or residual check that failed
// with `status`.
std::string SolverFaultMessage(const Model& model, const AnalysisElementList& elements, const SolverStatus& status);

// The springs of the last assembly (kindbase/FreeSprings.h) on the
// freedoms of the system, for the factorisation to leave what they hold to
// CheckFreeSprings.
std::vector<SoftSpring> FreeSpringTerms(const Model& model);

// Whether the solution u of K u = f (both in freedoms, K unfactorised)
// balances its loads: each term of f − K u within 1e-6 of the largest load
// and the forces the matrix carries at its equation (Σ |K u|: a long line's
// bending moments dwarf its loads, and their rounding is no fault).
// IllConditioned at the equation of the largest share when it does not; Ok
// for no loads.
SolverStatus CheckResidual(std::span<const double> K, const SkylineProfile& profile, std::span<const double> f,
                           std::span<const double> u);

// With the factorised system and the solution of a static case in
// StiffnessValues and g_DisplacementVector, and `loadsWork` the work of the
// case's loads on it (fᵀu): whether a movement that only springs hold
// (what the rest of the model holds across them, condensed onto them, is
// not a thousandth of their own stiffness) is one the case's loads drive
// (the work they do through it is more than 1e-9 of the whole) and the
// result may not rest on: one the program's own springs hold (they hold
// nothing), or one the user's springs let the loads swing beyond any
// movement a result stands for (the spring that takes the most of that
// work turns more than a radian, or slides more than the model's extent),
// whatever their rates. A joint free about its axis that nothing turns is no result
// resting on its spring; a pipe that hangs on it is, and a pump on its
// elastic mount is held. Throws the not positive definite message naming
// the node and direction nearest the spring that takes the most of that
// work.
void CheckFreeSprings(const Model& model, double loadsWork);
