// Frame windows, the status line and the timer.
#include "zapp/frame.h"

#include <map>
#include <utility>

// ---------------------------------------------------------------------------
zFrameWin::zFrameWin(zWindow* parent, const std::string& title, DWORD style, DWORD exStyle,
                     const char* className) {
  // COLOR_BTNFACE + 1 is the colour-index form a class brush accepts. Registration is skipped when
  // the class already exists.
  registerClass(className, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  // WS_VISIBLE is removed, so every frame starts hidden until show(). On failure the error code is
  // kept in lastError_; createWindowIn makes sure that code is never 0.
  if (!createWindow(exStyle, className, title, style & ~WS_VISIBLE, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent))
    lastError_ = GetLastError();
}

zFrameWin::~zFrameWin() = default;

// ---------------------------------------------------------------------------
zAppFrame::zAppFrame(zWindow* parent, const std::string& title, const char* className)
    : zFrameWin(NoCreate{}) {
  // Because registerClass keeps an existing class, the first registration of a class name fixes
  // its style and brush.
  registerClass(className, CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1));
  // F1 always maps to kHelpKeyCommand, which handle() sends to onHelpKey instead of command().
  accelList_.push_back(ACCEL{FVIRTKEY, VK_F1, WORD(kHelpKeyCommand)});
  rebuildAccelerators();
  if (!createWindow(0, className, title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent))
    lastError_ = GetLastError();
  if (zApp* app = zApp::instance()) app->addFrame(this);
}

zAppFrame::~zAppFrame() {
  if (zApp* app = zApp::instance()) app->removeFrame(this);
  // The status line may outlive the frame; clearing its back pointer stops its layout from
  // reaching a destroyed frame.
  if (status_) status_->frame_ = nullptr;
  if (accel_) DestroyAcceleratorTable(accel_);
}

// An accelerator table cannot be changed, so the whole list becomes a new table each time and the
// old one is freed first.
void zAppFrame::rebuildAccelerators() {
  if (accel_) DestroyAcceleratorTable(accel_);
  accel_ = CreateAcceleratorTableA(accelList_.data(), int(accelList_.size()));
}

void zAppFrame::addAccelerator(BYTE fVirt, WORD key, int commandId) {
  // Command ids are cut to 16 bits, like the LOWORD that WM_COMMAND carries.
  accelList_.push_back(ACCEL{fVirt, key, WORD(commandId)});
  rebuildAccelerators();
}

