// The 2D drawing layer's primitives, arrows and scale (see Drawing2D.h).
// The view extents and keeping a rectangle in view are in ViewExtents.cpp.
#include "model/Drawing2D.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

#include "platform/Gdi.h"
#include "services/AppPens.h"

namespace {

HDC g_GraphicsDc = nullptr;
GraphicsFileWriter* g_FileWriter = nullptr;
GraphicsTextMetrics g_TextMetrics;

// True while any of the EPS, DXF or HPGL file outputs is on; every primitive then either goes to
// the installed writer or draws nothing, and never touches a device context.
bool FileOutput() { return EpsOutput || DxfOutput || PltOutput; }

// The writer of the open file output; null when its flag is set but no
// writer was installed (nothing is written then).
GraphicsFileWriter* Writer() { return FileOutput() ? g_FileWriter : nullptr; }

// The printer's context replaces the window's for as long as PrintingOutput is set; either may be
// null, and every device path checks for that before drawing.
HDC Device() { return PrintingOutput ? g_PrinterDc : g_GraphicsDc; }

// A non-finite value becomes 0 and anything else is clamped to ±1e9 before the cast, so a point
// far off the view cannot overflow int (3e12 gives 1000000000); the cast truncates toward zero.
int Truncate(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(value, -1.0e9, 1.0e9));
}

// Out-codes of the clipping: 1 above, 2 below, 4 right, 8 left.
int OutCode(float x, float y) {
  // The view is in drawing units with y growing upward (top above bottom); a point lying exactly
  // on a border gets no bit, so it counts as inside.
  int code = 0;
  if (y > ViewWindow.top) code |= 1;
  if (y < ViewWindow.bottom) code |= 2;
  if (x > ViewWindow.right) code |= 4;
  if (x < ViewWindow.left) code |= 8;
  return code;
}

// A file writer's line: clipped for HPGL and DXF, as it is for EPS.
void WriterLine(GraphicsFileWriter& writer, float x1, float y1, float x2, float y2) {
  // The coordinates are copies, so clipping never moves the caller's points; an EPS line goes to
  // the writer whole, while a DXF or HPGL line wholly outside is dropped and a crossing one is cut
  // at the border.
  if (!EpsOutput && !ClipLineToView(x1, y1, x2, y2)) return;
  writer.Line(x1, y1, x2, y2);
}

// The point of a cubic Bezier at t, one coordinate.
float BezierAt(const float p[4], float t) {
  // Power form of the curve, evaluated by Horner's rule; for p = {0, 1, 2, 3} it gives c = 3, b =
  // 0, a = 0, so the point is 3t and t = 0.5 gives 1.5.
  const float c = 3.0f * (p[1] - p[0]);
  const float b = 3.0f * (p[2] - p[1]) - c;
  const float a = p[3] - p[0] - c - b;
  return ((a * t + b) * t + c) * t + p[0];
}

// Where the label of an arrow goes: its lower left corner.
void ArrowLabelPosition(float tipX, float tipY, float ux, float uy, float width, float height, float& x, float& y) {
  // An arrow pointing right puts the label LabelOffsetX beyond its tip; one pointing left ends the
  // label that far before the tip; a vertical one centres it, above an upward tip or a full text
  // height below a downward one.
  if (ux > 0.0f) {
    x = tipX + LabelOffsetX;
    y = tipY - LabelOffsetY;
  } else if (ux < 0.0f) {
    x = tipX - (LabelOffsetX + width);
    y = tipY - LabelOffsetY;
  } else {
    x = tipX - width / 2.0f;
    y = uy > 0.0f ? tipY + LabelOffsetY : uy < 0.0f ? tipY - height : tipY - LabelOffsetY;
  }
}

}  // namespace

// The writer is not owned here; it must stay alive for as long as a file output flag is set.
void SetGraphicsFileWriter(GraphicsFileWriter* writer) { g_FileWriter = writer; }

void SetGraphicsDc(HDC dc) { g_GraphicsDc = dc; }
HDC GraphicsDc() { return g_GraphicsDc; }

// The label offsets are derived from these metrics, so they are recomputed on each change.
void SetGraphicsTextMetrics(const GraphicsTextMetrics& metrics) {
  g_TextMetrics = metrics;
  ComputeLabelOffsets();
}

// Offset from the view's left edge times pixels per unit, rounded by +0.5; with left 0 and scale
// 2, x = 10.3 gives 21.1, so 21. PixelY flips the axis: with bottom 0, scale 2 and a 400 px view,
// y = 10 gives row 380.
int PixelX(float x) { return Truncate((double(x) - ViewWindow.left) * GraphicsScale + 0.5); }
int PixelY(float y) { return ViewHeightPx - Truncate((double(y) - ViewWindow.bottom) * GraphicsScale + 0.5); }

