// The global system of the analysis step being assembled and solved: the
// stiffness in profile storage (StiffnessValues over its SkylineProfile) and
// the load vector g_DisplacementVector, which holds the loads while the
// step is assembled and the displacements once it is solved. Both are
// 1-based, as the skyline routines index them. The results file of the run
// (g_ResultsFile) is where the supports write their loads after a solve.
//
// The rigid parts of the run are constraints (g_Constraints,
// numeric/Constraints.h): the stiffness is written in freedoms, while the
// loads, the masses and the solved movements stay by full equation (a
// constrained node's own). The solve takes the loads into the freedoms
// and turns the solution back, adding the movement the constraints impose
// in the case (g_ConstraintOffsets: a rigid element's thermal growth).
//
// The element kinds and the data items add their terms through the two
// doors below, so that none of them touches the profile arithmetic or the
// constraints: a support adds its packed 6 x 6 matrix at its node's
// equations (an element its 12 x 12 through ElementAssembly.h), which the
// door takes into the freedoms (with the load −K g of the offsets), and
// load terms go straight into g_DisplacementVector at the node's equations.
// What lands at a constrained node's equations is also kept by full
// equation (g_FullRows), for the forces of the constraints.
// While a term log is current the two doors also log what they add: the
// nonlinear iteration adds a case's linear supports and loads again from
// the log rather than asking every item (Assembly.h).
//
// The analysis driver sizes the system once the profile is known
// (AllocateGlobalSystem) and releases it when the run ends; everything here
// belongs to the GUI thread that runs the analysis.
#pragma once

#include <vector>

#include "numeric/Constraints.h"
#include "numeric/EquationNumbers.h"
#include "numeric/FreedomTurns.h"
#include "numeric/Skyline.h"
#include "numeric/SkylineAssembly.h"
#include "numeric/SystemTermLog.h"

struct BinaryFile;
struct NodeTable;

extern SkylineProfile g_StiffnessProfile;
// Positions 1 .. nme; position 0 unused.
extern std::vector<double> StiffnessValues;
// Equations 1 .. E; position 0 unused.
extern std::vector<double> g_DisplacementVector;
// The lumped masses of the modal step, by equation like the load vector.
extern std::vector<double> g_MassVector;
// The results file open for writing during a run; null otherwise.
extern BinaryFile* g_ResultsFile;

// The run's constraints (none outside a run or without rigid parts); the
// offsets of the case being assembled, by full equation (empty: none); the
// equations of the constrained nodes, whose rows of the full stiffness are
// kept (by equation, size E + 1, or empty); and the rows kept by the
// current assembly.
extern ConstraintMap g_Constraints;
extern std::vector<double> g_ConstraintOffsets;
extern std::vector<char> g_KeptRowEquation;
extern std::vector<FullStiffnessTerm> g_FullRows;

// Takes the profile and sizes the arrays, zeroed.
void AllocateGlobalSystem(SkylineProfile profile);
void ReleaseGlobalSystem();
// The stiffness zeroed for an assembly: a unit diagonal at each equation
// that holds no freedom, and no kept rows.
void ClearGlobalStiffness();

// The six equations of the node at `nodeIndex` (its renumbered position);
// all 0 when the node takes no part in the analysis.
LocationVector NodeLocationVector(const NodeTable& nodes, int nodeIndex);

// Adds a support's packed matrix at the vector's equations, its rigid
// directions noted (RigidHoldNotes.h; `byTerm` for a matrix the user gave
// term by term). A term outside the profile is a programming error of the
// profile build.
void AddSupportMatrix(const ElementMatrixPacked& packed, const LocationVector& vector, bool byTerm = false);
// The same for an element's matrix, which no probe takes and whose rigid
// springs its part notes itself (RigidHoldNotes.h).
void AddElementMatrix(const ElementMatrixPacked& packed, const LocationVector& vector);

// While a probe is set the doors add nothing: a support matrix goes to the
// probe and load terms are dropped. The analysis reads so what the
// supports hold before the system exists.
using SupportProbe = void (*)(void* context, const ElementMatrixPacked& packed, const LocationVector& vector);
void SetSupportProbe(SupportProbe probe, void* context);
// A spring along a direction that changes from pass to pass (a round
// clearance's contact): stiffness · (Σ strain · u)² over the location's
// equations.
struct DirectedSpring {
  double stiffness = 0.0;
  LocationVector location;
  std::array<double, 12> strain{};
};
// Keeps one support's directed springs, the stiffest first, for the end
// of the assembly; a probe takes them at once.
void AddDirectedSprings(const std::vector<DirectedSpring>& springs);
// Adds the springs kept since the last call. For a static solve (`turn`)
// the freedoms of each node a support's springs reach are first turned to
// them (numeric/FreedomTurns.h), so that its stiffest spring lies on one
// freedom of each node whatever its direction, as a support fixed along an
// odd direction does on the freedoms the run turned to it; freedoms the
// profile does not let be turned, or another support's springs were turned
// to, stay as they are. In the modal case (whose masses stay on the
// freedoms as assembled) the springs are added as they are. The turns hold
// for the solve that follows: the loads are turned in and the solution out
// with the constraints.
void FinishDirectedSprings(bool turn);
// A matrix as the last assembly left it before FinishDirectedSprings,
// made the one it solved: the same turns and springs.
void FinishAsSolved(std::span<double> matrix);
// The full load vector into the freedoms before a solve, and the solution
// back by full equation (with the offsets) after it.
void ReduceLoads(std::span<double> V);
void ExpandSolution(std::span<double> V);
// A strain over full equations into one over the freedoms of the system
// last solved (the constraints' and the turns').
void ReduceSolvedStrain(std::vector<std::int64_t>& equations, std::vector<double>& values);
// Adds a load term at an equation (0: none, skipped).
void AddLoadTerm(std::int32_t equation, double value);
// Adds a mass at an equation (0: none, skipped).
void AddMassTerm(std::int32_t equation, double value);
// The solved value of an equation (0: none, gives 0).
double SolvedValue(std::int32_t equation);

// The current term log (SystemTermLog.h); null, the rule, logs nothing.
extern SystemTermLog* g_SystemTermLog;
