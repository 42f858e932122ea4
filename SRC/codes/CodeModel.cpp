// The code checks' view of the analysed model; see CodeModel.h.
#include "codes/CodeModel.h"

#include <unordered_map>

#include "codes/B31jSif.h"
#include "codes/BranchConnection.h"
#include "elements/BranchSif.h"
#include "model/AnalysisElements.h"
#include "model/Model.h"
#include "services/NumberFormat.h"
#include "services/NameTables.h"
#include "services/Assert.h"

namespace {

// Element kinds that SectionOf and MaterialOf treat as naming no pipe section or material record,
// whatever their record numbers hold.
constexpr int kBeamKind = 17;
constexpr int kTieRodKind = 19;

// A single shared empty list, built on first use, that the per-node lookups return by reference
// for an out-of-range node, so callers can always iterate what they get.
const std::vector<int>& NoIndexes() {
  static const std::vector<int> none;
  return none;
}

}  // namespace

CodeModel::CodeModel(const Model& m, const AnalysisElementList& list, const CodeSettings& s)
    : model(m), elements(list), settings(s) {
  // Every per-node table has count + 1 slots and is indexed from 1, with slot 0 left unused; a
  // model with 4 nodes gives 5 slots.
  const auto nodeCount = static_cast<std::size_t>(model.nodes.count);
  ends_.resize(nodeCount + 1);
  branchRows_.resize(nodeCount + 1);
  itemRows_.resize(nodeCount + 1);
  // Each element adds its index under both of its end nodes, in element order. An end outside 1 to
  // nodeCount is skipped. An element whose two ends share one node is listed there twice.
  for (int i = 1; i <= elements.count; ++i) {
    const AnalysisElement& e = elements[i];
    for (int node : {e.node1, e.node2})
      if (node >= 1 && static_cast<std::size_t>(node) <= nodeCount) ends_[static_cast<std::size_t>(node)].push_back(i);
  }
  // Every row's node found once through a map of the first index of each
  // id: a search of the node table per row is quadratic in the model.
  std::unordered_map<NodeId, int> firstIndex;
  firstIndex.reserve(nodeCount);
  // emplace does not overwrite an existing key, so a repeated id keeps its first index; ids 7 at
  // index 2 and again at index 5 map 7 to 2.
  for (int index = 1; index <= model.nodes.count; ++index) firstIndex.emplace(model.nodes[index].id, index);
  // A row whose node id is 0, or is not in the node table, keeps node 0, which NodeOfRow reports
  // as no node.
  rowNodes_.assign(static_cast<std::size_t>(model.rowCount) + 1, 0);
  for (int row = 1; row <= model.rowCount; ++row) {
    const NodeId id = model.row(row).node;
    if (id == 0) continue;
    const auto found = firstIndex.find(id);
    if (found != firstIndex.end()) rowNodes_[static_cast<std::size_t>(row)] = found->second;
  }
  // This loop must follow the previous one, because NodeOfRow reads rowNodes_. Rows with no data
  // type, no item or no node are left out of both lists.
  for (int row = 1; row <= model.rowCount; ++row) {
    const LayoutRow& r = model.row(row);
    if (r.dataType == DataType::None || r.item == nullptr) continue;
    const int node = NodeOfRow(row);
    if (node < 1) continue;
    itemRows_[static_cast<std::size_t>(node)].push_back(row);
    if (r.dataType == DataType::BranchSif) branchRows_[static_cast<std::size_t>(node)].push_back(row);
  }
  // This loop needs branchRows_ complete, because IsBranchPoint reads it. In each merged pair
  // where exactly one side carries a Branch SIF row, the other side points to that node. Pairs
  // where both or neither side carries one stay at 0, which BranchPointOf reads as the node
  // itself.
  branchPoints_.assign(nodeCount + 1, 0);
  for (const auto& [a, b] : elements.mergedNodes) {
    if (a < 1 || b < 1 || static_cast<std::size_t>(a) > nodeCount || static_cast<std::size_t>(b) > nodeCount) continue;
    if (IsBranchPoint(b) && !IsBranchPoint(a)) branchPoints_[static_cast<std::size_t>(a)] = b;
    if (IsBranchPoint(a) && !IsBranchPoint(b)) branchPoints_[static_cast<std::size_t>(b)] = a;
  }
  // A tee's legs end at its point, the node with the nodes merged to it:
  // looking for one elsewhere would cost a search of the model per node.
  std::vector<std::size_t> endsAtPoint(nodeCount + 1, 0);
  // Each node counts its own ends plus those of every node merged with it. A point with 2 ends,
  // merged with a node holding 1 end, reaches 3 and gets a tee normal, although neither node would
  // on its own.
  for (std::size_t node = 1; node <= nodeCount; ++node) endsAtPoint[node] = ends_[node].size();
  for (const auto& [a, b] : elements.mergedNodes) {
    if (a < 1 || b < 1 || static_cast<std::size_t>(a) > nodeCount || static_cast<std::size_t>(b) > nodeCount) continue;
    endsAtPoint[static_cast<std::size_t>(a)] += ends_[static_cast<std::size_t>(b)].size();
    endsAtPoint[static_cast<std::size_t>(b)] += ends_[static_cast<std::size_t>(a)].size();
  }
  teeNormals_.assign(nodeCount + 1, {0.0, 0.0, 0.0});
  // The object under construction is passed to TeeNormalAtNode. This runs last so that the ends,
  // row and branch-point tables it may query are already filled. Nodes with fewer than three ends
  // keep the zero vector.
  for (std::size_t node = 1; node <= nodeCount; ++node)
    if (endsAtPoint[node] >= 3) teeNormals_[node] = TeeNormalAtNode(*this, static_cast<int>(node));
}

