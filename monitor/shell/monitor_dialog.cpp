#include "shell/monitor_dialog.h"

#include <cstdio>

#include "shell/clipboard.h"
#include "shell/core/copy_text.h"
#include "shell/shell_services.h"
#include "vigilkit_ids.h"

namespace {

bool isStatic(HWND wnd) { return zIsClass(wnd, "Static") || zIsClass(wnd, "zStatTxt3dClass"); }

// The label of a control: the nearest static before it in the dialog's
// order that is not itself a sunken value or count; a count that follows
// its list (so the label's mnemonic reaches the list) shares the list's
// label. Empty when another kind of control comes first.
std::string labelBefore(HWND ctl)
{
    for (HWND w = GetWindow(ctl, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
        if (zIsClass(w, "ListBox")) continue;
        if (!isStatic(w)) break;
        if (GetWindowLongA(w, GWL_STYLE) & SS_SUNKEN) continue;
        return zWindowText(w);
    }
    return std::string();
}

} // namespace

const MonitorKindInfo& kindInfo(MonitorKind kind)
{
    for (const MonitorKindInfo& k : kMonitorKinds)
        if (k.kind == kind) return k;
    return kMonitorKinds[0];
}

bool kindForCommand(int command, MonitorKind* kind)
{
    for (const MonitorKindInfo& k : kMonitorKinds) {
        if (k.command == command) {
            *kind = k.kind;
            return true;
        }
    }
    return false;
}

bool kindForWindowMenuId(int id, MonitorKind* kind)
{
    for (const MonitorKindInfo& k : kMonitorKinds) {
        if (k.windowMenuId == id) {
            *kind = k.kind;
            return true;
        }
    }
    return false;
}

TMonitorDlg::TMonitorDlg(MonitorHost& host, MonitorKind kind, int templateId,
                         const MonitorFrameIds* frameIds)
    : zDialogFrame(&host.hostWindow(),
                   zResId(templateId ? templateId : kindInfo(kind).templateId,
                          resourceLibraryName())),
      host_(host), kind_(kind), ids_(frameIds ? *frameIds : kindInfo(kind).frame)
{
}

TMonitorDlg::~TMonitorDlg() { host_.dialogDestroyed(this); }

std::string TMonitorDlg::frameCaption(MonitorHost& host, MonitorKind kind)
{
    const std::string title = loadStringCopy(kindInfo(kind).titleString);
    const std::string server = loadStringCopy(IDS_CAPTION_SERVER);
    return title + " " + std::string(30, ' ') + " " + server + " " + host.captionServer();
}

bool TMonitorDlg::createFrame()
{
    if (!create()) {
        // A resource library without the template: say so rather than let
        // the menu command do nothing. Like the string loader's fallback,
        // this text cannot come from the library that failed.
        valid_ = 0;
        char text[128];
        std::snprintf(text, sizeof text, "Unable to create dialog with ID = %d (error %lu)",
                      dialogTemplate().id(), static_cast<unsigned long>(lastError()));
        host_.messagePaused(text);
        return false;
    }
    setCaption(frameCaption(host_, kind_));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    setBackground(face);
    zCheckBox autoRefresh(this, ids_.autoRefresh);
    autoRefresh.setBackground(face);
    autoRefresh.check(host_.autoRefreshFlag(kind_) != 0);
    return true;
}

void TMonitorDlg::closeDialog()
{
    closeLater();
    // Without a window of its own nothing would wake the loop to delete it.
    if (!hwnd()) host_.hostWindow().post(WM_NULL);
}

void TMonitorDlg::failAndClose()
{
    valid_ = 0;
    closeDialog();
}

bool TMonitorDlg::OnDialogCommand(int, int, HWND) { return false; }

bool TMonitorDlg::OnCommand(int id, int notifyCode, HWND ctl)
{
    if (id == IDC_DLG_CLOSE) {
        closeDialog();
        return true;
    }
    if (id == ids_.refresh) {
        Refresh();
        return true;
    }
    if (id == ids_.help) {
        showHelp(kindInfo(kind_).helpMapId);
        return true;
    }
    if (id == ids_.autoRefresh) {
        host_.autoRefreshFlag(kind_) = zCheckBox(this, id).checked() ? 1 : 0;
        return true;
    }
    return OnDialogCommand(id, notifyCode, ctl);
}

void TMonitorDlg::RefreshStep()
{
    // A timer refresh may come while a question of another step is up (the
    // questions leave the timer on); it then runs inside that step.
    const bool outer = !stepRunning_;
    stepRunning_ = true;
    Refresh();
    if (outer) stepRunning_ = false;
}

LRESULT TMonitorDlg::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg != WM_COMMAND) return zDialogFrame::handle(msg, wp, lp);
    // The message boxes of a step are owned by the main window, so this
    // dialog still takes input while one is up. A second step started then
    // (a click on Refresh or in a list) would change the lists and buffers
    // under the waiting one: only Close, Help and the automatic-refresh box
    // are taken meanwhile. (A timer refresh may still run during the
    // questions that leave the timer on; the dialogs allow for that.)
    const int id = LOWORD(wp);
    const bool harmless = id == IDC_DLG_CLOSE || id == ids_.help || id == ids_.autoRefresh;
    if (stepRunning_ && !harmless) return TRUE;
    const bool outer = !stepRunning_;
    stepRunning_ = true;
    const LRESULT result = zDialogFrame::handle(msg, wp, lp);
    // The object outlives its handlers: closing only defers its deletion.
    if (outer) stepRunning_ = false;
    return result;
}

const std::vector<ListCopyDetails>& TMonitorDlg::copyDetails() const
{
    static const std::vector<ListCopyDetails> none;
    return none;
}

bool TMonitorDlg::OnListCopy(int listId)
{
    HWND list = control(listId);
    zListBoxUnsorted listBox(this, listId);
    const int row = listBox.selection();
    if (!list || row < 0) return true;
    std::vector<CopyField> fields = {{labelBefore(list), listBox.text(row)}};
    for (const ListCopyDetails& details : copyDetails()) {
        if (details.listId != listId) continue;
        for (int id : details.valueIds) {
            HWND value = control(id);
            // A field the dialog hides for this row is not part of it.
            if (!value || !(GetWindowLongA(value, GWL_STYLE) & WS_VISIBLE)) continue;
            fields.push_back({labelBefore(value), zWindowText(value)});
        }
    }
    // Another program holding the clipboard: the old contents stay, a beep
    // says nothing was copied.
    if (!copyTextToClipboard(hwnd(), buildCopyText(fields))) MessageBeep(MB_ICONWARNING);
    return true;
}

bool TMonitorDlg::OnHelp()
{
    showHelp(kindInfo(kind_).helpMapId);
    return true;
}
