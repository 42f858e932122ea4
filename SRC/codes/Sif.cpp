// The SIF pass and the node fittings; see Sif.h. The node rules are those
// of B31.1 Table D-1 and B31.3 Appendix D (flexibility characteristic h of
// tees, io = 0.9 / h^(2/3), ii = 0.75 io + 0.25 where the code separates
// them), the ASME Class 2/3 and Nordic tables for welds and the B31J
// girth weld and threaded joint factors.
#include "codes/Sif.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "codes/BranchConnection.h"
#include "codes/CodeModel.h"
#include "elements/BranchSif.h"
#include "elements/Flange.h"
#include "elements/UserSif.h"
#include "elements/Weld.h"
#include "model/AnalysisElements.h"
#include "model/Model.h"
#include "records/Material.h"

namespace {

// Raise only ever increases a factor, so a node or end keeps the largest value any rule gives it,
// whatever order the rules run in. For example, 1.3 raised to 1.2 stays 1.3.
void Raise(float& value, double to) {
  if (value < to) value = static_cast<float>(to);
}

bool InCodes(int code, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Flange types 1 .. 7 (weld neck .. threaded); an untyped flange adds nothing.
void FlangeSifAtNode(const CodeModel& cm, NodeSifRecord& node, const Flange& flange) {
  // Slot 0 is unused so that flange types 1 to 7 index the table directly; for example, type 7
  // gives 2.3.
  static const double factors[] = {0.0, 1.0001, 1.2, 1.3, 1.3, 1.3, 1.6, 2.3};
  if (flange.type < 1 || flange.type > 7) return;
  double f = factors[flange.type];
  // Type 2 under code 17 takes 1.3 instead of the table's 1.2.
  if (flange.type == 2 && cm.settings.code == 17) f = 1.3;
  Raise(node.inPlane, f);
  Raise(node.outPlane, f);
  // Torsion is written rather than raised. When it is below f, it becomes f with B31J and 1.0
  // without it.
  if (node.torsion < f) node.torsion = cm.settings.useB31J ? static_cast<float>(f) : 1.0f;
}

// The flexibility characteristic h of the tee types at the node's header;
// 0 when the type has its rule at the element ends, or no header.
double TeeCharacteristic(const CodeModel& cm, int node, const BranchSif& item) {
  // The header is the largest section at the node. A result of 0 means there is none, so no h can
  // be formed and the node is left alone.
  const int header = LargestSectionAtNode(cm, node);
  if (header == 0) return 0.0;
  const int code = cm.settings.code;
  const double D = cm.model.sections[header].outsideDiameter, T = cm.model.sections[header].thickness;
  // r2 is the header's mean radius. For example, D 10.75 and T 0.365 give r2 = 5.1925 and T/r2 =
  // 0.0703.
  const double r2 = (D - T) / 2.0;
  switch (item.type) {
    case 1:
    // With T/r2 = 0.0703, the 4.4 coefficient gives h = 0.309.
    case 5: return (InCodes(code, {1, 3, 6, 7}) ? 3.1 : 4.4) * T / r2;
    case 2: {
      const double tr = item.dimension1;
      // dimension1 enters here as tr. When tr exceeds m·T, h is 4.05 T/r2. With m = 1.0e6, codes
      // 19, 20 and 22 practically always take the second formula.
      const double m = InCodes(code, {13, 14, 18}) ? 2.5 : InCodes(code, {19, 20, 22}) ? 1.0e6 : 1.5;
      if (m * T < tr) return 4.05 * T / r2;
      return std::pow(T + tr / 2.0, 2.5) / (std::pow(T, 1.5) * r2);
    }
    // A zero here makes BranchSifAtNode return without touching the node.
    case 3: return IsClass2Or3Edition2015(code) ? 0.0 : T / r2;
    case 4: return (code == 1 || code == 7) ? T / r2 : (1.0 + item.dimension1 / r2) * T / r2;
    case 6: return 3.3 * T / r2;
    case 7: {
      const double r = item.dimension1, se = item.dimension2;
      return (r2 + r) * std::pow(se / T, 1.5) * se / (r2 * r2);
    }
    case 8: {
      // Type 8 also needs the branch section, whose OD d sets the length limit below.
      const int branch = SmallestSectionAtNode(cm, node);
      if (branch == 0) return 0.0;
      const double d = cm.model.sections[branch].outsideDiameter, length = item.dimension2;
      double sf = item.dimension1;
      // When dimension2 is shorter than 0.5 d + 1.8 √(D·sf), the average of T and sf is used
      // instead. For example, d 4.5, D 10.75 and sf 0.5 give a limit of 2.25 + 4.17 = 6.42.
      if (length < 0.5 * d + 1.8 * std::sqrt(D * sf)) sf = (T + sf) / 2.0;
      return (std::pow(sf, 2.5) / r2) / std::pow(T, 1.5);
    }
    default: return 0.0;
  }
}

void BranchSifAtNode(const CodeModel& cm, NodeSifRecord& node, int nodeIndex, const BranchSif& item) {
  // Where B31J covers it the branch is taken at the element ends.
  if (B31jCoversNode(cm, nodeIndex)) return;
  const int code = cm.settings.code;
  const double h = TeeCharacteristic(cm, nodeIndex, item);
  // The negated test also rejects NaN. A zero, negative or non-finite h leaves the node's factors
  // unchanged.
  if (!(h > 0.0) || !std::isfinite(h)) return;
  // io = 0.9/h^(2/3) with a floor of 1.0001. For example, h = 0.309 gives h^(2/3) ≈ 0.457 and io ≈
  // 1.97.
  double io = std::max(0.9 / std::pow(h, 0.66666667), 1.0001);
  if ((code == 9 || code == 10) && (item.type == 2 || item.type == 3)) io = std::max(io, 2.1);
  double ii = io;
  // For the listed codes, every tee type except 6 splits ii from io. For example, io 1.97 gives ii
  // = 0.75·1.97 + 0.25 ≈ 1.73. All other codes keep ii = io.
  if (InCodes(code, {0, 2, 3, 4, 5, 6, 16, 21}) && item.type != 6) ii = 0.75 * io + 0.25;
  ii = std::max(ii, 1.0001);
  Raise(node.inPlane, ii);
  // Tees only raise the bending factors; torsion at the node is left as it was.
  Raise(node.outPlane, io);
}

double Limited(double value, double low, double high) { return std::min(std::max(value, low), high); }

void WeldSifAtNode(const CodeModel& cm, NodeSifRecord& node, int nodeIndex, const Weld& weld) {
  const int code = cm.settings.code;
  const bool b31j = cm.settings.useB31J;
  // The wall comes from the thinnest section at the node. With no section, T and D are 0, and weld
  // types 1 and 4 return without effect.
  const int thinnest = ThinnestSectionAtNode(cm, nodeIndex);
  const double T = thinnest != 0 ? cm.model.sections[thinnest].thickness : 0.0;
  const double D = thinnest != 0 ? cm.model.sections[thinnest].outsideDiameter : 0.0;
  const double delta = weld.mismatch;
  const bool haveWall = T > 0.0;
  double w = 0.0, wt = 1.0;
  switch (weld.type) {
    case 1:
      if (!haveWall) return;
      if (b31j) {
        // The small-mismatch test depends on the wall. For example, T 0.5 and δ 0.1 pass, giving w
        // = 0.9 + 2.7·0.2 = 1.44 and wt = max(0.45 + 0.27, 1.0001) = 1.0001.
        const bool smallMismatch = (T >= 0.237 && delta <= 0.125) || (T < 0.237 && delta <= 0.0625 && delta / T <= 0.33);
        w = smallMismatch ? Limited(0.9 + 2.7 * delta / T, 1.0001, 1.9) : 1.0001;
        wt = smallMismatch ? std::max(0.45 + 1.35 * delta / T, 1.0001) : 1.0001;
      } else if (InCodes(code, {2, 3, 4, 5, 16, 21, 17, 19, 20, 22}) || IsClass2Or3Edition2015(code)) {
        w = 1.0001;
      } else if (InCodes(code, {1, 6, 7})) {
        w = Limited(0.9 + 2.7 * delta / T, 1.0001, 1.9);
      } else if (code == 9 || code == 10) {
        // Below a 0.237 wall, code 9 scales with mismatch and code 10 with 0.094/T. Thicker walls
        // get 1.0001.
        w = T < 0.237 ? Limited(0.9 * (1.0 + (code == 9 ? 3.0 * delta / T : 0.094 / T)), 1.0001, 1.9) : 1.0001;
      } else {
        // The remaining codes give 1.8 for walls of 0.187 or less, or for mismatch above 10 % of
        // T.
        w = (T <= 0.187 || delta / T > 0.1) ? 1.8 : 1.0001;
      }
      break;
    case 2:
      if (b31j) {
        w = wt = 1.3;
      } else {
        w = InCodes(code, {1, 2, 3, 4, 5, 6, 7, 16, 19, 20, 22}) ? 1.3 : 2.1;
      }
      break;
    // Type 3 needs no wall and gives 1.3 under every code.
    case 3: w = 1.3; break;
    case 4:
      if (!haveWall) return;
      if (InCodes(code, {10, 11, 101, 201})) {
        w = 1.3 + 0.0036 * D / T + (T < 0.237 ? 0.113 / T : 0.0);
      } else {
        // For example, D 10.75, T 0.365 and δ 0.05 give 1.3 + 0.493 + 0.106 ≈ 1.899, just under
        // the 1.9 cap below.
        w = 1.3 + 3.6 * delta / T + 0.0036 * D / T;
      }
      w = std::min(w, 1.9);
      if (b31j) wt = 1.3;
      break;
    default: return;  // an untyped weld adds nothing
  }
  Raise(node.inPlane, w);
  Raise(node.outPlane, w);
  // wt stays 1.0 except with B31J, so without it this raise changes torsion only when torsion is
  // below 1.0.
  Raise(node.torsion, wt);
}

void ThreadedJointSifAtNode(const CodeModel& cm, NodeSifRecord& node) {
  Raise(node.inPlane, 2.3);
  Raise(node.outPlane, 2.3);
  // As with flanges, torsion is overwritten with 1.0 when B31J is off.
  if (cm.settings.useB31J) Raise(node.torsion, 2.3);
  else node.torsion = 1.0f;
}

// A given user value (above 0) replaces; not given keeps the computed one.
void ReplaceGiven(float& value, float user) {
  // Values between 0 and 1.0 are lifted to 1.0. Zero or a negative value keeps the computed
  // factor.
  if (user > 0.0f) value = std::max(user, 1.0f);
}

// The factors the user gives at a node: in-plane, out-of-plane, torsion.
using GivenSifs = std::array<float, 3>;

// This writes straight into element end records after ElementSifs, so given values override bend,
// reducer, tee and node factors alike. An element with both ends at the node is changed at both
// ends.
void UserSifAtNode(const CodeModel& cm, SifTables& tables, int node, const GivenSifs& user) {
  for (int index : cm.EndsAt(node)) {
    const AnalysisElement& e = cm.Element(index);
    ElementSifRecord& record = tables.elements[static_cast<std::size_t>(index)];
    for (int end = 0; end < 2; ++end) {
      if ((end == 0 ? e.node1 : e.node2) != node) continue;
      EndSifs& sifs = record.ends[static_cast<std::size_t>(end)];
      ReplaceGiven(sifs.inPlane, user[0]);
      ReplaceGiven(sifs.outPlane, user[1]);
      ReplaceGiven(sifs.torsion, user[2]);
    }
  }
}

bool IsBendKind(int kind) { return kind == 4 || kind == 5 || kind == 7; }

// Each end starts from the bend's or reducer's own values, or from the record's defaults. Where
// the end's branch point has a code branch SIF, the end is then replaced by the tee rule. Finally,
// the end is raised by the node factors at both the end node and its branch point.
ElementSifRecord ElementSifs(const CodeModel& cm, const SifTables& tables, int index) {
  const AnalysisElement& e = cm.Element(index);
  ElementSifRecord record;
  if (IsBendKind(e.kind)) {
    const EndSifs bend = BendSifs(cm, index);
    record.ends = {bend, bend};
  } else if (e.kind == 9) {
    record.ends = ReducerSifs(cm, index);
  }
  const PipeSection* section = cm.SectionOf(e);
  const Material* material = cm.MaterialOf(e);
  for (int end = 0; end < 2; ++end) {
    const int endNode = end == 0 ? e.node1 : e.node2;
    const int node = cm.BranchPointOf(endNode);
    EndSifs& sifs = record.ends[static_cast<std::size_t>(end)];
    if (section != nullptr && NodeHasCodeBranchSif(cm, node)) {
      // The fitting's own values are copied before the tee rule overwrites the triple, because the
      // bend case below needs them.
      const EndSifs own = sifs;
      SifTriple triple{sifs.inPlane, sifs.outPlane, sifs.torsion};
      // The branch or run side is chosen by comparing the element's OD at the node.
      if (ElementIsBranchAtNode(cm, node, index, section->outsideDiameter)) BranchConnectionSif(cm, tables, node, triple);
      else BranchRunSif(cm, tables, node, triple);
      sifs.inPlane = static_cast<float>(triple.inPlane);
      sifs.outPlane = static_cast<float>(triple.outPlane);
      sifs.torsion = static_cast<float>(triple.torsion);
      // A bend's arc ending at the tee is both fittings at once: the larger
      // of its own and the tee's.
      if (IsBendKind(e.kind)) {
        Raise(sifs.inPlane, own.inPlane);
        Raise(sifs.outPlane, own.outPlane);
        Raise(sifs.torsion, own.torsion);
      }
      // FRP fixes both bending factors at 2.3 after the tee rule. The node raise below can still
      // increase them.
      if (material != nullptr && material->isFrp != 0) sifs.inPlane = sifs.outPlane = 2.3f;
    }
    for (const int point : {endNode, node}) {
      // Negative or out-of-range node numbers are skipped. When the end node is its own branch
      // point, the same record is applied twice, which has no further effect.
      if (point < 0 || static_cast<std::size_t>(point) >= tables.nodes.size()) continue;
      const NodeSifRecord& at = tables.nodes[static_cast<std::size_t>(point)];
      Raise(sifs.inPlane, at.inPlane);
      Raise(sifs.outPlane, at.outPlane);
      Raise(sifs.torsion, at.torsion);
    }
  }
  return record;
}

}  // namespace

SifTables ComputeSifs(const CodeModel& cm) {
  const Model& model = cm.model;
  SifTables tables;
  // Both tables have count + 1 entries so that node and element numbers index them directly from
  // 1.
  tables.nodes.assign(static_cast<std::size_t>(model.nodes.count) + 1, NodeSifRecord{});
  tables.elements.assign(static_cast<std::size_t>(cm.ElementCount()) + 1, ElementSifRecord{});
  for (int row = 1; row <= model.rowCount; ++row) {
    const LayoutRow& r = model.row(row);
    const int node = cm.NodeOfRow(row);
    if (node == 0 || r.item == nullptr) continue;
    NodeSifRecord& sifs = tables.nodes[static_cast<std::size_t>(node)];
    switch (r.dataType) {
      case DataType::Flange: FlangeSifAtNode(cm, sifs, static_cast<const Flange&>(*r.item)); break;
      case DataType::BranchSif: BranchSifAtNode(cm, sifs, node, static_cast<const BranchSif&>(*r.item)); break;
      case DataType::Weld: WeldSifAtNode(cm, sifs, node, static_cast<const Weld&>(*r.item)); break;
      case DataType::ThreadedJoint: ThreadedJointSifAtNode(cm, sifs); break;
      default: break;
    }
  }
  // This pass must follow the node pass: ElementSifs raises ends by tables.nodes, and the tee
  // edition rules read a node's out-of-plane factor from it.
  for (int index = 1; index <= cm.ElementCount(); ++index)
    tables.elements[static_cast<std::size_t>(index)] = ElementSifs(cm, tables, index);
  // Two rows that give a factor at one node: the larger holds, so that the
  // rows' order decides nothing.
  std::map<int, GivenSifs> given;
  for (int row = 1; row <= model.rowCount; ++row) {
    const LayoutRow& r = model.row(row);
    if (r.dataType != DataType::UserSif || r.item == nullptr) continue;
    const int node = cm.NodeOfRow(row);
    if (node == 0) continue;
    const auto& user = static_cast<const UserSif&>(*r.item);
    // A new entry starts at zero, so a negative user value becomes 0 and is then ignored by
    // ReplaceGiven.
    GivenSifs& at = given[node];
    at = {std::max(at[0], user.inPlaneSif), std::max(at[1], user.outPlaneSif), std::max(at[2], user.torsionSif)};
  }
  for (const auto& [node, user] : given) UserSifAtNode(cm, tables, node, user);
  return tables;
}
