// The straight elements' flexibilities, stiffness, loads and masses; see
// StraightElement.h.
#include "elements/StraightElement.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kGravity = 386.4;  // inch per second squared
constexpr double kZeroLength = 1.0e-8;

// Only these kinds take the Bourdon elongation under pressure in StraightElementLoads; the other
// kinds take none.
bool TakesBourdonElongation(ElementType kind) {
  return kind == ElementType::Pipe || kind == ElementType::JacketedPipe || kind == ElementType::Reducer ||
         kind == ElementType::CutPipe;
}

// Only these kinds take pressure times their thrust area as axial end forces when a case carries
// sustained loads.
bool TakesThrust(ElementType kind) { return kind == ElementType::Bellows || kind == ElementType::SlipJoint; }

// An axial elongation delta as the pair of end forces that makes it.
void AddElongation(Vector12d& F, const Matrix12d& S, double delta) {
  // Applies the elongation as end 2's axial movement with end 1 held, so only column 6 of S is
  // used; with the plain stiffness, ka = 1000 and delta = 0.01 give F[0] = -10 and F[6] = +10.
  F[0] += S[0][6] * delta;
  F[6] += S[6][6] * delta;
}

// The joint slides once the load passes the friction: k = 1000, friction 200, load 1000 gives 1000
// · 1000 / 800 = 1250; a load at or below the friction sticks and takes the rigid rate.
double SlidingSecant(double stiffness, double friction, double load) {
  const double f = std::fabs(friction), n = std::fabs(load);
  const double secant = n > f ? stiffness * n / (n - f) : kRigidStiffness;
  return std::max(secant, kFreeSlipStiffness);
}

}  // namespace

StraightFlexibilities PipeFlexibilities(const ElementCaseValues& v) {
  const double L = v.length;
  StraightFlexibilities f;
  f.fa = L / (v.area * v.modulus);
  f.fs = v.shearFactor == 0.0 ? 0.0 : L * v.shearFactor / (v.area * v.shearModulus);
  f.fb = L / (v.inertia * v.modulus);
  // L / (2 G I) uses the polar moment 2I of a round section; a shear factor of 0 leaves no shear
  // flexibility.
  f.ft = L / (2.0 * v.inertia * v.shearModulus);
  return f;
}

StraightFlexibilities BellowsFlexibilities(double axial, double bending, double torsional, double lateral) {
  // The result is in field order (fa, fs, fb, ft), so the lateral rate goes to fs and the bending
  // rate to fb; a rate of 0 gives a flexibility of 10000.
  return {1.0 / (axial + 0.0001), 1.0 / (lateral + 0.0001), 1.0 / (bending + 0.0001), 1.0 / (torsional + 0.0001)};
}

StraightFlexibilities SlipJointFlexibilities(double axialStiffness, double torsionalStiffness,
                                             const RigidDirections& rigid, double length) {
  StraightFlexibilities f;
  f.fa = 1.0 / std::max(axialStiffness, kFreeSlipStiffness);
  f.fb = 1.0 / rigid.bending;
  // The cantilever's transverse flexibility from bending alone. The rigid shear spring's
  // flexibility less this becomes fs, floored at 0, so that L²fb/3 + fs matches 1 / rigid.shear
  // where that is the larger.
  const double across = std::max(1.0 / kRigidStiffness, length * length * f.fb / 3.0);
  f.fs = std::max(0.0, 1.0 / rigid.shear - across);
  f.ft = 1.0 / std::max(torsionalStiffness, kFreeSlipStiffness);
  return f;
}

StraightFlexibilities RigidFlexibilities(const RigidDirections& rigid) {
  return {1.0 / rigid.axial, 1.0 / rigid.shear, 1.0 / rigid.bending, 1.0 / rigid.torsion};
}

RotationalFlexibilities BranchRotationalFlexibilities(const BranchFlexibility& k, double fb, double ft) {
  // Factors at or below 1 keep k fb and k ft unchanged. For a branch with k1 = 3, fb = 0.01 and
  // headerTerm1 = 0.05, fry = 0.06 - 0.05 = 0.01; with headerTerm1 = 0.08 the -0.02 is raised to
  // fb.
  RotationalFlexibilities r{k.k1 * fb, k.k2 * fb, k.k3 * ft};
  if (!k.branch) {
    if (k.k3 > 1.0) r.ftor = k.k3 * fb;
    return r;
  }
  if (k.k3 > 1.0) r.ftor = 2.0 * k.k3 * fb;
  if (k.k1 > 1.0) r.fry = std::max(2.0 * k.k1 * fb - k.headerTerm1, fb);
  if (k.k2 > 1.0) r.frz = std::max(2.0 * k.k2 * fb - k.headerTerm2, fb);
  return r;
}

