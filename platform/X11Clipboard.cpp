// The CLIPBOARD selection owned for the program's clipboard. The owner is an
// unmapped input-only window of the presenter's own, so the selection does
// not depend on any of the program's windows staying alive.
//
// A request is answered by writing the converted data into the property the
// requestor named on its window and sending it SelectionNotify with that
// property, or with None when the request is refused (an unknown target, no
// such data now, data too large, or the selection no longer ours).
// Ownership is taken with CurrentTime: the program's clipboard changes
// outside X events (a menu command, a timer), and a later change must win.
#include "platform/X11Clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <string>
#include <vector>

#include "platform/Presenter.h"
#include "platform/Windows1252.h"

namespace platform {

struct X11Clipboard::Request {
  ::Window requestor;
  Atom selection;
  Atom target;
  Atom property;
  Time time;
};

namespace {

// Windows line ends (CR LF) become the X convention (LF).
std::string UnixLineEnds(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) result += text[i];
  return result;
}

}  // namespace

X11Clipboard::X11Clipboard(Display* display) : display_(display) {
  window_ = XCreateWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, CopyFromParent, InputOnly,
                          CopyFromParent, 0, nullptr);
  clipboard_ = XInternAtom(display, "CLIPBOARD", False);
  targets_ = XInternAtom(display, "TARGETS", False);
  utf8_ = XInternAtom(display, "UTF8_STRING", False);
  text_ = XInternAtom(display, "TEXT", False);
  png_ = XInternAtom(display, "image/png", False);
  incr_ = XInternAtom(display, "INCR", False);
  const char* properties[] = {"QUORVEL_PASTE0", "QUORVEL_PASTE1", "QUORVEL_PASTE2", "QUORVEL_PASTE3"};
  for (int i = 0; i < 4; ++i) pasteProperties_[i] = XInternAtom(display, properties[i], False);
  long units = XExtendedMaxRequestSize(display);
  if (units == 0) units = XMaxRequestSize(display);
  // A ChangeProperty request carries 24 bytes (28 as a big request) besides its data.
  maxBytes_ = static_cast<std::size_t>(units) * 4 - 64;
  // Pieces of an incremental answer are told by PropertyNotify.
  XSelectInput(display, window_, PropertyChangeMask);
  int fixesError = 0;
  if (XFixesQueryExtension(display, &fixesEvents_, &fixesError))
    XFixesSelectSelectionInput(display, window_, clipboard_,
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
  else
    fixesEvents_ = -1;
}

X11Clipboard::~X11Clipboard() {
  Finish(OthersClipboard::Kind::kNoText);
  XDestroyWindow(display_, window_);
}

void X11Clipboard::Offer(unsigned kinds) {
  kinds_ = kinds;
  if (kinds != 0) {
    XSetSelectionOwner(display_, clipboard_, window_, CurrentTime);
    owned_ = XGetSelectionOwner(display_, clipboard_) == window_;
  } else if (owned_) {
    // Only while it is still ours: another client may have taken it and its
    // SelectionClear may not have arrived yet.
    if (XGetSelectionOwner(display_, clipboard_) == window_)
      XSetSelectionOwner(display_, clipboard_, None, CurrentTime);
    owned_ = false;
  }
}

void X11Clipboard::Handle(const XEvent& event) {
  if (fixesEvents_ >= 0 && event.type == fixesEvents_ + XFixesSelectionNotify) {
    // The selection changed hands: whoever holds it now is asked again.
    if (reinterpret_cast<const XFixesSelectionNotifyEvent&>(event).selection == clipboard_) silentOwner_ = 0;
    return;
  }
  if (event.type == PropertyNotify) {
    if (event.xproperty.window == window_ && event.xproperty.state == PropertyNewValue) PieceCame(event.xproperty.atom);
    return;
  }
  if (event.type == SelectionClear) {
    if (event.xselectionclear.window == window_ && event.xselectionclear.selection == clipboard_) owned_ = false;
    return;
  }
  if (event.type == SelectionNotify) {
    const XSelectionEvent& answer = event.xselection;
    if (answer.requestor == window_ && answer.selection == clipboard_) Answered(answer.target, answer.property);
    return;
  }
  if (event.type != SelectionRequest || event.xselectionrequest.owner != window_) return;
  const XSelectionRequestEvent& asked = event.xselectionrequest;
  // Clients of before ICCCM name no property; the target's name serves.
  Answer(Request{asked.requestor, asked.selection, asked.target,
                 asked.property != None ? asked.property : asked.target, asked.time});
}

void X11Clipboard::Answer(const Request& request) {
  bool done = owned_ && request.selection == clipboard_ && Convert(request);
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = display_;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.property = done ? request.property : None;
  reply.xselection.time = request.time;
  XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
}

bool X11Clipboard::Convert(const Request& request) {
  bool text = (kinds_ & kOfferText) != 0, image = (kinds_ & kOfferImage) != 0;
  if (request.target == targets_) {
    std::vector<Atom> offered{targets_};
    if (text) offered.insert(offered.end(), {utf8_, XA_STRING, text_});
    if (image) offered.push_back(png_);
    XChangeProperty(display_, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered.data()), static_cast<int>(offered.size()));
    return true;
  }
  std::string bytes;
  if (request.target == utf8_ || request.target == text_ || request.target == XA_STRING) {
    if (!text || !ClipboardTextForOthers(&bytes)) return false;
    bytes = UnixLineEnds(bytes);
    if (request.target == XA_STRING) return Store(request, XA_STRING, Latin1From1252(bytes));
    return Store(request, utf8_, Utf8From1252(bytes));
  }
  if (request.target == png_) return image && ClipboardPngForOthers(&bytes) && Store(request, png_, bytes);
  return false;
}

