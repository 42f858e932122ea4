// Freedoms turned for one solve; see FreedomTurns.h.
#include "numeric/FreedomTurns.h"

#include <algorithm>
#include <cmath>

namespace {

// A term of a strain this far below its largest is rounding.
constexpr double kRounding = 1.0e-12;

// The row of the first stored term of a skyline column: the column less its stored height, so
// column 9 with height 3 starts at row 6.
std::int64_t Top(const SkylineProfile& profile, std::int64_t column) {
  return column - profile.columnHeight[static_cast<std::size_t>(column)];
}

// Works only on the sorted freedoms TurnAlong builds, and is meant for a freedom that is turned;
// for any other it gives the place where that freedom would be inserted.
std::size_t IndexOf(const FreedomTurn& turn, std::int64_t freedom) {
  return static_cast<std::size_t>(std::lower_bound(turn.freedoms.begin(), turn.freedoms.end(), freedom) -
                                  turn.freedoms.begin());
}

bool IsTurned(const FreedomTurn& turn, std::int64_t freedom) {
  return std::binary_search(turn.freedoms.begin(), turn.freedoms.end(), freedom);
}

// v ← Qᵀ v over the turn's m freedoms.
std::vector<double> TurnedIn(const FreedomTurn& turn, const std::vector<double>& v) {
  const std::size_t m = turn.freedoms.size();
  std::vector<double> out(m, 0.0);
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t j = 0; j < m; ++j) out[j] += turn.Q[i * m + j] * v[i];
  return out;
}

}  // namespace

// Gathers the freedoms the strains touch and builds an orthonormal Q whose leading directions are
// the strains, completed by unit freedoms.
FreedomTurn TurnAlong(std::span<const FreedomStrain> strains) {
  FreedomTurn turn;
  // A term counts when it exceeds kRounding times the largest |term| of the same strain; with a
  // largest of 2.0, a term of 1.0e-13 is dropped.
  const auto significant = [](const FreedomStrain& strain, std::size_t t) {
    double largest = 0.0;
    for (const double value : strain.value) largest = std::max(largest, std::fabs(value));
    return std::fabs(strain.value[t]) > kRounding * largest;
  };
  for (const FreedomStrain& strain : strains)
    for (std::size_t t = 0; t < strain.freedom.size(); ++t)
      if (significant(strain, t)) turn.freedoms.push_back(strain.freedom[t]);
  std::sort(turn.freedoms.begin(), turn.freedoms.end());
  turn.freedoms.erase(std::unique(turn.freedoms.begin(), turn.freedoms.end()), turn.freedoms.end());
  const std::size_t m = turn.freedoms.size();
  std::vector<std::vector<double>> basis;
  const auto add = [&basis, m](std::vector<double> v, double floor) {
    double before = 0.0;
    for (const double x : v) before += x * x;
    // The second pass removes what rounding left of the basis directions after the first.
    for (int pass = 0; pass < 2; ++pass)
      for (const std::vector<double>& q : basis) {
        double dot = 0.0;
        for (std::size_t i = 0; i < m; ++i) dot += q[i] * v[i];
        for (std::size_t i = 0; i < m; ++i) v[i] -= dot * q[i];
      }
    double norm = 0.0;
    for (const double x : v) norm += x * x;
    // The vector is refused when the basis is already full or less than `floor` of its length
    // remains; a zero or NaN vector fails the test as well.
    if (basis.size() == m || !(norm > floor * floor * before)) return;
    norm = std::sqrt(norm);
    for (double& x : v) x /= norm;
    basis.push_back(std::move(v));
  };
  for (const FreedomStrain& strain : strains) {
    std::vector<double> v(m, 0.0);
    for (std::size_t t = 0; t < strain.freedom.size(); ++t)
      if (significant(strain, t)) v[IndexOf(turn, strain.freedom[t])] += strain.value[t];
    add(std::move(v), 1.0e-6);
  }
  // The unit freedoms complete it, those least covered first taken.
  for (const double floor : {0.5, 0.1, 1.0e-3})
    for (std::size_t i = 0; i < m; ++i) {
      std::vector<double> unit(m, 0.0);
      unit[i] = 1.0;
      add(std::move(unit), floor);
    }
  turn.Q.assign(m * m, 0.0);
  std::vector<char> taken(m, 0);
  for (std::size_t k = 0; k < basis.size(); ++k) {
    std::size_t best = m;
    for (std::size_t i = 0; i < m; ++i)
      if (!taken[i] && (best == m || std::fabs(basis[k][i]) > std::fabs(basis[k][best]))) best = i;
    taken[best] = 1;
    for (std::size_t i = 0; i < m; ++i) turn.Q[i * m + best] = basis[k][i];
  }
  return turn;
}

