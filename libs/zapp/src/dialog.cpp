// Dialog frames from templates of any module; modeless and modal.
#include "zapp/dialog.h"

#include "zapp/seams.h"

// Dialog procedure handed to CreateDialogIndirectParamA in build(); it binds this object at
// WM_INITDIALOG and forwards every later message to handle().
INT_PTR CALLBACK zappDialogProc(HWND h, UINT m, WPARAM w, LPARAM l);  // window.cpp

// Only records the parent and the template; no window exists until create() or runModal() builds
// one.
zDialogFrame::zDialogFrame(zWindow* parent, const zResId& dialogTemplate)
    : template_(dialogTemplate) {
  parent_ = parent;
}

// The window is unbound before DestroyWindow, so the dialog procedure no longer finds this object
// while the window is destroyed. It therefore neither calls onDestroyed, which could delete the
// object a second time, nor removes the dialog from the application, which is why removeDialog is
// called here. Brushes are freed only after the window that used them is gone.
zDialogFrame::~zDialogFrame() {
  if (zApp* app = zApp::instance()) app->cancelClose(this);
  if (hwnd_) {
    HWND h = hwnd_;
    if (zApp* app = zApp::instance()) app->removeDialog(h);
    unbind();
    DestroyWindow(h);
  }
  for (auto& b : brushes_) DeleteObject(b.second);
}

// A dialog already built returns true at once, so WM_INITDIALOG and OnInit run once per window.
// Each failure leaves lastError_ non-zero: when GetLastError reports 0, a fixed code for the
// failing step is stored instead.
bool zDialogFrame::build(bool modal) {
  if (hwnd_) return true;
  lastError_ = 0;
  HMODULE mod = template_.module();
  if (!mod) {
    lastError_ = GetLastError() ? GetLastError() : ERROR_MOD_NOT_FOUND;
    return false;
  }
  HRSRC res = FindResourceA(mod, template_.name(), MAKEINTRESOURCEA(5) /* RT_DIALOG */);
  HGLOBAL mem = res ? LoadResource(mod, res) : nullptr;
  const void* tmpl = mem ? LockResource(mem) : nullptr;
  if (!tmpl) {
    lastError_ = GetLastError() ? GetLastError() : ERROR_RESOURCE_NAME_NOT_FOUND;
    return false;
  }
  // Set before creation, because WM_INITDIALOG, and so OnInit, runs inside
  // CreateDialogIndirectParamA and may already read or change this state.
  modal_ = modal;
  ended_ = false;
  endCode_ = IDCANCEL;
  closing_ = false;
  // Cleared so that a failed creation reports its own error, not one left over from an earlier
  // call.
  SetLastError(0);
  // The object pointer travels as the creation parameter; the dialog procedure binds it at
  // WM_INITDIALOG, which sets hwnd_ before this call returns.
  HWND h = CreateDialogIndirectParamA(mod, static_cast<LPCDLGTEMPLATEA>(tmpl), parentHwnd(),
                                      zappDialogProc, reinterpret_cast<LPARAM>(this));
  if (!h) {
    lastError_ = GetLastError() ? GetLastError() : ERROR_INVALID_WINDOW_HANDLE;
    hwnd_ = nullptr;
    return false;
  }
  if (zApp* app = zApp::instance()) app->addDialog(h);
  return true;
}

bool zDialogFrame::create() { return build(false); }

