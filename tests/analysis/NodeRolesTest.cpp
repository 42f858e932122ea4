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

// A support at a corner without a bend sits on the pipe of the row that
// carries it. Anchor 10, 120 in along X to 20, 120 in along Z to anchor
// 30, 450 F, weightless, a rigid guide at 20: on the X pipe's row, or on a
// Location row at 20 (which the X pipe's row made), it holds Y and Z; on
// the Z pipe's row (the line drawn from 30), or on the From row that
// starts the Z pipe, X and Y. A frame with the guide's two springs gives
// the anchors' loads.
TEST_F(NodeRolesTest, ACornerGuideHoldsTheCrossDirectionsOfItsOwnPipe) {
  const SectionValues s = Pipe4();
  const double growth = kAlpha * (450.0 - 70.0);
  auto reference = [&](const V3& held1, const V3& held2) {
    Frame frame{kE, s.G, s.A, s.I, s.shear, {}, {}, {}, {}};
    const int a = frame.Node({0, 0, 0}), corner = frame.Node({120, 0, 0}), b = frame.Node({120, 0, 120});
    frame.Beam(a, corner, growth);
    frame.Beam(corner, b, growth);
    for (const V3& d : {held1, held2})
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) frame.Add(corner, corner, i, j, 1.0e12 * d[std::size_t(i)] * d[std::size_t(j)]);
    frame.fixed = {a, b};
    return std::array<std::array<double, 6>, 2>{frame.Solve(a), frame.Solve(b)};
  };
  const auto onX = reference({0, 1, 0}, {0, 0, 1}), onZ = reference({1, 0, 0}, {0, 1, 0});
  for (const char* carrier : {"X pipe", "Location", "Z pipe", "From"}) {
    const std::string on = carrier;
    Model& model = TheModel();
    StartModel(model, 450.0, 0.0, path_);
    int guide = 0, first = 0, last = 0;
    if (on == "Z pipe") {
      first = PipeRow(model, 30, ElementType::From, 120, 0, 120);
      guide = PipeRow(model, 20, ElementType::Pipe, 0, 0, -120);
      last = PipeRow(model, 10, ElementType::Pipe, -120);
    } else {
      first = PipeRow(model, 10, ElementType::From, 0);
      guide = PipeRow(model, 20, ElementType::Pipe, 120);
      if (on == "From") guide = PipeRow(model, 20, ElementType::From, 0);
      last = PipeRow(model, 30, ElementType::Pipe, 0, 0, 120);
      if (on == "Location") guide = AddRow(model, 20, ElementType::Location);
    }
    PutItem(model, first, DataType::Anchor);
    PutItem(model, last, DataType::Anchor);
    PutItem(model, guide, DataType::Guide);
    MakeModel(model);
    SetCases(model, {1, 8, 2});
    RunResults results;
    try {
      results = AnalyseAndRead(model);
    } catch (const std::string& message) {
      ADD_FAILURE() << on << ": " << message;
      continue;
    }
    const bool xPipe = on == "X pipe" || on == "Location";
    const Direction3& axis = static_cast<const Guide&>(*model.row(guide).item).axis;
    EXPECT_NEAR(std::fabs(axis[xPipe ? 0u : 2u]), 1.0, 1e-6) << on;
    const auto& expected = xPipe ? onX : onZ;
    const int anchors[2] = {on == "Z pipe" ? last : first, on == "Z pipe" ? first : last};
    double scale = 0.0;
    for (const auto& loads : expected)
      for (double v : loads) scale = std::max(scale, std::fabs(v));
    for (std::size_t k = 0; k < 2; ++k) {
      const std::vector<double> got = SupportValues(results, results.cases[2], anchors[k]);
      for (std::size_t i = 0; i < 6; ++i)
        EXPECT_TRUE(Within(got.at(i), expected[k][i], 1e-3, 1e-4 * scale)) << on << " anchor " << k << " load " << i;
    }
  }
}

