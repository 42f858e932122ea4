// What the code checks ask of the analysed model, gathered once: the model,
// its analysis elements, the effective code settings, and an index built
// from them of the element ends at every node and of the Branch SIF rows at
// every node. On it stand the queries that the SIFs, the stress indices,
// the branch flexibilities and the element stresses share: an element's
// section and material, the header (largest), branch (smallest) and
// thinnest section at a node, the branch item at a node and whether the
// code treats a node as a branch connection.
//
// Build one CodeModel per use (opening results, one analysis run): the
// index costs one pass over the elements, the nodes and the rows, and every
// query is then a lookup. It holds references: the model and the element list must
// outlive it and stay unchanged while it is used.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "codes/CodeSettings.h"

struct Model;
struct AnalysisElement;
struct AnalysisElementList;
struct Material;
struct PipeSection;
class BranchSif;

class CodeModel {
 public:
  CodeModel(const Model& model, const AnalysisElementList& elements, const CodeSettings& settings);
  // With the model's own effective settings.
  CodeModel(const Model& model, const AnalysisElementList& elements);

  const Model& model;
  const AnalysisElementList& elements;
  const CodeSettings settings;

  const AnalysisElement& Element(int index) const;
  int ElementCount() const;
  // Null when the element names no record (a beam names beam records).
  const PipeSection* SectionOf(const AnalysisElement& element) const;
  const Material* MaterialOf(const AnalysisElement& element) const;
  // The element indexes with an end at the node, in element order (an
  // element ending twice at one node is listed twice).
  const std::vector<int>& EndsAt(int node) const;
  // The Branch SIF rows at the node, in row order; empty when none.
  const std::vector<int>& BranchSifRowsAt(int node) const;
  // The node carries a Branch SIF row: a branch connection node.
  bool IsBranchPoint(int node) const { return !BranchSifRowsAt(node).empty(); }
  // Every row with a data item at the node, in row order.
  const std::vector<int>& ItemRowsAt(int node) const;
  // The branch point an element end at `node` belongs to: the node, or a
  // node the analysis merged with it that carries a Branch SIF (a bend's
  // arc whose lead-in has no length starts on the tee's point).
  int BranchPointOf(int node) const;
  // The index of the row's node (the first node of its id, as the node
  // table's own search finds it); 0 for a row without a node.
  int NodeOfRow(int row) const;
  // The unit normal run x branch of the tee at the node (TeeNormalAtNode),
  // found once for every node where three element ends or more meet; zero
  // where the legs make no tee.
  std::array<double, 3> TeeNormalAt(int node) const;

 private:
  std::vector<int> rowNodes_;
  std::vector<std::vector<int>> ends_;
  std::vector<std::vector<int>> branchRows_;
  std::vector<std::vector<int>> itemRows_;
  std::vector<int> branchPoints_;  // by node index, where a merged node carries the Branch SIF
  std::vector<std::array<double, 3>> teeNormals_;  // by node index
};

// Section record numbers at a node (0 none), over the pipe elements that
// end there; ties keep the first found. The smallest falls back to the
// section that the node's creating row names.
int LargestSectionAtNode(const CodeModel& cm, int node);
int SmallestSectionAtNode(const CodeModel& cm, int node);
int ThinnestSectionAtNode(const CodeModel& cm, int node);

// The item of the first Branch SIF row at the node whose type takes the
// branch rules: 1, 2, 3 or 9, and also 4, 5, 6 with "Use B31J"; null when
// none.
const BranchSif* FindBranchItemAtNode(const CodeModel& cm, int node);
// "Use B31J" covers the node's branch item: the option is set, the item
// found is one of B31J's types 1 to 6, its header and branch lie in B31J's
// range (BranchGeometryCheck) and a welding, extruded or swept tee has a
// branch no thicker than 1.2 times the header. Elsewhere the code's own
// branch rules give the node its SIFs.
bool B31jCoversNode(const CodeModel& cm, int node);
// Why "Use B31J" leaves the Branch SIF at the node to the code's own rule
// ("R/T 54.3 above 50", "'Branch conn.' is not one of B31J's types");
// empty where it covers it, where the option is off and where the node has
// no header or branch section.
std::string B31jGapAtNode(const CodeModel& cm, int node, const BranchSif& item);
// The code takes the node as a branch connection at the element ends:
// where "Use B31J" covers it (B31jCoversNode); otherwise for codes 1, 7, 8 to 11,
// 101, 201 and 15 a branch connection (type 9), and for codes 11, 101, 201
// also the tees of types 1 to 3.
bool NodeHasCodeBranchSif(const CodeModel& cm, int node);
