// Application object, message loop and module-qualified resource ids.
#include "zapp/app.h"

#include "zapp/dialog.h"
#include "zapp/frame.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// The first zApp constructed; instance() returns it, and it is reset only when that same object is
// destroyed, so a later zApp never replaces it.
zApp* g_app = nullptr;
// Nesting count of live HandlerScope objects. While it is above zero flushClosed returns at once,
// so no deferred dialog is destroyed under a handler that is still running.
int g_depth = 0;

// Messages handled per pumpPending call at most.
constexpr int kPumpBound = 5000;
// Time bound of one pumpPending call.
constexpr DWORD kPumpTimeBoundMs = 2000;

// The 3-D control classes: superclasses that forward to the system class.
struct SuperClass {
  // Name registered by registerControlClasses, base system class it copies, and that class's
  // window procedure, filled in at registration.
  const char* name;
  const char* base;
  WNDPROC baseProc;
};
SuperClass g_superClasses[] = {
    {"zCheckBox3dClass", "BUTTON", nullptr}, {"zRadioBtn3dClass", "BUTTON", nullptr},
    {"zStatTxt3dClass", "STATIC", nullptr},  {"zGroupBox3dClass", "BUTTON", nullptr},
    {"zBmpBtnClass", "BUTTON", nullptr},     {"zPanel3dClass", "STATIC", nullptr},
};

// A window procedure gets no per-class context, so each table row has its own instantiation and N
// selects the saved base procedure. A row added to g_superClasses needs a matching entry in
// g_superProcs.
template <int N>
LRESULT CALLBACK superProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return CallWindowProcA(g_superClasses[N].baseProc, h, m, w, l);
}
WNDPROC g_superProcs[] = {superProc<0>, superProc<1>, superProc<2>,
                          superProc<3>, superProc<4>, superProc<5>};

// Ctrl+C or Ctrl+Insert, without Alt or Shift.
bool isCopyKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || (msg.wParam != 'C' && msg.wParam != VK_INSERT)) return false;
  // The high bit of GetKeyState means the key was down when the message was queued, so
  // Ctrl+Shift+C or Alt+Ctrl+C is not treated as copy.
  return (GetKeyState(VK_CONTROL) & 0x8000) && !(GetKeyState(VK_MENU) & 0x8000) &&
         !(GetKeyState(VK_SHIFT) & 0x8000);
}

}  // namespace

// ---------------------------------------------------------------------------
zResId::zResId(int id, const char* moduleFileName)
    : id_(id), module_(moduleFileName ? moduleFileName : "") {}

zResId::zResId(int id, const std::string& moduleFileName) : id_(id), module_(moduleFileName) {}

// An empty name means the executable. An already loaded module is reused, otherwise the file is
// loaded with LoadLibraryA and never freed here. Returns nullptr when both fail.
HMODULE zResId::module() const {
  if (module_.empty()) return GetModuleHandleA(nullptr);
  HMODULE h = GetModuleHandleA(module_.c_str());
  if (!h) h = LoadLibraryA(module_.c_str());
  return h;
}

// ---------------------------------------------------------------------------
struct zApp::Impl {
  // dialogs holds root windows that get F1, copy-key and IsDialogMessage routing; frames are
  // searched for accelerators; closing queues dialogs for deferred destruction.
  std::set<HWND> dialogs;
  std::vector<zAppFrame*> frames;
  std::vector<zDialogFrame*> closing;
};

zApp::zApp(HINSTANCE instance)
    : instance_(instance ? instance : GetModuleHandleA(nullptr)), impl_(new Impl) {
  if (!g_app) g_app = this;
}

zApp::~zApp() {
  // Pending closes run only when no handler scope is open.
  if (g_depth == 0) flushClosed();
  if (g_app == this) g_app = nullptr;
  delete impl_;
}

zApp* zApp::instance() { return g_app; }

int zApp::handlerDepth() { return g_depth; }
zApp::HandlerScope::HandlerScope() { ++g_depth; }
zApp::HandlerScope::~HandlerScope() { --g_depth; }

bool zApp::registerControlClasses() {
  bool ok = true;
  HINSTANCE self = GetModuleHandleA(nullptr);
  for (int i = 0; i < int(sizeof g_superClasses / sizeof g_superClasses[0]); ++i) {
    SuperClass& sc = g_superClasses[i];
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    // A name this module already registered is skipped, so a second call keeps the first baseProc
    // and registers nothing new.
    if (GetClassInfoExA(self, sc.name, &existing)) continue;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExA(nullptr, sc.base, &wc)) {
      ok = false;
      continue;
    }
    // The base description (style, cursor, extra bytes) is reused whole; only the procedure,
    // instance and name change. baseProc is stored before registering because a window of the
    // class may be created right afterwards.
    sc.baseProc = wc.lpfnWndProc;
    wc.lpfnWndProc = g_superProcs[i];
    wc.hInstance = self;
    wc.lpszClassName = sc.name;
    // Global, so that templates of other modules (the resource library)
    // find the class whatever instance their dialog is created with.
    wc.style |= CS_GLOBALCLASS;
    if (!RegisterClassExA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) ok = false;
  }
  return ok;
}

