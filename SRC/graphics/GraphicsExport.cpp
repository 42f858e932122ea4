// The HPGL, DXF and EPS exports, their settings dialogs and the dispatch of
// "Print Graphics to File" (see GraphicsExport.h).
#include "graphics/GraphicsExport.h"


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "graphics/EmfFile.h"
#include "graphics/GraphicsPrinter.h"
#include "graphics/GraphicsThread.h"
#include "graphics/GraphicsWindow.h"
#include "graphics/ViewCommands.h"
#include "graphics/ViewExtents.h"
#include "model/Drawing2D.h"
#include "model/Model.h"
#include "model/RowDrawing.h"
#include "platform/CommonDialog.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/FileNames.h"
#include "platform/Gdi.h"
#include "platform/SiblingTemporary.h"
#include "records/GraphicsSettings.h"
#include "results/ShapeOverlay.h"
#include "services/DialogHelper.h"
#include "services/DialogHook.h"
#include "services/FileDialogs.h"
#include "services/Message.h"
#include "services/NumberText.h"
#include "services/ProgramContext.h"
#include "services/WindowUtilities.h"

namespace {

// --- the file -------------------------------------------------------------------------

// The file's text, built whole before anything reaches the disk; "\n"
// becomes CR LF on writing.
class FileText {
 public:
  // Bytes written as they are (else each line ends in CR LF).
  bool binary = false;
  void Put(const std::string& text) { text_ += text; }
  template <typename... Args>
  void Format(const char* format, Args... args) {
    // Each formatted piece must fit 255 characters plus the terminator. snprintf returns the
    // length it would have needed, so the min keeps the append inside the buffer, and a negative
    // result from a failed format appends nothing.
    char buffer[256];
    const int length = std::snprintf(buffer, sizeof buffer, format, args...);
    if (length > 0) text_.append(buffer, static_cast<std::size_t>(std::min<int>(length, sizeof buffer - 1)));
  }
  // Writes a new file beside the target and puts it in its place: a
  // failure leaves the target as it was. The message names the file.
  bool WriteTo(const std::string& path, const char* openMessage, std::string& error) const {
    // An export killed earlier left its temporary beside the target: gone now.
    platform::RemoveStaleTemporaries(path);
    // The temporary sits beside the target so that Commit can put it in place. If it cannot be
    // opened, the error is openMessage followed by the path on its own line.
    platform::SiblingTemporary temporary(path, 0644);
    if (!temporary.ok()) {
      error = std::string(openMessage) + "\n" + path;
      return false;
    }
    std::string bytes;
    // Reserves about one extra byte per 16 for the carriage returns; the string still grows if
    // more are needed.
    bytes.reserve(text_.size() + text_.size() / 16);
    for (char c : text_) {
      // In text mode "a\nb" becomes "a\r\nb". In binary mode, used for the metafile, every byte is
      // copied unchanged.
      if (c == '\n' && !binary) bytes += '\r';
      bytes += c;
    }
    // Commit runs only after a full write. If either step fails, the error is "Unable to write"
    // with the path, and the target is left as it was.
    if (!temporary.Write(bytes) || !temporary.Commit()) {
      error = "Unable to write " + path;
      return false;
    }
    return true;
  }

 private:
  std::string text_;
};

// --- HPGL -----------------------------------------------------------------------------

// A view point in thousandths of an inch of the drawing area.
struct PlotPoint {
  double x, y;
};
// Gives the view offset from the lower left corner times GraphicsScale (inches per view unit after
// SizesForInches) times 1000. Example: a point one unit right of ViewWindow.left, with a scale of
// 2, lands at x = 2000.
PlotPoint Plot(float x, float y) {
  return {(x - ViewWindow.left) * static_cast<double>(GraphicsScale) * 1000.0,
          (y - ViewWindow.bottom) * static_cast<double>(GraphicsScale) * 1000.0};
}

// Receives the drawing calls made while PltOutput is set and turns each into HPGL commands
// appended to the FileText.
class PlotWriter : public GraphicsFileWriter {
 public:
  explicit PlotWriter(FileText& file) : file_(file) {}
  void LineType(bool dashed) override { file_.Put(dashed ? "LT2,1,1;\n" : "LT;\n"); }
  void Line(float x1, float y1, float x2, float y2) override {
    const PlotPoint a = Plot(x1, y1), b = Plot(x2, y2);
    // Each line selects pen 1, lifts it to the start, lowers it to the end and lifts it again.
    file_.Format("SP1;PU%.2f,%.2f;PD%.2f,%.2fPU;\n", a.x, a.y, b.x, b.y);
  }
  void Text(float x, float y, const std::string& text) override {
    const PlotPoint a = Plot(x, y);
    // LB starts a label at the pen position, and byte 3 written after the text ends it. The text
    // therefore passes through PlainFileText so that no control byte reaches the label.
    file_.Format("SP1;PU%.2f,%.2f;LB", a.x, a.y);
    file_.Put(PlainFileText(text));
    file_.Put("\x03\n");
  }
  void Mark(float x, float y) override {
    // Half the side of the square in view units: 0.3 of the arrow head width in inches, divided by
    // the scale. With a width of 0.063 in, each side is about 0.038 in on paper.
    const float h = 0.3f * ArrowHeadWidth / GraphicsScale;
    Line(x - h, y - h, x + h, y - h);
    Line(x + h, y - h, x + h, y + h);
    Line(x + h, y + h, x - h, y + h);
    Line(x - h, y + h, x - h, y - h);
  }
  // (ux, uy) is the unit direction of the arrow. The tip is (x, y), and the base lies one head
  // length back, with corners w to either side along (-uy, ux). For ux = 1, uy = 0 and a tip at
  // (0, 0), the outline runs (0,0), (-length, w), (-length, -w); a doubled head repeats this one
  // length further back.
  void ArrowHead(float x, float y, float ux, float uy, bool doubled) override {
    const float length = ArrowHeadLength / GraphicsScale, w = ArrowHeadWidth * 0.5f / GraphicsScale;
    for (int head = 0; head < (doubled ? 2 : 1); ++head) {
      const float tx = x - head * length * ux, ty = y - head * length * uy;
      const float bx = tx - length * ux, by = ty - length * uy;
      Line(tx, ty, bx - w * uy, by + w * ux);
      Line(bx - w * uy, by + w * ux, bx + w * uy, by - w * ux);
      Line(bx + w * uy, by - w * ux, tx, ty);
    }
  }
  void Bezier(const float[4], const float[4]) override {}

