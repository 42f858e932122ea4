// The sizes of the rigid springs of a run; see RigidSprings.h.
#include "kindbase/RigidSprings.h"

#include <algorithm>
#include <vector>

namespace {

// What the elastic elements at a node hold: the translational and the
// rotational 3 x 3 blocks of their global stiffness there.
struct NodeHold {
  Matrix3d translation{};
  Matrix3d rotation{};
};

std::vector<NodeHold> g_Holds;  // by node index; empty outside a run
double g_Margin = kRigidMargin;
bool g_Settled = false;

// The 3 x 3 block of S at rows and columns `first` .. first + 2, turned to
// global axes: T S Tᵀ, T's columns the local axes.
Matrix3d GlobalBlock(const Matrix12d& S, int first, const ElementAxes& axes) {
  const Vector3d* T[3] = {&axes.x, &axes.y, &axes.z};
  Matrix3d G{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      double sum = 0.0;
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) sum += (*T[a])[r] * S[first + a][first + b] * (*T[b])[c];
      G[r][c] = sum;
    }
  return G;
}

void AddBlock(Matrix3d& to, const Matrix3d& block) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) to[r][c] += block[r][c];
}

// What the node's elastic elements hold along the direction; 0 for none.
double HoldAlong(int node, const Vector3d& d, bool rotation) {
  if (node < 1 || static_cast<std::size_t>(node) >= g_Holds.size()) return 0.0;
  const Matrix3d& B = rotation ? g_Holds[static_cast<std::size_t>(node)].rotation
                               : g_Holds[static_cast<std::size_t>(node)].translation;
  double sum = 0.0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) sum += d[r] * B[r][c] * d[c];
  return sum;
}

}  // namespace

void StartRigidSpringSizes(int nodeCount) {
  g_Holds.assign(static_cast<std::size_t>(std::max(nodeCount, 0)) + 1, {});
  g_Margin = kRigidMargin;
  g_Settled = false;
}

void AddElasticNodeStiffness(int node1, int node2, const Matrix12d& local, const ElementAxes& axes) {
  const auto add = [](int node, const Matrix3d& translation, const Matrix3d& rotation) {
    if (node < 1 || static_cast<std::size_t>(node) >= g_Holds.size()) return;
    AddBlock(g_Holds[static_cast<std::size_t>(node)].translation, translation);
    AddBlock(g_Holds[static_cast<std::size_t>(node)].rotation, rotation);
  };
  add(node1, GlobalBlock(local, 0, axes), GlobalBlock(local, 3, axes));
  add(node2, GlobalBlock(local, 6, axes), GlobalBlock(local, 9, axes));
}

void ReleaseRigidSpringSizes() {
  g_Holds = {};
  g_Margin = kRigidMargin;
  g_Settled = false;
}

bool LowerRigidSpringMargin() {
  if (g_Settled || g_Holds.empty() || g_Margin == kLowRigidMargin) return false;
  g_Margin = kLowRigidMargin;
  return true;
}

void SettleRigidSprings() { g_Settled = true; }

double RigidSpring(int node1, int node2, const Vector3d& direction, bool rotation) {
  double held = 0.0;
  for (const int node : {node1, node2}) {
    const double h = HoldAlong(node, direction, rotation);
    if (h > 0.0) held = held > 0.0 ? std::min(held, h) : h;
  }
  return held > 0.0 ? std::min(kRigidSpring, g_Margin * held) : kRigidSpring;
}

std::array<double, 6> RigidSpringsOfFrame(int node1, int node2, const ElementAxes& axes) {
  std::array<double, 6> k{};
  const Vector3d* d[3] = {&axes.x, &axes.y, &axes.z};
  for (std::size_t i = 0; i < 3; ++i) {
    k[i] = RigidSpring(node1, node2, *d[i], false);
    k[i + 3] = RigidSpring(node1, node2, *d[i], true);
  }
  return k;
}
