// The static seismic directions and their combination; see
// SeismicCombination.h.
#include "analysis/SeismicCombination.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "analysis/PlaneMoments.h"
#include "analysis/StepResults.h"
#include "kindbase/GlobalSystem.h"
#include "model/AnalysisElements.h"
#include "model/Model.h"
#include "numeric/RunState.h"
#include "records/StaticSeismic.h"
#include "resultsfile/ResultsFile.h"
#include "services/Assert.h"
#include "services/BinaryFile.h"
#include "services/LoadCaseTypes.h"
#include "supports/DisplacementSets.h"

// The codes with seismic anchor movements (model/ModelGeometry.h, whose
// frame type clashes with the assembly's).
bool CodeGroupG(int code);

namespace {

// One work file per direction, indexed 0 to 2 for X, Y and Z; KeepSeismicDirectionBlocks picks the
// file and its message by the direction number, so this order must match that numbering.
constexpr WorkFile kDirectionFiles[3] = {WorkFile::XSeismic, WorkFile::YSeismic, WorkFile::ZSeismic};
constexpr const char* kOpenFailures[3] = {"X Seismic file could not be opened", "Y Seismic file could not be opened",
                                          "Z Seismic file could not be opened"};

// The three blocks of each direction that ran, one after another.
std::array<std::vector<float>, 3> g_Blocks;
// Set by KeepSeismicDirectionBlocks once a direction's blocks are held, and cleared only by
// CombineSeismicResults and ReleaseSeismicDirectionBlocks; every combination reads a direction
// only where its flag is set.
std::array<bool, 3> g_Present{};
// The seismic anchor movement step's blocks.
std::vector<float> g_AnchorMovements;

// The step's three blocks through `workFile` into `block`, then the
// bending of the ends the combined cases keep (EndMomentKeeps::Terms), of
// its element forces after the node records.
void KeepStepBlocks(const Model& model, const AnalysisElementList& elements, AnalysisProgress& progress,
                    const ConstraintRecovery& recovery, WorkFile workFile, const char* openFailure,
                    const char* readFailure, std::vector<float>& block) {
  // The step's writers go to g_ResultsFile, so it is pointed at this work file for the three
  // writes and pointed back afterwards.
  const std::string& name = MakeWorkFileName(workFile);
  BinaryFile file;
  if (!BinaryFileOpenUpdate(file, name)) throw std::string(openFailure);
  BinaryFile* results = g_ResultsFile;
  // The destructor puts the results file back on every way out, including the throws below, so
  // later cases never write into a closed work file.
  struct Restore {
    BinaryFile* results;
    ~Restore() { g_ResultsFile = results; }
  } restore{results};
  g_ResultsFile = &file;
  WriteDisplacements(model, progress);
  CalculateElementForces(model, elements, progress, recovery);
  CalculateSupportLoads(model, progress);
  // The position after the three writers is taken as the blocks' length in bytes; at four bytes a
  // float, it sets how many floats are read back.
  const std::int64_t size = BinaryFileTell(file);
  block.assign(static_cast<std::size_t>(size / 4), 0.0f);
  BinaryFileSeek(file, 0);
  BinaryFileReadFloats(file, block.data(), block.size());
  const bool failed = BinaryFileHasError(file) || BinaryFileReadFailed(file);
  BinaryFileClose(file);
  // The work file is deleted before the read check, so a failed read still leaves no work file
  // behind.
  DeleteWorkFile(workFile);
  if (failed) throw std::string(readFailure);
  // The element forces begin after the node records, six values per result node. The terms
  // computed from them are appended after the three blocks, so every kept block ends with
  // `TermValues()` terms.
  const EndMomentKeeps keeps(model, elements);
  std::vector<double> terms(keeps.TermValues());
  keeps.Terms(block.data() + 6 * static_cast<std::size_t>(ResultNodeCount(model)), terms.data());
  block.insert(block.end(), terms.begin(), terms.end());
}

// The kept ends' values of the directions' terms, the last `keeps.TermValues()`
// of each block: the sizes and plane values of each direction combined by
// the method, or, for the algebraic sum, of the directions' signed sum.
std::vector<double> CombineKeptEnds(const EndMomentKeeps& keeps, int method) {
  // T is how many term values end each block; K is how many kept values the keeps build from them.
  const std::size_t T = keeps.TermValues(), K = keeps.KeptValues();
  std::vector<double> kept(K, 0.0), terms(T, 0.0), scalars(K, 0.0);
  const auto termsOf = [&](std::size_t d) { return g_Blocks[d].data() + (g_Blocks[d].size() - T); };
  // For the algebraic sum, the signed terms of all present directions are added first and turned
  // into kept values once. Sizes taken direction by direction would lose the signs that can
  // cancel.
  if (method != kSeismicAbsoluteSum && method != kSeismicSrss) {
    for (std::size_t d = 0; d < 3; ++d)
      if (g_Present[d])
        for (std::size_t k = 0; k < T; ++k) terms[k] += static_cast<double>(termsOf(d)[k]);
    keeps.Scalars(terms.data(), kept.data());
    return kept;
  }
  // For the absolute sum and SRSS, each direction's terms become kept values of their own, which
  // are then summed as magnitudes or as squares. For example, kept values 3 and 4 give 7 by
  // absolute sum and 5 by SRSS.
  for (std::size_t d = 0; d < 3; ++d) {
    if (!g_Present[d]) continue;
    for (std::size_t k = 0; k < T; ++k) terms[k] = static_cast<double>(termsOf(d)[k]);
    keeps.Scalars(terms.data(), scalars.data());
    for (std::size_t k = 0; k < K; ++k)
      kept[k] += method == kSeismicAbsoluteSum ? std::fabs(scalars[k]) : scalars[k] * scalars[k];
  }
  if (method == kSeismicSrss)
    for (double& value : kept) value = std::sqrt(value);
  return kept;
}

void WriteKept(const std::vector<double>& kept) {
  std::vector<float> values(kept.size());
  for (std::size_t k = 0; k < kept.size(); ++k) values[k] = static_cast<float>(kept[k]);
  if (!values.empty()) BinaryFileWriteFloats(*g_ResultsFile, values.data(), values.size());
}

}  // namespace

