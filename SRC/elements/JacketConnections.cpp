// The jacket connections; see JacketConnections.h.
#include "elements/JacketConnections.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "elements/JacketEndCap.h"
#include "elements/Spider.h"
#include "kindbase/ElementAssembly.h"
#include "kindbase/KindList.h"
#include "model/Drawing2D.h"
#include "model/DrawingColours.h"
#include "model/GlSolids.h"
#include "model/Model.h"
#include "model/ModelGeometry.h"
#include "model/Nodes.h"
#include "model/RowDrawing.h"
#include "model/ViewProjection.h"
#include "platform/Menu.h"
#include "printing/ReportOutput.h"
#include "printing/RowDetails.h"
#include "services/Assert.h"
#include "services/ReportMode.h"

namespace {

// Command id of the popup menu's delete entry. TrackPopupMenu without TPM_RETURNCMD sends it to
// `frame` as a WM_COMMAND.
constexpr int kDeleteConnection = 126;

// Node indices run from 1 to nodes.count. 0 or anything beyond count is rejected, and the symbols
// are then hidden.
bool ValidNode(const NodeTable& nodes, int index) { return index >= 1 && index <= nodes.count; }

// Any data type other than Spider reads as "End Cap".
const char* TypeText(DataType type) { return type == DataType::Spider ? "Spider" : "End Cap"; }

// The symbols' radius: the jacket's (or the pipe's) at the row, never 0.
float SymbolRadius(const Model& model, int row) {
  // Falls back from the element's outer radius to the pipe radius, then to 1.0. This keeps the
  // symbol sizes derived from it above zero.
  float r = ElementOuterRadius(model, row);
  if (r <= 0.0f) r = PipeRadiusAtRow(model, row);
  return r > 0.0f ? r : 1.0f;
}

// The direction of the pipe the row's connection sits on, in model units.
Vec3 PipeAxis(const Model& model, const LayoutRow& row) {
  // The direction starts at zero and is filled in by ItemDirectionAtRow for this layout row.
  Vector3 direction{};
  ItemDirectionAtRow(model, row, direction);
  return {direction[0], direction[1], direction[2]};
}

// --- the list ---------------------------------------------------------------------------

class ConnectionsList : public KindListTable {
 public:
  ConnectionsList()
      : KindListTable(DataType::Spider, RowListKind::JacketConnections, "Jacket connections", "Jacket connection", 2,
                      1) {}
  std::string HeadingText(int column, int line) override {
    if (line != 0) return {};
    return column == 1 ? "Node" : column == 2 ? "Type" : "";
  }
  // List rows are mapped to layout rows; 0 means no layout row, which gives empty cells.
  std::string CellText(int row, int column, int) override {
    const int layoutRow = LayoutRowOf(row);
    if (layoutRow == 0) return {};
    const LayoutRow& target = TheModel().row(layoutRow);
    if (column == 1) return NodeNumberText(target.node);
    return column == 2 ? TypeText(target.dataType) : "";
  }
  // No dialog: a connection has nothing to edit.
  void EditCurrentItem() override {}
  // The menu appears at popupPoint with `frame` as its owner, so choosing Delete reaches the frame
  // as kDeleteConnection. The menu is destroyed once tracking returns.
  void ContextMenu() override {
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, kDeleteConnection, "&Delete jacket connection");
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, popupPoint.x, popupPoint.y, 0, frame, nullptr);
    DestroyMenu(menu);
  }
  // Writing the list as text prints the same section as the printed details.
  void WriteText() override { PrintJacketConnectionsDetails(); }
};

// A single static list, shared by the table accessor, Open and the printed section.
ConnectionsList& TheList() {
  static ConnectionsList list;
  return list;
}

}  // namespace

// For a unit x, this y is a unit vector at right angles to x. Example: x = (1,0,0) gives h = 1, y
// = (0,1,0) and z = (0,0,1). Example: x = (0,1,0) gives h = 0, below 0.0005, so y = (0,0,1) and z
// = x × y = (1,0,0).
ElementAxes FindSpiderDirection(const Model& model, int node) {
  const Vector3 direction = SpiderDirection(model, node);
  ElementAxes axes;
  axes.x = {direction[0], direction[1], direction[2]};
  const double x1 = axes.x[0], x2 = axes.x[1], x3 = axes.x[2];
  const double h = std::sqrt(x1 * x1 + x3 * x3);
  axes.y = h < 0.0005 ? Vector3d{0.0, 0.0, 1.0} : Vector3d{-x1 * x2 / h, h, -x2 * x3 / h};
  axes.z = Cross(axes.x, axes.y);
  return axes;
}

