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
#pragma once

#include "kindbase/ElementArrays.h"

constexpr double kRigidSpring = 1.0e12;
constexpr double kRigidMargin = 1.0e8;

// Starts the sizes of a run of `nodeCount` nodes (indexes 1 .. nodeCount),
// none held yet; until then, and after ReleaseRigidSpringSizes, every rigid
// spring is kRigidSpring.
void StartRigidSpringSizes(int nodeCount);
// Adds an elastic element's local stiffness (in `axes`) at its two nodes.
void AddElasticNodeStiffness(int node1, int node2, const Matrix12d& local, const ElementAxes& axes);
void ReleaseRigidSpringSizes();

// The rigid spring between the two nodes along the unit global direction
// (a turn when `rotation`).
double RigidSpring(int node1, int node2, const Vector3d& direction, bool rotation);

// The rigid springs along the six directions of a local frame: the
// translations along x, y, z, then the turns about them.
std::array<double, 6> RigidSpringsOfFrame(int node1, int node2, const ElementAxes& axes);
