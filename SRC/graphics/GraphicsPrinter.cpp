// The graphics printer's page and the copy of the line picture (see
// GraphicsPrinter.h).
#include "graphics/GraphicsPrinter.h"

#include <algorithm>

#include <GL/gl.h>

#include <cmath>
#include <optional>

#include "graphics/GraphicsExport.h"
#include "graphics/GraphicsWindow.h"
#include "graphics/ViewCommands.h"
#include "graphics/ViewExtents.h"
#include "model/Drawing2D.h"
#include "model/DrawingColours.h"
#include "model/GlSolids.h"
#include "model/GraphicsState.h"
#include "model/Model.h"
#include "platform/Clipboard.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/GlContext.h"
#include "platform/Metafile.h"
#include "platform/Paint.h"
#include "platform/Window.h"
#include "printing/PrinterSettings.h"
#include "results/ShapeOverlay.h"
#include "services/General.h"
#include "services/Message.h"
#include "services/ProgramContext.h"
#include "services/ViewRequests.h"
#include "services/WindowUtilities.h"

namespace {

// Every failure of the off-screen render throws this same text as a std::string, which the caller
// shows as its error.
constexpr const char kOpenGlPrintError[] = "Unable to render the picture for printing";

// A geometric pen is needed for the square end caps, so the frame's corners close fully; the width
// is held at 1 or more, so a width of 0 still draws.
HPEN FramePen(int width) {
  LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
  return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, static_cast<DWORD>(std::max(width, 1)), &brush, 0,
                      nullptr);
}

// The page's font, pens and clip region, deleted with the recording.
struct PageTools {
  HFONT font = nullptr;
  HPEN frame = nullptr, dotted = nullptr, thin = nullptr, lightAxes = nullptr;
  int frameWidth = 1;
  HRGN clip = nullptr;
  ~PageTools() {
    // Only handles that were actually made are deleted; a page that failed early leaves the rest
    // null.
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(font), static_cast<HGDIOBJ>(frame), static_cast<HGDIOBJ>(dotted),
                           static_cast<HGDIOBJ>(thin), static_cast<HGDIOBJ>(lightAxes), static_cast<HGDIOBJ>(clip)})
      if (object != nullptr) DeleteObject(object);
  }
};

// Over a rendered picture on a black background the overlays (axes, node
// dots and numbers, scale and legend texts) take the light colours of a
// black window, which black lines for paper would lose in it; the axes are
// drawn half as wide again as the page's frame. The recording's end gives
// the window its own colours back (RestoreViewSettings).
void UseRenderedOnBlackStyle(PageTools& tools) {
  SetBackgroundColours();
  DrawingStyle& style = CurrentDrawingStyle();
  LOGBRUSH brush{BS_SOLID, style.axes, 0};
  // With a frame width of 5 pixels the light axes are 5 * 3 / 2 = 7 pixels wide; a frame width of
  // 1 gives 1.
  tools.lightAxes = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE,
                                 static_cast<DWORD>(std::max(tools.frameWidth * 3 / 2, 1)), &brush, 0, nullptr);
  style.axesPen = tools.lightAxes;
}

// The drawing colours become black lines on white paper while the page
// is recorded: every line in the frame pen, construction lines dotted.
class PaperStyle {
 public:
  // The whole style is copied before any colour or pen is changed, and the destructor puts the
  // copy back, so the window's colours return however the page recording ends.
  explicit PaperStyle(const PageTools& tools) : saved_(CurrentDrawingStyle()) {
    DrawingStyle& style = CurrentDrawingStyle();
    style.background = RGB(255, 255, 255);
    for (COLORREF* colour : {&style.element, &style.support, &style.label, &style.nodeNumber, &style.length,
                             &style.rowNumber, &style.axes, &style.legendText, &style.scaleText, &style.dot,
                             &style.construction, &style.load})
      *colour = RGB(0, 0, 0);
    for (HPEN* pen : {&style.elementPen, &style.supportPen, &style.labelPen, &style.axesPen, &style.rubberBandPen,
                      &style.highlightPen, &style.loadPen})
      *pen = tools.frame;
    // Under a deflected or mode shape the model is drawn thin, as the
    // window draws it in grey, so that the dotted shape stands out.
    if (ShapeOverlayShown())
      for (HPEN* pen : {&style.elementPen, &style.supportPen, &style.loadPen}) *pen = tools.thin;
    style.constructionPen = tools.dotted;
    // Stock objects are used here, so PageTools never deletes them.
    style.backgroundPen = static_cast<HPEN>(GetStockObject(WHITE_PEN));
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    style.dotBrush = style.supportBrush = style.highlightBrush = black;
    style.backgroundBrush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  }
  ~PaperStyle() { CurrentDrawingStyle() = saved_; }
  PaperStyle(const PaperStyle&) = delete;
  PaperStyle& operator=(const PaperStyle&) = delete;