// Directions whose flag is off add nothing. For values {3, -4} with both present, the absolute sum
// gives 7, SRSS gives sqrt(9 + 16) = 5, and the algebraic sum gives -1.
double CombineSeismicValue(std::span<const double> values, std::span<const bool> present, int method) {
  double sum = 0.0;
  for (std::size_t d = 0; d < values.size(); ++d) {
    if (!present[d]) continue;
    if (method == kSeismicAbsoluteSum) sum += std::fabs(values[d]);
    else if (method == kSeismicSrss) sum += values[d] * values[d];
    else sum += values[d];
  }
  return method == kSeismicSrss ? std::sqrt(sum) : sum;
}

void KeepSeismicDirectionBlocks(const Model& model, const AnalysisElementList& elements, AnalysisProgress& progress,
                                int direction, const ConstraintRecovery& recovery) {
  const auto d = static_cast<std::size_t>(direction);
  KeepStepBlocks(model, elements, progress, recovery, kDirectionFiles[d], kOpenFailures[d], kOpenFailures[d], g_Blocks[d]);
  g_Present[d] = true;
}

bool HasSeismicAnchorMovements(const Model& model) {
  if (!CodeGroupG(model.options.PipingCode)) return false;
  if (!LoadCaseListHas(model.loadCases, kCaseIdStaticSeismic) &&
      !LoadCaseListHas(model.loadCases, kCaseIdResponseSpectrum))
    return false;
  // Rows are numbered from 1 to rowCount. The first row whose seismic displacement set is flagged
  // is enough to answer true.
  for (int row = 1; row <= model.rowCount; ++row) {
    const SpecifiedDisplacements* displacements = RowDisplacements(model.row(row));
    if (displacements != nullptr && displacements->flags[static_cast<std::size_t>(kSeismicSlot)] != 0) return true;
  }
  return false;
}

void KeepSeismicAnchorMovementBlocks(const Model& model, const AnalysisElementList& elements,
                                     AnalysisProgress& progress, const ConstraintRecovery& recovery) {
  KeepStepBlocks(model, elements, progress, recovery, WorkFile::SeismicDisplacement, "Seismic file could not be opened",
                 "Seismic displacements file could not be opened", g_AnchorMovements);
}

std::span<const float> SeismicAnchorMovementBlocks() { return g_AnchorMovements; }