 private:
  FileText& file_;
};

// --- DXF ------------------------------------------------------------------------------

struct DxfPoint {
  double x, y;
};
// Gives inches on the sheet, shifted half an inch from the origin so that the picture lies inside
// the 0.4 in $LIMMIN corner written in the header.
DxfPoint Dxf(float x, float y) {
  return {(x - ViewWindow.left) * static_cast<double>(GraphicsScale) + 0.5,
          (y - ViewWindow.bottom) * static_cast<double>(GraphicsScale) + 0.5};
}
// Text height in inches, written both as the header's $TEXTSIZE and with each TEXT entity.
constexpr double kDxfTextSize = 0.09;
// The footer's baseline lies this far under the border, its letters ending
// 0.01 in under it: on the lower limit of a drawing without a footer.
constexpr double kDxfFooterDrop = kDxfTextSize + 0.01;
// How far a text's descenders reach under its baseline: a third of its
// height.
constexpr double kDxfDescent = kDxfTextSize / 3.0;

// Receives the drawing calls made while DxfOutput is set and writes each as a DXF entity on the
// current layer. DxfEntities switches the layer between groups of calls.
class DxfWriter : public GraphicsFileWriter {
 public:
  explicit DxfWriter(FileText& file) : file_(file) {}
  // The layer each new entity is given. It should name a record in the LAYER table that
  // WriteDxfFile writes.
  std::string layer = "0";
  // The dash state is kept and applied to every following LINE as line type DASHED (group 6). TEXT
  // and SOLID entities do not carry it.
  void LineType(bool dashed) override { dashed_ = dashed; }
  void Line(float x1, float y1, float x2, float y2) override {
    const DxfPoint a = Dxf(x1, y1), b = Dxf(x2, y2);
    Lines({"  0", "LINE", "  8", layer});
    if (dashed_) Lines({"  6", "DASHED"});
    Pair(" 10", a.x, "%.6f");
    Pair(" 20", a.y, "%.6f");
    Pair(" 11", b.x, "%.6f");
    Pair(" 21", b.y, "%.6f");
  }
  void Text(float x, float y, const std::string& text) override {
    const DxfPoint a = Dxf(x, y);
    Lines({"  0", "TEXT", "  8", layer});
    Pair(" 10", a.x, "%.6f");
    Pair(" 20", a.y, "%.6f");
    Pair(" 40", kDxfTextSize, "%.6f");
    Lines({"  1", PlainFileText(text)});
  }
  void Mark(float x, float y) override {
    const float h = 0.3f * ArrowHeadWidth / GraphicsScale;
    // SOLID takes its corners in zigzag order, so lower left, lower right, upper left and upper
    // right fill the square.
    Solid({x - h, x + h, x - h, x + h}, {y - h, y - h, y + h, y + h});
  }
  void ArrowHead(float x, float y, float ux, float uy, bool doubled) override {
    const float length = ArrowHeadLength / GraphicsScale, w = ArrowHeadWidth * 0.5f / GraphicsScale;
    for (int head = 0; head < (doubled ? 2 : 1); ++head) {
      const float tx = x - head * length * ux, ty = y - head * length * uy;
      const float bx = tx - length * ux, by = ty - length * uy;
      // A SOLID always has four corners; repeating the third makes it the triangle of the head.
      Solid({tx, bx - w * uy, bx + w * uy, bx + w * uy}, {ty, by + w * ux, by - w * ux, by - w * ux});
    }
  }
  void Bezier(const float[4], const float[4]) override {}
  // Writes each string on its own line. DXF alternates a group code line with a value line, so
  // callers pass them in pairs.
  void Lines(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) file_.Put(line + "\n");
  }
  // A group code line followed by the value formatted with the given printf format.
  void Pair(const char* code, double value, const char* format) {
    file_.Put(std::string(code) + "\n");
    file_.Format(format, value);
    file_.Put("\n");
  }

