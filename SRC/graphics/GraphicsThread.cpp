// The graphics thread, the hand-over of the model copy, the stop-painting
// protocol and the doors of the other threads (see GraphicsThread.h).
#include "graphics/GraphicsThread.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "editing/DrawnModel.h"
#include "editing/LayoutEditors.h"
#include "editing/LayoutTable.h"
#include "graphics/GraphicsWindow.h"
#include "graphics/Highlight.h"
#include "graphics/ViewCommands.h"
#include "graphics/ViewpointDialog.h"
#include "model/Drawing2D.h"
#include "model/GraphicsState.h"
#include "model/Model.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"
#include "platform/Messages.h"
#include "platform/Window.h"
#include "services/Frame.h"
#include "services/ProgramContext.h"
#include "services/ViewRequests.h"

namespace {

// Class name of the hidden window that receives the graphics thread's requests on the thread that
// creates it.
constexpr const char kGuiRequestClass[] = "QuorvelGraphicsRequests";
// The one message GuiRequestProc handles: wParam carries a row or a command number, lParam the
// GuiRequest kind.
constexpr UINT kGuiRequestMessage = WM_APP + 20;

// Shared by the starting thread and the graphics thread; lock guards started, window, painting,
// threadId and pickPoint, and ready wakes StartGraphicsThread once started is set.
struct ThreadState {
  std::thread thread;
  std::mutex lock;
  std::condition_variable ready;
  bool started = false;
  HWND window = nullptr;
  // The frame's client window, the target of every posted or sent request; null before the frame
  // exists and after the loop ends, so the sink's requests then return early.
  HWND painting = nullptr;
  DWORD threadId = 0;
  POINT pickPoint{0, 0};
  HWND guiRequests = nullptr;  // the GUI thread's hidden window
};

// A function-local static, built on first use and shared by all threads.
ThreadState& State() {
  static ThreadState state;
  return state;
}

// The painting event: set while no paint runs. StopPainting waits on it.
struct PaintSignal {
  // Held while painting changes and while StopPainting waits, so an end of paint between its test
  // and its wait is not missed.
  std::mutex lock;
  std::condition_variable ended;
  bool painting = false;
};

PaintSignal& Signal() {
  static PaintSignal signal;
  return signal;
}

// Lets EndGraphicsLoop act once per started thread; StartGraphicsThread clears it.
std::atomic<bool> g_DestroyHandled{false};
// True from the posting of a redraw command until RedrawRequestServed, so requests made meanwhile
// post nothing more.
std::atomic<bool> g_RedrawPosted{false};

// The copy of the model waiting for the graphics thread.
std::mutex g_HandOverLock;
// Only the newest copy waits: a second hand-over before adoption replaces and destroys the first.
std::unique_ptr<Model> g_PendingModel;

// The graphics thread's drawn model; TheModel() on that thread.
Model* g_DrawnModel = nullptr;

// Work for the GUI thread (PostGuiWork), run in the order it was posted.
std::mutex g_GuiWorkLock;
// Filled by PostGuiWork on the graphics thread, emptied by RunGuiWork on the GUI thread, cleared
// unrun by EndGraphicsThread.
std::deque<std::function<void()>> g_GuiWork;

// Takes one item under the lock and runs it with the lock released, so work may queue more; it
// loops until the queue is empty, so one Work message may run several items and later Work
// messages find nothing.
void RunGuiWork() {
  for (;;) {
    std::function<void()> work;
    {
      std::lock_guard guard(g_GuiWorkLock);
      if (g_GuiWork.empty()) return;
      work = std::move(g_GuiWork.front());
      g_GuiWork.pop_front();
    }
    work();
  }
}

HWND Painting() {
  std::lock_guard guard(State().lock);
  return State().painting;
}

// Runs on the thread that made the hidden window. For pick and edit kinds wParam is a layout row;
// for Command it is a command number; kinds not listed do nothing.
LRESULT GuiRequestProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kGuiRequestMessage) return DefWindowProc(window, message, wParam, lParam);
  const int row = static_cast<int>(wParam);
  switch (static_cast<GuiRequest>(lParam)) {
    case GuiRequest::PickRowElement:
      // A row that cannot become current is neither highlighted nor edited.
      if (SetCurrentLayoutRow(row)) HighlightElementRow(row);
      return 0;
    case GuiRequest::PickRowDataItem:
      if (SetCurrentLayoutRow(row)) HighlightRowDataItem(row);
      return 0;
    case GuiRequest::Command:
      RunGraphicsGuiCommand(static_cast<int>(wParam));
      return 0;
    case GuiRequest::Work:
      RunGuiWork();
      return 0;
    case GuiRequest::EditRowElement:
    case GuiRequest::EditRowDataItem: {
      const bool item = static_cast<GuiRequest>(lParam) == GuiRequest::EditRowDataItem;
      if (!SetCurrentLayoutRow(row)) return 0;
      if (item) HighlightRowDataItem(row);
      else HighlightElementRow(row);
      LayoutTable& table = TheLayoutTable();
      // Checked again after highlighting, so the type editor opens only while the table's current
      // row is still the picked one.
      if (table.currentRow != row) return 0;
      if (item) EditRowDataType(table);
      else EditRowElementType(table);
      return 0;
    }
  }
  return 0;
}