namespace {

// Whether a pen draws in dots or dashes: the files draw its lines dashed,
// whichever role it has (hidden lines, a bend's tangents beside its arc, a
// deflected shape), as the window and the printed page do.
bool BrokenPen(HGDIOBJ pen) {
  if (pen == nullptr) return false;
  // The shared dotted grey pen is recognised by identity before its style is read.
  if (pen == Pens().dottedGreyPen) return true;
  LOGPEN record{};
  // Anything that is not a plain pen, or whose record cannot be read, counts as solid.
  if (GetObjectType(pen) != OBJ_PEN || GetObject(pen, sizeof record, &record) == 0) return false;
  const UINT style = record.lopnStyle & PS_STYLE_MASK;
  return style == PS_DOT || style == PS_DASH || style == PS_DASHDOT || style == PS_DASHDOTDOT;
}

}  // namespace

HGDIOBJ SelectPen2(HGDIOBJ pen) {
  // With a writer installed a pen only sets its line type; null is returned because no device
  // object was replaced, so a caller restoring the old pen gets nothing to select.
  if (GraphicsFileWriter* writer = Writer()) {
    writer->LineType(BrokenPen(pen));
    return nullptr;
  }
  // While PenLocked is set, the pen already on the device stays in place.
  if (FileOutput() || PenLocked || Device() == nullptr || pen == nullptr) return nullptr;
  return SelectObject(Device(), pen);
}

HGDIOBJ SelectBrush2(HGDIOBJ brush) {
  if (FileOutput() || PenLocked || Device() == nullptr || brush == nullptr) return nullptr;
  return SelectObject(Device(), brush);
}

void SetTextColour2(COLORREF colour) {
  if (FileOutput() || PenLocked || Device() == nullptr) return;
  SetTextColor(Device(), colour);
}

void DrawLine2(float x1, float y1, float x2, float y2) {
  if (GraphicsFileWriter* writer = Writer()) return WriterLine(*writer, x1, y1, x2, y2);
  if (FileOutput() || Device() == nullptr) return;
  MoveToEx(Device(), PixelX(x1), PixelY(y1), nullptr);
  LineTo(Device(), PixelX(x2), PixelY(y2));
}

void DrawText2(float x, float y, const std::string& text) {
  if (GraphicsFileWriter* writer = Writer()) return writer->Text(x, y, text);
  if (FileOutput() || Device() == nullptr) return;
  TextOut(Device(), PixelX(x), PixelY(y), text.c_str(), static_cast<int>(text.size()));
}

void DrawRectangle2(float x1, float y1, float x2, float y2) {
  // The writer gets the four sides directly, without going through WriterLine, so they are not
  // clipped.
  if (GraphicsFileWriter* writer = Writer()) {
    writer->Line(x1, y1, x2, y1);
    writer->Line(x2, y1, x2, y2);
    writer->Line(x2, y2, x1, y2);
    writer->Line(x1, y2, x1, y1);
    return;
  }
  if (FileOutput() || Device() == nullptr) return;
  // y2 is taken as the upper edge; the +1 is there because GDI's Rectangle stops short of its
  // right coordinate, and it brings x2's column in.
  Rectangle(Device(), PixelX(x1), PixelY(y2), PixelX(x2) + 1, PixelY(y1));
}

void DrawMark2(float x, float y) {
  if (GraphicsFileWriter* writer = Writer()) return writer->Mark(x, y);
  if (FileOutput() || Device() == nullptr) return;
  const int half = MarkSizePx / 2;
  const int left = PixelX(x) - half, top = PixelY(y) - half;
  // A metafile gets a Rectangle drawn with the current pen and brush; any other device has the
  // square filled with PatBlt using the selected brush.
  if (MetafileOutput)
    Rectangle(Device(), left, top, left + MarkSizePx, top + MarkSizePx);
  else
    PatBlt(Device(), left, top, MarkSizePx, MarkSizePx, PATCOPY);
}

void DrawEllipse2(float x, float y, float r) {
  if (FileOutput()) {
    // The writers draw no curves of their own: sixteen chords keep the
    // circle (a guide's ring, a node mark) in the file.
    constexpr int kChords = 16;
    // The chords start at angle 0, at (x + r, y), and each spans 22.5 degrees; the sixteenth ends
    // back at the start, and every chord passes through DrawLine2, so DXF and HPGL clip it.
    float lastX = x + r, lastY = y;
    for (int step = 1; step <= kChords; ++step) {
      const float angle = 6.2831853f * static_cast<float>(step) / kChords;
      const float nextX = x + r * std::cos(angle), nextY = y + r * std::sin(angle);
      DrawLine2(lastX, lastY, nextX, nextY);
      lastX = nextX;
      lastY = nextY;
    }
    return;
  }
  if (Device() == nullptr) return;
  Ellipse(Device(), PixelX(x - r), PixelY(y + r), PixelX(x + r), PixelY(y - r));
}

