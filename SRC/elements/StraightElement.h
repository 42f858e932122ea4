// The straight elements of the analysis (pipe, jacketed pipe, valve,
// reducer, bellows, slip joint, rigid): their flexibilities by kind, the
// 12 x 12 local stiffness built from them with shear deformation, their
// equivalent end loads of a case (weight, thrust, Bourdon elongation, cold
// spring cut, thermal growth, static seismic), their lumped masses, the
// valve's additional weight and the slip joint's friction secants.
//
// Local frame: x from node 1 to node 2; the loads and the stiffness are in
// the record order of ElementArrays.h. Without shear the stiffness is the
// ordinary beam's (12EI/L^3, 6EI/L^2, 4EI/L, 2EI/L); with it, the bending
// blocks are the inverse of the cantilever's flexibility L^3/(3EI) + fs.
// With "Use B31J" an element at a branch connection takes the connection's
// flexibility factors as a rotational spring at its end at the tee, about
// the tee's axes (BranchFlexibility, found by the code checks), whichever
// way the element was drawn; the rest of the element stays as it is.
// Pure arithmetic; start reading at StiffnessFromFlexibility and
// StraightElementLoads.
#pragma once

#include "kindbase/ElementArrays.h"
#include "kindbase/ElementCaseValues.h"
#include "kindbase/RigidSprings.h"

struct StraightFlexibilities {
  double fa = 0.0;  // axial
  double fs = 0.0;  // shear
  double fb = 0.0;  // bending, L / (E I)
  double ft = 0.0;  // torsion
};

// A rigid spring and the spring of a slip joint that slides freely.
constexpr double kRigidStiffness = kRigidSpring;
constexpr double kFreeSlipStiffness = 1.0;

// The rigid springs (kindbase/RigidSprings.h) of a straight element that
// is rigid in some way: along its axis, across it (the softer of its two
// cross directions), in bending (the softer plane) and in torsion.
struct RigidDirections {
  double axial = kRigidStiffness;
  double shear = kRigidStiffness;
  double bending = kRigidStiffness;
  double torsion = kRigidStiffness;
};

// Pipe, jacketed pipe, valve and reducer: L/(AE), L k/(AG), L/(EI), L/(2GI).
StraightFlexibilities PipeFlexibilities(const ElementCaseValues& values);
// Each spring rate with 0.0001 added, so that a rate of 0 stays finite.
StraightFlexibilities BellowsFlexibilities(double axial, double bending, double torsional, double lateral);
// Sliding and turning springs (floored at kFreeSlipStiffness, never 0);
// rigid in bending and, through it, across: a joint of `length` whose
// rigid shear spring is softer than its bending makes it across takes the
// difference as shear flexibility.
StraightFlexibilities SlipJointFlexibilities(double axialStiffness, double torsionalStiffness,
                                             const RigidDirections& rigid = {}, double length = 0.0);
// The flexibility of each rigid direction, 1 / its spring.
StraightFlexibilities RigidFlexibilities(const RigidDirections& rigid = {});

// The B31J factors an element takes from the branch connection at one of
// its ends: k1 in-plane (rotation about the tee's normal n = run x branch),
// k2 out-of-plane (about leg x n) and k3 torsion, whether the element is
// the connection's branch, the header's share taken off the branch's
// flexibility, Rh k1r / (2 Ih Eh) and Rh k2r / (2 Ih Eh) (header radius,
// inertia and modulus at the reference temperature, the run factors at
// that node), and n in global components (zero where the tee's legs give
// no plane; the element's local y then stands for it).
struct BranchFlexibility {
  bool branch = false;
  double k1 = 1.0, k2 = 1.0, k3 = 1.0;
  double headerTerm1 = 0.0, headerTerm2 = 0.0;
  Vector3d normal{};
};

// The connections at an element's two ends (end 1, end 2).
struct BranchEnds {
  std::array<bool, 2> at{};
  std::array<BranchFlexibility, 2> end{};
};

// Rotational flexibilities of an element: about local y, about local z and
// torsion, the stiffness's plain form; or, from BranchRotationalFlexibilities,
// in-plane (fry), out-of-plane (frz) and torsion at a tee.
struct RotationalFlexibilities {
  double fry = 0.0;
  double frz = 0.0;
  double ftor = 0.0;
};