TableWindow& JacketConnectionsListTable() { return TheList(); }

// The list is offered only when it holds at least one jacket connection.
bool JacketConnectionsListOffered(const Model& model) { return model.lists[RowListKind::JacketConnections].count > 0; }

void OpenJacketConnectionsList() { TheList().Open(OpenJacketConnectionsList, nullptr); }

// Written to a file, the type is one cell. Otherwise it is text 13 wide, which matches the Type
// column width given in PrintJacketConnectionsDetails.
void JacketConnectionDetailsText(int row) {
  const char* type = TypeText(TheModel().row(row).dataType);
  if (g_ReportToFile)
    ReportPutCell(type);
  else
    ReportPutText(type, 13);
}

// The section has two columns, Node 6 wide and Type 13 wide. Each row's type comes from
// JacketConnectionDetailsText, and the CSV output has the single heading line "Node,Type".
void PrintJacketConnectionsDetails() {
  KindListPrintTable table(TheList());
  DetailsRequest request = InitDetailsRequest(kDetailsDataRows, static_cast<int>(DataType::Spider), TheList().title,
                                              {{"Node", 1, 6}, {"Type", 1, 13}}, 0, {}, {}, 1);
  request.putText = JacketConnectionDetailsText;
  request.csvHeadings = {"Node,Type"};
  PrintKindDetailsSection(TheList(), table, std::move(request));
}

// --- the symbols ---------------------------------------------------------------------

std::string Spider::CellText(int column) const { return column == 2 ? "Spider" : ""; }
std::string JacketEndCap::CellText(int column) const { return column == 2 ? "End Cap" : ""; }

// A spider's symbol is three tubes of radius 0.15 r. They run from the node out to 1.03 r, set 120
// degrees apart (0.866 is sin 60°) in the plane across the pipe axis.
void Spider::BuildSymbol(LayoutRow& row) {
  const Model& model = TheModel();
  shown = ValidNode(model.nodes, row.endNode);
  if (!shown) return;
  // The radius is taken at DispatchedRow(), not at the connection's own layout row.
  const float r = SymbolRadius(model, DispatchedRow()), R = 1.03f * r;
  const NodeRecord& node = model.nodes[row.endNode];
  SymbolFrame3 frame;
  SymbolFrame3Set(frame, {node.x, node.y, node.z}, PipeAxis(model, row));
  const float ends[3][2] = {{R, 0.0f}, {-0.5f * R, 0.866f * R}, {-0.5f * R, -0.866f * R}};
  for (int i = 0; i < 3; ++i)
    TubeSymbolFromLocal(spokes[i], frame, {0.0f, 0.0f, 0.0f}, {0.0f, ends[i][0], ends[i][1]}, 0.15f * r, true);
  // In lines: the same spokes projected, at least 8 pixels long.
  float longest = 0.0f;
  // Each tip is the screen offset from the node's projection to the projected end of a spoke. This
  // makes the 2D legs follow the current view.
  for (int i = 0; i < 3; ++i) {
    float vx = 0.0f, vy = 0.0f;
    ProjectPointToView(node.x + ends[i][0] * frame.axis2[0] + ends[i][1] * frame.axis3[0],
                       node.y + ends[i][0] * frame.axis2[1] + ends[i][1] * frame.axis3[1],
                       node.z + ends[i][0] * frame.axis2[2] + ends[i][1] * frame.axis3[2], vx, vy);
    float cx = 0.0f, cy = 0.0f;
    ProjectPointToView(node.x, node.y, node.z, cx, cy);
    tips[i][0] = vx - cx;
    tips[i][1] = vy - cy;
    longest = std::max(longest, std::hypot(tips[i][0], tips[i][1]));
  }
  // Short symbols are enlarged so the longest leg reaches Size8Px; for example, a longest leg of
  // half Size8Px doubles every tip. Longer symbols keep their size (scale 1), and a zero length
  // gives scale 0.
  const float scale = longest < Size8Px ? (longest > 0.0f ? Size8Px / longest : 0.0f) : 1.0f;
  for (auto& tip : tips) {
    tip[0] *= scale;
    tip[1] *= scale;
  }
  // When every spoke projects to zero length, the zeroed tips are replaced by three Size8Px legs
  // at 120 degrees, one pointing straight along +y.
  if (longest <= 0.0f) {  // seen end on at a point: a fixed three-legged sign
    const float signs[3][2] = {{0.0f, 1.0f}, {0.866f, -0.5f}, {-0.866f, -0.5f}};
    for (int i = 0; i < 3; ++i) {
      tips[i][0] = signs[i][0] * Size8Px;
      tips[i][1] = signs[i][1] * Size8Px;
    }
  }
  // The node's screen position anchors the 2D symbol; tips are offsets from it.
  x = node.screenX;
  y = node.screenY;
}