void DrawBezier2(const float xs[4], const float ys[4]) {
  // EPS keeps the curve itself; with no writer installed, nothing is drawn.
  if (EpsOutput) {
    if (g_FileWriter != nullptr) g_FileWriter->Bezier(xs, ys);
    return;
  }
  if (FileOutput()) {
    float lastX = xs[0], lastY = ys[0];
    // Eight chords at t = 0.125, 0.25, …, 1 follow the curve from xs[0] to xs[3], which t = 1
    // reaches exactly.
    for (int step = 1; step <= 8; ++step) {
      const float t = static_cast<float>(step) * 0.125f;
      const float x = BezierAt(xs, t), y = BezierAt(ys, t);
      DrawLine2(lastX, lastY, x, y);
      lastX = x;
      lastY = y;
    }
    return;
  }
  if (Device() == nullptr) return;
  POINT points[4];
  for (int i = 0; i < 4; ++i) points[i] = POINT{PixelX(xs[i]), PixelY(ys[i])};
  PolyBezier(Device(), points, 4);
}

void ArrowHead2(float x, float y, float ux, float uy, bool doubled) {
  if (GraphicsFileWriter* writer = Writer()) return writer->ArrowHead(x, y, ux, uy, doubled);
  if (FileOutput() || Device() == nullptr) return;
  // The head's length and width are in pixels and are turned into drawing units: the tip sits at
  // (x, y), and the base corners sit one head length back along the direction, half a width to
  // each side along (-uy, ux).
  const float back = ArrowHeadLength / GraphicsScale;
  const float half = ArrowHeadWidth * 0.5f / GraphicsScale;
  const float baseX = x - ux * back, baseY = y - uy * back;
  POINT corners[3] = {{PixelX(x), PixelY(y)},
                      {PixelX(baseX - uy * half), PixelY(baseY + ux * half)},
                      {PixelX(baseX + uy * half), PixelY(baseY - ux * half)}};
  Polygon(Device(), corners, 3);
  if (!doubled) return;
  // The second head is moved back by the head length plus 2 pixels; y is added because pixel rows
  // run downward. ux = 1 with a 6 px head moves it 8 px to the left.
  const int shiftX = Truncate((ArrowHeadLength + 2.0f) * ux);
  const int shiftY = Truncate((ArrowHeadLength + 2.0f) * uy);
  for (POINT& corner : corners) {
    corner.x -= shiftX;
    corner.y += shiftY;
  }
  Polygon(Device(), corners, 3);
}

void TextExtent2(const std::string& text, float& width, float& height) {
  const float characters = static_cast<float>(text.size());
  // File outputs estimate the size from the character count and convert it to drawing units: four
  // characters of HPGL at scale 1 are 0.36 wide and 0.1 high.
  if (PltOutput) {
    width = characters * 0.09f / GraphicsScale;
    height = 0.1f / GraphicsScale;
    return;
  }
  if (DxfOutput) {
    width = characters * 0.07f / GraphicsScale;
    height = 0.09f / GraphicsScale;
    return;
  }
  if (EpsOutput) {
    // The file's 9 point Helvetica: about half its size per character.
    width = characters * 5.0f / GraphicsScale;
    height = 9.0f / GraphicsScale;
    return;
  }
  // Without a device the size falls back to average width times characters by ascent; with one,
  // GetTextExtentPoint32 overwrites it.
  SIZE size{static_cast<LONG>(characters * g_TextMetrics.averageWidth), g_TextMetrics.ascent};
  if (HDC dc = Device()) GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  width = static_cast<float>(size.cx) / GraphicsScale;
  height = static_cast<float>(size.cy) / GraphicsScale;
}

