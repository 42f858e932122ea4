// Assembly of the global system of a step; see Assembly.h.
#include "analysis/Assembly.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "analysis/CaseBalance.h"
#include "analysis/ElementCaseInput.h"
#include "analysis/NonlinearIteration.h"
#include "analysis/RigidConstraints.h"
#include "analysis/SoilSprings.h"
#include "elements/BallJoint.h"
#include "elements/ElementForces.h"
#include "elements/BeamAnalysis.h"
#include "elements/BendAnalysis.h"
#include "elements/ElasticAnalysis.h"
#include "elements/HingeJoint.h"
#include "elements/JacketConnections.h"
#include "elements/StraightAnalysis.h"
#include "elements/TieRod.h"
#include "kindbase/ElementAssembly.h"
#include "kindbase/ElementInputs.h"
#include "kindbase/FreeSprings.h"
#include "kindbase/GlobalSystem.h"
#include "kindbase/LoadCaseKinds.h"
#include "model/AnalysisElements.h"
#include "model/Model.h"
#include "model/RowObjects.h"
#include "services/LoadCaseTypes.h"
#include "services/NumberFormat.h"

namespace {

// Every row's item, in row order.
template <typename Operation>
void ForEachItem(const Model& model, Operation operation) {
  for (int row = 1; row <= model.rowCount; ++row)
    if (DataItem* item = model.row(row).item.get()) operation(*item, row);
}

// Makes a term log current for a scope, whatever way the scope is left.
class TermLogScope {
 public:
  explicit TermLogScope(SystemTermLog* log) { g_SystemTermLog = log; }
  ~TermLogScope() { g_SystemTermLog = nullptr; }
  TermLogScope(const TermLogScope&) = delete;
  TermLogScope& operator=(const TermLogScope&) = delete;
};

// The support assembly of a whole pass; with a log, what the items that
// do not iterate add is logged under their rows, and what the others add
// in the pass's own log.
void AssembleSupportsLogged(const Model& model, SystemTermLog* log, SystemTermLog* pass, AnalysisProgress& progress) {
  ProgressBegin(progress, "Assembling supports", ProgressArea::Phase);
  {
    TermLogScope scope(nullptr);
    const std::vector<IteratingRow>& iterating = IteratingRows();
    std::size_t next = 0;
    ForEachItem(model, [&](DataItem& item, int row) {
      if (log != nullptr) {
        while (next < iterating.size() && iterating[next].row < row) ++next;
        const bool iterates = next < iterating.size() && iterating[next].row == row && iterating[next].item != nullptr;
        log->row = pass->row = row;
        g_SystemTermLog = iterates ? pass : log;
      }
      item.AddStiffness(row);
    });
  }
  TermLogScope scope(pass);
  AddSoilSpringStiffness(model);
  ProgressEnd(progress, ProgressArea::Phase);
}

void ClearLog(SystemTermLog& log) {
  log.stiffness.clear();
  log.loads.clear();
  log.fullRows.clear();
}

// Where the replay of a log has come to.
struct LogCursors {
  std::size_t stiffness = 0, loads = 0, fullRows = 0;
};

// Adds the logged terms tagged before `row`, from the cursors on.
void AddLoggedTermsBefore(const SystemTermLog& log, std::int32_t row, LogCursors& at) {
  double* A = StiffnessValues.data();
  double* V = g_DisplacementVector.data();
  for (; at.stiffness < log.stiffness.size() && log.stiffness[at.stiffness].row < row; ++at.stiffness)
    A[log.stiffness[at.stiffness].position] += log.stiffness[at.stiffness].value;
  for (; at.loads < log.loads.size() && log.loads[at.loads].row < row; ++at.loads)
    V[log.loads[at.loads].position] += log.loads[at.loads].value;
  for (; at.fullRows < log.fullRows.size() && log.fullRows[at.fullRows].row < row; ++at.fullRows)
    g_FullRows.push_back(log.fullRows[at.fullRows]);
}

// A later pass: the kept part, then the supports and loads of the log with
// the iterating items and the soil springs in their places.
void AssembleFromKeptPart(const Model& model, const AnalysisElementList& elements, LinearAssemblyCache& cache,
                          AnalysisProgress& progress) {
  if (cache.keepElements) {
    std::copy(cache.stiffness.begin(), cache.stiffness.end(), StiffnessValues.begin());
    std::copy(cache.loads.begin(), cache.loads.end(), g_DisplacementVector.begin());
    g_FullRows = cache.fullRows;
  } else {
    std::fill(g_DisplacementVector.begin(), g_DisplacementVector.end(), 0.0);
    ClearStiffnessMatrix();
    AssembleElements(model, elements, progress);
  }
  ProgressBegin(progress, "Assembling supports", ProgressArea::Phase);
  LogCursors at;
  SystemTermLog& pass = cache.passTerms;
  ClearLog(pass);
  for (const IteratingRow& entry : IteratingRows()) {
    if (entry.item == nullptr) continue;
    AddLoggedTermsBefore(cache.terms, entry.row, at);
    pass.row = entry.row;
    TermLogScope scope(&pass);
    entry.item->AddStiffness(entry.row);
  }
  AddLoggedTermsBefore(cache.terms, model.rowCount + 1, at);
  {
    TermLogScope scope(&pass);
    AddSoilSpringStiffness(model);
  }
  ProgressEnd(progress, ProgressArea::Phase);
  AddLoggedTermsBefore(cache.terms, std::numeric_limits<std::int32_t>::max(), at);
}

void AddElementStiffnessByKind(const AnalysisElementInput& input) {
  switch (input.kind) {
    case ElementType::Pipe:
    case ElementType::JacketedPipe:
    case ElementType::Reducer:
    case ElementType::Bellows:
    case ElementType::SlipJoint:
    case ElementType::Rigid: AssembleStraightElement(input); return;
    case ElementType::Valve: AddAttachedWeightLoads(input); return;
    case ElementType::Bend:
    case ElementType::Miter:
    case ElementType::JacketedBend: AssembleBendElement(input); return;
    case ElementType::Beam: AssembleBeam(input); return;
    case ElementType::Elastic: AssembleElasticElement(input); return;
    case ElementType::TieRod: AssembleTieRod(input); return;
    case ElementType::HingeJoint: AssembleHingeJoint(input); return;
    case ElementType::BallJoint: AssembleBallJoint(input); return;
    default: throw CFormat("Invalid element type %d in assemble elems", static_cast<int>(input.kind));
  }
}

}  // namespace

