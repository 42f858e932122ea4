// The window tree: the handle table, window classes, creation and
// destruction, window data (long values, extra slots, properties, text) and
// the tree relations.
//
// Creation sends WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE, then shows the
// window when it was created with WS_VISIBLE. Destruction destroys the owned
// windows first, then sends WM_DESTROY to the window and its descendants
// (parents first) and WM_NCDESTROY to the descendants before the window
// (children first); each window leaves the handle table after its
// WM_NCDESTROY, so its handle stops being a window at that moment.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/GdiSurface.h"
#include "platform/Menu.h"
#include "platform/WindowCore.h"

namespace platform {

namespace {

// Compares the stored name with a C string letter by letter after std::tolower, so "Edit" matches
// "EDIT"; a null string or a different length fails before any letter is read. The casts to
// unsigned char keep bytes above 127 valid input for std::tolower.
bool SameName(const std::string& a, const char* b) {
  if (b == nullptr || a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The caller must hold the core lock. The scan returns the first class whose name matches without
// regard to case, and RegisterClassEx refuses a name that is already taken, so at most one class
// can match.
std::shared_ptr<WindowClass> FindClassLocked(const char* name) {
  for (auto& windowClass : TheCore().classes)
    if (SameName(windowClass->name, name)) return windowClass;
  return nullptr;
}

// What a window's removal tells the presenter: the hides its thread held
// back (they come before it), then the top-level windows that go.
struct Removal {
  // Entries moved out of the untoldHides list of each removed top-level window's thread queue.
  // They are handed to TellHides after the lock is released, before the presenter hears that the
  // windows are gone.
  std::vector<std::pair<HWND, std::uint64_t>> hides;
  // Handles of the removed windows that had no parent; FinishRemoval reports each one to the
  // presenter with WindowDestroyed.
  std::vector<HWND> topLevels;
};

// Detaches a window (and its descendants) from the tree and the handle table;
// the handles are collected for the presenter.
void RemoveLocked(Window& window, Removal& removal, std::vector<HDC>& ownDcs,
                  std::vector<cairo_surface_t*>& surfaces) {
  // The caller holds the core lock. Descendants are detached before their parent, and nothing here
  // sends a message: DCs and surfaces are only collected, so that FinishRemoval can release them
  // after the lock is dropped.
  Core& core = TheCore();
  // The loop iterates over a copy because each recursive call erases that child from
  // window.children.
  for (Window* child : std::vector<Window*>(window.children))
    RemoveLocked(*child, removal, ownDcs, surfaces);
  if (window.parent != nullptr) {
    auto& siblings = window.parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &window), siblings.end());
  } else {
    core.topLevels.erase(std::remove(core.topLevels.begin(), core.topLevels.end(), &window),
                         core.topLevels.end());
    // Held-back hides are collected only for top-level windows, and the queue's list is cleared,
    // so a later removal on the same thread does not report them again.
    auto& untold = window.queue->untoldHides;
    removal.hides.insert(removal.hides.end(), untold.begin(), untold.end());
    untold.clear();
    removal.topLevels.push_back(window.handle);
  }
  // Windows this one owned lose their owner rather than keep a pointer to a Window that may be
  // freed below.
  for (auto& [handle, other] : core.windows)
    if (other->owner == &window) other->owner = nullptr;
  // The window's timers are dropped from its thread's queue.
  ThreadQueue& queue = *window.queue;
  auto& timers = queue.timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [&](const Timer& timer) { return timer.window == window.handle; }),
               timers.end());
  // A key typed ahead stays: it goes to the window that has the focus when
  // it is read (the window it was typed into, a message box that Return
  // closes, may be gone by then).
  queue.posted.erase(std::remove_if(queue.posted.begin(), queue.posted.end(),
                                    [&](const PostedMessage& m) { return m.hwnd == window.handle && !m.keyboard; }),
                     queue.posted.end());
  // Focus, activation, capture, caret, foreground and last-click references to this handle are
  // reset here, so none of them outlives the window.
  if (queue.focus == window.handle) queue.focus = nullptr;
  if (queue.active == window.handle) queue.active = nullptr;
  if (queue.capture == window.handle) queue.capture = nullptr;
  if (queue.caret.window == window.handle) queue.caret = Caret{};
  if (core.foreground == window.handle) core.foreground = nullptr;
  if (core.lastClickWindow == window.handle) core.lastClickWindow = nullptr;
  // Only the pointers are collected here; DestroySurfaceDc and cairo_surface_destroy run later in
  // FinishRemoval, outside the lock.
  if (window.ownDc != nullptr) ownDcs.push_back(window.ownDc);
  if (window.surface != nullptr) surfaces.push_back(window.surface);
  window.ownDc = nullptr;
  window.surface = nullptr;
  // This stays the last step: the table may hold the only reference to the Window, so `window` may
  // not be used after the erase.
  core.windows.erase(reinterpret_cast<std::uintptr_t>(window.handle));
}

