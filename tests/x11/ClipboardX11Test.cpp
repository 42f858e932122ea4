// The program's clipboard seen by another X client (a second connection of
// the test): text arrives as UTF-8 and ISO 8859-1 with Unix line ends, a
// bitmap as PNG, TARGETS lists what is there, an unknown target is refused,
// emptying the clipboard gives the selection up, and a selection another
// client has taken is left to it; a paste takes the text of whoever holds
// the clipboard.
#include <cairo.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/CommonDialog.h"
#include "platform/ControlSupport.h"
#include "platform/FileNames.h"
#include "platform/Gdi.h"
#include "platform/Paint.h"
#include "platform/System.h"
#include "platform/TestSupport.h"
#include "platform/Controls.h"
#include "platform/Window.h"
#include "x11/XvfbServer.h"

// X11 last: its macros (None, Bool, Status) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "x11/XProperty.h"

namespace {

// Another program holding the clipboard: a connection of its own that takes
// the selection and, on a thread of its own, answers requests for `target`
// with `bytes` and refuses every other, until it is destroyed. With a
// `piece` size it answers in pieces of that size (INCR), each sent when the
// requestor has deleted the last.
class OtherProgram {
 public:
  OtherProgram(const std::string& display, const char* target, std::string bytes, std::size_t piece = 0)
      : bytes_(std::move(bytes)), piece_(piece) {
    x_ = XOpenDisplay(display.c_str());
    window_ = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 1, 1, 0, 0, 0);
    target_ = XInternAtom(x_, target, False);
    XSetSelectionOwner(x_, XInternAtom(x_, "CLIPBOARD", False), window_, CurrentTime);
    XSync(x_, False);  // it owns the selection from here on
    if (pipe(stop_) != 0) ADD_FAILURE() << "no pipe";
    thread_ = std::thread([this] { Serve(); });
  }
  ~OtherProgram() {
    char byte = 0;
    if (write(stop_[1], &byte, 1) != 1) ADD_FAILURE() << "cannot stop the other program";
    thread_.join();
    XCloseDisplay(x_);
    close(stop_[0]);
    close(stop_[1]);
  }
  Window window() const { return window_; }

 private:
  void Serve() {
    pollfd sources[2] = {{ConnectionNumber(x_), POLLIN, 0}, {stop_[0], POLLIN, 0}};
    for (;;) {
      while (XPending(x_) > 0) {
        XEvent event;
        XNextEvent(x_, &event);
        if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete && sending_ != std::string::npos &&
            event.xproperty.window == requestor_ && event.xproperty.atom == property_) {
          // The next piece; the empty one ends the text.
          const std::size_t size = std::min(piece_, bytes_.size() - sending_);
          XChangeProperty(x_, requestor_, property_, target_, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(bytes_.data() + sending_), static_cast<int>(size));
          sending_ = size == 0 ? std::string::npos : sending_ + size;
          XFlush(x_);
        }
        if (event.type != SelectionRequest) continue;
        const XSelectionRequestEvent& asked = event.xselectionrequest;
        XEvent reply{};
        reply.xselection = {SelectionNotify, 0, True, x_, asked.requestor, asked.selection, asked.target, None,
                            asked.time};
        if (asked.target == target_ && piece_ > 0) {
          XSelectInput(x_, asked.requestor, PropertyChangeMask);
          const long length = static_cast<long>(bytes_.size());
          XChangeProperty(x_, asked.requestor, asked.property, XInternAtom(x_, "INCR", False), 32, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(&length), 1);
          requestor_ = asked.requestor;
          property_ = asked.property;
          sending_ = 0;
          reply.xselection.property = asked.property;
        } else if (asked.target == target_) {
          XChangeProperty(x_, asked.requestor, asked.property, target_, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(bytes_.data()), static_cast<int>(bytes_.size()));
          reply.xselection.property = asked.property;
        }
        XSendEvent(x_, asked.requestor, False, NoEventMask, &reply);
        XFlush(x_);
      }
      poll(sources, 2, -1);
      if ((sources[1].revents & POLLIN) != 0) return;
    }
  }

  Display* x_ = nullptr;
  Window window_ = 0;
  Atom target_ = 0;
  std::string bytes_;
  std::size_t piece_ = 0, sending_ = std::string::npos;  // where the next piece starts; npos: none going on
  Window requestor_ = 0;                                   // and where it goes
  Atom property_ = 0;
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

