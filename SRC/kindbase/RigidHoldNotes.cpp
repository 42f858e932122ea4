// The notes of the rigid directions of the modal case's matrix; see
// RigidHoldNotes.h.
#include "kindbase/RigidHoldNotes.h"

#include <algorithm>
#include <cmath>

#include "numeric/Constraints.h"
#include "numeric/RigidHolds.h"
#include "numeric/SkylineAssembly.h"

namespace {

std::vector<HeldDirection>* g_Holds = nullptr;

// The directions of the symmetric A (row-major n x n) whose rate is
// rigid.
std::vector<std::vector<double>> RigidDirections(const std::vector<double>& A, std::size_t n) {
  double trace = 0.0;
  for (std::size_t i = 0; i < n; ++i) trace += A[i * n + i];
  // No direction of a stiffness (positive) is stiffer than its trace.
  if (!IsRigidRate(trace)) return {};
  std::vector<double> d, V;
  SmallSymmetricEigen(A, n, d, V);
  std::vector<std::vector<double>> directions;
  for (std::size_t k = 0; k < n; ++k) {
    if (!IsRigidRate(d[k])) continue;
    std::vector<double>& direction = directions.emplace_back(n);
    for (std::size_t i = 0; i < n; ++i) direction[i] = V[i * n + k];
  }
  return directions;
}

// Σ value(i) · u(equation(i)) held; terms without an equation drop out.
void NoteHold(const LocationVector& vector, const std::vector<double>& values) {
  HeldDirection hold;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::int32_t q = vector.equation[i];
    if (q == 0 || values[i] == 0.0) continue;
    hold.equations.push_back(q);
    hold.values.push_back(values[i]);
  }
  if (!hold.equations.empty()) g_Holds->push_back(std::move(hold));
}

// Whether the halves of the location stand on two nodes, none shared.
bool TwoNodes(const LocationVector& vector, std::size_t half) {
  for (std::size_t i = 0; i < half; ++i)
    for (std::size_t j = half; j < 2 * half; ++j) {
      const std::int32_t a = vector.equation[i], b = vector.equation[j];
      if (a != 0 && b != 0 && EquationPosition(a) == EquationPosition(b)) return false;
    }
  return true;
}

// Whether A (n x n) is [B, −B; −B, B] over its halves: a spring on the
// movement of the first half against the second.
bool IsRelative(const std::vector<double>& A, std::size_t n) {
  const std::size_t h = n / 2;
  double largest = 0.0;
  for (const double value : A) largest = std::max(largest, std::fabs(value));
  const double tolerance = 1.0e-12 * largest;
  for (std::size_t i = 0; i < h; ++i)
    for (std::size_t j = 0; j < h; ++j) {
      const double b = A[i * n + j];
      if (std::fabs(A[(i + h) * n + j + h] - b) > tolerance || std::fabs(A[i * n + j + h] + b) > tolerance) return false;
    }
  return true;
}

}  // namespace

RigidHoldNotes::RigidHoldNotes(std::vector<HeldDirection>& holds) { g_Holds = &holds; }
RigidHoldNotes::~RigidHoldNotes() { g_Holds = nullptr; }

void NoteRigidSupportMatrix(const ElementMatrixPacked& packed, const LocationVector& vector, bool byTerm) {
  if (g_Holds == nullptr) return;
  const auto n = static_cast<std::size_t>(std::min(vector.count, packed.n));
  std::vector<double> A(n * n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      const double term = packed.value[static_cast<std::size_t>(PackedIndex(
          packed.n, static_cast<std::int32_t>(std::min(i, j)) + 1, static_cast<std::int32_t>(std::max(i, j)) + 1))];
      // Each rigid term stands for an endless one, beside which the
      // others are nothing: what the rigid terms alone hold is held.
      A[i * n + j] = !byTerm || IsRigidRate(std::fabs(term)) ? term : 0.0;
    }
  const std::size_t h = n / 2;
  if (n % 2 == 0 && TwoNodes(vector, h) && IsRelative(A, n)) {
    // The rates of the relative movements, B's: each direction w held as
    // the first node's w against the second's.
    std::vector<double> B(h * h);
    for (std::size_t i = 0; i < h; ++i)
      for (std::size_t j = 0; j < h; ++j) B[i * h + j] = A[i * n + j];
    for (const std::vector<double>& w : RigidDirections(B, h)) {
      std::vector<double> relative(n);
      for (std::size_t i = 0; i < h; ++i) relative[i] = w[i], relative[i + h] = -w[i];
      NoteHold(vector, relative);
    }
    return;
  }
  for (const std::vector<double>& direction : RigidDirections(A, n)) NoteHold(vector, direction);
}

void NoteRigidSpring(const Vector12d& strain, const LocationVector& equations) {
  if (g_Holds == nullptr) return;
  NoteHold(equations, std::vector<double>(strain.begin(), strain.end()));
}