void ClearStiffnessMatrix() { ClearGlobalStiffness(); }

void AssembleStaticStiffness(const Model& model, const AnalysisElementList& elements, AnalysisProgress& progress) {
  ClearStiffnessMatrix();
  AssembleElements(model, elements, progress);
  AssembleSupportsLogged(model, nullptr, nullptr, progress);
  FinishDirectedSprings(true);
}

void AssembleElements(const Model& model, const AnalysisElementList& elements, AnalysisProgress& progress) {
  ProgressBegin(progress, "Assembling elements", ProgressArea::Phase);
  ProgressCounter counter;
  ProgressCounterStart(counter, elements.count);
  const CaseLoadSet loads = CurrentCaseLoadSet(model);
  ClearFreeSprings();
  // The growth of the rigid parts first: every element at a node they move
  // takes its share of it as a load. The merged nodes' links and the
  // jacket's ties are constraints too; they add nothing here.
  SetConstraintOffsets(model, elements, loads);
  for (int e = 1; e <= elements.count; ++e) {
    ProgressCounterStep(progress, counter, e);
    AddElementStiffnessByKind(MakeElementInput(model, elements[e], e, loads));
  }
  ProgressAreaClear(progress, counter);
  ProgressEnd(progress, ProgressArea::Phase);
}