// What the owner of CLIPBOARD answered to one request.
struct Reply {
  bool arrived = false;   // SelectionNotify came
  bool converted = false;  // with the property (not None)
  std::string type;
  std::string bytes;
  std::vector<std::string> atoms;  // for TARGETS
};

// Distinct colours, so a misplaced pixel shows.
COLORREF Distinct(int x, int y) { return RGB(x * 40 + 10, y * 90 + 20, 200 - x * 30); }

class ClipboardX11Test : public OnXvfb<testing::Test> {
 protected:
  void SetUp() override {
    OnXvfb::SetUp();
    if (HasFatalFailure()) return;
    platform::EnableTestMode(true);
    platform::SetFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
    platform::ResetClipboard();
    x_ = XOpenDisplay(display_.c_str());
    ASSERT_NE(x_, nullptr);
    requestor_ = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 1, 1, 0, 0, 0);
    clipboard_ = XInternAtom(x_, "CLIPBOARD", False);
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = "ClipboardX11";
    ASSERT_NE(RegisterClass(&windowClass), 0);
    // The window starts the X presenter, which owns the selection for the program.
    window_ = CreateWindowEx(0, "ClipboardX11", "Copier", WS_OVERLAPPEDWINDOW, 10, 10, 100, 60, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    platform::RunUntilIdle();
  }
  void TearDown() override {
    platform::ResetClipboard();
    platform::RunUntilIdle();
    platform::Shutdown();
    platform::EnableTestMode(false);
    platform::SetFailureHandler(nullptr);
    if (x_ != nullptr) XCloseDisplay(x_);
    OnXvfb::TearDown();
  }

  // Sets the clipboard as a program does and waits until X knows.
  void Copy(UINT format, HANDLE data) {
    ASSERT_TRUE(OpenClipboard(window_));
    EmptyClipboard();
    if (data != nullptr) {
      ASSERT_EQ(SetClipboardData(format, data), data);
    }
    CloseClipboard();
    platform::SyncPresenter();
  }
  void CopyText(const std::string& text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    Copy(CF_TEXT, block);
  }

  // Asks the owner of CLIPBOARD for `target`, as a pasting program does, and
  // waits (without sleeping) for the answer.
  Reply Request(const char* target) {
    Atom property = XInternAtom(x_, "QUORVEL_PASTE", False);
    XConvertSelection(x_, clipboard_, XInternAtom(x_, target, False), property, requestor_, CurrentTime);
    XFlush(x_);
    Reply reply;
    XEvent event{};
    pollfd source{ConnectionNumber(x_), POLLIN, 0};
    while (!(reply.arrived = XCheckTypedWindowEvent(x_, requestor_, SelectionNotify, &event) != 0))
      if (poll(&source, 1, 10000) <= 0) return reply;
    if (event.xselection.property == None) return reply;
    reply.converted = true;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x_, requestor_, property, 0, LONG_MAX / 4, True, AnyPropertyType, &type, &format,
                           &count, &after, &data) != Success)
      return reply;
    if (type != 0) {
      char* name = XGetAtomName(x_, type);
      reply.type = name;
      XFree(name);
    }
    if (format == 8 && data != nullptr) reply.bytes.assign(reinterpret_cast<char*>(data), count);
    if (format == 32 && data != nullptr)
      for (unsigned long i = 0; i < count; ++i) {
        char* name = XGetAtomName(x_, reinterpret_cast<Atom*>(data)[i]);
        reply.atoms.push_back(name);
        XFree(name);
      }
    if (data != nullptr) XFree(data);
    return reply;
  }

  static bool Lists(const Reply& reply, const char* target) {
    for (const std::string& atom : reply.atoms)
      if (atom == target) return true;
    return false;
  }

  Display* x_ = nullptr;
  Window requestor_ = 0;
  Atom clipboard_ = 0;
  HWND window_ = nullptr;
};