// The window has no parent and no size and is never shown: it only gives posted requests a target
// on this thread.
HWND CreateGuiRequestWindow() {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = GuiRequestProc;
  windowClass.hInstance = InstanceHandle;
  windowClass.lpszClassName = kGuiRequestClass;
  RegisterClass(&windowClass);
  return CreateWindowEx(0, kGuiRequestClass, "", 0, 0, 0, 0, 0, nullptr, nullptr, InstanceHandle, nullptr);
}

// Builds its own empty Model as this thread's model, creates the frame, publishes the outcome
// under the lock, then runs the loop until WM_QUIT. If FrameCreate throws a string, window stays
// null, the loop is skipped and StartGraphicsThread sees the failure.
void RunGraphicsThread() {
  ThreadState& state = State();
  auto drawn = std::make_unique<Model>();
  InitEmptyModel(*drawn, ProgramAnalysisOptions());
  // Set before threadId is published, as OnGraphicsThread needs both.
  g_DrawnModel = drawn.get();
  SetThreadModel(drawn.get());
  HWND window = nullptr;
  try {
    FrameCreate(GraphicsFrame(), "QuorvelGraphics", ProgramTitle.c_str(), GraphicsFrameProc, "GRAPHICS_MENU",
                nullptr, GraphicsPaintProc, WS_EX_CLIENTEDGE, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC,
                static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), ProgramIcon);
    window = GraphicsFrame().window;
    GraphicsFrame().accelerators = GraphicsAccelerators;
    // F2 leads to the Layout window until RunGraphicsGuiCommand remembers another.
    GraphicsFrame().previous_frame = &LayoutFrame();
  } catch (const std::string&) {
    window = nullptr;
  }
  {
    std::lock_guard guard(state.lock);
    state.window = window;
    state.painting = window != nullptr ? GraphicsFrame().client : nullptr;
    state.threadId = GetCurrentThreadId();
    // Set under the same lock as the other fields, so a waiter that sees started also sees window
    // and painting.
    state.started = true;
  }
  state.ready.notify_all();
  if (window != nullptr) {
    MSG message;
    // GetMessage gives 0 on the WM_QUIT from EndGraphicsLoop and -1 on error; either ends the
    // loop.
    while (GetMessage(&message, nullptr, 0, 0) > 0) {
      // A message turned into an accelerator command is not dispatched again.
      if (GraphicsAccelerators != nullptr && TranslateAccelerator(window, GraphicsAccelerators, &message)) continue;
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
    // The window belongs to this thread, so it goes with it.
    if (IsWindow(window)) DestroyWindow(window);
  }
  {
    // Cleared so that other threads' requests after the loop ends find no window and return early.
    std::lock_guard guard(state.lock);
    state.window = nullptr;
    state.painting = nullptr;
  }
  // Both cleared before the drawn Model is destroyed at the end of this function.
  SetThreadModel(nullptr);
  g_DrawnModel = nullptr;
}