Matrix3d BranchEndSpring(const BranchFlexibility& k, const ElementAxes& axes, double fb, double ft) {
  const RotationalFlexibilities r = BranchRotationalFlexibilities(k, fb, ft);
  // n across the element (n is normal to every leg of the tee), unit.
  Vector3d n = ToLocal(axes, k.normal);
  // Only the part of n across the element bends it, so its x component is dropped. Where nothing
  // is left, local y stands for n.
  n[0] = 0.0;
  const double length = Norm(n);
  n = length > 1.0e-9 ? Scaled(n, 1.0 / length) : Vector3d{0.0, 1.0, 0.0};
  const Vector3d m{0.0, -n[2], n[1]};  // x cross n
  const double in = r.fry - fb, out = r.frz - fb, torsion = r.ftor - ft;
  Matrix3d a{};
  // The spring is the excess over the plain pipe only, so factors of 1 give a zero spring. With n
  // along local y, m is local z: a[1][1] = in and a[2][2] = out.
  a[0][0] = torsion;
  for (int i = 1; i < 3; ++i)
    for (int j = 1; j < 3; ++j) a[i][j] = in * n[i] * n[j] + out * m[i] * m[j];
  return a;
}

namespace {

// The inverse of a symmetric positive definite 6 x 6 (Gauss-Jordan with
// pivoting on the largest remaining diagonal-column entry).
Matrix6d Inverse6(Matrix6d a) {
  Matrix6d inverse{};
  for (int i = 0; i < 6; ++i) inverse[i][i] = 1.0;
  for (int column = 0; column < 6; ++column) {
    int pivot = column;
    for (int row = column + 1; row < 6; ++row)
      if (std::fabs(a[row][column]) > std::fabs(a[pivot][column])) pivot = row;
    // Rows are swapped in both a and inverse, so each row operation applied to a is mirrored on
    // the identity. Once every column has been reduced to a unit column, inverse holds a⁻¹.
    std::swap(a[column], a[pivot]);
    std::swap(inverse[column], inverse[pivot]);
    const double p = a[column][column];
    for (int j = 0; j < 6; ++j) {
      a[column][j] /= p;
      inverse[column][j] /= p;
    }
    for (int row = 0; row < 6; ++row) {
      if (row == column || a[row][column] == 0.0) continue;
      const double factor = a[row][column];
      for (int j = 0; j < 6; ++j) {
        a[row][j] -= factor * a[column][j];
        inverse[row][j] -= factor * inverse[column][j];
      }
    }
  }
  return inverse;
}

}  // namespace

Matrix12d StiffnessWithEndSprings(double length, const StraightFlexibilities& f, const Matrix3d& spring1,
                                  const Matrix3d& spring2) {
  const double L = length == 0.0 ? kZeroLength : length;
  // fv is the tip's transverse flexibility and c the coupling between tip load and tip turn for a
  // cantilever held at end 1.
  const double fv = L * L * f.fb / 3.0 + f.fs, c = L * f.fb / 2.0;
  // End 2's movements (u, v, w, turns about x, y, z) under its loads, end 1
  // held: a load along y turns end 2 about +z, one along z about -y.
  Matrix6d F{};
  F[0][0] = f.fa;
  F[1][1] = F[2][2] = fv;
  F[1][5] = F[5][1] = c;
  F[2][4] = F[4][2] = -c;
  F[3][3] = f.ft;
  F[4][4] = F[5][5] = f.fb;
  // End 1's spring turns under the moment the loads at end 2 make about end
  // 1, M1 = G (P, M) with G = [[L ex]x, I], and moves end 2 by G^T of its turn.
  double G[3][6]{};
  // (L ex) × P = (0, -L Pz, L Py) gives the moment about end 1 of end 2's force; G^T spring1 G
  // adds the end-1 spring's turn, carried over the lever, to end 2's movements.
  G[1][2] = -L;
  G[2][1] = L;
  for (int i = 0; i < 3; ++i) G[i][3 + i] = 1.0;
  for (int p = 0; p < 6; ++p)
    for (int q = 0; q < 6; ++q) {
      double term = 0.0;
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) term += G[i][p] * spring1[i][j] * G[j][q];
      F[p][q] += term;
    }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) F[3 + i][3 + j] += spring2[i][j];
  // K is end 2's stiffness with end 1 held; gamma then expresses the rigid carry of end 1's
  // movements, t1 × (L ex) = (0, L t1z, -L t1y).
  const Matrix6d K = Inverse6(F);
  // End 1's movements carried rigidly to end 2: u2 = u1 + t1 x (L ex).
  Matrix6d gamma{};
  for (int i = 0; i < 6; ++i) gamma[i][i] = 1.0;
  gamma[1][5] = L;
  gamma[2][4] = -L;
  Matrix6d KG{};  // K gamma
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      for (int k = 0; k < 6; ++k) KG[i][j] += K[i][k] * gamma[k][j];
  Matrix12d S{};
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) {
      double gkg = 0.0;
      for (int k = 0; k < 6; ++k) gkg += gamma[k][i] * KG[k][j];
      S[i][j] = gkg;
      // The coupling blocks are -K gamma and its transpose; end 1's block is gammaᵀ K gamma, which
      // keeps S symmetric and each row in equilibrium.
      S[i][6 + j] = -KG[j][i];
      S[6 + i][j] = -KG[i][j];
      S[6 + i][6 + j] = K[i][j];
    }
  return S;
}