bool ClipLineToView(float& x1, float& y1, float& x2, float& y2) {
  // The slope is taken once from the original ends; it still holds after an end moves, because the
  // end moves along the same line.
  const float dx = x2 - x1, dy = y2 - y1;
  int code1 = OutCode(x1, y1), code2 = OutCode(x2, y2);
  // Each pass puts one end on a border, so four passes settle any line.
  for (int pass = 0; pass < 8; ++pass) {
    if ((code1 & code2) != 0) return false;
    if (code1 == 0 && code2 == 0) return true;
    // The swap makes code1 always the end lying outside.
    if (code1 == 0) {
      std::swap(x1, x2);
      std::swap(y1, y2);
      std::swap(code1, code2);
    }
    // dy cannot be zero here: y1 is above the top, and y2 is not (or both codes would share the
    // bit), so the division is defined; the same holds for dx in the side cases.
    if (code1 & 1) {
      x1 += (ViewWindow.top - y1) * dx / dy;
      y1 = ViewWindow.top;
    } else if (code1 & 2) {
      x1 += (ViewWindow.bottom - y1) * dx / dy;
      y1 = ViewWindow.bottom;
    } else if (code1 & 4) {
      y1 += (ViewWindow.right - x1) * dy / dx;
      x1 = ViewWindow.right;
    } else {
      y1 += (ViewWindow.left - x1) * dy / dx;
      x1 = ViewWindow.left;
    }
    code1 = OutCode(x1, y1);
  }
  // Once the passes run out, the line is kept only if both ends are inside.
  return (code1 | code2) == 0;
}

void DrawArrow2(float x1, float y1, float x2, float y2, int style) {
  const float dx = x2 - x1, dy = y2 - y1;
  const float length = std::hypot(dx, dy);
  // A zero or NaN length draws nothing, which also keeps the divisions below defined.
  if (!(length > 0.0f)) return;
  const float ux = dx / length, uy = dy / length;
  // head is the fraction of the arrow its head takes: 100 units long with a 6 px head at scale 1
  // gives 0.06, so the default shaft stops at 94. Style 1 puts the head at the start, style 2
  // doubles it at the end, style 3 doubles it at the start, and style 4 puts one at each end.
  const float head = ArrowHeadLength / GraphicsScale / length;
  const float f = 1.0f - head;
  switch (style) {
    case 1:
      // x2 - dx*f equals x1 + dx*head, so the shaft stops at the base of the head drawn at the
      // start.
      DrawLine2(x2, y2, x2 - dx * f, y2 - dy * f);
      ArrowHead2(x1, y1, -ux, -uy, false);
      return;
    case 2:
      // The shaft stops two head lengths short, leaving room for the doubled head.
      DrawLine2(x1, y1, x1 + dx * (1.0f - 2.0f * head), y1 + dy * (1.0f - 2.0f * head));
      ArrowHead2(x2, y2, ux, uy, true);
      return;
    case 3:
      DrawLine2(x1, y1, x2, y2);
      ArrowHead2(x1, y1, -ux, -uy, true);
      return;
    case 4:
      DrawLine2(x1, y1, x2, y2);
      ArrowHead2(x1, y1, -ux, -uy, false);
      ArrowHead2(x2, y2, ux, uy, false);
      return;
    default:
      DrawLine2(x1, y1, x1 + dx * f, y1 + dy * f);
      ArrowHead2(x2, y2, ux, uy, false);
      return;
  }
}

void DrawArrowFrom2(float x, float y, float ux, float uy, float lengthPx, int style) {
  // lengthPx is in pixels and becomes drawing units here.
  DrawArrow2(x, y, x + ux * lengthPx / GraphicsScale, y + uy * lengthPx / GraphicsScale, style);
}

namespace {

// Where the label of an arrow from (x, y) stands: its baseline start and
// its extent.
struct ArrowLabelBox {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};
ArrowLabelBox ArrowLabelAt(float x, float y, float ux, float uy, float lengthPx, const std::string& text) {
  // A nearly axial arrow counts as axial, so its label sits centred on it.
  if (std::fabs(ux) < 0.05f) ux = 0.0f;
  if (std::fabs(uy) < 0.05f) uy = 0.0f;
  const float tipX = x + ux * lengthPx / GraphicsScale, tipY = y + uy * lengthPx / GraphicsScale;
  ArrowLabelBox box;
  TextExtent2(text, box.width, box.height);
  ArrowLabelPosition(tipX, tipY, ux, uy, box.width, box.height, box.x, box.y);
  return box;
}

}  // namespace

void DrawArrowLabel2(float x, float y, float ux, float uy, float lengthPx, const std::string& text) {
  const ArrowLabelBox box = ArrowLabelAt(x, y, ux, uy, lengthPx, text);
  DrawText2(box.x, box.y, text);
}

void DrawLabelledArrow2(float x, float y, float ux, float uy, float lengthPx, int style, const std::string& text) {
  DrawArrowFrom2(x, y, ux, uy, lengthPx, style);
  DrawArrowLabel2(x, y, ux, uy, lengthPx, text);
}