 private:
  DrawingStyle saved_;
};

// The view settings and the output flags given back however a recording ends.
class RecordingScope {
 public:
  // Everything the page recording changes is given back by the destructor, in reverse of how it
  // was set up.
  RecordingScope() { SaveViewSettings(); }
  ~RecordingScope() {
    PrintingOutput = false;
    // An off-screen render made its own context current.
    if (g_RenderedMode) GlBindWindow();
    MetafileOutput = false;
    if (g_PrinterDc != nullptr) {
      // On success RecordPage has already closed and cleared the recording, so this only runs when
      // a throw left it open.
      DeleteEnhMetaFile(CloseEnhMetaFile(g_PrinterDc));
      g_PrinterDc = nullptr;
    }
    RestoreViewSettings();
    InvalidatePicture(false);
  }
  RecordingScope(const RecordingScope&) = delete;
  RecordingScope& operator=(const RecordingScope&) = delete;
};

// The scale of the page picture and the sizes drawn in pixels of a
// `ppi` device.
void SetPageScale(int ppi, int widthPx, int heightPx) {
  // At 600 ppi the node mark is 600 * 5 / 150 + 1 = 21 pixels, and GraphicsScaleCopy is a quarter
  // of GraphicsScale, so the Size*Px values keep sizes fixed relative to 150 ppi.
  MarkSizePx = ppi * 5 / 150 + 1;
  SetArrowSize(static_cast<float>(ppi));
  FitViewToArea(static_cast<float>(widthPx), static_cast<float>(heightPx));
  GraphicsScaleCopy = GraphicsScale * 150.0f / static_cast<float>(ppi);
  Size6Px = 6.0f / GraphicsScaleCopy;
  Size8Px = 8.0f / GraphicsScaleCopy;
  Size10Px = 10.0f / GraphicsScaleCopy;
  Size12Px = 12.0f / GraphicsScaleCopy;
  Size4Px = 4.0f / GraphicsScale;
  TEXTMETRIC metrics{};
  // This reads the font selected in the recording at the time of the call, so it must come after
  // the page font has been selected, as DrawGraphicsPage does.
  GetTextMetrics(g_PrinterDc, &metrics);
  // The label offset is at least ppi / 20 pixels (30 at 600 ppi) and is turned into model units by
  // dividing by GraphicsScale.
  LabelOffsetX = static_cast<float>(std::max(metrics.tmAveCharWidth / 2 + 1, ppi / 20)) / GraphicsScale;
  LabelOffsetY = static_cast<float>(metrics.tmAscent - metrics.tmInternalLeading) / GraphicsScale * 0.5f;
  TextExtent2("1234", LabelSampleWidth, LabelSampleHeight);
  ComputeViewExtents();
  PaintArea = ViewWindow;
}

// The text's baseline sits at y, from the page's TA_BASELINE alignment, and it ends at x: it
// starts one measured width to the left.
void TextRight(int x, int y, const std::string& text) {
  SIZE size{};
  GetTextExtentPoint32(g_PrinterDc, text.c_str(), static_cast<int>(text.size()), &size);
  TextOut(g_PrinterDc, x - size.cx, y, text.c_str(), static_cast<int>(text.size()));
}