// Must run without the core lock, after RemoveLocked has filled the three lists. It releases the
// DCs and surfaces, tells the hides, and only then reports each removed top-level window to the
// presenter.
void FinishRemoval(const Removal& removal, const std::vector<HDC>& ownDcs,
                   const std::vector<cairo_surface_t*>& surfaces) {
  for (HDC dc : ownDcs) DestroySurfaceDc(dc);
  for (cairo_surface_t* surface : surfaces) cairo_surface_destroy(surface);
  TellHides(removal.hides);
  if (Presenter* presenter = ThePresenter())
    for (HWND handle : removal.topLevels) presenter->WindowDestroyed(handle);
}

// The caller holds the lock. It returns a snapshot of handles, so the lock can be released while
// messages go to each child; an unknown handle gives an empty list.
std::vector<HWND> ChildHandlesLocked(HWND handle) {
  std::vector<HWND> result;
  if (Window* window = Find(handle))
    for (Window* child : window->children) result.push_back(child->handle);
  return result;
}

// Sets `destroying` under the lock, so that DestroyWindow on this window returns FALSE while its
// messages run. WM_DESTROY is sent without the lock, and the children are read only after it
// returns, because the procedure may change them.
void SendDestroyTree(HWND handle) {
  {
    std::lock_guard guard(TheCore().lock);
    Window* window = Find(handle);
    if (window == nullptr) return;
    window->destroying = true;
  }
  CallProcedure(handle, WM_DESTROY, 0, 0);
  std::vector<HWND> children;
  {
    std::lock_guard guard(TheCore().lock);
    children = ChildHandlesLocked(handle);
  }
  for (HWND child : children) SendDestroyTree(child);
}

// Children are handled first, then this window gets WM_NCDESTROY, and only then is it taken out of
// the table. If the window is already gone after its own message, nothing more is done.
void SendNcDestroyTree(HWND handle) {
  std::vector<HWND> children;
  {
    std::lock_guard guard(TheCore().lock);
    children = ChildHandlesLocked(handle);
  }
  for (HWND child : children) SendNcDestroyTree(child);
  CallProcedure(handle, WM_NCDESTROY, 0, 0);
  Removal removal;
  std::vector<HDC> ownDcs;
  std::vector<cairo_surface_t*> surfaces;
  {
    std::lock_guard guard(TheCore().lock);
    Window* window = Find(handle);
    if (window == nullptr) return;
    RemoveLocked(*window, removal, ownDcs, surfaces);
  }
  FinishRemoval(removal, ownDcs, surfaces);
}

// The caller holds the core lock, so core.presenter is read directly. A default x also replaces y,
// and a default width also replaces height. Example: with no presenter the screen is 1280x1024,
// and all defaults give x 160, y 128, width 960, height 768, which is RECT{160,128,1120,896}.
// Negative sizes become 0.
RECT DefaultTopLevelRect(int x, int y, int width, int height) {
  SIZE screen = TheCore().presenter ? TheCore().presenter->ScreenSize() : SIZE{1280, 1024};
  if (x == CW_USEDEFAULT) {
    x = screen.cx / 8;
    y = screen.cy / 8;
  }
  if (width == CW_USEDEFAULT) {
    width = screen.cx * 3 / 4;
    height = screen.cy * 3 / 4;
  }
  return RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
}

// A top-level window takes the menu it was created with, or its class's.
void AttachMenu(HWND handle, const CREATESTRUCT& create) {
  // The class's menu name and instance are copied while the lock is held, and LoadMenu and SetMenu
  // run after it is released.
  HMENU menu = create.hMenu;
  if (menu == nullptr) {
    std::string name;
    HINSTANCE instance = nullptr;
    {
      std::lock_guard guard(TheCore().lock);
      Window* window = Find(handle);
      if (window == nullptr) return;
      name = window->windowClass->menuName;
      instance = window->windowClass->instance;
    }
    if (!name.empty()) menu = LoadMenu(instance, name.c_str());
  }
  if (menu != nullptr) SetMenu(handle, menu);
}

// A per-thread flag set by CreateModalWindows; FinishCreation reads it only to mark dialog-style
// windows as modal for the presenter.
thread_local bool creatingModal = false;

