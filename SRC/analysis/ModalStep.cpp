// The modal step; see ModalStep.h.
#include "analysis/ModalStep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "analysis/Assembly.h"
#include "analysis/RigidConstraints.h"
#include "analysis/SolverFaults.h"
#include "analysis/StepResults.h"
#include "elements/ConcentratedMass.h"
#include "kindbase/EndForces.h"
#include "kindbase/GlobalSystem.h"
#include "model/AnalysisElements.h"
#include "model/Model.h"
#include "model/Nodes.h"
#include "numeric/Eigen.h"
#include "numeric/RigidHolds.h"
#include "numeric/RunState.h"
#include "numeric/Skyline.h"
#include "platform/FileNames.h"
#include "platform/SiblingTemporary.h"
#include "records/AnalysisOptions.h"
#include "records/LoadCaseList.h"
#include "resultsfile/ResultsFile.h"
#include "services/BinaryFile.h"
#include "services/Frame.h"
#include "services/LoadCaseTypes.h"
#include "services/Message.h"
#include "services/NumberFormat.h"

namespace {

// Runs the modal step on the assembled stiffness and mass vector. It keeps roots up to the mode
// count and the cut-off frequency without splitting a repeated root, turns each repeated cluster
// so its participation lines up with X, Y and Z, and then derives participation factors and total
// mass. RunModalStep builds everything in a local record, writes it to the results file,
// optionally solves the missing-mass cases and only then moves it into g_Modal.
// WriteDynamicSusceptibilityFile and ModeRecovery read g_Modal afterwards. Vectors are indexed by
// equation from 1 with slot 0 unused, six equations per node.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Participation terms below this magnitude are dropped rather than summed.
constexpr double kNegligible = 1.0e-30;
// Scales the left-out mass forces so the missing-mass displacements are those under one g of
// acceleration.
constexpr double kGravityAcceleration = 386.4;  // inch per second squared
// Roots λ closer than this share of the lower are one repeated root (the
// solver's own margin): a symmetric model's pair, whose vectors it returns
// turned by an arbitrary angle in their plane.
constexpr double kRepeatedShare = 1.0e-6;

// Holds only a complete step: RunModalStep assigns it last, so a throw anywhere earlier leaves the
// previous results in place.
ModalStepResults g_Modal;
std::string g_ModeCountNotice;

// Direction of an equation: 0, 1, 2 for the X, Y, Z translations, 3..5
// for the rotations (six equations per node, in that order).
int DirectionOfEquation(std::int64_t equation) { return static_cast<int>((equation - 1) % 6); }

// Writes, in order: the mode count N; N frequencies in Hz (ω/2π); for each mode, six floats per
// result node in equation order, with 0 where the node's freedom has no equation; for each mode,
// the X, Y and Z participation factors; and the total mass. It needs g_ResultsFile open and
// positioned.
void WriteModalBlock(const Model& model, const ModalStepResults& modal, AnalysisProgress& progress) {
  BinaryFile& file = *g_ResultsFile;
  const std::int32_t N = modal.modes;
  BinaryFileWriteInt(file, N);
  for (int k = 1; k <= N; ++k)
    BinaryFileWriteFloat(file, static_cast<float>(modal.omega[static_cast<std::size_t>(k)] / kTwoPi));
  ProgressBegin(progress, "Writing mode shapes", ProgressArea::Mode);
  const int count = ResultNodeCount(model);
  // Reused for every mode; every slot is rewritten, so nothing from an earlier mode survives.
  std::vector<float> values(static_cast<std::size_t>(6 * count), 0.0f);
  for (int k = 1; k <= N; ++k) {
    const std::vector<double>& phi = modal.shapes[static_cast<std::size_t>(k)];
    for (int node = 1; node <= count; ++node) {
      const LocationVector vector = NodeLocationVector(model.nodes, node);
      for (int i = 0; i < 6; ++i) {
        const std::int32_t equation = vector.equation[static_cast<std::size_t>(i)];
        values[static_cast<std::size_t>(6 * (node - 1) + i)] =
            equation == 0 ? 0.0f : static_cast<float>(phi[static_cast<std::size_t>(equation)]);
      }
    }
    BinaryFileWriteFloats(file, values.data(), values.size());
  }
  ProgressEnd(progress, ProgressArea::Mode);
  for (int k = 1; k <= N; ++k)
    for (int d = 0; d < 3; ++d)
      BinaryFileWriteFloat(file, static_cast<float>(modal.gamma[static_cast<std::size_t>(d)][static_cast<std::size_t>(k)]));
  BinaryFileWriteFloat(file, static_cast<float>(modal.totalMass));
}

}  // namespace

