// The run's B31J factors at branch connections; see BranchFlexibilities.h.
#include "analysis/BranchFlexibilities.h"

#include <memory>
#include <vector>

#include "codes/B31jFlexibility.h"
#include "codes/CodeModel.h"
#include "model/AnalysisElements.h"
#include "model/Model.h"
#include "model/Nodes.h"

namespace {

// Found on first use: an element's outside diameter comes with its input.
struct Entry {
  // Set once the factors of the element have been looked up; `applies` tells whether it meets a
  // branch connection.
  bool known = false;
  bool applies = false;
  BranchEnds factors;
};

struct RunTable {
  std::unique_ptr<CodeModel> codeModel;
  std::vector<Entry> entries;  // by element, [0] unused
};

RunTable& Table() {
  static RunTable table;
  return table;
}

std::string& Notice() {
  static std::string notice;
  return notice;
}

}  // namespace

// Starts from an empty table and notice, so with B31J off every later lookup gives null and the
// notice stays empty.
void PrepareBranchFlexibilities(const Model& model, const AnalysisElementList& elements) {
  ReleaseBranchFlexibilities();
  Notice().clear();
  if (RuledOptions(model.options).UseB31J == 0) return;
  RunTable& table = Table();
  table.codeModel = std::make_unique<CodeModel>(model, elements);
  // Sized count + 1 so element numbers 1..count index directly: three elements give four entries.
  table.entries.assign(static_cast<std::size_t>(elements.count) + 1, Entry{});
  std::string nodes;
  // Joined with ", ", e.g. "12, 15", for the one notice naming every unrefined branch node.
  for (int node : UnrefinedB31jBranches(*table.codeModel))
    nodes += (nodes.empty() ? "" : ", ") + std::string(NodeNumberText(model.nodes[node].id));
  if (!nodes.empty())
    Notice() = "The B31J flexibility factors of the branches at node " + nodes +
               " act over the whole elements there, so the results depend on their length.\nTo compute Flexibility "
               "Factors at Branch Connections in accordance with ASME B31J, refine branches \n through 'Edit > Refine "
               "Branches for B31J'";
}

const std::string& UnrefinedBranchesNotice() { return Notice(); }

// The notice is left as it is, so it outlives the run until the next prepare.
void ReleaseBranchFlexibilities() {
  RunTable& table = Table();
  table.codeModel.reset();
  table.entries.clear();
}

const BranchEnds* ElementBranchFlexibility(int element, double outsideDiameter) {
  RunTable& table = Table();
  // No table, or an element number out of range, gives null.
  if (!table.codeModel || element < 1 || static_cast<std::size_t>(element) >= table.entries.size()) return nullptr;
  Entry& entry = table.entries[static_cast<std::size_t>(element)];
  // Looked up once per run: the outside diameter of the first call decides the entry.
  if (!entry.known) {
    entry.applies = B31jElementEnds(*table.codeModel, element, outsideDiameter, entry.factors);
    entry.known = true;
  }
  return entry.applies ? &entry.factors : nullptr;
}