// Own context, presenter window, the creation messages and the first show.
void FinishCreation(HWND handle, CREATESTRUCT& create) {
  // The role and title are gathered under the lock, and the presenter is told before any creation
  // message. A failed WM_NCCREATE or WM_CREATE ends creation early, and WM_SIZE and WM_MOVE are
  // sent only after a successful WM_CREATE.
  bool topLevel = false;
  WindowRole role;
  RECT screenRect{};
  std::string title;
  {
    std::lock_guard guard(TheCore().lock);
    Window* window = Find(handle);
    if (window == nullptr) return;
    topLevel = !window->IsChild();
    const bool popup = (window->style & WS_POPUP) != 0;
    // WS_CAPTION has more than one bit, so a popup counts as managed only with all of them.
    // Example: WS_POPUP|WS_BORDER is unmanaged, while WS_POPUP|WS_CAPTION becomes a dialog.
    role.unmanaged = popup && (window->style & WS_CAPTION) != WS_CAPTION;
    window->unmanaged = role.unmanaged;
    role.dialog = popup && !role.unmanaged;
    role.modal = role.dialog && creatingModal;
    role.owner = window->owner != nullptr ? window->owner->handle : nullptr;
    role.sizable = (window->style & WS_THICKFRAME) != 0;
    role.minimizable = (window->style & WS_MINIMIZEBOX) != 0;
    role.maximizable = (window->style & WS_MAXIMIZEBOX) != 0;
    screenRect = window->rect;
    title = window->text;
    // A CS_OWNDC window gets one DC on its top-level window's surface, placed at its client origin
    // and clipped to its client area.
    if ((window->windowClass->style & CS_OWNDC) != 0) {
      Window* top = TopLevelOf(window);
      window->ownDc = CreateSurfaceDc(top->surface, ClientOriginOnSurface(*window),
                                      ClientClipOnSurface(*window), handle);
    }
  }
  if (topLevel)
    if (Presenter* presenter = ThePresenter()) presenter->WindowCreated(handle, screenRect, title, role);
  if (topLevel) AttachMenu(handle, create);
  // A FALSE from WM_NCCREATE removes the window through WM_NCDESTROY alone, with no WM_DESTROY;
  // CreateWindowEx then sees that the handle is no longer a window.
  if (CallProcedure(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) == FALSE) {
    SendNcDestroyTree(handle);
    return;
  }
  // A -1 from WM_CREATE takes the full DestroyWindow path, so owned windows and WM_DESTROY are
  // handled as usual.
  if (CallProcedure(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(handle);
    return;
  }
  {
    std::lock_guard guard(TheCore().lock);
    if (Window* window = Find(handle)) window->creating = false;
  }
  RECT client{};
  GetClientRect(handle, &client);
  // WM_SIZE carries the client size in the low and high words of lParam.
  CallProcedure(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<unsigned>(client.right),
                                                           static_cast<unsigned>(client.bottom)));
  POINT origin{0, 0};
  {
    std::lock_guard guard(TheCore().lock);
    Window* window = Find(handle);
    if (window == nullptr) return;
    // The client origin is the window corner plus the non-client insets. Example: rect.left 100
    // and an inset of 4 give x 104.
    RECT insets = NonClientInsets(*window);
    origin = POINT{window->rect.left + insets.left, window->rect.top + insets.top};
  }
  CallProcedure(handle, WM_MOVE, 0, MAKELPARAM(static_cast<unsigned>(origin.x),
                                               static_cast<unsigned>(origin.y)));
  // CreateWindowEx removed WS_VISIBLE from the stored style, so the window becomes visible only
  // through this ShowWindow call; WS_MAXIMIZE picks the maximized show.
  if ((static_cast<DWORD>(create.style) & WS_VISIBLE) != 0)
    ShowWindow(handle, (static_cast<DWORD>(create.style) & WS_MAXIMIZE) != 0 ? SW_SHOWMAXIMIZED
                                                                           : SW_SHOW);
}

}  // namespace

// Affects only windows created later on the calling thread.
void CreateModalWindows(bool modal) { creatingModal = modal; }

// The caller must hold the core lock. The raw pointer stays valid only while the window remains in
// the table.
Window* Find(HWND handle) {
  auto& windows = TheCore().windows;
  auto found = windows.find(reinterpret_cast<std::uintptr_t>(handle));
  return found == windows.end() ? nullptr : found->second.get();
}

// Unlike Find, the shared_ptr keeps the Window object alive after RemoveLocked has erased it from
// the table.
std::shared_ptr<Window> FindShared(HWND handle) {
  auto& windows = TheCore().windows;
  auto found = windows.find(reinterpret_cast<std::uintptr_t>(handle));
  return found == windows.end() ? nullptr : found->second;
}

// The presenter is built without the lock. It is headless when the program's own display variable
// is "headless", or when DISPLAY is unset or empty; otherwise an X11 presenter is used.
void EnsureStarted() {
  Core& core = TheCore();
  {
    std::lock_guard guard(core.lock);
    if (core.started) return;
  }
  const char* forced = std::getenv("QUORVEL_DISPLAY");
  const char* display = std::getenv("DISPLAY");
  bool headless = (forced != nullptr && std::strcmp(forced, "headless") == 0) ||
                  display == nullptr || *display == '\0';
  std::unique_ptr<Presenter> presenter = headless ? MakeHeadlessPresenter() : MakeX11Presenter();
  std::lock_guard guard(core.lock);
  if (core.started) return;  // another thread won; ours is dropped
  core.presenter = std::move(presenter);
  core.started = true;
}

