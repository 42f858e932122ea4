// Check Connections (see ConnectivityCheck.h).
#include "editing/ConnectivityCheck.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "editing/LayoutEditors.h"
#include "model/Model.h"
#include "model/RowOperations.h"
#include "platform/Window.h"
#include "services/Message.h"
#include "services/ViewRequests.h"
#include "supports/Guide.h"
#include "supports/Hanger.h"
#include "supports/LimitStop.h"
#include "supports/SkewedRestraint.h"

namespace {

// Only rows that own a node and are of a geometric kind take part in the loose-end search. None,
// From, Location, Comment and HydrotestLoad rows never do.
bool IsCheckedElement(const LayoutRow& row) {
  if (row.node == 0) return false;
  switch (row.elementType) {
    case ElementType::None:
    case ElementType::From:
    case ElementType::Location:
    case ElementType::Comment:
    case ElementType::HydrotestLoad: return false;
    default: return true;
  }
}

// A support that ties its node to another node reports that node's number here. Only these four
// support kinds are looked at, and every other row gives 0, meaning no tie.
std::int32_t ConnectedNodeOf(const LayoutRow& row) {
  if (const auto* item = dynamic_cast<const SkewedRestraint*>(row.item.get())) return item->connectedNode;
  if (const auto* item = dynamic_cast<const Hanger*>(row.item.get())) return item->connectedNode;
  if (const auto* item = dynamic_cast<const Guide*>(row.item.get())) return item->connectedNode;
  if (const auto* item = dynamic_cast<const LimitStop*>(row.item.get())) return item->connectedNode;
  return 0;
}

// Half the outside diameter of the row's section, within 0.05 .. 0.5 in.
double Tolerance(const Model& model, const LayoutRow& row) {
  const int section = FindSectionByName(model.sections, row.section);
  // A section name with no record falls back to 0.05.
  if (section < 1) return 0.05;
  // With an outside diameter of 0.6 the tolerance is 0.3; with 4.0 it is min(0.5, 2.0) = 0.5.
  return std::min(0.5, static_cast<double>(model.sections[section].outsideDiameter) / 2.0);
}

}  // namespace

namespace {

// The first element row other than `own` whose line passes through node
// `index` (number `id`) without being connected to it; 0 when none. `own`
// is the element that ends (or starts) the run there.
int TouchedElement(const Model& model, int index, std::int32_t id, int own) {
  // A node index out of range can touch nothing.
  if (index < 1 || index > model.nodes.count) return 0;
  const NodeRecord& p = model.nodes[index];
  for (int j = 1; j <= model.rowCount; ++j) {
    if (j == own) continue;
    const LayoutRow& other = model.row(j);
    if (!IsCheckedElement(other)) continue;
    // Another element that starts or ends at the node connects it, so the whole search ends with
    // 0, not just this candidate.
    if (other.runStart == index || other.runEnd == index) return 0;
    // A support tied to the node's number also counts as a connection.
    if (ConnectedNodeOf(other) != 0 && ConnectedNodeOf(other) == id) return 0;
    // A row whose run ends are not set has no line to measure against.
    if (other.runStart < 1 || other.runEnd < 1) continue;
    const NodeRecord& a = model.nodes[other.runStart];
    const NodeRecord& b = model.nodes[other.runEnd];
    const double d[3] = {double(b.x) - a.x, double(b.y) - a.y, double(b.z) - a.z};
    const double ap[3] = {double(p.x) - a.x, double(p.y) - a.y, double(p.z) - a.z};
    const double length2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    // A zero-length element has no direction, and dividing by its length would blow up.
    if (length2 < 1.0e-8) continue;
    // t places the foot of the perpendicular from p along a→b: 0 at a, 1 at b.
    const double t = (ap[0] * d[0] + ap[1] * d[1] + ap[2] * d[2]) / length2;
    // A 1% overshoot past either end is still tested. On a 100 in. element, a point 0.5 in. beyond
    // b gives t = 1.005 and is kept.
    if (t < -0.01 || t > 1.01) continue;
    double off2 = 0.0;
    // This is the squared distance from p to its foot on the line, so no square root is needed.
    for (int k = 0; k < 3; ++k) off2 += (ap[k] - t * d[k]) * (ap[k] - t * d[k]);
    const double tolerance = Tolerance(model, other);
    // Squares are compared. For a 4 in. section the tolerance is 0.5, so an offset of 0.3 (0.09 <
    // 0.25) counts as touching.
    if (off2 < tolerance * tolerance) return j;
  }
  return 0;
}

}  // namespace

// The row's end node index and its node number are what get tested; the row itself is excluded as
// `own`.
int FindTouchedElement(const Model& model, int row) {
  const LayoutRow& end = model.row(row);
  return TouchedElement(model, end.endNode, end.node, row);
}

std::vector<LooseEnd> FindLooseEnds(const Model& model) {
  std::vector<LooseEnd> ends;
  for (int r = 1; r <= model.rowCount; ++r) {
    const LayoutRow& row = model.row(r);
    // A run's start is as free as its end: a mistyped From node leaves the
    // run beside the pipe it was meant to start on.
    if (row.elementType == ElementType::From && row.node != 0) {
      // The first element of the run is passed as `own` so that the pipe the run starts on is not
      // reported against itself.
      const int first = NextElementRow(model, r);
      if (first != 0 && IsCheckedElement(model.row(first)))
        if (const int touched = TouchedElement(model, row.endNode, row.node, first)) ends.push_back({r, touched});
      continue;
    }
    if (!IsCheckedElement(row)) continue;
    const int next = NextElementRow(model, r);
    // A run ends at the last element row, or where the next From row restarts at a different node.
    // A From at the same node continues the run.
    const bool runEnds =
        next == 0 || (model.row(next).elementType == ElementType::From && model.row(next).node != row.node);
    if (!runEnds) continue;
    if (const int touched = FindTouchedElement(model, r)) ends.push_back({r, touched});
  }
  return ends;
}

void CheckConnections(HWND owner) {
  const Model& model = TheModel();
  // An empty model is not searched.
  const std::vector<LooseEnd> ends = model.rowCount == 0 ? std::vector<LooseEnd>() : FindLooseEnds(model);
  if (ends.empty()) {
    ShowInfoMessage(owner, "There are probably no bad connections.");
    return;
  }
  for (const LooseEnd& end : ends) {
    // When the row cannot be made current (a store was refused), the remaining reports are
    // dropped.
    if (!SetCurrentLayoutRow(end.row)) return;
    HighlightElementRow(end.row);
    char text[160];
    // snprintf truncates rather than overruns if the numbers are long.
    std::snprintf(text, sizeof text, "At row = %d, Node = %d\nis probably not connected to\nelement at row %d", end.row,
                  TheModel().row(end.row).node, end.touched);
    HWND foreground = GetForegroundWindow();
    // The message is parented to whatever window is in front, falling back to the owner.
    ShowInfoMessage(foreground != nullptr ? foreground : owner, text);
  }
}
