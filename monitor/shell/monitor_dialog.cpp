#include "shell/monitor_dialog.h"

#include <cstdio>

#include "shell/shell_services.h"
#include "vigilkit_ids.h"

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

bool TMonitorDlg::OnHelp()
{
    showHelp(kindInfo(kind_).helpMapId);
    return true;
}
