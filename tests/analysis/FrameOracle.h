// An independent 3-D frame solver for the analysis tests: straight
// Timoshenko beams (A, I, J = 2I and the thick tube's shear form factor of
// a round section), springs to the ground and between nodes along any
// direction, nodal forces, and rigid parts as exact constraints on the
// movement (u_b − u_a − θ_a × r and θ_b − θ_a, each along the directions
// the part holds), kept by Lagrange multipliers. The whole saddle-point
// system is solved by Gaussian elimination with partial pivoting in quad
// precision (__float128), so that neither a 1e12 spring beside a small
// tube nor a constraint costs it a digit a double solution keeps.
// Displacements come back by node (1-based), six each. A beam may want to
// grow by a strain (its α ΔT), a rigid part by a length along a → b; the
// multipliers (and a joint's spring) give what the nodes exert on each
// rigid part.
#pragma once

#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace frame_oracle {

using Real = __float128;
using Vec3 = std::array<double, 3>;

// A direction a rigid part holds: along it (a translation) or about it.
struct Held {
  Vec3 direction;
  bool rotation;
};

class Frame {
 public:
  int Node(const Vec3& at) {
    points_.push_back(at);
    return static_cast<int>(points_.size()) - 1;
  }
  // A round tube od x wall from a to b, which wants to grow by `strain`.
  void Beam(int a, int b, double E, double nu, double od, double wall, double strain = 0.0) {
    const double ro = od / 2.0, ri = ro - wall;
    const double A = std::numbers::pi * (ro * ro - ri * ri), I = std::numbers::pi * (std::pow(ro, 4) - std::pow(ri, 4)) / 4.0;
    const double k = 4.0 / 3.0 * (std::pow(ro, 3) - std::pow(ri, 3)) / ((ro - ri) * (ri * ri + ro * ro));
    beams_.push_back({a, b, E, E / (2.0 * (1.0 + nu)), A, I, k, strain});
  }
  // k (d · (u_a − u_b))², u the translations or (rotation) the turns; b = 0
  // for the ground.
  void Spring(int a, int b, const Vec3& d, bool rotation, double k) { springs_.push_back({a, b, Unit(d), rotation, k}); }
  // Held as `held` says; growing by `growth` along a → b; a joint's
  // spring k on the turn b − a it lets go (about `axis`, or any axis when
  // that is 0), which its forces take too.
  void Rigid(int a, int b, std::vector<Held> held, double growth = 0.0, double k = 0.0, const Vec3& axis = {}) {
    const bool any = axis == Vec3{};
    if (k != 0.0)
      for (const Vec3& d : any ? std::vector<Vec3>{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}} : std::vector<Vec3>{axis}) Spring(b, a, d, true, k);
    rigid_.push_back({a, b, std::move(held), growth, k, any ? axis : Unit(axis)});
  }
  void Force(int node, int dof, double value) { forces_.push_back({node, dof, value}); }

  std::vector<std::array<double, 6>> Solve() const { return SolveAll().u; }

  // The displacements, and for each rigid part in the order given what its
  // nodes exert on it, global: a's force and moment (about a), then b's.
  struct Solution {
    std::vector<std::array<double, 6>> u;
    std::vector<std::array<double, 12>> held;
  };
  Solution SolveAll() const {
    const int n = 6 * static_cast<int>(points_.size());
    std::vector<std::vector<std::pair<int, double>>> rows;  // constraint rows
    std::vector<double> targets;
    for (const RigidPart& p : rigid_) {
      const Vec3 r = Sub(points_[p.b], points_[p.a]);
      const double length = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
      for (const Held& h : p.held) {
        const Vec3 d = Unit(h.direction);
        targets.push_back(h.rotation || length == 0.0 ? 0.0 : p.growth * (d[0] * r[0] + d[1] * r[1] + d[2] * r[2]) / length);
        std::vector<std::pair<int, double>> row;
        const int off = h.rotation ? 3 : 0;
        for (int i = 0; i < 3; ++i) {
          row.push_back({6 * p.b + off + i, d[i]});
          row.push_back({6 * p.a + off + i, -d[i]});
        }
        if (!h.rotation) {
          // − d · (θ_a × r) = − θ_a · (r × d)
          const Vec3 c = Cross(r, d);
          for (int i = 0; i < 3; ++i) row.push_back({6 * p.a + 3 + i, -c[i]});
        }
        rows.push_back(std::move(row));
      }
    }
    const int m = static_cast<int>(rows.size()), size = n + m;
    std::vector<Real> K(static_cast<std::size_t>(size) * size, 0), f(static_cast<std::size_t>(size), 0);
    const auto at = [size](int i, int j) { return static_cast<std::size_t>(i) * size + j; };
    for (const BeamPart& beam : beams_) AddBeam(beam, K, size);
    for (const BeamPart& beam : beams_) {
      // E A ε pushes the ends apart.
      const Vec3 x = Unit(Sub(points_[beam.b], points_[beam.a]));
      for (int i = 0; i < 3; ++i) {
        f[static_cast<std::size_t>(6 * beam.a + i)] -= Real(beam.E * beam.A * beam.strain * x[i]);
        f[static_cast<std::size_t>(6 * beam.b + i)] += Real(beam.E * beam.A * beam.strain * x[i]);
      }
    }
    for (const SpringPart& s : springs_) {
      const int off = s.rotation ? 3 : 0;
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          const Real k = Real(s.k) * Real(s.d[i]) * Real(s.d[j]);
          K[at(6 * s.a + off + i, 6 * s.a + off + j)] += k;
          if (s.b == 0) continue;
          K[at(6 * s.b + off + i, 6 * s.b + off + j)] += k;
          K[at(6 * s.a + off + i, 6 * s.b + off + j)] -= k;
          K[at(6 * s.b + off + i, 6 * s.a + off + j)] -= k;
        }
    }
    for (int c = 0; c < m; ++c) {
      for (const auto& [j, v] : rows[static_cast<std::size_t>(c)]) {
        K[at(n + c, j)] += Real(v);
        K[at(j, n + c)] += Real(v);
      }
      f[static_cast<std::size_t>(n + c)] = Real(targets[static_cast<std::size_t>(c)]);
    }
    for (const ForcePart& force : forces_) f[static_cast<std::size_t>(6 * force.node + force.dof)] += Real(force.value);
    // The node 0 is the ground: held.
    for (int i = 0; i < 6; ++i) {
      for (int j = 0; j < size; ++j) K[at(i, j)] = K[at(j, i)] = 0;
      K[at(i, i)] = 1;
      f[static_cast<std::size_t>(i)] = 0;
    }
    std::vector<int> order(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) order[static_cast<std::size_t>(i)] = i;
    for (int col = 0; col < size; ++col) {
      int pivot = col;
      for (int r = col + 1; r < size; ++r)
        if (Abs(K[at(r, col)]) > Abs(K[at(pivot, col)])) pivot = r;
      if (pivot != col) {
        for (int j = 0; j < size; ++j) std::swap(K[at(col, j)], K[at(pivot, j)]);
        std::swap(f[static_cast<std::size_t>(col)], f[static_cast<std::size_t>(pivot)]);
      }
      const Real p = K[at(col, col)];
      for (int r = col + 1; r < size; ++r) {
        const Real factor = K[at(r, col)] / p;
        if (factor == 0) continue;
        for (int j = col; j < size; ++j) K[at(r, j)] -= factor * K[at(col, j)];
        f[static_cast<std::size_t>(r)] -= factor * f[static_cast<std::size_t>(col)];
      }
    }
    std::vector<Real> x(static_cast<std::size_t>(size), 0);
    for (int r = size - 1; r >= 0; --r) {
      Real sum = f[static_cast<std::size_t>(r)];
      for (int j = r + 1; j < size; ++j) sum -= K[at(r, j)] * x[static_cast<std::size_t>(j)];
      x[static_cast<std::size_t>(r)] = sum / K[at(r, r)];
    }
    Solution solution;
    solution.u.resize(points_.size());
    for (std::size_t node = 0; node < points_.size(); ++node)
      for (int i = 0; i < 6; ++i) solution.u[node][static_cast<std::size_t>(i)] = static_cast<double>(x[6 * node + i]);
    // K u + Cᵀ λ = f: the nodes exert Cᵀ λ on the parts.
    std::size_t c = 0;
    for (const RigidPart& p : rigid_) {
      std::array<double, 12> held{};
      for (std::size_t k = 0; k < p.held.size(); ++k, ++c) {
        const Real lambda = x[static_cast<std::size_t>(n) + c];
        for (const auto& [j, v] : rows[c]) {
          const int node = j / 6, dof = j % 6;
          held[static_cast<std::size_t>((node == p.b && node != p.a ? 6 : 0) + dof)] += static_cast<double>(lambda * Real(v));
        }
      }
      Vec3 turn{};
      for (int i = 0; i < 3; ++i) turn[static_cast<std::size_t>(i)] = solution.u[p.b][3 + i] - solution.u[p.a][3 + i];
      const double along = p.axis[0] * turn[0] + p.axis[1] * turn[1] + p.axis[2] * turn[2];
      for (int i = 0; i < 3; ++i) {
        const double moment = p.k * (p.axis == Vec3{} ? turn[static_cast<std::size_t>(i)] : along * p.axis[static_cast<std::size_t>(i)]);
        held[static_cast<std::size_t>(9 + i)] += moment;
        held[static_cast<std::size_t>(3 + i)] -= moment;
      }
      solution.held.push_back(held);
    }
    return solution;
  }

 private:
  struct BeamPart {
    int a, b;
    double E, G, A, I, shear, strain;
  };
  struct SpringPart {
    int a, b;
    Vec3 d;
    bool rotation;
    double k;
  };
  struct RigidPart {
    int a, b;
    std::vector<Held> held;
    double growth, k;
    Vec3 axis;
  };
  struct ForcePart {
    int node, dof;
    double value;
  };

  static Vec3 Sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
  static Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  }
  static Vec3 Unit(const Vec3& v) {
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / n, v[1] / n, v[2] / n};
  }
  static Real Abs(Real v) { return v < 0 ? -v : v; }

  void AddBeam(const BeamPart& e, std::vector<Real>& K, int size) const {
    const Vec3 axis = Sub(points_[e.b], points_[e.a]);
    const double L = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    const Vec3 x = Unit(axis);
    const Vec3 other = std::fabs(x[0]) < 0.9 ? Vec3{1.0, 0.0, 0.0} : Vec3{0.0, 1.0, 0.0};
    const Vec3 z = Unit(Cross(x, other)), y = Cross(z, x);
    const double EI = e.E * e.I, phi = 12.0 * EI * e.shear / (e.G * e.A * L * L);
    const double a = 12.0 * EI / (L * L * L * (1.0 + phi)), b = 6.0 * EI / (L * L * (1.0 + phi));
    const double c = (4.0 + phi) * EI / (L * (1.0 + phi)), d = (2.0 - phi) * EI / (L * (1.0 + phi));
    double S[12][12] = {};
    const auto set = [&S](int i, int j, double v) { S[i][j] = S[j][i] = v; };
    set(0, 0, e.E * e.A / L), set(6, 6, e.E * e.A / L), set(0, 6, -e.E * e.A / L);
    set(3, 3, 2.0 * e.G * e.I / L), set(9, 9, 2.0 * e.G * e.I / L), set(3, 9, -2.0 * e.G * e.I / L);
    // v and θz (the x-y plane), w and θy (the x-z plane).
    set(1, 1, a), set(7, 7, a), set(1, 7, -a), set(1, 5, b), set(1, 11, b), set(5, 7, -b), set(7, 11, -b);
    set(5, 5, c), set(11, 11, c), set(5, 11, d);
    set(2, 2, a), set(8, 8, a), set(2, 8, -a), set(2, 4, -b), set(2, 10, -b), set(4, 8, b), set(8, 10, b);
    set(4, 4, c), set(10, 10, c), set(4, 10, d);
    // Global G = R S Rᵀ, R turning each triple from local to global.
    double R[12][12] = {};
    for (int block = 0; block < 4; ++block)
      for (int r = 0; r < 3; ++r) {
        R[3 * block + r][3 * block] = x[r];
        R[3 * block + r][3 * block + 1] = y[r];
        R[3 * block + r][3 * block + 2] = z[r];
      }
    const int dofs[12] = {6 * e.a, 6 * e.a + 1, 6 * e.a + 2, 6 * e.a + 3, 6 * e.a + 4, 6 * e.a + 5,
                          6 * e.b, 6 * e.b + 1, 6 * e.b + 2, 6 * e.b + 3, 6 * e.b + 4, 6 * e.b + 5};
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 12; ++j) {
        Real sum = 0;
        for (int k = 0; k < 12; ++k)
          for (int l = 0; l < 12; ++l)
            if (S[k][l] != 0.0 && R[i][k] != 0.0 && R[j][l] != 0.0) sum += Real(R[i][k]) * Real(S[k][l]) * Real(R[j][l]);
        K[static_cast<std::size_t>(dofs[i]) * size + dofs[j]] += sum;
      }
  }

  std::vector<Vec3> points_{Vec3{}};  // node 0: the ground
  std::vector<BeamPart> beams_;
  std::vector<SpringPart> springs_;
  std::vector<RigidPart> rigid_;
  std::vector<ForcePart> forces_;
};

}  // namespace frame_oracle
