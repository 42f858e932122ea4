// The program's clipboard offered to other X clients: while the program's
// clipboard holds text or a bitmap, a hidden window of the presenter owns the
// CLIPBOARD selection and answers requests for TARGETS, UTF8_STRING, STRING
// (ISO 8859-1), TEXT (as UTF-8) and image/png. Text goes out with Unix line
// ends. The data is read from the layer only when a request comes.
//
// Everything here runs on the X presenter's thread, which owns the
// connection. Another client taking the selection (SelectionClear) ends the
// offer until the program changes its clipboard again. Data too large for
// one property is refused (no incremental transfer).
//
// A paste reads the selection from whoever owns it: the program's own
// clipboard while this window owns it, else the owner's text, asked for as
// UTF8_STRING, then STRING, then TEXT, into a property of this window. The
// answer comes as SelectionNotify through the presenter's loop; a text too
// large for one property comes in pieces (INCR), each taken as its
// PropertyNotify comes, until the empty piece or until the paste has as
// much as its field takes. The presenter's Progress tells a waiting thread
// whether the owner is still answering; an owner that is not is given up
// (GiveUp) and, until the selection changes hands (XFixes tells), or it
// answers after all, is not asked again: a paste from it fails at once.
//
// No X header is included here: their macros would leak into the layer.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "platform/Presenter.h"

struct _XDisplay;
union _XEvent;

namespace platform {

class X11Clipboard {
 public:
  explicit X11Clipboard(_XDisplay* display);
  ~X11Clipboard();
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  // `kinds`: ClipboardOffer bits (Presenter.h); 0 gives the selection up.
  void Offer(unsigned kinds);
  // Any event of the presenter's loop: those of the clipboard's window
  // (selection and property events) and XFixes' news of the selection are
  // taken, the rest left.
  void Handle(const _XEvent& event);
  // What a paste takes (OthersClipboard), given to `done` now or when the
  // owner has answered: at least `limit` bytes of its text when it has so
  // many. A read still going on when another starts is given up (its
  // caller has stopped waiting).
  using ReadDone = std::function<void(OthersClipboard)>;
  void Read(std::size_t limit, ReadDone done);
  // Counts the owner's answers to the read going on: any thread may look.
  unsigned Progress() const { return progress_.load(); }
  // Ends the read going on as unanswered, and marks its owner silent.
  void GiveUp();

 private:
  struct Request;
  void Answer(const Request& request);
  bool Convert(const Request& request);
  bool Store(const Request& request, unsigned long type, const std::string& bytes);
  void AskOwner(unsigned long target);
  void Answered(unsigned long target, unsigned long property);
  void PieceCame(unsigned long property);
  // Takes the property whole (deleting it); false when it holds no 8-bit
  // data.
  bool TakeProperty(unsigned long property, unsigned long* type, std::string* bytes);
  void Finish(OthersClipboard::Kind kind);

  _XDisplay* display_;
  unsigned long window_ = 0;
  unsigned long clipboard_ = 0, targets_ = 0, utf8_ = 0, text_ = 0, png_ = 0, incr_ = 0;
  int fixesEvents_ = -1;  // the XFixes event base; -1 without the extension
  // A read's own property, one of a few in turn, so that the late answer of
  // a read given up is not taken for the answer of the next.
  unsigned long pasteProperties_[4] = {};
  unsigned reads_ = 0;
  ReadDone reading_;                 // the read waiting for its answer
  unsigned long readTarget_ = 0, readProperty_ = 0, readOwner_ = 0, readType_ = 0;
  bool incremental_ = false;         // the answer comes in pieces
  std::string received_;             // what came so far
  std::size_t wanted_ = 0;           // bytes enough for the paste
  std::atomic<unsigned> progress_{0};
  unsigned long silentOwner_ = 0;    // an owner given up, or 0
  std::size_t maxBytes_ = 0;
  unsigned kinds_ = 0;
  bool owned_ = false;
};

}  // namespace platform