 private:
  void Solid(std::initializer_list<float> xs, std::initializer_list<float> ys) {
    Lines({"  0", "SOLID", "  8", layer});
    // Group codes of the first to fourth corner, x then y.
    static const char* const kCodes[4][2] = {{" 10", " 20"}, {" 11", " 21"}, {" 12", " 22"}, {" 13", " 23"}};
    auto x = xs.begin();
    auto y = ys.begin();
    // Exactly four values are read from each list, so both lists must hold four.
    for (int i = 0; i < 4; ++i, ++x, ++y) {
      const DxfPoint p = Dxf(*x, *y);
      Pair(kCodes[i][0], p.x, "%.3f");
      Pair(kCodes[i][1], p.y, "%.3f");
    }
  }
  FileText& file_;
  bool dashed_ = false;
};

// --- EPS ------------------------------------------------------------------------------

struct EpsPoint {
  double x, y;
};
// Gives PostScript points: the offset times GraphicsScale (points per view unit in WriteEpsFile),
// plus a 72 point, one inch, margin.
EpsPoint Eps(float x, float y) {
  return {(x - ViewWindow.left) * static_cast<double>(GraphicsScale) + 72.0,
          (y - ViewWindow.bottom) * static_cast<double>(GraphicsScale) + 72.0};
}

// Receives the drawing calls made while EpsOutput is set and writes PostScript path operators.
// Each shape is stroked or filled as soon as its path is complete.
class EpsWriter : public GraphicsFileWriter {
 public:
  explicit EpsWriter(FileText& file) : file_(file) {}
  // A dash array of 2 gives 2 point dashes and gaps; an empty array returns to solid lines.
  void LineType(bool dashed) override { file_.Put(dashed ? "[2 ]0 setdash\n" : "[]0 setdash\n"); }
  void Line(float x1, float y1, float x2, float y2) override {
    MoveTo(x1, y1);
    LineTo(x2, y2);
    file_.Put("stroke\n");
  }
  void Text(float x, float y, const std::string& text) override {
    MoveTo(x, y);
    // The text is placed inside a PostScript string, so EpsFileText escapes its parentheses and
    // backslashes.
    file_.Put("(" + EpsFileText(text) + ") show\n");
  }
  void Mark(float x, float y) override {
    // Half the side of the filled square: a quarter of the arrow head width.
    const float h = ArrowHeadWidth * 0.5f / GraphicsScale * 0.5f;
    MoveTo(x - h, y - h);
    LineTo(x + h, y - h);
    LineTo(x + h, y + h);
    LineTo(x - h, y + h);
    LineTo(x - h, y - h);
    file_.Put("fill\n");
  }
  void ArrowHead(float x, float y, float ux, float uy, bool doubled) override {
    const float length = ArrowHeadLength / GraphicsScale, w = ArrowHeadWidth * 0.5f / GraphicsScale;
    for (int head = 0; head < (doubled ? 2 : 1); ++head) {
      const float tx = x - head * length * ux, ty = y - head * length * uy;
      const float bx = tx - length * ux, by = ty - length * uy;
      MoveTo(tx, ty);
      LineTo(bx - w * uy, by + w * ux);
      LineTo(bx + w * uy, by - w * ux);
      LineTo(tx, ty);
      file_.Put("fill\n");
    }
  }
  // A cubic curve from the first control point. curveto takes the remaining three points before
  // its name.
  void Bezier(const float xs[4], const float ys[4]) override {
    MoveTo(xs[0], ys[0]);
    for (int i = 1; i < 4; ++i) {
      const EpsPoint p = Eps(xs[i], ys[i]);
      file_.Format("%.2f %.2f ", p.x, p.y);
    }
    file_.Put("curveto stroke\n");
  }

 private:
  void MoveTo(float x, float y) {
    const EpsPoint p = Eps(x, y);
    file_.Format("%.2f %.2f moveto\n", p.x, p.y);
  }
  void LineTo(float x, float y) {
    const EpsPoint p = Eps(x, y);
    file_.Format("%.2f %.2f lineto\n", p.x, p.y);
  }
  FileText& file_;
};

// --- the export frame -----------------------------------------------------------------

// Sets one output flag and its writer for the life of an export and gives
// the view settings back, however the export ends.
class ExportScope {
 public:
  // The view settings are saved before the flag is set. The destructor undoes the steps in reverse
  // order, so a return or exception inside the export still drops the writer and restores the
  // view.
  ExportScope(bool& flag, GraphicsFileWriter& writer) : flag_(flag) {
    SaveViewSettings();
    flag_ = true;
    SetGraphicsFileWriter(&writer);
  }
  ~ExportScope() {
    SetGraphicsFileWriter(nullptr);
    flag_ = false;
    RestoreViewSettings();
    InvalidatePicture(false);
  }
  ExportScope(const ExportScope&) = delete;
  ExportScope& operator=(const ExportScope&) = delete;

 private:
  bool& flag_;
};

// The title line above the picture: the plot title at the left, the model
// name at the right.
void TitleLine(float y) {
  // The plot title starts at the left edge. The model name is measured so that its end lines up
  // with the right edge.
  DrawText2(ViewWindow.left, y, PlotTitle());
  const std::string name = GetModelName();
  float width = 0.0f, height = 0.0f;
  TextExtent2(name, width, height);
  DrawText2(ViewWindow.right - width, y, name);
}

// The title of the result picture shown (a stress or ratio display's
// legend title, a shape's name and magnification), which the file carries
// under the picture at the left as the printed page does; empty without one.
std::string PictureTitle() {
  // DrawGraphicsTitle fills the string by reference; it stays empty when there is no such title.
  std::string title;
  DrawGraphicsTitle(title);
  return title;
}