// Takes the lock, so it must not be called while the core lock is already held; CreateWindowEx's
// helpers read core.presenter directly for that reason.
Presenter* ThePresenter() {
  std::lock_guard guard(TheCore().lock);
  return TheCore().presenter.get();
}

// Removes every window of the queue without sending any message. Top-level windows go first, each
// with its whole subtree, and then any window of this queue that is still in the table. The Find
// check skips windows that were already removed as part of an earlier subtree.
void DestroyThreadWindows(ThreadQueue& queue) {
  Removal removal;
  std::vector<HDC> ownDcs;
  std::vector<cairo_surface_t*> surfaces;
  {
    Core& core = TheCore();
    std::lock_guard guard(core.lock);
    for (Window* window : std::vector<Window*>(core.topLevels))
      if (window->queue.get() == &queue) RemoveLocked(*window, removal, ownDcs, surfaces);
    std::vector<Window*> orphans;
    for (auto& [key, window] : core.windows)
      if (window->queue.get() == &queue) orphans.push_back(window.get());
    for (Window* window : orphans)
      if (Find(window->handle) != nullptr) RemoveLocked(*window, removal, ownDcs, surfaces);
  }
  FinishRemoval(removal, ownDcs, surfaces);
}

// Climbs parent links while the window is a child; null in gives null out.
Window* TopLevelOf(Window* window) {
  while (window != nullptr && window->IsChild()) window = window->parent;
  return window;
}

}  // namespace platform

using namespace platform;

// Fails for a null struct, a missing name or procedure, or a name already registered (compared
// without case). A negative cbWndExtra is stored as 0.
ATOM RegisterClassEx(const WNDCLASSEX* source) {
  if (source == nullptr || source->lpszClassName == nullptr || source->lpfnWndProc == nullptr)
    return 0;
  std::lock_guard guard(TheCore().lock);
  if (FindClassLocked(source->lpszClassName) != nullptr) return 0;
  auto windowClass = std::make_shared<WindowClass>();
  windowClass->name = source->lpszClassName;
  windowClass->style = source->style;
  windowClass->procedure = source->lpfnWndProc;
  windowClass->windowExtra = std::max(source->cbWndExtra, 0);
  windowClass->instance = source->hInstance;
  windowClass->icon = source->hIcon;
  windowClass->smallIcon = source->hIconSm;
  windowClass->cursor = source->hCursor;
  windowClass->background = source->hbrBackground;
  // Values up to 0xFFFF are integer resource identifiers rather than string pointers, so they are
  // not stored and such a class gets no menu.
  if (source->lpszMenuName != nullptr && reinterpret_cast<std::uintptr_t>(source->lpszMenuName) > 0xFFFF)
    windowClass->menuName = source->lpszMenuName;
  TheCore().classes.push_back(windowClass);
  // The atom grows with the number of registered classes, for example 0xC000 + 3 for the third
  // class; it is not used to look classes up.
  return static_cast<ATOM>(0xC000 + TheCore().classes.size());
}

// Widens the struct to WNDCLASSEX with no small icon; cbClsExtra is copied across but
// RegisterClassEx does not store it.
ATOM RegisterClass(const WNDCLASS* source) {
  if (source == nullptr) return 0;
  WNDCLASSEX extended{sizeof(WNDCLASSEX), source->style, source->lpfnWndProc, source->cbClsExtra,
                      source->cbWndExtra, source->hInstance, source->hIcon, source->hCursor,
                      source->hbrBackground, source->lpszMenuName, source->lpszClassName, nullptr};
  return RegisterClassEx(&extended);
}

// The instance argument is ignored. Unregistering fails while any window in the table still uses
// the class.
BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
  Core& core = TheCore();
  std::lock_guard guard(core.lock);
  std::shared_ptr<WindowClass> windowClass = FindClassLocked(className);
  if (windowClass == nullptr) return FALSE;
  for (auto& [key, window] : core.windows)
    if (window->windowClass == windowClass) return FALSE;
  core.classes.erase(std::remove(core.classes.begin(), core.classes.end(), windowClass),
                     core.classes.end());
  return TRUE;
}

// cbClsExtra and the menu name come back as 0 and null, and lpszClassName is the caller's own
// pointer.
BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* result) {
  std::lock_guard guard(TheCore().lock);
  std::shared_ptr<WindowClass> windowClass = FindClassLocked(className);
  if (windowClass == nullptr || result == nullptr) return FALSE;
  *result = WNDCLASS{windowClass->style, windowClass->procedure, 0, windowClass->windowExtra,
                     windowClass->instance, windowClass->icon, windowClass->cursor,
                     windowClass->background, nullptr, className};
  return TRUE;
}