// The off-screen render of the model at `widthPx` x `heightPx` drawn onto
// the page's picture (its top left at the viewport origin), stretched to
// the picture's size.
void DrawRenderedPicture(int ppi, int widthPx, int heightPx) {
  const RenderedPrintOptions& options = TheRenderedPrintOptions();
  // The render size may differ from the page area; StretchDIBits below scales it to widthPx x
  // heightPx.
  const SIZE size =
      RenderedPictureSize(options.resolution, ppi, widthPx, heightPx, platform::GlMaximumPictureSize());
  const int width = size.cx, height = size.cy;
  HDC memory = CreateCompatibleDC(nullptr);
  if (memory == nullptr) throw std::string(kOpenGlPrintError);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the bitmap top-down: its first row is the top of the picture, the same
  // order used when it is stretched onto the page.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP picture = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGLRC context = nullptr;
  // The context is unbound before it is deleted, and the DC is deleted before the bitmap still
  // selected into it. The lambda is used both after a throw and on success.
  auto release = [&] {
    if (context != nullptr) {
      wglMakeCurrent(nullptr, nullptr);
      wglDeleteContext(context);
    }
    DeleteDC(memory);
    if (picture != nullptr) DeleteObject(picture);
  };
  try {
    if (picture == nullptr || bits == nullptr) throw std::string(kOpenGlPrintError);
    SelectObject(memory, picture);
    PIXELFORMATDESCRIPTOR wanted{};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL;
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = 24;
    wanted.cDepthBits = 32;
    wanted.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(memory, &wanted);
    PIXELFORMATDESCRIPTOR found{};
    // A format that needs a palette or lacks OpenGL support is refused, as is any failing call;
    // each case throws the shared message.
    if (format == 0 || DescribePixelFormat(memory, format, sizeof found, &found) == 0 ||
        (found.dwFlags & PFD_NEED_PALETTE) != 0 || (found.dwFlags & PFD_SUPPORT_OPENGL) == 0 ||
        !SetPixelFormat(memory, format, &wanted))
      throw std::string(kOpenGlPrintError);
    context = wglCreateContext(memory);
    if (context == nullptr || !wglMakeCurrent(memory, context)) throw std::string(kOpenGlPrintError);
    // Runs only after the new context is current, so the state it sets up belongs to the
    // off-screen context, not the window's.
    GlInitState();
    BuildCircleTables();
    SetWhiteBackground(options.background == 1);
    DrawModelGlScene(width, height);
    // Rendering is finished and the context unbound before the bitmap's bits are read by
    // StretchDIBits.
    glFinish();
    wglMakeCurrent(nullptr, nullptr);
    StretchDIBits(g_PrinterDc, 0, 0, widthPx, heightPx, 0, 0, width, height, bits, &info, DIB_RGB_COLORS, SRCCOPY);
  } catch (...) {
    release();
    throw;
  }
  release();
}

// Header, frame and footer of a page of Wp x Hp pixels, then the picture.
void DrawGraphicsPage(PrinterSettings& printer, float width, float height, PageTools& tools, bool rendered) {
  HDC dc = g_PrinterDc;
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  SetTextColor(dc, RGB(0, 0, 0));
  SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
  const int ppiX = GetDeviceCaps(dc, LOGPIXELSX), ppiY = GetDeviceCaps(dc, LOGPIXELSY);
  const int wp = static_cast<int>(static_cast<float>(ppiX) * width);
  const int hp = static_cast<int>(static_cast<float>(ppiY) * height);
  LOGFONT font = printer.font;
  // A negative lfHeight asks for character height in pixels; a fontSize of 100 at 600 ppi gives
  // 100 * 600 / -720 = -83, so fontSize counts tenths of a point.
  font.lfHeight = printer.fontSize * ppiY / -720;
  font.lfWidth = 0;
  tools.font = CreateFontIndirect(&font);
  SelectObject(dc, tools.font);
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  const int l = metrics.tmAscent - metrics.tmInternalLeading, d = metrics.tmDescent, g = l / 5;
  // The frame is 6/720 inch wide: 5 pixels at 600 ppi, and 1 at 96 ppi, where the division gives
  // 0.
  tools.frameWidth = std::max(ppiY * 6 / 720, 1);
  tools.frame = FramePen(tools.frameWidth);
  tools.dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  tools.thin = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  const std::string title = PlotTitle(), model = GetModelName();
  TextOut(dc, 0, l, title.c_str(), static_cast<int>(title.size()));
  TextRight(wp, l, model);
  // The header's baseline is at l, so the frame starts below its descent plus two gaps: with l=60,
  // d=20, g=12, top is 104.
  const int top = 2 * g + d + l;
  int bottom = 0, footer = 0;
  // A copy keeps the full requested height for the picture and puts the footer below it. A printed
  // page fits all within hp: at hp 6000 the footer baseline is 5980 and the frame's bottom is
  // 5896.
  if (MetafileOutput) {
    bottom = hp + top;
    footer = bottom + 2 * g + l;
  } else {
    footer = hp - d;
    bottom = footer - 2 * g - l;
  }
  std::string pictureTitle;
  DrawGraphicsTitle(pictureTitle);
  if (!pictureTitle.empty()) TextOut(dc, 0, footer, pictureTitle.c_str(), static_cast<int>(pictureTitle.size()));
  TextRight(wp, footer, FormatTodayDate());
  SelectObject(dc, tools.frame);
  Rectangle(dc, 0, top, wp, bottom);
  // The region reaches one pixel past the frame's right and bottom, and it limits all picture
  // drawing to the frame.
  tools.clip = CreateRectRgn(0, top, wp + 1, bottom + 1);
  SelectClipRgn(dc, tools.clip);
  // From here the picture's origin is the frame's top left corner, so the view code draws in
  // ViewWidthPx x ViewHeightPx coordinates.
  SetViewportOrgEx(dc, 0, top, nullptr);
  ViewWidthPx = wp;
  ViewHeightPx = bottom - top;
  SetPageScale(ppiX, ViewWidthPx, ViewHeightPx);
  if (rendered) {
    // The rendered picture, then over it what the window draws over its
    // own: the axes, node dots and numbers, legend and colour scale.
    DrawRenderedPicture(ppiX, ViewWidthPx, ViewHeightPx);
    // A white-background render gets black paper lines; a black one gets light overlays instead,
    // and PaperStyle is then never built.
    std::optional<PaperStyle> paper;
    if (WhiteBackground()) paper.emplace(tools);
    else UseRenderedOnBlackStyle(tools);
    PrintingOutput = true;
    DrawRenderOverlays(dc);
    DrawShapeOverlay(true);
    PrintingOutput = false;
    // The stretched bitmap covered the frame drawn earlier, so the frame is drawn again in page
    // coordinates.
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SelectObject(dc, tools.frame);
    SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    Rectangle(dc, 0, top, wp, bottom);
  } else {
    PaperStyle paper(tools);
    PrintingOutput = true;
    DrawModelWireframe();
    DrawShapeOverlay(true);
    PrintingOutput = false;
  }
  // The clip region and the frame pen are deselected, so PageTools can delete them.
  SelectClipRgn(dc, nullptr);
  SelectObject(dc, GetStockObject(BLACK_PEN));
}