void FooterLine(float y) {
  const std::string title = PictureTitle();
  // Nothing is drawn for an empty title. The DXF limits and the EPS bounding box use the same test
  // to decide whether to leave room below the picture.
  if (!title.empty()) DrawText2(ViewWindow.left, y, title);
}

// The sizes of the drawing layer for a drawing area measured in inches
// (HPGL and DXF).
void SizesForInches(float width, float height) {
  // Fitting the view first fixes GraphicsScale, on which every size below depends.
  FitViewToArea(width, height);
  ArrowLength = 0.35f;
  ArrowHeadLength = 0.105f;
  ArrowHeadWidth = 0.063f;
  // The pixel-named sizes below are divided by this copy of the scale, so they follow the sheet
  // size.
  GraphicsScaleCopy = GraphicsScale * 90.0f;
  Size6Px = 6.0f / GraphicsScaleCopy;
  Size8Px = 8.0f / GraphicsScaleCopy;
  Size10Px = 10.0f / GraphicsScaleCopy;
  Size12Px = 12.0f / GraphicsScaleCopy;
  Size7Px = 0.0f;
  Size4Px = 0.02f / GraphicsScale;
  LabelOffsetX = LabelOffsetY = 0.05f / GraphicsScale;
  // Measures a four digit sample in the current output, so that label placement matches the text
  // the file will carry.
  TextExtent2("1234", LabelSampleWidth, LabelSampleHeight);
  // Runs last, once every size it may use has been set.
  ComputeViewExtents();
}

void Written(HWND owner, const char* notice) { ShowNotice(owner, notice); }

bool Finish(HWND owner, const FileText& file, const std::string& path, const char* openMessage, const char* notice) {
  std::string error;
  if (!file.WriteTo(path, openMessage, error)) {
    ShowErrorMessage(owner, error);
    return false;
  }
  Written(owner, notice);
  return true;
}

void DxfLayerRecord(DxfWriter& writer, const char* name, bool on) {
  // A negative colour 7 writes the layer switched off, so it is present in the file but hidden
  // until turned on.
  writer.Lines({"  0", "LAYER", "  2", name, " 70", "0", " 62", on ? "7" : "-7", "  6", "CONTINUOUS"});
}

// Any data type without a case here, 0 included, goes to the OTHER layer.
const char* DxfDataLayer(DataType type) {
  switch (static_cast<int>(type)) {
    case 1: return "ANCHORS";
    case 2: return "RESTRAINTS";
    case 3: return "SKEWED_RESTRAINTS";
    case 4: return "HANGERS";
    case 5: return "GUIDES";
    case 6: return "LIMIT_STOPS";
    case 7: return "NOZZLES";
    case 8: return "SNUBBERS";
    case 9: return "SPIDERS";
    case 10: return "END_CAPS";
    case 11: return "FLANGES";
    case 16: return "FORCES";
    case 17: return "CMASSES";
    default: return "OTHER";
  }
}

// Each layer name is set before the calls whose entities belong to it, so the order of assignments
// and draw calls decides the layering.
void DxfEntities(DxfWriter& writer) {
  Model& model = TheModel();
  writer.layer = "BORDER";
  // The border is drawn on the view limits themselves, which are the area fitted to the sheet.
  DrawRectangle2(ViewWindow.left, ViewWindow.bottom, ViewWindow.right, ViewWindow.top);
  writer.layer = "TITLE";
  // The title stands 0.07 in above the border, and the footer kDxfFooterDrop below it.
  TitleLine(ViewWindow.top + 0.07f / GraphicsScale);
  FooterLine(ViewWindow.bottom - static_cast<float>(kDxfFooterDrop) / GraphicsScale);
  writer.layer = "AXES";
  DrawAxesTriad();
  writer.layer = "ELEMENTS";
  // All elements are drawn in one pass before any data symbol, so each symbol can switch layer
  // without breaking into the element lines.
  for (int number = 1; number <= model.rowCount; ++number) DrawRowElementIfVisible(model, number);
  for (int number = 1; number <= model.rowCount; ++number) {
    LayoutRow& row = model.row(number);
    // Skips rows whose end node is 0 or past the node count, rows without a data item, and rows
    // not drawn.
    if (row.endNode == 0 || row.endNode > model.nodes.count || !row.item || !row.drawn) continue;
    if (!DataItemShown(model.graphics, row.dataType)) continue;
    writer.layer = DxfDataLayer(row.dataType);
    DrawRowDataItemSymbol(model, number);
  }
  writer.layer = "LENGTHS";
  // Lengths and row numbers are drawn only when the model's settings show them; their layers are
  // written either way.
  if (model.graphics.showLengths != 0)
    for (int number = 1; number <= model.rowCount; ++number) DrawRowLengthLabel(model, number);
  writer.layer = "NODE-DOTS";
  DrawNodeDots(model, model.graphics.show[kShowNodeDots] != 0);
  writer.layer = "NODES";
  DrawNodeLabels(model);
  writer.layer = "ROW_NUMBERS";
  if (model.graphics.showRowNumbers != 0)
    for (int number = 1; number <= model.rowCount; ++number) DrawRowNumberLabel(model, number);
  // The deflected or mode shape the window shows, dashed among the elements.
  writer.layer = "ELEMENTS";
  // The overlay goes back on the ELEMENTS layer, after the last layer switch.
  DrawShapeOverlay(true);
}