// Two ball joints on a link: anchor 10, 240 in along X to 20, a joint 20 -
// 21 of no length, 120 in along Z to 30, a joint 30 - 31, 240 in along X
// to anchor 40; 8.625 x 0.322, 0.283 lb/in3, 400 F. Where a joint's
// torsion and bending are alike (no stiffness, which the run takes as 1
// in-lb/rad; 10 and 10; both rigid) its axis changes nothing and the
// corners are analysed; the nearly free joints hand half the link's weight
// to each side: anchor 10 FY -300 w = -713.10 lb, MZ -43,200 w =
// -102,685.9 in-lb (w = 0.283 pi 0.322 8.303 lb/in). Where they differ
// (bending 5E4, torsion 5E7 in-lb/rad) each joint turns about the pipe
// that leaves its own node: 21 about Z, 31 about X. Alike, a joint whose
// own node is a junction of two pipes at an angle (a riser of 60 in from
// 21), and one whose other node is such a junction too (a riser from 20),
// is analysed. A frame with the joints as springs between coincident
// nodes gives the operating loads.
TEST_F(NodeRolesTest, BallJointsAtCornersTurnAboutThePipeOfTheirOwnNode) {
  const double D = 8.625, T = 0.322, ro = D / 2, ri = ro - T;
  const double A = kPi * (ro * ro - ri * ri), I = kPi * (std::pow(ro, 4) - std::pow(ri, 4)) / 4;
  const double shear = 1.333333 * (std::pow(ro, 3) - std::pow(ri, 3)) / ((ro - ri) * (ri * ri + ro * ro));
  const double density = 0.283, w = density * A, growth = kAlpha * (400.0 - 70.0);
  struct Rates {
    double bending, torsion;
  };
  auto reference = [&](const Rates& r, int risers) {
    Frame frame{kE, kE / 2 / (1 + kNu), A, I, shear, {}, {}, {}, {}};
    const int n10 = frame.Node({0, 0, 0}), n20 = frame.Node({240, 0, 0}), n21 = frame.Node({240, 0, 0});
    const int n30 = frame.Node({240, 0, 120}), n31 = frame.Node({240, 0, 120}), n40 = frame.Node({480, 0, 120});
    // The weight as the fixed-end loads of each beam: w L / 2 down, and
    // about x x q the moment q L^2 / 12 at the start, its opposite at the end.
    auto beam = [&](int a, int b) {
      frame.Beam(a, b, growth);
      const V3 d = Sub(frame.at[std::size_t(b)], frame.at[std::size_t(a)]);
      const double L = std::sqrt(analysis_testing::Dot3(d, d));
      const V3 m = Cross3({d[0] / L, d[1] / L, d[2] / L}, {0, -w, 0});
      for (const auto& [n, sign] : {std::pair{a, 1.0}, std::pair{b, -1.0}}) {
        frame.f[std::size_t(6 * n + 1)] -= w * L / 2;
        for (std::size_t i = 0; i < 3; ++i) frame.f[std::size_t(6 * n + 3) + i] += sign * m[i] * L * L / 12;
      }
    };
    auto joint = [&](int a, int b, const V3& axis) {
      const V3 across1 = std::fabs(axis[1]) < 0.5 ? V3{0, 1, 0} : V3{1, 0, 0}, across2 = Cross3(axis, across1);
      const double bend = r.bending >= 1e12 ? 0.0 : 1.0 / r.bending, twist = r.torsion >= 1e12 ? 0.0 : 1.0 / r.torsion;
      frame.Spring(a, b, {{axis, twist}, {across1, bend}, {across2, bend}});
    };
    beam(n10, n20);
    joint(n20, n21, {0, 0, 1});
    beam(n21, n30);
    joint(n30, n31, {1, 0, 0});
    beam(n31, n40);
    for (const int from : {n21, n20})
      if (risers-- > 0) beam(from, frame.Node({240, 60, 0}));
    frame.fixed = {n10, n40};
    return std::array<std::array<double, 6>, 2>{frame.Solve(n10), frame.Solve(n40)};
  };
  for (const auto& [rates, risers] : {std::pair{Rates{0.0, 0.0}, 0}, std::pair{Rates{10.0, 10.0}, 0},
                                      std::pair{Rates{1.0e12, 1.0e12}, 0}, std::pair{Rates{5.0e4, 5.0e7}, 0},
                                      std::pair{Rates{10.0, 10.0}, 1}, std::pair{Rates{10.0, 10.0}, 2},
                                      std::pair{Rates{0.0, 0.0}, 2}}) {
    Model& model = TheModel();
    StartModel(model, 400.0, density, path_);
    AddPipeSection(model, "S8", D, T);
    const int first = PipeRow(model, 10, ElementType::From, 0);
    PipeRow(model, 20, ElementType::Pipe, 240);
    const int ball1 = PipeRow(model, 21, ElementType::BallJoint, 0);
    PipeRow(model, 30, ElementType::Pipe, 0, 0, 120);
    const int ball2 = PipeRow(model, 31, ElementType::BallJoint, 0);
    const int last = PipeRow(model, 40, ElementType::Pipe, 240);
    for (const NodeId from : {21, 20})
      if (from == 21 ? risers >= 1 : risers >= 2) {
        PipeRow(model, from, ElementType::From, 0);
        PipeRow(model, from + 15, ElementType::Pipe, 0, 60, 0);
      }
    for (int row = 1; row <= model.rowCount; ++row) model.row(row).section = "S8";
    for (const int row : {ball1, ball2}) {
      auto& ball = static_cast<BallJoint&>(*model.row(row).element);
      ball.bendingStiffness = static_cast<float>(rates.bending);
      ball.torsionalStiffness = static_cast<float>(rates.torsion);
    }
    PutItem(model, first, DataType::Anchor);
    PutItem(model, last, DataType::Anchor);
    MakeModel(model);
    SetCases(model, {1, 8});
    const std::string at = "rates " + std::to_string(rates.bending) + ", " + std::to_string(rates.torsion) + ", " +
                           std::to_string(risers) + " risers";
    RunResults results;
    try {
      results = AnalyseAndRead(model);
    } catch (const std::string& message) {
      ADD_FAILURE() << at << ": " << message;
      continue;
    }
    // The run's spring of a joint entered without stiffness.
    const auto expected = reference({std::max(rates.bending, 1.0), std::max(rates.torsion, 1.0)}, risers);
    double scale = 0.0;
    for (const auto& loads : expected)
      for (double v : loads) scale = std::max(scale, std::fabs(v));
    const int anchors[2] = {first, last};
    for (std::size_t k = 0; k < 2; ++k) {
      const std::vector<double> got = SupportValues(results, results.cases[1], anchors[k]);
      for (std::size_t i = 0; i < 6; ++i)
        EXPECT_TRUE(Within(got.at(i), expected[k][i], 1e-3, 1e-5 * scale)) << at << " anchor " << k << " load " << i;
      if (k == 0 && rates.bending < 100.0 && risers == 0) {
        EXPECT_TRUE(Within(got.at(1), -300.0 * w, 1e-4)) << at;
        EXPECT_TRUE(Within(got.at(5), -43200.0 * w, 1e-4)) << at;
      }
    }
  }
}

