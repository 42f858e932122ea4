// The on-demand loading of the current case's blocks; see ResultBlocks.h.
#include "resultsfile/ResultBlocks.h"

#include <algorithm>

#include "kindbase/GlobalSystem.h"
#include "model/Model.h"
#include "model/RowObjects.h"
#include "resultsfile/ResultCases.h"
#include "resultsfile/ResultsFile.h"
#include "services/BinaryFile.h"
#include "services/LoadCaseTypes.h"

// Each buffer's entry 0 is unused, and records start at index 1 for node or element 1.
// g_CaseDisplacements holds displacements, response accelerations or a mode shape, whichever was
// loaded last, and CacheState records which.
std::vector<std::array<float, 6>> g_CaseDisplacements;
std::vector<std::array<float, 12>> g_CaseElementForces;
std::vector<std::array<float, 4>> g_CasePlaneMoments;
std::vector<EndBending> g_CaseEndBending;
bool g_CasePlaneMomentsKept = false;
std::vector<std::array<float, 12>> g_CaseGlobalForces;
bool g_CaseGlobalForcesKept = false;
int g_ForceCaseType = 0;
float g_Magnification = 0.0f;
std::array<DisplacementExtreme, 6> g_DisplacementExtremes{};

// ReadRecords reads Width × count floats straight from records[1].data(). That only works when the
// arrays have no padding.
static_assert(sizeof(std::array<float, 6>) == 24 && sizeof(std::array<float, 12>) == 48 &&
                  sizeof(std::array<float, 4>) == 16,
              "the buffers are read as runs of floats");

namespace {

struct CacheState {
  // forceCase is the case whose forces are loaded, and 0 means none. modeInBuffer 0 means no mode
  // shape is loaded.
  int modeInBuffer = 0;
  bool accelerationsInBuffer = false;
  int forceCase = 0;
};

CacheState& Cache() {
  static CacheState state;
  return state;
}

const ResultCase* CurrentCase() {
  const ResultCaseTable& table = TheResultCases();
  // This returns null when g_ResultCase is outside 1 through count, and every loader then returns
  // without reading.
  if (g_ResultCase < 1 || g_ResultCase > table.count) return nullptr;
  return &table.cases[static_cast<std::size_t>(g_ResultCase)];
}

// Reads `count` records of `width` floats at `offset` into records 1 .. count
// of `records`; a failed read leaves zeros.
template <std::size_t Width>
void ReadRecords(std::vector<std::array<float, Width>>& records, std::int64_t offset, std::size_t count) {
  // The buffer only grows and never shrinks. It is sized before the zero-count return, so it
  // always has room for count records.
  if (records.size() < count + 1) records.resize(count + 1);
  BinaryFile& file = ResultsReadFile();
  if (count == 0) return;
  if (!BinaryFileIsOpen(file) || !BinaryFileSeek(file, offset)) {
    // A failed seek or read zeros exactly records 1 through count, so no earlier values remain.
    std::fill(records.begin() + 1, records.begin() + 1 + static_cast<std::ptrdiff_t>(count), std::array<float, Width>{});
    return;
  }
  BinaryFileReadFloats(file, records[1].data(), Width * count);
  if (BinaryFileReadFailed(file))
    std::fill(records.begin() + 1, records.begin() + 1 + static_cast<std::ptrdiff_t>(count), std::array<float, Width>{});
}

std::size_t NodeCount(const Model& model) { return static_cast<std::size_t>(ResultNodeCount(model)); }

// The kept ends' values at `offset`, each to its element end; a failed
// read keeps none.
void ReadKeptEndValues(std::int64_t offset) {
  // Each kept-end code gives an element, an end, a value count and flags for plane moments and
  // bending. Values are consumed in that order. Reading stops at the first code whose element is
  // out of range or whose values run past the block. For end 1, the plane pair lands in slots 2
  // and 3.
  const ResultsFileContents& results = TheResults();
  std::vector<float> values(static_cast<std::size_t>(results.keptValues));
  BinaryFile& file = ResultsReadFile();
  if (values.empty()) return;
  if (!BinaryFileIsOpen(file) || !BinaryFileSeek(file, offset)) return;
  BinaryFileReadFloats(file, values.data(), values.size());
  if (BinaryFileReadFailed(file)) return;
  std::size_t at = 0;
  for (const std::int32_t code : results.keptEnds) {
    const auto element = static_cast<std::size_t>(KeptEndElement(code));
    const auto end = static_cast<std::size_t>(KeptEndEnd(code));
    if (element >= g_CasePlaneMoments.size() || at + static_cast<std::size_t>(KeptEndValues(code)) > values.size())
      return;
    if (KeptEndPlane(code)) {
      g_CasePlaneMoments[element][2 * end] = values[at++];
      g_CasePlaneMoments[element][2 * end + 1] = values[at++];
    }
    if (KeptEndBending(code)) {
      g_CaseEndBending[element].value[end] = values[at++];
      g_CaseEndBending[element].kept[end] = true;
    }
  }
}

}  // namespace

