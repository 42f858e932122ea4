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
// answer comes as SelectionNotify through the presenter's loop; an
// incremental transfer (INCR) is refused and pastes nothing.
//
// No X header is included here: their macros would leak into the layer.
#pragma once

#include <functional>
#include <optional>
#include <string>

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
  // A SelectionRequest, SelectionClear or SelectionNotify for the
  // clipboard's window.
  void Handle(const _XEvent& event);
  // What a paste takes, given to `done` now or when the owner answers:
  // nothing (nullopt) while the program owns the selection, its own
  // clipboard being current; else the owner's text in Windows-1252, empty
  // when there is no owner or it has no text. A read still waiting for its
  // answer when another starts is given up (empty): its caller has stopped
  // waiting.
  using ReadDone = std::function<void(std::optional<std::string>)>;
  void Read(ReadDone done);

 private:
  struct Request;
  void Answer(const Request& request);
  bool Convert(const Request& request);
  bool Store(const Request& request, unsigned long type, const std::string& bytes);
  void AskOwner(unsigned long target);
  void Answered(unsigned long target, unsigned long property);
  void Finish(std::string text);

  _XDisplay* display_;
  unsigned long window_ = 0;
  unsigned long clipboard_ = 0, targets_ = 0, utf8_ = 0, text_ = 0, png_ = 0, incr_ = 0;
  // A read's own property, one of a few in turn, so that the late answer of
  // a read given up is not taken for the answer of the next.
  unsigned long pasteProperties_[4] = {};
  unsigned reads_ = 0;
  ReadDone reading_;                 // the read waiting for its answer
  unsigned long readTarget_ = 0, readProperty_ = 0;
  std::size_t maxBytes_ = 0;
  unsigned kinds_ = 0;
  bool owned_ = false;
};

}  // namespace platform
