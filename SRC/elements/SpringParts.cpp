// The springs of the parts that join two nodes by springs; see
// SpringParts.h.
#include "elements/SpringParts.h"

#include <algorithm>

#include "elements/Bellows.h"
#include "elements/ElasticAnalysis.h"
#include "elements/ElasticElement.h"
#include "elements/ElementForces.h"
#include "elements/StraightElement.h"
#include "elements/TieRod.h"
#include "kindbase/FreeSprings.h"
#include "model/Model.h"

namespace {

// What the elastic element takes for a spring given as 0, and what a tie
// rod holds across its axis: stand-ins that keep the matrix regular.
constexpr double kElasticLeast = 1.0e-8;
constexpr double kTieRodAcross = 0.001;

// Node2 minus node1, with each difference taken in double after widening the float coordinates.
Vector3d Arm(const Model& model, int node1, int node2) {
  const NodeRecord& a = model.nodes[node1];
  const NodeRecord& b = model.nodes[node2];
  return {static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y, static_cast<double>(b.z) - a.z};
}

// Rates in the order x, y, z, xx, yy, zz. A rate of 0 is marked own and takes kElasticLeast;
// rigidity comes from IsRigidRate.
void ElasticModes(const ElasticElement& e, SpringModes& modes) {
  modes.axes = ElasticElementAxes(e);
  const float rates[6] = {e.kx, e.ky, e.kz, e.kxx, e.kyy, e.kzz};
  for (std::size_t s = 0; s < 6; ++s) {
    modes.own[s] = rates[s] == 0.0f;
    modes.rigid[s] = IsRigidRate(rates[s]);
    modes.stiffness[s] = modes.own[s] ? kElasticLeast : static_cast<double>(rates[s]);
  }
}

// Across stiffness is 1/(L² fb/12 + fs). For L=10, fb=0.01 and fs=0.05, that is 1/(0.0833+0.05) =
// 7.5. Across is rigid only when the lateral rate is rigid and either bending is rigid or the
// length is 0.
void BellowsModes(const Bellows& b, double length, SpringModes& modes) {
  const StraightFlexibilities f =
      BellowsFlexibilities(b.axialStiffness, b.bendingStiffness, b.torsionalStiffness, b.lateralStiffness);
  const double across = 1.0 / (length * length * f.fb / 12.0 + f.fs);
  modes.stiffness = {1.0 / f.fa, across, across, 1.0 / f.ft, 1.0 / f.fb, 1.0 / f.fb};
  const bool bendingRigid = IsRigidRate(b.bendingStiffness);
  const bool acrossRigid = IsRigidRate(b.lateralStiffness) && (bendingRigid || length == 0.0);
  modes.rigid = {IsRigidRate(b.axialStiffness), acrossRigid, acrossRigid, IsRigidRate(b.torsionalStiffness),
                 bendingRigid, bendingRigid};
  const bool acrossOwn = b.lateralStiffness == 0.0f || (b.bendingStiffness == 0.0f && length > 0.0);
  modes.own = {b.axialStiffness == 0.0f, acrossOwn, acrossOwn, b.torsionalStiffness == 0.0f,
               b.bendingStiffness == 0.0f, b.bendingStiffness == 0.0f};
}

// All six modes take kTieRodAcross and are own, except the axial mode, which takes the larger of
// the tension and compression stiffness. The axes come from the caller.
void TieRodModes(const TieRod& rod, SpringModes& modes) {
  modes.stiffness.fill(kTieRodAcross);
  modes.own.fill(true);
  modes.stiffness[0] = std::max(rod.tensionStiffness, rod.compressionStiffness);
  modes.own[0] = false;
  modes.comesAndGoes = true;
}

}  // namespace

bool IsSpringPart(ElementType kind) {
  return kind == ElementType::Elastic || kind == ElementType::Bellows || kind == ElementType::TieRod;
}

// The arm is always set. An elastic element returns early with its own axes; the other kinds take
// end1 of the end frames. If the row's element does not match kind, the stiffness and flags keep
// their defaults.
SpringModes ElementSpringModes(const Model& model, ElementType kind, int row, int node1, int node2) {
  SpringModes modes;
  modes.arm = Arm(model, node1, node2);
  const ElementData* element = model.row(row).element.get();
  if (const auto* elastic = dynamic_cast<const ElasticElement*>(element); kind == ElementType::Elastic && elastic)
    return ElasticSpringModes(*elastic, modes.arm);
  modes.axes = ComputeElementEndFrames(model, kind, row, node1, node2).end1;
  if (const auto* bellows = dynamic_cast<const Bellows*>(element); kind == ElementType::Bellows && bellows)
    BellowsModes(*bellows, Norm(modes.arm), modes);
  else if (const auto* rod = dynamic_cast<const TieRod*>(element); kind == ElementType::TieRod && rod)
    TieRodModes(*rod, modes);
  return modes;
}