void AssembleLoads(const Model& model, AnalysisProgress& progress) {
  ProgressBegin(progress, "Assembling loads", ProgressArea::Phase);
  ForEachItem(model, [](DataItem& item, int row) { item.AddLoads(row); });
  ProgressEnd(progress, ProgressArea::Phase);
}

void AssembleCaseLoads(const Model& model, int loadCase, AnalysisProgress& progress) {
  ForEachItem(model, [loadCase](DataItem& item, int row) { item.AddCaseLoads(row, loadCase); });
  ProgressEnd(progress, ProgressArea::Phase);
}

void AssembleInertiaLoads(const Model& model, AnalysisProgress& progress) {
  ProgressBegin(progress, "Assembling loads", ProgressArea::Phase);
  ForEachItem(model, [](DataItem& item, int row) { item.AddInertiaLoads(row); });
  ProgressEnd(progress, ProgressArea::Phase);
}

void AssembleMasses(const Model& model, AnalysisProgress& progress) {
  ProgressBegin(progress, "Assembling masses", ProgressArea::Phase);
  ForEachItem(model, [](DataItem& item, int row) { item.AddMasses(row); });
  ProgressEnd(progress, ProgressArea::Phase);
}

void AssembleCurrentCase(const Model& model, const AnalysisElementList& elements, const LoadCaseStep& step,
                         AnalysisProgress& progress, LinearAssemblyCache* cache) {
  // The hangers' loads of a step with its hanger-load flag come with the
  // hanger design; until then hanger rows are refused before a run, so the
  // flag finds no hanger to apply.
  (void)step;
  if (cache != nullptr && cache->filled) {
    AssembleFromKeptPart(model, elements, *cache, progress);
    FinishDirectedSprings(true);
    return;
  }
  std::fill(g_MassVector.begin(), g_MassVector.end(), 0.0);
  std::fill(g_DisplacementVector.begin(), g_DisplacementVector.end(), 0.0);
  ClearStiffnessMatrix();
  AssembleElements(model, elements, progress);
  // What the case puts on the model (CaseBalance.h): the elements' loads
  // and the items' loads, not what the supports add between them.
  const LoadTotal elementLoads = CaseIsModal() ? LoadTotal{} : TotalOfNodeLoads(model, g_DisplacementVector);
  SystemTermLog* log = cache != nullptr ? &cache->terms : nullptr;
  if (cache != nullptr) {
    if (cache->keepElements) {
      cache->stiffness = StiffnessValues;
      cache->loads = g_DisplacementVector;
      cache->fullRows = g_FullRows;
    }
    ClearLog(*log);
    ClearLog(cache->passTerms);
  }
  AssembleSupportsLogged(model, log, cache != nullptr ? &cache->passTerms : nullptr, progress);
  // The modes keep the freedoms their masses were assembled on.
  FinishDirectedSprings(!CaseIsModal());
  if (CaseIsModal()) {
    AssembleMasses(model, progress);
    return;
  }
  const LoadTotal withSupports = TotalOfNodeLoads(model, g_DisplacementVector);
  {
    // The loads follow every support's terms.
    if (log != nullptr) log->row = model.rowCount + 1;
    TermLogScope scope(log);
    if (CaseHasSustainedLoads()) AssembleLoads(model, progress);
    for (int k = 1; k <= 10; ++k)
      if (CaseIncludesTk(k)) AssembleCaseLoads(model, k + 1, progress);
    if (CaseSetSeismicDirections()) AssembleInertiaLoads(model, progress);
  }
  LoadTotal applied = TotalOfNodeLoads(model, g_DisplacementVector);
  for (std::size_t i = 0; i < 6; ++i) applied.total[i] += elementLoads.total[i] - withSupports.total[i];
  KeepCaseLoads(applied);
  if (cache != nullptr) cache->filled = true;
}