ModalStepResults& TheModalResults() { return g_Modal; }

// The recovery keeps a view of movement rather than a copy of it, so the caller's vector must
// outlive every use of the result.
ConstraintRecovery ModeRecovery(const ModalStepResults& modal, std::span<const double> movement, double omega) {
  ConstraintRecovery recovery;
  recovery.movement = movement;
  recovery.omegaSquared = omega * omega;
  recovery.masses = modal.masses;
  recovery.rows = modal.constraintRows;
  return recovery;
}

// Compares squared frequencies against the cluster's first member. For example, first = 100 rad/s
// and omega = 100.00004 gives a difference of about 0.008, within 1e-6·10000 = 0.01, so the two
// are repeated. An omega below first always counts as repeated, as does zero with zero.
bool IsRepeatedRoot(double first, double omega) {
  return omega * omega - first * first <= kRepeatedShare * first * first;
}

void ClearModalResults() { g_Modal = ModalStepResults{}; }

const std::string& ModeCountNotice() { return g_ModeCountNotice; }
void ClearModeCountNotice() { g_ModeCountNotice.clear(); }

// Returns an empty string unless the model has the modal case and at least one concentrated mass
// with an offset. Otherwise the rows are listed comma-separated, for example "row 3, 7.".
std::string OffsetMassesNotice(const Model& model) {
  if (!LoadCaseListHas(model.loadCases, kCaseIdModal)) return {};
  std::string rows;
  for (int row = 1; row <= model.rowCount; ++row) {
    const auto* mass = dynamic_cast<const ConcentratedMass*>(model.row(row).item.get());
    if (mass == nullptr || !mass->Offset()) continue;
    rows += (rows.empty() ? "" : ", ") + std::to_string(row);
  }
  if (rows.empty()) return {};
  return "The modal analysis takes a concentrated mass at its node: the rotary inertia of its offset is left out,\n"
         "while its weight acts at the offset. A rigid element from the node to the centre of gravity, with the\n"
         "mass at its end, keeps it. Concentrated masses with an offset: row " +
         rows + ".";
}

// Counts up to and including the first root whose ω exceeds the cut. With a 10 Hz cut (ω 62.8), λ
// = 100, 2500, 5000 gives ω 10, 50, 70.7, so kept = 3. The count is then capped by modeCount, with
// a negative count treated as 0. An empty span gives 0.
std::int32_t KeptModeCount(std::span<const double> lambdas, double cutOffHz, std::int32_t modeCount,
                           std::int32_t* beforeRoot) {
  const double omegaCut = kTwoPi * cutOffHz;
  std::int32_t kept = 0;
  for (double lambda : lambdas) {
    ++kept;
    if (std::sqrt(std::max(lambda, 0.0)) > omegaCut) break;
  }
  // beforeRoot receives this count before any repeated root is completed; RunModalStep compares
  // the two to report the extension.
  kept = std::min(kept, std::max<std::int32_t>(modeCount, 0));
  if (beforeRoot != nullptr) *beforeRoot = kept;
  // The cut never falls inside a repeated root: its members go together.
  while (kept > 0 && kept < std::ssize(lambdas) &&
         lambdas[static_cast<std::size_t>(kept)] - lambdas[static_cast<std::size_t>(kept - 1)] <=
             kRepeatedShare * std::fabs(lambdas[static_cast<std::size_t>(kept - 1)]))
    ++kept;
  return kept;
}

// For mode k, gamma[d][k] is the sum of φk[i]·mi over the translational equations i in direction
// d. Only X-direction masses are added to totalMass, so each node's translational mass counts
// once. Every shape must have at least masses.size() entries.
void ComputeParticipationFactors(ModalStepResults& results) {
  const auto N = static_cast<std::size_t>(results.modes);
  const auto E = static_cast<std::int64_t>(results.masses.size()) - 1;
  for (auto& gamma : results.gamma) gamma.assign(N + 1, 0.0);
  results.totalMass = 0.0;
  for (std::int64_t i = 1; i <= E; ++i) {
    const int d = DirectionOfEquation(i);
    if (d > 2) continue;
    const double mass = results.masses[static_cast<std::size_t>(i)];
    if (d == 0) results.totalMass += mass;
    for (std::size_t k = 1; k <= N; ++k) {
      const double t = results.shapes[k][static_cast<std::size_t>(i)] * mass;
      if (std::fabs(t) >= kNegligible) results.gamma[static_cast<std::size_t>(d)][k] += t;
    }
  }
}

