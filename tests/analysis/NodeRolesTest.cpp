// One physical system, one result, whatever the order of its rows or the
// way they were drawn: B31J's tee flexibility against an independent frame
// with the tee's springs written here, a guide at a tee, and the refusals
// where the geometry decides nothing (a guide at a corner without a bend, a
// ball joint between legs at an angle, a tee whose legs make no run).
#include <gtest/gtest.h>

#include "analysis/AnalysisTesting.h"
#include "elements/BallJoint.h"
#include "elements/BranchSif.h"
#include "model/MakeModel.h"
#include "services/TempFiles.h"
#include "supports/Guide.h"

namespace {

using namespace analysis_testing;

// --- The reference frame ------------------------------------------------
// Timoshenko beams of the thick tube and rotational springs between a
// node and a leg's own node at the same point (translations tied), solved
// dense; the loads on the fixed nodes are f - K u there.
struct Frame {
  double E, G, A, I, shear;
  std::vector<V3> at;
  std::vector<std::vector<double>> K;
  std::vector<double> f;
  std::vector<int> fixed;

  int Node(const V3& p) {
    at.push_back(p);
    for (auto& row : K) row.resize(6 * at.size());
    K.resize(6 * at.size(), std::vector<double>(6 * at.size()));
    f.resize(6 * at.size());
    return static_cast<int>(at.size()) - 1;
  }
  void Add(int a, int b, int i, int j, double v) { K[std::size_t(6 * a + i)][std::size_t(6 * b + j)] += v; }
  // A beam from a to b under a free elongation of `growth` per length.
  void Beam(int a, int b, double growth) {
    const V3 d = Sub(at[std::size_t(b)], at[std::size_t(a)]);
    const double L = std::sqrt(analysis_testing::Dot3(d, d));
    const V3 x{d[0] / L, d[1] / L, d[2] / L};
    V3 y = Cross3(std::fabs(x[1]) < 0.9 ? V3{0, 1, 0} : V3{1, 0, 0}, x);
    const double ny = std::sqrt(analysis_testing::Dot3(y, y));
    for (double& c : y) c /= ny;
    const V3 z = Cross3(x, y);
    const double phi = 12.0 * E * I * shear / (G * A * L * L), c = E * I / (L * L * L * (1.0 + phi));
    double k[12][12]{};
    auto put = [&k](int i, int j, double v) { k[i][j] = k[j][i] = v; };
    put(0, 0, E * A / L), put(6, 6, E * A / L), put(0, 6, -E * A / L);
    put(3, 3, G * 2 * I / L), put(9, 9, G * 2 * I / L), put(3, 9, -G * 2 * I / L);
    for (const auto [v, t, s] : {std::array<int, 3>{1, 5, 1}, std::array<int, 3>{2, 4, -1}}) {
      put(v, v, 12 * c), put(v + 6, v + 6, 12 * c), put(v, v + 6, -12 * c);
      put(v, t, s * 6 * c * L), put(v, t + 6, s * 6 * c * L), put(v + 6, t, -s * 6 * c * L), put(v + 6, t + 6, -s * 6 * c * L);
      put(t, t, (4 + phi) * c * L * L), put(t + 6, t + 6, (4 + phi) * c * L * L), put(t, t + 6, (2 - phi) * c * L * L);
    }
    const V3 axes[3] = {x, y, z};
    const int ends[2] = {a, b};
    for (int p = 0; p < 12; ++p)
      for (int q = 0; q < 12; ++q)
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j)
            Add(ends[p / 6], ends[q / 6], (p % 6) / 3 * 3 + i, (q % 6) / 3 * 3 + j,
                axes[p % 3][std::size_t(i)] * k[p][q] * axes[q % 3][std::size_t(j)]);
    for (int i = 0; i < 3; ++i) {
      f[std::size_t(6 * a + i)] -= E * A * growth * x[std::size_t(i)];
      f[std::size_t(6 * b + i)] += E * A * growth * x[std::size_t(i)];
    }
  }
  // Translations tied; turns through springs of flexibility `flex` about
  // the unit axes given (0: rigid).
  void Spring(int a, int b, const std::vector<std::pair<V3, double>>& flex) {
    const double rigid = 1.0e13;
    for (int i = 0; i < 3; ++i) Add(a, a, i, i, rigid), Add(b, b, i, i, rigid), Add(a, b, i, i, -rigid), Add(b, a, i, i, -rigid);
    for (const auto& [v, s] : flex)
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          const double k = (s > 0.0 ? 1.0 / s : rigid) * v[std::size_t(i)] * v[std::size_t(j)];
          Add(a, a, 3 + i, 3 + j, k), Add(b, b, 3 + i, 3 + j, k), Add(a, b, 3 + i, 3 + j, -k), Add(b, a, 3 + i, 3 + j, -k);
        }
  }
  // The six loads on fixed node n.
  std::array<double, 6> Solve(int n) {
    std::vector<int> free;
    for (int i = 0; i < int(f.size()); ++i)
      if (std::find(fixed.begin(), fixed.end(), i / 6) == fixed.end()) free.push_back(i);
    const std::size_t m = free.size();
    std::vector<std::vector<double>> a(m, std::vector<double>(m + 1));
    for (std::size_t r = 0; r < m; ++r) {
      for (std::size_t c = 0; c < m; ++c) a[r][c] = K[std::size_t(free[r])][std::size_t(free[c])];
      a[r][m] = f[std::size_t(free[r])];
    }
    for (std::size_t c = 0; c < m; ++c)
      for (std::size_t r = c + 1; r < m; ++r) {
        const double q = a[r][c] / a[c][c];
        for (std::size_t k = c; k <= m; ++k) a[r][k] -= q * a[c][k];
      }
    std::vector<double> u(f.size()), x(m);
    for (std::size_t c = m; c-- > 0;) {
      double sum = a[c][m];
      for (std::size_t k = c + 1; k < m; ++k) sum -= a[c][k] * x[k];
      x[c] = sum / a[c][c];
    }
    for (std::size_t r = 0; r < m; ++r) u[std::size_t(free[r])] = x[r];
    std::array<double, 6> load{};
    for (std::size_t i = 0; i < 6; ++i) {
      double ku = 0.0;
      for (std::size_t j = 0; j < u.size(); ++j) ku += K[std::size_t(6 * n) + i][j] * u[j];
      load[i] = f[std::size_t(6 * n) + i] - ku;
    }
    return load;
  }
};

class NodeRolesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::filesystem::remove(ResultsPathOf(path_));
    InitEmptyModel(TheModel(), AnalysisOptions());
  }
  std::string path_ = TempFolder() + "/node-roles.mod";
};

// B31.3 with B31J, an equal welding tee 8.625 x 0.322 at 30: header 10 -
// 20 - 30 - 40 - 50 along X (120 in apart), branch 30 - 310 - 320 along
// +Z, anchors at 10, 50 and 320, 450 F (E 2.9e7, alpha 6.5e-6), weightless.
// beta = tau = 1, gamma = 4.1515 / 0.322 = 12.8929. The springs at the tee,
// on each leg's end there, k1 about n = run x branch, k2 about leg x n:
//   run:    (k1r - 1) fb, k1r = 0.18 g^0.8 = 1.39172; k2r = k3r = 1: rigid
//   branch: 2 k1b fb - Rh k1r / (2 Ih E) - fb, k1b = g^0.77 (2.7 + 1.91 -
//           4.32) = 2.08236; 2 k2b fb - Rh / (2 Ih E) - fb, k2b = g^1.46
//           (0.18 + 0.34 - 0.49) = 1.25656; torsion 2 k3b fb - ft, k3b =
//           g^0.77 (1.52 + 1.08 - 2.44) = 1.14889
// with fb = L / (E I) of the leg's element at the tee. The frame is
// symmetric about x = 240: anchors 10 and 50 carry equal FZ and opposite
// MY, anchor 320 no FX or MY; its FZ is 0.673 of the frame without springs
// (1,558.13 / 2,313.9 lb), 0.979 refined at half the header's
// diameter. Written forwards, both legs reversed, with Z vertical, in a
// vertical plane and refined, the program gives the frame's loads. With the
// header held at 0 and 360 in the tee is uneven: the branch bends in its
// plane too, and anchor 320's FX and MY are the frame's within 0.02 %.
TEST_F(NodeRolesTest, B31jTeeFlexibilityActsAboutTheTeesAxesAtTheLegsEnds) {
  const double D = 8.625, T = 0.322, ro = D / 2, ri = ro - T;
  const double I = kPi * (std::pow(ro, 4) - std::pow(ri, 4)) / 4, A = kPi * (ro * ro - ri * ri);
  const double shear = 1.333333 * (std::pow(ro, 3) - std::pow(ri, 3)) / ((ro - ri) * (ri * ri + ro * ro));
  const double g = (D - T) / 2 / T, k1r = 0.18 * std::pow(g, 0.8);
  const double k1b = std::pow(g, 0.77) * 0.29, k2b = std::pow(g, 1.46) * 0.03, k3b = std::pow(g, 0.77) * 0.16;
  const double header = (D / 2) * 0.5 / (kPi / 64 * (std::pow(D, 4) - std::pow(D - 2 * T, 4)) * kE);
  const double growth = kAlpha * (450.0 - 70.0), h = D / 2;
  auto reference = [&](bool refined, double far) {
    Frame frame{kE, kE / 2 / (1 + kNu), A, I, shear, {}, {}, {}, {}};
    const int tee = frame.Node({240, 0, 0});
    std::vector<double> xs = {0, 120, (240 + far) / 2, far}, zs = {120, 240};
    if (refined) xs.push_back(240 - h), xs.push_back(240 + h), zs.push_back(h);
    std::sort(xs.begin(), xs.end()), std::sort(zs.begin(), zs.end());
    std::vector<int> hn, bn;
    for (double x : xs) hn.push_back(frame.Node({x, 0, 0}));
    for (double z : zs) bn.push_back(frame.Node({240, 0, z}));
    for (std::size_t i = 0; i + 1 < hn.size(); ++i)
      if (xs[i] < 240 && xs[i + 1] > 240) {
        for (const int leg : {hn[i], hn[i + 1]}) {  // the run's two legs
          const int end = frame.Node({240, 0, 0});
          const double fb = std::fabs(frame.at[std::size_t(leg)][0] - 240) / (kE * I);
          frame.Spring(tee, end, {{{0, 1, 0}, (k1r - 1) * fb}, {{0, 0, 1}, 0.0}, {{1, 0, 0}, 0.0}});
          frame.Beam(end, leg, growth);
        }
      } else {
        frame.Beam(hn[i], hn[i + 1], growth);
      }
    const int end = frame.Node({240, 0, 0});
    const double fb = zs[0] / (kE * I), ft = zs[0] / (2 * frame.G * I);
    frame.Spring(tee, end, {{{0, 1, 0}, 2 * k1b * fb - k1r * header - fb}, {{1, 0, 0}, 2 * k2b * fb - header - fb},
                            {{0, 0, 1}, 2 * k3b * fb - ft}});
    frame.Beam(end, bn[0], growth);
    for (std::size_t i = 0; i + 1 < bn.size(); ++i) frame.Beam(bn[i], bn[i + 1], growth);
    frame.fixed = {hn.front(), hn.back(), bn.back()};
    return std::array<std::array<double, 6>, 3>{frame.Solve(hn.front()), frame.Solve(hn.back()), frame.Solve(bn.back())};
  };
  struct Writing {
    bool reversed, zVertical, verticalPlane, refined;
    double far = 480.0;  // the header's far anchor
  };
  for (const Writing w : {Writing{false, false, false, false}, Writing{true, false, false, false},
                          Writing{false, true, false, false}, Writing{true, false, true, false},
                          Writing{true, false, false, true}, Writing{false, false, false, false, 360.0},
                          Writing{true, true, false, false, 360.0}}) {
    const auto expected = reference(w.refined, w.far);
    // The model's axes: the branch along +Z, or +Y (Z vertical, or the
    // tee turned into the vertical plane); Q takes a base vector there.
    auto Q = [&](const V3& v) { return w.zVertical || w.verticalPlane ? V3{v[0], v[2], -v[1]} : v; };
    Model& model = TheModel();
    StartModel(model, 450.0, 0.0, path_);
    model.options.UseB31J = 1;
    model.options.ZVertical = w.zVertical ? 1 : 0;
    AddPipeSection(model, "S8", D, T);
    std::vector<std::pair<NodeId, V3>> run = {{10, {0, 0, 0}}, {20, {120, 0, 0}}, {30, {240, 0, 0}},
                                              {40, {(240 + w.far) / 2, 0, 0}}, {50, {w.far, 0, 0}}};
    std::vector<std::pair<NodeId, V3>> branch = {{30, {240, 0, 0}}, {310, {240, 0, 120}}, {320, {240, 0, 240}}};
    if (w.refined)
      run.insert(run.begin() + 2, {29, {240 - h, 0, 0}}), run.insert(run.begin() + 4, {31, {240 + h, 0, 0}}),
          branch.insert(branch.begin() + 1, {301, {240, 0, h}});
    if (w.reversed) std::reverse(run.begin(), run.end()), std::reverse(branch.begin(), branch.end());
    for (const auto& line : {run, branch})
      for (std::size_t i = 0; i < line.size(); ++i) {
        const V3 d = i == 0 ? Q(line[0].second) : Q(Sub(line[i].second, line[i - 1].second));
        const int row = PipeRow(model, line[i].first, i == 0 ? ElementType::From : ElementType::Pipe, float(d[0]),
                                float(d[1]), float(d[2]));
        model.row(row).section = "S8";
        if (line[i].first == 10 || line[i].first == 50 || line[i].first == 320) PutItem(model, row, DataType::Anchor);
        if (line[i].first == 30 && i == 2 + (w.refined ? 1 : 0)) {
          PutItem(model, row, DataType::BranchSif);
          static_cast<BranchSif&>(*model.row(row).item).type = 1;
        }
      }
    MakeModel(model);
    SetCases(model, {1, 8, 2});
    const RunResults results = AnalyseAndRead(model);
    const std::array<NodeId, 3> anchors = {10, 50, 320};
    for (std::size_t k = 0; k < 3; ++k) {
      int row = 0;
      for (int r = 1; r <= model.rowCount && row == 0; ++r)
        if (model.row(r).node == anchors[k] && model.row(r).dataType == DataType::Anchor) row = r;
      const std::vector<double> got = SupportValues(results, results.cases[2], row);
      const V3 force = Q({1, 0, 0}), up = Q({0, 0, 1}), across = Q({0, 1, 0});
      const double fz = analysis_testing::Dot3(V3{got[0], got[1], got[2]}, up), my = analysis_testing::Dot3(V3{got[3], got[4], got[5]}, across);
      const double fx = analysis_testing::Dot3(V3{got[0], got[1], got[2]}, force);
      const std::string at = "anchor " + std::to_string(anchors[k]) + " writing " + std::to_string(w.reversed) +
                             std::to_string(w.zVertical) + std::to_string(w.verticalPlane) + std::to_string(w.refined);
      EXPECT_TRUE(Within(fz, expected[k][2], 0.01)) << at;
      EXPECT_TRUE(Within(my, expected[k][4], 0.01, 0.01 * std::fabs(expected[0][4]))) << at;
      if (k == 2 && w.far == 480.0) {
        EXPECT_NEAR(fx, 0.0, 1e-3 * std::fabs(expected[2][2])) << at;
      } else if (k == 2) {
        // The branch bends in the tee's plane, where its spring takes the
        // header's term with the run's in-plane factor.
        EXPECT_TRUE(Within(fx, expected[2][0], 2e-4)) << at << " " << fx << " " << expected[2][0];
        EXPECT_TRUE(Within(my, expected[2][4], 2e-4)) << at << " " << my << " " << expected[2][4];
      }
    }
    if (w.far != 480.0) continue;
    EXPECT_NEAR(expected[0][2], expected[1][2], 1e-6 * std::fabs(expected[0][2]));
    EXPECT_NEAR(expected[0][4], -expected[1][4], 1e-6 * std::fabs(expected[0][4]));
  }
}

