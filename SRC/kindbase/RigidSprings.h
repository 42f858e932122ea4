// The stiffness of what the program makes rigid between two nodes: the
// rigid element, the directions a hinge, ball or slip joint does not give
// in, the link of two merged nodes and the jacket's ties.
//
// Rigid is 1.0e12, beside a pipe's own stiffness. Beside a small tube
// (1/4 in, a few feet: 0.002 lb/in across) that is a contrast of 1e14,
// which rounding cannot carry: the tube's terms in the column of the rigid
// spring's node lose every digit. So in a run a rigid spring is no stiffer
// than kRigidMargin times what the elastic elements (pipes, bends, valves,
// reducers, bellows, beams) at its nodes hold along its direction, the
// softer node's (a node that has none gives way to the other): rigid to
// within 1e-8 of what it joins, and never more than 8 digits above it.
// Where the pipe holds 1e4 or more (every pipe but the smallest), the
// spring stays 1.0e12 as before. The sizes are found once per run, at the
// reference temperature (SizeRigidSprings, analysis/Assembly.h), so every
// case and its force recovery build the same element; outside a run every
// rigid spring is 1.0e12.
//
// What a node's elements hold can be far more than what holds the node: a
// tube of 30 elements holds its tip 4 n³ = 1e5 times less than its last
// element does, and a rigid tip 1e8 times that element is 1e13 times what
// holds it. So when the run's first static solve keeps too few digits the
// run takes kLowRigidMargin instead, once, before anything is built on the
// first (rigid to within 1e-4 of what it joins, and far more of what holds
// it); after that first solve, or the first modes, the sizes are settled.
#pragma once

#include "kindbase/ElementArrays.h"

constexpr double kRigidSpring = 1.0e12;
constexpr double kRigidMargin = 1.0e8;
constexpr double kLowRigidMargin = 1.0e4;

// Starts the sizes of a run of `nodeCount` nodes (indexes 1 .. nodeCount),
// none held yet; until then, and after ReleaseRigidSpringSizes, every rigid
// spring is kRigidSpring.
void StartRigidSpringSizes(int nodeCount);
// Adds an elastic element's local stiffness (in `axes`) at its two nodes.
void AddElasticNodeStiffness(int node1, int node2, const Matrix12d& local, const ElementAxes& axes);
void ReleaseRigidSpringSizes();
// Takes kLowRigidMargin for the rest of the run; false when the sizes are
// settled or the margin is already the low one.
bool LowerRigidSpringMargin();
// Settles the sizes for the rest of the run.
void SettleRigidSprings();

// The rigid spring between the two nodes along the unit global direction
// (a turn when `rotation`).
double RigidSpring(int node1, int node2, const Vector3d& direction, bool rotation);

// The rigid springs along the six directions of a local frame: the
// translations along x, y, z, then the turns about them.
std::array<double, 6> RigidSpringsOfFrame(int node1, int node2, const ElementAxes& axes);