BinaryFile& ResultsReadFile() {
  static BinaryFile file;
  return file;
}

ResultReadCounts& TheResultReadCounts() {
  static ResultReadCounts counts;
  return counts;
}

void ResetResultsCache(const Model& model) {
  // The cache is reset so that every next load reads the file again. The buffers are sized to
  // count + 1 and zeroed.
  Cache() = CacheState{};
  g_ForceCaseType = 0;
  g_Magnification = 0.0f;
  g_CaseDisplacements.assign(NodeCount(model) + 1, {});
  g_CaseElementForces.assign(static_cast<std::size_t>(TheResults().elementCount) + 1, {});
  g_CasePlaneMoments.assign(static_cast<std::size_t>(TheResults().elementCount) + 1, {});
  g_CaseEndBending.assign(static_cast<std::size_t>(TheResults().elementCount) + 1, {});
  g_CasePlaneMomentsKept = false;
  g_CaseGlobalForces.assign(static_cast<std::size_t>(TheResults().elementCount) + 1, {});
  g_CaseGlobalForcesKept = false;
  g_DisplacementExtremes = {};
}

void FreeResultBuffers() {
  Cache() = CacheState{};
  g_ForceCaseType = 0;
  // Swapping with an empty vector releases the memory, which clear would keep.
  std::vector<std::array<float, 6>>().swap(g_CaseDisplacements);
  std::vector<std::array<float, 12>>().swap(g_CaseElementForces);
  std::vector<std::array<float, 4>>().swap(g_CasePlaneMoments);
  std::vector<EndBending>().swap(g_CaseEndBending);
  g_CasePlaneMomentsKept = false;
  std::vector<std::array<float, 12>>().swap(g_CaseGlobalForces);
  g_CaseGlobalForcesKept = false;
  g_DisplacementExtremes = {};
}

void LoadCaseDisplacements(const Model& model) {
  const ResultCase* at = CurrentCase();
  if (at == nullptr) return;
  // Displacements are read again on every call. The mode and acceleration flags are cleared
  // because they share this buffer.
  ReadRecords(g_CaseDisplacements, at->displacements, NodeCount(model));
  ++TheResultReadCounts().displacements;
  Cache().modeInBuffer = 0;
  Cache().accelerationsInBuffer = false;
  g_Magnification = 0.0f;
  ComputeMinMaxDisplacements();
}

void LoadResponseAccelerations(const Model& model) {
  // The read is skipped while the accelerations are already loaded. Nothing is read without a
  // response spectrum case.
  if (Cache().accelerationsInBuffer) return;
  const int k = ResultCaseOfType(kCaseIdResponseSpectrum);
  if (k == 0) return;
  ReadRecords(g_CaseDisplacements, TheResultCases().cases[static_cast<std::size_t>(k)].accelerations, NodeCount(model));
  ++TheResultReadCounts().accelerations;
  Cache().accelerationsInBuffer = true;
  Cache().modeInBuffer = 0;
}