// B31.1, a 4.5 x 0.237 header 10 - 30 - 50 along X held at both ends, a
// branch 30 - 320 along +Z to an anchor, a guide at 30, 450 F: the guide
// holds the run's cross directions, so it stops the branch's growth, and
// anchor 320 takes E A alpha dT of the branch (the branch's own spring
// E A / L in series with the guide's 1e12: 1 part in 3e6). Written header
// first or branch first, one answer.
TEST_F(NodeRolesTest, AGuideAtATeeHoldsTheRunWhicheverRowMadeTheNode) {
  const double expected = kE * Pipe4().A * kAlpha * (450.0 - 70.0);
  for (const bool branchFirst : {false, true}) {
    Model& model = TheModel();
    StartModel(model, 450.0, 0.0, path_);
    model.options.PipingCode = 1;
    if (branchFirst) PipeRow(model, 320, ElementType::From, 240, 0, 120), PipeRow(model, 30, ElementType::Pipe, 0, 0, -120);
    PipeRow(model, 10, ElementType::From, 0);
    PipeRow(model, 30, ElementType::Pipe, 240);
    PipeRow(model, 50, ElementType::Pipe, 240);
    if (!branchFirst) PipeRow(model, 30, ElementType::From, 0), PipeRow(model, 320, ElementType::Pipe, 0, 0, 120);
    for (int r = 1; r <= model.rowCount; ++r) {
      const NodeId node = model.row(r).node;
      if (node != 30 && model.row(r).dataType == DataType::None) PutItem(model, r, DataType::Anchor);
      if (r == 2) PutItem(model, r, DataType::Guide);
    }
    MakeModel(model);
    SetCases(model, {1, 8, 2});
    const RunResults results = AnalyseAndRead(model);
    const int anchor = branchFirst ? 1 : model.rowCount;
    EXPECT_TRUE(Within(SupportValues(results, results.cases[2], anchor)[2], expected, 1e-3)) << branchFirst;
  }
}

