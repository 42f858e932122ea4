// The elastic element in the analysis; see ElasticAnalysis.h.
#include "elements/ElasticAnalysis.h"

#include "elements/ElasticElement.h"
#include "elements/ElementForces.h"
#include "elements/SpringParts.h"
#include "kindbase/ElementAssembly.h"
#include "model/Model.h"

namespace {

Vector3d Unit(const Vector3d& v, const Vector3d& fallback) {
  const double length = Norm(v);
  // A vector of zero length gives the fallback instead of dividing by zero.
  return length > 0.0 ? Scaled(v, 1.0 / length) : fallback;
}

}  // namespace

ElementAxes ElasticElementAxes(const ElasticElement& e) {
  ElementAxes axes;
  axes.x = Unit({e.localX[0], e.localX[1], e.localX[2]}, {1.0, 0.0, 0.0});
  const Vector3d y{e.localY[0], e.localY[1], e.localY[2]};
  // The part of y along x is taken out: x (1, 0, 0) and y (0.01, 1, 0) give (0, 1, 0).
  const Vector3d square = Difference(y, Scaled(axes.x, Dot(y, axes.x)));
  // A y along x (refused by the dialog, possible in a damaged file): any
  // square frame about x will do.
  const Vector3d other = std::abs(axes.x[0]) < 0.9 ? Vector3d{1.0, 0.0, 0.0} : Vector3d{0.0, 1.0, 0.0};
  axes.y = Unit(Norm(square) > 1.0e-9 ? square : Difference(other, Scaled(axes.x, Dot(other, axes.x))),
                {0.0, 1.0, 0.0});
  // Two perpendicular unit vectors give a unit z and a right-handed frame.
  axes.z = Cross(axes.x, axes.y);
  return axes;
}

void AssembleElasticElement(const AnalysisElementInput& input) {
  const Model& model = TheModel();
  const SpringModes modes = ElementSpringModes(model, ElementType::Elastic, input.row, input.node1, input.node2);
  const Matrix12d K = SpringPartStiffness(modes, input.rigidHeld);
  const LocationVector equations = ElementEquations(model, input.node1, input.node2);
  AddElementStiffness(K, modes.axes, equations);
  // A spring held as a constraint is neither stiffness nor a noted hold.
  if (!input.rigidHeld) NoteSpringPartHolds(modes, equations);
  // Springs are noted except while forces are being recovered.
  if (!g_ElementForceRun.recovering) NoteSpringPartSprings(modes, input.node1, input.node2);
}

ElementForceBuild ElasticElementForceBuild(const AnalysisElementInput& input) {
  const Model& model = TheModel();
  const ElementEndFrames frames = ComputeElementEndFrames(model, ElementType::Elastic, input.row, input.node1,
                                                          input.node2);
  const SpringModes modes = ElementSpringModes(model, ElementType::Elastic, input.row, input.node1, input.node2);
  // The load vector is zero because the element carries no loads.
  return {SpringPartStiffness(modes, input.rigidHeld), Vector12d{}, frames};
}