Matrix12d StiffnessWithBranchEnds(double length, const StraightFlexibilities& f, const ElementAxes& axes,
                                  const BranchEnds& ends) {
  Matrix3d springs[2]{};
  // Torsion is the same wherever along the element it is taken: the
  // element takes the larger of its two ends' torsional flexibilities.
  double torsion = f.ft;
  bool first = true;
  for (int e = 0; e < 2; ++e) {
    // Starting from the plain ft, torsion becomes the largest total of the ends present. Because
    // torsion does not couple to bending, the extra is placed at end 2 only: totals 0.03 and 0.05
    // with ft = 0.02 give an end-2 torsion spring of 0.03.
    if (!ends.at[static_cast<std::size_t>(e)]) continue;
    const BranchFlexibility& k = ends.end[static_cast<std::size_t>(e)];
    springs[e] = BranchEndSpring(k, axes, f.fb, f.ft);
    springs[e][0][0] = 0.0;
    const double total = BranchRotationalFlexibilities(k, f.fb, f.ft).ftor;
    torsion = first ? total : std::max(torsion, total);
    first = false;
  }
  springs[1][0][0] = torsion - f.ft;
  return StiffnessWithEndSprings(length, f, springs[0], springs[1]);
}

Matrix12d StiffnessFromFlexibility(double length, const StraightFlexibilities& f) {
  return StiffnessFromFlexibility(length, f, {f.fb, f.fb, f.ft});
}

Matrix12d StiffnessFromFlexibility(double length, const StraightFlexibilities& f, const RotationalFlexibilities& r) {
  const double L = length == 0.0 ? kZeroLength : length;
  const double fv = L * L * f.fb / 3.0 + f.fs;  // transverse flexibility of a cantilever
  // Without shear and with fry = fb this condenses to the ordinary beam: a = 3 / (2L), kty =
  // 4EI/L, kww = 12EI/L³ and kwt = 6EI/L².
  const double c = L * f.fb / 2.0, a = c / fv;
  const double ka = 1.0 / f.fa, kt = 1.0 / r.ftor;
  // x-z plane (translation z, rotation about y) and x-y plane (y, about z).
  const double kty = 1.0 / (r.fry - c * c / fv), kww = 1.0 / fv + a * a * kty, kwt = a * kty;
  const double ktz = 1.0 / (r.frz - c * c / fv), kvv = 1.0 / fv + a * a * ktz, kvt = -a * ktz;
  Matrix12d S{};
  auto set = [&S](int i, int j, double value) {  // 1-based, as the formulas
    S[i - 1][j - 1] = value;
    S[j - 1][i - 1] = value;
  };
  set(1, 1, ka), set(7, 7, ka), set(1, 7, -ka);
  set(4, 4, kt), set(10, 10, kt), set(4, 10, -kt);
  set(2, 2, kvv), set(8, 8, kvv), set(2, 8, -kvv);
  set(3, 3, kww), set(9, 9, kww), set(3, 9, -kww);
  set(11, 11, kty), set(12, 12, ktz);
  set(8, 12, kvt), set(9, 11, kwt), set(2, 12, -kvt), set(3, 11, -kwt);
  set(2, 6, L * kvv + kvt), set(3, 5, kwt - L * kww);
  set(6, 8, -L * kvv - kvt), set(5, 9, L * kww - kwt);
  set(5, 11, L * kwt - kty), set(6, 12, -L * kvt - ktz);
  set(5, 5, L * (L * kww - kwt) - (L * kwt - kty));
  set(6, 6, -L * S[5][7] - S[5][11]);
  return S;
}