void zApp::dispatch(MSG& msg) {
  // Messages go to the focused control, so routing is decided by its top-level window, dialog or
  // frame.
  HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  if (root) {
    bool isDialog = impl_->dialogs.count(root) != 0;
    // F1 in a dialog is the dialog's help request; the system's own F1
    // handling differs between platforms, so route it here.
    if (isDialog && msg.message == WM_KEYDOWN && msg.wParam == VK_F1) {
      HELPINFO hi{};
      hi.cbSize = sizeof hi;
      hi.iContextType = HELPINFO_WINDOW;
      hi.iCtrlId = GetDlgCtrlID(msg.hwnd);
      hi.hItemHandle = msg.hwnd;
      hi.dwContextId = GetWindowContextHelpId(msg.hwnd);
      GetCursorPos(&hi.MousePos);
      SendMessageA(root, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
      return;
    }
    // A list box copies nothing by itself; its dialog gets the copy key
    // (zDialogFrame::OnListCopy). The key goes no further, so the list does
    // not also take it as a search character.
    if (isDialog && isCopyKey(msg) && zIsClass(msg.hwnd, "ListBox") && GetParent(msg.hwnd) == root) {
      SendMessageA(root, WM_COPY, 0, reinterpret_cast<LPARAM>(msg.hwnd));
      return;
    }
    // Accelerators are tried before IsDialogMessage, so a frame's shortcut wins over dialog
    // navigation in that frame.
    for (zAppFrame* f : impl_->frames) {
      if (f->hwnd() == root && f->accelerators() &&
          TranslateAcceleratorA(root, f->accelerators(), &msg))
        return;
    }
    // Tab, arrows, Enter and Escape in a registered modeless dialog are handled here and never
    // reach TranslateMessage.
    if (isDialog && IsDialogMessageA(root, &msg)) return;
  }
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

int zApp::go() {
  // Dialogs closed before the loop starts are destroyed first. GetMessage returns 0 on WM_QUIT,
  // whose wParam becomes the result, and -1 on error.
  flushClosed();
  MSG msg;
  for (;;) {
    BOOL r = GetMessageA(&msg, nullptr, 0, 0);
    if (r == 0) break;
    if (r == -1) return -1;
    dispatch(msg);
    flushClosed();
  }
  flushClosed();
  return int(msg.wParam);
}

void zApp::quit(int code) { PostQuitMessage(code); }

// cond is checked before each wait and after each message. A WM_QUIT is posted again so an outer
// loop also ends. Example: with timeoutMs 500 and 200 ms gone, the wait lasts at most 300 ms.
bool zApp::pumpUntil(std::function<bool()> cond, unsigned timeoutMs) {
  const DWORD start = GetTickCount();
  MSG msg;
  for (;;) {
    if (cond()) return true;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(int(msg.wParam));
        return cond();
      }
      dispatch(msg);
      flushClosed();
      if (cond()) return true;
      // DWORD subtraction keeps the elapsed time right when GetTickCount wraps.
      if (GetTickCount() - start >= timeoutMs) break;
    }
    DWORD elapsed = GetTickCount() - start;
    if (elapsed >= timeoutMs) return cond();
    MsgWaitForMultipleObjectsEx(0, nullptr, timeoutMs - elapsed, QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }
}

// Handles what is queued, bounded by 5000 messages or 2000 ms, so a steady stream of posted
// messages cannot hold the caller forever.
void zApp::pumpPending() {
  const DWORD start = GetTickCount();
  MSG msg;
  for (int n = 0; n < kPumpBound && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(int(msg.wParam));
      break;
    }
    dispatch(msg);
    flushClosed();
    if (GetTickCount() - start >= kPumpTimeBoundMs) break;
  }
  flushClosed();
}

void zApp::addDialog(HWND dlg) { impl_->dialogs.insert(dlg); }
void zApp::removeDialog(HWND dlg) { impl_->dialogs.erase(dlg); }

// A frame is listed once however often it is added.
void zApp::addFrame(zAppFrame* frame) {
  if (std::find(impl_->frames.begin(), impl_->frames.end(), frame) == impl_->frames.end())
    impl_->frames.push_back(frame);
}

void zApp::removeFrame(zAppFrame* frame) {
  auto& v = impl_->frames;
  v.erase(std::remove(v.begin(), v.end(), frame), v.end());
}

// Queueing twice destroys once; cancelClose takes the dialog out again.
void zApp::deferClose(zDialogFrame* dlg) {
  auto& v = impl_->closing;
  if (std::find(v.begin(), v.end(), dlg) == v.end()) v.push_back(dlg);
}

void zApp::cancelClose(zDialogFrame* dlg) {
  auto& v = impl_->closing;
  v.erase(std::remove(v.begin(), v.end(), dlg), v.end());
}

void zApp::flushClosed() {
  if (g_depth != 0) return;
  auto& v = impl_->closing;
  // One at a time: a destructor may close or delete another dialog.
  while (!v.empty()) {
    // The entry is removed before destroyNow, so a destructor that queues or cancels another
    // dialog works on a consistent vector.
    zDialogFrame* d = v.front();
    v.erase(v.begin());
    d->destroyNow();
  }
}