void LoadModeShape(const Model& model) {
  const ModalSummary& modal = TheResults().modal;
  const int modes = static_cast<int>(modal.frequencies.size());
  if (!modal.present || g_CurrentMode < 1 || g_CurrentMode > modes || Cache().modeInBuffer == g_CurrentMode) return;
  const std::size_t N = NodeCount(model);
  // Mode shapes lie one after another, N node records each. For example, mode 3 with N = 100
  // starts at shapes + 2 × 100 × kNodeRecordBytes.
  ReadRecords(g_CaseDisplacements, modal.shapes + (g_CurrentMode - 1) * kNodeRecordBytes * static_cast<std::int64_t>(N),
              N);
  ++TheResultReadCounts().modeShapes;
  Cache().modeInBuffer = g_CurrentMode;
  Cache().accelerationsInBuffer = false;
  g_Magnification = 0.0f;
}

void LoadCaseElementForces() {
  const ResultCase* at = CurrentCase();
  // Forces are read once per case until another case is loaded or the cache is reset.
  if (at == nullptr || Cache().forceCase == g_ResultCase) return;
  const auto count = static_cast<std::size_t>(TheResults().elementCount);
  ReadRecords(g_CaseElementForces, at->forces, count);
  g_CasePlaneMomentsKept = at->planeMoments != 0;
  // Plane moments and end bending are cleared before the optional read, so a case that keeps none
  // shows none. Global forces keep their old contents when the case keeps none, and only
  // g_CaseGlobalForcesKept says so.
  g_CasePlaneMoments.assign(count + 1, {});
  g_CaseEndBending.assign(count + 1, {});
  if (g_CasePlaneMomentsKept) ReadKeptEndValues(at->planeMoments);
  g_CaseGlobalForcesKept = at->globalForces != 0;
  if (g_CaseGlobalForcesKept) ReadRecords(g_CaseGlobalForces, at->globalForces, count);
  ++TheResultReadCounts().forces;
  Cache().forceCase = g_ResultCase;
  g_ForceCaseType = at->type;
}

void LoadCaseSupportLoads(Model& model) {
  const ResultCase* at = CurrentCase();
  if (at == nullptr) return;
  const ResultsFileContents& results = TheResults();
  BinaryFile& file = ResultsReadFile();
  // Each support reads its own values where the block keeps them, so a kind
  // that reads fewer values than it was given room for never shifts the rest.
  BinaryFile* writing = g_ResultsFile;
  // g_ResultsFile is pointed at the read file while the items read their loads, then set back.
  // Each row seeks its own offset, so a failed row leaves the later rows unaffected.
  g_ResultsFile = &file;
  for (int row = 1; row <= model.rowCount && row < static_cast<int>(results.supportValueCount.size()); ++row) {
    if (results.supportValueCount[static_cast<std::size_t>(row)] == 0) continue;
    DataItem* item = model.row(row).item.get();
    if (item == nullptr) continue;
    item->ClearCaseLoads();
    if (!BinaryFileSeek(file, at->supportLoads + results.supportOffset[static_cast<std::size_t>(row)])) continue;
    item->ReadCaseLoads();
    if (BinaryFileReadFailed(file)) item->ClearCaseLoads();
  }
  g_ResultsFile = writing;
  ++TheResultReadCounts().supportLoads;
}

void ComputeMinMaxDisplacements() {
  // The extremes start from their reset values. A component's value replaces an extreme only when
  // it beats it. Nodes outside the buffer are skipped.
  g_DisplacementExtremes = {};
  for (int node : TheResults().resultNodes) {
    if (node < 1 || node >= static_cast<int>(g_CaseDisplacements.size())) continue;
    const auto& values = g_CaseDisplacements[static_cast<std::size_t>(node)];
    for (std::size_t c = 0; c < 6; ++c) {
      DisplacementExtreme& extreme = g_DisplacementExtremes[c];
      if (values[c] < extreme.minimum) extreme.minimum = values[c], extreme.minimumNode = node;
      if (values[c] > extreme.maximum) extreme.maximum = values[c], extreme.maximumNode = node;
    }
  }
}
