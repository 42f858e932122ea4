// The legs at a node and the run they make; see NodeLegs.h.
#include "model/NodeLegs.h"

#include <algorithm>
#include <cmath>

#include "model/AnalysisElements.h"
#include "model/KindRecords.h"
#include "model/Model.h"
#include "model/ModelGeometry.h"
#include "model/Nodes.h"
#include "model/RowObjects.h"
#include "model/RowOperations.h"
#include "records/PipeSection.h"

namespace {

// The analysis merges nodes closer than this (AnalysisElements.cpp).
constexpr float kMergeDistance = 0.01f;
// Two legs within 0.05 pi of opposite directions are one straight run.
const double kStraightCosine = std::cos(0.95 * 3.14159265358979323846);
// Sections whose diameters differ by less than this are one size.
constexpr float kSameDiameter = 0.001f;

bool IsJoint(int kind) { return kind == 12 || kind == 13 || kind == 15; }

bool IsPipeLeg(int kind) {
  switch (kind) {
    case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 16: return true;
    default: return false;
  }
}

bool IsArc(int kind) { return kind == 4 || kind == 5 || kind == 7; }

// A rigid element (a flanged valve, a dummy leg) or an elastic element (a
// flexible coupling): no pipe, but straight on from a leg of the pipe it
// carries the run on.
bool CarriesRunOn(int kind) { return kind == 14 || kind == 15; }

LegVector Between(const NodeTable& nodes, int from, int to) {
  return {double(nodes[to].x) - nodes[from].x, double(nodes[to].y) - nodes[from].y,
          double(nodes[to].z) - nodes[from].z};
}

double Dot(const LegVector& a, const LegVector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

bool Normalise(LegVector& v) {
  const double length = std::sqrt(Dot(v, v));
  if (!(length > 0.0) || !std::isfinite(length)) return false;
  for (double& c : v) c /= length;
  return true;
}

// The centre of the arc a row's element of `kind` follows; null for a
// straight element.
const float* ArcCentre(const LayoutRow& row, int kind) {
  if (!IsArc(kind) || row.element == nullptr) return nullptr;
  if (kind == 7) {
    const JacketedBendRecord* jacketed = row.element->AsJacketedBend();
    return jacketed != nullptr ? jacketed->jacketCentre : nullptr;
  }
  const BendRecord* bend = row.element->AsBend();
  return bend != nullptr ? bend->centre : nullptr;
}

// The unit tangent at `at` into the element towards `other`: the chord of
// a straight element; for an arc, the chord less its part along the
// radius at `at` (the chord of an arc of less than half a turn lies in its
// plane and leans into it).
bool TangentInto(const Model& model, const LayoutRow& row, int kind, int at, int other, LegVector& away) {
  const NodeTable& nodes = model.nodes;
  away = Between(nodes, at, other);
  if (const float* centre = ArcCentre(row, kind)) {
    LegVector radius{double(nodes[at].x) - centre[0], double(nodes[at].y) - centre[1],
                     double(nodes[at].z) - centre[2]};
    if (Normalise(radius)) {
      const double along = Dot(away, radius);
      for (int i = 0; i < 3; ++i) away[static_cast<std::size_t>(i)] -= along * radius[static_cast<std::size_t>(i)];
    }
  }
  return Normalise(away);
}

// The element's diameter at the end that meets the node: its own where
// it has one there (a reducer's), else its section's.
float LegDiameter(const Model& model, const LayoutRow& row, int kind, bool atStart) {
  if (row.element != nullptr)
    if (const float own = row.element->EndOutsideDiameter(atStart); own > 0.0f) return own;
  std::string name = row.section;
  if (kind == 6 || kind == 7)
    if (const JacketRecord* jacket = row.element != nullptr ? row.element->AsJacket() : nullptr)
      name = jacket->jacketSection;
  const int section = FindSectionByName(model.sections, name);
  return section != 0 ? model.sections[section].outsideDiameter : 0.0f;
}

bool ValidNode(const Model& model, int index) { return index >= 1 && index <= model.nodes.count; }

// Nodes farther apart than this along any axis are never one point.
constexpr float kNearby = 0.1f;

// Whether any node a row's elements can end at is among `nodes` (without
// making its elements).
bool RowMayTouch(const Model& model, const LayoutRow& row, const std::vector<int>& nodes) {
  const auto in = [&nodes](int index) { return std::find(nodes.begin(), nodes.end(), index) != nodes.end(); };
  if (in(row.runStart) || in(row.runEnd) || in(row.startNode) || in(row.endNode)) return true;
  if (row.element == nullptr) return false;
  if (const BendRecord* bend = row.element->AsBend()) {
    if (in(bend->farNode)) return true;
    for (int index : nodes) {
      const NodeId id = model.nodes[index].id;
      if (id != 0 && (id == bend->intermediateNode1 || id == bend->intermediateNode2)) return true;
    }
  }
  if (const JacketRecord* jacket = row.element->AsJacket())
    if (in(jacket->jacketStartNode)) return true;
  if (const JacketedBendRecord* jacketed = row.element->AsJacketedBend())
    if (in(jacketed->jacketNearNode) || in(jacketed->jacketFarNode)) return true;
  if (const JacketedPipeRecord* pipe = row.element->AsJacketedPipe())
    if (in(pipe->jacketEndNode)) return true;
  return false;
}

struct RowSegment {
  int row;
  ElementSegment segment;
};

}  // namespace

std::vector<NodeLeg> LegsAtNode(const Model& model, int node) {
  std::vector<NodeLeg> legs;
  if (!ValidNode(model, node)) return legs;
  // Only rows with a node near the point can end there: the others are
  // passed over without making their elements.
  std::vector<int> near;
  const NodeRecord& here = model.nodes[node];
  for (int index = 1; index <= model.nodes.count; ++index) {
    const NodeRecord& n = model.nodes[index];
    if (std::fabs(n.x - here.x) <= kNearby && std::fabs(n.y - here.y) <= kNearby && std::fabs(n.z - here.z) <= kNearby)
      near.push_back(index);
  }
  std::vector<RowSegment> segments;
  for (int row = 1; row <= model.rowCount; ++row) {
    if (!RowMayTouch(model, model.row(row), near)) continue;
    for (const ElementSegment& s : RowElementSegments(model, row))
      if (ValidNode(model, s.node1) && ValidNode(model, s.node2) && s.node1 != s.node2) segments.push_back({row, s});
  }
  // The point: the node with every node merged or jointed to it.
  std::vector<int> point{node};
  auto inPoint = [&point](int index) { return std::find(point.begin(), point.end(), index) != point.end(); };
  for (bool grown = true; grown;) {
    grown = false;
    for (const RowSegment& r : segments) {
      const ElementSegment& s = r.segment;
      if (NodeDistance(model.nodes, s.node1, s.node2) >= kMergeDistance) continue;
      if (inPoint(s.node1) != inPoint(s.node2)) {
        point.push_back(inPoint(s.node1) ? s.node2 : s.node1);
        grown = true;
      }
    }
  }
  for (const RowSegment& r : segments) {
    const ElementSegment& s = r.segment;
    if (NodeDistance(model.nodes, s.node1, s.node2) < kMergeDistance) continue;
    for (int end = 0; end < 2; ++end) {
      const int at = end == 0 ? s.node1 : s.node2, other = end == 0 ? s.node2 : s.node1;
      if (!inPoint(at)) continue;
      const LayoutRow& row = model.row(r.row);
      NodeLeg leg;
      leg.row = r.row;
      leg.kind = s.kind;
      leg.at = at;
      leg.other = other;
      leg.startsHere = end == 0;
      leg.pipe = IsPipeLeg(s.kind);
      leg.outsideDiameter = LegDiameter(model, row, s.kind, leg.startsHere);
      if (TangentInto(model, row, s.kind, at, other, leg.away)) legs.push_back(leg);
    }
  }
  return legs;
}

namespace {

// The legs that may make the run: those of the pipe; where none reaches
// the node and not only the pipe counts, every leg but a joint's.
std::vector<int> RunCandidates(const std::vector<NodeLeg>& legs, bool pipeOnly) {
  std::vector<int> candidates;
  for (int i = 0; i < static_cast<int>(legs.size()); ++i)
    if (legs[static_cast<std::size_t>(i)].pipe) candidates.push_back(i);
  if (candidates.empty() && !pipeOnly)
    for (int i = 0; i < static_cast<int>(legs.size()); ++i)
      if (!IsJoint(legs[static_cast<std::size_t>(i)].kind)) candidates.push_back(i);
  return candidates;
}

}  // namespace

NodeRun FindNodeRun(const Model& model, int node, const std::vector<NodeLeg>& legs, bool pipeOnly) {
  NodeRun run;
  const std::vector<int> candidates = RunCandidates(legs, pipeOnly);
  if (candidates.empty()) return run;
  const auto leg = [&legs](int i) -> const NodeLeg& { return legs[static_cast<std::size_t>(i)]; };
  if (candidates.size() == 1) {
    run.fault = RunFault::None;
    run.run1 = candidates[0];
    run.axis = leg(run.run1).Drawn();
    return run;
  }
  struct Pair {
    int a, b;
    float diameter;
  };
  std::vector<Pair> pairs;
  for (std::size_t i = 0; i < candidates.size(); ++i)
    for (std::size_t j = i + 1; j < candidates.size(); ++j) {
      const NodeLeg& p = leg(candidates[i]);
      const NodeLeg& q = leg(candidates[j]);
      if (Dot(p.away, q.away) < kStraightCosine)
        pairs.push_back({candidates[i], candidates[j], std::min(p.outsideDiameter, q.outsideDiameter)});
    }
  // Without a straight pair of pipe legs, a rigid or elastic element
  // straight on from one (a valve or a coupling in the header at the tee)
  // goes on with it; the pipe leg's size is the run's.
  if (pairs.empty())
    for (int i : candidates) {
      if (!leg(i).pipe) continue;
      for (int j = 0; j < static_cast<int>(legs.size()); ++j)
        if (CarriesRunOn(leg(j).kind) && Dot(leg(i).away, leg(j).away) < kStraightCosine)
          pairs.push_back({i, j, leg(i).outsideDiameter});
    }
  if (pairs.empty()) {
    run.fault = RunFault::NoStraightRun;
    return run;
  }
  float widest = 0.0f;
  for (const Pair& p : pairs) widest = std::max(widest, p.diameter);
  std::vector<Pair> wide;
  for (const Pair& p : pairs)
    if (p.diameter >= widest - kSameDiameter) wide.push_back(p);
  if (wide.size() != 1) {
    run.fault = RunFault::TwoRuns;
    return run;
  }
  run.fault = RunFault::None;
  run.run1 = wide[0].a;
  run.run2 = wide[0].b;
  for (int i : candidates)
    if (i != run.run1 && i != run.run2) run.branches.push_back(i);
  // The sense of the run: the row that made the node, else the first row.
  const int creator = ValidNode(model, node) ? model.nodes[node].row : 0;
  const NodeLeg& first = leg(run.run1);
  const NodeLeg& second = leg(run.run2);
  const bool secondGives = second.row == creator && first.row != creator;
  run.axis = (secondGives ? second : first).Drawn();
  return run;
}

int CarrierLeg(const Model& model, int row, int node, const std::vector<NodeLeg>& legs) {
  const std::vector<int> candidates = RunCandidates(legs, false);
  const auto legOf = [&](int number) {
    for (int i : candidates)
      if (legs[static_cast<std::size_t>(i)].row == number) return i;
    return -1;
  };
  // The row, then the row that made the node; a From row by the line it
  // starts.
  std::vector<int> rows;
  const auto withLine = [&](int number) {
    if (number < 1 || number > model.rowCount) return;
    rows.push_back(number);
    if (model.row(number).elementType == ElementType::From) rows.push_back(NextElementRow(model, number));
  };
  withLine(row);
  if (ValidNode(model, node)) withLine(model.nodes[node].row);
  for (int number : rows)
    if (const int found = legOf(number); found >= 0) return found;
  // A joint of no length at the point: its own node's side.
  int found = -1;
  for (int i : candidates)
    if (legs[static_cast<std::size_t>(i)].at == node) {
      if (found >= 0) return -1;
      found = i;
    }
  return found;
}

NodeRun PipeRunAtNode(const Model& model, int node) {
  return FindNodeRun(model, node, LegsAtNode(model, node), false);
}

RunFault NozzleAxisAtNode(const Model& model, int node, float nozzleOd, LegVector& axis) {
  axis = {1.0, 0.0, 0.0};
  const std::vector<NodeLeg> legs = LegsAtNode(model, node);
  std::vector<const NodeLeg*> candidates;
  for (const NodeLeg& leg : legs)
    if (leg.pipe) candidates.push_back(&leg);
  if (candidates.empty())
    for (const NodeLeg& leg : legs)
      if (!IsJoint(leg.kind)) candidates.push_back(&leg);
  if (candidates.empty()) return RunFault::NoLeg;
  if (candidates.size() > 1) {
    const float play = std::max(kSameDiameter, 0.001f * nozzleOd);
    std::vector<const NodeLeg*> carrying;
    for (const NodeLeg* leg : candidates)
      if (std::fabs(leg->outsideDiameter - nozzleOd) <= play) carrying.push_back(leg);
    if (carrying.size() != 1) return RunFault::NoSingleLeg;
    candidates = carrying;
  }
  axis = candidates[0]->away;
  return RunFault::None;
}

std::string RunFaultText(RunFault fault) {
  switch (fault) {
    case RunFault::None: return {};
    case RunFault::NoLeg: return {};  // the message without a reason, as always
    case RunFault::NoStraightRun: return ": the pipes there meet at an angle, with no straight run through the node";
    case RunFault::TwoRuns: return ": straight runs of one size cross there, and none is the run";
    case RunFault::NoSingleLeg:
      return ": more than one pipe leaves it, and none alone has the nozzle's outside diameter";
  }
  return {};
}
