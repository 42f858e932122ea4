// Geometry and model queries; see the header.
#include "model/ModelGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "model/KindRecords.h"
#include "model/Model.h"
#include "model/NodeLegs.h"
#include "model/PlumbFrame.h"
#include "model/RowDrawing.h"
#include "model/RowObjects.h"
#include "model/RowOperations.h"
#include "services/Assert.h"
#include "services/General.h"
#include "services/NameTables.h"

namespace {

// The horizontal share of a unit axis below which the axis counts as plumb: for a unit x, this
// share is the sine of its lean off the vertical.
constexpr float kVerticalTolerance = 0.0005f;

// Right-handed cross product a × b; for example X × Y gives (0, 0, 1), which the frames below rely
// on to stay right-handed.
Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Node indices run 1 .. count, so 0 and negative values are rejected.
bool ValidIndex(const NodeTable& nodes, int index) { return index >= 1 && index <= nodes.count; }

// Linear search of the listed codes; an empty list gives false.
bool InCodes(int code, std::initializer_list<int> codes) {
  for (int member : codes)
    if (member == code) return true;
  return false;
}

// Types whose rows are elements with a length.
bool IsLineElement(ElementType type) {
  // The default case makes every type not listed here count as a line element.
  switch (type) {
    case ElementType::None:
    case ElementType::From:
    case ElementType::Location:
    case ElementType::Comment:
    case ElementType::HydrotestLoad:
    case ElementType::HingeJoint:
    case ElementType::BallJoint: return false;
    default: return true;
  }
}

// The direction from node `from` to node `to` when they are far enough apart.
bool DirectionBetween(const NodeTable& nodes, int from, int to, Vector3& direction) {
  // On any failure the caller's direction is left untouched, so callers set their default first.
  if (!ValidIndex(nodes, from) || !ValidIndex(nodes, to)) return false;
  const Vector3 d{nodes[to].x - nodes[from].x, nodes[to].y - nodes[from].y,
                  nodes[to].z - nodes[from].z};
  const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // Nodes closer than 0.0001 count as coincident and give no direction.
  if (length < 0.0001f) return false;
  direction = {d[0] / length, d[1] / length, d[2] / length};
  return true;
}

// Direction of an element row at one of its ends.
bool ElementDirectionAt(const NodeTable& nodes, const LayoutRow& row, int node, bool reverse,
                        Vector3& direction) {
  // Only line elements have a direction, and only at their own start or end node.
  if (!IsLineElement(row.elementType)) return false;
  if (node != row.startNode && node != row.endNode) return false;
  // Reverse matters only at the end node: there the direction points from the end node back to the
  // start. At the start node, or without reverse, it points from start to end.
  if (reverse && node == row.endNode) return DirectionBetween(nodes, row.endNode, row.startNode, direction);
  return DirectionBetween(nodes, row.startNode, row.endNode, direction);
}

// A row without an item gives 0; the caller skips such rows before comparing, and it skips nodes
// whose id is 0.
std::int32_t ConnectedNodeOf(const LayoutRow& row) { return row.item != nullptr ? row.item->ConnectedNode() : 0; }

}  // namespace

// Thread-local, so a thread that builds frames does not overwrite another thread's frame; the
// reference stays valid for the thread's life.
LocalFrame& CurrentLocalFrame() {
  thread_local LocalFrame frame;
  return frame;
}

float NodeDistance(const NodeTable& nodes, int index1, int index2) {
  return static_cast<float>(NodeDistanceDouble(nodes, index1, index2));
}

