// The soft springs of a run; see FreeSprings.h.
#include "kindbase/FreeSprings.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<FreeSpring> g_FreeSprings;

// The eigenvalues (d) and eigenvectors (columns of V) of a symmetric 12 x
// 12 matrix, by cyclic Jacobi rotations.
void SymmetricEigen(Matrix12d A, Vector12d& d, Matrix12d& V) {
  V = {};
  for (int i = 0; i < 12; ++i) V[i][i] = 1.0;
  for (int sweep = 0; sweep < 60; ++sweep) {
    double off = 0.0, diagonal = 0.0;
    for (int i = 0; i < 12; ++i) {
      diagonal += A[i][i] * A[i][i];
      for (int j = i + 1; j < 12; ++j) off += A[i][j] * A[i][j];
    }
    if (off <= 1.0e-30 * diagonal) break;
    for (int p = 0; p < 12; ++p)
      for (int q = p + 1; q < 12; ++q) {
        if (A[p][q] == 0.0) continue;
        const double theta = (A[q][q] - A[p][p]) / (2.0 * A[p][q]);
        const double t = (theta >= 0.0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
        for (int k = 0; k < 12; ++k) {
          const double akp = A[k][p], akq = A[k][q];
          A[k][p] = c * akp - s * akq;
          A[k][q] = s * akp + c * akq;
        }
        for (int k = 0; k < 12; ++k) {
          const double apk = A[p][k], aqk = A[q][k];
          A[p][k] = c * apk - s * aqk;
          A[q][k] = s * apk + c * aqk;
        }
        for (int k = 0; k < 12; ++k) {
          const double vkp = V[k][p], vkq = V[k][q];
          V[k][p] = c * vkp - s * vkq;
          V[k][q] = s * vkp + c * vkq;
        }
      }
  }
  for (int i = 0; i < 12; ++i) d[i] = A[i][i];
}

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
  Vector12d d{};
  Matrix12d V{};
  SymmetricEigen(G, d, V);
  double largest = 0.0;
  for (const double value : d) largest = std::max(largest, std::fabs(value));
  for (int k = 0; k < 12; ++k) {
    if (!(d[k] > 1.0e-13 * largest) || d[k] > kSoftSpring) continue;
    FreeSpring spring;
    spring.node1 = node1;
    spring.node2 = node2;
    spring.stiffness = d[k];
    for (int i = 0; i < 12; ++i) spring.strain[i] = V[i][k];
    g_FreeSprings.push_back(spring);
  }
}

const std::vector<FreeSpring>& FreeSprings() { return g_FreeSprings; }
