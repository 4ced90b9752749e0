// The settings dialog (command 2506): the refresh interval and the two
// choices of what is kept at exit. Modal; edits the main window's members
// only, which reach the registry when the monitor closes.
#pragma once
#include "zapp/zapp.h"

class TMainWindow;

class TSettingsDlg : public zDialogFrame {
public:
    static constexpr int kHelpMapId = 181011;

    // Grays command 2506 while it exists.
    explicit TSettingsDlg(TMainWindow& main);
    // Enables command 2506 again.
    ~TSettingsDlg() override;

    // Shows the dialog centred over the main window until OK or Cancel.
    int run() { return runModal(); }

protected:
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND ctl) override;
    bool OnHelp() override;

private:
    // OK: an interval out of range keeps the dialog open with the edit
    // selected; otherwise the values go to the main window.
    void accept();

    TMainWindow& main_;
};