// From the plain fb and ft, the flexibilities an element ending at the
// connection has: in-plane k1 fb, out-of-plane k2 fb, torsion k3 ft; a run
// element with k3 above 1 takes k3 fb in torsion; a branch element takes,
// for each factor above 1, 2 k3 fb in torsion, 2 k1 fb - headerTerm1 and
// 2 k2 fb - headerTerm2. A branch never comes out stiffer than the plain
// pipe (at least fb): an element much shorter than the header's radius
// would otherwise take a flexibility of 0 or less.
RotationalFlexibilities BranchRotationalFlexibilities(const BranchFlexibility& k, double fb, double ft);

// What a connection adds to the flexibility of the element's end at it, as
// a rotational spring there in local axes (torsion, about y, about z): the
// flexibilities above less the plain pipe's, in-plane about n and
// out-of-plane about x cross n, n turned into the element's frame.
Matrix3d BranchEndSpring(const BranchFlexibility& k, const ElementAxes& axes, double fb, double ft);

// The local stiffness; a length of 0 counts as 1.0e-8. The first form
// takes fry = frz = fb and ftor = ft.
Matrix12d StiffnessFromFlexibility(double length, const StraightFlexibilities& f);
Matrix12d StiffnessFromFlexibility(double length, const StraightFlexibilities& f, const RotationalFlexibilities& r);
// The local stiffness of the element with rotational springs (local axes)
// at end 1 and end 2 in series with it: the cantilever's flexibility held
// at end 1, the end-2 spring added to its rotations and the end-1 spring
// carried to end 2 by the lever of the length, inverted, and spread to
// both ends by equilibrium.
Matrix12d StiffnessWithEndSprings(double length, const StraightFlexibilities& f, const Matrix3d& spring1,
                                  const Matrix3d& spring2);
// The element's stiffness with the connections at its ends (BranchEnds):
// their bending springs, each at its own end, about the tee's axes; in
// torsion the larger of the two ends' flexibilities.
Matrix12d StiffnessWithBranchEnds(double length, const StraightFlexibilities& f, const ElementAxes& axes,
                                  const BranchEnds& ends);

// What the loads of a straight element need beyond its case values.
struct StraightLoadInput {
  ElementType kind = ElementType::Pipe;
  ElementAxes axes;
  double length = 0.0;
  double thrustArea = 0.0;  // bellows and slip joints
  double cut = 0.0;         // the cold spring cut of a cut pipe row, else 0
  ElementCaseValues values;
};

// Adds a uniform load q per length (local) as end forces and moments.
void AddUniformLoad(Vector12d& F, double length, const Vector3d& q);
// The Bourdon elongation (1 - 2 nu) r p L / (2 E t), r the mean radius.
double BourdonElongation(const ElementCaseValues& values, double length);
// F of the case: weight and thrust (when `withWeight` and the case carries
// sustained loads), Bourdon elongation, cold spring cut, thermal growth and
// static seismic, as `loads` says. S is the element's local stiffness.
Vector12d StraightElementLoads(const Matrix12d& S, const StraightLoadInput& input, const CaseLoadSet& loads,
                               bool withWeight);

// The lumped mass at each node: half the weight over g.
double StraightNodeMass(double weightPerLength, double length);

// The loads (global) of a weight hung at `offset` from the element's
// midpoint: half of `force` on each node with its moment about that node.
struct NodePairLoads {
  Vector3d force1{}, moment1{}, force2{}, moment2{};
};
NodePairLoads AttachedWeightLoads(const Vector3d& halfForce, const Vector3d& p1, const Vector3d& p2,
                                  const Vector3d& offset);

// The slip joint's secant stiffnesses of an operating case: force over
// movement, ka |N| / (|N| - |F|) while the joint slides, rigid while it
// sticks, N the force its sliding faces carried (the thrust is no part of
// it); never below kFreeSlipStiffness. Likewise for the torque.
void UpdateSlipJointSecants(SlipJointState& state, double frictionForce, double frictionTorque);
