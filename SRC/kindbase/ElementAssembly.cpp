// The element kinds' doors to the global system; see ElementAssembly.h.
#include "kindbase/ElementAssembly.h"

#include "kindbase/GlobalSystem.h"
#include "model/Model.h"
#include "numeric/SkylineAssembly.h"
#include "services/Assert.h"

namespace {

// T(r, c): component r of local axis c, as the assembly turns local to global.
LocalFrame FrameMatrix(const ElementAxes& axes) {
  // Column c holds local axis c in global components, so T times a local vector gives the global
  // vector.
  LocalFrame T{};
  for (int r = 0; r < 3; ++r) {
    T[r][0] = axes.x[r];
    T[r][1] = axes.y[r];
    T[r][2] = axes.z[r];
  }
  return T;
}

}  // namespace

LocationVector ElementEquations(const Model& model, int node1, int node2) {
  // Both nodes' vectors are read first and then packed: node 1 fills slots 0 to kDofPerNode-1, and
  // node 2 fills the next kDofPerNode slots.
  const LocationVector first = NodeLocationVector(model.nodes, node1);
  const LocationVector second = NodeLocationVector(model.nodes, node2);
  LocationVector both;
  both.count = 2 * kDofPerNode;
  for (int i = 0; i < kDofPerNode; ++i) {
    both.equation[static_cast<std::size_t>(i)] = first.equation[static_cast<std::size_t>(i)];
    both.equation[static_cast<std::size_t>(kDofPerNode + i)] = second.equation[static_cast<std::size_t>(i)];
  }
  return both;
}

void AddElementStiffness(const Matrix12d& stiffness, const ElementAxes& axes, const LocationVector& equations) {
  // When the constraints map this location vector, the rotated matrix goes through
  // AddElementMatrix. Otherwise it is rotated and added straight into the skyline profile.
  if (LocationIsMapped(g_Constraints, equations)) {
    AddElementMatrix(TransformElementMatrix(stiffness, FrameMatrix(axes)), equations);
    return;
  }
  const SolverStatus status =
      TransformAndAssembleElement(StiffnessValues, g_StiffnessProfile, stiffness, FrameMatrix(axes), equations);
  // The assembly must report no fault, so a bad profile stops here rather than going on silently.
  QV_ASSERT(status.fault == SolverFault::None);
}

void AddElementLoads(const Vector12d& loads, const ElementAxes& axes, const LocationVector& equations) {
  TransformAndAddElementLoads(g_DisplacementVector, loads, FrameMatrix(axes), equations);
}

void AddNodeTranslationMass(const Model& model, int node, double mass) {
  const LocationVector vector = NodeLocationVector(model.nodes, node);
  // Only slots 0 to 2, the translations, take mass; the rotations take none.
  for (int i = 0; i < 3; ++i) AddMassTerm(vector.equation[static_cast<std::size_t>(i)], mass);
}

void AddNodeLoads(const Model& model, int node, const Vector3d& force, const Vector3d& moment) {
  const LocationVector vector = NodeLocationVector(model.nodes, node);
  for (int i = 0; i < 3; ++i) {
    // The force goes to slots 0 to 2 and the moment to slots 3 to 5 of the node's vector.
    AddLoadTerm(vector.equation[static_cast<std::size_t>(i)], force[i]);
    AddLoadTerm(vector.equation[static_cast<std::size_t>(3 + i)], moment[i]);
  }
}

Vector12d ElementDisplacements(const LocationVector& equations) {
  Vector12d u{};
  // SolvedValue is read for all 12 slots in order, so u follows the order of ElementEquations.
  for (int i = 0; i < 12; ++i) u[i] = SolvedValue(equations.equation[static_cast<std::size_t>(i)]);
  return u;
}