std::array<double, 3> CodeModel::TeeNormalAt(int node) const {
  // An out-of-range node, 0 included, gives the zero vector, the same answer as a node with no
  // tee.
  if (node < 1 || static_cast<std::size_t>(node) >= teeNormals_.size()) return {0.0, 0.0, 0.0};
  return teeNormals_[static_cast<std::size_t>(node)];
}

int CodeModel::BranchPointOf(int node) const {
  // A node out of range, or one with no merged branch point, maps to itself.
  if (node < 1 || static_cast<std::size_t>(node) >= branchPoints_.size()) return node;
  const int point = branchPoints_[static_cast<std::size_t>(node)];
  return point != 0 ? point : node;
}

CodeModel::CodeModel(const Model& m, const AnalysisElementList& list)
    : CodeModel(m, list, EffectiveCodeSettings(m.options)) {}

const AnalysisElement& CodeModel::Element(int index) const {
  // Element indexes run from 1 to elements.count.
  QV_ASSERT(index >= 1 && index <= elements.count);
  return elements[index];
}

int CodeModel::ElementCount() const { return elements.count; }

const PipeSection* CodeModel::SectionOf(const AnalysisElement& e) const {
  // The kind is tested before the record number, so a beam or tie rod gets null even when its
  // section number is in range. An out-of-range section number also gives null.
  if (e.kind == kBeamKind || e.kind == kTieRodKind) return nullptr;
  return e.section >= 1 && e.section <= model.sections.count ? &model.sections[e.section] : nullptr;
}

const Material* CodeModel::MaterialOf(const AnalysisElement& e) const {
  if (e.kind == kBeamKind || e.kind == kTieRodKind) return nullptr;
  return e.material >= 1 && e.material <= model.materials.count ? &model.materials[e.material] : nullptr;
}

const std::vector<int>& CodeModel::EndsAt(int node) const {
  if (node < 1 || static_cast<std::size_t>(node) >= ends_.size()) return NoIndexes();
  return ends_[static_cast<std::size_t>(node)];
}

const std::vector<int>& CodeModel::ItemRowsAt(int node) const {
  if (node < 1 || static_cast<std::size_t>(node) >= itemRows_.size()) return NoIndexes();
  return itemRows_[static_cast<std::size_t>(node)];
}

int CodeModel::NodeOfRow(int row) const {
  // A row outside the table, 0 included, gives 0, the same answer as a row without a node.
  return row >= 1 && static_cast<std::size_t>(row) < rowNodes_.size() ? rowNodes_[static_cast<std::size_t>(row)] : 0;
}

const std::vector<int>& CodeModel::BranchSifRowsAt(int node) const {
  if (node < 1 || static_cast<std::size_t>(node) >= branchRows_.size()) return NoIndexes();
  return branchRows_[static_cast<std::size_t>(node)];
}

namespace {

// The section at the node that `better` prefers; the first found on a tie.
template <typename Better>
int PickSectionAtNode(const CodeModel& cm, int node, Better better) {
  // found holds a section record number, with 0 meaning none yet. Valid records start at 1, so the
  // first element that has a section always takes it.
  int found = 0;
  for (int index : cm.EndsAt(node)) {
    const AnalysisElement& e = cm.Element(index);
    if (cm.SectionOf(e) == nullptr) continue;
    // better is a strict comparison, so an equal candidate never replaces the current one. Two
    // ends that both have an outside diameter of 168.3 keep the section of the earlier element.
    if (found == 0 || better(cm.model.sections[e.section], cm.model.sections[found])) found = e.section;
  }
  return found;
}

}  // namespace

int LargestSectionAtNode(const CodeModel& cm, int node) {
  return PickSectionAtNode(cm, node, [](const PipeSection& a, const PipeSection& b) {
    return a.outsideDiameter > b.outsideDiameter;
  });
}

