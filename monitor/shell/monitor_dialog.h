// The frame every monitor dialog shares: the table of the eight dialog
// kinds, and TMonitorDlg, the modeless dialog with its caption, Close,
// Refresh, Help and automatic-refresh controls, IsValid and Refresh. A dialog
// kind derives from TMonitorDlg, adds its own controls and its Refresh, and
// is one row of the table (shell/dialog_kinds.cpp). It sees its owner only
// through MonitorHost.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "shell/monitor_host.h"
#include "zapp/zapp.h"

// The dialog-specific control ids of the frame's own controls.
struct MonitorFrameIds {
    int refresh;
    int help;
    int autoRefresh;
};

struct MonitorKindInfo {
    MonitorKind kind;
    int command;          // menu command that opens it
    int templateId;       // dialog template of the resource library
    int titleString;      // caption and Window-menu text
    int windowMenuId;     // its entry in the Window menu
    int helpMapId;        // help topic
    int autoRefreshValue; // registry value of its automatic-refresh flag
    MonitorFrameIds frame;
    // Makes the dialog (its constructor runs the first Refresh); nullptr for
    // a kind this program does not build.
    TMonitorDlg* (*create)(MonitorHost& host, MonitorKind kind);
};

// The kinds in Window-menu order.
extern const MonitorKindInfo kMonitorKinds[kMonitorKindCount];
const MonitorKindInfo& kindInfo(MonitorKind kind);
// The kind opened by a menu command or brought forward by a Window-menu id;
// false when the id is neither.
bool kindForCommand(int command, MonitorKind* kind);
bool kindForWindowMenuId(int id, MonitorKind* kind);

// A list box and the value controls that show its selected row's details:
// copied with the row on Ctrl+C, each as its label and its text.
struct ListCopyDetails {
    int listId;
    std::vector<int> valueIds;
};

class TMonitorDlg : public zDialogFrame {
public:
    // Stores the template and the frame's control ids (the kind's own unless
    // given); the derived constructor calls createFrame(), adds its controls
    // and ends with Refresh().
    TMonitorDlg(MonitorHost& host, MonitorKind kind, int templateId = 0,
                const MonitorFrameIds* frameIds = nullptr);
    // Tells the host that this dialog is gone.
    ~TMonitorDlg() override;

    MonitorKind kind() const { return kind_; }
    // False once a refresh failed and the dialog closed itself.
    bool IsValid() const { return valid_ != 0; }
    // Fetch and show the figures.
    virtual void Refresh() = 0;
    // Refresh as one step of the dialog (the timer's way in): while it waits
    // on one of its message boxes, the user's input to this dialog cannot
    // start another step (only Close, Help and the automatic-refresh box).
    void RefreshStep();

    // Hides the dialog now; the message loop destroys it afterwards.
    void closeDialog();

    // "%s %s %s %s": title, 30 spaces, string 2938, server name or string
    // 3086. Also used again after a connect or disconnect.
    static std::string frameCaption(MonitorHost& host, MonitorKind kind);

protected:
    // Builds the modeless dialog: template, caption, button-face
    // background, automatic-refresh check box from the host's flag.
    // False (and the dialog invalid) when the template cannot be built.
    bool createFrame();
    // A failed refresh: invalid, closed.
    void failAndClose();

    // Commands of the dialog's own controls (Close, Refresh, Help and the
    // check box are handled by the frame). Return true when handled.
    virtual bool OnDialogCommand(int id, int notifyCode, HWND ctl);

    // The detail fields of each list box (none for a list not named); a
    // dialog with detail fields returns its own table.
    virtual const std::vector<ListCopyDetails>& copyDetails() const;

    bool OnCommand(int id, int notifyCode, HWND ctl) override;
    bool OnHelp() override;
    // Ctrl+C in a list box: its label and selected row, then the shown
    // detail fields, onto the clipboard; nothing without a selection.
    bool OnListCopy(int listId) override;
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp) override;

    MonitorHost& host_;
    uint8_t valid_ = 1;

private:
    MonitorKind kind_;
    MonitorFrameIds ids_;
    // A step (command, list selection, timer refresh) is under way; set
    // while it runs, including while it waits on a message box.
    bool stepRunning_ = false;
};

// The factory of a table row for a dialog class constructed from the host
// (and, for a class that serves two kinds, the kind).
template <class Dlg>
TMonitorDlg* makeMonitorDialog(MonitorHost& host, MonitorKind)
{
    return new Dlg(host);
}
template <class Dlg>
TMonitorDlg* makeMonitorDialogOfKind(MonitorHost& host, MonitorKind kind)
{
    return new Dlg(host, kind);
}
