/*
 * Runs the modal settings dialog over the main window, reading and writing the main window's
 * refresh interval and its two keep-at-exit flags directly. The constructor grays the settings
 * command and the destructor enables it again. OnInit fills the controls from the main window. OK
 * validates the interval before anything is written back, and Cancel leaves the main window
 * untouched.
 */
#include "shell/settings_dlg.h"

#include "shell/core/settings_rules.h"
#include "shell/core/text_format.h"
#include "shell/main_window.h"
#include "shell/shell_services.h"
#include "vigilkit_ids.h"

TSettingsDlg::TSettingsDlg(TMainWindow& main)
    : zDialogFrame(&main, zResId(IDD_SETTINGS, resourceLibraryName())), main_(main)
{
    // The destructor re-enables this command, so it stays grayed for exactly the dialog object's
    // lifetime, whatever way the dialog ends.
    main_.enableCommand(IDM_SETTINGS, false);
}

TSettingsDlg::~TSettingsDlg() { main_.enableCommand(IDM_SETTINGS, true); }

bool TSettingsDlg::OnInit()
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    setBackground(face);
    setControlBackground(IDC_SET_LABEL, face);
    setControlBackground(IDC_SET_SAVE_SETTINGS, face);
    setControlBackground(IDC_SET_RESTORE_LAYOUT, face);
    setCaption(loadStringCopy(IDS_SETTINGS_CAPTION));

    // Four digits are enough for the largest interval accepted.
    SendMessageA(control(IDC_SET_INTERVAL), EM_LIMITTEXT, 4, 0);
    setItemNumber(IDC_SET_INTERVAL, main_.refreshInterval);
    zCheckBox(this, IDC_SET_SAVE_SETTINGS).check(main_.saveSettings);
    zCheckBox(this, IDC_SET_RESTORE_LAYOUT).check(main_.restoreLayout);

    TMainWindow::centreWindow(*this, true);
    return true;
}

bool TSettingsDlg::OnCommand(int id, int notifyCode, HWND ctl)
{
    switch (id) {
    case IDOK:
        accept();
        return true;
    case IDCANCEL:
        endModal(IDCANCEL);
        return true;
    case IDC_SET_HELP:
        showHelp(kHelpMapId);
        return true;
    default:
        return zDialogFrame::OnCommand(id, notifyCode, ctl);
    }
}

bool TSettingsDlg::OnHelp()
{
    showHelp(kHelpMapId);
    return true;
}

void TSettingsDlg::accept()
{
    uint16_t seconds = 0;
    if (!parseRefreshInterval(itemText(IDC_SET_INTERVAL), &seconds)) {
        {
            // The pause object lives only for the inner block that holds the message box, so it is
            // released before focus goes back to the edit.
            TMainWindow::RefreshPause pause(main_);
            zMessage box(this,
                         formatText(loadString(IDS_SETTINGS_INTERVAL_RANGE), kMinRefreshInterval,
                                    kMaxRefreshInterval),
                         main_.title(), MB_OK | MB_ICONINFORMATION);
        }
        HWND edit = control(IDC_SET_INTERVAL);
        SetFocus(edit);
        // EM_SETSEL with 0 and -1 selects the whole text, so the next keystroke replaces the
        // rejected interval.
        SendMessageA(edit, EM_SETSEL, 0, -1);
        return;
    }
    // Reached only after a successful parse. The timer is restarted so the new interval takes
    // effect at once, not at the next tick of the old one.
    main_.refreshInterval = seconds;
    main_.restartTimer();
    main_.saveSettings = zCheckBox(this, IDC_SET_SAVE_SETTINGS).checked();
    main_.restoreLayout = zCheckBox(this, IDC_SET_RESTORE_LAYOUT).checked();
    endModal(IDOK);
}
