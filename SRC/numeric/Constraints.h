// The kinematic constraints of the global system: the equations whose
// movement follows other equations' instead of being a freedom of its own.
//
// A rigid part does not enter the matrix as a stiff spring: the node it
// carries (the dependent node) moves with the node that carries it, u₂ =
// u₁ + θ₁ × r and θ₂ = θ₁ in every direction the part holds, and what the
// part lets go (a joint's turn, a slip joint's slide) is a freedom of its
// own, the relative movement. So the global system is written in freedoms
// y, and the movement of every equation is u = T·y: an equation that is
// not constrained is its own freedom (T's row is the unit row), and a
// constrained one is a row of terms. Elements, supports, loads and masses
// are added as they are at the full equations and taken into the freedoms
// by T (Tᵀ K T, Tᵀ f, Tᵀ M T); a solution is turned back by T. No stiffness
// of a rigid part enters the matrix, so nothing stiff swamps the pipe's
// terms, and a rigid part never flexes.
//
// The freedoms are held at the places of the full equations: a constrained
// node keeps its six equations, which hold its joint's relative movements
// (each at the equation of the nearest direction) or nothing. An equation
// that holds nothing (`unused`) gets a unit diagonal so that the matrix
// stays regular; it takes no load and solves to 0. A node's own six
// freedoms may also be turned (a row of terms on its own equations), so
// that a stiff support along an odd direction lies on one diagonal.
//
// Everything here is arithmetic on equation numbers; which parts are
// constraints and how their rows are made is the analysis' business.
// Equations are 1-based, as in Skyline.h.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "numeric/EquationNumbers.h"
#include "numeric/Skyline.h"
#include "numeric/SkylineAssembly.h"

struct ConstraintTerm {
  std::int64_t freedom = 0;  // the equation that holds the freedom
  double factor = 0.0;
};

struct ConstraintMap {
  std::int64_t equationCount = 0;
  std::vector<std::int32_t> rowOf;        // by equation, size E + 1: its row, -1 when it is its own freedom
  std::vector<std::int64_t> rowEquation;  // the equation of each row
  std::vector<std::int64_t> rowStart;     // row k's terms: terms[rowStart[k] .. rowStart[k + 1])
  std::vector<ConstraintTerm> terms;
  std::vector<std::int64_t> unused;       // equations that hold no freedom
  bool Empty() const { return rowEquation.empty() && unused.empty(); }
  bool Mapped(std::int64_t equation) const {
    return equation > 0 && static_cast<std::size_t>(equation) < rowOf.size() && rowOf[equation] >= 0;
  }
  // The row of a mapped equation.
  std::span<const ConstraintTerm> Row(std::int64_t equation) const {
    const std::int64_t k = rowOf[equation];
    return {terms.data() + rowStart[k], static_cast<std::size_t>(rowStart[k + 1] - rowStart[k])};
  }
};

// The eigenvalues (d) and eigenvectors (V, row-major n x n, vector k in
// column k) of a small symmetric matrix (row-major n x n), by cyclic Jacobi
// rotations: each vector to within rounding of the largest eigenvalue.
void SmallSymmetricEigen(std::vector<double> A, std::size_t n, std::vector<double>& d, std::vector<double>& V);

// An empty map of E equations (every equation its own freedom).
void StartConstraintMap(ConstraintMap& map, std::int64_t equationCount);
// Equation `equation` moves as Σ factor · y(freedom); each equation once.
void AddConstraintRow(ConstraintMap& map, std::int64_t equation, std::span<const ConstraintTerm> terms);
void MarkUnusedEquation(ConstraintMap& map, std::int64_t equation);

// Full → freedoms (Tᵀ v) and freedoms → full (T y), in place, on the terms
// offset, offset + stride, ... of V (term of equation N at N·stride +
// offset). Reduce leaves 0 at unused equations.
void ReduceVector(const ConstraintMap& map, std::span<double> V, std::int64_t stride = 1, std::int64_t offset = 0);
void ExpandVector(const ConstraintMap& map, std::span<double> V, std::int64_t stride = 1, std::int64_t offset = 0);

// Whether any equation of the vector is mapped.
bool LocationIsMapped(const ConstraintMap& map, const LocationVector& vector);

// The freedoms a set of full equations reaches (ascending) and the matrix
// that gives those equations' movement from them: T (n x m, row-major; a
// full equation 0 gives a zero row).
struct MappedLocation {
  std::vector<std::int64_t> freedoms;
  std::vector<double> T;
};
MappedLocation MapEquations(const ConstraintMap& map, std::span<const std::int64_t> equations);

// The terms of Tᵀ K T for a packed matrix at a location vector, as
// (position in the values, value) pairs in the order they are to be added;
// OutsideProfile when one has no room.
struct ValueTerm {
  std::int64_t position = 0;
  double value = 0.0;
};
SolverStatus MappedMatrixTerms(const SkylineProfile& profile, const ConstraintMap& map,
                               const ElementMatrixPacked& packed, const LocationVector& vector,
                               std::vector<ValueTerm>& terms);

// The freedoms a connection reaches, for the profile.
std::vector<std::int64_t> MappedConnection(const ConstraintMap& map, const LocationVector& vector);

// A strain Σ value · u(equation) over full equations, turned into one over
// freedoms (Tᵀ).
void ReduceStrain(const ConstraintMap& map, std::vector<std::int64_t>& equations, std::vector<double>& values);

// Below this no lumped mass is a real one: a density or weight typed as 0 is
// stored as 1e-36, which leaves masses of that order on every equation. Such
// a mass gives no root of the modes the model has (its root lies some 1e30
// above every other), so it adds no rank.
constexpr double kNegligibleMass = 1.0e-20;

// Tᵀ M T of a diagonal mass M (by full equation): its diagonal, its terms
// off the diagonal at their positions in the profile, and its rank (the
// number of finite roots of the modes, the equations with a real mass).
struct ReducedMass {
  std::vector<double> diagonal;         // by freedom, size E + 1
  std::vector<ValueTerm> coupling;      // off the diagonal
  std::int32_t rank = 0;
};
ReducedMass ReduceMass(const ConstraintMap& map, const SkylineProfile& profile, std::span<const double> M);