bool X11Clipboard::Store(const Request& request, Atom type, const std::string& bytes) {
  if (bytes.size() > maxBytes_) return false;
  XChangeProperty(display_, request.requestor, request.property, type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  return true;
}

void X11Clipboard::Read(std::size_t limit, ReadDone done) {
  Finish(OthersClipboard::Kind::kNoText);
  const ::Window owner = XGetSelectionOwner(display_, clipboard_);
  if (owner == window_) {
    done(OthersClipboard{});
    return;
  }
  if (owner == None || owner == silentOwner_) {
    done(OthersClipboard{owner == None ? OthersClipboard::Kind::kNoText : OthersClipboard::Kind::kUnanswered, {}});
    return;
  }
  reading_ = std::move(done);
  readOwner_ = owner;
  readProperty_ = pasteProperties_[reads_++ % 4];
  wanted_ = limit;
  AskOwner(utf8_);
}

void X11Clipboard::GiveUp() {
  if (!reading_) return;
  silentOwner_ = readOwner_;
  Finish(OthersClipboard::Kind::kUnanswered);
}

void X11Clipboard::AskOwner(Atom target) {
  readTarget_ = target;
  incremental_ = false;
  received_.clear();
  XDeleteProperty(display_, window_, readProperty_);
  XConvertSelection(display_, clipboard_, target, readProperty_, window_, CurrentTime);
  XFlush(display_);
}

bool X11Clipboard::TakeProperty(Atom property, Atom* type, std::string* bytes) {
  bytes->clear();
  bool eightBit = false;
  for (long offset = 0;;) {
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window_, property, offset, static_cast<long>(maxBytes_ / 4), False,
                           AnyPropertyType, type, &format, &count, &after, &data) != Success)
      break;
    eightBit = format == 8;
    if (data != nullptr) {
      if (eightBit) bytes->append(reinterpret_cast<const char*>(data), count);
      XFree(data);
    }
    if (!eightBit || after == 0 || count == 0) break;
    offset += static_cast<long>(count / 4);
  }
  XDeleteProperty(display_, window_, property);
  return eightBit;
}

void X11Clipboard::Answered(Atom target, Atom property) {
  // A late answer to a read given up: its owner is alive after all.
  if (!reading_ || target != readTarget_ || (property != None && property != readProperty_)) {
    silentOwner_ = 0;
    return;
  }
  ++progress_;
  if (property == None) {
    // Refused: the next of the text targets, or nothing.
    if (target == utf8_) AskOwner(XA_STRING);
    else if (target == XA_STRING) AskOwner(text_);
    else Finish(OthersClipboard::Kind::kNoText);
    return;
  }
  Atom type = None;
  std::string bytes;
  // Only the header of an incremental answer is 32-bit; deleting it asks
  // for the first piece.
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, window_, readProperty_, 0, 0, False, AnyPropertyType, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr)
    XFree(data);
  if (type == incr_) {
    incremental_ = true;
    XDeleteProperty(display_, window_, readProperty_);
    XFlush(display_);
    return;
  }
  if (!TakeProperty(readProperty_, &type, &bytes)) {
    Finish(OthersClipboard::Kind::kNoText);
    return;
  }
  readType_ = type;
  received_ = std::move(bytes);
  Finish(OthersClipboard::Kind::kText);
}

void X11Clipboard::PieceCame(Atom property) {
  if (!reading_ || !incremental_ || property != readProperty_) return;
  ++progress_;
  Atom type = None;
  std::string piece;
  if (!TakeProperty(readProperty_, &type, &piece)) {
    Finish(OthersClipboard::Kind::kNoText);
    return;
  }
  XFlush(display_);
  readType_ = type;
  received_ += piece;
  // The empty piece ends the text; a paste that has enough stops there,
  // and the owner gives up its transfer in its own time.
  if (piece.empty() || received_.size() >= wanted_) Finish(OthersClipboard::Kind::kText);
}

void X11Clipboard::Finish(OthersClipboard::Kind kind) {
  if (!reading_) return;
  ReadDone done = std::move(reading_);
  reading_ = nullptr;
  readTarget_ = 0;
  incremental_ = false;
  OthersClipboard answer{kind, {}};
  if (kind == OthersClipboard::Kind::kText) {
    // ISO 8859-1 (STRING) is the first 256 code points.
    if (readType_ == XA_STRING) {
      for (const char byte : received_) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
          answer.utf8 += byte;
        } else {
          answer.utf8 += static_cast<char>(0xC0 | (code >> 6));
          answer.utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
      }
    } else {
      answer.utf8 = std::move(received_);
    }
    if (answer.utf8.empty()) answer.kind = OthersClipboard::Kind::kNoText;
  }
  received_.clear();
  done(std::move(answer));
}

}  // namespace platform