// Truncates to size - 1 characters and always terminates the buffer. Example: "Edit" with size 3
// gives "Ed" and returns 2.
int GetClassName(HWND handle, LPSTR buffer, int size) {
  std::lock_guard guard(TheCore().lock);
  Window* window = Find(handle);
  if (window == nullptr || buffer == nullptr || size <= 0) return 0;
  int length = std::min<int>(static_cast<int>(window->windowClass->name.size()), size - 1);
  std::memcpy(buffer, window->windowClass->name.data(), static_cast<std::size_t>(length));
  buffer[length] = '\0';
  return length;
}

// Any index other than these four gives 0.
UINT_PTR GetClassLongPtr(HWND handle, int index) {
  std::lock_guard guard(TheCore().lock);
  Window* window = Find(handle);
  if (window == nullptr) return 0;
  WindowClass& windowClass = *window->windowClass;
  switch (index) {
    case GCLP_HBRBACKGROUND: return reinterpret_cast<UINT_PTR>(windowClass.background);
    case GCLP_HCURSOR: return reinterpret_cast<UINT_PTR>(windowClass.cursor);
    case GCLP_HICON: return reinterpret_cast<UINT_PTR>(windowClass.icon);
    case GCL_STYLE: return windowClass.style;
    default: return 0;
  }
}

// The class object is shared by every window of that class, so a change made here is seen by all
// of them. An unknown index changes nothing and returns 0.
UINT_PTR SetClassLongPtr(HWND handle, int index, LONG_PTR value) {
  std::lock_guard guard(TheCore().lock);
  Window* window = Find(handle);
  if (window == nullptr) return 0;
  WindowClass& windowClass = *window->windowClass;
  UINT_PTR old = 0;
  switch (index) {
    case GCLP_HBRBACKGROUND:
      old = reinterpret_cast<UINT_PTR>(windowClass.background);
      windowClass.background = reinterpret_cast<HBRUSH>(value);
      break;
    case GCLP_HCURSOR:
      old = reinterpret_cast<UINT_PTR>(windowClass.cursor);
      windowClass.cursor = reinterpret_cast<HCURSOR>(value);
      break;
    case GCLP_HICON:
      old = reinterpret_cast<UINT_PTR>(windowClass.icon);
      windowClass.icon = reinterpret_cast<HICON>(value);
      break;
    case GCL_STYLE:
      old = windowClass.style;
      windowClass.style = static_cast<UINT>(value);
      break;
    default: break;
  }
  return old;
}

// Validates the arguments and builds the Window under the lock, then runs FinishCreation without
// the lock, because that function calls the window procedure.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parentHandle, HMENU menuOrId, HINSTANCE instance,
                    void* parameter) {
  EnsureStarted();
  HWND handle = nullptr;
  CREATESTRUCT create{parameter, instance, menuOrId, parentHandle, 0, 0, 0, 0,
                      static_cast<LONG>(style), windowName, className, exStyle};
  {
    Core& core = TheCore();
    std::lock_guard guard(core.lock);
    std::shared_ptr<WindowClass> windowClass = FindClassLocked(className);
    if (windowClass == nullptr) return nullptr;
    Window* parent = parentHandle != nullptr ? Find(parentHandle) : nullptr;
    if (parentHandle != nullptr && parent == nullptr) return nullptr;
    // A WS_CHILD window needs a parent that exists; a top-level window treats the parent argument
    // as its owner.
    if ((style & WS_CHILD) != 0 && parent == nullptr) return nullptr;
    auto window = std::make_shared<Window>();
    // Each call takes the next counter value, so counter value n gives the handle 0x100000 + 16n;
    // for example n = 2 gives 0x100020.
    handle = reinterpret_cast<HWND>(0x100000 + core.nextHandle++ * 16);
    window->handle = handle;
    window->windowClass = windowClass;
    window->procedure = windowClass->procedure;
    // WS_VISIBLE is kept out of the stored style until ShowWindow in FinishCreation sets it.
    window->style = style & ~WS_VISIBLE;
    window->exStyle = exStyle;
    window->text = windowName != nullptr ? windowName : "";
    window->instance = instance;
    // One LONG_PTR slot is made for each 4 bytes of class extra, rounding down. Example: 12 bytes
    // give 3 slots, and 6 bytes give 1.
    window->extra.assign(static_cast<std::size_t>(windowClass->windowExtra / 4), 0);
    // The window belongs to the creating thread's queue; DestroyWindow accepts calls only from
    // that queue.
    window->queue = CurrentQueueLocked();
    if ((style & WS_CHILD) != 0) {
      window->parent = parent;
      window->id = reinterpret_cast<LONG_PTR>(menuOrId);
      // For a child, CW_USEDEFAULT in any coordinate or size becomes 0.
      int w = width == CW_USEDEFAULT ? 0 : width;
      int h = height == CW_USEDEFAULT ? 0 : height;
      int left = x == CW_USEDEFAULT ? 0 : x;
      int top = y == CW_USEDEFAULT ? 0 : y;
      window->rect = RECT{left, top, left + std::max(w, 0), top + std::max(h, 0)};
      parent->children.push_back(window.get());
    } else {
      // The owner is always a top-level window, even when a child handle was passed in.
      window->owner = parent != nullptr ? TopLevelOf(parent) : nullptr;
      window->rect = DefaultTopLevelRect(x, y, width, height);
      // New top-level windows go to the front of the list, so GW_HWNDFIRST returns the most recent
      // one.
      core.topLevels.insert(core.topLevels.begin(), window.get());
    }
    window->normalRect = window->rect;
    create.x = window->rect.left;
    create.y = window->rect.top;
    create.cx = window->rect.right - window->rect.left;
    create.cy = window->rect.bottom - window->rect.top;
    core.windows[reinterpret_cast<std::uintptr_t>(handle)] = window;
    // Only top-level windows get a surface; a child draws on its top-level window's surface (see
    // the CS_OWNDC case in FinishCreation).
    if (!window->IsChild()) EnsureSurfaceLocked(*window);
  }
  FinishCreation(handle, create);
  // The creation messages may have removed the window, and in that case the caller gets null.
  if (!IsWindow(handle)) return nullptr;
  return handle;
}