// Where neither the run nor the pipe of the item's own row decides, the
// run stops naming the node and the item: a guide on a rigid element that
// ends where two pipes leave at an angle; a ball joint whose rates differ
// with two pipes leaving its own node at an angle; a B31J tee of three
// legs with no straight pair; a tie rod along a header (no pipe); under
// ASME Class 2 a Branch SIF where only rigid elements meet and a tee with
// two branches. 10 at the origin, 20 at (120, 0, 0).
TEST_F(NodeRolesTest, WhatTheGeometryLeavesOpenIsRefusedNamingTheNode) {
  const std::string angle = ": the pipes there meet at an angle, with no straight run through the node";
  const std::string sif = "The Branch SIF at node 20 has no run and branch";
  const std::pair<const char*, std::string> cases[] = {
      {"guide on a rigid element", "Unable to find guide direction at node 20" + angle},
      {"ball joint", "Unable to find ball joint direction at node 21" + angle},
      {"B31J tee", sif + angle},
      {"tie rod", sif + angle},
      {"rigid tee", sif + ": fewer than two pipes end there"},
      {"two branches", sif + ": more than one branch leaves its run"}};
  for (const auto& [what, expected] : cases)
    for (const bool reversed : {false, true}) {
      const std::string kind = what;
      Model& model = TheModel();
      StartModel(model, 450.0, 0.0, path_);
      model.options.UseB31J = kind == "B31J tee" ? 1 : 0;
      if (kind == "tie rod" || kind == "rigid tee" || kind == "two branches") model.options.PipingCode = 11;
      const ElementType header = kind == "rigid tee" ? ElementType::Rigid : ElementType::Pipe;
      auto anchored = [&](int row) {
        PutItem(model, row, DataType::Anchor);
        return row;
      };
      int itemRow = 0;
      if (kind == "ball joint") {
        // Its own node 21 where the line turns up Z and a pipe leaves along
        // Y; drawn back, the line comes down Z to 20, the joint, then X.
        if (reversed) anchored(PipeRow(model, 30, ElementType::From, 120, 0, 120));
        else anchored(PipeRow(model, 10, ElementType::From, 0.0f));
        PipeRow(model, 20, ElementType::Pipe, reversed ? 0.0f : 120.0f, 0, reversed ? -120.0f : 0.0f);
        itemRow = PipeRow(model, 21, ElementType::BallJoint, 0.0f);
        static_cast<BallJoint&>(*model.row(itemRow).element).torsionalStiffness = 1.0e6f;
        anchored(PipeRow(model, reversed ? 10 : 30, ElementType::Pipe, reversed ? -120.0f : 0.0f, 0,
                         reversed ? 0.0f : 120.0f));
        PipeRow(model, 21, ElementType::From, 0.0f);
        anchored(PipeRow(model, 25, ElementType::Pipe, 0, 80));
      } else {
        // The header 10 - 20, drawn either way, and the other legs at 20.
        const int from = PipeRow(model, reversed ? 20 : 10, ElementType::From, reversed ? 120.0f : 0.0f);
        const int to = PipeRow(model, reversed ? 10 : 20,
                               kind == "guide on a rigid element" ? ElementType::Rigid : header, reversed ? -120.0f : 120.0f);
        anchored(reversed ? to : from);
        itemRow = reversed ? from : to;
        auto leg = [&](NodeId node, ElementType type, float dx, float dy, float dz) {
          PipeRow(model, 20, ElementType::From, 0.0f);
          anchored(PipeRow(model, node, type, dx, dy, dz));
        };
        if (kind == "tie rod") {
          leg(30, ElementType::TieRod, 120, 0, 0);
          leg(25, ElementType::Pipe, 0, 0, 120);
        } else if (kind == "two branches") {
          leg(30, header, 120, 0, 0);
          leg(25, ElementType::Pipe, 0, 0, 120);
          leg(26, ElementType::Pipe, 0, 80, 0);
        } else {
          // A corner of pipes at 20 with a pipe leaving up, or a tee of
          // rigid elements.
          leg(30, header, 0, 0, 120);
          leg(25, header, 0, kind == "rigid tee" ? -80.0f : 80.0f, 0);
        }
      }
      if (kind == "guide on a rigid element") PutItem(model, itemRow, DataType::Guide);
      if (kind != "guide on a rigid element" && kind != "ball joint") {
        PutItem(model, itemRow, DataType::BranchSif);
        static_cast<BranchSif&>(*model.row(itemRow).item).type = 1;
      }
      MakeModel(model);
      SetCases(model, {1, 8, 2});
      EXPECT_EQ(RunFailure(model), expected) << kind << reversed;
      EXPECT_FALSE(std::filesystem::exists(ResultsPathOf(path_)));
    }
}

}  // namespace