// Header values use a 20 character field with 4 decimals.
std::string FixedText(double value) { return FormatFixedWidth(value, 20, 4); }

// Sheet size and orientation, shared by the drawing size dialog and the PLT and DXF exports. Its
// index selects a row of DrawingArea's tables and a name in kSizeNames.
DrawingSize g_DrawingSize;

// The program's texts are Windows-1252 bytes; Helvetica's standard
// encoding would draw its letters above 127 blank or as other glyphs, and
// its quote as a curly one (the feet mark). The font is re-encoded to that
// character set: ISO Latin-1 with the straight quote and grave accent in
// ASCII, a hyphen for the minus sign, and 128 to 159 as Windows has them.
constexpr const char* kEpsFontPrologue =
    "/QvEncoding ISOLatin1Encoding 256 array copy def\n"
    "QvEncoding 39 /quotesingle put\n"
    "QvEncoding 45 /hyphen put\n"
    "QvEncoding 96 /grave put\n"
    "QvEncoding 128 [/Euro /.notdef /quotesinglbase /florin /quotedblbase /ellipsis /dagger /daggerdbl\n"
    " /circumflex /perthousand /Scaron /guilsinglleft /OE /.notdef /Zcaron /.notdef /.notdef /quoteleft\n"
    " /quoteright /quotedblleft /quotedblright /bullet /endash /emdash /tilde /trademark /scaron\n"
    " /guilsinglright /oe /.notdef /zcaron /Ydieresis] putinterval\n"
    "/Helvetica findfont dup length dict begin\n"
    " {1 index /FID ne {def} {pop pop} ifelse} forall\n"
    " /Encoding QvEncoding def currentdict\n"
    "end /Helvetica-Qv exch definefont pop\n"
    "/Helvetica-Qv findfont\n9 scalefont\nsetfont\n";

// The last path chosen, offered again the next time the file dialog opens.
std::string g_LastGraphicsFile;
// Extension of the last chosen file. It picks the dialog's starting filter and its default
// extension.
std::string g_GraphicsExtension = "emf";

}  // namespace

// Drops control bytes under 0x20 and DEL; the unsigned cast keeps bytes above 127. Example: "a\tb"
// becomes "ab".
std::string PlainFileText(const std::string& text) {
  std::string plain;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) plain += c;
  return plain;
}