// The heights of the header and footer lines of the page font on `dc`:
// the line height L, the descent D and the gap G.
struct LineHeights {
  int l = 0, d = 0, g = 0;
};
// A temporary copy of the page font measures the same l, d and g as DrawGraphicsPage. It is
// deselected before deletion, so it leaves the DC as it was.
LineHeights PageLineHeights(const PrinterSettings& printer, HDC dc) {
  LOGFONT font = printer.font;
  font.lfHeight = printer.fontSize * GetDeviceCaps(dc, LOGPIXELSY) / -720;
  font.lfWidth = 0;
  HFONT made = CreateFontIndirect(&font);
  HGDIOBJ old = SelectObject(dc, made);
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  SelectObject(dc, old);
  DeleteObject(made);
  const int l = metrics.tmAscent - metrics.tmInternalLeading;
  return {l, metrics.tmDescent, l / 5};
}

// Records the page of `printer` on `reference` (the screen when null) and
// hands the recording back; `extent` gets its size in pixels. A copy's
// picture (MetafileOutput) has the size given and its footer below it.
HENHMETAFILE RecordPage(PrinterSettings& printer, HDC reference, float width, float height, SIZE& extent) {
  RecordingScope scope;
  // A screen DC is taken only when no reference is given, and it is released once the sizes have
  // been measured.
  HDC screen = reference == nullptr ? GetDC(nullptr) : nullptr;
  HDC measure = reference != nullptr ? reference : screen;
  const int ppiX = GetDeviceCaps(measure, LOGPIXELSX), ppiY = GetDeviceCaps(measure, LOGPIXELSY);
  extent = SIZE{static_cast<LONG>(static_cast<float>(ppiX) * width), static_cast<LONG>(static_cast<float>(ppiY) * height)};
  if (MetafileOutput) {
    const LineHeights lines = PageLineHeights(printer, measure);
    // The added height is the header (2g + d + l) plus the footer (2g + l + d), since a copy keeps
    // its picture at full size.
    extent.cy += 2 * (2 * lines.g + lines.l) + lines.d + lines.d;
  }
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  const float inchesWide = static_cast<float>(extent.cx) / static_cast<float>(std::max(ppiX, 1));
  const float inchesHigh = static_cast<float>(extent.cy) / static_cast<float>(std::max(ppiY, 1));
  // The frame is in hundredths of a millimetre, 2540 to the inch: an 8 inch width gives 20320,
  // plus 25.
  RECT frame{0, 0, static_cast<LONG>(inchesWide * 2540 + 25), static_cast<LONG>(inchesHigh * 2540 + 25)};
  // With a null reference the recording is made for the current display. The description holds two
  // null-terminated strings, as an enhanced metafile expects.
  g_PrinterDc = CreateEnhMetaFile(reference, nullptr, &frame, "Quorvel\0Graphics\0");
  if (g_PrinterDc == nullptr) throw std::string("Unable to create page on graphics printer");
  PageTools tools;
  // Copies are always drawn as a wireframe, even in rendered mode.
  DrawGraphicsPage(printer, width, height, tools, g_RenderedMode && !MetafileOutput);
  HENHMETAFILE recorded = CloseEnhMetaFile(g_PrinterDc);
  g_PrinterDc = nullptr;
  if (recorded == nullptr) throw std::string("Unable to create page on graphics printer");
  return recorded;
}