// Returns the code given to endModal, IDCANCEL when the window goes away without one, or -1 when
// the dialog cannot be built.
int zDialogFrame::runModal() {
  if (hwnd_) {
    // Built by create() and configured by the caller: run it modally now.
    if (zApp* app = zApp::instance()) app->cancelClose(this);
    modal_ = true;
    ended_ = false;
    endCode_ = IDCANCEL;
    closing_ = false;
    // A dialog run modally stays owned by its caller: an earlier closeLater, which sets this flag,
    // must not make the window's destruction delete the object.
    deleteOnDestroy_ = false;
  } else if (!build(true)) {
    return -1;
  }
  // The top-level ancestor of the parent is disabled, not the parent itself, so a dialog parented
  // to a child window still blocks its whole frame. An owner that was already disabled stays
  // disabled afterwards.
  HWND owner = parentHwnd() ? GetAncestor(parentHwnd(), GA_ROOT) : nullptr;
  bool reenable = owner && IsWindowEnabled(owner);
  if (owner) EnableWindow(owner, FALSE);
  ShowWindow(hwnd_, SW_SHOW);
  // Runs once the dialog is shown and before the loop starts; the tests' recorder drives the
  // dialog from here.
  zapp::runModalHook(*this);
  MSG msg;
  // The loop also ends when the window is destroyed from inside, since unbinding at WM_NCDESTROY
  // clears hwnd_.
  while (!ended_ && hwnd_) {
    BOOL r = GetMessageA(&msg, nullptr, 0, 0);
    if (r == 0) {
      // Leave the quit request for the outer loop.
      PostQuitMessage(int(msg.wParam));
      break;
    }
    // -1 is a failure of GetMessageA; the loop stops instead of spinning on it.
    if (r == -1) break;
    if (zApp* app = zApp::instance()) {
      app->dispatch(msg);
      app->flushClosed();
    } else {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  // The owner first, so that activation returns to it.
  if (reenable) EnableWindow(owner, TRUE);
  // Destroying the window unbinds it, so hwnd() is null after the run.
  if (hwnd_) DestroyWindow(hwnd_);
  int code = endCode_;
  modal_ = false;
  return code;
}

// Only the first call of a modal run counts; later codes, and calls on a modeless dialog, are
// ignored.
void zDialogFrame::endModal(int code) {
  if (!modal_ || ended_) return;
  endCode_ = code;
  ended_ = true;
  if (hwnd_) PostMessageA(hwnd_, WM_NULL, 0, 0);  // wakes the modal loop
}

// A modeless dialog is hidden at once and handed to the application, which destroys it later from
// its loop; repeated calls do nothing. Destruction then deletes the object, so it must be
// heap-allocated. A modal dialog is just ended with IDCANCEL.
void zDialogFrame::closeLater() {
  if (modal_) {
    endModal(IDCANCEL);
    return;
  }
  if (closing_) return;
  closing_ = true;
  deleteOnDestroy_ = true;
  if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
  if (zApp* app = zApp::instance()) {
    app->deferClose(this);
    if (hwnd_) PostMessageA(hwnd_, WM_NULL, 0, 0);  // wakes the loop
  }
}

// Destroys at once instead of waiting for the loop. A pending deferred close is withdrawn first,
// so the application never reaches the deleted object. Without a live window the object is deleted
// directly; either way it must be heap-allocated.
void zDialogFrame::destroyNow() {
  if (zApp* app = zApp::instance()) app->cancelClose(this);
  if (hwnd_ && IsWindow(hwnd_)) {
    deleteOnDestroy_ = true;
    DestroyWindow(hwnd_);  // onDestroyed deletes the object
    return;
  }
  delete this;
}

// Called by the window procedure after WM_NCDESTROY, as the last use of the object there.
void zDialogFrame::onDestroyed() {
  if (deleteOnDestroy_) delete this;
}

// One brush per colour, created on first request and kept until the destructor; callers return it
// from WM_CTLCOLOR* messages and must not delete it.
HBRUSH zDialogFrame::brushFor(COLORREF c) {
  auto it = brushes_.find(c);
  if (it != brushes_.end()) return it->second;
  HBRUSH b = CreateSolidBrush(c);
  brushes_[c] = b;
  return b;
}

void zDialogFrame::setBackground(COLORREF colour) {
  hasBackground_ = true;
  background_ = colour;
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

// The colour is stored by id even if no such control exists yet; it takes effect through
// WM_CTLCOLORSTATIC and WM_CTLCOLORBTN.
void zDialogFrame::setControlBackground(int controlId, COLORREF colour) {
  controlColours_[controlId] = colour;
  if (HWND c = control(controlId)) InvalidateRect(c, nullptr, TRUE);
}

HWND zDialogFrame::control(int id) const { return hwnd_ ? GetDlgItem(hwnd_, id) : nullptr; }

void zDialogFrame::setItemText(int id, const std::string& text) {
  if (HWND c = control(id)) SetWindowTextA(c, text.c_str());
}

std::string zDialogFrame::itemText(int id) const { return zWindowText(control(id)); }

// 24 characters hold the longest unsigned long, 10 digits on Windows, plus the terminator;
// setItemSigned needs at most 11 with the sign.
void zDialogFrame::setItemNumber(int id, unsigned long value) {
  char text[24];
  wsprintfA(text, "%lu", value);
  setItemText(id, text);
}

void zDialogFrame::setItemSigned(int id, long value) {
  char text[24];
  wsprintfA(text, "%ld", value);
  setItemText(id, text);
}

void zDialogFrame::showItem(int id, bool visible) {
  HWND c = control(id);
  if (!c) return;
  // As in enableItem, the focus leaves the control before it disappears.
  if (!visible && hwnd_ && GetFocus() == c) SendMessageA(hwnd_, WM_NEXTDLGCTL, 0, FALSE);
  ShowWindow(c, visible ? SW_SHOW : SW_HIDE);
}

void zDialogFrame::enableItem(int id, bool enabled) {
  HWND c = control(id);
  if (!c) return;
  // A control disabled while it has the focus would leave the keyboard
  // nowhere: the focus moves on to the next tab stop first.
  if (!enabled && hwnd_ && GetFocus() == c) SendMessageA(hwnd_, WM_NEXTDLGCTL, 0, FALSE);
  EnableWindow(c, enabled ? TRUE : FALSE);
}

bool zDialogFrame::OnInit() { return true; }

bool zDialogFrame::OnListNotify(int, int) { return false; }

// Modal: OK and Cancel end the run with their own id. Modeless: Cancel, including Escape turned
// into IDCANCEL by the dialog manager, closes the dialog later. OK and every other id stay
// unhandled.
bool zDialogFrame::OnCommand(int id, int, HWND) {
  if (modal_ && (id == IDOK || id == IDCANCEL)) {
    endModal(id);
    return true;
  }
  if (!modal_ && id == IDCANCEL) {
    closeLater();
    return true;
  }
  return false;
}

bool zDialogFrame::OnHelp() { return false; }

bool zDialogFrame::OnListCopy(int) { return false; }

LRESULT zDialogFrame::OnMessage(UINT, WPARAM, LPARAM) { return FALSE; }

LRESULT zDialogFrame::handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      // TRUE lets the dialog manager put the focus on the first tab stop.
      return OnInit() ? TRUE : FALSE;
    case WM_COMMAND: {
      const int code = HIWORD(wp);
      HWND ctl = reinterpret_cast<HWND>(lp);
      // Selection changes and double clicks in list boxes are offered to OnListNotify first; when
      // it declines, they fall through to OnCommand like any other command.
      if ((code == LBN_SELCHANGE || code == LBN_DBLCLK) && zIsClass(ctl, "ListBox") &&
          OnListNotify(LOWORD(wp), code))
        return TRUE;
    }
      return OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp)) ? TRUE : FALSE;
    case WM_COPY: {
      // Sent by the loop for the copy key in one of this dialog's list boxes.
      HWND list = reinterpret_cast<HWND>(lp);
      if (list && GetParent(list) == hwnd_ && zIsClass(list, "ListBox")) {
        OnListCopy(GetDlgCtrlID(list));
        return TRUE;
      }
      break;
    }
    case WM_HELP:
      if (OnHelp()) {
        // A dialog procedure reports a message result through DWLP_MSGRESULT, not through its
        // return value.
        SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      break;
    case WM_ACTIVATE:
      // The focused control is remembered on deactivation, for the WM_SETFOCUS case below.
      if (LOWORD(wp) == WA_INACTIVE) {
        HWND f = GetFocus();
        if (f && IsChild(hwnd_, f)) lastFocus_ = f;
      }
      break;  // the dialog manager keeps its own record as well
    case WM_SETFOCUS:
      // The dialog window itself given the focus (the Window menu brings a
      // dialog forward that way): back to the control that last had it,
      // rather than the first tab stop.
      if (lastFocus_ && IsWindow(lastFocus_) && IsChild(hwnd_, lastFocus_) &&
          IsWindowVisible(lastFocus_) && IsWindowEnabled(lastFocus_)) {
        SetFocus(lastFocus_);
        return TRUE;
      }
      break;
    case WM_CTLCOLORDLG:
      // Without setBackground the message goes on to OnMessage and the default handling paints the
      // background.
      if (hasBackground_) return reinterpret_cast<LRESULT>(brushFor(background_));
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      auto it = controlColours_.find(GetDlgCtrlID(reinterpret_cast<HWND>(lp)));
      if (it != controlColours_.end()) {
        // The text background must match the returned brush, or text drawn opaquely would show a
        // box of another colour.
        SetBkColor(reinterpret_cast<HDC>(wp), it->second);
        return reinterpret_cast<LRESULT>(brushFor(it->second));
      }
      break;
    }
    default:
      break;
  }
  // Every message not answered above, including those that broke out of the switch, goes to
  // OnMessage, whose default returns FALSE and leaves the message to the dialog manager.
  return OnMessage(msg, wp, lp);
}
