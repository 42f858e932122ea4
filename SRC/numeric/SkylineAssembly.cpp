// Assembly into the skyline system; see SkylineAssembly.h.
#include "numeric/SkylineAssembly.h"

#include <algorithm>

namespace {

// G(a, b) = T·K(a, b)·Tᵀ for the 3 x 3 block of rows 3a.., columns 3b..
void RotateBlock(const ElementStiffness& K, const LocalFrame& T, int a, int b, ElementStiffness& G) {
  // K·Tᵀ is formed first so that each of the two passes costs nine three-term sums.
  double W[3][3];  // K(a, b)·Tᵀ
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) sum += K[3 * a + r][3 * b + k] * T[c][k];
      W[r][c] = sum;
    }
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) sum += T[r][k] * W[k][c];
      G[3 * a + r][3 * b + c] = sum;
    }
}

}  // namespace

SolverStatus AddToGlobalStiffness(std::span<double> A, const SkylineProfile& profile,
                                  const ElementMatrixPacked& packed, const LocationVector& vector) {
  // Only the first n entries take part; a longer location vector or matrix has its extra entries
  // ignored.
  const std::int32_t n = std::min(vector.count, packed.n);
  const auto& DA = profile.DiagonalAddress;
  const auto& h = profile.columnHeight;
  // Every pair of equations is checked before anything is added, so a refused addition leaves A
  // untouched. For example, q = 10 and r = 4 with h[10] = 5 gives 6 > 5, so the status is
  // OutsideProfile at equation 10.
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t q = vector.equation[i];
    for (std::int32_t j = 0; j < n; ++j) {
      const std::int32_t r = vector.equation[j];
      if (q != 0 && r != 0 && q >= r && q - r > h[q]) return {SolverFault::OutsideProfile, q};
    }
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t q = vector.equation[i - 1];
    if (q == 0) continue;
    for (std::int32_t j = 1; j <= n; ++j) {
      const std::int32_t r = vector.equation[j - 1];
      if (r == 0 || q < r) continue;
      // K(r, q), r <= q, lies at DA[q] + (q - r). The packed matrix stores only i <= j, so the
      // element indices are ordered before lookup.
      A[DA[q] + q - r] += packed.value[PackedIndex(packed.n, std::min(i, j), std::max(i, j))];
    }
  }
  return {};
}

ElementMatrixPacked TransformElementMatrix(const ElementStiffness& stiffness, const LocalFrame& frame) {
  ElementStiffness global{};
  // Only blocks with b >= a are rotated, because the packing below reads only the upper triangle.
  for (int a = 0; a < 4; ++a)
    for (int b = a; b < 4; ++b) RotateBlock(stiffness, frame, a, b, global);
  ElementMatrixPacked packed;
  packed.n = 12;
  for (int i = 1; i <= 12; ++i)
    for (int j = i; j <= 12; ++j) packed.value[PackedIndex(12, i, j)] = global[i - 1][j - 1];
  return packed;
}

SolverStatus TransformAndAssembleElement(std::span<double> A, const SkylineProfile& profile,
                                         const ElementStiffness& stiffness, const LocalFrame& frame,
                                         const LocationVector& vector) {
  return AddToGlobalStiffness(A, profile, TransformElementMatrix(stiffness, frame), vector);
}

void TransformAndAddElementLoads(std::span<double> V, const ElementLoads& loads, const LocalFrame& frame,
                                 const LocationVector& vector) {
  // Each three-term group, a force or a moment at one node, is rotated on its own by T.
  for (int block = 0; block < 4; ++block)
    for (int r = 0; r < 3; ++r) {
      double g = 0.0;
      for (int k = 0; k < 3; ++k) g += frame[r][k] * loads[3 * block + k];
      const std::int32_t q = vector.equation[3 * block + r];
      // Equation 0 marks a freedom with no equation, so its rotated load is dropped.
      if (q != 0) V[q] += g;
    }
}