// Turning mixes the rows of the turned freedoms, so they must share one column top, and no other
// column may start strictly inside the span from low to high. Then every row stores either all or
// none of its terms with the turned freedoms, and turning creates no term outside the profile.
bool TurnFits(const SkylineProfile& profile, const FreedomTurn& turn) {
  if (turn.freedoms.empty()) return true;
  const std::int64_t low = turn.freedoms.front(), high = turn.freedoms.back();
  const std::int64_t top = Top(profile, low);
  for (const std::int64_t f : turn.freedoms)
    if (Top(profile, f) != top) return false;
  for (std::int64_t j = low + 1; j <= profile.equationCount; ++j) {
    if (IsTurned(turn, j)) continue;
    const std::int64_t t = Top(profile, j);
    if (t > low && t <= high) return false;
  }
  return true;
}

void TurnMatrix(std::span<double> A, const SkylineProfile& profile, const FreedomTurn& turn) {
  const std::size_t m = turn.freedoms.size();
  if (m == 0) return;
  const std::int64_t* DA = profile.DiagonalAddress.data();
  const auto stored = [&](std::int64_t i, std::int64_t j) { return std::min(i, j) >= Top(profile, std::max(i, j)); };
  const auto term = [&](std::int64_t i, std::int64_t j) -> double& {
    const std::int64_t low = std::min(i, j), high = std::max(i, j);
    // Each column is stored upwards from its diagonal at DA[high], so the term in row low sits
    // high − low places on.
    return A[static_cast<std::size_t>(DA[high] + (high - low))];
  };
  const std::vector<std::int64_t>& f = turn.freedoms;
  // The block among the turned freedoms: Qᵀ B Q.
  std::vector<double> B(m * m), W(m * m, 0.0);
  for (std::size_t a = 0; a < m; ++a)
    for (std::size_t b = 0; b < m; ++b) B[a * m + b] = term(f[a], f[b]);
  for (std::size_t a = 0; a < m; ++a)
    for (std::size_t b = 0; b < m; ++b)
      for (std::size_t c = 0; c < m; ++c) W[a * m + b] += B[a * m + c] * turn.Q[c * m + b];
  for (std::size_t a = 0; a < m; ++a)
    for (std::size_t b = a; b < m; ++b) {
      double sum = 0.0;
      for (std::size_t c = 0; c < m; ++c) sum += turn.Q[c * m + a] * W[c * m + b];
      term(f[a], f[b]) = sum;
    }
  // Every other row's terms on them: Qᵀ of the row.
  std::vector<double> v(m);
  // No row above the common top stores a term with a turned freedom.
  for (std::int64_t i = Top(profile, f.front()); i <= profile.equationCount; ++i) {
    if (IsTurned(turn, i)) continue;
    bool any = false;
    for (std::size_t a = 0; a < m; ++a) {
      const bool here = stored(i, f[a]);
      v[a] = here ? term(i, f[a]) : 0.0;
      any = any || here;
    }
    if (!any) continue;
    const std::vector<double> turned = TurnedIn(turn, v);
    for (std::size_t a = 0; a < m; ++a)
      if (stored(i, f[a])) term(i, f[a]) = turned[a];
  }
}

void TurnIn(std::span<double> V, const FreedomTurn& turn) {
  const std::size_t m = turn.freedoms.size();
  std::vector<double> v(m);
  for (std::size_t a = 0; a < m; ++a) v[a] = V[static_cast<std::size_t>(turn.freedoms[a])];
  const std::vector<double> turned = TurnedIn(turn, v);
  for (std::size_t a = 0; a < m; ++a) V[static_cast<std::size_t>(turn.freedoms[a])] = turned[a];
}

// Applies Q v, which undoes TurnIn when Q's columns are all filled and orthonormal.
void TurnOut(std::span<double> V, const FreedomTurn& turn) {
  const std::size_t m = turn.freedoms.size();
  std::vector<double> v(m), out(m, 0.0);
  for (std::size_t a = 0; a < m; ++a) v[a] = V[static_cast<std::size_t>(turn.freedoms[a])];
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t j = 0; j < m; ++j) out[i] += turn.Q[i * m + j] * v[j];
  for (std::size_t a = 0; a < m; ++a) V[static_cast<std::size_t>(turn.freedoms[a])] = out[a];
}

// Every term on a turned freedom is taken, however small; several terms on the same freedom are
// summed before Qᵀ is applied.
void TurnIn(FreedomStrain& strain, const FreedomTurn& turn) {
  const std::size_t m = turn.freedoms.size();
  std::vector<double> v(m, 0.0);
  FreedomStrain rest;
  for (std::size_t t = 0; t < strain.freedom.size(); ++t) {
    if (IsTurned(turn, strain.freedom[t])) {
      v[IndexOf(turn, strain.freedom[t])] += strain.value[t];
      continue;
    }
    rest.freedom.push_back(strain.freedom[t]);
    rest.value.push_back(strain.value[t]);
  }
  const std::vector<double> turned = TurnedIn(turn, v);
  for (std::size_t a = 0; a < m; ++a) {
    // Exact zeros after turning are dropped from the strain.
    if (turned[a] == 0.0) continue;
    rest.freedom.push_back(turn.freedoms[a]);
    rest.value.push_back(turned[a]);
  }
  strain = std::move(rest);
}