// The recording played onto a white bitmap of its own size.
HBITMAP PictureImage(HENHMETAFILE picture, int width, int height) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // The bitmap is made compatible with the screen, not with the new memory DC, whose default
  // bitmap is monochrome.
  HBITMAP bitmap = memory != nullptr ? CreateCompatibleBitmap(screen, width, height) : nullptr;
  ReleaseDC(nullptr, screen);
  if (bitmap == nullptr) {
    if (memory != nullptr) DeleteDC(memory);
    return nullptr;
  }
  HGDIOBJ old = SelectObject(memory, bitmap);
  RECT all{0, 0, width, height};
  // The recording paints no background of its own, so the bitmap is first filled white.
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  PlayEnhMetaFile(memory, picture, &all);
  SelectObject(memory, old);
  DeleteDC(memory);
  return bitmap;
}

}  // namespace

SIZE RenderedPictureSize(int resolution, int ppi, int widthPx, int heightPx, SIZE largest) {
  static constexpr int kTargets[] = {1000, 2000, 3000, 12000};
  // resolution is clamped to 0..3 to pick the target longest side. At 600 ppi, a 4800x3600 area
  // with resolution 1 gives a factor of 2000/4800, so a 2000x1500 render.
  double factor = static_cast<double>(kTargets[std::clamp(resolution, 0, 3)]) / std::max(widthPx, heightPx);
  // Renders are never enlarged, and below 120 ppi the page size is used as it stands.
  if (factor >= 1.0 || ppi < 120) factor = 1.0;
  const double renderWidth = widthPx * factor, renderHeight = heightPx * factor;
  constexpr double kLargestPixels = 24.0e6;  // 96 MB of picture, kept in the recording too
  // The render is shrunk to fit the largest size and 24 million pixels: a 6000x5000 area is cut by
  // sqrt(0.8) to 5366x4472.
  const double shrink = std::min({1.0, largest.cx / renderWidth, largest.cy / renderHeight,
                                  std::sqrt(kLargestPixels / (renderWidth * renderHeight))});
  return SIZE{std::max(1, static_cast<int>(renderWidth * shrink)), std::max(1, static_cast<int>(renderHeight * shrink))};
}

void RecordGraphicsPage(HDC reference, float width, float height) {
  PrinterSettings& printer = GraphicsPrinter();
  // Any earlier recording is deleted first, so the printer always holds exactly one page.
  printer.DeleteDocument();
  SIZE extent{};
  printer.document = RecordPage(printer, reference, width, height, extent);
  printer.pageCount = 1;
  printer.firstPage = printer.lastPage = printer.currentPage = 1;
}

HENHMETAFILE RecordWindowPicture(SIZE& extent) {
  RECT client{};
  GetClientRect(PaintingWindowHandle(), &client);
  const int widthPx = std::max<int>(client.right - client.left, 1), heightPx = std::max<int>(client.bottom - client.top, 1);
  HDC screen = GetDC(nullptr);
  // Dividing the client size by the screen's ppi gives a size in inches, which RecordPage turns
  // back into the same pixel count.
  const float ppi = static_cast<float>(std::max(GetDeviceCaps(screen, LOGPIXELSX), 1));
  ReleaseDC(nullptr, screen);
  // Set before RecordPage, which reads it to add the header and footer heights; it is cleared
  // again whether recording succeeds or throws.
  MetafileOutput = true;
  try {
    HENHMETAFILE picture = RecordPage(GraphicsPrinter(), nullptr, static_cast<float>(widthPx) / ppi,
                                      static_cast<float>(heightPx) / ppi, extent);
    MetafileOutput = false;
    return picture;
  } catch (...) {
    MetafileOutput = false;
    throw;
  }
}

