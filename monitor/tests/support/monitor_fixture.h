// The fixture of the monitor dialogs' GUI tests: a main window over a
// scenario of the simulated engine, with every message box, cursor and
// launch recorded. A table of cases starts and stops a main window per case.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/utils_binding.h"
#include "shell/main_window.h"
#include "shell/monitor_dialog.h"
#include "shell/shell_services.h"
#include "support/settings_key.h"
#include "support/sim_control.h"
#include "vigilkit_ids.h"
#include "zapp/testing.h"
#include "zapp/zapp.h"

class MonitorFixture : public ::testing::Test {
protected:
    // A main window over the scenario; the records and the call log start
    // empty.
    void start(const std::string& json)
    {
        zapp::testing::app();
        sim.load(json.c_str());
        DBUStart(nullptr);
        // A main window of an earlier case saved its layout; this one starts
        // with none.
        settings_key::reset();
        main = new TMainWindow(nullptr, "");
        main->quitAction = [] {};
        seams.boxes.clear();
        seams.cursors.clear();
        seams.launches.clear();
        sim.clearCallLog();
    }
    // Ends the main window with its dialogs, the answers and the failures
    // given to the engine.
    void stop()
    {
        seams.onBox = nullptr;
        seams.boxAnswers.clear();
        delete main;
        main = nullptr;
        zapp::testing::pumpPending();
        sim.clearFailures();
    }
    void TearDown() override { stop(); }

    // The dialog of a kind, opened by its menu command; nullptr when it did
    // not open.
    TMonitorDlg* openKind(MonitorKind kind)
    {
        zapp::testing::sendCommand(main->hwnd(), kindInfo(kind).command);
        return main->dialog(kind);
    }

    // A failure's box: caption the window title; the information icon with
    // the message string, or (message 0) the warning icon with the status
    // text.
    static void expectFailureBox(const zapp::MessageBoxCall& box, int message, uint16_t status,
                                 const std::string& what)
    {
        EXPECT_EQ(box.caption, loadStringCopy(IDS_MAIN_TITLE)) << what;
        if (message) {
            EXPECT_EQ(box.text, loadStringCopy(message)) << what;
            EXPECT_EQ(box.flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION)) << what;
        } else {
            EXPECT_EQ(box.text, statusText(status)) << what;
            EXPECT_EQ(box.flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING)) << what;
        }
    }

    SimControl sim;
    zapp::SeamRecorder seams;
    TMainWindow* main = nullptr;
};