// leftOut[d][i] is the unit rigid motion in direction d (1 on d's equations, 0 on the others)
// minus Σk φk[i]·gamma[d][k]. Rotational equations and slot 0 stay 0. Reads gamma, so
// ComputeParticipationFactors must run first.
void ComputeLeftOutShares(ModalStepResults& results) {
  const std::size_t size = results.masses.size();
  for (int d = 0; d < 3; ++d) {
    std::vector<double>& share = results.leftOut[static_cast<std::size_t>(d)];
    share.assign(size, 0.0);
    for (std::size_t i = 1; i < size; ++i) {
      if (DirectionOfEquation(static_cast<std::int64_t>(i)) > 2) continue;
      double sum = DirectionOfEquation(static_cast<std::int64_t>(i)) == d ? 1.0 : 0.0;
      for (std::size_t k = 1; k <= static_cast<std::size_t>(results.modes); ++k)
        sum -= results.shapes[k][i] * results.gamma[static_cast<std::size_t>(d)][k];
      share[i] = sum;
    }
  }
}

// Each cluster is a run of modes that are repeated relative to its first member. Single modes are
// skipped.
void AlignRepeatedModes(ModalStepResults& results) {
  const auto N = static_cast<std::size_t>(results.modes);
  std::size_t first = 1;
  while (first <= N) {
    std::size_t last = first;
    while (last < N && IsRepeatedRoot(results.omega[first], results.omega[last + 1])) ++last;
    const std::size_t m = last - first + 1;
    if (m < 2) {
      first = last + 1;
      continue;
    }
    // The cluster's participation in X, Y and Z as three vectors over its
    // members; an orthonormal basis of them, X first, then the complement,
    // gives the turn of the members that lines them up with the axes.
    std::vector<std::vector<double>> basis;
    double largest = 0.0;
    for (int d = 0; d < 3; ++d)
      for (std::size_t i = 0; i < m; ++i)
        largest = std::max(largest, std::fabs(results.gamma[static_cast<std::size_t>(d)][first + i]));
    // Gram-Schmidt step: removes v's components along the vectors already accepted and keeps the
    // normalised remainder only if its norm exceeds floor and the basis is not yet full. The check
    // !(norm > floor) also rejects NaN.
    const auto add = [&basis, m](std::vector<double> v, double floor) {
      for (const auto& q : basis) {
        double dot = 0.0;
        for (std::size_t i = 0; i < m; ++i) dot += q[i] * v[i];
        for (std::size_t i = 0; i < m; ++i) v[i] -= dot * q[i];
      }
      double norm = 0.0;
      for (const double x : v) norm += x * x;
      norm = std::sqrt(norm);
      // Unit vectors need a remainder above 0.5 to enter. For a large cluster this can leave the
      // basis short of m, and the cluster is then left as the solver gave it.
      if (!(norm > floor) || basis.size() == m) return;
      for (double& x : v) x /= norm;
      basis.push_back(std::move(v));
    };
    // A cluster with no participation in any direction gets an empty basis and so is never turned.
    if (largest > 0.0) {
      for (int d = 0; d < 3; ++d) {
        std::vector<double> v(m);
        for (std::size_t i = 0; i < m; ++i) v[i] = results.gamma[static_cast<std::size_t>(d)][first + i];
        add(std::move(v), kRepeatedShare * largest);
      }
      for (std::size_t j = 0; j < m; ++j) {
        std::vector<double> unit(m, 0.0);
        unit[j] = 1.0;
        add(std::move(unit), 0.5);
      }
    }
    // Turned mode j is Σi basis[j][i]·φ(first+i). With X participation (3, 4) and Y participation
    // (4, −3), the basis is (0.6, 0.8), (0.8, −0.6), so the turned modes carry X 5, 0 and Y 0, 5.
    if (basis.size() == m) {
      const std::size_t size = results.shapes[first].size();
      std::vector<std::vector<double>> turned(m, std::vector<double>(size, 0.0));
      for (std::size_t j = 0; j < m; ++j)
        for (std::size_t i = 0; i < m; ++i)
          for (std::size_t e = 0; e < size; ++e) turned[j][e] += basis[j][i] * results.shapes[first + i][e];
      for (std::size_t j = 0; j < m; ++j) results.shapes[first + j] = std::move(turned[j]);
    }
    first = last + 1;
  }
}