void LabelledArrowExtendRect(float x, float y, float ux, float uy, float lengthPx, int, const std::string& text,
                             Rect2& rect) {
  // The style does not affect the box: it covers the start, a square of half the head's width
  // around the tip, and the label.
  const float tipX = x + ux * lengthPx / GraphicsScale, tipY = y + uy * lengthPx / GraphicsScale;
  // The head is as wide on both sides of the tip as it is across the shaft.
  const float half = ArrowHeadWidth * 0.5f / GraphicsScale;
  const ArrowLabelBox box = ArrowLabelAt(x, y, ux, uy, lengthPx, text);
  Rect2Extend(rect, x, y);
  Rect2Extend(rect, tipX - half, tipY - half);
  Rect2Extend(rect, tipX + half, tipY + half);
  Rect2Extend(rect, box.x, box.y);
  Rect2Extend(rect, box.x + box.width, box.y + box.height);
}

void Rect2Draw(const Rect2& rect) {
  // Unlike DrawRectangle2, each side goes through DrawLine2, so file output clips it.
  DrawLine2(rect.xmin, rect.ymin, rect.xmax, rect.ymin);
  DrawLine2(rect.xmax, rect.ymin, rect.xmax, rect.ymax);
  DrawLine2(rect.xmax, rect.ymax, rect.xmin, rect.ymax);
  DrawLine2(rect.xmin, rect.ymax, rect.xmin, rect.ymin);
}

void Quad2Draw(const Quad2& quad) {
  // (i + 1) % 4 closes the outline from the last corner back to the first.
  for (int i = 0; i < 4; ++i) DrawLine2(quad.x[i], quad.y[i], quad.x[(i + 1) % 4], quad.y[(i + 1) % 4]);
}

void Triangle2Draw(const Triangle2& triangle) {
  for (int i = 0; i < 3; ++i)
    DrawLine2(triangle.x[i], triangle.y[i], triangle.x[(i + 1) % 3], triangle.y[(i + 1) % 3]);
}

bool RectIntersectsView(const Rect2& rect) {
  return Rect2Meets(rect, ViewWindow.left, ViewWindow.right, ViewWindow.bottom, ViewWindow.top);
}

bool RectIntersectsDrawingArea(const Rect2& rect) {
  return Rect2Meets(rect, PaintArea.left, PaintArea.right, PaintArea.bottom, PaintArea.top);
}

void SetGraphicsScale(float scale) {
  // A scale that is not a positive number would spread through every
  // coordinate of the picture.
  if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
  // Size*Px are fixed pixel counts in drawing units (scale 2 gives Size6Px = 3), and the label
  // offsets depend on the scale too, so all are redone on each scale change.
  GraphicsScale = GraphicsScaleCopy = scale;
  Size6Px = 6.0f / scale;
  Size8Px = 8.0f / scale;
  Size10Px = 10.0f / scale;
  Size12Px = 12.0f / scale;
  Size7Px = 7.0f / scale;
  Size4Px = 4.0f / scale;
  ComputeLabelOffsets();
}

void ComputeLabelOffsets() {
  // Half the average width plus 3 px, at least 6 px: width 8 gives 7, width 4 gives 5, which is
  // raised to 6. The vertical offset is half of the ascent less the internal leading, and the
  // extent of "1234" is kept as a sample for numeric labels.
  LabelOffsetX = static_cast<float>(std::max(g_TextMetrics.averageWidth / 2 + 3, 6)) / GraphicsScale;
  LabelOffsetY = static_cast<float>(g_TextMetrics.ascent - g_TextMetrics.internalLeading) / GraphicsScale * 0.5f;
  TextExtent2("1234", LabelSampleWidth, LabelSampleHeight);
}

void SetArrowSize(float basePx) {
  // With basePx 200 the head is 15 px long and 11 wide, and the arrow is 50 px.
  ArrowHeadLength = basePx * 0.075f;
  ArrowHeadWidth = basePx * 0.055f;
  ArrowLength = basePx * 0.25f;
}

// This is 4 px in drawing units as of the last SetGraphicsScale.
float SymbolMargin() { return Size4Px; }

namespace {

// The lock makes the setter and the reader copy the title one at a time; DrawGraphicsTitle only
// copies it into the buffer and draws nothing.
std::mutex g_TitleLock;
std::string g_GraphicsTitle;

}  // namespace

void DrawGraphicsTitle(std::string& buffer) {
  std::lock_guard<std::mutex> lock(g_TitleLock);
  buffer = g_GraphicsTitle;
}

void SetGraphicsTitle(const std::string& title) {
  std::lock_guard<std::mutex> lock(g_TitleLock);
  g_GraphicsTitle = title;
}