// The doors of the other threads (services/ViewRequests.h).
class GraphicsViewSink final : public ViewSink {
 public:
  HWND FrameWindow() override {
    std::lock_guard guard(State().lock);
    return State().window;
  }

  HWND PaintingWindow() override { return Painting(); }

  POINT PickPoint() override {
    std::lock_guard guard(State().lock);
    return State().pickPoint;
  }

  // A snapshot; a paint may begin or end right after it is read.
  bool PaintInProgress() override {
    PaintSignal& signal = Signal();
    std::lock_guard guard(signal.lock);
    return signal.painting;
  }

  // On the graphics thread it returns at once. Elsewhere, while a paint runs, it raises the abort
  // flag and blocks until EndPaintingWork clears painting; the predicate also covers a notify that
  // comes before the wait.
  void StopPainting() override {
    // The animation of the results is stopped here too once it exists.
    if (OnGraphicsThread()) return;
    PaintSignal& signal = Signal();
    std::unique_lock guard(signal.lock);
    if (!signal.painting) return;
    SetPaintingAborted(true);
    signal.ended.wait(guard, [&signal] { return !signal.painting; });
    // Cleared before the lock is let go, so that the next paint cannot start
    // already aborted.
    SetPaintingAborted(false);
  }

  // The running paint is stopped, then a fresh copy of the caller's model is handed over, then one
  // redraw command is posted. Three requests before it is served post once, and the redraw draws
  // the copy of the last.
  void RequestRedraw() override {
    HWND painting = Painting();
    if (painting == nullptr) return;
    StopPainting();
    // On the graphics thread TheModel() is the drawn model itself, so no copy is made.
    if (!OnGraphicsThread()) HandOverModelForDrawing(TheModel());
    // One posted command draws every request made before it is served.
    if (!g_RedrawPosted.exchange(true)) PostMessage(painting, WM_COMMAND, kRedrawCommand, 0);
  }

  void ShowWindow() override {
    HWND painting = Painting();
    if (painting == nullptr) return;
    StopPainting();
    if (!OnGraphicsThread()) HandOverModelForDrawing(TheModel());
    SendMessage(painting, kShowModelMessage, 0, 0);
  }

  void HideWindow() override {
    HWND painting = Painting();
    if (painting == nullptr) return;
    // The highlight is hidden and forgotten before the window goes, so none comes back on the next
    // show.
    HideHighlightItem();
    ForgetHighlight();
    StopPainting();
    SendMessage(painting, kHideWindowMessage, 0, 0);
  }

  void SetRenderMode(bool on) override {
    // From another thread the change is posted and the call returns before the mode changes; with
    // no painting window it is lost.
    if (OnGraphicsThread()) return on ? SetRenderModeOnNow() : SetRenderModeOffNow();
    if (HWND painting = Painting()) PostMessage(painting, kRenderModeMessage, on ? 1 : 0, 0);
  }

  bool RenderMode() override { return g_RenderedMode.load(); }

  void StoreView(GraphicsSettings& settings) override {
    // Only a shown model's view is the graphics window's; a hidden window
    // still holds the view of a model that is gone.
    HWND frame = FrameWindow();
    if (frame == nullptr || !IsWindowVisible(frame)) return;
    if (OnGraphicsThread()) return ::StoreView(settings);
    HWND painting = Painting();
    if (painting == nullptr) return;
    StopPainting();
    // The pointer to the caller's settings stays valid because SendMessage returns only after the
    // graphics thread has handled it.
    SendMessage(painting, kStoreViewMessage, 0, reinterpret_cast<LPARAM>(&settings));
  }