namespace {

// The static displacements under the left-out forces, with the stiffness
// of the modal case.
void SolveMissingMass(const Model& model, ModalStepResults& modal, AnalysisProgress& progress) {
  // Relies on RunModalStep having filled gamma and shapes; the loads become m·g·leftOut in each
  // direction.
  ProgressBegin(progress, "Calculating missing mass modes", ProgressArea::Mode);
  ComputeLeftOutShares(modal);
  AssembleStaticStiffness(model, TheAnalysisElements(), progress);
  SolverStatus status = TriangulariseStiffness(StiffnessValues, g_StiffnessProfile, progress,
                                               PivotRule::PositiveDefinite, FreeSpringTerms(model));
  // Stops at the first failed solve, and the failure is then thrown below. missingMass is set only
  // after all three directions succeed.
  for (int d = 0; d < 3 && status.Ok(); ++d) {
    std::vector<double>& u = modal.missingShapes[static_cast<std::size_t>(d)];
    u.assign(modal.masses.size(), 0.0);
    for (std::size_t i = 1; i < u.size(); ++i)
      u[i] = kGravityAcceleration * modal.masses[i] * modal.leftOut[static_cast<std::size_t>(d)][i];
    ReduceLoads(u);
    status = SolveDisplacements(StiffnessValues, g_StiffnessProfile, u, progress);
    ExpandSolution(u);
  }
  if (!status.Ok()) throw SolverFaultMessage(model, TheAnalysisElements(), status);
  modal.missingMass = true;
  ProgressEnd(progress, ProgressArea::Mode);
}

}  // namespace

void RunModalStep(const Model& model, AnalysisProgress& progress, bool missingMass,
                  std::span<const HeldDirection> holds) {
  ModalOptions options;
  options.modeCount = model.options.ModeCount;
  options.cutOffFrequency = model.options.CutOffFrequency;
  // Checked before any solving, so a bad count leaves g_Modal and the notice untouched.
  if (options.modeCount < 1) throw std::string("The number of modes must be at least 1.");
  // The stiffness is written in the constraints' freedoms; the masses stay
  // by full equation and the modes come out so.
  ModalConstraints constraints;
  if (!g_Constraints.Empty()) {
    constraints.map = &g_Constraints;
    constraints.mass = ReduceMass(g_Constraints, g_StiffnessProfile, g_MassVector);
  }
  // What a rigid rate holds does not move along it in any mode; its mass
  // acts on the hold directly (the missing mass keeps it).
  options.heldRoots = RootsHeldRigid(holds, constraints.map, g_MassVector);
  // Any fault the solver reports stops the step with its message.
  ModalResult found = RunModalAnalysis(g_StiffnessProfile, StiffnessValues, g_MassVector, options, progress,
                                       constraints.map != nullptr ? &constraints : nullptr);
  if (found.fault != ModalFault::None) throw ModalFaultMessage(found.fault);
  ModalStepResults modal;
  // Eigenvalues are 1-based. The span also covers the repeatedAfter roots past modesFound, so
  // KeptModeCount can complete a cluster that straddles the requested count.
  const std::span<const double> lambdas(found.eigenvalues.data() + 1,
                                        static_cast<std::size_t>(found.modesFound + found.repeatedAfter));
  std::int32_t cut = 0;
  modal.modes = KeptModeCount(lambdas, options.cutOffFrequency, options.modeCount, &cut);
  if (modal.modes <= 0) throw ModalFaultMessage(ModalFault::NoEigenvalues);
  g_ModeCountNotice.clear();
  // Said only where the model's roots, not the cut-off, ended the count;
  // it says what the note that the roots ran out would, and more.
  if (found.noMoreRoots && modal.modes == static_cast<std::int32_t>(lambdas.size()) && modal.modes < options.modeCount)
    g_ModeCountNotice = CFormat(
        "The model has %d modes, one for each freedom that carries mass and nothing holds rigidly, fewer than "
        "the number of modes (%d):\nthe modal analysis kept all %d.",
        modal.modes, model.options.ModeCount, modal.modes);
  else if (found.noMoreRoots)
    ShowInfoMessage(MainFrame().window, kNoMoreRootsMessage);
  // modes > cut only when KeptModeCount extended the count to keep a repeated root whole. The
  // frequency shown is that of root cut, the last one kept before the extension.
  if (g_ModeCountNotice.empty() && modal.modes > cut)
    g_ModeCountNotice = CFormat(
        "The modal analysis kept %d modes, where the number of modes (%d) and the cut off frequency (%d Hz)\n"
        "keep %d: modes %d to %d share one frequency, %.6g Hz. A repeated root is kept whole, as the solver\n"
        "gives its members turned by any angle among themselves.",
        modal.modes, model.options.ModeCount, model.options.CutOffFrequency, cut, cut, modal.modes,
        std::sqrt(std::max(found.eigenvalues[static_cast<std::size_t>(cut)], 0.0)) / kTwoPi);
  modal.omega.assign(static_cast<std::size_t>(modal.modes) + 1, 0.0);
  modal.shapes.resize(static_cast<std::size_t>(modal.modes) + 1);
  for (std::size_t k = 1; k <= static_cast<std::size_t>(modal.modes); ++k) {
    // Negative roots are clamped to a frequency of 0.
    modal.omega[k] = std::sqrt(std::max(found.eigenvalues[k], 0.0));
    modal.shapes[k] = std::move(found.modeShapes[k]);
  }
  modal.masses = g_MassVector;
  modal.constraintRows = g_FullRows;
  ProgressBegin(progress, "Calculating participation factors", ProgressArea::Mode);
  ComputeParticipationFactors(modal);
  AlignRepeatedModes(modal);
  // Recomputed because the turn in AlignRepeatedModes changes the shapes and therefore their
  // participation.
  ComputeParticipationFactors(modal);
  ProgressEnd(progress, ProgressArea::Mode);
  modal.present = true;
  // Written before the missing-mass solve, so a failure there still leaves the modal block in the
  // results file.
  WriteModalBlock(model, modal, progress);
  if (missingMass) SolveMissingMass(model, modal, progress);
  g_Modal = std::move(modal);
}