BOOL IsWindow(HWND handle) {
  std::lock_guard guard(TheCore().lock);
  return Find(handle) != nullptr ? TRUE : FALSE;
}

// Returns FALSE for an unknown window, one already being destroyed, or one owned by another
// thread. Owned windows are destroyed first, then capture, visibility and focus are cleared, and
// then WM_DESTROY runs parents first and WM_NCDESTROY runs children first.
BOOL DestroyWindow(HWND handle) {
  std::vector<HWND> owned;
  bool visible = false;
  {
    Core& core = TheCore();
    std::lock_guard guard(core.lock);
    Window* window = Find(handle);
    if (window == nullptr || window->destroying) return FALSE;
    if (window->queue != CurrentQueueLocked()) return FALSE;
    for (auto& [key, other] : core.windows)
      if (other->owner == window) owned.push_back(other->handle);
    visible = (window->style & WS_VISIBLE) != 0;
  }
  for (HWND other : owned) DestroyWindow(other);
  {
    std::lock_guard guard(TheCore().lock);
    Window* window = Find(handle);
    if (window == nullptr) return TRUE;
    ThreadQueue& queue = *window->queue;
    // Capture is released when the capturing window is this window or any of its descendants.
    for (Window* w = Find(queue.capture); w != nullptr; w = w->parent)
      if (w == window) queue.capture = nullptr;
  }
  if (visible) ShowWindow(handle, SW_HIDE);
  HWND focus = GetFocus();
  if (focus != nullptr && (focus == handle || IsChild(handle, focus))) SetFocus(nullptr);
  SendDestroyTree(handle);
  SendNcDestroyTree(handle);
  return TRUE;
}

// A null procedure returns 0 without any call.
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}

// Named indexes come first. Any other index is a byte offset into the extra slots and must be
// non-negative and a multiple of 4. Example: index 8 reads slot 2, and index 6 returns 0.
LONG_PTR GetWindowLongPtr(HWND handle, int index) {
  std::lock_guard guard(TheCore().lock);
  Window* window = Find(handle);
  if (window == nullptr) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window->procedure);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(window->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(window->IsChild() ? window->parent->handle
                                        : window->owner != nullptr ? window->owner->handle
                                                                   : nullptr);
    case GWLP_ID: return window->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(window->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(window->exStyle);
    case GWLP_USERDATA: return window->userData;
    default: break;
  }
  if (index < 0 || index % 4 != 0 || static_cast<std::size_t>(index / 4) >= window->extra.size())
    return 0;
  return window->extra[static_cast<std::size_t>(index / 4)];
}

// Returns the previous value. Extra-slot indexes follow the same rules as GetWindowLongPtr, and an
// invalid one changes nothing and returns 0.
LONG_PTR SetWindowLongPtr(HWND handle, int index, LONG_PTR value) {
  std::lock_guard guard(TheCore().lock);
  Window* window = Find(handle);
  if (window == nullptr) return 0;
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(window->procedure);
      window->procedure = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(window->instance);
      window->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_ID:
      old = window->id;
      window->id = value;
      return old;
    case GWL_STYLE:
      // Visibility changes only through ShowWindow.
      old = static_cast<LONG_PTR>(window->style);
      window->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | (window->style & WS_VISIBLE);
      return old;
    case GWL_EXSTYLE:
      old = static_cast<LONG_PTR>(window->exStyle);
      window->exStyle = static_cast<DWORD>(value);
      return old;
    case GWLP_USERDATA:
      old = window->userData;
      window->userData = value;
      return old;
    default: break;
  }
  if (index < 0 || index % 4 != 0 || static_cast<std::size_t>(index / 4) >= window->extra.size())
    return 0;
  old = window->extra[static_cast<std::size_t>(index / 4)];
  window->extra[static_cast<std::size_t>(index / 4)] = value;
  return old;
}