  // Runs work on the graphics thread and waits for it; with no painting window work never runs and
  // callers keep their defaults, so PreviousViewExists then gives false.
  void RunOnGraphicsThread(const std::function<void()>& work) override {
    if (OnGraphicsThread()) return work();
    if (HWND painting = Painting()) SendMessage(painting, kRunWorkMessage, 0, reinterpret_cast<LPARAM>(&work));
  }

  // Returns whether drawing ran: false with no DC, in render mode or while printing. With
  // inverting, R2_NOT makes a second identical drawing undo the first; the earlier raster mode is
  // put back after.
  bool DrawOnWindow(bool inverting, const std::function<void()>& drawing) override {
    bool drawn = false;
    RunOnGraphicsThread([&] {
      HDC dc = PaintingDc();
      if (dc == nullptr || g_RenderedMode || PrintingOutput) return;
      PaintArea = ViewWindow;
      const int mode = SetROP2(dc, inverting ? R2_NOT : R2_COPYPEN);
      drawing();
      SetROP2(dc, mode);
      drawn = true;
    });
    return drawn;
  }

  void RequestPickedRowEdit(int row, bool dataItem) override {
    // Posted, so the edit happens later on the GUI thread through GuiRequestProc.
    PostGuiRequest(dataItem ? GuiRequest::EditRowDataItem : GuiRequest::EditRowElement, static_cast<WPARAM>(row));
  }

  void SetColourByProperty(bool on, bool bySpecificGravity) override {
    if (HWND painting = Painting())
      PostMessage(painting, kColourByPropertyMessage, on ? 1 : 0, bySpecificGravity ? 1 : 0);
  }

  bool ColourByProperty() override { return g_ColourByProperty.load(); }
  bool ColourBySpecificGravity() override { return g_GroupBySpecificGravity.load(); }

  bool PreviousViewExists() override {
    bool exists = false;
    RunOnGraphicsThread([&exists] { exists = ::PreviousViewExists(); });
    return exists;
  }

  int ViewpointDialog(HWND owner) override { return RunViewpointDialog(owner); }

  void Highlight(int kind, int index) override { HighlightItem(kind, index); }
  void ShowHighlight() override { ShowHighlightItem(); }
  void HideHighlight() override { HideHighlightItem(); }
};

}  // namespace

// Resets the flags of an earlier run, installs the sink, makes the request window on this thread,
// starts the thread and waits for its report. If the frame could not be made, the thread is joined
// and the string thrown.
void StartGraphicsThread() {
  ThreadState& state = State();
  g_DestroyHandled = false;
  g_RedrawPosted = false;
  SetPaintingAborted(false);
  state.started = false;
  state.window = nullptr;
  state.painting = nullptr;
  // A new window starts with nothing highlighted, whatever the last one had.
  ForgetHighlight();
  static GraphicsViewSink sink;
  SetViewSink(&sink);
  // Made before the thread starts, so requests the graphics thread posts already have a target.
  state.guiRequests = CreateGuiRequestWindow();
  state.thread = std::thread(RunGraphicsThread);
  std::unique_lock guard(state.lock);
  state.ready.wait(guard, [&state] { return state.started; });
  if (state.window == nullptr) {
    // Unlocked before joining, as the ending thread takes state.lock to clear its fields and would
    // otherwise wait for ever.
    guard.unlock();
    state.thread.join();
    throw std::string("Unable to start graphics thread");
  }
}