// Both rectangles are reset first, so a hidden symbol has empty bounds. symbolBounds covers the 2D
// legs and glBounds covers the spoke outlines.
void Spider::ComputeSymbolBounds(LayoutRow& /*row*/) {
  Rect2Reset(symbolBounds);
  Rect2Reset(glBounds);
  if (!shown) return;
  Rect2Extend(symbolBounds, x, y);
  for (const auto& tip : tips) Rect2Extend(symbolBounds, x + tip[0], y + tip[1]);
  for (const TubeSymbol& spoke : spokes) Quad2ExtendRect(spoke.outline, glBounds);
}

void Spider::Draw2D(LayoutRow& /*row*/) {
  if (!shown) return;
  SelectPen2(CurrentDrawingStyle().supportPen);
  for (const auto& tip : tips) DrawLine2(x, y, x + tip[0], y + tip[1]);
}

void Spider::DrawGl(LayoutRow& /*row*/) {
  if (!shown) return;
  // The fixed blue-grey colour is applied only when GlElementColourIsSet returns true.
  if (GlElementColourIsSet()) glColor3f(0.4f, 0.6f, 0.8f);
  for (const TubeSymbol& spoke : spokes) ElementDrawSegment(spoke);
}

// The pick areas are the spokes' outlines.
void Spider::DrawPickAreas() {
  for (const TubeSymbol& spoke : spokes) Quad2Draw(spoke.outline);
}

// An end cap is a disc of radius R = 1.02 times the symbol radius and 0.15 R thick, centred on the
// node along the pipe axis. In 2D it becomes a line across the pipe's screen direction.
void JacketEndCap::BuildSymbol(LayoutRow& row) {
  const Model& model = TheModel();
  shown = ValidNode(model.nodes, row.endNode);
  if (!shown) return;
  const float R = 1.02f * SymbolRadius(model, DispatchedRow());
  const NodeRecord& node = model.nodes[row.endNode];
  const Vec3 axis = PipeAxis(model, row);
  SymbolFrame3 frame;
  SymbolFrame3Set(frame, {node.x, node.y, node.z}, axis);
  TubeSymbolFromLocal(disc, frame, {-0.075f * R, 0.0f, 0.0f}, {0.075f * R, 0.0f, 0.0f}, R, true);
  // In lines, across the pipe's screen direction.
  float ux = 0.0f, uy = 0.0f;
  // A pipe seen end-on projects to zero length. It is then treated as horizontal (1,0), so the
  // line is drawn vertical.
  ProjectDirectionToView(axis[0], axis[1], axis[2], ux, uy);
  const float length = std::hypot(ux, uy);
  if (length > 0.0f) {
    ux /= length;
    uy /= length;
  } else {
    ux = 1.0f;
    uy = 0.0f;
  }
  // Example: a projected axis of (1,0) gives ends (sx, sy + half) and (sx, sy - half). The
  // half-length is never below Size6Px.
  const float half = std::max(R, Size6Px);
  x1 = node.screenX - uy * half;
  y1 = node.screenY + ux * half;
  x2 = node.screenX + uy * half;
  y2 = node.screenY - ux * half;
}

// The bounds are emptied first; symbolBounds spans the line's two ends and glBounds the disc
// outline.
void JacketEndCap::ComputeSymbolBounds(LayoutRow& /*row*/) {
  Rect2Reset(symbolBounds);
  Rect2Reset(glBounds);
  if (!shown) return;
  Rect2Extend(symbolBounds, x1, y1);
  Rect2Extend(symbolBounds, x2, y2);
  Quad2ExtendRect(disc.outline, glBounds);
}

void JacketEndCap::Draw2D(LayoutRow& /*row*/) {
  if (!shown) return;
  SelectPen2(CurrentDrawingStyle().supportPen);
  DrawLine2(x1, y1, x2, y2);
}

// The same fixed colour as the spider is used, applied only when GlElementColourIsSet returns
// true.
void JacketEndCap::DrawGl(LayoutRow& /*row*/) {
  if (!shown) return;
  if (GlElementColourIsSet()) glColor3f(0.4f, 0.6f, 0.8f);
  ElementDrawSegment(disc);
}

// The pick area is the disc's outline.
void JacketEndCap::DrawPickAreas() { Quad2Draw(disc.outline); }
