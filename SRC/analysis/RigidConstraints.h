// The constraints of a run (numeric/Constraints.h): the parts the analysis
// holds as kinematics rather than stiffness, and what follows from them.
//
// Constraints: rigid elements (rigid in all six directions, with the offset
// between their nodes), the links of merged nodes and jacket end caps (all
// six, no offset), and the rigid directions of hinge joints (all but the
// turn about the axis), ball joints (the translations), slip joints (all
// but the slide along and the turn about the axis, with the offset) and
// spiders (the translations across the pipe); so are the rigid springs of
// elastic elements and bellows (elements/SpringParts.h: their springs meet
// at the part's middle, so the second node swings by half the arm with its
// turn). The parts joined by them
// make groups; each group moves with one independent node, the one most
// elements reach: a node the group carries (a dependent node) follows its
// parent's movement, u = u_p + θ_p × r and θ = θ_p, plus the relative
// movements its part lets go, which are freedoms of their own at the
// dependent node's equations. Chains compose, parents first. A part that
// closes a loop holds what it holds beside the tree: each of its
// directions that the rest of the loop does not hold already is solved for
// one freedom, which then holds nothing (a hinge in a loop of rigid parts
// is locked, whichever part closes the loop).
//
// A node held by a stiff support along an odd direction has its freedoms
// turned so that the support lies on one diagonal; a support at a
// dependent node turns its independent node's freedoms the same way (a
// hanger too: rigid in the steps that find the hangers' loads). A joint's
// or a spring part's stiff spring (1e6 or more, not rigid) lies on the
// freedom of its own movement; a spring part with a rigid or a stiff spring
// between two nodes that other parts already join stays a matrix, its
// stiff springs turned onto freedoms of their own.
//
// A rigid element (and a bellows held rigid along its axis) grows with its
// temperature: in a thermal case its
// dependent end moves by the growth along its axis (the offsets of the
// case), and a loop's solved freedoms take what the growths of its parts
// ask of them. Growths that no movement fits have no finite answer and are
// refused: a loop of rigid parts whose growths do not close it, rigid
// parts growing between rigid supports or against a part's rigid rate,
// also where a support holds only in the state the static iteration
// reaches (a stop on its limit, a guide in contact or without a gap, a rod
// hanger that holds, a tie rod in its state, a joint on its limit; a
// friction gives way at its capacity and holds none). So are the
// specified displacements of anchors and nozzles, in every case that
// applies them (thermal, seismic anchor movement, settlement), where the
// rigid parts they move meet such a hold, or a rigid support at the same
// node: the misfit is named in the user's displacement or angle unit, as
// far as the row that gives least would have to give. The forces of the
// parts come from the equilibrium of the nodes they carry: what the
// elements, supports and loads at a dependent node leave unbalanced,
// summed from the ends of each chain to its independent node.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "numeric/SystemTermLog.h"

struct Model;
struct AnalysisElementList;
struct CaseLoadSet;

// Finds the constraints and the groups they make, before the renumbering.
void PlanRunConstraints(const Model& model, const AnalysisElementList& elements);
// The independent node a node moves with (itself when it is one).
int IndependentNode(int node);
// Whether the plan holds analysis element `element` (an elastic element, a
// bellows or a tie rod) as a part whose rigid springs are constraints.
bool SpringPartHeld(int element);
// After the renumbering and the items' preparation: the map of the global
// system (g_Constraints), the equations whose full rows are kept, and the
// sets of freedoms each constrained node couples (for the profile).
// E: the run's number of equations.
std::vector<std::vector<std::int64_t>> BuildRunConstraints(const Model& model, std::int64_t equationCount);
void ReleaseRunConstraints();

// The rigid elements' growth in the case being assembled, as the offsets
// of g_ConstraintOffsets (none outside a thermal case); throws the message
// of growths, and of supports' specified displacements, that no movement
// fits.
void SetConstraintOffsets(const Model& model, const AnalysisElementList& elements, const CaseLoadSet& loads);

// After a static step's iteration: whether the growth of the rigid parts
// and the supports' specified displacements let every support and part
// hold in the state the iteration reached (a
// stop on its limit, a guide in contact or without a gap, a rod hanger
// that holds, a tie rod in its state, besides what holds in every pass);
// throws, naming them, where it does not.
void CheckReachedHoldsLetGrow(const Model& model, const AnalysisElementList& elements);

// What the forces of the parts are recovered from, each handed by the step
// that solved: the movement u (by full equation, with the offsets); the
// loads at the dependent nodes, by full equation, as the assembly gave
// them (so with −K g of the offsets: SetConstraintOffsets); the offsets g
// of that assembly (empty: none); a mode's ω² with the masses, whose
// inertia ω² M u acts at the nodes beside the loads (0 for a static
// solution); and the rows of the full stiffness at the dependent nodes'
// equations that the assembly kept (g_FullRows of that assembly).
struct ConstraintRecovery {
  std::span<const double> movement;
  std::span<const double> loads;
  std::span<const double> offsets;
  double omegaSquared = 0.0;
  std::span<const double> masses;
  std::span<const FullStiffnessTerm> rows;
};

// The constraints' forces on the elements that are constraints, into
// g_ElementForceRun.
void RecoverConstraintForces(const Model& model, const AnalysisElementList& elements, const ConstraintRecovery& from);