// Uses g_Modal, so RunModalStep must have completed. With no modes, only the header is written.
void WriteDynamicSusceptibilityFile(const Model& model, const AnalysisElementList& elements, AnalysisProgress& progress) {
  const ModalStepResults& modal = g_Modal;
  const std::string path = SusceptibilityPathOf(model.path);
  // An earlier file would be read with these results if this one failed.
  platform::RemoveFile(path);
  platform::RemoveStaleTemporaries(path);
  platform::SiblingTemporary temporary(path, 0644);
  BinaryFile file;
  if (!temporary.ok() || !BinaryFileOpenUpdate(file, temporary.path())) throw std::string("Unable to create rds file");
  ProgressBegin(progress, "Calculating dynamic susceptibility", ProgressArea::StepTitle);
  char header[16] = {};
  // Copies the first 15 bytes of the magic; the 16th header byte stays zero.
  std::memcpy(header, kSusceptibilityMagic, 15);
  BinaryFileWriteBytes(file, header, sizeof header);
  // Clears the force-run flags on every exit, including a throw from CalculateElementForces or the
  // close check.
  struct Restore {
    ~Restore() {
      g_ElementForceRun.susceptibility = false;
      g_ElementForceRun.susceptibilityFile = nullptr;
      g_ElementForceRun.noWrite = false;
    }
  } restore;
  g_ElementForceRun.susceptibility = true;
  g_ElementForceRun.susceptibilityFile = &file;
  // Flags the force run for susceptibility with file, directing it away from its ordinary results
  // writing.
  g_ElementForceRun.noWrite = true;
  for (int m = 1; m <= modal.modes; ++m) {
    const std::vector<double>& phi = modal.shapes[static_cast<std::size_t>(m)];
    // Clears the whole vector first so entries beyond a shorter shape are not left from the
    // previous mode.
    std::fill(g_DisplacementVector.begin(), g_DisplacementVector.end(), 0.0);
    std::copy(phi.begin(), phi.begin() + static_cast<std::ptrdiff_t>(std::min(phi.size(), g_DisplacementVector.size())),
              g_DisplacementVector.begin());
    CalculateElementForces(model, elements, progress,
                           ModeRecovery(modal, g_DisplacementVector, modal.omega[static_cast<std::size_t>(m)]));
  }
  // The write error is read before closing, so a failure during the writes or the close, or a
  // failed commit, all give the same message.
  const bool failed = BinaryFileHasError(file);
  if (!BinaryFileClose(file) || failed || !temporary.Commit()) throw std::string("Unable to create rds file");
  ProgressEnd(progress, ProgressArea::StepTitle);
}