// Where the geometry decides nothing the run stops naming the node and
// the item: a guide where two legs meet at a right angle without a bend,
// either way drawn; a ball joint between such legs; a B31J tee of three
// legs with no straight pair.
TEST_F(NodeRolesTest, WhatTheGeometryLeavesOpenIsRefusedNamingTheNode) {
  const std::string angle = ": the pipes there meet at an angle, with no straight run through the node";
  const std::string expected[3] = {"Unable to find guide direction at node 20" + angle,
                                   "Unable to find ball joint direction at node 21" + angle,
                                   "The Branch SIF at node 20 has no run and branch" + angle};
  for (const int item : {0, 1, 2})
    for (const bool reversed : {false, true}) {
      Model& model = TheModel();
      StartModel(model, 450.0, 0.0, path_);
      model.options.UseB31J = item == 2 ? 1 : 0;
      // 10 at the origin, 20 at (120, 0, 0), 30 at (120, 0, 120).
      PipeRow(model, reversed ? 30 : 10, ElementType::From, reversed ? 120.0f : 0.0f, 0, reversed ? 120.0f : 0.0f);
      PutItem(model, 1, DataType::Anchor);
      const int corner = PipeRow(model, 20, ElementType::Pipe, reversed ? 0.0f : 120.0f, 0, reversed ? -120.0f : 0.0f);
      if (item == 1) PipeRow(model, 21, ElementType::BallJoint, 0.0f);
      PipeRow(model, reversed ? 10 : 30, ElementType::Pipe, reversed ? -120.0f : 0.0f, 0, reversed ? 0.0f : 120.0f);
      PutItem(model, model.rowCount, DataType::Anchor);
      if (item == 0) PutItem(model, corner, DataType::Guide);
      if (item == 2) {
        PipeRow(model, 20, ElementType::From, 0.0f);
        PipeRow(model, 25, ElementType::Pipe, 0.0f, 80.0f);
        PutItem(model, corner, DataType::BranchSif);
        static_cast<BranchSif&>(*model.row(corner).item).type = 1;
      }
      MakeModel(model);
      SetCases(model, {1, 8, 2});
      EXPECT_EQ(RunFailure(model), expected[item]) << reversed;
      EXPECT_FALSE(std::filesystem::exists(ResultsPathOf(path_)));
    }
}

}  // namespace