TEST_F(ClipboardX11Test, TextReachesOtherProgramsAsUtf8AndLatin1) {
  // "Pipe é 10 €", a new line, "Node 20": e acute (0xE9) and the euro sign
  // (0x80) in Windows-1252, lines ended the Windows way.
  CopyText("Pipe \xE9 10 \x80\r\nNode 20");
  EXPECT_NE(XGetSelectionOwner(x_, clipboard_), static_cast<Window>(None));

  Reply targets = Request("TARGETS");
  ASSERT_TRUE(targets.converted);
  EXPECT_EQ(targets.type, "ATOM");
  EXPECT_TRUE(Lists(targets, "TARGETS"));
  EXPECT_TRUE(Lists(targets, "UTF8_STRING"));
  EXPECT_TRUE(Lists(targets, "STRING"));
  EXPECT_TRUE(Lists(targets, "TEXT"));
  EXPECT_FALSE(Lists(targets, "image/png"));

  Reply utf8 = Request("UTF8_STRING");
  ASSERT_TRUE(utf8.converted);
  EXPECT_EQ(utf8.type, "UTF8_STRING");
  EXPECT_EQ(utf8.bytes, "Pipe \xC3\xA9 10 \xE2\x82\xAC\nNode 20");  // U+00E9, U+20AC
  Reply text = Request("TEXT");
  ASSERT_TRUE(text.converted);
  EXPECT_EQ(text.bytes, utf8.bytes);
  // ISO 8859-1 has e acute at the same byte but no euro sign.
  Reply latin1 = Request("STRING");
  ASSERT_TRUE(latin1.converted);
  EXPECT_EQ(latin1.type, "STRING");
  EXPECT_EQ(latin1.bytes, "Pipe \xE9 10 ?\nNode 20");

  Reply png = Request("image/png");
  EXPECT_TRUE(png.arrived);
  EXPECT_FALSE(png.converted);
  Reply unknown = Request("application/x-quorvel-unknown");
  EXPECT_TRUE(unknown.arrived);
  EXPECT_FALSE(unknown.converted);
}

TEST_F(ClipboardX11Test, BitmapReachesOtherProgramsAsPng) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 3);
  HDC memory = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) SetPixel(memory, x, y, Distinct(x, y));
  SelectObject(memory, previous);
  DeleteDC(memory);
  Copy(CF_BITMAP, bitmap);

  Reply targets = Request("TARGETS");
  ASSERT_TRUE(targets.converted);
  EXPECT_TRUE(Lists(targets, "image/png"));
  EXPECT_FALSE(Lists(targets, "UTF8_STRING"));
  Reply png = Request("image/png");
  ASSERT_TRUE(png.converted);
  EXPECT_EQ(png.type, "image/png");
  ASSERT_GT(png.bytes.size(), 8u);
  EXPECT_EQ(png.bytes.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));

  struct Source {
    const std::string* bytes;
    std::size_t at;
  } source{&png.bytes, 0};
  cairo_surface_t* image = cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* data, unsigned int length) {
        auto* s = static_cast<Source*>(closure);
        if (s->at + length > s->bytes->size()) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, s->bytes->data() + s->at, length);
        s->at += length;
        return CAIRO_STATUS_SUCCESS;
      },
      &source);
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(image), 4);
  ASSERT_EQ(cairo_image_surface_get_height(image), 3);
  cairo_surface_flush(image);
  const unsigned char* rows = cairo_image_surface_get_data(image);
  int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(rows + y * stride)[x];
      COLORREF colour = RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
      EXPECT_EQ(colour, Distinct(x, y)) << x << "," << y;
    }
  cairo_surface_destroy(image);
}