int SmallestSectionAtNode(const CodeModel& cm, int node) {
  const int found = PickSectionAtNode(cm, node, [](const PipeSection& a, const PipeSection& b) {
    return a.outsideDiameter < b.outsideDiameter;
  });
  // The fallback applies only when no pipe element at the node has a section. It then looks up, by
  // name, the section that the node's creating row names. A node or row out of range gives 0.
  if (found != 0 || node < 1 || node > cm.model.nodes.count) return found;
  const int row = cm.model.nodes[node].row;
  if (row < 1 || row > cm.model.rowCount) return 0;
  return FindSectionByName(cm.model.sections, cm.model.row(row).section);
}

int ThinnestSectionAtNode(const CodeModel& cm, int node) {
  return PickSectionAtNode(cm, node, [](const PipeSection& a, const PipeSection& b) {
    return a.thickness < b.thickness;
  });
}

const BranchSif* FindBranchItemAtNode(const CodeModel& cm, int node) {
  // Rows are scanned in row order and the first qualifying row wins. A row whose item is not a
  // BranchSif is skipped.
  for (int row : cm.BranchSifRowsAt(node)) {
    const auto* item = dynamic_cast<const BranchSif*>(cm.model.row(row).item.get());
    if (item == nullptr) continue;
    const int type = item->type;
    if (type == 1 || type == 2 || type == 3 || type == 9) return item;
    // Types 4 to 6 count only when Use B31J is set. Without it such a row is passed over, and a
    // later row may still match.
    if (cm.settings.useB31J && type >= 4 && type <= 6) return item;
  }
  return nullptr;
}

std::string B31jGapAtNode(const CodeModel& cm, int node, const BranchSif& item) {
  // The header is the section with the largest outside diameter at the node, and the branch the
  // one with the smallest. Where every end shares one section, both name the same record.
  const int header = LargestSectionAtNode(cm, node), branch = SmallestSectionAtNode(cm, node);
  // Returns empty rather than a reason when the option is off or a section is missing. Callers
  // that take empty to mean covered must test those conditions separately, as B31jCoversNode does.
  if (!cm.settings.useB31J || header == 0 || branch == 0) return {};
  // A type outside 1 to 6, such as 9, gets a notice naming the type through BranchTypeName.
  if (item.type < 1 || item.type > 6) return CFormat("'%s' is not one of B31J's types", BranchTypeName(item.type));
  const PipeSection& h = cm.model.sections[header];
  const PipeSection& b = cm.model.sections[branch];
  const BranchGeometry g{h.thickness, h.outsideDiameter, b.thickness, b.outsideDiameter, item.type, item.dimension1};
  // Requires positive wall thicknesses and diameters larger than those walls. The negated form
  // also rejects NaN values.
  if (!(g.T > 0.0 && g.t > 0.0 && g.D > g.T && g.d > g.t)) return "its header or branch has no wall";
  const BranchRatios q = RatiosOf(g);
  // The limits are tested in order and only the first one exceeded is reported. A gamma of 54.3
  // gives "R/T 54.3 above 50" even when beta is also above 1.
  if (q.gamma > 50.0) return CFormat("R/T %.1f above 50", q.gamma);
  if (q.beta > 1.0) return CFormat("r/R %.3f above 1", q.beta);
  if (q.r / g.t > 50.0) return CFormat("r/t %.1f above 50", q.r / g.t);
  // The t/T limit of 1.2 applies only to types 1, 4 and 5.
  const bool teeFormula = item.type == 1 || item.type == 4 || item.type == 5;
  if (teeFormula && q.tau > 1.2) return CFormat("t/T %.2f above 1.2", q.tau);
  return {};
}

bool B31jCoversNode(const CodeModel& cm, int node) {
  if (!cm.settings.useB31J) return false;
  const BranchSif* item = FindBranchItemAtNode(cm, node);
  // The && chain stops at the first false term. B31jGapAtNode is therefore reached only with an
  // item of type 1 to 6 and both sections present, where an empty result means the node is
  // covered.
  return item != nullptr && item->type >= 1 && item->type <= 6 && LargestSectionAtNode(cm, node) != 0 &&
         SmallestSectionAtNode(cm, node) != 0 && B31jGapAtNode(cm, node, *item).empty();
}

bool NodeHasCodeBranchSif(const CodeModel& cm, int node) {
  // Only a node that itself has a Branch SIF row qualifies; this test does not look at nodes
  // merged with it.
  if (!cm.IsBranchPoint(node)) return false;
  const BranchSif* item = FindBranchItemAtNode(cm, node);
  if (item == nullptr) return false;
  if (B31jCoversNode(cm, node)) return true;
  const int code = cm.settings.code;
  // Under these codes a type 9 item qualifies, and types 1 to 3 also qualify for codes 11, 101 and
  // 201. Every other code depends on B31J coverage alone.
  const bool connectionCodes = code == 1 || code == 7 || code == 8 || code == 15 || IsClass2Or3Code(code);
  if (!connectionCodes) return false;
  return item->type == 9 || (IsClass2Or3Edition2015(code) && item->type <= 3);
}