// After PlainFileText, each parenthesis and backslash gets a backslash in front of it: "f(x)"
// becomes "f\(x\)".
std::string EpsFileText(const std::string& text) {
  std::string escaped;
  for (char c : PlainFileText(text)) {
    if (c == '(' || c == ')' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

void DrawingArea(const DrawingSize& size, bool dxf, float& width, float& height) {
  // Width and height in inches for each sheet, in kSizeNames order, one table for HPGL and one for
  // DXF. Every row is wider than it is high, so portrait is obtained by the swap below.
  static const float kPlot[10][2] = {{9.8f, 6.9f},   {15.8f, 9.4f},  {20.8f, 15.4f}, {32.8f, 20.4f}, {42.8f, 32.4f},
                                     {10.5f, 6.6f},  {15.3f, 10.0f}, {22.1f, 14.9f}, {31.8f, 21.6f}, {45.6f, 31.5f}};
  static const float kDxf[10][2] = {{10.0f, 7.3f},  {16.0f, 9.8f},  {21.0f, 15.8f}, {33.0f, 20.8f}, {43.0f, 32.8f},
                                    {10.7f, 7.05f}, {15.5f, 10.4f}, {22.3f, 15.3f}, {32.0f, 22.0f}, {45.8f, 31.9f}};
  // An index outside 0 to 9 falls back to the first size.
  const int index = size.index >= 0 && size.index <= 9 ? size.index : 0;
  width = (dxf ? kDxf : kPlot)[index][0];
  height = (dxf ? kDxf : kPlot)[index][1];
  if (size.portrait) std::swap(width, height);
}

// Widens the view along one axis until its shape matches the area, then sets the scale to area
// inches per view unit. Example: a 10 by 5 view fitted to a 10 by 10 area gives s = 1, dx = 0 and
// dy = 5. The else branch then adds 2.5 to top and bottom, and the scale becomes 10 / 10 = 1.
void FitViewToArea(float width, float height) {
  ViewLimits& view = ViewWindow;
  const float viewWidth = view.right - view.left, viewHeight = view.top - view.bottom;
  const float s = std::min(width / viewWidth, height / viewHeight);
  const float dx = std::fabs(width / s - viewWidth), dy = std::fabs(height / s - viewHeight);
  // The axis with the larger mismatch is widened. Example: a 10 by 5 view fitted to a 20 by 5 area
  // gives dx = 10 and dy = 0, so d = (20 / 1 - 10) / 2 = 5 on each side, making the view 20 wide.
  if (dy <= dx) {
    const float d = (width / (height / viewHeight) - viewWidth) * 0.5f;
    view.left -= d;
    view.right += d;
  } else {
    const float d = (height / (width / viewWidth) - viewHeight) * 0.5f;
    view.bottom -= d;
    view.top += d;
  }
  SetGraphicsScale(width / (view.right - view.left));
}

bool WritePlotFile(HWND owner, const std::string& path) {
  FileText file;
  PlotWriter writer(file);
  {
    // Everything is drawn into memory inside this block. The view is restored when the block ends,
    // before Finish writes the file or shows a message.
    ExportScope scope(PltOutput, writer);
    file.Put("\x1b" "E" "\x1b" "&l1O" "\x1b" "%0B\n");
    file.Put("IN;IP500,500,1500,1500;\n");
    file.Put("SC0,1000,0,1000;SI0.16,0.25;\n");
    float width = 0.0f, height = 0.0f;
    DrawingArea(g_DrawingSize, false, width, height);
    // For portrait sheets, RO90 rotates the plot before anything is drawn.
    if (g_DrawingSize.portrait) file.Put("RO90;\n");
    SizesForInches(width, height);
    // The border sits 0.01 in inside the area on every side.
    const float m = 0.01f / GraphicsScale;
    DrawRectangle2(ViewWindow.left + m, ViewWindow.bottom + m, ViewWindow.right - m, ViewWindow.top - m);
    // Title and footer lie outside the border and are drawn before IW is set, so the window does
    // not clip them.
    TitleLine(ViewWindow.top + 0.07f / GraphicsScale);
    // Letters 0.25 cm high (SI), 0.07 in under the border as the title
    // stands over it.
    FooterLine(ViewWindow.bottom - 0.17f / GraphicsScale);
    // m times the scale times 1000 is 0.01 in in plotter units, that is 10. IW then clips
    // everything drawn after it to the area inside the border.
    const int margin = static_cast<int>(m * GraphicsScale * 1000.0f);
    file.Format("IW%d,%d,%d,%d;\n", margin, margin,
                static_cast<int>((ViewWindow.right - ViewWindow.left) * GraphicsScale * 1000.0f) - margin,
                static_cast<int>((ViewWindow.top - ViewWindow.bottom) * GraphicsScale * 1000.0f) - margin);
    // The whole fitted view becomes the area to paint.
    PaintArea = ViewWindow;
    DrawModelWireframe();
    DrawShapeOverlay(true);
    file.Put("SP;PG;IN;\n\f\x1b" "E");
  }
  return Finish(owner, file, path, "Unable to open PLT file for output", "plt written.");
}

bool WriteDxfFile(HWND owner, const std::string& path) {
  FileText file;
  DxfWriter writer(file);
  {
    ExportScope scope(DxfOutput, writer);
    float width = 0.0f, height = 0.0f;
    DrawingArea(g_DrawingSize, true, width, height);
    SizesForInches(width, height);
    PaintArea = ViewWindow;
    writer.LineType(false);
    // A footer's descenders reach under the lower limit of a drawing
    // without one: the limits make room for them.
    const std::string bottom = PictureTitle().empty() ? "0.4" : FixedText(0.5 - kDxfFooterDrop - kDxfDescent);
    // With a footer, the lower limit is 0.5 - 0.1 - 0.03 = 0.37 in. The upper corner is the area
    // plus 0.6 in across and 0.8 in up.
    writer.Lines({"  0", "SECTION", "  2", "HEADER", "  9", "$LIMMIN", " 10", "0.4", " 20", bottom, "  9", "$LIMMAX",
                  " 10", FixedText(width + 0.6), " 20", FixedText(height + 0.8), "  9", "$TEXTSIZE", " 40",
                  FixedText(kDxfTextSize), "  0", "ENDSEC"});
    writer.Lines({"  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LTYPE", " 70", "2"});
    writer.Lines({"  0", "LTYPE", "  2", "CONTINUOUS", " 70", "  0", "  3", "CONTINUOUS", " 72", "65", "  73", "0",
                  "  40", "0.0"});
    // The DASHED pattern is 0.06 in long: a 0.03 dash followed by a 0.03 gap.
    writer.Lines({"  0", "LTYPE", "  2", "DASHED", "  70", "0", "  3", "DASHED", "  72", "65", "  73", "2", "  40",
                  "0.06", "  49", "0.03", "49", "-0.03"});
    writer.Lines({"  0", "ENDTAB", "  0", "TABLE", "  2", "LAYER", " 70", "25"});
    static const char* const kLayers[] = {"0",       "BORDER",      "TITLE",    "AXES",       "ELEMENTS",
                                          "ANCHORS", "RESTRAINTS",  "SKEWED_RESTRAINTS", "HANGERS", "GUIDES",
                                          "LIMIT_STOPS", "NOZZLES", "SNUBBERS", "SPIDERS",    "END_CAPS",
                                          "FLANGES", "FORCES",      "CMASSES",  "OTHER",      "NODES",
                                          "NODE-DOTS", "LENGTHS",   "ROW_NUMBERS"};
    // Every name that DxfDataLayer and DxfEntities can assign appears here, so each entity's layer
    // has a record.
    for (const char* layer : kLayers) {
      const std::string name = layer;
      // FORCES, OTHER, LENGTHS and ROW_NUMBERS are written switched off; every other layer is on.
      DxfLayerRecord(writer, layer, name != "FORCES" && name != "OTHER" && name != "LENGTHS" && name != "ROW_NUMBERS");
    }
    writer.Lines({"  0", "ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"});
    // Entities follow the HEADER and TABLES sections, as the DXF section order requires.
    DxfEntities(writer);
    writer.Lines({"  0", "ENDSEC", "  0", "EOF"});
  }
  return Finish(owner, file, path, "Unable to open DXF file for output", "dxf written.");
}

bool WriteEpsFile(HWND owner, const std::string& path) {
  FileText file;
  EpsWriter writer(file);
  // When QVMANUAL is set, the frame is 5.2 in wide and lines are 0.75 point; otherwise they are
  // 6.5 in and 0.65 point. The height is 9 in in both cases.
  const bool manual = std::getenv("QVMANUAL") != nullptr;
  const float frameWidth = manual ? 5.2f : 6.5f, frameHeight = 9.0f;
  const float lineWidth = manual ? 0.75f : 0.65f;
  {
    ExportScope scope(EpsOutput, writer);
    const float viewWidth = ViewWindow.right - ViewWindow.left, viewHeight = ViewWindow.top - ViewWindow.bottom;
    // The scale in points per view unit is the largest that fits the view in the frame. Example:
    // with a 6.5 in frame, a 100 unit wide view gets at most 468 / 100 = 4.68.
    SetGraphicsScale(std::min(72.0f * frameWidth / viewWidth, 72.0f * frameHeight / viewHeight));
    GraphicsScaleCopy = GraphicsScale * 1.5f;
    MarkSizePx = 3;
    Size6Px = 6.0f / GraphicsScaleCopy;
    Size8Px = 8.0f / GraphicsScaleCopy;
    Size10Px = 10.0f / GraphicsScaleCopy;
    Size12Px = 12.0f / GraphicsScaleCopy;
    SetArrowSize(80.0f);
    // The labels stand off as a 9 point font's do: half an average
    // character (2.1 points) across and a third of its height up.
    LabelOffsetX = 2.1f / GraphicsScale;
    LabelOffsetY = 3.25f / GraphicsScale;
    TextExtent2("1234", LabelSampleWidth, LabelSampleHeight);
    ComputeViewExtents();
    PaintArea = ViewWindow;
    file.Put("%!PS-Adobe-3.0 EPSF-3.0\n%%Creator:Quorvel\n%%DocumentProcessColors: Black\n");
    file.Put("%%DocumentFonts: Helvetica\n");
    // A footer takes 14 points under the picture, as the title line takes
    // 18 over it.
    file.Format("%%%%BoundingBox:70 %d %d %d\n", PictureTitle().empty() ? 70 : 56,
                static_cast<int>(viewWidth * GraphicsScale + 0.5f) + 74,
                static_cast<int>(viewHeight * GraphicsScale + 0.5f) + 90);
    file.Put("%%EndComments\n");
    // Defines and selects the re-encoded 9 point font before any text is shown.
    file.Put(kEpsFontPrologue);
    file.Format("%.2f setlinewidth\n", static_cast<double>(lineWidth));
    file.Put("0 setgray\n");
    // Border, title and footer are drawn before the clip path is set, so they stay outside it and
    // remain visible.
    DrawRectangle2(ViewWindow.left, ViewWindow.bottom, ViewWindow.right, ViewWindow.top);
    TitleLine(ViewWindow.top + 3.8f / GraphicsScale);
    FooterLine(ViewWindow.bottom - 11.0f / GraphicsScale);
    const double right = viewWidth * GraphicsScale + 72.0, top = viewHeight * GraphicsScale + 72.0;
    // The clip rectangle runs from (72, 72) to the scaled width and height. Everything drawn after
    // it is cut to the picture.
    file.Put("newpath\n72 72 moveto\n");
    file.Format("%.2f 72 lineto\n", right);
    file.Format("%.2f %.2f lineto\n", right, top);
    file.Format("72 %.2f lineto\n", top);
    file.Put("closepath\nclip\n");
    DrawModelWireframe();
    DrawShapeOverlay(true);
    file.Put("%%EOF\n");
  }
  return Finish(owner, file, path, "Unable to open EPS file for output", "eps written.");
}

bool WriteGraphicsMetafile(HWND owner, const std::string& path) {
  FileText file;
  file.binary = true;
  // A failure thrown as a string is shown to the user, and nothing is written.
  try {
    SIZE extent{};
    HENHMETAFILE picture = RecordWindowPicture(extent);
    file.Put(EnhancedMetafileBytes(picture));
    // The metafile handle is released once its bytes have been copied into the text.
    DeleteEnhMetaFile(picture);
  } catch (const std::string& text) {
    ShowErrorMessage(owner, text);
    return false;
  }
  return Finish(owner, file, path, "Unable to open EMF file for output", "emf written.");
}

bool WriteGraphicsFile(HWND owner, const std::string& path) {
  AdoptAndProject();
  const std::string extension = LowerExtension(path);
  if (extension == "plt") return WritePlotFile(owner, path);
  if (extension == "dxf") return WriteDxfFile(owner, path);
  if (extension == "eps") return WriteEpsFile(owner, path);
  if (extension == "emf") return WriteGraphicsMetafile(owner, path);
  // Any other extension, including none, ends here with an error and without writing.
  ShowErrorMessage(owner, "File extension must be : emf, eps, dxf or plt");
  return false;
}

void PrintGraphicsToFile(HWND owner) {
  static const char kFilter[] =
      "Windows Enhanced Metafile (*.emf)\0*.emf\0Encapsulated PostScript (*.eps)\0*.eps\0DXF (*.dxf)\0*.dxf\0"
      "HPGL (*.plt)\0*.plt\0";
  const std::string& last = g_GraphicsExtension;
  // Filter indices count from 1 in the order of kFilter. An extension not among them selects the
  // metafile filter and is reset to emf.
  const DWORD filterIndex = last == "eps" ? 2 : last == "dxf" ? 3 : last == "plt" ? 4 : 1;
  if (filterIndex == 1) g_GraphicsExtension = "emf";
  // The buffer starts with the last path, so the dialog proposes it again.
  std::vector<char> name = FileNameBuffer(g_LastGraphicsFile);
  OPENFILENAME record{};
  record.lStructSize = sizeof record;
  record.hwndOwner = owner;
  record.lpstrFilter = kFilter;
  record.nFilterIndex = filterIndex;
  record.lpstrFile = name.data();
  record.nMaxFile = static_cast<DWORD>(name.size());
  record.lpstrTitle = "Print Graphics to File";
  // lpstrDefExt points into g_GraphicsExtension, so that string must not change until the dialog
  // returns.
  record.lpstrDefExt = g_GraphicsExtension.c_str();
  record.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
  // A cancelled dialog leaves both remembered values as they were.
  if (!RunFileDialog(record, true)) return;
  g_LastGraphicsFile = name.data();
  const std::string extension = LowerExtension(g_LastGraphicsFile);
  // A name given without an extension keeps the previous extension.
  if (!extension.empty()) g_GraphicsExtension = extension;
  WriteGraphicsFile(owner, g_LastGraphicsFile);
}

std::string PlotTitle() {
  const Model& model = TheModel();
  // Until a title has been chosen, the first 48 characters of the model title are used.
  return model.graphics.plotTitleChosen ? model.graphics.plotTitle : model.title.substr(0, 48);
}

void SetPlotTitle(const std::string& title) {
  GraphicsSettings& settings = TheModel().graphics;
  // Titles longer than 48 characters are cut to 48, the same limit the dialog sets on its edit
  // box.
  settings.plotTitle = title.substr(0, 48);
  settings.plotTitleChosen = true;
  // The model the GUI thread owns keeps it for the next picture.
  if (OnGraphicsThread())
    PostGuiWork([title = settings.plotTitle] {
      TheModel().graphics.plotTitle = title;
      TheModel().graphics.plotTitleChosen = true;
    });
}

DrawingSize& TheDrawingSize() { return g_DrawingSize; }

namespace {

// Each thread that opens the dialog has its own helper, reset at every WM_INITDIALOG.
thread_local DialogHelper t_helper;

INT_PTR PlotTitleProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      t_helper = DialogHelper{};
      t_helper.DialogBind(dialog);
      t_helper.DialogSetItemTextAndLimit(1301, PlotTitle(), 48);
      CenterWindowOnParent(dialog, 0);
      t_helper.DialogSelectAndFocus(1301);
      // Returns FALSE because focus has already been set to the edit box; returning TRUE would let
      // the dialog move it.
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        // Button 1001 puts the model title, cut to 48 characters, back into the edit box without
        // closing the dialog.
        case 1001: t_helper.DialogSetItemText(1301, TheModel().title.substr(0, 48)); return TRUE;
        case IDOK:
          // The title is stored only on OK; Cancel discards the edit.
          SetPlotTitle(t_helper.DialogReadItemText(1301));
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

// The order must match the rows of DrawingArea's size tables, since both are indexed by
// g_DrawingSize.index.
constexpr const char* kSizeNames[10] = {"A Size (8.5 in x 11 in)",   "B Size (11 in x 17 in)",
                                        "C Size (17 in x 22 in)",    "D Size (22 in x 34 in)",
                                        "E Size (34 in x 44 in)",    "A4 Size (210 mm x 297 mm)",
                                        "A3 Size (297 mm x 420 mm)", "A2 Size (420 mm x 594 mm)",
                                        "A1 Size (594 mm x 841 mm)", "A0 Size (841 mm x 1189 mm)"};

INT_PTR DrawingSizeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      for (const char* name : kSizeNames) SendDlgItemMessage(dialog, 1201, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
      SendDlgItemMessage(dialog, 1201, CB_SETCURSEL, static_cast<WPARAM>(g_DrawingSize.index), 0);
      // 1401 is the portrait button and 1402 the landscape one.
      CheckRadioButton(dialog, 1401, 1402, g_DrawingSize.portrait ? 1401 : 1402);
      CenterWindowOnParent(dialog, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          const LRESULT chosen = SendDlgItemMessage(dialog, 1201, CB_GETCURSEL, 0, 0);
          // With no selection, CB_GETCURSEL gives a negative value and the stored index is kept.
          if (chosen >= 0 && chosen <= 9) g_DrawingSize.index = static_cast<int>(chosen);
          g_DrawingSize.portrait = IsDlgButtonChecked(dialog, 1401) == BST_CHECKED;
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

int PlotTitleDialog(HWND owner) {
  // Returns the value passed to EndDialog: 1 after OK, 0 after Cancel.
  return static_cast<int>(DialogBoxParam(InstanceHandle, "PLOT_TITLE_DIALOG", owner, PlotTitleProc, 0));
}

int DrawingSizeDialog(HWND owner) {
  return static_cast<int>(DialogBoxParam(InstanceHandle, "DRAWING_SIZE_DIALOG", owner, DrawingSizeProc, 0));
}