void CopyGraphicsAsMetafile(HWND owner) {
  HENHMETAFILE picture = nullptr;
  HBITMAP image = nullptr;
  try {
    SIZE extent{};
    picture = RecordWindowPicture(extent);
    image = PictureImage(picture, extent.cx, extent.cy);
    if (image == nullptr || !OpenClipboard(owner)) throw std::string("Unable to copy");
    EmptyClipboard();
    // The clipboard gets a copy of the recording, so the local one can still be deleted below.
    SetClipboardData(CF_ENHMETAFILE, CopyEnhMetaFile(picture, nullptr));
    SetClipboardData(CF_BITMAP, image);  // the clipboard owns both now
    image = nullptr;
    CloseClipboard();
  } catch (const std::string& text) {
    ShowErrorMessage(owner, text);
  }
  // Whatever the clipboard did not take is deleted here, including the bitmap when the clipboard
  // could not be opened.
  MetafileOutput = false;
  if (image != nullptr) DeleteObject(image);
  if (picture != nullptr) DeleteEnhMetaFile(picture);
}

RenderedPrintOptions& TheRenderedPrintOptions() {
  // A function-local static, made on the first call. The dialog and the render both read and
  // change this one object.
  static RenderedPrintOptions options;
  return options;
}

namespace {

void ShowRenderedPrinter(HWND dialog) {
  PrinterSettings& printer = GraphicsPrinter();
  SetDlgItemText(dialog, 1501, printer.PrinterNameText().c_str());
  SetDlgItemText(dialog, 1502, printer.OrientationText().c_str());
  SetDlgItemText(dialog, 1503, printer.FontText().c_str());
}

INT_PTR PrintOpenGlDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  RenderedPrintOptions& options = TheRenderedPrintOptions();
  if (message == WM_INITDIALOG) {
    // The graphics window handle passed by PrintOpenGlDialog is kept with the dialog for the
    // buttons that close it.
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    ShowRenderedPrinter(dialog);
    // Radio buttons 1401 to 1404 stand for resolution 0 to 3, and 1405 and 1406 for background 0
    // and 1. Background 1 is the white one used by DrawRenderedPicture.
    CheckRadioButton(dialog, 1401, 1404, 1401 + std::clamp(options.resolution, 0, 3));
    CheckRadioButton(dialog, 1405, 1406, options.background == 1 ? 1406 : 1405);
    CenterWindowOnParent(dialog, 0);
    // Enter prints, as the default button says.
    SetFocus(GetDlgItem(dialog, IDOK));
    // FALSE keeps the system from moving focus away from the button set just above.
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  auto* graphics = reinterpret_cast<HWND>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (id) {
    case 1401:
    case 1402:
    case 1403:
    case 1404: options.resolution = id - 1401; return TRUE;
    case 1405:
    case 1406: options.background = id - 1405; return TRUE;
    case 1011:
    case 1012:
    case 1013:
      try {
        PrinterSettings& printer = GraphicsPrinter();
        const bool changed = id == 1011 ? printer.PrinterSetupDialog(dialog)
                           : id == 1012 ? printer.PageSetupDialog(dialog)
                                        : printer.FontDialog(dialog);
        // The printer, orientation and font texts are refreshed only when a setup dialog reports a
        // change; a thrown text is shown and the dialog stays open.
        if (changed) ShowRenderedPrinter(dialog);
      } catch (const std::string& text) {
        ShowErrorMessage(dialog, text);
      }
      return TRUE;
    case IDOK:
    case 1001:
      EndDialog(dialog, id);
      // Each of the two buttons posts its own message to the graphics window, which handles it
      // once the modal dialog has returned.
      if (graphics != nullptr) PostMessage(graphics, id == IDOK ? 0x0400 + 1 : 0x0400 + 3, 0, 0);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

// Returns the id passed to EndDialog: IDOK or 1001 from the closing buttons, or 0 on cancel.
int PrintOpenGlDialog(HWND graphicsWindow) {
  return static_cast<int>(DialogBoxParam(InstanceHandle, "PRINT_OPENGL_DIALOG", graphicsWindow,
                                         PrintOpenGlDialogProc, reinterpret_cast<LPARAM>(graphicsWindow)));
}