// The large and small icon sizes are loaded separately, and either one alone counts as success.
// With LR_SHARED the system owns the icons, so none is destroyed here.
bool zAppFrame::setIcon(const zResId& icon) {
  HMODULE m = icon.module();
  if (!m || !hwnd_) return false;
  HICON big = static_cast<HICON>(LoadImageA(m, icon.name(), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                            GetSystemMetrics(SM_CYICON), LR_SHARED));
  HICON small = static_cast<HICON>(LoadImageA(m, icon.name(), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  if (!big && !small) return false;
  if (big) send(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  if (small) send(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  return true;
}

bool zAppFrame::setMenu(const zResId& menuRes) {
  HMODULE m = menuRes.module();
  if (!m || !hwnd_) return false;
  // The new menu is loaded before anything changes, so a missing id or module leaves the current
  // menu in place.
  HMENU created = LoadMenuA(m, menuRes.name());
  if (!created) return false;
  HMENU old = GetMenu(hwnd_);
  SetMenu(hwnd_, created);
  if (old) DestroyMenu(old);
  DrawMenuBar(hwnd_);
  // A new menu bar can change the client height, so the status line is placed again.
  if (status_) status_->layout();
  return true;
}

HMENU zAppFrame::menu() const { return hwnd_ ? GetMenu(hwnd_) : nullptr; }

void zAppFrame::redrawMenuBar() {
  if (hwnd_) DrawMenuBar(hwnd_);
}

void zAppFrame::enableCommand(int id, bool on) {
  HMENU m = menu();
  if (!m) return;
  // MF_BYCOMMAND finds the id inside popups as well as on the bar.
  EnableMenuItem(m, UINT(id), MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
  // Entries of the menu bar itself only change on screen after a redraw.
  DrawMenuBar(hwnd_);
}

bool zAppFrame::isCommandEnabled(int id) const {
  HMENU m = menu();
  if (!m) return false;
  UINT s = GetMenuState(m, UINT(id), MF_BYCOMMAND);
  // UINT(-1) means no item has this id.
  if (s == UINT(-1)) return false;
  return (s & (MF_GRAYED | MF_DISABLED)) == 0;
}

bool zAppFrame::command(int) { return false; }
void zAppFrame::onHelpKey() {}
bool zAppFrame::closeRequest() { return true; }
void zAppFrame::onSize(int, int) {}

LRESULT zAppFrame::handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      // Menus (code 0) and accelerators (code 1) carry no control window.
      if (lp == 0) {
        int id = LOWORD(wp);
        if (id == kHelpKeyCommand) {
          onHelpKey();
          return 0;
        }
        if (command(id)) return 0;
      }
      break;
    case WM_CLOSE:
      // Returning 0 without DefWindowProc keeps the window when closeRequest refuses.
      if (closeRequest() && hwnd_) DestroyWindow(hwnd_);
      return 0;
    case WM_SIZE:
      if (status_) status_->layout();
      // WM_SIZE carries the new client width and height in the low and high words; the status line
      // is placed first, so onSize sees it in position.
      onSize(LOWORD(lp), HIWORD(lp));
      return 0;
    case WM_DPICHANGED: {
      // Moved to a display of another dpi: take the size the system
      // suggests, so the window keeps its look there.
      const RECT* r = reinterpret_cast<const RECT*>(lp);
      if (r && hwnd_)
        SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_MENUSELECT:
      if (status_) status_->menuSelect(LOWORD(wp), HIWORD(wp), reinterpret_cast<HMENU>(lp));
      // break lets DefWindowProc see the message as well.
      break;
    default:
      break;
  }
  return defaultHandle(msg, wp, lp);
}

// ---------------------------------------------------------------------------
namespace {
const char kStatusClass[] = "zStatusLineEZClass";
}

// Without a frame window no status window is made. Otherwise it becomes the frame's status line
// and is sized at once; it is created without WS_VISIBLE and needs show().
zStatusLineEZ::zStatusLineEZ(zAppFrame* frame) : frame_(frame) {
  registerClass(kStatusClass, CS_HREDRAW | CS_VREDRAW, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  if (!frame || !frame->hwnd()) return;
  createWindow(0, kStatusClass, "", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, frame);
  frame->status_ = this;
  layout();
}

zStatusLineEZ::~zStatusLineEZ() {
  // Another status line may have replaced this one since, so only its own registration is cleared.
  if (frame_ && frame_->status_ == this) frame_->status_ = nullptr;
}

// Height of the default GUI font plus 8 pixels: a font 13 pixels high gives 21.
int zStatusLineEZ::height() const {
  HDC dc = GetDC(hwnd_);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  return int(tm.tmHeight) + 8;
}

// The line spans the frame's whole client width along its bottom: a client of 600 x 380 with a
// height of 21 gives the rectangle from 0,359 to 600,380.
void zStatusLineEZ::layout() {
  if (!hwnd_ || !frame_ || !frame_->hwnd()) return;
  RECT fc;
  GetClientRect(frame_->hwnd(), &fc);
  int h = height();
  MoveWindow(hwnd_, 0, fc.bottom - h, fc.right, h, TRUE);
}

// Pane 2 is kPane2Width wide at the right and pane 1 takes the rest. A client narrower than
// kPane2Width gives a split of 0, an empty pane 1 and the whole line to pane 2. Other pane numbers
// get an empty rectangle.
RECT zStatusLineEZ::paneRect(int pane) const {
  RECT c = clientRect();
  int split = c.right - kPane2Width;
  if (split < 0) split = 0;
  if (pane == 1) return RECT{0, 0, split, c.bottom};
  if (pane == 2) return RECT{split, 0, c.right, c.bottom};
  return RECT{0, 0, 0, 0};
}

// Only panes 1 and 2 exist; other numbers are ignored. Unchanged text causes no repaint, and only
// the changed pane is invalidated.
void zStatusLineEZ::setPaneText(int pane, const std::string& text) {
  if (pane != 1 && pane != 2) return;
  if (text_[pane - 1] == text) return;
  text_[pane - 1] = text;
  if (hwnd_) {
    RECT r = paneRect(pane);
    InvalidateRect(hwnd_, &r, TRUE);
  }
}

std::string zStatusLineEZ::paneText(int pane) const {
  if (pane != 1 && pane != 2) return std::string();
  return text_[pane - 1];
}

void zStatusLineEZ::setMenuHelp(int menuId, const std::string& text) { help_[menuId] = text; }
void zStatusLineEZ::clearMenuHelp() { help_.clear(); }

void zStatusLineEZ::menuSelect(UINT itemId, UINT flags, HMENU menu) {
  // The menu closed, a popup title or a separator is highlighted: no text.
  if ((flags == 0xFFFF && !menu) || (flags & (MF_POPUP | MF_SEPARATOR))) {
    setPaneText(1, std::string());
    return;
  }
  // Items without registered help clear pane 1 instead of keeping the previous text.
  auto it = help_.find(int(itemId));
  setPaneText(1, it != help_.end() ? it->second : std::string());
}

void zStatusLineEZ::paint(HDC dc) {
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (int pane = 1; pane <= 2; ++pane) {
    RECT r = paneRect(pane);
    // Empty panes, such as pane 1 in a very narrow line, are skipped.
    if (r.right <= r.left) continue;
    RECT edge{r.left + 1, r.top + 2, r.right - 1, r.bottom};
    DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    RECT t{edge.left + 4, edge.top + 1, edge.right - 4, edge.bottom - 1};
    const std::string& s = text_[pane - 1];
    // DT_NOPREFIX shows an ampersand as typed; text that is too long ends in an ellipsis.
    DrawTextA(dc, s.c_str(), int(s.size()), &t,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  SelectObject(dc, oldFont);
}

LRESULT zStatusLineEZ::handle(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    paint(dc);
    EndPaint(hwnd_, &ps);
    return 0;
  }
  return defaultHandle(msg, wp, lp);
}

// ---------------------------------------------------------------------------
namespace {
// Live timers by (owner window, timer id).
std::map<std::pair<HWND, UINT_PTR>, zTimer*>& timers() {
  // Built on first use, inside the function, so it exists before the first timer registers.
  static std::map<std::pair<HWND, UINT_PTR>, zTimer*> map;
  return map;
}
// Timers with an owner window take their ids from this counter; timers without one use the id the
// system returns.
UINT_PTR g_nextTimerId = 0x5A00;
}  // namespace

// The owner's window handle is read once, here; a null owner, or one without a window, gives a
// timer without a window. The timer starts at once.
zTimer::zTimer(zWindow* owner, unsigned ms, std::function<void()> tick)
    : owner_(owner ? owner->hwnd() : nullptr), ms_(ms), tick_(std::move(tick)) {
  start();
}

zTimer::~zTimer() { stop(); }

void zTimer::start() {
  // Intervals below the system minimum are raised to it, so 0 ms becomes USER_TIMER_MINIMUM.
  UINT elapse = ms_ < USER_TIMER_MINIMUM ? USER_TIMER_MINIMUM : ms_;
  if (owner_) {
    // A restart reuses the id, and SetTimer with an id already in use on that window replaces the
    // timer instead of adding a second one.
    UINT_PTR want = id_ ? id_ : g_nextTimerId++;
    if (!SetTimer(owner_, want, elapse, timerProc)) {
      // stop() kills any previous timer and forgets it, so a failed start leaves id_ at 0.
      stop();
      return;
    }
    id_ = want;
  } else {
    UINT_PTR got = SetTimer(nullptr, id_, elapse, timerProc);
    if (!got) {
      stop();
      return;
    }
    // A thread timer may come back under a new id; the entry under the old id is dropped, so the
    // map holds one entry per timer.
    if (id_ && got != id_) timers().erase({nullptr, id_});
    id_ = got;
  }
  timers()[{owner_, id_}] = this;
}

void zTimer::stop() {
  // KillTimer and erase use the same (owner, id) key that start() stored.
  if (!id_) return;
  KillTimer(owner_, id_);
  timers().erase({owner_, id_});
  id_ = 0;
}

void zTimer::setInterval(unsigned ms) {
  ms_ = ms;
  start();
}

void CALLBACK zTimer::timerProc(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  // A tick still queued for a stopped timer finds no entry and does nothing.
  auto it = timers().find({hwnd, id});
  if (it == timers().end()) return;
  // A copy: the tick may delete or replace this timer.
  std::function<void()> tick = it->second->tick_;
  zApp::HandlerScope scope;
  if (tick) tick();
}
