// The elastic element in the analysis: its local axes, its 12 x 12
// stiffness, its assembly and the build of its end forces.
//
// Axes: x is the entered x direction made a unit vector; y is the entered
// y direction with its part along x taken out, then made a unit vector;
// z = x cross y. The dialog lets the two directions be up to 0.01 (in the
// cosine) from square; the stiffness is built on the square frame, since on
// a skew one a rigid-body turn of the element through its arm would strain
// its springs.
//
// Stiffness: six springs between the two ends, met at the element's middle
// (elements/SpringParts.h; d = node 2 - node 1), so that the springs'
// strain is
//   translations: u2 - u1 - (theta1 + theta2) x d / 2,   rotations: theta2 - theta1,
// and K = B^T diag(kx, ky, kz, kxx, kyy, kzz) B in the element's local
// axes (record order of ElementArrays.h): one element is one system
// whichever end it is drawn from. A stiffness of 0 is taken as 1.0e-8, so
// that an element without springs leaves no singular freedom. A rigid
// spring of an element the run holds as a constraint is left out of K.
// The element carries no loads and no mass.
#pragma once

#include "kindbase/ElementArrays.h"
#include "kindbase/ElementCaseValues.h"

class ElasticElement;
struct ElementForceBuild;

// The square frame of the element's entered directions.
ElementAxes ElasticElementAxes(const ElasticElement& element);

// The assembly's part (stiffness only) and the force routine's build.
void AssembleElasticElement(const AnalysisElementInput& input);
ElementForceBuild ElasticElementForceBuild(const AnalysisElementInput& input);