double NodeDistanceDouble(const NodeTable& nodes, int index1, int index2) {
  if (!ValidIndex(nodes, index1) || !ValidIndex(nodes, index2)) return 0.0;
  // The differences, squares and sum are taken in double, so nodes far apart do not overflow the
  // square of their distance.
  const double dx = static_cast<double>(nodes[index2].x) - nodes[index1].x;
  const double dy = static_cast<double>(nodes[index2].y) - nodes[index1].y;
  const double dz = static_cast<double>(nodes[index2].z) - nodes[index1].z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

namespace {

// -X made square to a unit x within the vertical tolerance: -X itself for
// a plumb x; for one that leans less than the tolerance, -X less its share
// along x, so that the frame stays square (-X as it is would hold a part
// of the axis, and a rigid spring across the pipe would hold it along).
Vector3 MinusXAcross(const Vector3& x) {
  // This is -X less its projection on x: -X - ((-X)·x) x = (-1 + x0², x0 x1, x0 x2). For a plumb x
  // = (0, 1, 0) it is exactly (-1, 0, 0).
  const Vector3 v{-1.0f + x[0] * x[0], x[0] * x[1], x[0] * x[2]};
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // The negated test also catches NaN; the length is zero only for x along ±X, which is never
  // plumb.
  if (!(length > 0.0f)) return {-1.0f, 0.0f, 0.0f};
  return {v[0] / length, v[1] / length, v[2] / length};
}

}  // namespace

// h is the length of x projected on the horizontal plane; zVertical picks Z or Y as the vertical.
// For example x = (0, 0, 1) with Z vertical gives h = 0, so the frame is set by the model axes.
bool FrameSetByModelAxes(const std::array<float, 3>& x, bool zVertical) {
  const float h = zVertical ? std::sqrt(x[0] * x[0] + x[1] * x[1]) : std::sqrt(x[0] * x[0] + x[2] * x[2]);
  return h < kVerticalTolerance;
}

// frame.x must already be a unit vector. The across axis comes from the vertical (or from -X when
// x is plumb), and the third axis is a cross product, keeping the frame square and right-handed.
void BuildLocalFrame(LocalFrame& frame, bool zVertical) {
  const Vector3& x = frame.x;
  if (!zVertical) {
    const float h = std::sqrt(x[0] * x[0] + x[2] * x[2]);
    if (FrameSetByModelAxes(x, zVertical))
      frame.y = MinusXAcross(x);
    else
      frame.y = {-x[0] * x[1] / h, h, -x[2] * x[1] / h};
    // Y vertical: y is the vertical made square to x, with unit length because x1² + h² = 1. For x
    // = (1, 0, 0) this gives y = (0, 1, 0) and z = x × y = (0, 0, 1).
    frame.z = Cross(frame.x, frame.y);
  } else {
    const float h = std::sqrt(x[0] * x[0] + x[1] * x[1]);
    if (FrameSetByModelAxes(x, zVertical))
      frame.z = MinusXAcross(x);
    else
      frame.z = {-x[0] * x[2] / h, -x[1] * x[2] / h, h};
    // Z vertical: z is computed first, then y = z × x. For x = (1, 0, 0) this gives z = (0, 0, 1)
    // and y = (0, 1, 0).
    frame.y = Cross(frame.z, frame.x);
  }
}

// Weight from 0 to 1 of how far x is from the vertical: 0 within 1 degree of it, 1 from 5 degrees
// on, linear in between. For example 3 degrees gives (3 - 1) / 4 = 0.5, and a horizontal pipe (90
// degrees) gives 1.
double AcrossOrientedByVertical(const Vector3& x, bool zVertical) {
  constexpr double kRiser = 1.0, kSlope = 5.0;  // degrees off the vertical
  const double h = zVertical ? std::hypot(double(x[0]), double(x[1])) : std::hypot(double(x[0]), double(x[2]));
  const double v = std::fabs(double(zVertical ? x[2] : x[1]));
  const double degrees = std::atan2(h, v) * 180.0 / std::numbers::pi;
  return std::clamp((degrees - kRiser) / (kSlope - kRiser), 0.0, 1.0);
}

void SetAxisFromNodes(LocalFrame& frame, const NodeTable& nodes, int index1, int index2,
                      bool zVertical) {
  QV_ASSERT(ValidIndex(nodes, index1) && ValidIndex(nodes, index2));
  Vector3 d{nodes[index2].x - nodes[index1].x, nodes[index2].y - nodes[index1].y,
            nodes[index2].z - nodes[index1].z};
  float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // For coincident nodes only d[0] is set to 1; the tiny remaining components stay, so x is close
  // to +X.
  if (length < 1.0e-12f) {
    length = 1.0f;  // coincident nodes: the element lies along X
    d[0] = 1.0f;
  }
  // The length is infinite when the squares overflow float; the direction is then recomputed in
  // double.
  if (std::isfinite(length)) {
    frame.x = {d[0] / length, d[1] / length, d[2] / length};
  } else {
    // Nodes too far apart for the square of their distance in float: the
    // direction is still theirs.
    const double l = std::sqrt(double(d[0]) * d[0] + double(d[1]) * d[1] + double(d[2]) * d[2]);
    frame.x = {static_cast<float>(d[0] / l), static_cast<float>(d[1] / l), static_cast<float>(d[2] / l)};
  }
  BuildLocalFrame(frame, zVertical);
}

namespace {

// The unit vector (C - P) / R from the node towards the arc's centre.
Vector3 TowardsCentre(const NodeRecord& p, const float centre[3], float radius) {
  // The result is a unit vector only when the node lies on the arc at this radius; radius must not
  // be zero.
  return {(centre[0] - p.x) / radius, (centre[1] - p.y) / radius, (centre[2] - p.z) / radius};
}

}  // namespace

// Returns 0 for a bad index or a radius that is not positive, including NaN.
float BendArcAngle(const NodeTable& nodes, int index1, int index2, const float centre[3], float radius) {
  if (!ValidIndex(nodes, index1) || !ValidIndex(nodes, index2) || !(radius > 0.0f)) return 0.0f;
  const Vector3 y = TowardsCentre(nodes[index1], centre, radius);
  const Vector3 w = TowardsCentre(nodes[index2], centre, radius);
  return AngleBetween3(y.data(), w.data());
}

// spacing is the float step at the point's largest coordinate; the length must span at least 8
// such steps. At coordinate 1.0e6 the step is 0.0625, so a length below 0.5 is refused.
bool CoordinatesHoldLength(const float point[3], float length) {
  constexpr float kSteps = 8.0f;
  const float magnitude = std::max({std::fabs(point[0]), std::fabs(point[1]), std::fabs(point[2])});
  const float spacing = std::nextafter(magnitude, std::numeric_limits<float>::infinity()) - magnitude;
  return length >= kSteps * spacing;
}

// Needs a positive angle, because the normal of the arc plane is divided by its sine: for unit y
// and w, |y × w| = sin(angle).
float BendArcGeometry(LocalFrame& frame, const NodeTable& nodes, int index1, int index2,
                      const float centre[3], float radius) {
  QV_ASSERT(radius > 0.0f);
  QV_ASSERT(ValidIndex(nodes, index1) && ValidIndex(nodes, index2));
  frame.y = TowardsCentre(nodes[index1], centre, radius);
  const Vector3 w = TowardsCentre(nodes[index2], centre, radius);
  const float angle = AngleBetween3(frame.y.data(), w.data());
  QV_ASSERT(angle > 0.0f);
  const Vector3 normal = Cross(frame.y, w);
  const float sine = std::sin(angle);
  frame.z = {normal[0] / sine, normal[1] / sine, normal[2] / sine};
  // x = y × z is the tangent at the first node, pointing along the arc towards the second. With
  // centre at the origin, nodes (1,0,0) and (0,1,0) give y = (-1,0,0), z = (0,0,1) and x =
  // (0,1,0).
  frame.x = Cross(frame.y, frame.z);
  return angle;
}

namespace {

// Without negative zeros, which read "-0.00" in a file.
Vector3 ToFloats(const LegVector& v) {
  // Adding +0.0f turns -0.0 into +0.0 and leaves every other value as it is.
  return {static_cast<float>(v[0]) + 0.0f, static_cast<float>(v[1]) + 0.0f, static_cast<float>(v[2]) + 0.0f};
}

}  // namespace

RunFault PipeAxisAtNode(const Model& model, int nodeIndex, Vector3& direction) {
  // Row 0 means no row's carried pipe is preferred, so the run axis or the first pipe leg decides.
  return CarriedAxisAtNode(model, nodeIndex, 0, direction);
}

RunFault CarriedAxisAtNode(const Model& model, int nodeIndex, int row, Vector3& direction) {
  // Every early return leaves +X in direction.
  direction = {1.0f, 0.0f, 0.0f};
  const NodeTable& nodes = model.nodes;
  if (!ValidIndex(nodes, nodeIndex)) return RunFault::NoLeg;
  std::vector<NodeLeg> legs = LegsAtNode(model, nodeIndex);
  int node = nodeIndex;
  const NodeId id = nodes[nodeIndex].id;
  // A jacket node no jacket element reaches follows its pipe node.
  if (legs.empty() && id / 100000 == 5) {
    // The pipe node's id is the jacket id less 500000; for example jacket node 500120 follows node
    // 120.
    node = FindNodeIndex(nodes, id % 100000);
    if (!ValidIndex(nodes, node)) return RunFault::NoLeg;
    legs = LegsAtNode(model, node);
  }
  const NodeRun run = FindNodeRun(model, node, legs, false);
  // -1 when no row is given, so ofRun and the carried-leg fallbacks below are skipped.
  const int carried = row != 0 ? CarrierLeg(model, row, node, legs) : -1;
  if (run.fault == RunFault::None) {
    // Along the run, in the sense of the pipe the row carries when that is
    // one of the run's legs.
    const bool ofRun = carried >= 0 && (carried == run.run1 || carried == run.run2);
    direction = ToFloats(ofRun ? legs[static_cast<std::size_t>(carried)].Drawn() : run.axis);
    return RunFault::None;
  }
  if (run.fault == RunFault::NoLeg) {
    // A point no element reaches, as a bend's own node where its tangents
    // meet: the element of the row that made it, for its symbols.
    const int creator = nodes[node].row;
    // The node's creating row must be a real row before it is read.
    if (creator >= 1 && creator <= model.rowCount &&
        ElementDirectionAt(nodes, model.row(creator), node, false, direction))
      return RunFault::None;
    direction = {1.0f, 0.0f, 0.0f};
    return RunFault::NoLeg;
  }
  // No run: the pipe the row carries.
  if (carried >= 0) {
    direction = ToFloats(legs[static_cast<std::size_t>(carried)].Drawn());
    return RunFault::None;
  }
  // Undecided: the pictures still take a leg of the pipe.
  for (const NodeLeg& leg : legs)
    if (leg.pipe) {
      direction = ToFloats(leg.Drawn());
      break;
    }
  return run.fault;
}

int ItemDirectionAtRow(const Model& model, const LayoutRow& row, Vector3& direction) {
  // The row being drawn, else found by its place in the table.
  int number = DispatchedRow();
  if (number < 1 || number > model.rowCount || &model.row(number) != &row) {
    number = 0;
    // Linear scan when the dispatched row is not this one; 0 if the row is not in the table, which
    // CarriedAxisAtNode treats as no carried row.
    for (int n = 1; n <= model.rowCount && number == 0; ++n)
      if (&model.row(n) == &row) number = n;
  }
  const RunFault fault = CarriedAxisAtNode(model, row.endNode, number, direction);
  // 0 for a found axis, -1 when no leg reaches the node, 1 for any other run fault.
  return fault == RunFault::None ? 0 : fault == RunFault::NoLeg ? -1 : 1;
}

int PipeDirectionAtNode(const Model& model, int nodeIndex, Vector3& direction, bool reverse) {
  direction = {1.0f, 0.0f, 0.0f};
  const NodeTable& nodes = model.nodes;
  if (!ValidIndex(nodes, nodeIndex)) return -1;
  // Nodes with id 0 are skipped, so no row without a connected node can match.
  if (reverse && nodes[nodeIndex].id != 0) {
    // A support's connected node points from the pipe to what holds it.
    const bool zVertical = model.options.ZVertical != 0;
    // The first row, in table order, naming this node as its connected node decides; these returns
    // are not negated by reverse.
    for (int number = 1; number <= model.rowCount; ++number) {
      const LayoutRow& row = model.row(number);
      if (!row.item || ConnectedNodeOf(row) != nodes[nodeIndex].id) continue;
      if (row.dataType == DataType::Hanger) {
        // A hanger's connection points straight down the vertical axis: -Z or -Y.
        direction = zVertical ? Vector3{0.0f, 0.0f, -1.0f} : Vector3{0.0f, -1.0f, 0.0f};
        return 0;
      }
      if ((row.dataType == DataType::SkewedRestraint || row.dataType == DataType::LimitStop) &&
          DirectionBetween(nodes, nodeIndex, row.endNode, direction))
        return 0;
    }
  }
  const RunFault fault = PipeAxisAtNode(model, nodeIndex, direction);
  // Negation also applies to the +X default left on failure.
  if (reverse) direction = {-direction[0], -direction[1], -direction[2]};
  return fault == RunFault::None ? 0 : fault == RunFault::NoLeg ? -1 : 1;
}

void ComputeModelViewExtents(Model& model) {
  GraphicsSettings& view = model.graphics;
  const Vector3 eye = view.viewDirection;
  const double length = std::sqrt(double(eye[0]) * eye[0] + double(eye[1]) * eye[1] + double(eye[2]) * eye[2]);
  // Without nodes, or with a zero or non-finite view direction, the extents default to ±12.
  if (model.nodes.count == 0 || !(length > 0.0) || !std::isfinite(length)) {
    view.extentLeft = view.extentBottom = -12.0f;
    view.extentRight = view.extentTop = 12.0f;
    return;
  }
  const bool zVertical = model.options.ZVertical != 0;
  Vector3 up{0.0f, 1.0f, 0.0f};
  // The up vector must not be parallel to the view, or across = forward × up would be zero and its
  // division below would fail; looking along the vertical takes -X (Z vertical) or -Z (Y vertical)
  // instead.
  if (zVertical)
    up = std::hypot(eye[0], eye[1]) >= 1e-12 ? Vector3{0.0f, 0.0f, 1.0f} : Vector3{-1.0f, 0.0f, 0.0f};
  else if (std::hypot(eye[0], eye[2]) < 1e-12)
    up = {0.0f, 0.0f, -1.0f};
  // Looking from the eye at the origin: forward f = -eye, across s = f x up,
  // screen up u = s x f.
  const Vector3 forward{static_cast<float>(-eye[0] / length), static_cast<float>(-eye[1] / length),
                        static_cast<float>(-eye[2] / length)};
  Vector3 across = Cross(forward, up);
  const float acrossLength = std::sqrt(across[0] * across[0] + across[1] * across[1] + across[2] * across[2]);
  for (float& value : across) value /= acrossLength;
  const Vector3 screenUp = Cross(across, forward);
  float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
  // Coordinates are projected about the world origin, so the extents need not contain 0 or be
  // centred.
  for (int index = 1; index <= model.nodes.count; ++index) {
    const NodeRecord& node = model.nodes[index];
    const float x = across[0] * node.x + across[1] * node.y + across[2] * node.z;
    const float y = screenUp[0] * node.x + screenUp[1] * node.y + screenUp[2] * node.z;
    // The first node seeds all four bounds, so no infinities are needed as starting values.
    left = index == 1 ? x : std::min(left, x);
    right = index == 1 ? x : std::max(right, x);
    bottom = index == 1 ? y : std::min(bottom, y);
    top = index == 1 ? y : std::max(top, y);
  }
  view.extentLeft = left;
  view.extentRight = right;
  view.extentBottom = bottom;
  view.extentTop = top;
}

// Each group tests the piping code number against a fixed list; code 0 is in none.
bool CodeGroupF(int code) { return InCodes(code, {8, 9, 10, 11, 101, 201, 15, 21}); }
bool CodeGroupG(int code) { return InCodes(code, {1, 7, 8, 9, 10, 11, 101, 201, 15, 21}); }
bool IsSwedishOrNorwegianCode(int code) { return InCodes(code, {18, 13, 14}); }
bool IsPipelineZCode(int code) { return InCodes(code, {19, 20, 22}); }
bool CodeUsesInOutPlaneSifs(int code) { return InCodes(code, {2, 3, 4, 5, 6, 16, 21}); }

// Rows 1 .. rowCount only; the template row 0 is never read.
bool ModelHasCutPipe(const Model& model) {
  for (int number = 1; number <= model.rowCount; ++number)
    if (model.row(number).elementType == ElementType::CutPipe) return true;
  return false;
}

bool ModelHasHarmonicLoads(const Model& model) {
  for (int number = 1; number <= model.rowCount; ++number)
    if (model.row(number).dataType == DataType::HarmonicLoad) return true;
  return false;
}

bool HasTimeHistoryLoads(const Model& model) {
  // Both a time step and a step count must be set before the row scan counts.
  if (model.timeHistory.timeStep == 0.0f || model.timeHistory.stepCount == 0) return false;
  for (int number = 1; number <= model.rowCount; ++number)
    if (model.row(number).dataType == DataType::TimeVaryingLoad) return true;
  return false;
}

std::vector<std::string> ClearCodeDependentData(Model& model) {
  std::vector<std::string> notes;
  // A model with a piping code loses nothing and gets no notes.
  if (model.options.PipingCode != 0) return notes;
  const char* const kWhy = ": a model of no piping code has none";
  for (int number = 1; number <= model.rowCount; ++number) {
    const DataType type = model.row(number).dataType;
    if (type != DataType::HarmonicLoad && type != DataType::TimeVaryingLoad && type != DataType::ForceSpectrumLoad)
      continue;
    // The note is built while the row still holds its data type, before ClearDataType empties it.
    notes.push_back("Row " + std::to_string(number) + ": the " + DataTypeName(static_cast<int>(type)) +
                    " was removed" + kWhy);
    ClearDataType(model, number);
  }
  // Soils are noted one by one before the table is reset, for example "Soil S1 was removed: a
  // model of no piping code has none".
  for (int index = 1; index <= model.soils.count; ++index)
    notes.push_back("Soil " + model.soils[index].name + " was removed" + kWhy);
  // Sections drop their soil names before the soil table is emptied, so none names a soil that is
  // gone.
  for (int index = 1; index <= model.sections.count; ++index) model.sections[index].soil.clear();
  ModelRecordTableReset(model.soils);
  return notes;
}

// In-place element-wise a -= b; both arrays must hold at least 6 values (12 in SubtractVector12).
void SubtractVector6(float a[6], const float b[6]) {
  for (int i = 0; i < 6; ++i) a[i] -= b[i];
}

void SubtractVector12(float a[12], const float b[12]) {
  for (int i = 0; i < 12; ++i) a[i] -= b[i];
}
