/*
 * Runs the About dialog. On init it colours the background and the text statics, centres the
 * dialog and fills the caption and two lines from the main window. It then replaces the template's
 * icon placeholder with a dpi-scaled icon pane at the placeholder's spot.
 */
#include "shell/about_dlg.h"

#include "monitor_ids.h"
#include "shell/dpi.h"
#include "shell/icon_pane.h"
#include "shell/main_window.h"

namespace {
constexpr int kIconPaneSize = 60;
}

TAboutDlg::TAboutDlg(TMainWindow& main) : zDialogFrame(&main, zResId(IDD_ABOUT)), main_(main) {}

bool TAboutDlg::OnInit()
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    setBackground(face);
    for (int id : {IDC_ABOUT_LINE1, IDC_ABOUT_LINE2, IDC_ABOUT_COPYRIGHT, IDC_ABOUT_VERSION})
        setControlBackground(id, face);
    TMainWindow::centreWindow(*this, true);

    setCaption(main_.aboutCaption());
    setItemText(IDC_ABOUT_LINE1, main_.aboutLine1());
    setItemText(IDC_ABOUT_LINE2, main_.aboutLine2());

    // The template's icon control only marks where the pane goes.
    HWND placeholder = control(IDC_ABOUT_ICON);
    // If the template has no placeholder, the pane goes at the client origin.
    RECT at = {0, 0, 0, 0};
    if (placeholder) {
        GetWindowRect(placeholder, &at);
        // The two points of the RECT are mapped from screen to dialog client coordinates, where
        // the pane is positioned.
        MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&at), 2);
        showItem(IDC_ABOUT_ICON, false);
    }
    // The icon grows with the display's dpi; so does its pane.
    const int size = scaleToWindow(kIconPaneSize, hwnd());
    // The pane is a square of the scaled size, anchored at the placeholder's top-left corner; the
    // placeholder's own size is not used.
    const RECT pane = {at.left, at.top, at.left + size, at.top + size};
    icon_ = new QelIconPane(this, pane, IDI_VIGILKIT, iconModule_);
    icon_->show();
    return true;
}