TEST_F(ClipboardX11Test, EmptyingTheClipboardGivesTheSelectionUp) {
  CopyText("Node 10");
  ASSERT_NE(XGetSelectionOwner(x_, clipboard_), static_cast<Window>(None));
  Copy(CF_TEXT, nullptr);  // emptied and closed with nothing in it
  EXPECT_EQ(XGetSelectionOwner(x_, clipboard_), static_cast<Window>(None));
  CopyText("Node 20");
  Reply utf8 = Request("UTF8_STRING");
  ASSERT_TRUE(utf8.converted);
  EXPECT_EQ(utf8.bytes, "Node 20");
}

TEST_F(ClipboardX11Test, SelectionTakenByAnotherProgramIsLeftToIt) {
  CopyText("Node 10");
  Window ours = XGetSelectionOwner(x_, clipboard_);
  ASSERT_NE(ours, static_cast<Window>(None));
  OtherProgram other(display_, "UTF8_STRING", "Node 99");
  platform::SyncPresenter();  // the presenter has seen its SelectionClear
  // Neither reading nor emptying the program's clipboard may take the
  // selection from the other program; reading gives the other's text.
  std::string kept;
  EXPECT_TRUE(platform::GetClipboardText(window_, &kept));
  EXPECT_EQ(kept, "Node 99");
  platform::SyncPresenter();
  EXPECT_EQ(XGetSelectionOwner(x_, clipboard_), other.window());
  Copy(CF_TEXT, nullptr);
  EXPECT_EQ(XGetSelectionOwner(x_, clipboard_), other.window());
  // A new copy takes it back.
  CopyText("Node 30");
  EXPECT_EQ(XGetSelectionOwner(x_, clipboard_), ours);
  Reply utf8 = Request("UTF8_STRING");
  ASSERT_TRUE(utf8.converted);
  EXPECT_EQ(utf8.bytes, "Node 30");
}

TEST_F(ClipboardX11Test, CtrlVPastesTheTextOfWhoeverHoldsTheClipboard) {
  InitCommonControls();
  HWND field = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 5, 5, 90, 20, window_,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(field, nullptr);
  ShowWindow(window_, SW_SHOW);
  SetFocus(field);
  platform::RunUntilIdle();
  platform::SyncPresenter();
  ASSERT_TRUE(WaitForInputFocus(x_, TopLevelWindowNamed(x_, "Copier")));
  // Ctrl+V from the X keyboard over the whole field; what it then holds.
  auto paste = [&] {
    SendMessage(field, EM_SETSEL, 0, -1);
    SendMessage(field, WM_CLEAR, 0, 0);
    const KeyCode control = XKeysymToKeycode(x_, XK_Control_L), v = XKeysymToKeycode(x_, XK_v);
    XTestFakeKeyEvent(x_, control, True, CurrentTime);
    XTestFakeKeyEvent(x_, v, True, CurrentTime);
    XTestFakeKeyEvent(x_, v, False, CurrentTime);
    XTestFakeKeyEvent(x_, control, False, CurrentTime);
    // A "z" typed after it marks that the field has taken the paste.
    XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, XK_z), True, CurrentTime);
    XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, XK_z), False, CurrentTime);
    XSync(x_, False);
    char text[64] = {};
    EXPECT_TRUE(platform::PumpUntil([&] {
      const int length = GetWindowText(field, text, sizeof text);
      return length > 0 && text[length - 1] == 'z';
    }, 10000));
    std::string pasted(text);
    if (!pasted.empty()) pasted.pop_back();
    return pasted;
  };
  CopyText("abc");
  EXPECT_EQ(paste(), "abc");
  {
    // u umlaut is U+00FC, the byte 0xFC in Windows-1252.
    OtherProgram other(display_, "UTF8_STRING", "path/from/elsewhere \xC3\xBC");
    EXPECT_EQ(paste(), "path/from/elsewhere \xFC");
  }
  {
    // Only ISO 8859-1 offered: u umlaut is the same byte there.
    OtherProgram other(display_, "STRING", "Node \xFC 20");
    EXPECT_EQ(paste(), "Node \xFC 20");
  }
  {
    // The euro sign (U+20AC) becomes 0x80; the arrow (U+2192), which
    // Windows-1252 lacks, is left out as a key typing it enters nothing.
    OtherProgram other(display_, "UTF8_STRING", "\xE2\x82\xAC 5 \xE2\x86\x92 6");
    EXPECT_EQ(paste(), "\x80 5  6");
  }
  {
    // An owner that gives no text: nothing, never the program's older copy.
    OtherProgram other(display_, "image/png", "\x89PNG");
    EXPECT_EQ(paste(), "");
  }
  // The owner has gone: the selection has none, and the old copy stays out.
  EXPECT_EQ(paste(), "");
  CopyText("Node 40");
  EXPECT_EQ(paste(), "Node 40");
  DestroyWindow(field);
}