// Does nothing when no thread runs. WM_DESTROY is sent rather than calling DestroyWindow, as the
// window belongs to the graphics thread; its handler ends the loop, and the thread then destroys
// the window itself.
void EndGraphicsThread() {
  ThreadState& state = State();
  if (!state.thread.joinable()) return;
  HWND window = GraphicsWindowHandle();
  if (window != nullptr && IsWindow(window)) SendMessage(window, WM_DESTROY, 0, 0);
  state.thread.join();
  // A fresh frame for the next start, keeping only its placement kind.
  GraphicsFrame() = Frame(kPlacementGraphics);
  if (state.guiRequests != nullptr && IsWindow(state.guiRequests)) DestroyWindow(state.guiRequests);
  state.guiRequests = nullptr;
  {
    std::lock_guard guard(g_GuiWorkLock);
    g_GuiWork.clear();
  }
  std::lock_guard guard(g_HandOverLock);
  g_PendingModel.reset();
}

// True from a successful start until EndGraphicsThread joins.
bool GraphicsThreadRunning() { return State().thread.joinable(); }

DWORD GraphicsThreadId() {
  std::lock_guard guard(State().lock);
  return State().threadId;
}

// False before the thread has set its drawn model and after it clears it, whatever the thread id.
bool OnGraphicsThread() { return g_DrawnModel != nullptr && GetCurrentThreadId() == GraphicsThreadId(); }

void SetGraphicsPickPoint(POINT point) {
  std::lock_guard guard(State().lock);
  State().pickPoint = point;
}

// Called by the frame's WM_DESTROY on the graphics thread.
void EndGraphicsLoop() {
  // The thread's own DestroyWindow brings a second WM_DESTROY after EndGraphicsThread's; exchange
  // lets only the first record placement and quit.
  if (g_DestroyHandled.exchange(true)) return;
  FrameRecordPlacement(GraphicsFrame());
  PostQuitMessage(0);
}

// PostMessage does not wait; with no request window the request is dropped.
void PostGuiRequest(GuiRequest request, WPARAM parameter) {
  HWND target = State().guiRequests;
  if (target != nullptr) PostMessage(target, kGuiRequestMessage, parameter, static_cast<LPARAM>(request));
}

// The copy is made outside the lock, which is held only to swap pointers; a copy not yet adopted
// is destroyed by the swap.
void HandOverModelForDrawing(const Model& model) {
  auto copy = std::make_unique<Model>();
  CopyModelForDrawing(model, *copy);
  std::lock_guard guard(g_HandOverLock);
  g_PendingModel = std::move(copy);
}

// On the graphics thread: takes the waiting copy under the lock and moves it into the drawn model
// outside it. Returns false, drawn model unchanged, when no copy waits or the thread has no model.
bool AdoptPendingModel() {
  std::unique_ptr<Model> pending;
  {
    std::lock_guard guard(g_HandOverLock);
    pending = std::move(g_PendingModel);
  }
  if (pending == nullptr || g_DrawnModel == nullptr) return false;
  *g_DrawnModel = std::move(*pending);
  FollowVerticalAxis();
  return true;
}

bool ModelCopyPending() {
  std::lock_guard guard(g_HandOverLock);
  return g_PendingModel != nullptr;
}

void BeginPaintingWork() {
  PaintSignal& signal = Signal();
  std::lock_guard guard(signal.lock);
  signal.painting = true;
}

void EndPaintingWork() {
  PaintSignal& signal = Signal();
  {
    std::lock_guard guard(signal.lock);
    signal.painting = false;
  }
  // Notified after the lock is let go, waking every waiting StopPainting.
  signal.ended.notify_all();
}


// The redraw command was served; the next request posts again.
void RedrawRequestServed() { g_RedrawPosted = false; }

// Off the graphics thread work runs at once on the caller. On it, work is queued and a Work
// request posted; the GUI thread runs the queue in order, and the caller does not wait.
void PostGuiWork(std::function<void()> work) {
  if (!OnGraphicsThread()) return work();
  {
    std::lock_guard guard(g_GuiWorkLock);
    g_GuiWork.push_back(std::move(work));
  }
  PostGuiRequest(GuiRequest::Work, 0);
}
