// The springs of the directional supports; see NonlinearSupports.h.
#include "kindbase/NonlinearSupports.h"

#include <cmath>

#include "kindbase/GlobalSystem.h"
#include "model/Model.h"
#include "model/Nodes.h"

int SupportNodeIndex(const Model& model, std::int32_t nodeId) {
  // Node number 0 maps straight to index 0, the ground, without searching the table.
  if (nodeId == 0) return 0;
  return FindNodeIndex(model.nodes, nodeId);
}

std::string SupportNodeText(const Model& model, int nodeIndex) {
  // Indexes run from 1, so index 0 (the ground) also prints "?".
  if (nodeIndex < 1 || nodeIndex > model.nodes.count) return "?";
  return NodeNumberText(model.nodes[nodeIndex].id);
}

bool SupportNodeHasEquations(const Model& model, int nodeIndex) {
  return nodeIndex >= 1 && nodeIndex <= model.nodes.count && model.nodes[nodeIndex].equation != 0;
}

Direction3 DirectionFromConnectedNode(const Model& model, int ownIndex, int connectedIndex) {
  // Every rejected case returns the zero vector, and so do the coincident nodes below, so callers
  // must treat a zero direction as "none".
  if (ownIndex < 1 || connectedIndex < 1 || ownIndex == connectedIndex || ownIndex > model.nodes.count ||
      connectedIndex > model.nodes.count)
    return {};
  const NodeRecord& own = model.nodes[ownIndex];
  const NodeRecord& other = model.nodes[connectedIndex];
  // Subtracts in double after converting each coordinate. For example, own (3, 4, 0) and connected
  // (0, 0, 0) give (3, 4, 0), which scales to (0.6, 0.8, 0).
  const Direction3 d{static_cast<double>(own.x) - other.x, static_cast<double>(own.y) - other.y,
                     static_cast<double>(own.z) - other.z};
  const double length = Length3(d);
  if (length < 1.0e-10) return {};
  return {d[0] / length, d[1] / length, d[2] / length};
}

double Length3(const Direction3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
double Dot3(const Direction3& a, const Direction3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Direction3 UnitDirection(double x, double y, double z) {
  const Direction3 d{x, y, z};
  const double length = Length3(d);
  // Only an exact zero is refused; a very short vector is still scaled to unit length.
  if (length == 0.0) return {};
  return {x / length, y / length, z / length};
}

// Entry [i][j] is k·d[i]·d[j]. For example, d = (1, 0, 0) and k = 5 give 5 at [0][0] and zero
// elsewhere.
Block3 DyadicBlock(const Direction3& d, double k) {
  Block3 block{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) block[i][j] = k * d[i] * d[j];
  return block;
}

void AddBlock(Block3& to, const Block3& block) {
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) to[i][j] += block[i][j];
}

void AddSpringBlock(const Model& model, int nodeIndex, int connectedIndex, const Block3& block, int offset) {
  ElementMatrixPacked packed;
  // To the ground: a 6-by-6 element on the node's own six freedoms, with the block at rows
  // offset+1 .. offset+3. Only the upper triangle is filled, as the packed storage holds one
  // triangle.
  if (connectedIndex == 0) {
    packed.n = 6;
    for (int i = 0; i < 3; ++i)
      for (int j = i; j < 3; ++j)
        packed.value[static_cast<std::size_t>(PackedIndex(6, offset + i + 1, offset + j + 1))] =
            block[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    AddSupportMatrix(packed, NodeLocationVector(model.nodes, nodeIndex));
    return;
  }
  packed.n = 12;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const double value = block[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      const int a = offset + i + 1, b = offset + j + 1;
      // The two diagonal copies are symmetric and stored only in their upper triangle. Coupling
      // entries always have column b+6 > row a, so all nine are stored.
      if (j >= i) {
        packed.value[static_cast<std::size_t>(PackedIndex(12, a, b))] = value;
        packed.value[static_cast<std::size_t>(PackedIndex(12, a + 6, b + 6))] = value;
      }
      // The coupling block -B between the node (rows) and the connected node.
      packed.value[static_cast<std::size_t>(PackedIndex(12, a, b + 6))] = -value;
    }
  const LocationVector first = NodeLocationVector(model.nodes, nodeIndex);
  const LocationVector second = NodeLocationVector(model.nodes, connectedIndex);
  LocationVector both;
  both.count = 12;
  // Rows 1..6 address the node's equations and rows 7..12 the connected node's, matching the
  // layout of the packed matrix.
  for (std::size_t i = 0; i < 6; ++i) {
    both.equation[i] = first.equation[i];
    both.equation[6 + i] = second.equation[i];
  }
  AddSupportMatrix(packed, both);
}

void AddDirectedSpringsAt(const Model& model, int nodeIndex, int connectedIndex,
                          std::span<const std::pair<Direction3, double>> springs) {
  const LocationVector own = NodeLocationVector(model.nodes, nodeIndex);
  const LocationVector other = NodeLocationVector(model.nodes, connectedIndex);
  std::vector<DirectedSpring> directed;
  for (const auto& [d, k] : springs) {
    DirectedSpring spring;
    spring.stiffness = k;
    // To the ground only the own three translations take part; with a connected node, six.
    spring.location.count = connectedIndex != 0 ? 6 : 3;
    for (std::size_t i = 0; i < 3; ++i) {
      spring.location.equation[i] = own.equation[i];
      spring.strain[i] = d[i];
      if (connectedIndex == 0) continue;
      spring.location.equation[3 + i] = other.equation[i];
      // Strain -d on the connected node makes the spring's stretch d·(u_own − u_connected).
      spring.strain[3 + i] = -d[i];
    }
    directed.push_back(spring);
  }
  AddDirectedSprings(directed);
}

Direction3 RelativeSolved(const Model& model, int nodeIndex, int connectedIndex, int offset) {
  Direction3 u{};
  const LocationVector own = NodeLocationVector(model.nodes, nodeIndex);
  // The offset shifts from the translation equations (0) to the rotation equations (3).
  for (std::size_t i = 0; i < 3; ++i) u[i] = SolvedValue(own.equation[static_cast<std::size_t>(offset) + i]);
  if (connectedIndex != 0) {
    const LocationVector other = NodeLocationVector(model.nodes, connectedIndex);
    for (std::size_t i = 0; i < 3; ++i) u[i] -= SolvedValue(other.equation[static_cast<std::size_t>(offset) + i]);
  }
  return u;
}

void AddSpringLoad(const Model& model, int nodeIndex, int connectedIndex, const Direction3& f) {
  const LocationVector own = NodeLocationVector(model.nodes, nodeIndex);
  for (std::size_t i = 0; i < 3; ++i) AddLoadTerm(own.equation[i], f[i]);
  if (connectedIndex == 0) return;
  const LocationVector other = NodeLocationVector(model.nodes, connectedIndex);
  // The connected node takes the equal and opposite load, so the pair adds no net force.
  for (std::size_t i = 0; i < 3; ++i) AddLoadTerm(other.equation[i], -f[i]);
}