// Truncates the pointer-sized value to LONG.
LONG GetWindowLong(HWND window, int index) {
  return static_cast<LONG>(GetWindowLongPtr(window, index));
}

LONG SetWindowLong(HWND window, int index, LONG value) {
  return static_cast<LONG>(SetWindowLongPtr(window, index, value));
}

// Property names are compared without case, so setting "Data" after "DATA" replaces the stored
// value rather than adding a second entry.
BOOL SetProp(HWND handle, LPCSTR name, void* value) {
  std::lock_guard guard(TheCore().lock);
  Window* window = Find(handle);
  if (window == nullptr || name == nullptr) return FALSE;
  for (auto& [key, stored] : window->properties)
    if (SameName(key, name)) {
      stored = value;
      return TRUE;
    }
  window->properties.emplace_back(name, value);
  return TRUE;
}

void* GetProp(HWND handle, LPCSTR name) {
  std::lock_guard guard(TheCore().lock);
  Window* window = Find(handle);
  if (window == nullptr || name == nullptr) return nullptr;
  for (auto& [key, stored] : window->properties)
    if (SameName(key, name)) return stored;
  return nullptr;
}

// Returns the stored value so the caller can release it; an unknown name returns null.
void* RemoveProp(HWND handle, LPCSTR name) {
  std::lock_guard guard(TheCore().lock);
  Window* window = Find(handle);
  if (window == nullptr || name == nullptr) return nullptr;
  auto& properties = window->properties;
  for (auto entry = properties.begin(); entry != properties.end(); ++entry)
    if (SameName(entry->first, name)) {
      void* value = entry->second;
      properties.erase(entry);
      return value;
    }
  return nullptr;
}

// Returns the parent for a child window, and the owner or null for a top-level window.
HWND GetParent(HWND handle) {
  std::lock_guard guard(TheCore().lock);
  Window* window = Find(handle);
  if (window == nullptr) return nullptr;
  if (window->IsChild()) return window->parent->handle;
  return window->owner != nullptr ? window->owner->handle : nullptr;
}

// Only child windows can be moved, and only under an existing window that is not the window itself
// or one of its descendants. The old area is invalidated in the old parent and the whole window is
// invalidated after the move; the old parent's handle is returned.
HWND SetParent(HWND handle, HWND newParent) {
  HWND old = nullptr;
  {
    std::lock_guard guard(TheCore().lock);
    Window* window = Find(handle);
    Window* parent = Find(newParent);
    if (window == nullptr || !window->IsChild() || parent == nullptr) return nullptr;
    // Walking up from the new parent catches the case where the window would become its own
    // ancestor.
    for (Window* up = parent; up != nullptr; up = up->parent)
      if (up == window) return nullptr;
    old = window->parent->handle;
    InvalidateLocked(*window->parent, &window->rect, true, false);
    auto& siblings = window->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    window->parent = parent;
    parent->children.push_back(window);
    InvalidateLocked(*window, nullptr, true, true);
  }
  return old;
}

HWND GetWindow(HWND handle, UINT relation) {
  Core& core = TheCore();
  std::lock_guard guard(core.lock);
  Window* window = Find(handle);
  if (window == nullptr) return nullptr;
  if (relation == GW_CHILD) return window->children.empty() ? nullptr : window->children.front()->handle;
  if (relation == GW_OWNER) return window->owner != nullptr ? window->owner->handle : nullptr;
  // Returns the first visible, enabled top-level window owned by this one, in list order.
  if (relation == GW_ENABLEDPOPUP) {
    for (Window* other : core.topLevels)
      if (other->owner == window && (other->style & WS_VISIBLE) && !(other->style & WS_DISABLED))
        return other->handle;
    return nullptr;
  }
  // Siblings are the parent's children for a child window, and all top-level windows otherwise.
  std::vector<Window*>& siblings = window->IsChild() ? window->parent->children : core.topLevels;
  auto at = std::find(siblings.begin(), siblings.end(), window);
  switch (relation) {
    case GW_HWNDFIRST: return siblings.front()->handle;
    case GW_HWNDLAST: return siblings.back()->handle;
    case GW_HWNDNEXT: return at + 1 != siblings.end() ? (*(at + 1))->handle : nullptr;
    case GW_HWNDPREV: return at != siblings.begin() ? (*(at - 1))->handle : nullptr;
    default: return nullptr;
  }
}