void AddSeismicAnchorMovementKept(const EndMomentKeeps& keeps, std::span<double> kept) {
  const std::size_t T = keeps.TermValues();
  // With no anchor movement step, or no kept ends, `kept` is left as it is.
  if (g_AnchorMovements.empty() || T == 0) return;
  QV_ASSERT(g_AnchorMovements.size() >= T && kept.size() == keeps.KeptValues());
  std::vector<double> terms(T), scalars(kept.size());
  // The anchor movements' terms are the last T floats of their blocks, the same layout
  // KeepStepBlocks builds for the directions.
  for (std::size_t k = 0; k < T; ++k) terms[k] = g_AnchorMovements[g_AnchorMovements.size() - T + k];
  keeps.Scalars(terms.data(), scalars.data());
  for (std::size_t k = 0; k < kept.size(); ++k) kept[k] += std::fabs(scalars[k]);
}

// `first` offsets into the anchor movements' blocks, so a caller that writes a case piece by piece
// can add the matching slice.
void AddSeismicAnchorMovements(std::span<float> values, std::size_t first) {
  if (g_AnchorMovements.empty()) return;
  QV_ASSERT(first + values.size() <= g_AnchorMovements.size());
  for (std::size_t k = 0; k < values.size(); ++k) values[k] += std::fabs(g_AnchorMovements[first + k]);
}

void CombineSeismicResults(const Model& model, const AnalysisElementList& elements, AnalysisProgress& progress) {
  ProgressBegin(progress, "Combining acceleration results", ProgressArea::Phase);
  const EndMomentKeeps keeps(model, elements);
  // The blocks of a direction that did not run are zeros of the same size
  // as the case's (all three directions at 0 give a zero case).
  std::size_t count = 0;
  // The count comes from the last present direction, less its trailing terms; it stands for every
  // present direction's block length.
  for (std::size_t d = 0; d < 3; ++d)
    if (g_Present[d]) count = g_Blocks[d].size() - keeps.TermValues();
  // A count of 0 means no direction ran. The case's node, element and support records are then
  // written as zeros of the size the model gives them, with the anchor movements still added.
  if (count == 0) {
    // No direction to combine: the case's blocks are zeros.
    const std::int64_t bytes =
        kNodeRecordBytes * ResultNodeCount(model) + kForceRecordBytes * elements.count + SupportLoadsBlockBytes(model);
    std::vector<float> zeros(static_cast<std::size_t>(bytes / 4), 0.0f);
    AddSeismicAnchorMovements(zeros, 0);
    BinaryFileWriteFloats(*g_ResultsFile, zeros.data(), zeros.size());
    std::vector<double> kept(keeps.KeptValues(), 0.0);
    AddSeismicAnchorMovementKept(keeps, kept);
    WriteKept(kept);
    ProgressEnd(progress, ProgressArea::Phase);
    return;
  }
  std::vector<float> combined(count, 0.0f);
  std::array<double, 3> values{};
  std::array<bool, 3> present = g_Present;
  for (std::size_t k = 0; k < count; ++k) {
    // Absent directions feed 0, and CombineSeismicValue skips them through `present`.
    for (std::size_t d = 0; d < 3; ++d) values[d] = g_Present[d] ? g_Blocks[d][k] : 0.0;
    combined[k] = static_cast<float>(CombineSeismicValue(values, present, model.seismic.combination));
  }
  // The anchor movements add after the directions' combination.
  AddSeismicAnchorMovements(combined, 0);
  BinaryFileWriteFloats(*g_ResultsFile, combined.data(), combined.size());
  // The kept ends' values are written after the combined blocks, in the same order KeepStepBlocks
  // laid them out.
  std::vector<double> kept = CombineKeptEnds(keeps, model.seismic.combination);
  AddSeismicAnchorMovementKept(keeps, kept);
  WriteKept(kept);
  // Swapping with an empty vector frees the blocks' memory, which clearing would keep. The anchor
  // movements stay, since later cases in the run still add them.
  for (auto& block : g_Blocks) std::vector<float>().swap(block);
  g_Present = {};
  ProgressEnd(progress, ProgressArea::Phase);
}

// Frees the anchor movements as well, so the next run starts with no seismic blocks.
void ReleaseSeismicDirectionBlocks() {
  for (auto& block : g_Blocks) std::vector<float>().swap(block);
  g_Present = {};
  std::vector<float>().swap(g_AnchorMovements);
}