SpringModes ElasticSpringModes(const ElasticElement& element, const Vector3d& arm) {
  SpringModes modes;
  modes.arm = arm;
  ElasticModes(element, modes);
  return modes;
}

// The rows give the relative movement at the arm's middle: u2 - u1 plus (d/2)×θ for both ends,
// then θ2 - θ1. With arm (2,0,0), a = 1 and row 1 gives u2y - u1y - θ1z - θ2z.
void SpringStrains(const Vector3d& localArm, double (&B)[6][12]) {
  for (auto& row : B)
    for (double& value : row) value = 0.0;
  for (int i = 0; i < 3; ++i) {
    B[i][i] = -1.0;          // -u1
    B[i][6 + i] = 1.0;       // +u2
    B[3 + i][3 + i] = -1.0;  // -θ1
    B[3 + i][9 + i] = 1.0;   // +θ2
  }
  // (d / 2) × θ for θ1 and for θ2: (b tz - c ty, c tx - a tz, a ty - b tx) / 2.
  const double a = localArm[0] / 2.0, b = localArm[1] / 2.0, c = localArm[2] / 2.0;
  for (const int turn : {3, 9}) {
    B[0][turn + 1] = -c;
    B[0][turn + 2] = b;
    B[1][turn] = c;
    B[1][turn + 2] = -a;
    B[2][turn] = -b;
    B[2][turn + 1] = a;
  }
}

// s must be 0 to 5. Each triple of row s is turned to global, so the strain dotted with global
// movements equals the local strain.
Vector12d GlobalSpringStrain(const SpringModes& modes, int s) {
  double B[6][12];
  SpringStrains(ToLocal(modes.axes, modes.arm), B);
  // The strain's local terms by triple, turned to global: a global movement
  // v of a triple has the local components (x.v, y.v, z.v).
  Vector12d strain{};
  for (int block = 0; block < 4; ++block) {
    const Vector3d g = ToGlobal(modes.axes, {B[s][3 * block], B[s][3 * block + 1], B[s][3 * block + 2]});
    for (int i = 0; i < 3; ++i) strain[static_cast<std::size_t>(3 * block + i)] = g[static_cast<std::size_t>(i)];
  }
  return strain;
}

// K is the sum over modes of Bsᵀ k Bs. When rigidHeld is set, rigid modes are left out; zero
// entries are skipped only to save work.
Matrix12d SpringPartStiffness(const SpringModes& modes, bool rigidHeld) {
  double B[6][12];
  SpringStrains(ToLocal(modes.axes, modes.arm), B);
  Matrix12d K{};
  for (int s = 0; s < 6; ++s) {
    if (rigidHeld && modes.rigid[static_cast<std::size_t>(s)]) continue;
    const double k = modes.stiffness[static_cast<std::size_t>(s)];
    for (int i = 0; i < 12; ++i) {
      if (B[s][i] == 0.0) continue;
      for (int j = 0; j < 12; ++j) K[i][j] += B[s][i] * k * B[s][j];
    }
  }
  return K;
}

// One free spring per mode that is not rigid; modes 3 to 5 are marked as turns.
void NoteSpringPartSprings(const SpringModes& modes, int node1, int node2) {
  for (int s = 0; s < 6; ++s) {
    if (modes.rigid[static_cast<std::size_t>(s)]) continue;
    FreeSpring spring;
    spring.node1 = node1;
    spring.node2 = node2;
    spring.strain = GlobalSpringStrain(modes, s);
    spring.stiffness = modes.stiffness[static_cast<std::size_t>(s)];
    spring.own = modes.own[static_cast<std::size_t>(s)];
    spring.turn = s >= 3;
    NoteFreeSpring(spring);
  }
}

// Rigid modes are noted as rigid springs; alongOnly limits this to mode 0, the axial one.
void NoteSpringPartHolds(const SpringModes& modes, const LocationVector& equations, bool alongOnly) {
  for (int s = 0; s < (alongOnly ? 1 : 6); ++s)
    if (modes.rigid[static_cast<std::size_t>(s)]) NoteRigidSpring(GlobalSpringStrain(modes, s), equations);
}