// A text too large for one property comes in pieces and pastes whole; an
// owner that sends nothing is said so, and is not asked again (nor waited
// for) until the clipboard changes hands.
TEST_F(ClipboardX11Test, ATextInPiecesPastesAndAnOwnerThatSendsNothingIsSaidSo) {
  InitCommonControls();
  HWND field = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 5, 5, 90, 20, window_,
                              nullptr, nullptr, nullptr);
  SendMessage(field, EM_LIMITTEXT, 200000, 0);
  std::string text;
  for (int node = 0; text.size() < 100000; node += 10) text += "Node " + std::to_string(node) + ", ";
  {
    OtherProgram other(display_, "UTF8_STRING", text, 16384);
    SendMessage(field, WM_PASTE, 0, 0);
    EXPECT_EQ(platform::controls::TextOf(field), text);
  }
  // A program that holds the clipboard and never answers.
  Display* silent = XOpenDisplay(display_.c_str());
  const Window holder = XCreateSimpleWindow(silent, DefaultRootWindow(silent), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(silent, clipboard_, holder, CurrentTime);
  XSync(silent, False);
  const std::string said = "Nothing was pasted: the program that holds the clipboard did not send its text.";
  for (int paste = 0; paste < 2; ++paste) {
    platform::ExpectModal(platform::ModalKind::MessageBox, said,
                          [](HWND box) { SendMessage(box, WM_COMMAND, IDOK, 0); });
    SendMessage(field, WM_PASTE, 0, 0);
  }
  platform::CheckModalScript();  // said at both pastes
  platform::SyncPresenter();
  XSync(silent, False);
  int asked = 0;
  for (XEvent event; XCheckTypedEvent(silent, SelectionRequest, &event);) ++asked;
  EXPECT_EQ(asked, 1);  // the second paste did not ask it
  XCloseDisplay(silent);
  EXPECT_EQ(platform::controls::TextOf(field), text);
  DestroyWindow(field);
}

// A file name field takes a pasted name as a typed one: characters the
// program's text lacks reach the file's name, copy out to other programs
// as themselves, and a window's title shows them.
TEST_F(ClipboardX11Test, APastedFileNameKeepsItsCharacters) {
  const std::string name = "x\xE9\x85\x8D\xE7\xAE\xA1y.mod";  // U+914D U+7BA1 between x and y
  OtherProgram other(display_, "UTF8_STRING", name);
  char buffer[600] = "";
  OPENFILENAME record{};
  record.lStructSize = sizeof record;
  record.hwndOwner = window_;
  record.lpstrFile = buffer;
  record.nMaxFile = sizeof buffer;
  record.lpstrInitialDir = "/tmp";
  std::string copied;
  platform::ExpectModal(platform::ModalKind::CommonDialog, "Save As", [&](HWND dialog) {
    HWND edit = GetDlgItem(dialog, edt1);
    SendMessage(edit, WM_PASTE, 0, 0);
    SendMessage(edit, EM_SETSEL, 0, -1);
    SendMessage(edit, WM_COPY, 0, 0);
    platform::SyncPresenter();
    copied = Request("UTF8_STRING").bytes;
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  ASSERT_TRUE(GetSaveFileName(&record));
  EXPECT_EQ(platform::ToFileSystemName(buffer), "/tmp/" + name);
  EXPECT_EQ(copied, name);
  SetWindowText(window_, buffer);
  platform::SyncPresenter();
  EXPECT_NE(TopLevelWindowNamed(x_, "/tmp/" + name), static_cast<Window>(0));
}

}  // namespace