// GA_PARENT gives null for a top-level window. GA_ROOTOWNER also follows owner links from the
// top-level window, and any other relation returns the top-level window.
HWND GetAncestor(HWND handle, UINT relation) {
  std::lock_guard guard(TheCore().lock);
  Window* window = Find(handle);
  if (window == nullptr) return nullptr;
  if (relation == GA_PARENT) return window->IsChild() ? window->parent->handle : nullptr;
  Window* root = TopLevelOf(window);
  if (relation == GA_ROOTOWNER)
    while (root->owner != nullptr) root = root->owner;
  return root->handle;
}

// There is no desktop window object, so the desktop handle is null.
HWND GetDesktopWindow() { return nullptr; }

// Walks parent links only, never owners, and starts above the window, so a window is never its own
// child.
BOOL IsChild(HWND parentHandle, HWND handle) {
  std::lock_guard guard(TheCore().lock);
  Window* window = Find(handle);
  for (Window* up = window != nullptr && window->IsChild() ? window->parent : nullptr; up != nullptr;
       up = up->IsChild() ? up->parent : nullptr)
    if (up->handle == parentHandle) return TRUE;
  return FALSE;
}

int GetDlgCtrlID(HWND handle) { return static_cast<int>(GetWindowLongPtr(handle, GWLP_ID)); }

// Handles are collected under the lock and the callbacks run without it, skipping windows
// destroyed meanwhile. Example: A has children B and C, and B has D; the stack goes [C,B], then B
// is popped and D pushed, giving the order B, D, C.
BOOL EnumChildWindows(HWND parentHandle, WNDENUMPROC procedure, LPARAM parameter) {
  // Descendants, depth first in z-order, each child before its own children.
  std::vector<HWND> order;
  {
    std::lock_guard guard(TheCore().lock);
    Window* parent = Find(parentHandle);
    if (parent == nullptr) return FALSE;
    std::vector<Window*> stack(parent->children.rbegin(), parent->children.rend());
    while (!stack.empty()) {
      Window* window = stack.back();
      stack.pop_back();
      order.push_back(window->handle);
      stack.insert(stack.end(), window->children.rbegin(), window->children.rend());
    }
  }
  for (HWND handle : order)
    if (IsWindow(handle) && !procedure(handle, parameter)) break;
  return TRUE;
}

// Only top-level windows of the thread are listed. The result is FALSE when the thread has none,
// even though no callback has run.
BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC procedure, LPARAM parameter) {
  std::vector<HWND> order;
  {
    std::lock_guard guard(TheCore().lock);
    for (Window* window : TheCore().topLevels)
      if (window->queue->threadId == threadId) order.push_back(window->handle);
  }
  for (HWND handle : order)
    if (IsWindow(handle) && !procedure(handle, parameter)) break;
  return order.empty() ? FALSE : TRUE;
}

// Goes through WM_SETTEXT so that the window procedure can handle the text; a null text is sent as
// "".
BOOL SetWindowText(HWND handle, LPCSTR text) {
  if (!IsWindow(handle)) return FALSE;
  return SendMessage(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : "")) != 0
             ? TRUE
             : FALSE;
}

// The buffer is emptied first, so it holds an empty string if the procedure does not fill it.
int GetWindowText(HWND handle, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  buffer[0] = '\0';
  return static_cast<int>(
      SendMessage(handle, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND handle) {
  return static_cast<int>(SendMessage(handle, WM_GETTEXTLENGTH, 0, 0));
}

namespace platform {

// Stores the text under the lock, then reports the new title to the presenter for top-level
// windows only, after the lock is released.
BOOL StoreWindowText(HWND handle, const char* text) {
  bool topLevel = false;
  {
    std::lock_guard guard(TheCore().lock);
    Window* window = Find(handle);
    if (window == nullptr) return FALSE;
    window->text = text != nullptr ? text : "";
    topLevel = !window->IsChild();
  }
  if (topLevel)
    if (Presenter* presenter = ThePresenter()) presenter->TitleChanged(handle, text != nullptr ? text : "");
  return TRUE;
}

// Copies at most size - 1 characters and terminates the buffer. Example: text "Hello" with size 4
// gives "Hel" and returns 3.
LRESULT CopyWindowText(HWND handle, WPARAM size, char* buffer) {
  std::lock_guard guard(TheCore().lock);
  Window* window = Find(handle);
  if (window == nullptr || buffer == nullptr || size == 0) return 0;
  std::size_t length = std::min<std::size_t>(window->text.size(), size - 1);
  std::memcpy(buffer, window->text.data(), length);
  buffer[length] = '\0';
  return static_cast<LRESULT>(length);
}

// Returns the length in bytes, without the terminator, and 0 for an unknown window.
LRESULT WindowTextLength(HWND handle) {
  std::lock_guard guard(TheCore().lock);
  Window* window = Find(handle);
  return window != nullptr ? static_cast<LRESULT>(window->text.size()) : 0;
}

}  // namespace platform