void AddUniformLoad(Vector12d& F, double L, const Vector3d& q) {
  for (int i = 0; i < 3; ++i) {
    F[i] += L * q[i] / 2.0;
    F[6 + i] += L * q[i] / 2.0;
  }
  // These are the fixed-end reactions of a uniform load, qL/2 and qL²/12. For L = 10 and q_y = -2,
  // each end gets -10; F[5] gets -16.67 and F[11] +16.67.
  const double end = L * L / 12.0;
  F[4] -= q[2] * end;
  F[5] += q[1] * end;
  F[10] += q[2] * end;
  F[11] -= q[1] * end;
}

double BourdonElongation(const ElementCaseValues& v, double length) {
  // With nu = 0.3, r = 5, p = 100, L = 120, E = 3e7 and t = 0.5, the elongation is 0.4 · 5 · 100 ·
  // 120 / 3e7 = 0.0008.
  const double meanRadius = (v.outsideDiameter - v.wallThickness) / 2.0;
  return (1.0 - 2.0 * v.poisson) * meanRadius * v.pressure * length / (2.0 * v.modulus * v.wallThickness);
}

Vector12d StraightElementLoads(const Matrix12d& S, const StraightLoadInput& in, const CaseLoadSet& loads,
                               bool withWeight) {
  Vector12d F{};
  const ElementCaseValues& v = in.values;
  const double L = in.length;
  if (withWeight && loads.sustained) {
    AddUniformLoad(F, L, ToLocal(in.axes, Scaled(UpwardVector(loads), -v.weightPerLength)));
    if (TakesThrust(in.kind)) {
      // The thrust pushes the two ends apart.
      F[0] -= v.pressure * in.thrustArea;
      F[6] += v.pressure * in.thrustArea;
    }
  }
  if (loads.pressure && TakesBourdonElongation(in.kind)) AddElongation(F, S, BourdonElongation(v, L));
  // A cold spring cut enters as a shortening of the cut length.
  if (loads.coldSpring && in.cut != 0.0) AddElongation(F, S, -in.cut);
  if (loads.thermal && in.kind != ElementType::SlipJoint)
    AddElongation(F, S, (v.temperature - loads.referenceTemperature) * v.expansion * L);
  // Static seismic does not depend on withWeight.
  if (loads.seismic) AddUniformLoad(F, L, ToLocal(in.axes, Scaled(loads.seismicG, v.weightPerLength)));
  return F;
}

// A weight per length of 2 over a length of 100 gives 100 / 386.4 ≈ 0.259 at each node.
double StraightNodeMass(double weightPerLength, double length) { return weightPerLength * length * 0.5 / kGravity; }

NodePairLoads AttachedWeightLoads(const Vector3d& halfForce, const Vector3d& p1, const Vector3d& p2,
                                  const Vector3d& offset) {
  Vector3d at{};  // where the weight hangs
  for (int i = 0; i < 3; ++i) at[i] = (p1[i] + p2[i]) / 2.0 + offset[i];
  NodePairLoads result;
  result.force1 = result.force2 = halfForce;
  // Each moment is r × F, with r running from the node to the hanging point. Nodes at 0 and
  // (10,0,0) with a half force of (0,-5,0) give moment1 = (0,0,-25) and moment2 = (0,0,25).
  result.moment1 = Cross(Difference(at, p1), halfForce);
  result.moment2 = Cross(Difference(at, p2), halfForce);
  return result;
}

void UpdateSlipJointSecants(SlipJointState& state, double frictionForce, double frictionTorque) {
  // A frictionless direction keeps the secant it had before.
  if (frictionForce != 0.0) state.axialSecant = SlidingSecant(state.axialStiffness, frictionForce, state.axialForce);
  if (frictionTorque != 0.0)
    state.torsionalSecant = SlidingSecant(state.torsionalStiffness, frictionTorque, state.torsionalMoment);
}
