// The soft springs of a run; see FreeSprings.h.
#include "kindbase/FreeSprings.h"

#include <algorithm>
#include <cmath>

#include "numeric/Constraints.h"

namespace {

std::vector<FreeSpring> g_FreeSprings;

}  // namespace

FreeSpring FreeSpringAlong(int node1, int node2, const Vector3d& direction, bool rotation, double stiffness) {
  FreeSpring spring;
  spring.node1 = node1;
  spring.node2 = node2;
  spring.stiffness = stiffness;
  const int first = rotation ? 3 : 0;
  for (int i = 0; i < 3; ++i) {
    spring.strain[first + i] = -direction[i];
    spring.strain[6 + first + i] = direction[i];
  }
  return spring;
}

void ClearFreeSprings() { g_FreeSprings.clear(); }

void NoteFreeSpring(const FreeSpring& spring) { g_FreeSprings.push_back(spring); }

void NoteSoftElement(int node1, int node2, const Matrix12d& local, const ElementAxes& axes) {
  // G = R S Rᵀ, R turning each triple from local to global.
  Matrix12d R{};
  for (int block = 0; block < 4; ++block)
    for (int r = 0; r < 3; ++r) {
      const Vector3d* a[3] = {&axes.x, &axes.y, &axes.z};
      for (int c = 0; c < 3; ++c) R[3 * block + r][3 * block + c] = (*a[c])[r];
    }
  Matrix12d RS{}, G{};
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j)
      for (int k = 0; k < 12; ++k) RS[i][j] += R[i][k] * local[k][j];
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j)
      for (int k = 0; k < 12; ++k) G[i][j] += RS[i][k] * R[j][k];
  std::vector<double> A(144), d, V;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) A[static_cast<std::size_t>(12 * i + j)] = G[i][j];
  SmallSymmetricEigen(A, 12, d, V);
  double largest = 0.0;
  for (const double value : d) largest = std::max(largest, std::fabs(value));
  for (std::size_t k = 0; k < 12; ++k) {
    if (!(d[k] > 1.0e-13 * largest) || d[k] > kSoftSpring) continue;
    FreeSpring spring;
    spring.node1 = node1;
    spring.node2 = node2;
    spring.stiffness = d[k];
    for (std::size_t i = 0; i < 12; ++i) spring.strain[i] = V[12 * i + k];
    g_FreeSprings.push_back(spring);
  }
}

const std::vector<FreeSpring>& FreeSprings() { return g_FreeSprings; }
